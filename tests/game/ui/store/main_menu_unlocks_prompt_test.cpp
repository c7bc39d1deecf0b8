/*
 * Checks the main menu prompt that reveals unlocked offers one card at a time. Each case supplies
 * offer IDs and an upsell flag, the prompt is shown with them, and the footer button is pressed
 * until its label turns from NEXT to CLOSE. Pressing it then must dispose the prompt. Steps are
 * run after opening and after each press, so the checks see the settled state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/content/abstract_content.hpp"
#include "framework/content/content_manager.hpp"
#include "platform/render/camera.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/main_menu_unlocks_data_vo.hpp"
#include "ui/store/prompt_main_menu_unlocks_content.hpp"
#include "ui/store/prompt_main_menu_unlocks_controller.hpp"

namespace kvo::zeph::test {
namespace {

struct UnlocksCase {
    const char* name;
    std::vector<std::string> offers;
    bool upsell;
    // Cards expected in total: IDs found in the catalogue plus one for the upsell. Two known
    // offers with the upsell give 3; a lone unknown ID gives 0.
    size_t cards;
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const UnlocksCase& c, std::ostream* os) {
    *os << c.name;
}

class MainMenuUnlocksTest : public StoreTest, public ::testing::WithParamInterface<UnlocksCase> {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // A fatal assertion leaves only the function it is in, so the base set-up can fail and
        // still return here.
        if (HasFatalFailure()) return;
        app().GuiCamera2D()->object().transform().setPosition(platform::Vec3(0.0f, 0.0f, -1000.0f));
    }

    void Open(const UnlocksCase& c) {
        auto data = std::make_shared<MainMenuUnlocksDataVO>();
        data->UnseenIAPUnlockIDs = c.offers;
        data->ShouldShowLoginUpsell = c.upsell;
        prompt = std::make_shared<PromptMainMenuUnlocksController>(data);
        app().m_ContentManager->Show(prompt);
        // Being a void function, this can assert, but the calling test still carries on after a
        // failure.
        ASSERT_TRUE(stepUntil([&] { return prompt->State() == velmo::ContentState::PlayedIn; }, 240,
                              "prompt played in"));
        step(30);
    }

    PromptMainMenuUnlocksContent& Content() { return *prompt->GetContent<PromptMainMenuUnlocksContent>(); }
    std::string FooterPath() {
        return prompt->GetContent<velmo::AbstractContent>()->sceneObject().path() + "/FooterRoot/DoneButton";
    }
    void PressFooter() {
        const auto clicked = ui().click(FooterPath());
        ASSERT_TRUE(clicked) << clicked.toString();
        step(30);
    }

    std::shared_ptr<PromptMainMenuUnlocksController> prompt;
};

TEST_P(MainMenuUnlocksTest, EachKnownOfferAndTheUpsellBringsACardThenClose) {
    const UnlocksCase& c = GetParam();
    Open(c);
    // With three cards the loop presses NEXT at one and at two cards, leaving the third for the
    // checks below. With one card or none it doesn't run, and CLOSE must be there at once.
    for (size_t shown = 1; shown < c.cards; ++shown) {
        EXPECT_EQ(prompt->Cards().size(), shown);
        EXPECT_EQ(Content().DoneText->text(), "NEXT");
        PressFooter();
    }
    EXPECT_EQ(prompt->Cards().size(), c.cards);
    EXPECT_TRUE(Content().FooterRoot->activeSelf());
    EXPECT_EQ(Content().DoneText->text(), "CLOSE");
    PressFooter();
    EXPECT_TRUE(prompt->IsDisposed());
}

INSTANTIATE_TEST_SUITE_P(
    Queues, MainMenuUnlocksTest,
    ::testing::Values(UnlocksCase{"TwoOffersAndTheUpsell", {"zph_bundle_mini", "zph_bundle_value"}, true, 3},
                      UnlocksCase{
                          "AnUnknownOfferIsSkipped", {"zph_not_in_catalogue", "zph_bundle_mini"}, false, 1},
                      UnlocksCase{"NothingToShowOffersOnlyClose", {"zph_not_in_catalogue"}, false, 0}),
    [](const ::testing::TestParamInfo<UnlocksCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kvo::zeph::test
