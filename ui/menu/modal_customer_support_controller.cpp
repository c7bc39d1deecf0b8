/*
 * Collects a support report from the form and posts it as JSON. Choosing an issue type enables the
 * submit button; submitting copies the form's values into a payload and hands it to a coroutine
 * that waits for the reply, hides the loader and shows the outcome. A picked screenshot is
 * decoded, bounded in size and re-encoded before it is held for the next submit. The coroutine and
 * the gallery callback hold the form only weakly, since it may close first. Button listeners live
 * from the end of the fade-in to the start of the fade-out.
 */
#include "ui/menu/modal_customer_support_controller.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "app/dialogs/detail/dialog_transitions.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "app/loader/loader_generic_controller.hpp"
#include "app/zeph_application.hpp"
#include "framework/core/action_extensions.hpp"
#include "framework/delayed/update_handle.hpp"
#include "platform/base/mail_address.hpp"
#include "platform/codec/base64.hpp"
#include "platform/codec/image.hpp"
#include "platform/core/log.hpp"
#include "platform/io/file_system.hpp"
#include "platform/net/net_system.hpp"
#include "platform/services/services_system.hpp"
#include "player/data/user_data.hpp"
#include "player/online_settings.hpp"
#include "ui/menu/modal_customer_support_content.hpp"

