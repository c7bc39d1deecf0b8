/*
 * Fills in the customer support form through the UI and checks what a loopback HTTP server,
 * playing the relay, receives from it. SetUp points the online settings at that server, and a test
 * queues the server's replies before it submits. From there the path is to open the form, choose
 * an issue in the dropdown, type the texts, submit, wait for the result dialog and parse the last
 * request body. Other tests cover unusable addresses, a form that is gone before its dialog is
 * answered, gallery pictures and the static rules for addresses and content types.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_controller.hpp"
#include "app/dialogs/error_generic_data_vo.hpp"
#include "platform/codec/base64.hpp"
#include "platform/codec/image.hpp"
#include "platform/io/file_system.hpp"
#include "platform/io/paths.hpp"
#include "platform/services/device_controls.hpp"
#include "platform/testkit/loopback_http_server.hpp"
#include "player/data/user_data.hpp"
#include "player/online_settings.hpp"
#include "tests/game/ui/menu/menu_prompt_test.hpp"
#include "tests/game/ui/menu/support_report.hpp"
#include "ui/menu/dropdown_cell.hpp"
#include "ui/menu/modal_customer_support_content.hpp"
#include "ui/menu/modal_customer_support_controller.hpp"
#include "ui/menu/modal_dropdown_content.hpp"
#include "ui/menu/modal_dropdown_controller.hpp"

namespace kvo::zeph::test {
namespace {

using Server = platform::testkit::LoopbackHttpServer;
using Payload = ModalCustomerSupportController::SupportPayload;

// A stand-in of the relay's token: 32 lower-case hexadecimal digits.
constexpr const char* kDummyToken = "0123456789abcdef0123456789abcdef";

class ModalCustomerSupportTest : public MenuPromptTest<ModalCustomerSupportController> {
protected:
    Server server;
    // Optional because it is created in SetUp, once the application is running, and not together
    // with the fixture. It stays empty if the base SetUp fails.
    std::optional<platform::services::GalleryControl> gallery_;
    platform::services::GalleryControl& gallery() { return *gallery_; }
    int dismissed = 0;

    void SetUp() override {
        MenuPromptTest::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so it has to be
        // checked here before the application is used.
        if (HasFatalFailure()) return;
        gallery_.emplace();
        UseRelay(server.url("/"));
        // The player id and the build number reappear in the report as "deviceId" and "build".
        app().UserData()->SetEngineUserId(std::string("PLAYER42"));
        app().BuildNumber = "321";
    }
    void TearDown() override {
        // The override is static and would outlast this fixture, so it is removed before the base
        // is torn down.
        OnlineSettings::SetForTests(std::nullopt);
        MenuPromptTest::TearDown();
    }
    // Replaces the whole override, so a test can call it again to undo the address chosen in
    // SetUp.
    static void UseRelay(const std::string& url) {
        OnlineSettings settings;
        settings.SupportUrl = url;
        settings.SupportToken = kDummyToken;
        OnlineSettings::SetForTests(settings);
    }
    void OpenForm() {
        ASSERT_NO_FATAL_FAILURE(Open());
        prompt->OnModalDismissed.add([this] { ++dismissed; });
    }
    std::string Part(const std::string& name) const {
        return PathIn<ModalCustomerSupportContent>("Content/Panel/" + name);
    }
    bool SubmitEnabled() const {
        return prompt->GetContent<ModalCustomerSupportContent>()->SubmitButton->isInteractable();
    }
    // Plays the full path of a choice: open the dropdown, select the row, confirm with DoneBtn and
    // wait until the dropdown is disposed, so that the form is back in front. The index is the
    // row's position in the list: 0 is "Gameplay Bug" and 3 is "Performance Issue".
    void ChooseIssue(size_t index) {
        ASSERT_TRUE(ui().click(Part("IssueTypeDropdown/SelectBtn")));
        std::shared_ptr<ModalDropdownController> dropdown;
        ASSERT_TRUE(stepUntil(
            [&] {
                // Looked up again on each step, because the dropdown may not be active yet right
                // after the click.
                dropdown = ActiveAs<ModalDropdownController>(ModalDropdownController::CONTENT_GROUP_ID);
                return dropdown && dropdown->State() == velmo::ContentState::PlayedIn;
            },
            120, "dropdown"));
        auto* content = dropdown->GetContent<ModalDropdownContent>();
        const std::string root = content->sceneObject().path() + "/Content/Panel/DropdownContent/";
        // The row's name is read from the live object, and the index in brackets then separates
        // rows that share a name.
        platform::Transform* row = content->DropdownContent->children().at(index);
        ASSERT_TRUE(ui().click(root + row->object().name() + "[" + std::to_string(index) + "]/SelectBtn"));
        ASSERT_TRUE(ui().click(content->sceneObject().path() + "/Content/Panel/DoneBtn"));
        ASSERT_TRUE(stepUntil([&] { return dropdown->IsDisposed(); }, 120, "dropdown closed"));
    }
    void Fill(const std::string& description, const std::string& email) {
        ASSERT_TRUE(ui().type(Part("DescriptionInput"), description));
        // An empty address leaves the field untouched.
        if (!email.empty()) {
            ASSERT_TRUE(ui().type(Part("EmailInput"), email));
        }
    }
    // Submits and waits for the result dialog.
    std::shared_ptr<ErrorGenericController> Submit() {
        // EXPECT is used because the fatal ASSERT macros need a function that returns void. The
        // result can therefore be null after a timeout, and callers must assert it before use.
        EXPECT_TRUE(ui().click(Part("SubmitButton")));
        std::shared_ptr<ErrorGenericController> dialog;
        EXPECT_TRUE(stepUntil(
            [&] {
                // Waits until the dialog is interactive and not merely open, so that callers can
                // press its buttons at once.
                dialog = app().OpenDialog();
                return dialog && dialog->IsInteractive();
            },
            1200, "result dialog"));
        return dialog;
    }
    // Returns an empty report when nothing has arrived, since back() on an empty vector is
    // undefined.
    SupportReport LastReport() const {
        std::vector<Server::Request> requests = server.requests();
        return requests.empty() ? SupportReport() : SupportReport::Parse(requests.back().body);
    }
    // Scans the log at every level for the token, the description and the address. It only proves
    // something in tests that type these same texts.
    void ExpectNothingPrivateLogged() {
        for (const auto& line : logs().all()) {
            EXPECT_EQ(line.text.find(kDummyToken), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("The boss froze"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("me@example.com"), std::string::npos) << line.text;
        }
    }
};

// An issue type alone enables the button. The description is judged on submit: three blanks leave
// the button clickable, yet neither a request nor a dialog follows.
TEST_F(ModalCustomerSupportTest, SubmitWaitsForAnIssueTypeAndABlankDescriptionSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    EXPECT_EQ(ui().text(Part("IssueTypeDropdown/SelectBtn")), "ISSUE TYPE");
    EXPECT_FALSE(SubmitEnabled());
    EXPECT_FALSE(ui().isVisible(Part("RemoveScreenshotButton")));
    ASSERT_NO_FATAL_FAILURE(ChooseIssue(3));
    EXPECT_EQ(ui().text(Part("IssueTypeDropdown/SelectBtn")), "Performance Issue");
    EXPECT_TRUE(SubmitEnabled());
    ASSERT_TRUE(ui().type(Part("DescriptionInput"), "   "));
    ASSERT_TRUE(ui().click(Part("SubmitButton")));
    // There is no event to wait for when nothing is sent, so half a second is allowed for a stray
    // request to show up.
    stepSeconds(0.5f);
    EXPECT_EQ(server.requestCount(), 0u);
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(ModalCustomerSupportTest, TheRelayReceivesTheReportWithBothHeadersAndOkCloses) {
    // The reply must be queued before the form is submitted.
    server.reply("POST", "/", Server::Reply::text(200, "OK", "{}"));
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    ASSERT_NO_FATAL_FAILURE(ChooseIssue(0));
    ASSERT_NO_FATAL_FAILURE(Fill("The boss froze", "me@example.com"));
    std::shared_ptr<ErrorGenericController> dialog = Submit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DataVO()->Header, "Message Sent");
    EXPECT_EQ(dialog->DataVO()->MessageBody, "Thanks for reaching out! Our team will take a look.");

    std::vector<Server::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/");
    EXPECT_EQ(requests[0].headers.get("Content-Type"), std::optional<std::string>("application/json"));
    EXPECT_EQ(requests[0].headers.get("X-Support-Token"), std::optional<std::string>(kDummyToken));
    SupportReport report = LastReport();
    std::vector<std::string> members;
    // Collects the names in the order they were sent, so the comparison below fixes the order as
    // well as the set. Each value must be a JSON string.
    for (const SupportReport::Member& member : report.Members()) {
        members.push_back(member.Name);
        EXPECT_TRUE(member.IsString) << member.Name;
    }
    EXPECT_EQ(members,
              (std::vector<std::string>{"issueType", "description", "userEmail", "deviceId", "build",
                                        "attachmentBase64", "attachmentFilename", "attachmentContentType"}));
    EXPECT_EQ(report["issueType"], "Gameplay Bug");
    EXPECT_EQ(report["description"], "The boss froze");
    EXPECT_EQ(report["userEmail"], "me@example.com");
    EXPECT_EQ(report["deviceId"], "PLAYER42");
    EXPECT_EQ(report["build"], "321");
    // Without a screenshot the three attachment members are still sent, as empty strings.
    for (const char* empty : {"attachmentBase64", "attachmentFilename", "attachmentContentType"})
        EXPECT_EQ(report[empty], "") << empty;
    EXPECT_TRUE(logs().contains("[CustomerSupport] Support request submitted."));
    ExpectNothingPrivateLogged();

    // OK on the success dialog closes the form, and the dismissal must be reported exactly once.
    dialog->PressButton(0);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(ModalCustomerSupportTest, AFailedSendKeepsTheFormAndTheSameReportGoesAgain) {
    // Replies are used in the order they are queued: the first submit gets the 500 and the second
    // the 200.
    server.reply("POST", "/", Server::Reply::text(500, "Internal Server Error", "relay down"));
    server.reply("POST", "/", Server::Reply::text(200, "OK", "{}"));
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    ASSERT_NO_FATAL_FAILURE(ChooseIssue(4));
    // A malformed address does not block the report. It is replaced by "Not provided", which is
    // checked below.
    ASSERT_NO_FATAL_FAILURE(Fill("The boss froze", "not an address"));
    std::shared_ptr<ErrorGenericController> dialog = Submit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DataVO()->Header, "Message Not Sent");
    EXPECT_EQ(dialog->DataVO()->MessageBody,
              "We couldn't send your report. Please check your connection and try again.");
    EXPECT_EQ(LastReport()["userEmail"], "Not provided");
    const std::vector<std::string> errors = logs().lines(platform::log::Level::Error);
    ASSERT_EQ(errors.size(), 1u);
    // A result of 0 from rfind with start position 0 means that the line begins with this prefix.
    // The server's reply body follows later in the line, after " | ".
    EXPECT_EQ(errors[0].rfind("[CustomerSupport] Failed to submit support request: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(" | relay down"), std::string::npos) << errors[0];
    ExpectNothingPrivateLogged();

    dialog->PressButton(0);
    // The form must survive the OK of a failed send, so a full second is left for a late disposal
    // to show.
    stepSeconds(1.0f);
    EXPECT_FALSE(prompt->IsDisposed());
    EXPECT_EQ(ui().text(Part("DescriptionInput")), "The boss froze");
    dialog = Submit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DataVO()->Header, "Message Sent");
    std::vector<Server::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The bodies have to be identical, so neither the failed attempt nor its dialog may change any
    // input.
    EXPECT_EQ(requests[0].body, requests[1].body);
}

// No address, or a remote one while the platform allows only loopback hosts.
class ModalCustomerSupportRelayTest : public ModalCustomerSupportTest,
                                      public ::testing::WithParamInterface<const char*> {};

TEST_P(ModalCustomerSupportRelayTest, AnUnusableRelayAddressSendsNothing) {
    // Overrides the address from SetUp before the form is opened.
    UseRelay(GetParam());
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    ASSERT_NO_FATAL_FAILURE(ChooseIssue(1));
    ASSERT_NO_FATAL_FAILURE(Fill("The boss froze", ""));
    std::shared_ptr<ErrorGenericController> dialog = Submit();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->DataVO()->Header, "Message Not Sent");
    EXPECT_EQ(server.requestCount(), 0u);
    ExpectNothingPrivateLogged();
}

// The first character tells the cases apart: it is the terminating zero for "", which gives
// "Empty", and 'h' for the URL, which gives "Remote". The parameters themselves could not serve,
// as test names must be non-empty and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Addresses, ModalCustomerSupportRelayTest,
                         ::testing::Values("", "https://support.example.com"),
                         [](const auto& info) { return std::string(info.param[0] ? "Remote" : "Empty"); });

TEST_F(ModalCustomerSupportTest, OkOfTheSuccessDialogDoesNothingOnceTheFormIsGone) {
    server.reply("POST", "/", Server::Reply::text(200, "OK", "{}"));
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    ASSERT_NO_FATAL_FAILURE(ChooseIssue(0));
    ASSERT_NO_FATAL_FAILURE(Fill("The boss froze", ""));
    std::shared_ptr<ErrorGenericController> dialog = Submit();
    ASSERT_TRUE(dialog);
    // The form goes first while its dialog is still open, so the OK handler runs without a form to
    // close. No dismissal may be counted afterwards.
    prompt->Dispose();
    dialog->PressButton(0);
    stepSeconds(1.0f);
    EXPECT_EQ(dismissed, 0);
}

TEST_F(ModalCustomerSupportTest, AGalleryPictureGoesOutAsAJpegScreenshot) {
    server.reply("POST", "/", Server::Reply::text(200, "OK", "{}"));
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    ASSERT_TRUE(ui().click(Part("UploadScreenshotButton")));
    // The picture arrives some frames after the click, so the attachment is polled for.
    ASSERT_TRUE(stepUntil([&] { return prompt->AttachmentBytes().has_value(); }, 60, "attachment"));
    EXPECT_EQ(prompt->AttachmentFilename(), std::optional<std::string>("screenshot.jpg"));
    EXPECT_EQ(ui().text(Part("UploadScreenshotButton")), "CHANGE");
    EXPECT_TRUE(ui().isVisible(Part("RemoveScreenshotButton")));
    EXPECT_TRUE(ui().isVisible(Part("ImageUploadSuccessLbl")));

    ASSERT_NO_FATAL_FAILURE(ChooseIssue(2));
    ASSERT_NO_FATAL_FAILURE(Fill("The boss froze", ""));
    ASSERT_TRUE(Submit());
    SupportReport report = LastReport();
    EXPECT_EQ(report["attachmentFilename"], "screenshot.jpg");
    EXPECT_EQ(report["attachmentContentType"], "image/jpeg");
    // A missing member is turned into "", and decoding goes on from there to the size check.
    auto bytes = platform::codec::base64::decode(report["attachmentBase64"].value_or(""));
    ASSERT_TRUE(bytes);
    // Reading the dimensions from the decoded bytes shows that a real picture was sent and not
    // just a matching name and type. The gallery's picture is expected to be 64 by 48.
    auto size = platform::codec::image::readSize(*bytes);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->w, 64);
    EXPECT_EQ(size->h, 48);
}

// Three attempts on one form, each of which has to end without an attachment: a picture removed
// again, a cancelled pick and a file that is no image.
TEST_F(ModalCustomerSupportTest, RemovingCancellingAndUnreadablePictures) {
    ASSERT_NO_FATAL_FAILURE(OpenForm());
    ASSERT_TRUE(ui().click(Part("UploadScreenshotButton")));
    ASSERT_TRUE(stepUntil([&] { return prompt->AttachmentBytes().has_value(); }, 60, "attachment"));
    ASSERT_TRUE(ui().click(Part("RemoveScreenshotButton")));
    EXPECT_FALSE(prompt->AttachmentBytes());
    EXPECT_EQ(ui().text(Part("UploadScreenshotButton")), "UPLOAD");
    EXPECT_FALSE(ui().isVisible(Part("RemoveScreenshotButton")));

    // Cancelling is not an error, so no failure label may appear.
    gallery().cancelNext();
    ASSERT_TRUE(ui().click(Part("UploadScreenshotButton")));
    stepSeconds(0.2f);
    EXPECT_FALSE(prompt->AttachmentBytes());
    EXPECT_FALSE(ui().isVisible(Part("ImageUploadFailLbl")));

    // The name ends in .png but the content is plain text, so the content and not the extension
    // must decide.
    const std::string notAnImage = platform::io::paths().dataRoot() + "/not_an_image.png";
    ASSERT_TRUE(platform::io::files().writeAllText(notAnImage, "plain text").ok());
    gallery().setNextPath(notAnImage);
    ASSERT_TRUE(ui().click(Part("UploadScreenshotButton")));
    ASSERT_TRUE(stepUntil([&] { return ui().isVisible(Part("ImageUploadFailLbl")); }, 60, "fail label"));
    EXPECT_FALSE(prompt->AttachmentBytes());
    EXPECT_FALSE(ui().isVisible(Part("ImageUploadSuccessLbl")));
}

// These rules are static functions, so a plain TEST is enough and no application is started.
// Blanks around an address are ignored, while a blank inside it or a display name with angle
// brackets is rejected.
TEST(CustomerSupportRulesTest, AddressesAndContentTypes) {
    for (const char* valid : {"me@example.com", "  me@example.com  ", "first.last+tag@mail.example.org"})
        EXPECT_TRUE(ModalCustomerSupportController::IsValidEmail(valid)) << valid;
    for (const char* invalid : {"", "me", "me@", "@example.com", "a b@example.com", "Me <me@example.com>"})
        EXPECT_FALSE(ModalCustomerSupportController::IsValidEmail(invalid)) << invalid;
    // The extension is compared without regard to case. An unknown or missing one falls back to
    // the general binary type.
    EXPECT_EQ(ModalCustomerSupportController::GetMimeType("Shot.JPG"), "image/jpeg");
    EXPECT_EQ(ModalCustomerSupportController::GetMimeType("shot.jpeg"), "image/jpeg");
    EXPECT_EQ(ModalCustomerSupportController::GetMimeType("shot.png"), "image/png");
    EXPECT_EQ(ModalCustomerSupportController::GetMimeType("shot.gif"), "application/octet-stream");
    EXPECT_EQ(ModalCustomerSupportController::GetMimeType("shot"), "application/octet-stream");
}

}  // namespace
}  // namespace kvo::zeph::test
