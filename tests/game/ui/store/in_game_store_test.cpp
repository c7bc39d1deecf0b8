/*
 * Drives the in-game store through a running application: each test shows the store, waits for it
 * to play in, clicks by scene path and then checks the controller together with its view. The Ink
 * grid is compared as an ordered list of IDs, so a missing cell and a misplaced one both fail.
 * Unlocks must be recorded before the store is shown, because the expected grid is built from
 * them. Dismissals are counted by a listener attached before showing, which lets a test tell a
 * single dismissal from a repeated one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/content/abstract_content.hpp"
#include "framework/content/content_manager.hpp"
#include "player/data/user_data.hpp"
#include "tests/game/ui/store/store_test_fixture.hpp"
#include "ui/store/abstract_store_item_cell.hpp"
#include "ui/store/abstract_store_item_vo.hpp"
#include "ui/store/modal_in_game_store_content.hpp"
#include "ui/store/modal_in_game_store_controller.hpp"

namespace kvo::zeph::test {
namespace {

class InGameStoreTest : public StoreTest {
protected:
    // The flag picks the tab the store starts on: true gives the Ink grid. Waiting uses an
    // expectation, not an assertion, because a function that returns a value cannot use ASSERT
    // macros; a store that fails to play in within 240 steps is still returned.
    std::shared_ptr<ModalInGameStoreController> Open(bool ink) {
        auto store = std::make_shared<ModalInGameStoreController>(ink);
        store->OnModalDismissed.add([this] { ++dismissals; });
        app().m_ContentManager->Show(store);
        EXPECT_TRUE(stepUntil([&] { return store->State() == velmo::ContentState::PlayedIn; }, 240,
                              "store played in"));
        step(5);
        return store;
    }
    // The content's own path is the prefix, so callers name parts relative to the store, such as
    // "Panel/CloseButton".
    static std::string PathIn(const ModalInGameStoreController& store, const std::string& relative) {
        return store.GetContent<velmo::AbstractContent>()->sceneObject().path() + "/" + relative;
    }
    std::vector<std::string> CellIDs(const ModalInGameStoreController& store) {
        std::vector<std::string> ids;
        for (AbstractStoreItemCell* cell : store.Cells()) ids.push_back(cell->DataVO()->ID);
        return ids;
    }

    int dismissals = 0;
};

TEST_F(InGameStoreTest, TheInkGridListsUnlockedOffersNewestFirstThenTheStoreOrder) {
    std::vector<std::string> offers;
    for (const auto& item : Catalogue().GetBundleStoreItems())
        if (item->IsSpecialOffer && offers.size() < 2) offers.push_back(item->ID);
    ASSERT_EQ(offers.size(), 2u);
    record->UnlockIAPOffer(offers[0]);
    // This ID has no catalogue item, so it must yield no cell; unlocking it between the two real
    // offers also shows that the gap doesn't disturb their order.
    record->UnlockIAPOffer("zph_not_in_catalogue");
    record->UnlockIAPOffer(offers[1]);
    auto store = Open(true);
    // The second offer was unlocked last and therefore comes first, ahead of the whole IAP list in
    // catalogue order.
    std::vector<std::string> expected = {offers[1], offers[0]};
    for (const auto& item : Catalogue().GetIAPStoreItems()) expected.push_back(item->ID);
    EXPECT_EQ(CellIDs(*store), expected);
    const ModalInGameStoreContent& content = *store->GetContent<ModalInGameStoreContent>();
    EXPECT_TRUE(content.BaconScroll->object().activeSelf());
    EXPECT_FALSE(content.MerchScroll->object().activeSelf());
    EXPECT_FALSE(content.InkTabButton->object().activeSelf());
    EXPECT_TRUE(content.MerchTabButton->object().activeSelf());
    EXPECT_EQ(content.InkPurchaseText->text(), "Use Ink to extend your run!");
}

TEST_F(InGameStoreTest, TheMerchandiseTabIsEmptyAndTheInkTabSwitchesForGood) {
    auto store = Open(false);
    const ModalInGameStoreContent& content = *store->GetContent<ModalInGameStoreContent>();
    EXPECT_FALSE(store->IsInkMode());
    EXPECT_EQ(content.MerchContent->object().transform().childCount(), 0);
    EXPECT_FALSE(content.BaconScroll->object().activeSelf());
    ASSERT_TRUE(ui().click(PathIn(*store, "Panel/Tabs/InkTabButton")));
    step();
    EXPECT_TRUE(store->IsInkMode());
    EXPECT_TRUE(content.BaconScroll->object().activeSelf());
    EXPECT_FALSE(content.InkTabButton->object().activeSelf());
    // Nothing answers the merchandise tab.
    ASSERT_TRUE(ui().click(PathIn(*store, "Panel/Tabs/MerchTabButton")));
    step();
    EXPECT_TRUE(store->IsInkMode());
}

TEST_F(InGameStoreTest, CloseRaisesTheDismissalOnceAndTheStoreFadesOut) {
    auto store = Open(true);
    ASSERT_TRUE(ui().click(PathIn(*store, "Panel/CloseButton")));
    step();
    EXPECT_EQ(dismissals, 1);
    // The dismissal arrives a step after the click, while the store is still alive; disposal
    // follows within 60 steps and must not raise it again.
    EXPECT_FALSE(store->IsDisposed());
    ASSERT_TRUE(stepUntil([&] { return store->IsDisposed(); }, 60, "store cleared"));
    EXPECT_EQ(dismissals, 1);
}

}  // namespace
}  // namespace kvo::zeph::test
