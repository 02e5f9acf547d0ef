#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameLogic.h"
#include "platform/Json.h"

namespace localserver {

// The shop's actions: the catalogue (fixtures/shop.json, valid for "duree"
// seconds from now) and the validation of store receipts. Validation keeps a
// ledger by transaction, kept in the player file's "shop" section and written
// with the credit it gives in one write (a ledger of shop_ledger.json from an
// earlier run is read when the section is missing): the receipt's
// signature and product are checked, a new transaction is credited once, a
// known one answers "OK" with the balances and nothing more. Test modes
// spoil the next validations' replies (after crediting where a real server
// would have). Thread-safe.
class ShopActions {
public:
    enum class Mode {
        Normal,
        NoStatus,   // credited; the reply has no "status"
        ZeroId,     // credited; the reply's "xml_id" is 0
        LostReply,  // credited; the reply is garbage
        Refuse,     // "FAIL" without looking at the receipt
        // The next loyalty purchases instead of the validations:
        FideliteRefus,    // "cas" 2, nothing traded
        FideliteSansCas,  // traded; the reply has no "cas"
    };
    struct Entry {
        std::string txn;
        std::string product;
        long long idj = 0;
        int gems = 0;
        int crowns = 0;
        bool credited = false;  // else refused
        int validations = 0;    // requests that named it
    };

    ShopActions(GameLogic& logic, GameLogic::Clock clock, GameLogic::Log log);
    // Reads the catalogue fixture and the ledger of an earlier run. False, with
    // the reason, when the fixture is malformed (a missing one is an empty shop).
    bool load(const std::filesystem::path& fixtures, const std::filesystem::path& dataDir, std::string* error);

    ActionReply catalogue(const ActionRequest& request);
    ActionReply validate(const ActionRequest& request);
    // ACHAT_FIDELITE: loyalty offer "offre" of the catalogue trades its crowns
    // for its gems; "cas" 0 with the balances, 1 when the crowns are short.
    ActionReply fidelite(const ActionRequest& request);
    // Crowns given by hand (tests, scenarios).
    void addCrowns(long long idj, int crowns);
    // The player's one crown balance, which the PP exchange spends too: a
    // player met for the first time holds start crowns.
    void setStartCrowns(int crowns);
    // Takes n crowns when the balance holds them; false and nothing taken otherwise.
    bool spendCrowns(long long idj, int n);

    // UPDATE_INFOS_PACKS_PAYMENTS: the player's own offers, "welcome_offer" 1
    // while welcome packs are left to him (each credited welcome pack takes one),
    // "free_offer" from his free-offer flag.
    ActionReply offresPaiements(const ActionRequest& request);
    // The login's commercial offers seen from this player: a promotion's picture
    // address made absolute under base, a welcome offer's "reste" his own count.
    void completerLogin(ActionReply& login, const std::string& session, const std::string& base) const;
    // Welcome packs left to a player (the fixture's "welcome_reste" until he buys).
    int welcomeLeft(long long idj) const;
    void setWelcomeLeft(long long idj, int n);
    void setFreeOffer(long long idj, bool on);

    // A pack picture under images/paiements/ (its name before ".jpg"): a
    // generated picture of its own; a name starting "absent" has none (404).
    static std::optional<std::string> PackPicture(const std::string& path);

    void setMode(Mode mode, int count = 1);
    static std::optional<Mode> modeFromName(const std::string& name);
    std::optional<Entry> entry(const std::string& txn) const;
    std::vector<Entry> ledger() const;
    int crownsOf(long long idj) const;

private:
    // The pack a store product id names: either form of a pack's id, the welcome pack exactly.
    const platform::Json* pack(const std::string& productId) const;
    platform::Json bookLocked() const;
    void saveLocked() const;
    // Adds gems to the session's player and writes him with the ledger in one write.
    std::optional<PlayerState> creditLocked(const std::string& session, int gems);

    GameLogic& logic_;
    GameLogic::Clock clock_;
    GameLogic::Log log_;
    platform::Json catalogue_ = platform::Json::object();
    bool persisted_ = false;  // with a data folder
    mutable std::mutex mutex_;
    std::map<std::string, Entry> ledger_;
    std::map<long long, int> crowns_;
    int startCrowns_ = 0;
    // The balance of a player, made with the start crowns when he has none yet.
    int& crownsLocked(long long idj);
    std::map<long long, int> welcomeLeft_;
    std::map<long long, bool> freeOffer_;
    int welcomeLeftLocked(long long idj) const;
    Mode mode_ = Mode::Normal;
    int modeCount_ = 0;
    Mode fideliteMode_ = Mode::Normal;
    int fideliteCount_ = 0;
};

}  // namespace localserver
