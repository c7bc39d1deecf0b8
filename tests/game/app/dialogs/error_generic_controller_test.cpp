/*
 * Drives the generic error dialog through the running application. A test chains builder calls
 * into a record, hands it to Show, waits until the dialog takes input, and then clicks a row or
 * calls PressButton. Closing takes many frames, so tests step on before they look at the outcome.
 * Button callbacks write to a journal in the fixture, and comparing the whole journal shows which
 * callbacks ran, in what order, and that no other recorded one did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/dialogs/error_generic_content.hpp"
#include "framework/content/content_manager.hpp"
#include "framework/locale/locale_manager.hpp"
#include "platform/ui/layout_element.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/game/app/dialogs/dialog_test_fixture.hpp"
#include "ui/run/game_over_iap_card.hpp"

namespace kvo::zeph::test {
namespace {

using Journal = std::vector<std::string>;

class ErrorGenericControllerTest : public DialogTest {
protected:
    Journal journal;

    // Nothing is written when the callback is made; the line is added when the dialog runs it. The
    // lambda holds the fixture's pointer, so it must not run after the test has ended.
    std::function<void()> Note(std::string line) {
        return [this, line] { journal.push_back(line); };
    }
    // Dereferences without a check. The content is null until the dialog has been built, so wait
    // for the build or for WaitInteractive before calling this.
    static ErrorGenericContent& ContentOf(const ErrorGenericController& dialog) {
        return *dialog.GetContent<ErrorGenericContent>();
    }
};

TEST_F(ErrorGenericControllerTest, CardShowsTheRecordWithButtonsInOrderAndUpperCasedLabels) {
    // Must come before the record is built, because the copy is looked up while the builder runs.
    // KEY_NONE gets no copy on purpose, so the third button shows the marker for a missing key.
    app().m_LocaleManager->SetCopy("KEY_RETRY", "Try again");
    auto dialog = Show(ErrorGenericDataVO::Create()
                           ->AddHeaderRaw("Out of <b>ink</b>")
                           ->AddMessageTitleRaw("Title")
                           ->AddMessageBodyRaw("Body text")
                           ->AddVuzezEdir(1234567)
                           ->AddEnergy(2500)
                           ->AddBlackButtonRaw("ok", nullptr)
                           ->AddWhiteButtonWithCopy("KEY_RETRY", nullptr)
                           ->AddWhiteButtonWithCopy("KEY_NONE", nullptr));
    ASSERT_TRUE(WaitInteractive(dialog));
    ErrorGenericContent& content = ContentOf(*dialog);

    // The header is upper-cased as a whole, tags included, so <b> turns into <B>. Title and body
    // keep their case.
    EXPECT_EQ(ui().text(PathIn(*dialog, "Content/Panel/HeaderText")), "OUT OF <B>INK</B>");
    EXPECT_EQ(ui().text(PathIn(*dialog, "Content/Panel/MessageTitleText")), "Title");
    EXPECT_EQ(ui().text(PathIn(*dialog, "Content/Panel/MessageBodyText")), "Body text");
    // Amounts are grouped in thousands for display: 1234567 becomes 1,234,567.
    EXPECT_EQ(content.VuzezEdirAmountText->text(), "1,234,567");
    EXPECT_EQ(content.EnergyInkCost->text(), "2,500");
    EXPECT_TRUE(content.VuzezEdirGO->activeSelf());
    // AddInk was not called, so its row stays off. The displays of the user's own balances are
    // switched separately from the rows: with the two amounts added here, the energy display is on
    // while the other two stay off.
    EXPECT_FALSE(content.InkGO->activeSelf());
    EXPECT_TRUE(content.UserEnergyDisplay->activeSelf());
    EXPECT_FALSE(content.UserInkDisplay->activeSelf());
    EXPECT_FALSE(content.UserVuzezEdirDisplay->activeSelf());
    EXPECT_FALSE(content.DisplayedImage->object().activeSelf());

    // Three rows in the container, in the order added, with the templates of their colour.
    ASSERT_EQ(dialog->Buttons().size(), 3u);
    // Asserted rather than expected, because the loop below indexes the rows and the button list
    // by the same number.
    ASSERT_EQ(content.ButtonContainer->childCount(), 3);
    // Labels are upper-cased like the header: "ok" gives OK and the copy "Try again" gives TRY
    // AGAIN. The marker for missing copy is in capitals already, so it comes through unchanged.
    const std::vector<std::string> labels = {"OK", "TRY AGAIN", " !!! NO COPY !!! KEY_NONE !!! NO COPY !!! "};
    const std::vector<ErrorGenericButtonType> types = {
        ErrorGenericButtonType::BLACK, ErrorGenericButtonType::WHITE, ErrorGenericButtonType::WHITE};
    for (size_t i = 0; i < labels.size(); ++i) {
        SCOPED_TRACE(i);
        // Compares addresses, so row i must be the very object owned by button i and not just one
        // that looks like it.
        EXPECT_EQ(content.ButtonContainer->child(int(i)), &dialog->Buttons()[i]->sceneObject().transform());
        EXPECT_EQ(ButtonPath(*dialog, i),
                  PathIn(*dialog, "Content/Panel/ButtonContainer/Button" + std::to_string(i)));
        EXPECT_EQ(ui().text(ButtonPath(*dialog, i)), labels[i]);
        EXPECT_EQ(dialog->Buttons()[i]->DataVO()->Type, types[i]);
        EXPECT_TRUE(ui().isVisible(ButtonPath(*dialog, i)));
    }
    // Played in: overlay at 0.95, the card fully shown at full size.
    EXPECT_FLOAT_EQ(content.BGGroup->alpha(), ErrorGenericController::BACKGROUND_TRANSPARENCY);
    EXPECT_FLOAT_EQ(content.ContentGroup->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(content.ContentGroup->object().transform().localScale().x, 1.0f);
}

TEST_F(ErrorGenericControllerTest, EmptyTitleAndBodyAreHiddenAndTheCardStartsInvisible) {
    auto dialog =
        Show(ErrorGenericDataVO::Create()->AddHeaderRaw("Only header")->AddWhiteButtonRaw("ok", nullptr));
    // Waits for the content alone, not for WaitInteractive, since the checks below need a dialog
    // whose play-in has hardly begun.
    ASSERT_TRUE(stepUntil([&] { return dialog->GetContent<ErrorGenericContent>() != nullptr; }, 60, "built"));
    ErrorGenericContent& content = ContentOf(*dialog);
    EXPECT_FALSE(dialog->IsInteractive());
    // Upper bounds rather than exact values, as the fade may already have moved a little by the
    // time the content is seen. The overlay ends at 0.95, so a value below 0.2 is still near its
    // start.
    EXPECT_LT(content.ContentGroup->alpha(), 0.01f);
    EXPECT_LT(content.BGGroup->alpha(), 0.2f);
    // Presses before the play-in has ended do nothing.
    dialog->PressButton(0);
    // Becoming interactive after the early press also shows that the press did not start closing
    // the dialog.
    ASSERT_TRUE(WaitInteractive(dialog));
    EXPECT_TRUE(content.HeaderText->object().activeSelf());
    // Texts that were never set have their whole object switched off, so it is not just an empty
    // string that is drawn.
    EXPECT_FALSE(content.MessageTitleText->object().activeSelf());
    EXPECT_FALSE(content.MessageBodyText->object().activeSelf());
    EXPECT_FALSE(ui().isVisible(PathIn(*dialog, "Content/Panel/MessageBodyText")));
    EXPECT_TRUE(ui().isVisible(ButtonPath(*dialog, 0)));
}

TEST_F(ErrorGenericControllerTest, CallbackRunsAfterPlayOutAndDisposalAndMayOpenTheNextDialog) {
    // Both pointers are declared ahead of the Show call because the callback captures them by
    // reference. It reads first only when it runs, long after Show has returned and the assignment
    // is done.
    std::shared_ptr<ErrorGenericController> second;
    std::shared_ptr<ErrorGenericController> first;
    first =
        Show(ErrorGenericDataVO::Create()
                 ->AddHeaderRaw("first")
                 ->AddBlackButtonRaw("no", Note("no"))
                 ->AddWhiteButtonRaw("yes", [&] {
                     // Records what the callback sees at the moment it runs. "yes disposed free"
                     // means that the first dialog was already disposed and its group had no open
                     // dialog, which is what lets the callback show another one.
                     journal.push_back(std::string("yes ") + (first->IsDisposed() ? "disposed" : "alive") +
                                       (app().OpenDialog() ? " busy" : " free"));
                     second = Show(ErrorGenericDataVO::Create()->AddHeaderRaw("second"));
                 }));
    ASSERT_TRUE(WaitInteractive(first));
    // Index 1 is the "yes" button, as rows are numbered in the order they were added.
    ASSERT_TRUE(Click(*first, 1));
    // Closing: no more presses, the callback waits for the play-out.
    EXPECT_FALSE(first->IsInteractive());
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(app().OpenDialog(), first);
    // The result of this click is ignored on purpose; what counts is that "no" never reaches the
    // journal.
    Click(*first, 0);
    // Ten steps fall inside the play-out, so the dialog still counts as open and the callback has
    // not run.
    step(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(first->IsOpen());
    ASSERT_TRUE(stepUntil([&] { return !journal.empty(); }, 60, "callback"));
    EXPECT_EQ(journal, Journal{"yes disposed free"});
    ASSERT_TRUE(second);
    EXPECT_EQ(app().OpenDialog(), second);
    ASSERT_TRUE(WaitInteractive(second));
    EXPECT_EQ(second->DataVO()->Header, "second");
    EXPECT_FALSE(first->IsOpen());
}

TEST_F(ErrorGenericControllerTest, SecondPressAndPressesOutOfRangeAreHandled) {
    auto dialog = Show(
        ErrorGenericDataVO::Create()->AddWhiteButtonRaw("a", Note("a"))->AddBlackButtonRaw("b", Note("b")));
    ASSERT_TRUE(WaitInteractive(dialog));
    // Two buttons make 0 and 1 the valid indexes, so 2 is the first one to throw.
    EXPECT_THROW(dialog->PressButton(2), std::out_of_range);
    // An unknown text is reported by the return value, unlike an index out of range, which throws.
    EXPECT_FALSE(dialog->PressButtonWithText("c"));
    // The text is accepted as it was given to the builder, although the row shows it upper-cased.
    EXPECT_TRUE(dialog->PressButtonWithText("b"));
    // The dialog is closing now, so valid indexes are ignored without a throw. The lookup by text
    // returns false even though button "a" exists.
    dialog->PressButton(0);
    dialog->PressButton(1);
    EXPECT_FALSE(dialog->PressButtonWithText("a"));
    stepSeconds(1.0f);
    // A single entry proves both that "b" ran once and that the later presses added nothing.
    EXPECT_EQ(journal, Journal{"b"});
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(app().OpenDialog(), nullptr);
    // Closed: still checked against the dialog's buttons, otherwise ignored.
    EXPECT_THROW(dialog->PressButton(5), std::out_of_range);
    dialog->PressButton(0);
    stepSeconds(1.0f);
    EXPECT_EQ(journal, Journal{"b"});
}

TEST_F(ErrorGenericControllerTest, ASecondDialogInTheGroupReplacesTheFirstWithoutItsCallback) {
    auto first =
        Show(ErrorGenericDataVO::Create()->AddHeaderRaw("first")->AddWhiteButtonRaw("a", Note("first")));
    ASSERT_TRUE(WaitInteractive(first));
    // Shown in the same default group. The second counts as the group's open dialog at once, while
    // the first is still playing out.
    auto second =
        Show(ErrorGenericDataVO::Create()->AddHeaderRaw("second")->AddWhiteButtonRaw("b", Note("second")));
    EXPECT_EQ(app().OpenDialog(), second);
    // The first plays out and takes no press meanwhile.
    EXPECT_FALSE(first->IsInteractive());
    first->PressButton(0);
    EXPECT_TRUE(first->IsOpen());
    ASSERT_TRUE(WaitInteractive(second));
    EXPECT_FALSE(first->IsOpen());
    // Leaves time for a late callback from the replaced dialog before the journal is checked;
    // being replaced must not count as a press.
    stepSeconds(1.0f);
    EXPECT_TRUE(journal.empty());

    // Shown while the second plays out: the waiting third never opens and ends on the next frame.
    auto third =
        Show(ErrorGenericDataVO::Create()->AddHeaderRaw("third")->AddWhiteButtonRaw("c", Note("third")));
    auto fourth =
        Show(ErrorGenericDataVO::Create()->AddHeaderRaw("fourth")->AddWhiteButtonRaw("d", Note("fourth")));
    // The group reports the dialog shown last, even though the second has not finished playing
    // out.
    EXPECT_EQ(app().OpenDialog(), fourth);
    step();
    EXPECT_FALSE(third->IsOpen());
    // Null content shows that the third dialog was dropped before it was built, not built and then
    // closed.
    EXPECT_EQ(third->GetContent<ErrorGenericContent>(), nullptr);
    ASSERT_TRUE(WaitInteractive(fourth));
    EXPECT_FALSE(second->IsOpen());
    EXPECT_FALSE(third->IsInteractive());
    ASSERT_TRUE(Click(*fourth, 0));
    stepSeconds(1.0f);
    EXPECT_EQ(journal, Journal{"fourth"});
}

TEST_F(ErrorGenericControllerTest, DialogsInOtherGroupsStayAndTheHigherGroupTakesThePointer) {
    auto error =
        Show(ErrorGenericDataVO::Create()->AddHeaderRaw("error")->AddWhiteButtonRaw("a", Note("error")));
    auto quit = Show(ErrorGenericDataVO::Create()->AddHeaderRaw("quit")->AddWhiteButtonRaw("b", Note("quit")),
                     ZEPHApplication::QUIT_DIALOG_GROUP);
    ASSERT_TRUE(WaitInteractive(error));
    ASSERT_TRUE(WaitInteractive(quit));
    // Without an argument OpenDialog asks about the default group, so the quit dialog does not
    // hide the error dialog here.
    EXPECT_EQ(app().OpenDialog(), error);
    EXPECT_EQ(app().OpenDialog(ZEPHApplication::QUIT_DIALOG_GROUP), quit);
    // The quit dialog's overlay covers the error dialog.
    EXPECT_EQ(Click(*error, 0).kind, platform::testkit::ClickResult::Kind::Blocked);
    // Once the quit dialog has played out, its overlay is gone and the same click on the error
    // dialog gets through.
    ASSERT_TRUE(Click(*quit, 0));
    stepSeconds(1.0f);
    ASSERT_TRUE(Click(*error, 0));
    stepSeconds(1.0f);
    // The extra parentheses are needed: the preprocessor would take the comma inside the braces as
    // a separator between macro arguments.
    EXPECT_EQ(journal, (Journal{"quit", "error"}));
}

TEST_F(ErrorGenericControllerTest, DialogWithoutButtonsStaysUntilItsGroupIsCleared) {
    auto dialog = Show(ErrorGenericDataVO::Create()->AddHeaderRaw("waiting"));
    ASSERT_TRUE(WaitInteractive(dialog));
    // Waits well beyond the play-in to show that the dialog does not close by itself within that
    // time.
    stepSeconds(3.0f);
    EXPECT_TRUE(dialog->IsOpen());
    EXPECT_EQ(app().OpenDialog(), dialog);
    EXPECT_TRUE(dialog->Buttons().empty());
    // With no button to press, clearing the group closes the dialog. It still needs time to go,
    // hence the wait before the checks.
    app().m_ContentManager->Clear(ZEPHApplication::DEFAULT_DIALOG_GROUP);
    stepSeconds(1.0f);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(app().OpenDialog(), nullptr);
}

TEST_F(ErrorGenericControllerTest, PictureComesFromTheSpriteLookupAndAMissingOneIsLogged) {
    auto dialog = Show(ErrorGenericDataVO::Create()
                           ->AddHeaderRaw("picture")
                           ->AddDisplayedSprite(SPRITE_LIBRARY, SPRITE_LOOKUP, "Nubbo")
                           ->AddWhiteButtonRaw("ok", nullptr));
    ASSERT_TRUE(WaitInteractive(dialog));
    platform::ui::Image& image = *ContentOf(*dialog).DisplayedImage;
    EXPECT_TRUE(image.object().activeSelf());
    ASSERT_TRUE(image.sprite());
    EXPECT_FLOAT_EQ(image.sprite()->rect().width, 200.0f);
    EXPECT_TRUE(image.preserveAspect());
    // Checked before the faulty record is shown, so the messages found further down must come from
    // that one.
    EXPECT_FALSE(logs().contains("[Error Generic]"));

    // A missing library and picture do not stop the dialog: it logs both, hides the image and
    // still becomes interactive.
    auto missing = Show(ErrorGenericDataVO::Create()
                            ->AddDisplayedSprite("LibraryNowhere", "Nowhere_VUSpriteLookup.template", "Nubbo")
                            ->AddWhiteButtonRaw("ok", nullptr));
    ASSERT_TRUE(WaitInteractive(missing));
    EXPECT_TRUE(logs().contains("[Error Generic] - No library LibraryNowhere for the dialog"));
    EXPECT_TRUE(logs().contains("[Error Generic] - No picture Nubbo"));
    EXPECT_FALSE(ContentOf(*missing).DisplayedImage->object().activeSelf());
}

TEST_F(ErrorGenericControllerTest, OfferCardTakesThePicturesPlaceAndAPurchaseClosesTheDialog) {
    auto dialog = Show(ErrorGenericDataVO::Create()
                           ->AddHeaderRaw("offer")
                           ->AddOfferCard("iap_starter", "Starter pack")
                           ->AddWhiteButtonRaw("later", Note("later")));
    ASSERT_TRUE(WaitInteractive(dialog));
    ErrorGenericContent& content = ContentOf(*dialog);
    // The panel is reached through the picture's parent, because the card's holder is placed among
    // the same siblings.
    auto* panel = platform::ui::rectOf(content.DisplayedImage->object().transform().parent()->object());
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->anchoredPosition().y, ErrorGenericController::OFFER_CARD_VERTICAL_OFFSET);
    for (const char* part : ErrorGenericController::OFFER_CARD_HIDDEN_PANEL_PARTS)
        EXPECT_FALSE(panel->find(part)->object().activeSelf()) << part;

    platform::Transform* holder = panel->find(ErrorGenericController::OFFER_CARD_HOLDER_NAME);
    ASSERT_NE(holder, nullptr);
    auto* element = holder->object().get<platform::ui::LayoutElement>();
    // The layout gets the size of the scaled card, nine tenths of the full size checked below:
    // 627.5 × 0.9 = 564.75 and 962 × 0.9 = 865.8. A change to the scale or the card's size must be
    // carried over to these numbers.
    EXPECT_FLOAT_EQ(element->preferredWidth(), 564.75f);
    EXPECT_FLOAT_EQ(element->preferredHeight(), 865.8f);
    // A lower sibling index puts the holder ahead of the hidden picture in the panel's order.
    EXPECT_LT(holder->siblingIndex(), content.DisplayedImage->object().transform().siblingIndex());

    GameOverIAPCard* card = dialog->OfferCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->sceneObject().transform().parent(), holder);
    EXPECT_EQ(card->ProductID(), "iap_starter");
    EXPECT_EQ(card->m_HeaderText->text(), "Starter pack");
    EXPECT_FLOAT_EQ(card->sceneObject().transform().localScale().z, ErrorGenericController::OFFER_CARD_SCALE);
    EXPECT_EQ(platform::ui::rectOf(card->sceneObject())->sizeDelta(), platform::Vec2(627.5f, 962.0f));
    // The raw pointer could not tell whether the card still exists after the dialog has closed.
    // This reference turns false once the card is destroyed.
    platform::Ref<GameOverIAPCard> cardRef(card);

    // Raises the card's event directly instead of making a purchase. The dialog closes as if
    // pressed, but "later" must not run, so the journal stays empty.
    card->OnOfferPurchased.raise();
    EXPECT_FALSE(dialog->IsInteractive());
    stepSeconds(1.0f);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(cardRef);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ErrorGenericControllerTest, AButtonTypeWithoutTemplateFailsTheBuild) {
    auto vo = ErrorGenericDataVO::Create()->AddWhiteButtonRaw("fine", nullptr);
    // Pushed into the list by hand, because the black and white builders set the type themselves
    // and could not produce 7. The valid button before it shows that one bad entry is enough to
    // fail the build.
    vo->Buttons.push_back(
        std::make_shared<ErrorGenericButtonDataVO>("odd", nullptr, ErrorGenericButtonType(7)));
    auto dialog = Show(vo);
    // The build happens on a later frame, so the test waits for the log line. WaitInteractive
    // would not do, as the dialog is not expected to become interactive.
    ASSERT_TRUE(stepUntil([&] { return logs().contains("Tried to create button with Type "); }, 60, "error"));
    EXPECT_TRUE(logs().contains("Tried to create button with Type 7 but no code path satisfies!"));
    EXPECT_FALSE(dialog->IsInteractive());
}

}  // namespace
}  // namespace kvo::zeph::test
