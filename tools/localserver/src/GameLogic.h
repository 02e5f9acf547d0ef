#pragma once
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "AccountPages.h"
#include "DailyBonusActions.h"
#include "Fixtures.h"
#include "MailActions.h"
#include "Match3Actions.h"
#include "SocialHubActions.h"
#include "PlayerStore.h"
#include "platform/Json.h"

namespace localserver {

// One request as the server read it: the clear form fields and, for a ciphered
// form, the deciphered payload merged over them.
struct ActionRequest {
    platform::Json fields = platform::Json::object();
    long long xmlId = 0;
    std::string uid;
    std::string session;

    std::string text(const char* key) const;
    std::optional<long long> integer(const char* key) const;
};

// A reply before it goes on the wire. serviceKey/idKey say where the echoed
// request id sits, so a fault can spoil it; an empty serviceKey means the top level.
struct ActionReply {
    platform::Json body = platform::Json::object();
    std::string serviceKey;
    std::string idKey;
    std::string plainText;  // when set, sent as it is instead of the body (an error marker)
};

// The game side of the server: player accounts, levels and the replies of each
// action. Thread-safe: every action runs under one lock, reads of the player
// state included, so two requests of one player never lose each other's change.
class GameLogic {
public:
    using Clock = std::function<long long()>;  // Unix seconds
    using Log = std::function<void(const std::string&)>;
    GameLogic(const Fixtures& fixtures, PlayerStore& players, Clock clock, Log log = {});
    // Every draw from then on (session ids, the slot machine) follows the
    // seed: two runs seeded alike hand out the same sessions and spins.
    void seed(std::uint64_t seed);

    ActionReply init(const ActionRequest& request);
    ActionReply login(const ActionRequest& request, bool versionTwo);
    ActionReply match3(const ActionRequest& request);
    ActionReply match3Light(const ActionRequest& request);
    ActionReply receptionVie(const ActionRequest& request);
    ActionReply videoM3(const ActionRequest& request);
    ActionReply sharedObject(const ActionRequest& request);
    ActionReply changeLangue(const ActionRequest& request);
    ActionReply syncGameService(const ActionRequest& request);
    ActionReply dailyBonus(const ActionRequest& request);
    // The push opt-in's answers: service 1 (question answered), 2 (registration id).
    ActionReply popupNotifs(const ActionRequest& request);
    // The postal profile: pages 1-3 (choix 2-4), e-mail check (5), password (8),
    // else the player's record and the country list.
    ActionReply profil(const ActionRequest& request);
    // The in-game mailbox: GET_MESSAGES and SEND_MESSAGES (MailActions).
    ActionReply getMessages(const ActionRequest& request);
    ActionReply sendMessages(const ActionRequest& request);
    // The framed account pages: the form (sent: null), or the answer to the
    // form sent; action is the address the form posts to.
    std::string profilePage(const std::string& session, const AccountPages::Champs* envoi, const std::string& action);
    std::string writeMessagePage(const std::string& session, const AccountPages::Champs* envoi,
                                 const std::string& action);
    std::vector<MailActions::Envoi> sentMails() const;
    // The social hub and its slot machine (SOCIAL, SocialHubActions); a scripted
    // draw of none answers a spin without one.
    ActionReply social(const ActionRequest& request);
    // The cups a player won in levels during this run (the contest's count).
    int cupsOf(long long idj) const;
    void scriptSocialDraw(std::optional<SocialHubActions::Draw> draw);
    void seedSocialDraws(std::uint64_t seed);
    // Friends' token requests: the fixture, or the start a test sets.
    bool loadTokenRequests(const std::string& folder, std::string* error);
    void setTokenRequests(TokenRequests::Start start);

    // The account link (CONNECT_FB_MOBILE, ConnectFBActions.cpp): the token
    // must be the graph's for "fb_id"; outcome 3 credits the gems offered.
    ActionReply connectFB(const ActionRequest& request, const class GraphRoutes& graph);
    // The outcomes of the next links: "1", "2-3" (step 1 then the
    // confirmation), "2-1", "4", "7"; "" (the default): 3, then 4 once linked.
    void setConnectMode(std::string mode);
    // The level's switches (Match3Actions::isMode); false for an unknown one.
    bool setMatch3Mode(const std::string& mode);
    // The cup contest's roll-over: every player's cups back to zero.
    void resetCups();
    // The Facebook id a player linked, "" when none.
    std::string fbLinkOf(long long idj) const;

