#include "ui/menu/modal_settings_controller.hpp"

#include "app/app_data.hpp"
#include "app/audio_group.hpp"
#include "app/changelog/changelog_controller.hpp"
#include "app/config_data.hpp"
#include "app/consent/detail/consent_pages.hpp"
#include "app/consent/prompt_data_privacy_controller.hpp"
#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/local_settings.hpp"
#include "app/zeph_application.hpp"
#include "framework/audio/audio_manager.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/locale/locale_manager.hpp"
#include "framework/util/string_contextualizer.hpp"
#include "platform/render/screen.hpp"
#include "platform/services/services_system.hpp"
#include "platform/ui/image.hpp"
#include "player/analytics/tracking_manager.hpp"
#include "player/cloud/engine_services_api.hpp"
#include "player/cloud/logout_current_user_command.hpp"
#include "player/data/device_id_util.hpp"
#include "player/data/user_data.hpp"
#include "player/data/vuzez_edir_earn_type.hpp"
#include "player/persistence/save_manager.hpp"
#include "ui/menu/modal_customer_support_controller.hpp"
#include "ui/menu/modal_settings_content.hpp"
#include "ui/menu/prompt_credits_controller.hpp"
#include "ui/run/prompt_tutorial_controller.hpp"
#include "ui/widgets/sfx_button.hpp"
#include "util/changelog_util.hpp"

namespace kvo::zeph {

namespace {

constexpr detail::DialogTransitionTiming SETTINGS_TIMING{ModalSettingsController::ANIMATION_INSERT,
                                                         ModalSettingsController::ANIMATION_DURATION,
                                                         ModalSettingsController::POP_SCALE, 1.0f};

std::string Copy(const std::string& key) {
    return detail::ConsentCopy(key);
}

void SetText(platform::ui::Text* text, const std::string& value) {
    if (text) text->setText(value);
}

void SetActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

template <typename T>
void SetActive(const platform::Ref<T>& component, bool active) {
    if (component) component->object().setActive(active);
}

void TrackOptions(const std::string& action, const std::string& option) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->m_TrackingManager) app->m_TrackingManager->TrackOptions(action, option);
}

void MuteGroup(AudioGroup group, bool muted) {
    if (velmo::audio::AudioManager* audio = velmo::audio::AudioManager::Instance())
        audio->GetGroup(static_cast<int32_t>(group)).AudioTransform().SetLocalIsMuted(muted);
}

std::shared_ptr<ConfigData> Config() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<AppData> appData = app ? app->AppData() : nullptr;
    return appData ? appData->Config : nullptr;
}

}  // namespace

ModalSettingsController::ModalSettingsController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {
    EngineServicesAPI::OnAccountStatusUpdate().add(this,
                                                   &ModalSettingsController::HandleOnAccountUpgradeComplete);
}

ModalSettingsController::~ModalSettingsController() {
    EngineServicesAPI::OnAccountStatusUpdate().remove(
        this, &ModalSettingsController::HandleOnAccountUpgradeComplete);
}

std::string ModalSettingsController::BuildNumberLine(const std::string& buildNumber,
                                                     EnvironmentType environment) {
    std::string line = velmo::util::StringContextualizer::ParseVars(Copy("CP_BUILD_NUMBER"),
                                                                    {{"CV_BUILD_NUMBER", buildNumber}});
    if (environment == EnvironmentType::QA) line += " - QA";
    if (environment == EnvironmentType::DEV) line += " - DEV";
    return line;
}

void ModalSettingsController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalSettingsContent>();
    ZEPHApplication* app = ZEPHApplication::Instance();
    m_Data = app ? app->LocalSettings() : nullptr;
    if (!m_Content) return;
    ModalSettingsContent& c = *m_Content;
    SetText(c.HeaderText.get(), Copy("CP_SETTINGS_HEADER"));
    SetText(c.ReplayTutorialText.get(), Copy("CP_SETTINGS_TUTORIAL"));
    SetText(c.CreditsText.get(), Copy("CP_SETTINGS_CREDITS"));
    SetText(c.DataPrivacyLbl.get(), "DATA PRIVACY");
    SetActive(c.ChangelogButton, ChangelogUtil::DataAsset() != nullptr);

    RedrawToggle(c.SFXToggleButton.get(), !(m_Data && m_Data->IsSFXMuted));
    RedrawToggle(c.MusicToggleButton.get(), !(m_Data && m_Data->IsMusicMuted));
    UpdateQualityText();
    SetText(c.BuildNumberText.get(),
            BuildNumberLine(app ? app->BuildNumber : std::string(), ZEPHApplication::Environment()));
    SetText(c.DeviceIDText.get(),
            velmo::util::StringContextualizer::ParseVars(
                Copy("CP_SETTINGS_DEVICE_ID"), {{"CV_DEVICE_ID", DeviceIDUtil::LoginID().value_or("")}}));
    UpdateAccountAvailability();
    if (c.BGGroup) c.BGGroup->setAlpha(0.0f);
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
    if (app && app->GenericLoader()) app->GenericLoader()->Hide(ContentLoadProgress(), nullptr);
}

