#pragma once
// Products, orders and failure reasons of the purchase store.
#include <string>
#include <vector>

#include "platform/base/decimal.hpp"

namespace platform::services {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    std::string storeId;  // empty: the store knows the product by its id
    ProductType type = ProductType::Consumable;

    const std::string& storeKey() const { return storeId.empty() ? id : storeId; }
};

struct ProductMetadata {
    std::string localizedPriceString;  // "$0.99"
    std::string localizedTitle;
    std::string isoCurrencyCode;  // "USD"
    base::Decimal localizedPrice;
};

struct Product {
    ProductDefinition definition;
    bool availableToPurchase = false;
    ProductMetadata metadata;
    std::string transactionId;  // the store's id of the purchase this product came with; empty otherwise
};

// What the store sells, by store id.
struct CatalogueEntry {
    std::string storeId;
    ProductMetadata metadata;
    bool available = true;
};

struct CartItem {
    std::string productId;
};

enum class OrderState { Pending, Confirmed };

struct Order {
    std::string id;  // "ORDER-000001"
    std::vector<CartItem> cart;
    OrderState state = OrderState::Pending;
};

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};

struct FailedOrder {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

enum class FetchFailureReason { PurchasingUnavailable, NoProductsAvailable, NetworkUnavailable, Unknown };

const char* reasonName(PurchaseFailureReason reason);
const char* reasonName(FetchFailureReason reason);

}  // namespace platform::services
