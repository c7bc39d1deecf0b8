#pragma once
// A label showing the player's Vuzez Edir, bound to the player's record from its creation: a gain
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

class UserVuzezEdirDisplay : public velmo::VBehaviour {
public:
    UserVuzezEdirDisplay();

    // Set in the template.
    std::string m_Prefix;
    std::string m_Suffix;

    void onCreate() override;

    int64_t PreviousVuzezEdir() const { return m_RollUp.Previous(); }
    int64_t TargetVuzezEdir() const { return m_RollUp.Target(); }

protected:
    void DisposeSelf() override;

private:
    void BindToUserVO();
    void HandleOnUserPropertyChanged(void* sender, const velmo::BindingEventArgs& args);
    void UpdateVuzezEdirText(int64_t amount);
    void KillVuzezEdirSequence();

    platform::Ref<platform::ui::Text> m_VuzezEdirText;
    std::weak_ptr<UserData> m_Record;
    std::weak_ptr<velmo::BindingHelper> m_Bindings;
    detail::CurrencyRollUp m_RollUp;
};

}  // namespace kvo::zeph