void ModalSettingsController::UpdateAccountAvailability() {
    if (!m_Content) return;
    ModalSettingsContent& c = *m_Content;
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<UserData> userData = app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
    const bool linked = userData && userData->IsUpgradedAccount();
    SetText(c.AccountText.get(),
            Copy(linked ? "CP_SETTINGS_ACCOUNT_LOGOUT" : "CP_SETTINGS_ACCOUNT_UPGRADE_BTN"));
    SetActive(c.WipeDataButton, !linked);
    SetActive(c.UpgradeAccountText.get(), !linked);
    SetActive(c.DeleteAccountButton, linked);
    const std::string userId = userData ? userData->EngineUserId().value_or("") : std::string();
    SetText(c.PlayFabIDText.get(), velmo::util::StringContextualizer::ParseVars(
                                       Copy("CP_SETTINGS_PLAYFAB_ID"), {{"CV_USER_ID", userId}}));
}

void ModalSettingsController::RedrawToggle(SFXButton* button, bool enabled) {
    if (!button) return;
    if (auto* image = button->object().get<platform::ui::Image>()) {
        platform::Color color = image->color();
        color.a = enabled ? 1.0f : 0.5f;
        image->setColor(color);
    }
}

void ModalSettingsController::UpdateQualityText() {
    if (!m_Content) return;
    const bool high = m_Data && m_Data->IsHighQuality;
    SetText(m_Content->HighQualityToggleText.get(),
            Copy(high ? "CP_SETTINGS_HIGH_QUALITY_ENABLED" : "CP_SETTINGS_HIGH_QUALITY_DISABLED"));
}

void ModalSettingsController::ShowMsg(const std::string& headerKey, const std::string& msgKey) {
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->ShowGenericError(ErrorGenericDataVO::Create()
                                  ->AddHeaderKey(headerKey)
                                  ->AddMessageBodyKey(msgKey)
                                  ->AddWhiteButtonWithCopy("CP_ACCOUNT_MSG_BOX_BTN", nullptr));
}

void ModalSettingsController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    SETTINGS_TIMING, [this] {
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void ModalSettingsController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    AddListeners();
}

void ModalSettingsController::PlayOut() {
    RemoveListeners();
    KillSequence();
    if (!m_Content) {
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, m_Content->BGGroup.get(),
                                                     m_Content->ContentGroup.get(), SETTINGS_TIMING, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

template <typename Visit>
void ModalSettingsController::ForEachButton(Visit&& visit) {
    if (!m_Content) return;
    using C = ModalSettingsContent;
    using M = ModalSettingsController;
    struct Binding {
        platform::Ref<SFXButton> C::*Button;
        void (M::*OnClick)();
    };
    static constexpr Binding BINDINGS[] = {
        {&C::SFXToggleButton, &M::HandleSoundToggleBtnOnClick},
        {&C::MusicToggleButton, &M::HandleMusicToggleBtnOnClick},
        {&C::HighQualityToggleButton, &M::HandleOnQualityTogglePressed},
        {&C::ReplayTutorialButton, &M::HandleTutorialBtnOnClick},
        {&C::CreditsButton, &M::HandleCreditsBtnOnClick},
        {&C::CustomerSupportButton, &M::HandleCustomerSupportBtnOnClick},
        {&C::ChangelogButton, &M::HandleChangelogBtnOnClick},
        {&C::DataPrivacyButton, &M::HandleDataPrivacyOnClick},
        {&C::SocialButton, &M::HandleOnSocialButonClick},
        {&C::AccountButton, &M::HandleAccountBtnOnClick},
        {&C::WipeDataButton, &M::HandleWipeDataBtnOnClick},
        {&C::DeleteAccountButton, &M::HandleDeleteAccountBtnOnClick},
        {&C::CloseButton, &M::HandleCloseBtnOnClick},
    };
    for (const Binding& binding : BINDINGS)
        if (SFXButton* button = ((*m_Content).*binding.Button).get()) visit(*button, binding.OnClick);
}

void ModalSettingsController::AddListeners() {
    // Removing first keeps one binding per button whichever notifications arrive.
    RemoveListeners();
    ForEachButton([this](SFXButton& button, void (ModalSettingsController::*onClick)()) {
        button.onClick.add(this, onClick);
    });
}

void ModalSettingsController::RemoveListeners() {
    ForEachButton([this](SFXButton& button, void (ModalSettingsController::*onClick)()) {
        button.onClick.remove(this, onClick);
    });
}

void ModalSettingsController::HandleSoundToggleBtnOnClick() {
    if (!m_Data) return;
    m_Data->IsSFXMuted = !m_Data->IsSFXMuted;
    for (AudioGroup group : {AudioGroup::SFX, AudioGroup::Boss, AudioGroup::UI})
        MuteGroup(group, m_Data->IsSFXMuted);
    if (m_Content) RedrawToggle(m_Content->SFXToggleButton.get(), !m_Data->IsSFXMuted);
    TrackOptions(m_Data->IsSFXMuted ? "OFF" : "ON", "SFX");
}

void ModalSettingsController::HandleMusicToggleBtnOnClick() {
    if (!m_Data) return;
    m_Data->IsMusicMuted = !m_Data->IsMusicMuted;
    MuteGroup(AudioGroup::Music, m_Data->IsMusicMuted);
    if (m_Content) RedrawToggle(m_Content->MusicToggleButton.get(), !m_Data->IsMusicMuted);
    TrackOptions(m_Data->IsMusicMuted ? "OFF" : "ON", "MUSIC");
}

void ModalSettingsController::HandleOnQualityTogglePressed() {
    if (!m_Data) return;
    m_Data->IsHighQuality = !m_Data->IsHighQuality;
    UpdateQualityText();
    TrackOptions(m_Data->IsHighQuality ? "HIGH" : "LOW", "QUALITY");
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->LocalSettings())
        platform::render::Screen::setTargetFrameRate(m_Data->IsHighQuality
                                                         ? ZEPHApplication::TARGET_FRAME_RATE_HIGH
                                                         : ZEPHApplication::TARGET_FRAME_RATE_LOW);
}

void ModalSettingsController::HandleTutorialBtnOnClick() {
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->m_ContentManager->Show(std::make_shared<PromptTutorialController>());
}

void ModalSettingsController::HandleCreditsBtnOnClick() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    RemoveListeners();
    m_CreditsModal = std::make_shared<PromptCreditsController>();
    m_CreditsModal->OnModalDismissed.add(this, &ModalSettingsController::HandleCreditsDismissed);
    app->m_ContentManager->Show(m_CreditsModal);
}