    struct NotifAnswer {
        long long idj = 0;
        int service = 0;
        std::optional<std::string> notifId;  // service 2 only
    };
    std::vector<NotifAnswer> notifAnswers() const;
    // Replies that only acknowledge: {service: {idKey: id, ...extra}}.
    ActionReply acknowledge(const ActionRequest& request, const std::string& serviceKey, const std::string& idKey,
                            const platform::Json& extra = nullptr);

    // Changes the session's player under the one lock and writes it; nothing
    // without a logged-in player. The shop's validations credit gems this way.
    // With a section, the player and the section are written in one write, so a
    // crash keeps both or neither (the shop's ledger and its credit).
    std::optional<PlayerState> changePlayer(const std::string& session, const std::function<void(PlayerState&)>& change,
                                            const std::string& section = {}, const platform::Json& value = nullptr);
    // The file the players and the other books are written to.
    PlayerStore& store() { return players_; }

    // The player a session belongs to, once it logged in.
    std::optional<long long> playerOfSession(const std::string& session) const;
    // The language the player plays in (the server's default for one unknown).
    std::string languageOf(long long idj) const;
    // The gems the login promises for a completed profile.
    int profileBonus() const;
    // A session INIT gave out or a player logged in with.
    bool knowsSession(const std::string& session) const;

    // The player number the client shows and sends back, from the account number.
    long long visibleNumber(long long idj) const { return idj + fixtures_.uidAdd(); }
    // Reads "no_joueur_a_decoder": three check characters, "-", digits grouped by "-";
    // nothing when the check characters do not match the digits.
    std::optional<long long> decodePlayerNumber(const std::string& text) const;

private:
    platform::Json levelObject(const PlayerState& player, const std::string& cas, int init);
    // The fixtures' start-up messages and promotion, when their switch is on.
    void addStartupPopups(platform::Json& login, const platform::Json& heure) const;
    platform::Json capital(const PlayerState& player) const;
    // The session's player, with the lives that came back since last time; none
    // for an empty or unknown session. Under the lock.
    std::optional<PlayerState> playerOf(const ActionRequest& request);
    void refillLives(PlayerState& player, long long now) const;
    void loseLife(PlayerState& player, long long now) const;
    // Keeps a save record of the level being played so a later display resumes it.
    bool storeProgress(PlayerState& player, const platform::Json& record) const;
    // The checks of every save record of the request; the reason it is refused, or none.
    std::optional<std::string> recordRefused(const PlayerState& player, const ActionRequest& request) const;
    std::string newSession();
    // The home screen's part of the login: news cards and offer timed from now,
    // the daily bonus on a day's first visit, the opt-in on the first login.
    void addHomeParts(platform::Json& login, const PlayerState& player, bool isNew,
                      const std::optional<platform::Json>& bonus);

    const Fixtures& fixtures_;
    PlayerStore& players_;
    mutable std::mutex mutex_;
    std::map<std::string, long long> sessionPlayers_;  // session -> idj, after login
    std::deque<std::string> sessionOrder_;             // sessionPlayers_ keys, oldest first
    std::set<std::string> issuedSessions_;             // sessions INIT gave out, that may log in
    std::deque<std::string> issuedOrder_;              // issuedSessions_, oldest first
    DailyBonusActions dailyBonus_;
    std::vector<NotifAnswer> notifAnswers_;
    std::map<long long, platform::Json> profiles_;     // idj -> profile record, this run only
    std::string connectMode_;
    std::map<long long, std::string> fbLinks_;         // idj -> Facebook id, this run only
    MailActions mail_{fixtures_};
    SocialHubActions social_;
    Match3Actions match3_;
    std::mt19937_64 rng_;
    Clock clock_;
    Log log_;
};

long long unixNow();

}  // namespace localserver
