// The stand-in store: answers on later frames, one open transaction a
// product, transactions that survive a killed process and come back after
// each initialisation, and receipts the server can check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FakeStore.h"
#include "platform/FakeStoreSheet.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiSystem.h"
#include "platform/PersistentData.h"
#include "support/EngineFixture.h"
#include "support/ScratchDir.h"

namespace {

using platform::FakeStore;
using platform::PurchaseFailure;
using platform::PurchaseResult;
using platform::StoreProduct;

// Records every answer; answers each purchase as told.
struct Listener : platform::StoreListener {
    // One line for each answer, in the order of arrival, so that a test can compare both content
    // and order.
    std::vector<std::string> events;
    std::vector<StoreProduct> delivered;
    // Pending leaves the transaction open after delivery; Complete closes it without a separate
    // confirmation.
    PurchaseResult result = PurchaseResult::Pending;
    void OnInitialized() override { events.push_back("initialised"); }
    void OnInitializeFailed(platform::StoreInitFailure r) override {
        events.push_back(std::string("init_failed ") + platform::StoreInitFailureName(r));
    }
    PurchaseResult ProcessPurchase(const StoreProduct& p) override {
        events.push_back("process " + p.id + (p.hasReceipt ? " receipt" : " no_receipt"));
        delivered.push_back(p);
        return result;
    }
    void OnPurchaseFailed(const StoreProduct* p, PurchaseFailure r) override {
        events.push_back(std::string("failed ") + (p ? p->id : "null") + " " + platform::PurchaseFailureName(r));
    }
};

class FakeStoreTest : public testing_support::EngineFixture {
protected:
    // The transactions file is looked up inside this folder, so it must be set before a store is
    // opened.
    FakeStoreTest() : dir(testing_support::ScratchDir("fake-store")) { platform::PersistentData::setFolder(dir.string()); }
    ~FakeStoreTest() override {
        platform::PersistentData::resetFolder();
        // The error code form does not throw for a file system error, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // Runs two frames: the first brings the answer to the initialisation, the second redelivers
    // transactions still open from an earlier store. The store is given a pointer to the fixture's
    // listener, which outlives stores held by a test body.
    std::unique_ptr<FakeStore> open() {
        FakeStore::Options o;
        o.transactionsFile = "store/transactions.json";
        o.key = "test-key";
        auto s = std::make_unique<FakeStore>(std::move(o));
        s->Initialise({"gems10", "gems10promo", "gems25"}, &listener);
        frames(2);
        return s;
    }
    std::filesystem::path dir;
    Listener listener;
};

TEST_F(FakeStoreTest, APurchaseIsChargedOnceAndAnsweredOnALaterFrame) {
    auto store = open();
    ASSERT_EQ(listener.events, std::vector<std::string>{"initialised"});
    ASSERT_TRUE(store->Product("gems10"));
    EXPECT_FALSE(store->Product("gems60")) << "not registered";
    EXPECT_EQ(store->Products().size(), 3u);

    store->InitiatePurchase("gems10");
    EXPECT_EQ(listener.events.size(), 1u) << "never inside the call";
    // Charged: on disk before anything answers.
    ASSERT_EQ(store->Transactions().size(), 1u);
    auto written = platform::PersistentData::readFile("store/transactions.json");
    ASSERT_TRUE(written);
    EXPECT_NE(written->find(store->Transactions()[0].txn), std::string::npos);
    frames(1);
    ASSERT_EQ(listener.delivered.size(), 1u);
    // Taken as a copy, because later deliveries grow the vector and may move its elements.
    const StoreProduct p = listener.delivered[0];
    EXPECT_TRUE(p.hasReceipt);
    EXPECT_EQ(p.transactionId, store->Transactions()[0].txn);

    // A second purchase of the product while it is open is refused, not charged.
    store->InitiatePurchase("gems10");
    frames(1);
    EXPECT_EQ(listener.events.back(), "failed gems10 DuplicateTransaction");
    EXPECT_EQ(store->Transactions().size(), 1u);
    // Another product is charged on its own.
    store->InitiatePurchase("gems25");
    frames(1);
    EXPECT_EQ(store->Transactions().size(), 2u);

    // A confirmation names its transaction: a stale one closes nothing.
    StoreProduct stale = p;
    // Same product, another transaction id: matching on the product alone would wrongly close the
    // open purchase.
    stale.transactionId = "FT-other";
    store->ConfirmPendingPurchase(stale);
    EXPECT_FALSE(store->Transactions()[0].confirmed);
    int audited = 0;
    store->OnConfirm = [&](const FakeStore::Transaction& t) {
        ++audited;
        EXPECT_FALSE(t.confirmed) << "seen before it is written";
    };
    // Confirmed twice on purpose; the second call finds the transaction closed and does not reach
    // OnConfirm.
    store->ConfirmPendingPurchase(p);
    store->ConfirmPendingPurchase(p);
    EXPECT_TRUE(store->Transactions()[0].confirmed);
    EXPECT_EQ(audited, 1) << "confirmed once";
    EXPECT_FALSE(store->Product("gems10")->hasReceipt);
    // Now it can be bought again.
    store->InitiatePurchase("gems10");
    frames(1);
    // The confirmed gems10, the gems25 still open and the new gems10: closed transactions stay in
    // the list.
    EXPECT_EQ(store->Transactions().size(), 3u);
}

TEST_F(FakeStoreTest, OpenTransactionsOutliveTheProcessAndComeBackAfterEachInitialisation) {
    {
        auto store = open();
        // The script covers the next purchase only. gems10 is held back for five frames while
        // gems25 answers in the single frame run below, so the one delivered and confirmed is
        // gems25.
        store->Script(FakeStore::Outcome::Success, 5);  // killed before it answers
        store->InitiatePurchase("gems10");
        store->InitiatePurchase("gems25");
        frames(1);
        ASSERT_EQ(listener.delivered.size(), 1u);
        store->ConfirmPendingPurchase(listener.delivered[0]);
    }
    // Assigned in place: the events start empty, but the address that is handed to the stores
    // stays the same.
    listener = Listener{};
    auto again = open();
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialised", "process gems10 receipt"}))
        << "the open one only, on a frame after the initialisation";
    EXPECT_EQ(listener.delivered[0].id, "gems10");
    EXPECT_TRUE(listener.delivered[0].hasReceipt);
    // Left pending: it comes back after the next initialisation too, and a
    // Complete answer closes it.
    listener.result = PurchaseResult::Complete;
    again->Initialise({"gems10", "gems25"}, &listener);
    frames(3);
    // One delivery from opening the store and one from this second initialisation.
    ASSERT_EQ(listener.delivered.size(), 2u);
    EXPECT_TRUE(again->Transactions()[0].confirmed || again->Transactions()[1].confirmed);
    for (const auto& t : again->Transactions()) EXPECT_TRUE(t.confirmed) << t.txn;

    // A malformed file: an empty store, nothing thrown.
    again.reset();
    ASSERT_TRUE(platform::PersistentData::writeFile("store/transactions.json", R"({"transactions":[{"txn":5}]})"));
    auto broken = open();
    EXPECT_TRUE(broken->Transactions().empty());
}

TEST_F(FakeStoreTest, ScriptedOutcomesGiveTheirReasons) {
    auto store = open();
    struct Cas {
        FakeStore::Outcome outcome;
        std::string event;
        // Total number of transactions after the row, not the charges of that row alone. The
        // refusals leave it at 0. NoReceipt must come last: it leaves gems10 open, and a further
        // purchase of it would be refused as a duplicate.
        std::size_t charges;
    } cas[] = {
        {FakeStore::Outcome::Cancel, "failed gems10 UserCancelled", 0},
        {FakeStore::Outcome::Declined, "failed gems10 PaymentDeclined", 0},
        {FakeStore::Outcome::Unavailable, "failed gems10 ProductUnavailable", 0},
        {FakeStore::Outcome::SignatureInvalid, "failed gems10 SignatureInvalid", 0},
        {FakeStore::Outcome::ExistingPending, "failed gems10 ExistingPurchasePending", 0},
        {FakeStore::Outcome::Unknown, "failed gems10 Unknown", 0},
        {FakeStore::Outcome::NoReceipt, "process gems10 no_receipt", 1},
    };
    for (const auto& c : cas) {
        // Set again for each row, since a script does not carry over to the purchase after it.
        store->Script(c.outcome);
        store->InitiatePurchase("gems10");
        frames(1);
        EXPECT_EQ(listener.events.back(), c.event);
        EXPECT_EQ(store->Transactions().size(), c.charges) << c.event;
    }
    // Charged without a receipt: the next initialisation hands it over with one.
    store->Initialise({"gems10"}, &listener);
    frames(3);
    EXPECT_EQ(listener.events.back(), "process gems10 receipt");
    store->Script(FakeStore::Outcome::NoAnswer);
    // Compared after five frames, to show that neither a success nor a failure has arrived.
    const auto n = listener.events.size();
    store->InitiatePurchase("gems25");
    frames(5);
    EXPECT_EQ(listener.events.size(), n);
    // With an unknown id there is no product to hand over, so the listener gets a null pointer and
    // must cope with it.
    store->InitiatePurchase("nothing");
    frames(1);
    EXPECT_EQ(listener.events.back(), "failed null ProductUnavailable");
}

TEST_F(FakeStoreTest, ReceiptsCarryTheirTransactionAndASignature) {
    const std::string r = FakeStore::MakeReceipt("k", "FT1", "gems10");
    auto ok = FakeStore::ReadReceipt("k", r);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->signatureOk);
    EXPECT_EQ(ok->txn, "FT1");
    EXPECT_EQ(ok->product, "gems10");
    // A wrong key still gives a readable receipt with signatureOk false. Callers must check that
    // flag, not just that a value came back.
    EXPECT_FALSE(FakeStore::ReadReceipt("other", r)->signatureOk);
    std::string forged = r;
    // Six characters replaced by six: the receipt stays well formed, and only its signature no
    // longer fits the changed product.
    forged.replace(forged.find("gems10"), 6, "gems99");
    EXPECT_FALSE(FakeStore::ReadReceipt("k", forged)->signatureOk);
    // These give no value at all, unlike a bad signature: broken JSON, something other than an
    // object, another store's name, or a field of the wrong type.
    for (const std::string bad : {"", "{", "[]", R"({"store":"other","txn":"a","product":"b","sig":"c"})",
                                  R"({"store":"fake","txn":1,"product":"b","sig":"c"})"})
        EXPECT_FALSE(FakeStore::ReadReceipt("k", bad)) << bad;
}

TEST_F(FakeStoreTest, AnInitialisationCanFailOrNeverAnswer) {
    FakeStore::Options o;
    o.init.outcome = platform::DeviceProfile::Outcome::Failure;
    o.initFailure = platform::StoreInitFailure::NoProductsAvailable;
    FakeStore failing(o);
    failing.Initialise({"gems10"}, &listener);
    // A failure, like a success, is never reported from inside the call but on a later frame.
    EXPECT_TRUE(listener.events.empty());
    frames(1);
    EXPECT_EQ(listener.events, std::vector<std::string>{"init_failed NoProductsAvailable"});
    EXPECT_FALSE(failing.IsInitialised());
    EXPECT_FALSE(failing.Product("gems10"));

    o.init.outcome = platform::DeviceProfile::Outcome::NoAnswer;
    FakeStore silent(o);
    silent.Initialise({"gems10"}, &listener);
    frames(10);
    // The single event is the failure of the store above; the silent one has added nothing in ten
    // frames.
    EXPECT_EQ(listener.events.size(), 1u);
}

}  // namespace

