/*
 * Exercises the changelog dialog from the decision to show it to the stored version. A data object
 * describes the texts, picture and buttons, the application shows it through a controller in a
 * content group, and the content holds the widgets the tests read. Button actions take effect only
 * after the dialog has played out, so the tests check the state both before and after waiting for
 * it to go. Dialogs ignore taps until they have played in, which is why each press follows a wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/changelog/changelog_content.hpp"
#include "app/changelog/changelog_controller.hpp"
#include "app/changelog/changelog_data_asset.hpp"
#include "app/changelog/changelog_data_vo.hpp"
#include "app/changelog/changelog_templates.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/texture.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "tests/game/app/consent/consent_test_fixture.hpp"
#include "ui/widgets/error_generic_button.hpp"
#include "util/changelog_util.hpp"

namespace kvo::zeph::test {
namespace {

const std::string CHANGELOG = ERROR_GROUP_PATH + "Changelog/Content/Panel/";

class ChangelogTest : public ConsentTest {
protected:
    ChangelogContent* ContentOf(const std::shared_ptr<ChangelogController>& controller) {
        return controller->GetContent<ChangelogContent>();
    }
};

// Follows one version through unseen, shown, confirmed and seen. The stored version is read at
// each stage, since showing the dialog or tapping OK must not mark it as seen by itself.
TEST_F(ChangelogTest, ShownOncePerVersionAndItsOKStoresTheVersion) {
    const std::string version = CreateBuiltInChangelog()->Version;
    ASSERT_FALSE(version.empty());
    EXPECT_TRUE(ChangelogUtil::HasUnseenChangelog());

    std::shared_ptr<ChangelogController> changelog = ChangelogUtil::Show();
    ASSERT_NE(changelog, nullptr);
    EXPECT_EQ(changelog->ContentGroupID(), "Gui ERROR");
    // A tap before the dialog has played in does nothing.
    ASSERT_TRUE(
        stepUntil([&] { return changelog->State() == velmo::ContentState::PlayingIn; }, 60, "playing in"));
    // The click does find the button and reports success; it is the dialog that ignores it while
    // playing in.
    EXPECT_TRUE(ui().click(CHANGELOG + "ButtonContainer/Button0"));
    ASSERT_TRUE(WaitPlayedIn(changelog, "changelog"));
    EXPECT_EQ(record().LastSeenChangelogVersion(), "");

    EXPECT_EQ(ui().text(CHANGELOG + "HeaderText"), CreateBuiltInChangelog()->Header);
    EXPECT_EQ(ui().text(CHANGELOG + "VersionText"), version);
    EXPECT_EQ(ui().text(CHANGELOG + "ButtonContainer/Button0"), "OK");
    ASSERT_TRUE(ui().click(CHANGELOG + "ButtonContainer/Button0"));
    // Stored once the dialog has played out.
    EXPECT_EQ(record().LastSeenChangelogVersion(), "");
    ASSERT_TRUE(WaitGone(changelog, "changelog closed"));
    EXPECT_EQ(record().LastSeenChangelogVersion(), version);
    EXPECT_FALSE(ChangelogUtil::HasUnseenChangelog());

    // A record that saw another version sees this one again.
    record().SetLastSeenChangelogVersion("0.9.0");
    EXPECT_TRUE(ChangelogUtil::HasUnseenChangelog());
}

// Restarts the application to reach the short time in which no player record exists. Without a
// record nothing counts as unseen, and an empty record is enough to change that.
TEST_F(ChangelogTest, NothingIsUnseenBeforeThePlayerRecordIsReady) {
    // A fresh application has no record yet.
    app().RestartApp();
    // Waiting for the old instance to vanish comes first, because otherwise the next wait would be
    // met at once by the application that is going away.
    ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() == nullptr; }, 600, "old app gone"));
    ASSERT_TRUE(stepUntil([] { return ZEPHApplication::Instance() != nullptr; }, 600, "new app"));
    ASSERT_FALSE(app().UserDataIsInitialized());
    EXPECT_FALSE(ChangelogUtil::HasUnseenChangelog());
    app().SetUserData(std::make_shared<UserData>());
    EXPECT_TRUE(ChangelogUtil::HasUnseenChangelog());
}

// Shows a sparse record and a full one in turn. Widgets without data must be switched off, and a
// long body must open at its top.
TEST_F(ChangelogTest, ShowsOnlyWhatTheRecordHolds) {
    auto texture = std::make_shared<platform::render::Texture>(64, 32);
    auto sprite = platform::render::Sprite::create(texture, platform::Rect(0.0f, 0.0f, 64.0f, 32.0f));
    std::string longBody;
    // Makes 1990 characters: ten lines of 24 and seventy of 25, line breaks included. That is well
    // beyond the limit of 1000 that separates the scrolling case from the ten characters of the
    // short body.
    for (int i = 0; i < 80; ++i) longBody += "Line " + std::to_string(i) + " of what changed.\n";
    struct Case {
        std::string version;
        std::shared_ptr<platform::render::Sprite> picture;
        std::string body;
    };
    for (const Case& c : {Case{"", nullptr, "Short body"}, Case{"2.0.1", sprite, longBody}}) {
        SCOPED_TRACE(c.version);
        bool pressed = false;
        auto vo = ChangelogDataVO::Create()
                      ->AddHeaderRaw("Header")
                      ->AddVersionRaw(c.version)
                      ->AddBodyRaw(c.body)
                      ->AddBlackButtonRaw("later", [&] { pressed = true; });
        if (c.picture) vo->AddDisplayedSprite(c.picture);
        auto changelog = app().ShowChangelog(vo, "Gui PROMPT");
        const bool scrolls = c.body.size() > 1000;
        if (scrolls) {
            // Scrolled away while it plays in: it still opens at the top.
            ASSERT_TRUE(
                stepUntil([&] { return changelog->State() == velmo::ContentState::PlayingIn; }, 60, "in"));
            step(2);
            // Position 0 is the bottom of the scroll area and 1 the top.
            ContentOf(changelog)->BodyScrollRect->setVerticalNormalizedPosition(0.0f);
            step();
            // Confirms that the body really moved away; without this, the later check for the top
            // would pass even if nothing had reset the position.
            EXPECT_FLOAT_EQ(ContentOf(changelog)->BodyScrollRect->verticalNormalizedPosition(), 0.0f);
        }
        ASSERT_TRUE(WaitPlayedIn(changelog, "changelog"));
        EXPECT_EQ(Active("Gui PROMPT"), changelog);
        ChangelogContent* content = ContentOf(changelog);
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->HeaderText->object().activeSelf());
        EXPECT_TRUE(content->BodyText->object().activeSelf());
        EXPECT_EQ(content->VersionText->object().activeSelf(), !c.version.empty());
        EXPECT_EQ(content->VersionText->text(), c.version);
        EXPECT_EQ(content->DisplayedImage->object().activeSelf(), c.picture != nullptr);
        EXPECT_EQ(content->DisplayedImage->sprite(), c.picture);
        if (scrolls) {
            EXPECT_FLOAT_EQ(content->BodyScrollRect->verticalNormalizedPosition(), 1.0f);
        }
        ASSERT_EQ(changelog->Buttons().size(), 1u);
        // The label is shown in capitals although the data object was given "later".
        EXPECT_EQ(changelog->Buttons()[0]->Lbl->text(), "LATER");

        const std::string button = PROMPT_GROUP_PATH + "Changelog/Content/Panel/ButtonContainer/Button0";
        ASSERT_TRUE(ui().click(button));
        // The click is accepted, but the callback waits until the dialog has played out.
        EXPECT_FALSE(pressed);
        ASSERT_TRUE(WaitGone(changelog, "changelog closed"));
        EXPECT_TRUE(pressed);
    }
}

// A second changelog takes the place of the first. Being replaced is not the same as being
// answered, so the first one's button action must not run; this is checked only after the first
// has gone, when a delayed callback would have fired.
TEST_F(ChangelogTest, AReplacingShowClosesTheFirstWithoutItsCallback) {
    bool firstPressed = false;
    auto first = app().ShowChangelog(ChangelogDataVO::Create()->AddHeaderRaw("One")->AddWhiteButtonRaw(
        "ok", [&] { firstPressed = true; }));
    ASSERT_TRUE(WaitPlayedIn(first, "first"));
    auto second =
        app().ShowChangelog(ChangelogDataVO::Create()->AddHeaderRaw("Two")->AddWhiteButtonRaw("ok", {}));
    ASSERT_TRUE(WaitGone(first, "first replaced"));
    ASSERT_TRUE(WaitPlayedIn(second, "second"));
    EXPECT_FALSE(firstPressed);
    EXPECT_EQ(ui().text(CHANGELOG + "HeaderText"), "Two");
}

// Runs without the application. A key with no copy gives a text that names the key between
// markers, so the gap is visible on screen, whereas raw text is taken as it is.
TEST(ChangelogDataVOTest, KeyBuildersMarkMissingCopy) {
    auto vo = ChangelogDataVO::Create()->AddHeaderKey("CP_NOT_A_KEY")->AddBodyRaw("b");
    EXPECT_EQ(vo->Header, " !!! NO COPY !!! CP_NOT_A_KEY !!! NO COPY !!! ");
    EXPECT_FALSE(vo->ContainsSprite());
    vo->Dispose();
    EXPECT_TRUE(vo->Buttons.empty());
}

}  // namespace
}  // namespace kvo::zeph::test
