#pragma once
// Unlocks the special offers on their triggers (an early win, a losing streak, spending, a high
// nightmare score, a daily streak, a rerun), locks an offer again once bought and chains the
// follow-up offer. The rule values come from the catalogue; the offers act on the current player
// record. A true result means the offer was unlocked now and the device can sell it at once.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"
#include "run/constants/episode_stage_type.hpp"

namespace kvo::zeph {

class SpecialOffersManager : public velmo::VAbstractDisposable {
public:
    static const std::vector<std::string> PRESTIGE_BUNDLE_IDS;
    static constexpr const char* STARTER_BUNDLE_ID = "zph_bundle_grumo_starter";
    static constexpr const char* STARTER_FOLLOW_UP_ID = "zph_bundle_veska_starter_discount";
    static constexpr const char* HARD_TIMES_ID = "zph_vuzezedir_hardtimes";
    static constexpr const char* DIVIDENDS_ID = "zph_vuzezedir_dividends";
    static constexpr const char* MASTERY_ID = "zph_vuzezedir_rankmaster";
    static constexpr const char* RETURN_CHAMP_ID = "zph_vuzezedir_returnchamp";

    bool TryUnlockBundleSpecialOffer(const std::string& id);
    bool TryUnlockStarterBundleSpecialOffer(EpisodeStageType stage, bool didWin);
    bool TryUnlockIAPHardTimesSpecialOffer();
    bool TryUnlockIAPMasterySpecialOffer();
    bool TryUnlockIAPDividendsSpecialOffer();
    bool TryUnlockIAPReturnChampSpecialOffer();
    // Each rerun bundle is locked, removed from the unseen offers and unlocked again.
    void UnlockPrestigeBundleOffers();
    // Locks the bought offer; the follow-up offer it unlocked, if any.
    std::optional<std::string> IAPPurchasedCompleted(const std::string& offerID);
    bool TryUnlockLoginUpsellFromWins();
    bool TryUnlockLoginUpsellFromReturns();

    // check ≥ threshold and a draw of the engine's random within the scaled chance.
    static bool DoesPassCheck(int64_t check, int64_t threshold, float basePercentage);
    // The step's threshold: steps[current], or past the list the last step plus one ongoing step
    // per step beyond it; passes when check reaches it.
    static bool DoesPassCheck(const std::vector<int64_t>& steps, int64_t ongoingStep, int64_t current,
                              int64_t check);
    static bool DoesPassCheck(const std::vector<int32_t>& steps, int32_t ongoingStep, int32_t current,
                              int32_t check);

private:
    // Adds the id to the unseen and the unlocked offers.
    static void UnlockOffer(const std::string& id);
    // Online with purchasing available.
    static bool CanSellNow();
};

}  // namespace kvo::zeph
