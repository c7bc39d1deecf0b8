#pragma once
// One row of the stats prompt, drawn as a global row or as a row inside an episode's section.
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class StatsCellVO;

class StatsCell : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "StatsCell_VProc.template";

    platform::Ref<platform::Object> UniqueContainer;
    platform::Ref<platform::ui::Text> UniqueStatNameLbl;
    platform::Ref<platform::ui::Text> UniqueStatValueLbl;
    platform::Ref<platform::Object> ParentContainer;
    platform::Ref<platform::ui::Text> ParentStatNameLbl;
    platform::Ref<platform::ui::Text> ParentStatValueLbl;

    void InitValues(std::shared_ptr<StatsCellVO> vo);
    void SetParent(platform::Transform* parent);
    void UpdateCellInfo();

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<StatsCellVO> m_VO;
};

}  // namespace kvo::zeph
