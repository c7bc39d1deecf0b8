#pragma once
// What the player record reaches of the running application: the content, the save manager,
// event tracking, copy texts, the special offers and the application's insufficient-funds
// dialogs. Every call is safe without an application or without the manager it needs (it then
// does nothing).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/base/date_time.hpp"

namespace kvo::zeph {
class GameDefinition;
}  // namespace kvo::zeph

namespace kvo::zeph::detail {

// The current UTC time of the engine clock.
platform::base::DateTime UserDataNow();
// The application's content model, or null.
std::shared_ptr<GameDefinition> UserDataContent();
// The content model; fails with a message naming the caller when there is none.
GameDefinition& RequireUserDataContent(const char* caller);

void UserDataQueueSave();
void UserDataForceLocalSave();
void UserDataForceLocalSaveAndSync(std::function<void()> onComplete);
void UserDataRestartApp();

// Tracks one currency gain or spend (Vuzez Edir when isInk is false).
void UserDataTrackEconomy(const std::string& earnOrSpendType, bool isInk, int64_t amount, bool isSpend,
                          const std::string& itemID);
// The application's insufficient-funds dialog of the currency (Ink or Vuzez Edir), with the
// amount as the cost.
void UserDataShowInsufficientFunds(bool isInk, int64_t cost);

// The copy text of the key; the key itself without a copy store.
std::string UserDataGetCopy(const std::string& key);

// The special offers the record's changes unlock.
void UserDataTryUnlockIAPDividendsSpecialOffer();
void UserDataUnlockPrestigeBundleOffers();

}  // namespace kvo::zeph::detail