namespace kvo::zeph {

namespace {

// Shared by PlayIn and PlayOut, so both directions run on the same timing.
constexpr detail::DialogTransitionTiming SUPPORT_TIMING{ModalCustomerSupportController::ANIMATION_INSERT,
                                                        ModalCustomerSupportController::ANIMATION_DURATION,
                                                        ModalCustomerSupportController::POP_SCALE, 1.0f};

std::string Trim(const std::string& text) {
    const auto first =
        std::find_if_not(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
    const auto last =
        std::find_if_not(text.rbegin(), text.rend(), [](unsigned char c) { return std::isspace(c); });
    // The comparison guards blank text, where first is the end and last.base() the beginning;
    // without it the string would be built from an inverted range.
    return first < last.base() ? std::string(first, last.base()) : std::string();
}

std::string Lower(std::string text) {
    // The unsigned char parameter keeps tolower defined for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

void SetActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

// Component references are switched through their owning object; the overload above takes the
// object itself. Both ignore null, so optional template parts need no check by the caller.
template <typename T>
void SetActive(const platform::Ref<T>& component, bool active) {
    if (component) component->object().setActive(active);
}

// Without an application instance nothing is shown and onOk does not run. An empty onOk is
// accepted, as the failure message passes one.
void ShowResultDialog(const std::string& header, const std::string& body, std::function<void()> onOk) {
    if (ZEPHApplication* app = ZEPHApplication::Instance())
        app->ShowGenericError(
            ErrorGenericDataVO::Create()->AddHeaderRaw(header)->AddMessageBodyRaw(body)->AddWhiteButtonRaw(
                "OK", std::move(onOk)));
}

void HideLoader() {
    ZEPHApplication* app = ZEPHApplication::Instance();
    if (app && app->GenericLoader()) app->GenericLoader()->Hide();
}

}  // namespace

// Built on the first call and then shared, so the returned reference stays valid. The chosen text
// itself goes into the report, so rewording an entry also changes what is sent.
const std::vector<std::string>& ModalCustomerSupportController::ISSUE_TYPES() {
    static const std::vector<std::string> types = {"Gameplay Bug", "Account Issue", "Purchase Problem",
                                                   "Performance Issue", "Other"};
    return types;
}

std::string ModalCustomerSupportController::SupportPayload::ToJson() const {
    // The ordered variant keeps insertion order; the library's default object sorts its keys,
    // which would put attachmentBase64 first.
    nlohmann::ordered_json json;
    json["issueType"] = issueType;
    json["description"] = description;
    json["userEmail"] = userEmail;
    json["deviceId"] = deviceId;
    json["build"] = build;
    json["attachmentBase64"] = attachmentBase64;
    json["attachmentFilename"] = attachmentFilename;
    json["attachmentContentType"] = attachmentContentType;
    // Text that is not valid UTF-8 is replaced rather than refused.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

ModalCustomerSupportController::ModalCustomerSupportController()
    : AbstractZEPHController(CONTENT_GROUP_ID, CONTENT_TEMPLATE_ID, {"LibraryCoreUIAssets"}) {}

ModalCustomerSupportController::~ModalCustomerSupportController() = default;

bool ModalCustomerSupportController::IsValidEmail(const std::string& email) {
    std::optional<platform::base::MailAddress> parsed = platform::base::parseMailAddress(email);
    // Parsing alone is not enough: the parsed address must equal the whole trimmed input, so text
    // that holds anything beside the address is refused. Spaces around it are tolerated.
    return parsed && parsed->address == Trim(email);
}

// Looks only at the text from the last dot, in lower case: "Shot.PNG" gives ".png" and so
// "image/png". A name with no dot, or with another extension, falls through to the generic binary
// type.
std::string ModalCustomerSupportController::GetMimeType(const std::string& filename) {
    const std::string name = Lower(filename);
    const size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".png") return "image/png";
    return "application/octet-stream";
}

void ModalCustomerSupportController::InitAfterTemplateLoadComplete() {
    AbstractZEPHController::InitAfterTemplateLoadComplete();
    m_Content = GetContent<ModalCustomerSupportContent>();
    if (!m_Content) return;
    ModalCustomerSupportContent& c = *m_Content;
    if (c.IssueTypeDropdown) c.IssueTypeDropdown->Init("ISSUE TYPE", ISSUE_TYPES(), std::nullopt);
    SetActive(c.ImageUploadSuccessLbl.get(), false);
    SetActive(c.ImageUploadFailLbl.get(), false);
    SetActive(c.RemoveScreenshotButton, false);
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<UserData> userData = app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
    // The address is filled in only for an upgraded account; otherwise the field keeps what the
    // template holds. The player can still edit it.
    if (userData && userData->IsUpgradedAccount() && c.EmailInput)
        c.EmailInput->setText(userData->HiddenEmail().value_or(""));
    if (c.BGGroup) c.BGGroup->setAlpha(0.0f);
    if (c.ContentGroup) c.ContentGroup->setAlpha(0.0f);
    // Run once by hand because no choice has been reported yet; later updates come from the
    // dropdown event bound below.
    UpdateSubmitAvailability();
    if (c.IssueTypeDropdown)
        c.IssueTypeDropdown->OnOptionChosen.add(this, &ModalCustomerSupportController::HandleIssueTypeChosen);
}

// Only the issue type decides whether the button is enabled. The description is checked at submit
// time instead, so typing needs no listener.
void ModalCustomerSupportController::UpdateSubmitAvailability() {
    if (!m_Content || !m_Content->SubmitButton) return;
    const bool chosen = m_Content->IssueTypeDropdown && m_Content->IssueTypeDropdown->SelectedOption() &&
                        !m_Content->IssueTypeDropdown->SelectedOption()->empty();
    m_Content->SubmitButton->setInteractable(chosen);
}

void ModalCustomerSupportController::HandleIssueTypeChosen(const std::string&) {
    UpdateSubmitAvailability();
}

void ModalCustomerSupportController::PlayIn() {
    KillSequence();
    m_PlayInOutSequence = detail::BuildDialogPlayIn(this, m_Content ? m_Content->BGGroup.get() : nullptr,
                                                    m_Content ? m_Content->ContentGroup.get() : nullptr,
                                                    SUPPORT_TIMING, [this] {
                                                        // Cleared before PlayInComplete so that a sequence
                                                        // started during that call keeps its handle.
                                                        m_PlayInOutSequence = platform::tween::Sequence();
                                                        PlayInComplete();
                                                    });
}

void ModalCustomerSupportController::InitAfterPlayInComplete() {
    AbstractZEPHController::InitAfterPlayInComplete();
    AddListeners();
}

void ModalCustomerSupportController::PlayOut() {
    // Unbinding first means that clicks during the fade-out do nothing.
    RemoveListeners();
    KillSequence();
    if (!m_Content) {
        // With no content there is nothing to fade, so completion is reported at once and the
        // close does not stall.
        PlayOutComplete();
        return;
    }
    m_PlayInOutSequence = detail::BuildDialogPlayOut(this, m_Content->BGGroup.get(),
                                                     m_Content->ContentGroup.get(), SUPPORT_TIMING, [this] {
                                                         m_PlayInOutSequence = platform::tween::Sequence();
                                                         PlayOutComplete();
                                                     });
}

void ModalCustomerSupportController::AddListeners() {
    // Makes the method repeatable: a second call replaces the bindings instead of doubling them.
    RemoveListeners();
    if (!m_Content) return;
    ModalCustomerSupportContent& c = *m_Content;
    if (c.CloseButton)
        c.CloseButton->onClick.add(this, &ModalCustomerSupportController::HandleCloseBtnOnClick);
    if (c.SubmitButton)
        c.SubmitButton->onClick.add(this, &ModalCustomerSupportController::HandleSubmitBtnOnClick);
    if (c.UploadScreenshotButton)
        c.UploadScreenshotButton->onClick.add(
            this, &ModalCustomerSupportController::HandleUploadScreenshotBtnOnClick);
    if (c.RemoveScreenshotButton)
        c.RemoveScreenshotButton->onClick.add(
            this, &ModalCustomerSupportController::HandleRemoveScreenshotBtnOnClick);
}

void ModalCustomerSupportController::RemoveListeners() {
    if (!m_Content) return;
    ModalCustomerSupportContent& c = *m_Content;
    if (c.CloseButton)
        c.CloseButton->onClick.remove(this, &ModalCustomerSupportController::HandleCloseBtnOnClick);
    if (c.SubmitButton)
        c.SubmitButton->onClick.remove(this, &ModalCustomerSupportController::HandleSubmitBtnOnClick);
    if (c.UploadScreenshotButton)
        c.UploadScreenshotButton->onClick.remove(
            this, &ModalCustomerSupportController::HandleUploadScreenshotBtnOnClick);
    if (c.RemoveScreenshotButton)
        c.RemoveScreenshotButton->onClick.remove(
            this, &ModalCustomerSupportController::HandleRemoveScreenshotBtnOnClick);
}

void ModalCustomerSupportController::HandleCloseBtnOnClick() {
    // A dismissal listener may release the last outside reference; this one keeps the object valid
    // until the method returns.
    auto self = shared_from_this();
    RemoveListeners();
    velmo::ActionExtensions::Dispatch(OnModalDismissed);
    // A listener may have disposed the form already, so that is checked again after the dispatch.
    if (!IsDisposed()) ClearSelf();
}

void ModalCustomerSupportController::HandleSubmitBtnOnClick() {
    if (!m_Content) return;
    const std::string email = m_Content->EmailInput ? m_Content->EmailInput->text() : std::string();
    const std::string description =
        m_Content->DescriptionInput ? m_Content->DescriptionInput->text() : std::string();
    // A description of spaces or line breaks counts as empty and the click is ignored. The trimmed
    // copy serves only this test; the text is sent as typed.
    if (Trim(description).empty()) return;
    // The conditional yields a temporary when there is no dropdown; binding it to a const
    // reference extends its life to the end of the method.
    const std::optional<std::string>& issueType =
        m_Content->IssueTypeDropdown ? m_Content->IssueTypeDropdown->SelectedOption() : std::nullopt;
    if (!issueType || issueType->empty()) return;
    SubmitSupportRequest(*issueType, description, email);
}

ModalCustomerSupportController::SupportPayload ModalCustomerSupportController::BuildPayload(
    const std::string& issueType, const std::string& description, const std::string& email) const {
    SupportPayload payload;
    payload.issueType = issueType;
    payload.description = description;
    // A missing or malformed address does not block the report; it is replaced by a fixed text.
    payload.userEmail = IsValidEmail(email) ? email : "Not provided";
    ZEPHApplication* app = ZEPHApplication::Instance();
    std::shared_ptr<UserData> userData = app && app->UserDataIsInitialized() ? app->UserData() : nullptr;
    payload.deviceId = userData ? userData->EngineUserId().value_or("") : std::string();
    payload.build = app ? app->BuildNumber : std::string();
    // Without an attachment the three attachment members stay empty strings but are still written
    // to the JSON. With one, Base64 turns every 3 bytes into 4 characters, so 300,000 bytes become
    // 400,000.
    if (m_AttachmentBytes && !m_AttachmentBytes->empty()) {
        payload.attachmentBase64 = platform::codec::base64::encode(*m_AttachmentBytes);
        const std::string filename = m_AttachmentFilename.value_or("");
        payload.attachmentFilename = filename.empty() ? "screenshot" : filename;
        // Uses the stored name, not the fallback: an empty name is sent as "screenshot" with the
        // generic binary type, while the usual "screenshot.jpg" gives "image/jpeg".
        payload.attachmentContentType = GetMimeType(filename);
    }
    return payload;
}

void ModalCustomerSupportController::SubmitSupportRequest(const std::string& issueType,
                                                          const std::string& description,
                                                          const std::string& email) {
    ZEPHApplication* app = ZEPHApplication::Instance();
    // Checked before the loader is shown, because only the routine hides it again; without a
    // handle to run the routine the spinner would stay up.
    if (!app || !app->UpdateHandle()) return;
    SupportPayload payload = BuildPayload(issueType, description, email);
    if (app->GenericLoader())
        app->GenericLoader()->Show(LoaderGenericController::LoaderState::SPINNER, "SUPPORT",
                                   "Sending your message");
    // The payload is moved in as a finished copy, so later edits to the form do not reach a report
    // already being sent.
    app->UpdateHandle()->StartRoutine(SendSupportRequestRoutine(std::move(payload), weak_from_this()));
}

// Static, with its parameters taken by value: they live in the coroutine frame and stay valid
// across the wait, whatever happens to the form. With no address configured it skips the request
// and goes straight to the failure message.
platform::Routine ModalCustomerSupportController::SendSupportRequestRoutine(
    SupportPayload payload, std::weak_ptr<AbstractContentController> modal) {
    const OnlineSettings& settings = OnlineSettings::Current();
    std::shared_ptr<platform::net::HttpCall> call;
    if (!settings.SupportUrl.empty()) {
        const std::string body = payload.ToJson();
        platform::net::HttpRequest request = platform::net::HttpRequest::post(settings.SupportUrl, body);
        request.headers.add("Content-Type", "application/json");
        request.headers.add("X-Support-Token", settings.SupportToken);
        request.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
        call = platform::net::send(std::move(request));
        // A named predicate: the compiler mishandles temporaries inside a co_await expression.
        const platform::net::HttpCall* pending = call.get();
        std::function<bool()> done = [pending] { return pending->isDone(); };
        co_await platform::wait::until(done);
    }
    // Comes before either dialog, so the result is not shown under the spinner.
    HideLoader();
    // A server's error reply is not a transport failure, so both are tested: 204 or 302 counts as
    // sent, 404 or 500 as failed.
    if (call && call->failure() == platform::net::CallFailure::None && call->status() < 400) {
        platform::log::info("[CustomerSupport] Support request submitted.");
        ShowResultDialog("Message Sent", "Thanks for reaching out! Our team will take a look.", [modal] {
            // The form may have gone while the dialog was up.
            auto controller = std::static_pointer_cast<ModalCustomerSupportController>(modal.lock());
            if (controller && !controller->IsDisposed()) controller->HandleCloseBtnOnClick();
        });
    } else {
        const std::string error = call ? call->error() : std::string("no support address is configured");
        const std::string reply = call ? call->text() : std::string();
        platform::log::error("[CustomerSupport] Failed to submit support request: " + error + " | " + reply);
        // The form stays open here with its values, so the player can submit again.
        ShowResultDialog("Message Not Sent",
                         "We couldn't send your report. Please check your connection and try again.",
                         nullptr);
    }
}

void ModalCustomerSupportController::HandleUploadScreenshotBtnOnClick() {
    // The picker answers later, when the form may be closed; a weak pointer neither prolongs its
    // life nor leaves the callback with a dead one.
    std::weak_ptr<AbstractContentController> weak = weak_from_this();
    platform::services::gallery()
        .pickImage("Select a screenshot", "image/*")
        .then([weak](const platform::Result<std::optional<std::string>>& result) {
            auto controller = std::static_pointer_cast<ModalCustomerSupportController>(weak.lock());
            if (!controller || controller->IsDisposed()) return;
            // A picker error is passed on as no path, and so is treated like a cancelled pick.
            controller->HandleImagePicked(result.ok() ? result.value() : std::nullopt);
        });
}

void ModalCustomerSupportController::HandleImagePicked(const std::optional<std::string>& path) {
    // Backing out of the picker leaves an earlier attachment and its labels as they were.
    if (!path || path->empty()) return;
    auto bytes = platform::io::files().readAllBytes(*path);
    std::optional<platform::codec::image::Image> image;
    if (bytes.ok()) image = platform::codec::image::decode(bytes.value());
    // An unreadable file, undecodable data and an image without area all end in the same failure,
    // which also drops any earlier attachment.
    if (!image || image->w <= 0 || image->h <= 0) {
        ShowAttachmentFailure();
        return;
    }
    platform::codec::image::Image fitted = platform::codec::image::fitWithin(*image, SCREENSHOT_MAX_SIDE);
    // Whatever format was picked, the result is JPEG, so the fixed .jpg name and the type derived
    // from it match the bytes.
    ApplyAttachment(platform::codec::image::encodeJpeg(fitted, SCREENSHOT_JPEG_QUALITY),
                    SCREENSHOT_FILE_NAME);
}

void ModalCustomerSupportController::ShowAttachmentFailure() {
    m_AttachmentBytes.reset();
    m_AttachmentFilename.reset();
    if (!m_Content) return;
    SetActive(m_Content->ImageUploadSuccessLbl.get(), false);
    SetActive(m_Content->ImageUploadFailLbl.get(), true);
}

// Replaces any earlier attachment. The data is stored before the content check, so only the labels
// depend on the template being present.
void ModalCustomerSupportController::ApplyAttachment(std::vector<uint8_t> bytes, std::string filename) {
    m_AttachmentBytes = std::move(bytes);
    m_AttachmentFilename = std::move(filename);
    if (!m_Content) return;
    if (m_Content->UploadButtonLbl) m_Content->UploadButtonLbl->setText("CHANGE");
    SetActive(m_Content->RemoveScreenshotButton, true);
    SetActive(m_Content->ImageUploadSuccessLbl.get(), true);
    SetActive(m_Content->ImageUploadFailLbl.get(), false);
}

// Undoes ApplyAttachment: both stored values go, and the labels return to the state set when the
// template loaded, so the next report has no attachment.
void ModalCustomerSupportController::HandleRemoveScreenshotBtnOnClick() {
    m_AttachmentBytes.reset();
    m_AttachmentFilename.reset();
    if (!m_Content) return;
    if (m_Content->UploadButtonLbl) m_Content->UploadButtonLbl->setText("UPLOAD");
    SetActive(m_Content->RemoveScreenshotButton, false);
    SetActive(m_Content->ImageUploadSuccessLbl.get(), false);
    SetActive(m_Content->ImageUploadFailLbl.get(), false);
}

void ModalCustomerSupportController::KillSequence() {
    m_PlayInOutSequence.kill();
    m_PlayInOutSequence = platform::tween::Sequence();
}

void ModalCustomerSupportController::DisposeSelf() {
    // The completion callbacks capture this, so the sequence is stopped before the rest is torn
    // down.
    KillSequence();
    OnModalDismissed.clear();
    m_AttachmentBytes.reset();
    m_AttachmentFilename.reset();
    if (m_Content) {
        // Both this and the dropdown unbinding reach the widgets through m_Content, so they must
        // come before it is set to null. The dropdown is unbound only here, as its listener is not
        // part of the button set.
        RemoveListeners();
        if (m_Content->IssueTypeDropdown)
            m_Content->IssueTypeDropdown->OnOptionChosen.remove(
                this, &ModalCustomerSupportController::HandleIssueTypeChosen);
    }
    m_Content = nullptr;
    AbstractZEPHController::DisposeSelf();
}

}  // namespace kvo::zeph
