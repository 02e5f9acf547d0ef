// Store purchases end to end: the shop controller, the real exchange, the
// local server's receipt ledger and the stand-in store with its transaction
// file. Every row checks what the caller heard, what the store confirmed,
// what the server credited, the dialogs and the log; after every row each
// transaction was charged once, confirmed at most once and never before the
// ledger showed it credited or refused, and no receipt reached a log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/ShellServices.h"
#include "app/WWWLoader.h"
#include "foundation/Logger.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/FakeStore.h"
#include "platform/PersistentData.h"
#include "platform/SavedPreferences.h"
#include "platform/StandInDeviceServices.h"
#include "shop/Boutique.h"
#include "shop/ModelPaiements.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

using platform::FakeStore;

// The logger holds this as a plain function pointer, so the address is read from the table when it
// is asked for and not once at set-up.
std::string reportUrl() { return ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(ActionsServeur::ERROR_LOGGER)]; }

// One server and its ledger serve a whole test. The rows stay independent because fresh() gives
// each its own device name, and with it a new player and a new transaction file. Counters that
// outlive a row are compared with a value taken at its start.
class ShopRoadTest : public RoadFixture {
public:
    // The three hooks set here are process-wide, and the last one captures this fixture, so the
    // destructor has to take them all back.
    ShopRoadTest() : RoadFixture("device-shop") {
        auto options = serverOptions();
        options.hangLimitMs = 3000;
        // A constructor cannot stop a test, so on failure it leaves the client and the hooks
        // unset. That is why the tests begin with ASSERT_TRUE(started).
        if (!startServer(options)) return;
        connectClient();
        Logger::SetHttpClient(http);
        Logger::SetErrorReportUrlSource(&reportUrl);
        ShellServices::Get().AnimeGainGems = [this](const std::string& t) { gains.push_back(t); };
    }
    // The members and the base go after this body has run, so whatever still points at them is
    // detached first: the shop, the logger's client, the installed store whose OnConfirm captures
    // this, and the gains hook.
    ~ShopRoadTest() override {
        Boutique::ResetForTesting();
        Logger::SetErrorReportUrlSource(nullptr);
        Logger::SetHttpClient(nullptr);
        platform::DeviceServices::Reset();
        store.reset();
        ShellServices::Reset();
    }

    // The table's rows drive the fixture from outside.
    using RoadFixture::http;
    using RoadFixture::resets;
    using RoadFixture::server;
    platform::CapturingLogSink& logs() { return log(); }
    void frame(double dt = 0.02) { RoadFixture::frame(dt); }
    // With the default step, 4000 frames make 80 seconds of frame time. Rows that wait for a
    // time-out pass 0.5, so the same number of frames covers 2000 seconds.
    bool pumpUntil(const std::function<bool()>& done, double dt = 0.02, int maxFrames = 4000) {
        return RoadFixture::pumpUntil(done, dt, maxFrames);
    }
    // Until nothing waits: the store, the validations and the exchange.
    void settle() {
        // The order follows a purchase. The shop and the exchange come to rest first, then the
        // store hands over what it still holds, and that handover may put a new validation on the
        // queue.
        pumpUntil([] {
            return Boutique::ValidationsEnCours() == 0 && ControllerExternalData::_queue.empty() &&
                   !ControllerExternalData::_actionEnCours;
        });
        pumpUntil([this] { return store->Waiting() == 0; });
        // A handover may need a frame or more before its request is queued. Without these frames
        // the last wait could see an empty queue too early and end at once.
        for (int i = 0; i < 5; ++i) frame();
        pumpUntil([] { return ControllerExternalData::_queue.empty() && !ControllerExternalData::_actionEnCours; });
    }

