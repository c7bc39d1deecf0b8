/*
 * Keeps a label in step with one amount of the player's record. Creation binds to the record and
 * hands the roll-up its first amount; later property events hand it new ones, and the roll-up
 * answers through UpdateVuzezEdirText, which adds the prefix and suffix.
 */
#include "ui/widgets/user_vuzez_edir_display.hpp"

#include "app/zeph_application.hpp"
#include "framework/data/binding_event_args.hpp"
#include "framework/data/binding_helper.hpp"
#include "player/data/user_data.hpp"
#include "util/quantity_util.hpp"

namespace kvo::zeph {

UserVuzezEdirDisplay::UserVuzezEdirDisplay()
    : m_RollUp([this](int64_t amount) { UpdateVuzezEdirText(amount); }, this) {}

void UserVuzezEdirDisplay::onCreate() {
    VBehaviour::onCreate();
    // Must come before BindToUserVO, whose Reset may already print an amount; without a label that
    // amount would be lost.
    m_VuzezEdirText = object().get<platform::ui::Text>();
    BindToUserVO();
}

void UserVuzezEdirDisplay::BindToUserVO() {
    std::shared_ptr<UserData> record = ZEPHApplication::Instance()->UserData();
    m_Record = record;
    if (std::shared_ptr<velmo::BindingHelper> bindings = record->Bindings()) {
        bindings->OnPropertyChanged.add(this, &UserVuzezEdirDisplay::HandleOnUserPropertyChanged);
        m_Bindings = bindings;
    }
    m_RollUp.Reset(record->VuzezEdir());
}

void UserVuzezEdirDisplay::HandleOnUserPropertyChanged(void*, const velmo::BindingEventArgs& args) {
    // The event serves the record's other properties too, so the name is checked before the
    // roll-up is touched.
    if (args.PropertyName != UserData::BINDING_VUZEZ_EDIR) return;
    if (std::shared_ptr<UserData> record = m_Record.lock()) m_RollUp.Change(record->VuzezEdir());
}

void UserVuzezEdirDisplay::UpdateVuzezEdirText(int64_t amount) {
    if (m_VuzezEdirText)
        m_VuzezEdirText->setText(m_Prefix + QuantityUtil::FormatQuantityLongForm(amount) + m_Suffix);
}

void UserVuzezEdirDisplay::KillVuzezEdirSequence() {
    m_RollUp.Kill();
}

void UserVuzezEdirDisplay::DisposeSelf() {
    // The roll-up calls back into this object, so it is stopped before the rest is taken down.
    KillVuzezEdirSequence();
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->UserDataIsInitialized()) {
        if (std::shared_ptr<velmo::BindingHelper> bindings = m_Bindings.lock())
            bindings->OnPropertyChanged.remove(this, &UserVuzezEdirDisplay::HandleOnUserPropertyChanged);
    }
    VBehaviour::DisposeSelf();
}

}  // namespace kvo::zeph