void ModalSettingsController::HandleCreditsDismissed() {
    if (m_CreditsModal)
        m_CreditsModal->OnModalDismissed.remove(this, &ModalSettingsController::HandleCreditsDismissed);
    m_CreditsModal = nullptr;
    AddListeners();
}

void ModalSettingsController::HandleCustomerSupportBtnOnClick() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    RemoveListeners();
    m_CustomerSupportModal = std::make_shared<ModalCustomerSupportController>();
    m_CustomerSupportModal->OnModalDismissed.add(this,
                                                 &ModalSettingsController::HandleCustomerSupportDismissed);
    app->m_ContentManager->Show(m_CustomerSupportModal);
}

void ModalSettingsController::HandleCustomerSupportDismissed() {
    if (m_CustomerSupportModal)
        m_CustomerSupportModal->OnModalDismissed.remove(
            this, &ModalSettingsController::HandleCustomerSupportDismissed);
    m_CustomerSupportModal = nullptr;
    AddListeners();
}

void ModalSettingsController::HandleChangelogBtnOnClick() {
    RemoveListeners();
    m_ChangelogModal = ChangelogUtil::Show();
    if (!m_ChangelogModal) {
        AddListeners();
        return;
    }
    m_ChangelogModal->OnPlayOutComplete.add(this, &ModalSettingsController::HandleChangelogPlayOutComplete);
}

void ModalSettingsController::HandleChangelogPlayOutComplete(void*, const velmo::EventArgs&) {
    if (m_ChangelogModal)
        m_ChangelogModal->OnPlayOutComplete.remove(this,
                                                   &ModalSettingsController::HandleChangelogPlayOutComplete);
    m_ChangelogModal = nullptr;
    AddListeners();
}

void ModalSettingsController::HandleDataPrivacyOnClick() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    TrackOptions("TAP", "DATA_PRIVACY");
    RemoveListeners();
    m_DataPrivacyController = std::make_shared<PromptDataPrivacyController>();
    m_DataPrivacyController->OnPlayOutComplete.add(
        this, &ModalSettingsController::HandleDataPrivacyPlayOutComplete);
    app->m_ContentManager->Show(m_DataPrivacyController);
}

void ModalSettingsController::HandleDataPrivacyPlayOutComplete(void*, const velmo::EventArgs&) {
    if (m_DataPrivacyController)
        m_DataPrivacyController->OnPlayOutComplete.remove(
            this, &ModalSettingsController::HandleDataPrivacyPlayOutComplete);
    m_DataPrivacyController = nullptr;
    AddListeners();
}

