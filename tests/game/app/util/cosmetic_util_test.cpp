/*
 * Checks the cosmetics shop rules in CosmeticUtil: the daily deal, prices, listing, locking,
 * purchase, equipment and the menu preview signal. Each test installs a small catalogue, pins the
 * local date and, where it matters, opens or closes a Halloween event, since the deal depends on
 * exactly these inputs. Purchases and equipment act on the fixture's UserData, whose ink balance
 * and ownership are read back afterwards. The date and catalogue must be set before a price is
 * asked for, because the deal discount is part of the price.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_data.hpp"
#include "platform/core/clock.hpp"
#include "player/data/user_data.hpp"
#include "run/definitions/cosmetic_definition.hpp"
#include "run/definitions/cosmetic_price_tier_definition.hpp"
#include "run/definitions/cosmetics_definition.hpp"
#include "run/definitions/game_definition.hpp"
#include "run/sessions/game_data_manager.hpp"
#include "tests/game/app/zeph_app_test.hpp"
#include "util/cosmetic_preview_logic.hpp"
#include "util/cosmetic_util.hpp"
#include "util/seasonal_event.hpp"

namespace kvo::zeph::test {
namespace {

using platform::base::DateTime;
using platform::base::DateTimeKind;

// Short form of a cosmetic with defaults for an ordinary hat on sale, so a catalogue row names
// only what differs. Rows are filled by position, so reordering the fields would silently change
// their meaning or break the build.
struct Item {
    std::string id;
    CosmeticCategory category = CosmeticCategory::HAT;
    std::string tier = "tier_a";
    bool purchasable = true;
    bool devOnly = false;
    std::string offering{};
    std::vector<CharacterType> characters{};
};

class CosmeticUtilTest : public ZephAppTest {
protected:
    std::shared_ptr<UserData> record = std::make_shared<UserData>();

    void SetUp() override {
        ZephAppTest::SetUp();
        app().SetUserData(record);
        record->SetInk(1000);
        // This date fixes the deal for every test that does not set another one, and it lies
        // outside the closed Halloween window.
        SetLocalDate(2024, 10, 31);
    }

    // Replaces the whole catalogue of the app. Cosmetics point to a price tier by id, and an id
    // such as "none" that matches neither tier gives a cosmetic without a price.
    void SetCatalogue(const std::vector<Item>& items) {
        auto catalogue = std::make_shared<CosmeticsDefinition>();
        // tier_b has a discount of 50 on a cost of 20 on purpose, so that a test can check that
        // the discount is capped.
        for (const auto& [id, cost, discount] :
             {std::tuple{"tier_a", 125, 25}, std::tuple{"tier_b", 20, 50}}) {
            auto tier = std::make_shared<CosmeticPriceTierDefinition>();
            tier->ID = id;
            tier->InkCost = cost;
            tier->DailyDealInkDiscount = discount;
            catalogue->PriceTiers.push_back(tier);
        }
        for (const Item& item : items) {
            auto cosmetic = std::make_shared<CosmeticDefinition>();
            cosmetic->ID = item.id;
            cosmetic->Category = item.category;
            cosmetic->PriceTierID = item.tier;
            cosmetic->IsPurchasable = item.purchasable;
            cosmetic->IsDevOnly = item.devOnly;
            cosmetic->SeasonalOfferingID = item.offering;
            cosmetic->SupportedCharacters = item.characters;
            catalogue->Cosmetics.push_back(cosmetic);
        }
        // Called by hand because the catalogue is built in code and not decoded. It comes after
        // both lists are filled, so whatever it prepares covers every entry.
        catalogue->HandleAfterJSONDecode();
        app().AppData()->GameDefinition->CosmeticsDefinition = catalogue;
    }

    // Noon UTC with a zero local offset makes the local date equal the arguments, whatever time
    // zone the test machine uses.
    void SetLocalDate(int year, int month, int day) {
        platform::ClockControl control(platform::clock());
        control.setLocalOffset(platform::base::TimeSpan());
        control.setUtc(DateTime(year, month, day, 12, 0, 0, 0, DateTimeKind::Utc));
    }

    // The test date is 31 October. A start in January puts it inside the window, while a start in
    // November leaves it outside; the end stays at 31 December in both cases.
    void OpenHalloween(bool open) {
        auto halloween = std::make_shared<SeasonalEvent>();
        halloween->_id = "Halloween";
        halloween->_startMonth = open ? 1 : 11;
        halloween->_endMonth = 12;
        halloween->_endDay = 31;
        halloween->seasonalOfferings = {"Halloween"};
        app().SetSeasonalEvents({halloween});
    }

    std::shared_ptr<CosmeticDefinition> Get(const std::string& id) {
        return CosmeticUtil::Definition()->GetCosmeticByID(id);
    }
    // Keeps the order of the list, so comparing the result also checks the sorting of what was
    // returned.
    std::vector<std::string> Ids(const std::vector<std::shared_ptr<CosmeticDefinition>>& list) {
        std::vector<std::string> ids;
        for (const auto& c : list) ids.push_back(c->ID);
        return ids;
    }
};

// The plain hats are deliberately out of alphabetical order, so a deal picked by list position
// would differ from one picked by sorted id. The last four rows each break one rule: not
// purchasable, dev-only, tied to an offering, or limited to one character.
const std::vector<Item> kCatalogue = {
    {"hat_g"},
    {"hat_b"},
    {"hat_e"},
    {"hat_a"},
    {"hat_f"},
    {"hat_c"},
    {"hat_d"},
    {"hat_reward", CosmeticCategory::HAT, "tier_a", false},
    {"hat_dev", CosmeticCategory::HAT, "tier_a", true, true},
    {"hat_pumpkin", CosmeticCategory::HAT, "tier_a", true, false, "Halloween"},
    {"fx_veska", CosmeticCategory::EFFECT, "tier_b", true, false, "", {CharacterType::VESKA}},
};

// The choice is the date written as a number, times 7919, modulo the number of candidates. Here
// 20241031 and 7919 both leave 7 when divided by 8, and 49 mod 8 is 1. Any change to who counts as
// a candidate moves the deal, which is why the reward and dev-only hats must stay out of the
// eight.
TEST_F(CosmeticUtilTest, DailyDealIsTheDatesIndexOverTheSortedCosmeticsOnSale) {
    // Eight on sale (seven hats and the effect): (20241031 × 7919) mod 8 = 1, the second id.
    SetCatalogue(kCatalogue);
    OpenHalloween(false);
    EXPECT_EQ(CosmeticUtil::GetTodaysDailyDeal()->ID, "hat_a") << "sorted: fx_veska, hat_a, ...";
    // The catalogue order does not matter.
    std::vector<Item> reversed(kCatalogue.rbegin(), kCatalogue.rend());
    SetCatalogue(reversed);
    EXPECT_EQ(CosmeticUtil::GetTodaysDailyDeal()->ID, "hat_a");
    // A seasonal cosmetic joins the candidates while its offering is active.
    OpenHalloween(true);
    // The date passed in is midnight while the clock stands at noon; both give the same deal, so
    // the time of day plays no part.
    EXPECT_EQ(CosmeticUtil::GetDailyDeal(DateTime(2024, 10, 31, 0, 0, 0, 0, DateTimeKind::Local))->ID,
              kvo::zeph::CosmeticUtil::GetTodaysDailyDeal()->ID);
    // With the pumpkin hat there are nine candidates, and the index becomes 5, which is hat_e. The
    // product is about 160 billion, so it needs 64 bits.
    const int64_t index = (int64_t(20241031) * 7919) % 9;
    const std::vector<std::string> sorted = {"fx_veska", "hat_a", "hat_b", "hat_c",      "hat_d",
                                             "hat_e",    "hat_f", "hat_g", "hat_pumpkin"};
    EXPECT_EQ(CosmeticUtil::GetTodaysDailyDeal()->ID, sorted[size_t(index)]);
    // Nothing on sale: no deal and no discount.
    SetCatalogue({{"hat_dev", CosmeticCategory::HAT, "tier_a", true, true},
                  {"hat_reward", CosmeticCategory::HAT, "tier_a", false}});
    EXPECT_EQ(CosmeticUtil::GetTodaysDailyDeal(), nullptr);
    // With no deal to compare against, the discount must be zero and not a failure.
    EXPECT_EQ(CosmeticUtil::GetDailyDealDiscount(*Get("hat_reward")), 0);
}

// The tier_a deal costs 125 - 25 = 100, and the same tier without the deal stays at 125. A
// cosmetic whose tier does not exist costs 0.
TEST_F(CosmeticUtilTest, PricesTakeTheDealDiscountNeverBelowZero) {
    SetCatalogue({{"hat_a"},
                  {"hat_b"},
                  {"fx_cheap", CosmeticCategory::EFFECT, "tier_b"},
                  {"hat_free", CosmeticCategory::HAT, "none"}});
    // Deal over [fx_cheap, hat_a, hat_b, hat_free] at index (20241031 × 7919) mod 4 = 1 on this date.
    ASSERT_EQ((int64_t(20241031) * 7919) % 4, 1);
    EXPECT_EQ(CosmeticUtil::GetTodaysDailyDeal()->ID, "hat_a");
    EXPECT_EQ(CosmeticUtil::GetBasePrice(*Get("hat_a")), 125);
    EXPECT_EQ(CosmeticUtil::GetDailyDealDiscount(*Get("hat_a")), 25);
    EXPECT_EQ(CosmeticUtil::GetCurrentPrice(*Get("hat_a")), 100);
    EXPECT_EQ(CosmeticUtil::GetCurrentPrice(*Get("hat_b")), 125);
    EXPECT_EQ(CosmeticUtil::GetCurrentPrice(*Get("hat_free")), 0);
    // The next day the effect, whose discount exceeds its cost, is the deal: it is free.
    for (int day = 1; day <= 28; ++day) {
        SetLocalDate(2024, 11, day);
        if (CosmeticUtil::GetTodaysDailyDeal()->ID != "fx_cheap") continue;
        // The discount of 50 is cut to the cost of 20, so the price is 20 - 20 = 0 and buying can
        // never add ink.
        EXPECT_EQ(CosmeticUtil::GetDailyDealDiscount(*Get("fx_cheap")), 20);
        EXPECT_EQ(CosmeticUtil::GetCurrentPrice(*Get("fx_cheap")), 0);
        return;
    }
    FAIL() << "no day in November made the effect the deal";
}

TEST_F(CosmeticUtilTest, ListsLocksPurchasesAndEquipment) {
    SetCatalogue(kCatalogue);
    OpenHalloween(false);
    // The list keeps catalogue order, unlike the deal. The reward hat is included although it
    // cannot be bought, while the dev-only hat and the out-of-season pumpkin are left out.
    EXPECT_EQ(Ids(CosmeticUtil::GetCosmeticsForCharacter(CharacterType::NUBBO, CosmeticCategory::HAT)),
              (std::vector<std::string>{"hat_g", "hat_b", "hat_e", "hat_a", "hat_f", "hat_c", "hat_d",
                                        "hat_reward"}));
    EXPECT_TRUE(
        CosmeticUtil::GetCosmeticsForCharacter(CharacterType::NUBBO, CosmeticCategory::EFFECT).empty());
    EXPECT_EQ(Ids(CosmeticUtil::GetCosmeticsForCharacter(CharacterType::VESKA, CosmeticCategory::EFFECT)),
              std::vector<std::string>{"fx_veska"});
    // Locked means that it cannot be bought and is not owned. hat_b is not owned either but is on
    // sale, so it is not locked, and neither is a null cosmetic.
    EXPECT_TRUE(CosmeticUtil::IsLocked(CharacterType::NUBBO, Get("hat_reward").get()));
    EXPECT_FALSE(CosmeticUtil::IsLocked(CharacterType::NUBBO, Get("hat_b").get()));
    EXPECT_FALSE(CosmeticUtil::IsLocked(CharacterType::NUBBO, nullptr));

    // Out of season, dev-only or unpurchasable: refused, nothing spent.
    for (const char* id : {"hat_pumpkin", "hat_dev", "hat_reward"}) {
        EXPECT_FALSE(CosmeticUtil::TryPurchase(CharacterType::NUBBO, *Get(id))) << id;
    }
    EXPECT_EQ(record->Ink(), 1000);

    ASSERT_TRUE(CosmeticUtil::TryPurchase(CharacterType::NUBBO, *Get("hat_b")));
    // The full 125 is paid, because the deal on this date is hat_a and not hat_b.
    EXPECT_EQ(record->Ink(), 875);
    // Bought for NUBBO, yet GRUMO owns it as well: a hat without a character limit is not tied to
    // the buyer.
    EXPECT_TRUE(record->IsCosmeticOwned(CharacterType::GRUMO, "hat_b"));
    EXPECT_EQ(CosmeticUtil::GetEquipped(CharacterType::NUBBO, CosmeticCategory::HAT),
              nullptr);                                                            // not equipped
    EXPECT_FALSE(CosmeticUtil::TryPurchase(CharacterType::NUBBO, *Get("hat_b")));  // owned
    EXPECT_EQ(record->Ink(), 875);

    CosmeticUtil::Equip(CharacterType::NUBBO, CosmeticCategory::HAT, "hat_b");
    EXPECT_EQ(CosmeticUtil::GetEquipped(CharacterType::NUBBO, CosmeticCategory::HAT)->ID, "hat_b");
    // Equipping something unowned is ignored and keeps the earlier hat, so a wrong id cannot clear
    // the slot.
    CosmeticUtil::Equip(CharacterType::NUBBO, CosmeticCategory::HAT, "hat_c");  // not owned
    EXPECT_EQ(CosmeticUtil::GetEquipped(CharacterType::NUBBO, CosmeticCategory::HAT)->ID, "hat_b");
    CosmeticUtil::Equip(CharacterType::NUBBO, CosmeticCategory::HAT, "");
    EXPECT_EQ(CosmeticUtil::GetEquipped(CharacterType::NUBBO, CosmeticCategory::HAT), nullptr);

    // Owned and equipped, a dev-only cosmetic still reads as none.
    CosmeticUtil::GrantAndEquip(CharacterType::GRUMO, *Get("hat_dev"));
    EXPECT_EQ(CosmeticUtil::GetEquipped(CharacterType::GRUMO, CosmeticCategory::HAT), nullptr);

    // An owned seasonal cosmetic stays listed out of season for its owner.
    CosmeticUtil::GrantAndEquip(CharacterType::VESKA, *Get("hat_pumpkin"));
    EXPECT_EQ(CosmeticUtil::GetEquipped(CharacterType::VESKA, CosmeticCategory::HAT)->ID, "hat_pumpkin");
    const auto veskaHats =
        Ids(CosmeticUtil::GetCosmeticsForCharacter(CharacterType::VESKA, CosmeticCategory::HAT));
    EXPECT_NE(std::find(veskaHats.begin(), veskaHats.end(), "hat_pumpkin"), veskaHats.end());
}

// As the only candidate, hat_a is also the deal and costs 100, still more than the 10 ink held.
// The refusal must change neither ownership nor balance.
TEST_F(CosmeticUtilTest, UnaffordablePurchaseIsRefused) {
    SetCatalogue({{"hat_a"}});
    record->SetInk(10);
    EXPECT_FALSE(CosmeticUtil::TryPurchase(CharacterType::NUBBO, *Get("hat_a")));
    EXPECT_FALSE(record->IsCosmeticOwned(CharacterType::NUBBO, "hat_a"));
    EXPECT_EQ(record->Ink(), 10);
}

TEST_F(CosmeticUtilTest, PreviewIsRaisedOnEnableOutsideARun) {
    platform::Object* holder = platform::createObject("Preview");
    // Deactivated before the component is added, so that enabling happens only after the listener
    // is attached; otherwise the first signal could be missed.
    holder->setActive(false);
    auto* preview = holder->add<CosmeticPreviewLogic>();
    int raised = 0;
    preview->OnPreview.add([&] { ++raised; });
    holder->setActive(true);
    EXPECT_EQ(raised, 1);
    // An explicit notification raises the signal again and does not depend on the enable.
    preview->NotifyDisplayMenuPreview();
    EXPECT_EQ(raised, 2);
    ASSERT_EQ(GameDataManager::Instance(), nullptr);
}

}  // namespace
}  // namespace kvo::zeph::test