    // A store on this run's transaction file (a new one is a new process's store).
    void newStore() {
        FakeStore::Options o;
        // The name depends on the device alone: restart() keeps the device and finds the old
        // transactions again, while fresh() changes it and starts with none.
        o.transactionsFile = "store/" + device + ".json";
        // The key is copied when the store is built, so a row that changes storeKey must call
        // restart() for it to take effect.
        o.key = storeKey;
        auto s = std::make_shared<FakeStore>(std::move(o));
        // Runs at the moment of the confirmation and reads the server's ledger then. A check at
        // the end of the row could not tell whether the confirmation came before or after the
        // validation.
        s->OnConfirm = [this](const FakeStore::Transaction& t) {
            auto e = server->shop().entry(t.txn);
            if (!e || e->validations == 0) ++confirmedUnvalidated;
        };
        platform::DeviceServices::InstallStore(s);
        // The concrete type is kept here beside the installed service because the rows need
        // Script, Redeliver and Transactions.
        store = s;
    }

    // Sends one request and waits for its end. True means the reply's data arrived; false means a
    // game reset came instead, or neither did before the frames ran out.
    bool exchange(const std::shared_ptr<PHP_Base>& request) {
        // Shared with the callback, so an answer that arrives after this function has returned
        // still writes to live memory.
        auto answered = std::make_shared<bool>(false);
        request->callback_data =
            platform::Delegate<const platform::Json&>::lambda([answered](const platform::Json&) { *answered = true; });
        // Taken before sending, so that only a reset caused by this request ends the wait and
        // older ones do not count.
        const auto before = resets.size();
        EXPECT_TRUE(ControllerExternalData::SendAction(request));
        pumpUntil([&] { return *answered || resets.size() > before; });
        return *answered;
    }
    // INIT and the login, then the store as the login flow readies it.
    void startUp() {
        // The steps depend on each other: INIT, then the login, then the shop. The ASSERT macros
        // return from the function without a value, so it has to be void.
        ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
        auto login = std::make_shared<PHP_Login_Mobile_V2>();
        login->UID = device;
        // A first run has numero at -1 and logs in by device alone. The number read from
        // ModelJoueur after the login is kept, so later runs log in as the same player.
        if (numero > 0) login->no_joueur = static_cast<int>(numero);
        ASSERT_TRUE(exchange(login));
        numero = ModelJoueur::IDJoueur;
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::ModeInit = false;
        bool ready = false;
        // The callback stores the result itself, so a shop that answers false keeps the wait going
        // until it runs out and the ASSERT fails.
        Boutique::InitialiserBoutique(platform::Delegate<bool>::lambda([&ready](bool ok) { ready = ok; }), false);
        ASSERT_TRUE(pumpUntil([&] { return ready; }));
    }
    // A new process: nothing of the old one's memory, the same data folders.
    void restart() {
        // The client's static state is dropped while device, numero, storeKey and the running
        // server stay. The ledger and the transaction file are therefore what carries a purchase
        // over to the next run.
        Boutique::ResetForTesting();
        ControllerExternalData::ResetForTesting();
        PingUtility::ResetForTesting();
        // The client and the reset handler are set again before startUp() sends its first request;
        // the handler is also what exchange() relies on to notice a failure.
        ControllerExternalData::SetHttpClient(http);
        ShellEchange::ResetGameFromError =
            platform::Delegate<std::int32_t>::lambda([this](std::int32_t c) { resets.push_back(c); });
        ModelPrincipal::Init();
        ModelJoueur::Init();
        PHP_Base::static_session.reset();
        ControllerExternalData::ModeInit = true;
        ControllerExternalData::LoginReady = false;
        // The store is installed before startUp(), which initialises the shop on top of it.
        newStore();
        startUp();
    }
    // A game reset after an exchange failure, then the login that follows it.
    void resetAndLogIn() {
        // Unlike restart(), this keeps the same store object and does not initialise the models
        // again: the process lives on, and just the shop's waiting work, the queue and the session
        // are dropped.
        Boutique::ResetBoutique();
        ControllerExternalData::Clear();
        PHP_Base::static_session.reset();
        ControllerExternalData::ModeInit = true;
        ControllerExternalData::LoginReady = false;
        startUp();
    }
    // A fresh player, store and client for one row.
    void fresh(const std::string& name) {
        // Faults, server mode and key go back to normal before restart(), because its login and
        // its new store already use them. The answers are not cleared here; the loop over the rows
        // does that.
        device = "device-shop-" + name;
        numero = -1;
        gains.clear();
        resets.clear();
        confirmedUnvalidated = 0;
        // Zeroed first so that the call to validations() below returns the full count so far,
        // which then becomes this row's starting point.
        validationsBefore = 0;
        storeKey = std::string(Settings::CLE_RECUS_MAGASIN);
        validationsBefore = validations();
        platform::DeviceEventLog::Clear();
        server->faults().clear();
        server->shop().setMode(ShopActions::Mode::Normal);
        restart();
        // Read after the login, when the client holds the new player's balance. It is not read
        // again after a restart within the row, so the gains of all its runs add up.
        gemsAtStart = ModelJoueur::NbGems;
    }
    // Starts a purchase; the answer lands in `answer`.
    bool buy(const std::string& id) {
        // The callback owns a share of the vector and does not need the fixture. The returned bool
        // tells whether the purchase was taken on; how it ended is what lands in the vector.
        auto a = answer;
        return Boutique::BuyConsumable(ModelPaiements::WithID(id),
                                       platform::Delegate<bool>::lambda([a](bool ok) { a->push_back(ok); }));
    }
    int serverGems() const {
        auto p = server->players().findByDevice(device);
        // An unknown player gives -1, which cannot be mistaken for a player with no gems.
        return p ? p->gems : -1;
    }
    std::size_t validations() const {
        std::size_t n = 0;
        // The subtraction may wrap below zero, which is well defined for an unsigned type, and the
        // additions bring it back: with 3 before the row and 5 requests in all, it ends at 2.
        n -= validationsBefore;
        for (const auto& r : server->requests()) n += r.action == "VALIDE_PAIEMENT_MOBILE";
        return n;
    }
    std::size_t dialogs() const {
        std::size_t n = 0;
        // log() is not const in the base, hence the cast; the entries are only read. They go back
        // to the last clear, so callers compare two counts.
        for (const auto& e : const_cast<ShopRoadTest*>(this)->log().entries)
            n += e.line.find("[Boutique] dialog 1356/1357") != std::string::npos;
        return n;
    }
    std::string serverLog() const { return JournalServeur(); }
    // The invariants of every transaction of the row.
    void checkTransactions(const std::string& row) {
        EXPECT_EQ(confirmedUnvalidated, 0) << row << ": confirmed before the ledger had it";
        // The shop's lines reach the error reports (posted on the frame loop).
        pumpUntil([this] { return http->inFlight() == 0; });
        // Shows that shop lines do travel through the reports; otherwise finding no receipt in
        // them would prove nothing.
        bool reported = false;
        for (const auto& r : server->reports()) reported |= r.find("[Boutique]") != std::string::npos;
        EXPECT_TRUE(reported) << row;
        const std::string journal = serverLog();
        for (const auto& t : store->Transactions()) {
            for (const auto& e : log().entries)
                EXPECT_EQ(e.line.find(t.receipt), std::string::npos) << row << ": a receipt in the log: " << e.line;
            for (const auto& r : server->reports())
                EXPECT_EQ(r.find(FakeStore::Signature(std::string(Settings::CLE_RECUS_MAGASIN), t.txn, t.product)),
                          std::string::npos)
                    << row << ": a receipt in an error report";
            EXPECT_EQ(journal.find(t.receipt), std::string::npos) << row << ": a receipt in the server log";
            // The exact count catches a second confirmation as well as a missing one. The event
            // log is cleared in fresh() and not in restart(), so the check spans all runs of the
            // row.
            EXPECT_EQ(platform::DeviceEventLog::Count("store.confirm " + t.product + " " + t.txn), t.confirmed ? 1u : 0u)
                << row << " " << t.txn;
            // A purchase may stay open only if the store handed it over at least once, so the shop
            // had its chance to deal with it.
            if (!t.confirmed) { EXPECT_GE(t.deliveries, 1) << row << ": an open transaction never delivered"; }
        }
    }