namespace {

TEST_F(FakeStoreTest, InAWindowThePlayerBuysCancelsOrFails) {
    FakeStore::Options o;
    o.askInWindow = true;
    FakeStore store(o);
    store.Initialise({"gems10"}, &listener);
    frames(2);
    struct Cas {
        platform::FakeStoreSheet::Choice choice;
        std::string event;
    } cas[] = {
        {platform::FakeStoreSheet::Choice::Cancel, "failed gems10 UserCancelled"},
        {platform::FakeStoreSheet::Choice::Fail, "failed gems10 PaymentDeclined"},
        {platform::FakeStoreSheet::Choice::Buy, "process gems10 receipt"},
    };
    // Each round asks for the purchase, gives the sheet a frame to appear, clicks one of its
    // buttons and allows two frames for the answer. Exactly one new event per choice is expected.
    for (const auto& c : cas) {
        store.InitiatePurchase("gems10");
        frames(1);
        ASSERT_TRUE(store.Sheet());
        const auto n = listener.events.size();
        EXPECT_TRUE(store.Transactions().empty()) << "nothing charged while the sheet waits";
        platform::ui::UiSystem::of(engine()).events().click(*store.Sheet()->button(c.choice));
        frames(2);
        EXPECT_FALSE(store.Sheet()) << "gone after one choice";
        ASSERT_EQ(listener.events.size(), n + 1);
        EXPECT_EQ(listener.events.back(), c.event);
    }
    EXPECT_EQ(store.Transactions().size(), 1u);
    // A sheet left open goes with its store.
    listener.result = PurchaseResult::Complete;
    // Buy left its transaction open. Handing it over again to a listener that now answers Complete
    // closes it, so gems10 can be bought once more and brings up a new sheet.
    store.Redeliver("gems10");
    frames(1);
    store.InitiatePurchase("gems10");
    frames(1);
    // The test ends here with the sheet still up, so the store's destructor runs while a purchase
    // waits for its choice.
    EXPECT_TRUE(store.Sheet());
}

}  // namespace
