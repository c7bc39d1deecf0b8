#pragma once
// The device's purchase store is a stand-in: the executables stock it with every product of the
// built-in catalogue at its reference price in US dollars, so the store screens can sell.
namespace kvo::zeph {

class StoreData;

void StockPurchaseStore(const StoreData& catalogue);

}  // namespace kvo::zeph
