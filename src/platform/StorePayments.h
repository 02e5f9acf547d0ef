#pragma once
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The app store's payment service: consumable products, purchases the game
// confirms once the server has credited them, and the reasons it gives when
// something fails. Every answer comes on a later frame, never inside a call.

enum class StoreInitFailure { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailure {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// Complete: the store may finish the transaction; Pending: the game confirms it later.
enum class PurchaseResult { Complete, Pending };

const char* StoreInitFailureName(StoreInitFailure reason);
const char* PurchaseFailureName(PurchaseFailure reason);

struct StoreProductMetadata {
    std::string localizedPriceString;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
};

// A product as the store sees it at one moment: with its open transaction's
// receipt while one waits for confirmation.
struct StoreProduct {
    std::string id;               // the id the game registered
    std::string storeSpecificId;  // the store's own id of it
    bool availableToPurchase = false;
    bool hasReceipt = false;
    std::string receipt;          // a secret: never logged
    std::string transactionId;    // the open transaction, empty without one
    StoreProductMetadata metadata;
};

// Receives the store's answers; lives as long as the service uses it.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    // A charged purchase, or one an earlier run left unconfirmed.
    virtual PurchaseResult ProcessPurchase(const StoreProduct& product) = 0;
    // product is null when the failure concerns no known product.
    virtual void OnPurchaseFailed(const StoreProduct* product, PurchaseFailure reason) = 0;
};

class StorePaymentService {
public:
    virtual ~StorePaymentService() = default;
    // Registers the consumable ids; answers OnInitialized (then re-delivers every
    // unconfirmed purchase through ProcessPurchase) or OnInitializeFailed.
    virtual void Initialise(const std::vector<std::string>& consumableIds, StoreListener* listener) = 0;
    virtual bool IsInitialised() const = 0;
    virtual std::vector<StoreProduct> Products() const = 0;
    virtual std::optional<StoreProduct> Product(const std::string& id) const = 0;
    // Answers through ProcessPurchase or OnPurchaseFailed.
    virtual void InitiatePurchase(const std::string& id) = 0;
    // Finishes the product's open transaction, when it is still the one given.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

}  // namespace platform
