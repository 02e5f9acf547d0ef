/*
 * Simulates a store on the engine's clock: nothing calls the listener directly, since answers are
 * queued by later() and run by Step from a hook in the Timers phase. A charge adds a transaction,
 * saves it, then queues deliver, which shows the listener a snapshot; the transaction stays open
 * until ConfirmPendingPurchase closes it. The transactions are the shared state: purchases look
 * there for an open one, snapshots take their receipt from it, and load and save carry it between
 * runs. Initialise must have succeeded before a product resolves or a purchase can charge.
 */
#include "platform/FakeStore.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

#include "platform/Engine.h"
#include "platform/JsonAccess.h"
#include "platform/PersistentData.h"
#include "platform/StandInDeviceServices.h"

namespace platform {

namespace {

// Shared by all stores, so an engine gets one hook however many stores queue answers on it.
constexpr const char* HOOK = "fake-store";

// Constructors add to this list and destructors remove from it, hence the reference. avancer uses
// it to tell which stores still exist.
std::vector<FakeStore*>& vivants() {
    // Never destroyed: a store held by another static outlives any static
    // list here, and its destructor still takes itself off.
    static auto* l = new std::vector<FakeStore*>;
    return *l;
}

void avancer(const FrameTime& t) {
    // A store may go while another answers: walk a copy, skipping the gone.
    const auto l = vivants();
    // The pointer is looked up before it is followed. A store created during the walk is not in
    // the copy and waits for the next call.
    for (FakeStore* s : l)
        if (std::find(vivants().begin(), vivants().end(), s) != vivants().end()) s->Step(t.unscaledTime, t.frameCount);
}

// FNV-1a over the key and the fields: a stand-in signature the local server
// can check with the same key, not a cryptographic one.
std::uint64_t fnv(std::uint64_t h, const std::string& s) {
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    // The extra byte closes the field, so "ab" then "c" hashes differently from "a" then "bc".
    // 0xff never occurs in UTF-8 text.
    h ^= 0xff;
    return h * 1099511628211ULL;
}

// conclude calls this for outcomes that charge nothing. Values without a case of their own end as
// Unknown.
PurchaseFailure raison(FakeStore::Outcome o) {
    switch (o) {
        case FakeStore::Outcome::Cancel: return PurchaseFailure::UserCancelled;
        case FakeStore::Outcome::Declined: return PurchaseFailure::PaymentDeclined;
        case FakeStore::Outcome::Unavailable: return PurchaseFailure::ProductUnavailable;
        case FakeStore::Outcome::SignatureInvalid: return PurchaseFailure::SignatureInvalid;
        case FakeStore::Outcome::ExistingPending: return PurchaseFailure::ExistingPurchasePending;
        default: return PurchaseFailure::Unknown;
    }
}

}  // namespace

// There is no default label, so a compiler can warn when a new enumerator has no name here. The
// "?" is left for values outside the enum's cases.
const char* StoreInitFailureName(StoreInitFailure r) {
    switch (r) {
        case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown: return "AppNotKnown";
    }
    return "?";
}

const char* PurchaseFailureName(PurchaseFailure r) {
    switch (r) {
        case PurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailure::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailure::UserCancelled: return "UserCancelled";
        case PurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailure::Unknown: return "Unknown";
    }
    return "?";
}

FakeStore::FakeStore(Options options) : options_(std::move(options)) {
    char buf[17];
    // Two 32-bit draws make 16 hex digits, plus the terminator: 17 chars. The first draw is
    // widened before the shift, which would otherwise push its bits out.
    std::snprintf(buf, sizeof buf, "%016llx",
                  static_cast<unsigned long long>(std::random_device{}()) << 32 | std::random_device{}());
    prefix_ = buf;
    vivants().push_back(this);
    // Brings back transactions of earlier runs. The open ones reach the listener only after
    // Initialise succeeds.
    load();
}

// Leaving the list first keeps avancer from stepping this store again. The sheet sits on an object
// of its own, so it has to be destroyed explicitly.
FakeStore::~FakeStore() {
    std::erase(vivants(), this);
    if (FakeStoreSheet* s = sheet_.get()) s->gameObject().engine().destroy(&s->gameObject());
}

// Gives 13 items: six packs in two forms each, then the welcome pack. "gems10" yields the ids
// "gems10" and "gems10promo", sold as "store.gems10" and "store.gems10promo".
std::vector<FakeStore::Item> FakeStore::DefaultProducts() {
    struct Pack {
        const char* id;
        const char* prix;
        double montant;
    };
    static constexpr Pack packs[] = {{"gems10", "0,99 €", 0.99},   {"gems25", "2,49 €", 2.49},
                                     {"gems60", "4,99 €", 4.99},   {"gems130", "9,99 €", 9.99},
                                     {"gems300", "19,99 €", 19.99}, {"gems800", "49,99 €", 49.99}};
    std::vector<Item> l;
    for (const Pack& p : packs)
        for (const std::string suffixe : {"", "promo"}) {
            Item r;
            r.id = p.id + suffixe;
            r.storeSpecificId = "store." + r.id;
            // Filled by position: price text, title, description, currency, amount. The title uses
            // the bare pack id, so both forms show the same title and price.
            r.metadata = {p.prix, std::string("Gems ") + p.id, "A bag of gems", "EUR", p.montant};
            l.push_back(r);
        }
    Item w;
    w.id = "welcome_pack";
    w.storeSpecificId = "store.welcome_pack";
    w.metadata = {"1,99 €", "Welcome pack", "Gems for a start", "EUR", 1.99};
    l.push_back(w);
    return l;
}

// Bad input shrinks the result and does not fail it: a list that is no array gives no products,
// and an entry that is no object or has no id is skipped.
std::vector<FakeStore::Item> FakeStore::ProductsFromJson(const Json& list) {
    std::vector<Item> l;
    if (!list.is_array()) return l;
    for (const Json& o : list) {
        if (!o.is_object()) continue;
        try {
        Item p;
        p.id = o.value("id", std::string());
        if (p.id.empty()) continue;
        p.storeSpecificId = o.value("store_id", "store." + p.id);
        p.available = o.value("available", true);
        p.metadata.localizedPriceString = o.value("price_text", std::string());
        p.metadata.localizedTitle = o.value("title", std::string());
        p.metadata.localizedDescription = o.value("description", std::string());
        p.metadata.isoCurrencyCode = o.value("currency", std::string());
        // Read apart from the other fields so that a wrong type gives 0 and keeps the product. A
        // "price" of "4.99" in quotes becomes 0, while a "title" of 5 throws and drops the whole
        // entry.
        const Json* prix = jsonMember(&o, "price");
        p.metadata.localizedPrice = prix && prix->is_number() ? prix->get<double>() : 0;
        l.push_back(std::move(p));
        } catch (const Json::exception&) {
            // A field of the wrong type: the product is left out.
        }
    }
    return l;
}

// Depends on its three arguments alone, so ReadReceipt can compute it again and compare. The key
// is hashed both first and last.
std::string FakeStore::Signature(const std::string& key, const std::string& txn, const std::string& product) {
    std::uint64_t h = 14695981039346656037ULL;
    // Reads from the inside out: key, then transaction, then product. Changing this order
    // invalidates every receipt already saved.
    h = fnv(fnv(fnv(h, key), txn), product);
    h = fnv(h, key);
    char buf[17];
    // Zero padding keeps the text at 16 digits even when the hash starts with zeros.
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::string FakeStore::MakeReceipt(const std::string& key, const std::string& txn, const std::string& product) {
    Json r = {{"store", "fake"}, {"txn", txn}, {"product", product}, {"sig", Signature(key, txn, product)}};
    return r.dump();
}

// Separates two kinds of bad receipt: text of the wrong shape gives nothing, while a well-formed
// receipt with a wrong signature comes back with signatureOk false.
std::optional<FakeStore::Receipt> FakeStore::ReadReceipt(const std::string& key, const std::string& receipt) {
    auto j = parseJson(receipt, nullptr, 4);
    if (!j || !j->is_object()) return std::nullopt;
    const Json* store = jsonMember(&*j, "store");
    const Json* txn = jsonMember(&*j, "txn");
    const Json* product = jsonMember(&*j, "product");
    const Json* sig = jsonMember(&*j, "sig");
    if (!store || !txn || !product || !sig || !store->is_string() || *store != "fake" || !txn->is_string() ||
        !product->is_string() || !sig->is_string())
        return std::nullopt;
    Receipt r{txn->get<std::string>(), product->get<std::string>(), false};
    // An empty transaction id is refused even when its signature matches.
    r.signatureOk = !r.txn.empty() && sig->get<std::string>() == Signature(key, r.txn, r.product);
    return r;
}

// Queues an answer on the current engine's clock. With no current engine the answer is dropped,
// not kept for later.
void FakeStore::later(double delay, std::function<void()> run) {
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    if (!e->hasPhaseHook(Phase::Timers, HOOK)) e->addPhaseHook(Phase::Timers, HOOK, &avancer);
    // Answers due on another engine's clock never run on this one.
    if (engine_ != e) queue_.clear();
    engine_ = e;
    // A negative delay counts as 0. The frame is stored too, so a zero delay still waits: queued
    // on frame 10 at 5.0 s, the answer is due at 5.0 but runs on frame 11 at the earliest.
    queue_.push_back({e->time().unscaledTime + std::max(0.0, delay), e->time().frameCount, std::move(run)});
}

// Due answers are first moved out of the queue and then run, because an answer may call later(),
// and growing queue_ during the walk would invalidate the iterator. Those due in the same step run
// in the order they were queued, not by due time.
void FakeStore::Step(double now, long frame) {
    std::vector<std::function<void()>> dues;
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->due <= now && frame > it->afterFrame) {
            dues.push_back(std::move(it->run));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& f : dues) f();  // each answer checks that its transaction is still there
}

// Finds a catalogue entry only if its id was registered by a successful Initialise. The pointer
// leads into options_.products.
const FakeStore::Item* FakeStore::product(const std::string& id) const {
    if (std::find(registered_.begin(), registered_.end(), id) == registered_.end()) return nullptr;
    for (const auto& p : options_.products)
        if (p.id == id) return &p;
    return nullptr;
}

// Confirmed transactions stay in the list as history, so they are passed over here. The pointer
// goes stale once a transaction is added, so don't keep it across a charge.
FakeStore::Transaction* FakeStore::open(const std::string& productId) {
    for (auto& t : transactions_)
        if (t.product == productId && !t.confirmed) return &t;
    return nullptr;
}

void FakeStore::Initialise(const std::vector<std::string>& ids, StoreListener* listener) {
    DeviceEventLog::Record("store.init " + std::to_string(ids.size()));
    // A call made while an initialisation is pending is ignored along with its ids and listener.
    // With NoAnswer the listener hears nothing.
    if (initialising_ || options_.init.outcome == DeviceProfile::Outcome::NoAnswer) return;
    initialising_ = true;
    listener_ = listener;
    later(options_.init.delay, [this, ids] {
        // Cleared before the listener is told, so it may call Initialise again from
        // OnInitializeFailed.
        initialising_ = false;
        if (options_.init.outcome != DeviceProfile::Outcome::Success) {
            DeviceEventLog::Record(std::string("store.init_failed ") + StoreInitFailureName(options_.initFailure));
            if (listener_) listener_->OnInitializeFailed(options_.initFailure);
            return;
        }
        // Set before OnInitialized, so the listener can already read products and start purchases
        // from inside that call.
        registered_ = ids;
        initialised_ = true;
        DeviceEventLog::Record("store.initialised");
        if (listener_) listener_->OnInitialized();
        // Every purchase still open is handed over again, each on a later frame.
        for (const auto& t : transactions_)
            if (!t.confirmed) later(0, [this, txn = t.txn] { deliver(txn, true); });
    });
}

// Follows the order of the registered ids and leaves out those the catalogue lacks. Empty until an
// initialisation succeeds.
std::vector<StoreProduct> FakeStore::Products() const {
    std::vector<StoreProduct> l;
    for (const auto& id : registered_)
        if (auto p = Product(id)) l.push_back(*p);
    return l;
}

// Builds a snapshot by value: later changes to the transaction do not show in it. Receipt and
// transaction id are filled only while a purchase of the product is open.
std::optional<StoreProduct> FakeStore::Product(const std::string& id) const {
    const FakeStore::Item* p = product(id);
    if (!p || !initialised_) return std::nullopt;
    StoreProduct r;
    r.id = p->id;
    r.storeSpecificId = p->storeSpecificId;
    r.availableToPurchase = p->available;
    r.metadata = p->metadata;
    for (const auto& t : transactions_)
        if (t.product == id && !t.confirmed) {
            r.hasReceipt = true;
            r.receipt = t.receipt;
            r.transactionId = t.txn;
        }
    return r;
}

// Entries are used first in, first out, one for each InitiatePurchase call, even when that call
// then fails because of its product.
void FakeStore::Script(Outcome outcome, double delay) { script_.emplace_back(outcome, delay); }

void FakeStore::InitiatePurchase(const std::string& id) {
    DeviceEventLog::Record("store.purchase " + id);
    // Read before the entry is popped: afterwards an empty script no longer tells whether this
    // purchase was scripted.
    const bool asked = !script_.empty();
    auto [outcome, delay] = script_.empty() ? std::pair{Outcome::Success, 0.0} : script_.front();
    if (!script_.empty()) script_.pop_front();
    const FakeStore::Item* p = initialised_ ? product(id) : nullptr;
    // The script entry is spent, but nothing is charged and the listener is not called.
    if (outcome == Outcome::NoAnswer) return;
    // An uninitialised store, an unregistered id, an id missing from the catalogue and an
    // unavailable product all end in the same failure. The listener gets null when no snapshot can
    // be built.
    if (!p || !p->available) {
        later(delay, [this, id] {
            auto snap = Product(id);
            if (listener_) listener_->OnPurchaseFailed(snap ? &*snap : nullptr, PurchaseFailure::ProductUnavailable);
        });
        return;
    }
    if (open(id)) {
        // One open transaction a product: the store refuses to charge again.
        later(delay, [this, id] {
            auto snap = Product(id);
            DeviceEventLog::Record("store.duplicate " + id);
            if (listener_) listener_->OnPurchaseFailed(snap ? &*snap : nullptr, PurchaseFailure::DuplicateTransaction);
        });
        return;
    }
    // Scripted purchases bypass the sheet, so a script decides the outcome even in a window.
    if (options_.askInWindow && !asked && !Sheet()) {
        if (Engine* e = Engine::currentOrNull()) {
            // The sheet's callback holds a bare this. life_ dies with the store, so an expired
            // pointer tells the callback not to touch it.
            std::weak_ptr<int> vivant = life_;
            sheet_ = FakeStoreSheet::Show(*e, p->metadata.localizedTitle, p->metadata.localizedPriceString,
                                          [this, vivant, id](FakeStoreSheet::Choice c) {
                                              if (vivant.expired()) return;
                                              DeviceEventLog::Record(std::string("store.sheet ") +
                                                                     (c == FakeStoreSheet::Choice::Buy      ? "buy"
                                                                      : c == FakeStoreSheet::Choice::Cancel ? "cancel"
                                                                                                            : "fail"));
                                              conclude(id,
                                                       c == FakeStoreSheet::Choice::Buy      ? Outcome::Success
                                                       : c == FakeStoreSheet::Choice::Cancel ? Outcome::Cancel
                                                                                             : Outcome::Declined,
                                                       0);
                                          });
            return;
        }
    }
    conclude(id, outcome, delay);
}

// Both the direct path and the sheet's choice end here. The open test is repeated because another
// purchase of the product may have been charged while the sheet was up.
void FakeStore::conclude(const std::string& id, Outcome outcome, double delay) {
    if (open(id)) {
        later(delay, [this, id] {
            auto snap = Product(id);
            if (listener_) listener_->OnPurchaseFailed(snap ? &*snap : nullptr, PurchaseFailure::DuplicateTransaction);
        });
        return;
    }
    // NoReceipt passes on as well: it charges like Success and differs only in its first delivery.
    if (outcome != Outcome::Success && outcome != Outcome::NoReceipt) {
        later(delay, [this, id, outcome] {
            auto snap = Product(id);
            if (listener_) listener_->OnPurchaseFailed(snap ? &*snap : nullptr, raison(outcome));
        });
        return;
    }
    // Charged now: the transaction is on disk before anything answers.
    Transaction t;
    // Unique across runs and devices, as a store's transaction ids are.
    t.txn = "FT" + std::to_string(nextTxn_++) + "-" + prefix_;
    t.product = id;
    t.receipt = MakeReceipt(options_.key, t.txn, id);
    transactions_.push_back(t);
    // The counter has already moved on, so it is saved with the charge: after FT1 the file holds 2
    // as the next number.
    save();
    DeviceEventLog::Record("store.charged " + id + " " + t.txn);
    // Carries the id and not a pointer, since transactions_ may grow or the purchase be confirmed
    // before the answer runs.
    later(delay, [this, txn = t.txn, withReceipt = outcome == Outcome::Success] { deliver(txn, withReceipt); });
}

// Hands one transaction to the listener, found again by id. It does nothing if the transaction is
// already confirmed, and leaves it open if no product snapshot can be built.
void FakeStore::deliver(const std::string& txn, bool withReceipt) {
    auto it = std::find_if(transactions_.begin(), transactions_.end(), [&](const Transaction& t) { return t.txn == txn; });
    if (it == transactions_.end() || it->confirmed || !listener_) return;
    auto snap = Product(it->product);
    if (!snap) return;
    if (!withReceipt) {
        // Only the snapshot loses its receipt. The stored transaction keeps it, so Redeliver or
        // the next initialisation delivers it in full.
        snap->hasReceipt = false;
        snap->receipt.clear();
    }
    // Counted before the listener runs: ProcessPurchase may start a purchase that grows
    // transactions_ and invalidates the iterator, which is not used after that call.
    ++it->deliveries;
    DeviceEventLog::Record("store.deliver " + it->product + " " + txn);
    // Any result other than Complete leaves the transaction open until the game confirms it
    // itself.
    if (listener_->ProcessPurchase(*snap) == PurchaseResult::Complete) ConfirmPendingPurchase(*snap);
}

void FakeStore::Redeliver(const std::string& productId) {
    if (Transaction* t = open(productId)) later(0, [this, txn = t->txn] { deliver(txn, true); });
}

// Closes the product's open transaction if the snapshot's id matches: a snapshot of FT1 cannot
// close FT2. A snapshot without an id closes whichever is open.
void FakeStore::ConfirmPendingPurchase(const StoreProduct& p) {
    Transaction* t = open(p.id);
    // Only the transaction the game was shown: a newer one of the product stays open.
    if (!t || (!p.transactionId.empty() && t->txn != p.transactionId)) {
        DeviceEventLog::Record("store.confirm_ignored " + p.id);
        return;
    }
    // The hook sees the transaction still unconfirmed. It must not add transactions, since t
    // points into the list.
    if (OnConfirm) OnConfirm(*t);
    t->confirmed = true;
    save();
    DeviceEventLog::Record("store.confirm " + p.id + " " + t->txn);
}

// An absent or unreadable file leaves the store empty with its counter at 1.
void FakeStore::load() {
    if (options_.transactionsFile.empty()) return;
    auto text = PersistentData::readFile(options_.transactionsFile);
    if (!text) return;
    auto j = parseJson(*text, nullptr, 8);
    if (!j || !j->is_object()) return;
    const Json* next = jsonMember(&*j, "next");
    // Numbers below 1 are raised to 1, and a value that is no integer is ignored.
    if (next && next->is_number_integer()) nextTxn_ = std::max<long long>(1, next->get<long long>());
    const Json* l = jsonMember(&*j, "transactions");
    if (!l || !l->is_array()) return;
    for (const Json& o : *l) {
        if (!o.is_object()) continue;
        Transaction t;
        // Caught for each entry, so one with a field of the wrong type is skipped and the rest
        // still load.
        try {
        t.txn = o.value("txn", std::string());
        t.product = o.value("product", std::string());
        t.receipt = o.value("receipt", std::string());
        t.confirmed = o.value("confirmed", false);
        } catch (const Json::exception&) {
            continue;
        }
        // Both ids are required: deliver searches by transaction, open by product.
        if (!t.txn.empty() && !t.product.empty()) transactions_.push_back(std::move(t));
    }
}

// Rewrites the whole list, confirmed entries included, at each charge and confirmation. Delivery
// counts are not written, so they restart at 0 in a new run.
void FakeStore::save() const {
    if (options_.transactionsFile.empty()) return;
    Json l = Json::array();
    for (const auto& t : transactions_)
        l.push_back({{"txn", t.txn}, {"product", t.product}, {"receipt", t.receipt}, {"confirmed", t.confirmed}});
    PersistentData::writeFile(options_.transactionsFile, Json{{"next", nextTxn_}, {"transactions", l}}.dump());
}

}  // namespace platform
