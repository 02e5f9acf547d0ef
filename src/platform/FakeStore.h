#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeviceProfile.h"
#include "platform/FakeStoreSheet.h"
#include "platform/Ref.h"
#include "platform/Json.h"
#include "platform/StorePayments.h"

namespace platform {

class Engine;

// The desktop stand-in of the app store. Products come from a table; every
// charge opens a transaction kept in a file of the data folder (written
// whole to a temporary file and renamed, so a killed process leaves the last
// state), at most one open per product, until the game confirms it; the open
// ones are delivered again after every initialisation. Receipts are opaque
// JSON signed with a test key the local server shares. Answers come on a
// later frame; purchase outcomes are scripted (success by default). Each call
// is recorded in the device event log, without receipts.
class FakeStore : public StorePaymentService {
public:
    struct Item {
        std::string id;
        std::string storeSpecificId;
        bool available = true;
        StoreProductMetadata metadata;
    };
    struct Transaction {
        std::string txn;
        std::string product;
        std::string receipt;
        bool confirmed = false;
        int deliveries = 0;  // times handed to ProcessPurchase
    };
    enum class Outcome {
        Success,
        Cancel,
        Declined,
        Unavailable,
        SignatureInvalid,
        ExistingPending,
        Unknown,
        NoReceipt,  // charged, but the first delivery carries no receipt
        NoAnswer,   // the purchase sheet never answers
    };
    struct Options {
        std::vector<Item> products = DefaultProducts();
        std::string transactionsFile;  // under the data folder; empty keeps them in memory
        std::string key;               // receipts' signing key
        DeviceProfile::Step init;      // the initialisation's answer
        StoreInitFailure initFailure = StoreInitFailure::PurchasingUnavailable;
        // In a window: an unscripted purchase asks the player (Buy, Cancel, Fail).
        bool askInWindow = false;
    };

    explicit FakeStore(Options options);
    ~FakeStore() override;
    FakeStore(const FakeStore&) = delete;
    FakeStore& operator=(const FakeStore&) = delete;

    void Initialise(const std::vector<std::string>& consumableIds, StoreListener* listener) override;
    bool IsInitialised() const override { return initialised_; }
    std::vector<StoreProduct> Products() const override;
    std::optional<StoreProduct> Product(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    // The next purchases' outcomes, in order, each after `delay` seconds.
    void Script(Outcome outcome, double delay = 0);
    // Delivers the product's open transaction again (a store that repeats itself).
    void Redeliver(const std::string& productId);
    const std::vector<Transaction>& Transactions() const { return transactions_; }
    // Called at each confirmation, before it is written (tests check the server's ledger then).
    std::function<void(const Transaction&)> OnConfirm;
    // Answers still waiting.
    std::size_t Waiting() const { return queue_.size(); }
    // The purchase sheet on screen, or null.
    FakeStoreSheet* Sheet() const { return sheet_ && !sheet_->chosen() ? sheet_.get() : nullptr; }

    // The six packs and the welcome pack of the local server's catalogue, both
    // forms of each pack id.
    static std::vector<Item> DefaultProducts();
    static std::vector<Item> ProductsFromJson(const Json& list);

    // Receipts: {"store":"fake","txn":..,"product":..,"sig":..}.
    static std::string Signature(const std::string& key, const std::string& txn, const std::string& product);
    static std::string MakeReceipt(const std::string& key, const std::string& txn, const std::string& product);
    struct Receipt {
        std::string txn, product;
        bool signatureOk = false;
    };
    // Nothing when the text is no receipt of this store.
    static std::optional<Receipt> ReadReceipt(const std::string& key, const std::string& receipt);

    // Runs the answers that are due (the engine's timer phase calls it).
    void Step(double now, long frame);

private:
    struct Answer {
        double due;
        long afterFrame;
        std::function<void()> run;
    };
    void later(double delay, std::function<void()> run);
    void conclude(const std::string& id, Outcome outcome, double delay);
    const Item* product(const std::string& id) const;
    Transaction* open(const std::string& productId);
    void deliver(const std::string& txn, bool withReceipt);
    void load();
    void save() const;

    Options options_;
    std::vector<std::string> registered_;
    bool initialised_ = false;
    bool initialising_ = false;
    StoreListener* listener_ = nullptr;
    std::vector<Transaction> transactions_;
    long long nextTxn_ = 1;
    std::string prefix_;
    std::deque<std::pair<Outcome, double>> script_;
    std::vector<Answer> queue_;
    Ref<FakeStoreSheet> sheet_;
    const Engine* engine_ = nullptr;  // compared only, never followed
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace platform
