#pragma once
// One layer of screens: a scene object at its own depth, showing its screens through its mode.
#include <memory>

#include "framework/content/content_group_data_vo.hpp"
#include "framework/content/i_content_group_mode.hpp"
#include "framework/core/v_behaviour.hpp"

namespace velmo {

class AbstractContentController;
class ContentManager;

class ContentGroup : public VBehaviour {
public:
    ContentGroup() = default;
    ~ContentGroup() override;

    const std::shared_ptr<ContentGroupDataVO>& GroupDataVO() const { return m_GroupDataVO; }

    void Show(const std::shared_ptr<AbstractContentController>& controller, bool forceShow = false);
    void Clear();

    // Empty when the group has no mode.
    std::shared_ptr<AbstractContentController> ActiveController() const;
    std::shared_ptr<AbstractContentController> PendingController() const;

protected:
    void DisposeSelf() override {}

private:
    friend class ContentManager;

    std::shared_ptr<ContentGroupDataVO> m_GroupDataVO;
    std::shared_ptr<IContentGroupMode> m_GroupMode;
};

}  // namespace velmo
