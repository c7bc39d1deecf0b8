#pragma once
// A label showing the player's Ink, bound to the player's record from its creation: a gain
// rolls the number up over one second, a loss shows at once.
#include <memory>
#include <string>

#include "framework/core/v_behaviour.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/text.hpp"
#include "ui/widgets/detail/currency_roll_up.hpp"

namespace velmo {
class BindingHelper;
class BindingEventArgs;
}  // namespace velmo

namespace kvo::zeph {

class UserData;

class UserInkDisplay : public velmo::VBehaviour {
public:
    UserInkDisplay();

    // Set in the template.
    std::string m_Prefix;
    std::string m_Suffix;

    void onCreate() override;

    int64_t PreviousInk() const { return m_RollUp.Previous(); }
    int64_t TargetInk() const { return m_RollUp.Target(); }

protected:
    void DisposeSelf() override;

private:
    void BindToUserVO();
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    void UpdateInkText(int64_t amount);
    void KillInkSequence();

    platform::Ref<platform::ui::Text> m_InkText;
    std::weak_ptr<UserData> m_Record;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
    detail::CurrencyRollUp m_RollUp;
};

}  // namespace kvo::zeph
