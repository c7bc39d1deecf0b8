/*
 * Drives the support form from template load to dismissal and owns the screenshot waiting to be
 * sent. The dropdown, text fields and attachment are read together at submit time into a
 * SupportPayload, which the static routine then carries on its own. Fades use one sequence handle,
 * and closing raises OnModalDismissed before the modal clears itself.
 */
#pragma once
// The customer-support form: an issue type, a description, an optional contact address and an
// optional gallery screenshot, sent as one JSON report to the support relay. The sending runs on
// the application, so it completes even when the form has gone.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/screens/abstract_zeph_controller.hpp"
#include "platform/core/event.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"
#include "platform/tween/sequence.hpp"

namespace kvo::zeph {

class ModalCustomerSupportContent;

class ModalCustomerSupportController : public AbstractZEPHController {
public:
    static constexpr const char* CONTENT_GROUP_ID = "Gui PROMPT";
    static constexpr const char* CONTENT_TEMPLATE_ID = "ModalCustomerSupport_VProc.template";
    static constexpr float ANIMATION_INSERT = 0.12f;
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float POP_SCALE = 0.9f;
    // Given to the request as its timeout, and so meant to bound how long the spinner stays up.
    static constexpr float REQUEST_TIMEOUT_SECONDS = 20.0f;
    // Limit in pixels handed to the image fitting step; together with the JPEG quality it keeps
    // the encoded attachment, and so the JSON body, small.
    static constexpr int SCREENSHOT_MAX_SIDE = 1600;
    static constexpr int SCREENSHOT_JPEG_QUALITY = 80;
    static constexpr const char* SCREENSHOT_FILE_NAME = "screenshot.jpg";
    static const std::vector<std::string>& ISSUE_TYPES();

    // The report's members, in the order they are written.
    struct SupportPayload {
        std::string issueType;
        std::string description;
        // The typed address, or "Not provided" when it does not validate.
        std::string userEmail;
        // Empty when the user data is not initialized or holds no id.
        std::string deviceId;
        std::string build;
        // Empty together with the next two members when no screenshot is attached.
        std::string attachmentBase64;
        std::string attachmentFilename;
        std::string attachmentContentType;

        // Compact JSON, members in order, every one a string.
        std::string ToJson() const;
    };

    ModalCustomerSupportController();
    // Defined in the .cpp, where the forward-declared content type is complete.
    ~ModalCustomerSupportController() override;

    platform::Event<> OnModalDismissed;

    void InitAfterTemplateLoadComplete() override;

    // Static like GetMimeType below, as neither needs a form instance.
    static bool IsValidEmail(const std::string& email);
    static std::string GetMimeType(const std::string& filename);

    // No value until a screenshot has been accepted, and again after it is removed, replaced by a
    // failed pick, or the form is disposed.
    const std::optional<std::vector<uint8_t>>& AttachmentBytes() const { return m_AttachmentBytes; }
    const std::optional<std::string>& AttachmentFilename() const { return m_AttachmentFilename; }

protected:
    void DisposeSelf() override;
    void PlayIn() override;
    void InitAfterPlayInComplete() override;
    void PlayOut() override;

private:
    void AddListeners();
    void RemoveListeners();
    void UpdateSubmitAvailability();
    void HandleIssueTypeChosen(const std::string& option);
    void HandleCloseBtnOnClick();
    void HandleSubmitBtnOnClick();
    void SubmitSupportRequest(const std::string& issueType, const std::string& description,
                              const std::string& email);
    SupportPayload BuildPayload(const std::string& issueType, const std::string& description,
                                const std::string& email) const;
    void HandleUploadScreenshotBtnOnClick();
    void HandleImagePicked(const std::optional<std::string>& path);
    void HandleRemoveScreenshotBtnOnClick();
    void ApplyAttachment(std::vector<uint8_t> bytes, std::string filename);
    void ShowAttachmentFailure();
    void KillSequence();

    // Takes the form as a weak pointer because it needs it only to close it after a successful
    // send.
    static platform::Routine SendSupportRequestRoutine(SupportPayload payload,
                                                       std::weak_ptr<AbstractContentController> modal);

    platform::Ref<ModalCustomerSupportContent> m_Content;
    platform::tween::Sequence m_PlayInOutSequence;
    // Set and reset together with m_AttachmentFilename; keep the two in step, since the payload
    // takes its data from one and its name and type from the other.
    std::optional<std::vector<uint8_t>> m_AttachmentBytes;
    std::optional<std::string> m_AttachmentFilename;
};

}  // namespace kvo::zeph
