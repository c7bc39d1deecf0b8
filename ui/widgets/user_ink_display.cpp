/*
 * Prints one amount of the player's record between a prefix and a suffix. A property event leads
 * to the record, the record's amount goes to the roll-up, and the roll-up's callback writes the
 * label through UpdateInkText.
 */
#include "ui/widgets/user_ink_display.hpp"

#include "app/zeph_application.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "player/data/user_data.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

UserInkDisplay::UserInkDisplay() : m_RollUp([this](int64_t amount) { UpdateInkText(amount); }, this) {}

void UserInkDisplay::onCreate() {
    VBehaviour::onCreate();
    // Found before binding: Reset may print at once, and UpdateInkText drops an amount while there
    // is no label.
    m_InkText = object().get<platform::ui::Text>();
    BindToUserVO();
}

// Needs the application and its player record to exist already. The record and its bindings are
// held weakly, so this label does not keep them alive.
void UserInkDisplay::BindToUserVO() {
    std::shared_ptr<UserData> record = ZEPHApplication::Instance()->UserData();
    m_Record = record;
    if (std::shared_ptr<velmo::BindingHelper> bindings = record->Bindings()) {
        bindings->OnPropertyChanged.add(this, &UserInkDisplay::HandleOnUserPropertyChanged);
        m_Bindings = bindings;
    }
    m_RollUp.Reset(record->Ink());
}

void UserInkDisplay::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    if (args.PropertyName != UserData::BINDING_INK) return;
    if (std::shared_ptr<UserData> record = m_Record.lock()) m_RollUp.Change(record->Ink());
}

void UserInkDisplay::UpdateInkText(int64_t amount) {
    if (m_InkText) m_InkText->setText(m_Prefix + QuantityUtil::FormatQuantityLongForm(amount) + m_Suffix);
}

void UserInkDisplay::KillInkSequence() {
    m_RollUp.Kill();
}

void UserInkDisplay::DisposeSelf() {
    // Stopped first, because the roll-up's callback uses this object.
    KillInkSequence();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized()) {
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &UserInkDisplay::HandleOnUserPropertyChanged);
    }
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
