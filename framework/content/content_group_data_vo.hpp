#pragma once
// The description of one content group: its id, its mode and its placement.
#include <memory>
#include <string>

#include "framework/content/content_group_mode.hpp"
#include "framework/data/v_abstract_data_vo.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/vector.hpp"

namespace velmo {

class ContentGroupDataVO : public VAbstractDataVO {
public:
    ContentGroupDataVO() = default;

    static std::shared_ptr<ContentGroupDataVO> Create(
        const std::string& id, ContentGroupMode mode = ContentGroupMode::SINGLE,
        platform::Transform* parent = nullptr, platform::Vec3 localPosition = platform::Vec3(0.0f),
        platform::Quat localOrientation = platform::identityQuat());

    std::string ID;
    ContentGroupMode Mode = ContentGroupMode::SINGLE;
    platform::Transform* Parent = nullptr;
    platform::Vec3 LocalPosition{0.0f};
    platform::Quat LocalOrientation = platform::identityQuat();

protected:
    void DisposeSelf() override;
};

}  // namespace velmo