void ModalSettingsController::HandleOnSocialButonClick() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    std::shared_ptr<UserData> userData = app->UserData();
    if (!userData->HasRecievedSocialReward()) {
        userData->GiveVuzezEdir(SOCIAL_REWARD_VUZEZ_EDIR, VuzezEdirEarnType::SOCIAL);
        userData->SetHasRecievedSocialReward(true);
    }
    std::shared_ptr<ConfigData> config = Config();
    detail::OpenWebPage(config ? config->GameWebsiteURL : std::string(), "game page");
}

void ModalSettingsController::HandleAccountBtnOnClick() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (!app) return;
    RemoveListeners();
    if (app->UserData()->IsUpgradedAccount()) {
        StartLogout();
        return;
    }
    std::weak_ptr<AbstractContentController> weak = weak_from_this();
    auto alive = [weak, this] { return !weak.expired() && !IsDisposed(); };
    app->ShowFeatureIfNetworkIsConnected(
        "CP_MODAL_OFFLINE_LOGIN_TITLE", "CP_MODAL_OFFLINE_LOGIN_BODY",
        [alive, this] {
            if (!alive()) return;
            ZEPHApplication::Instance()->ShowUserSavePromptIfNeeded(
                [alive, this] {
                    if (alive()) HandleOnAccountUpgradeComplete();
                },
                false);
        },
        [alive, this] {
            if (alive()) HandleOnAccountNoConnectionCancel();
        });
}

void ModalSettingsController::HandleOnAccountNoConnectionCancel() {
    AddListeners();
}

void ModalSettingsController::HandleOnAccountUpgradeComplete() {
    if (IsDisposed() || m_IsClosing) return;
    AddListeners();
    UpdateAccountAvailability();
}

void ModalSettingsController::HandleWipeDataBtnOnClick() {
    TrackOptions("TAP", "WIPE_DATA");
    RemoveListeners();
    StartLogout();
}

void ModalSettingsController::StartLogout() {
    if (m_LogoutCommand) return;
    m_LogoutCommand = std::make_shared<LogoutCurrentUserCommand>(true, true);
    m_LogoutCommand->OnComplete.add(this, &ModalSettingsController::HandleOnLogoutComplete);
    m_LogoutCommand->Execute();
}

void ModalSettingsController::HandleOnLogoutComplete(void*, const velmo::EventArgs&) {
    if (m_LogoutCommand)
        m_LogoutCommand->OnComplete.remove(this, &ModalSettingsController::HandleOnLogoutComplete);
    m_LogoutCommand = nullptr;
    AddListeners();
}

void ModalSettingsController::HandleDeleteAccountBtnOnClick() {
    std::shared_ptr<ConfigData> config = Config();
    detail::OpenWebPage(config ? config->DeleteAccountURL : std::string(), "account deletion page");
}

void ModalSettingsController::HandleCloseBtnOnClick() {
    RemoveListeners();
    m_IsClosing = true;
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (m_Data && m_Data->SettingsChanged() && app && app->m_SaveManager) {
        std::weak_ptr<AbstractContentController> weak = weak_from_this();
        app->m_SaveManager->ForceImmediateSettingLocalSave([weak, this] {
            if (!weak.expired() && !IsDisposed()) OnClose();
        });
        return;
    }
    OnClose();
}

void ModalSettingsController::OnClose() {
    auto self = shared_from_this();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    if (!IsDisposed()) ClearSelf();
}

void ModalSettingsController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ModalSettingsController::DisposeSelf() {
    KillSequence();
    OnModalDismissed.clear();
    RemoveListeners();
    if (m_LogoutCommand)
        m_LogoutCommand->OnComplete.remove(this, &ModalSettingsController::HandleOnLogoutComplete);
    m_Data = nullptr;
    m_LogoutCommand = nullptr;
    if (m_CreditsModal)
        m_CreditsModal->OnModalDismissed.remove(this, &ModalSettingsController::HandleCreditsDismissed);
    if (m_CustomerSupportModal)
        m_CustomerSupportModal->OnModalDismissed.remove(
            this, &ModalSettingsController::HandleCustomerSupportDismissed);
    if (m_ChangelogModal)
        m_ChangelogModal->OnPlayOutComplete.remove(this,
                                                   &ModalSettingsController::HandleChangelogPlayOutComplete);
    if (m_DataPrivacyController)
        m_DataPrivacyController->OnPlayOutComplete.remove(
            this, &ModalSettingsController::HandleDataPrivacyPlayOutComplete);
    m_CreditsModal = nullptr;
    m_CustomerSupportModal = nullptr;
    m_ChangelogModal = nullptr;
    m_DataPrivacyController = nullptr;
    EngineServicesAPI::OnAccountStatusUpdate().remove(
        this, &ModalSettingsController::HandleOnAccountUpgradeComplete);
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