    std::shared_ptr<FakeStore> store;
    std::vector<std::string> gains;
    // Shared so that a callback still held by the shop can write to it at any time.
    std::shared_ptr<std::vector<bool>> answer = std::make_shared<std::vector<bool>>();
    std::string device;
    // The player's number once logged in, -1 before the first login of a row.
    std::int32_t numero = -1;
    int gemsAtStart = 0;
    // Counts confirmations made while the ledger had no entry, or an entry never validated; it
    // must stay 0.
    int confirmedUnvalidated = 0;
    std::size_t validationsBefore = 0;
    std::string storeKey = std::string(Settings::CLE_RECUS_MAGASIN);
};

// gems25: 250 + 10 gems (no promotion on it); gems10: 100.
constexpr int kGems25 = 260;
constexpr int kGems10 = 100;

// What a row plays and the exact outcome expected. Confirmed does not mean credited: a refused
// receipt ends with one confirmed transaction and 0 gems.
struct Row {
    std::string name;
    std::function<void(ShopRoadTest&)> play;
    std::vector<bool> caller;  // what the caller heard, in order
    std::size_t charges;       // transactions the store opened
    std::size_t confirmed;     // of them, confirmed at the end
    int credited;              // gems the server credited the player in all
    std::size_t dialogs;
    // A purchase handed over after a restart has no caller left to answer, so its gain is shown by
    // itself and listed here.
    std::vector<std::string> gainsAlone;  // gains played with no caller
};

