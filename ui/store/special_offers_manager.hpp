#pragma once
// The special-offer hooks the player record calls: the dividends offer, unlocked once each time
// the ability spending reaches the current step's threshold, and the rerun bundles, locked and
// offered again at every rerun. The offers act on the current player record.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/v_abstract_disposable.hpp"

namespace kvo::zeph {

class SpecialOffersManager : public velmo::VAbstractDisposable {
public:
    // Dividends offer: off until enabled; one threshold of ability spending per step.
    bool IsDividendsOfferEnabled = false;
    std::string DividendsOfferID;
    std::vector<int64_t> DividendsStepThresholds;
    // The store ids of the rerun bundles.
    std::vector<std::string> PrestigeBundleOfferIDs;

    // When the dividends offer is enabled and the record's ability spending buffer has reached
    // the current step's threshold: the step advances, the buffer is reset and the offer unlocked.
    void TryUnlockIAPDividendsSpecialOffer();
    // Each rerun bundle is locked, removed from the unseen offers and unlocked again.
    void UnlockPrestigeBundleOffers();

private:
    // Unlocks the offer and marks it unseen; an offer already unlocked stays as it is.
    static bool TryUnlockOffer(const std::string& offerID);
};

}  // namespace kvo::zeph
