#pragma once
// A sub-section row of the credits list: its title and its lines, one per line.
#include <memory>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"

namespace platform {
class Transform;
}

namespace kvo::zeph {

class CreditsSubHeaderVO;

class CreditsSubHeaderCell : public velmo::VBehaviour {
public:
    static constexpr const char* TEMPLATE_ID = "CreditsSubHeaderCell_VProc.template";

    platform::Ref<platform::ui::Text> SubheaderText;
    platform::Ref<platform::ui::Text> EntryText;

    void InitValues(std::shared_ptr<CreditsSubHeaderVO> vo, platform::Transform* parent);
    void UpdateCellInfo();

protected:
    void DisposeSelf() override;

private:
    std::shared_ptr<CreditsSubHeaderVO> m_VO;
};

}  // namespace kvo::zeph