TEST_F(ShopRoadTest, NoPurchaseIsLostOrDoubled) {
    ASSERT_TRUE(started);
    const std::vector<Row> rows = {
        {"happy_path",
         [](ShopRoadTest& t) {
             std::vector<std::string> social;
             Boutique::JournalAchatSocial = platform::Delegate<float, const std::string&>::lambda(
                 [&social](float prix, const std::string& devise) { social.push_back(std::to_string(prix) + devise); });
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
             // The delegate refers to a local vector, so it has to be emptied before this lambda
             // returns.
             Boutique::JournalAchatSocial = {};
             EXPECT_EQ(platform::DeviceEventLog::Count("attribution.event af_purchase"), 1u);
             // std::to_string writes a float with six decimals, so a price of 2.49 followed by EUR
             // becomes 2.490000EUR.
             EXPECT_EQ(social, std::vector<std::string>{"2.490000EUR"}) << "the store's price of the pack";
         },
         {true}, 1, 1, kGems25, 0, {}},
        {"replay_at_start_up",
         [](ShopRoadTest& t) {
             // Charged, and the process dies before the store hands the purchase over.
             t.store->Script(FakeStore::Outcome::Success, 30);
             EXPECT_TRUE(t.buy("gems10"));
             // One frame lets the purchase get under way, while the 30 in the script keeps the
             // handover from coming before the restart.
             t.frame();
             t.restart();
             t.settle();
         },
         {}, 1, 1, kGems10, 0, {"+ 100"}},
        {"duplicate_report_during_validation",
         [](ShopRoadTest& t) {
             FaultRule slow;
             slow.target = "VALIDE_PAIEMENT_MOBILE";
             slow.kind = FaultKind::Delay;
             // Holds the reply back long enough for the second report to arrive while the first
             // validation is still running.
             slow.delayMs = 400;
             t.server->faults().add(slow);
             EXPECT_TRUE(t.buy("gems25"));
             // Redelivering earlier would make the second report the first one, and the case would
             // not be tested.
             t.pumpUntil([] { return Boutique::ValidationsEnCours() == 1; });
             t.store->Redeliver("gems25");
             t.settle();
             EXPECT_EQ(t.validations(), 1u) << "the second report sends nothing";
             EXPECT_TRUE(t.logs().contains("[Boutique] ProcessPurchase paiement déjà en cours de validation -> PENDING"));
         },
         {true}, 1, 1, kGems25, 0, {}},
        {"duplicate_revalidated_ok",
         [](ShopRoadTest& t) {
             // Charged, handed over without a receipt: left open, the caller told no.
             t.store->Script(FakeStore::Outcome::NoReceipt);
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
             // The next purchase of the pack meets the open one: it is validated, not bought again.
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
         },
         {false, true}, 1, 1, kGems25, 0, {}},
        {"duplicate_revalidated_fail",
         [](ShopRoadTest& t) {
             t.store->Script(FakeStore::Outcome::NoReceipt);
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
             t.server->shop().setMode(ShopActions::Mode::Refuse);
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
             EXPECT_TRUE(t.logs().contains("[Boutique] DUPLICATE TRANSACTION, Valider le paiement coté serveur"));
             // Both calls reach the store, yet the row expects one charge: the second request
             // finds the transaction still open and gets that one back.
             EXPECT_EQ(platform::DeviceEventLog::Count("store.purchase"), 2u) << "never bought a second time";
         },
         {false, false}, 1, 1, 0, 1, {}},
        {"no_status_then_restart",
         [](ShopRoadTest& t) {
             // Set without a count, the mode is used up by the first validation: the row never
             // returns to Normal, and the validation after the restart must still succeed.
             t.server->shop().setMode(ShopActions::Mode::NoStatus);
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
             // Stops the row here if the list is empty, since the next line reads its first
             // element.
             ASSERT_EQ(t.store->Transactions().size(), 1u);
             EXPECT_FALSE(t.store->Transactions()[0].confirmed) << "no status says nothing: kept open";
             t.restart();
             t.settle();
             EXPECT_EQ(t.validations(), 2u);
         },
         {false}, 1, 1, kGems25, 0, {}},
        {"refused_receipt",
         [](ShopRoadTest& t) {
             // A store whose receipts the server cannot verify.
             t.storeKey = "another-key";
             // The store that fresh() built signs with the valid key; a new one has to be built to
             // use the changed key.
             t.restart();
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
             EXPECT_EQ(platform::DeviceEventLog::Count("attribution.event"), 0u);
         },
         {false}, 1, 1, 0, 0, {}},
        {"cancel",
         [](ShopRoadTest& t) {
             // A cancelled purchase answers false without a dialog, as the player chose it. The
             // declined one below also answers false but shows one dialog.
             t.store->Script(FakeStore::Outcome::Cancel);
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
         },
         {false}, 0, 0, 0, 0, {}},
        {"declined",
         [](ShopRoadTest& t) {
             t.store->Script(FakeStore::Outcome::Declined);
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
         },
         {false}, 0, 0, 0, 1, {}},
        {"time_out_then_restart",
         [](ShopRoadTest& t) {
             FaultRule hang;
             hang.target = "VALIDE_PAIEMENT_MOBILE";
             hang.kind = FaultKind::Hang;
             // A negative count keeps the rule in force until the faults are cleared, so a
             // repeated request would hang as well.
             hang.remaining = -1;
             t.server->faults().add(hang);
             EXPECT_TRUE(t.buy("gems25"));
             // The validation times out; the player gives up and the game is killed.
             ASSERT_TRUE(t.pumpUntil([&t] { return t.logs().contains("[ControllerExternalData] Timeout"); }, 0.5));
             // Cleared before the restart, or the validation of the replayed purchase would hang
             // like the first.
             t.server->faults().clear();
             ASSERT_EQ(t.store->Transactions().size(), 1u);
             EXPECT_FALSE(t.store->Transactions()[0].confirmed);
             t.restart();
             t.settle();
         },
         {}, 1, 1, kGems25, 0, {"+ 260"}},
        {"credited_reply_lost_then_reset",
         [](ShopRoadTest& t) {
             // The server credits but its reply never arrives. The -1 keeps this up for repeated
             // requests too, until the mode is set back.
             t.server->shop().setMode(ShopActions::Mode::LostReply, -1);
             EXPECT_TRUE(t.buy("gems25"));
             // The row goes on once the exchange has given up and asked for a game reset; the
             // large step gets there in fewer frames.
             ASSERT_TRUE(t.pumpUntil([&t] { return !t.resets.empty(); }, 0.5));
             t.server->shop().setMode(ShopActions::Mode::Normal);
             EXPECT_FALSE(t.store->Transactions()[0].confirmed);
             // The login after the reset validates what the store still holds open.
             t.resetAndLogIn();
             t.settle();
         },
         {}, 1, 1, kGems25, 0, {}},
        {"killed_after_the_server_credited",
         [](ShopRoadTest& t) {
             t.server->shop().setMode(ShopActions::Mode::LostReply, -1);
             EXPECT_TRUE(t.buy("gems25"));
             // Watches the server's own balance, so the restart comes after the credit and without
             // waiting for the client's time-out.
             ASSERT_TRUE(t.pumpUntil([&t] { return t.serverGems() - t.gemsAtStart == kGems25; }));
             t.server->shop().setMode(ShopActions::Mode::Normal);
             t.restart();
             t.settle();
             const auto e = t.server->shop().entry(t.store->Transactions()[0].txn);
             ASSERT_TRUE(e);
             // At least one validation lost its reply and one followed the restart, while the row
             // still expects 260 gems in all: the ledger answers the repeat without crediting
             // again. No gain is played, as the login's balance already held the gems.
             EXPECT_GE(e->validations, 2);
         },
         {}, 1, 1, kGems25, 0, {}},
        {"no_catalogue_record",
         [](ShopRoadTest& t) {
             t.store->Script(FakeStore::Outcome::NoReceipt);
             EXPECT_TRUE(t.buy("gems10"));
             t.settle();
             // A catalogue that no longer sells the pack: the store's own price goes with the receipt.
             ModelPaiements::paiements.erase(ModelPaiements::paiements.begin());
             ASSERT_FALSE(ModelPaiements::WithID("gems10"));
             t.store->Redeliver("gems10");
             t.settle();
             platform::Json payload;
             // The list still holds the requests of earlier rows, so the last match is kept, which
             // is the redelivered purchase.
             for (const auto& r : t.server->requests())
                 if (r.action == "VALIDE_PAIEMENT_MOBILE") payload = r.payload;
             EXPECT_EQ(payload["code_devise"], "EUR");
             // The tolerance absorbs the rounding of a price held as a float: 0.99 is then off by
             // about one part in a hundred million.
             EXPECT_NEAR(payload["prix_devise"].get<double>(), 0.99, 1e-6);
         },
         {false}, 1, 1, kGems10, 0, {"+ 100"}},
        {"two_buy_calls",
         [](ShopRoadTest& t) {
             // The refused call gets its own list, so its answer cannot mix with the one that the
             // row's table checks.
             auto second = std::make_shared<std::vector<bool>>();
             EXPECT_TRUE(t.buy("gems25"));
             EXPECT_FALSE(Boutique::BuyConsumable(
                 ModelPaiements::WithID("gems10"),
                 platform::Delegate<bool>::lambda([second](bool ok) { second->push_back(ok); })));
             EXPECT_EQ(*second, std::vector<bool>{false}) << "answered at once";
             t.settle();
             // Checked again once all is quiet: the end of the first purchase must not answer the
             // refused caller a second time.
             EXPECT_EQ(*second, std::vector<bool>{false});
         },
         {true}, 1, 1, kGems25, 0, {}},
        {"replay_crossing_a_new_purchase",
         [](ShopRoadTest& t) {
             t.store->Script(FakeStore::Outcome::Success, 30);
             EXPECT_TRUE(t.buy("gems10"));
             t.frame();
             // The next run: the old purchase is handed over as the player buys another pack.
             t.restart();
             // Two purchases are now in play and must not be mixed up: the caller hears about
             // gems25, gems10 arrives as a gain without a caller, and the credit is 100 + 260 =
             // 360.
             EXPECT_TRUE(t.buy("gems25"));
             t.settle();
         },
         {true}, 2, 2, kGems10 + kGems25, 0, {"+ 100"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fresh(r.name);
        answer->clear();
        // Taken after fresh(), so dialogs from the start-up do not count against the row.
        const std::size_t dialogsBefore = dialogs();
        r.play(*this);
        // Compares the whole list, so a missing answer, a second one or a wrong order fails as
        // much as a wrong value.
        EXPECT_EQ(*answer, r.caller);
        EXPECT_EQ(store->Transactions().size(), r.charges);
        std::size_t confirmed = 0;
        for (const auto& t : store->Transactions()) confirmed += t.confirmed;
        EXPECT_EQ(confirmed, r.confirmed);
        EXPECT_EQ(serverGems() - gemsAtStart, r.credited);
        // Server and client are compared separately: the server may have credited gems that the
        // client's display never took over.
        EXPECT_EQ(ModelJoueur::NbGems - gemsAtStart, r.credited) << "the balance the client shows";
        EXPECT_EQ(dialogs() - dialogsBefore, r.dialogs);
        EXPECT_EQ(gains, r.gainsAlone);
        // However the purchase ended, the flag must be down again, or the player could not buy any
        // more.
        EXPECT_FALSE(Boutique::AchatEnCours);
        checkTransactions(r.name);
        // Comes last because the dialog count and the receipt search read these entries; the next
        // row then searches its own lines.
        log().clear();
    }
}

}  // namespace
}  // namespace localserver::testing

namespace localserver::testing {
namespace {

TEST_F(ShopRoadTest, OneInitialisationAtATimeAndAResetDropsWhatWaited) {
    ASSERT_TRUE(started);
    fresh("init");
    auto readies = std::make_shared<std::vector<std::string>>();
    // Each caller signs its answer, plus for true and minus for false, so one list shows who was
    // answered, how and in which order.
    auto ready = [readies](std::string who) {
        return platform::Delegate<bool>::lambda([readies, who](bool ok) { readies->push_back(who + (ok ? "+" : "-")); });
    };
    auto catalogues = [this] {
        std::size_t n = 0;
        for (const auto& r : server->requests()) n += r.action == "GET_PAIEMENT_MOBILE";
        return n;
    };

    // A new process's store: the second call, forced, waits for the first.
    Boutique::ResetForTesting();
    newStore();
    // The start-up in fresh() has already initialised a store; clearing the events leaves those of
    // the calls below to be counted.
    platform::DeviceEventLog::Clear();
    // The server's request list is never cleared here, so the number of catalogue requests is
    // taken as a difference.
    const std::size_t before = catalogues();
    Boutique::InitialiserBoutique(ready("a"), false);
    Boutique::InitialiserBoutique(ready("b"), true);
    settle();
    EXPECT_EQ(*readies, (std::vector<std::string>{"a+", "b+"}));
    EXPECT_EQ(platform::DeviceEventLog::Count("store.init "), 1u);
    EXPECT_EQ(catalogues() - before, 1u);

    // A purchase that waits for the initialisation counts as under way.
    Boutique::ResetForTesting();
    newStore();
    answer->clear();
    EXPECT_TRUE(buy("gems25"));
    EXPECT_TRUE(Boutique::AchatEnCours);
    EXPECT_FALSE(buy("gems10"));
    settle();
    // The refused gems10 is answered inside its call, before any frame runs, so its false comes
    // ahead of the true for gems25.
    EXPECT_EQ(*answer, (std::vector<bool>{false, true}));
    EXPECT_EQ(platform::DeviceEventLog::Count("store.purchase"), 1u);

    // A reset drops the callers still waiting: a late answer reaches none.
    readies->clear();
    Boutique::InitialiserBoutique(ready("stale"), true);
    // No frame runs between the two calls, so the initialisation is still pending when the reset
    // drops its caller. The settle that follows gives a late answer the time to show up.
    Boutique::ResetBoutique();
    settle();
    EXPECT_TRUE(readies->empty());
    // A reset must not leave the shop believing that an initialisation is still running, or this
    // caller would wait for ever.
    Boutique::InitialiserBoutique(ready("after"), true);
    settle();
    EXPECT_EQ(*readies, std::vector<std::string>{"after+"});
    checkTransactions("init");
}

}  // namespace
}  // namespace localserver::testing
