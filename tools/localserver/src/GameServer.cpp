#include "GameServer.h"

#include "LevelActions.h"

#include <httplib.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <sstream>
#include <chrono>
#include <sstream>

#include "GeneratedMedia.h"
#include "foundation/SecretFields.h"
#include "net/ControllerExternalData.h"
#include "net/EncodageURL.h"
#include "net/ParamServeur.h"
#include "net/Settings.h"
#include "net/Vigenere.h"

namespace localserver {

using platform::Json;

namespace {
constexpr const char* kControlPrefix = "__control/";
constexpr std::size_t kMaxRecords = 2000;
constexpr std::size_t kMaxReports = 2000;
constexpr std::size_t kMaxReportBytes = 16 * 1024 * 1024;  // all reports kept, oldest dropped first
constexpr std::size_t kMaxLogText = 4000;
constexpr std::size_t kMaxKeyOwners = 64;
// Workers enough for a burst of a few hundred requests, some of them held by a
// fault, to be answered rather than left waiting in the queue.
constexpr std::size_t kWorkers = 64;
constexpr int kBacklog = 512;

bool isLoopbackPeer(const std::string& addr) {
    return addr.rfind("127.", 0) == 0 || addr == "::1" || addr == "::ffff:127.0.0.1";
}

std::string stripSlash(const std::string& path) { return path.empty() || path[0] != '/' ? path : path.substr(1); }

void sendJson(httplib::Response& res, const std::string& body) {
    res.status = 200;
    res.set_content(body, "application/json; charset=utf-8");
}

// The number of a track file name such as "track_07.wav", or -1.
int trackOf(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.size() != 12 || name.rfind("track_", 0) != 0 || name.substr(8) != ".wav") return -1;
    if (name[6] < '0' || name[6] > '9' || name[7] < '0' || name[7] > '9') return -1;
    return (name[6] - '0') * 10 + (name[7] - '0');
}

// The level of a level picture's address such as "images/tavra_sd/levels/level_3.png", or -1.
int levelImageOf(const std::string& path) {
    const std::string dossier = "/levels/level_";
    const auto at = path.find(dossier);
    if (path.rfind("images/", 0) != 0 || at == std::string::npos || path.size() < 4 ||
        path.compare(path.size() - 4, 4, ".png") != 0)
        return -1;
    const std::string chiffres = path.substr(at + dossier.size(), path.size() - 4 - at - dossier.size());
    if (chiffres.empty() || chiffres.size() > 4 || chiffres.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoi(chiffres);
}

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

Formulaire readForm(const std::string& body) {
    Formulaire form;
    for (auto& champ : Formulaire::DecodeURL(body)) form.AddField(std::move(champ.nom), std::move(champ.valeur));
    return form;
}

std::string valueOf(const Formulaire& form, std::string_view name) {
    const std::string* v = form.Valeur(name);
    return v ? *v : std::string();
}

// The fields as "name=value&...", secrets masked (by name, and inside the
// values), for the log. Personal forms (the postal profile, the push
// registration id) show their field names only.
std::string redacted(const Formulaire& form, bool personnel = false) {
    std::string out;
    for (const auto& champ : form.Champs()) {
        if (!out.empty()) out.push_back('&');
        out += champ.nom + "=";
        const bool nomSeul = personnel && champ.nom != "choix" && champ.nom != "service" && champ.nom != "xml_id" &&
                             champ.nom != "uid";
        out += SecretFields::IsSecretName(champ.nom) || nomSeul ? std::string(SecretFields::kMask)
                                                                : SecretFields::MaskText(champ.valeur);
    }
    return out;
}

std::string clipped(std::string text) {
    if (text.size() > kMaxLogText) text = text.substr(0, kMaxLogText) + "...";
    return text;
}

// Request ids the client draws fit the cipher key; ids out of that range never key a payload.
bool isKeyId(long long id) { return id >= 0 && id <= INT32_MAX; }
}  // namespace

GameServer::GameServer(ServerOptions options) : options_(std::move(options)) {}

GameServer::~GameServer() { stop(); }

bool GameServer::isLoopbackHost(const std::string& host) {
    return host == "127.0.0.1" || host == "::1" || host == "localhost";
}

std::string GameServer::baseUrl() const {
    if (boundHost_ == "::1") return "http://[::1]:" + std::to_string(port_) + "/";
    return "http://" + boundHost_ + ":" + std::to_string(port_) + "/";
}

bool GameServer::start(std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    if (http_) return fail("already started");
    if (!isLoopbackHost(options_.host)) return fail("refusing to serve on " + options_.host + ": loopback only");
    boundHost_ = options_.host == "localhost" ? "127.0.0.1" : options_.host;
    std::string why;
    if (!fixtures_.load(options_.fixtures, &why)) return fail(why);
    if (!graph_.load(options_.fixtures, &why)) return fail(why);

    players_ = std::make_unique<PlayerStore>(options_.dataDir.empty() ? std::filesystem::path()
                                                                        : options_.dataDir / "players.json");
    std::string playersNote;
    const auto loaded = players_->load(&playersNote);
    if (loaded == PlayerStore::Loaded::Failed) return fail(playersNote);
    if (!learnEndpoints(&why)) return fail(why);
    logic_ = std::make_unique<GameLogic>(fixtures_, *players_, options_.clock,
                                         [this](const std::string& line) { log_.line(line); });
    if (options_.seed) logic_->seed(*options_.seed);
    if (!logic_->loadTokenRequests(options_.fixtures.string(), &why)) return fail(why);
    shop_ = std::make_unique<ShopActions>(*logic_, options_.clock, [this](const std::string& line) { log_.line(line); });
    if (!shop_->load(options_.fixtures, options_.dataDir, &why)) return fail(why);
    cave_ = std::make_unique<CaveActions>([this] { return options_.clock ? options_.clock() : unixNow(); },
                                          [this] { return baseUrl(); }, [this](const std::string& line) { log_.line(line); });
    if (!cave_->load(options_.fixtures.string(), &why)) return fail(why);
    // One crown balance: the shop's, which the PP exchange shows and spends.
    shop_->setStartCrowns(cave_->startCrowns());
    cave_->setCrowns([this](long long idj) { return shop_->crownsOf(idj); },
                     [this](long long idj, int n) { return shop_->spendCrowns(idj, n); });
    invites_ = std::make_unique<InviteActions>([this](const std::string& line) { log_.line(line); });
    ranking_ = std::make_unique<RankingActions>(
        *players_, [this] { return options_.clock ? options_.clock() : unixNow(); },
        [this](long long idj) { return logic_->cupsOf(idj); }, [this](const std::string& line) { log_.line(line); });
    ranking_->invite = [this](const ActionRequest& r, std::optional<long long> idj) { return invites_->ranking(r, idj); };
    ranking_->fbOf = [this](long long idj) { return logic_->fbLinkOf(idj); };
    if (!ranking_->listes().load(options_.fixtures.string(), &why)) return fail(why);
    lives_ = std::make_unique<LivesActions>([this](const std::string& line) { log_.line(line); });
    if (!lives_->load(options_.fixtures.string(), &why)) return fail(why);
    // Lives from friends fill up to the maximum, as the clock's refill does.
    lives_->connect({invites_.get(), [this](long long idj) { return logic_->fbLinkOf(idj); },
                     [this](const std::string& session, int offertes, int& ajoutees) {
                         return logic_->changePlayer(session, [offertes, &ajoutees](PlayerState& p) {
                             ajoutees = std::clamp(p.livesMax - p.lives, 0, offertes);
                             p.lives += ajoutees;
                             if (p.lives >= p.livesMax) p.nextLifeAt = 0;
                         });
                     }});
    feeds_ = std::make_unique<FeedActions>(*logic_, [this] { return options_.clock ? options_.clock() : unixNow(); },
                                           [this](const std::string& line) { log_.line(line); });
    contest_ = std::make_unique<ContestActions>([this] { return options_.clock ? options_.clock() : unixNow(); },
                                                [this] { logic_->resetCups(); },
                                                [this](long long idj) { return logic_->cupsOf(idj); },
                                                [this](const std::string& line) { log_.line(line); });
    if (!contest_->load(options_.fixtures.string(), &why)) return fail(why);
    ranking_->finConcours = [this](const ActionRequest& r, std::optional<long long> idj) {
        return contest_->finConcours(r, idj);
    };
    winners_ = std::make_unique<WinnersActions>([this] { return baseUrl(); });
    if (!winners_->load(options_.fixtures.string(), &why)) return fail(why);
    log_.open(options_.dataDir.empty() ? std::filesystem::path() : options_.dataDir / "server.log",
              options_.quiet);
    if (loaded == PlayerStore::Loaded::KeptAside) log_.line("[localserver] " + playersNote + "; starting without accounts");

    http_ = std::make_unique<httplib::Server>();
    // Without the library's SO_REUSEPORT: a second server on a taken port must
    // fail, not share the port and half the requests.
    listenSocket_ = -1;
    http_->set_socket_options([this](socket_t sock) {
        listenSocket_ = sock;
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // A fixed receive buffer (accepted sockets inherit it): of an upload cut off
        // at the body limit, the kernel then holds a little more, not tens of MB.
        int buffer = 256 * 1024;
        setsockopt(sock, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
    });
    http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    installRoutes();
    port_ = options_.port == 0 ? http_->bind_to_any_port(boundHost_)
                               : (http_->bind_to_port(boundHost_, options_.port) ? options_.port : -1);
    if (port_ <= 0) {
        http_.reset();
        port_ = 0;
        return fail("cannot bind " + boundHost_ + (options_.port ? " port " + std::to_string(options_.port) : ""));
    }
    // The library listens with a backlog of 5, which drops connections of a
    // burst the accept loop has not taken yet; listening again raises it.
    if (listenSocket_ >= 0 && ::listen(listenSocket_, kBacklog) != 0)
        log_.line(std::string("[localserver] cannot raise the listen backlog: ") + std::strerror(errno));
    stopping_ = false;
    replies_.open();
    // Already bound: connections made before the loop runs wait in the backlog.
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // stop() only reaches a loop that is running: wait for it (bounded) so that a
    // stop right after start never leaves the loop behind.
    for (int i = 0; i < 2000 && !http_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!http_->is_running()) {
        http_->stop();
        if (thread_.joinable()) thread_.join();
        http_.reset();
        return fail("the HTTP loop did not start");
    }
    log_.line("[localserver] serving " + baseUrl() + " (" + std::to_string(fixtures_.levels().size()) +
              " levels, " + std::to_string(players_->size()) + " players, cipher " +
              (options_.cipherReplies ? "on" : "off for replies") + ")");
    return true;
}

void GameServer::stop() {
    if (!http_) return;
    {
        std::lock_guard lock(holdMutex_);
        stopping_ = true;
    }
    holdCv_.notify_all();
    replies_.shutdown();
    http_->stop();
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

GameServer::HoldEnd GameServer::holdFor(int ms) {
    std::unique_lock lock(holdMutex_);
    const std::uint64_t released = releases_;
    holdCv_.wait_for(lock, std::chrono::milliseconds(std::max(0, ms)),
                     [&] { return stopping_.load() || releases_ != released; });
    if (stopping_) return HoldEnd::Stopping;
    return releases_ != released ? HoldEnd::Released : HoldEnd::Elapsed;
}

std::vector<RequestRecord> GameServer::requests() const {
    std::lock_guard lock(stateMutex_);
    return {requests_.begin(), requests_.end()};
}

std::vector<std::string> GameServer::reports() const {
    std::lock_guard lock(stateMutex_);
    return {reports_.begin(), reports_.end()};
}

void GameServer::record(RequestRecord r) {
    std::lock_guard lock(stateMutex_);
    requests_.push_back(std::move(r));
    if (requests_.size() > kMaxRecords) requests_.pop_front();
}

void GameServer::rememberKey(const std::string& session, const std::string& uid, long long xmlId) {
    std::lock_guard lock(stateMutex_);
    const std::string owner = session + '\n' + uid;
    if (!keyIds_.count(owner)) {
        keyOwners_.push_back(owner);
        // Old sessions are dropped first; a client only ever keys with a recent id.
        while (keyOwners_.size() > kMaxKeyOwners) {
            keyIds_.erase(keyOwners_.front());
            keyOwners_.pop_front();
        }
    }
    auto& ids = keyIds_[owner];
    if (std::find(ids.begin(), ids.end(), xmlId) != ids.end()) return;
    ids.push_back(xmlId);
    while (ids.size() > 4) ids.pop_front();
}

std::optional<Json> GameServer::readCipheredPayload(const Formulaire& form) {
    const std::string* crDatas = form.Valeur("cr_datas");
    if (!crDatas) return std::nullopt;
    const std::string uid = valueOf(form, "uid");
    const std::string session = valueOf(form, "session");
    // The key is the id of a reply the client accepted or a retry asked for; the
    // server cannot know which, so it tries what it answered lately, then 0.
    std::vector<long long> candidates;
    {
        std::lock_guard lock(stateMutex_);
        for (const auto& [owner, ids] : keyIds_) {
            if (owner == session + '\n' + uid) candidates.insert(candidates.end(), ids.rbegin(), ids.rend());
        }
        for (const auto& [owner, ids] : keyIds_) {
            if (owner != session + '\n' + uid) candidates.insert(candidates.end(), ids.rbegin(), ids.rend());
        }
    }
    candidates.push_back(0);
    for (long long id : candidates) {
        if (!isKeyId(id)) continue;
        auto payload = platform::parseJson(
            Vigenere::DecrypteVigenere(*crDatas, ControllerExternalData::GetSecureKey(static_cast<std::int32_t>(id)), false));
        if (!payload || !payload->is_object()) continue;
        auto clearMatches = [&](const char* key, const std::string& clear) {
            auto it = payload->find(key);
            if (it == payload->end()) return false;
            if (it->is_null()) return clear.empty();
            if (it->is_string()) return it->get<std::string>() == clear;
            return it->dump() == clear;
        };
        if (clearMatches("uid", uid) && (clearMatches("session", session) || !form.Contient("session")))
            return payload;
    }
    return std::nullopt;
}

bool GameServer::learnEndpoints(std::string* error) {
    // The client's own table says where each action posts: fill it from the
    // fixture's address object, read the paths back, then put the built-in values back.
    const std::string root = "http://localserver.invalid/";
    ParamServeur::SetURLBase(root);
    const bool filled = ParamServeur::Init(fixtures_.init()["ij"]["v"]);
    routes_.clear();
    reportPaths_.clear();
    if (filled) {
        for (int n = 0; n < NB_ACTIONS_SERVEUR; ++n) {
            const auto action = static_cast<ActionsServeur>(n);
            std::string url = ParamServeur::GetURL(action);
            if (url.rfind(root, 0) != 0) continue;  // DECO, or an absolute address elsewhere
            std::string path = url.substr(root.size());
            if (action == ActionsServeur::ERROR_LOGGER || action == ActionsServeur::ERROR_LOGGER_2)
                reportPaths_[path] = std::string(NomAction(action));
            else
                routes_[path] = Route{action, std::string(NomAction(action)), ControllerExternalData::EstCryptee(action), {}};
        }
    }
    ParamServeur::RestaurerValeursIntegrees();
    if (!filled) {
        if (error) *error = "init.json: the client refuses its address object";
        return false;
    }
    routes_[std::string(Settings::CHEMIN_INIT)] =
        Route{ActionsServeur::INIT, "INIT", ControllerExternalData::EstCryptee(ActionsServeur::INIT), {}};
    reportPaths_[std::string(Settings::CHEMIN_LOG_ERREURS)] = std::string(NomAction(ActionsServeur::ERROR_LOGGER));
    return true;
}

void GameServer::installRoutes() {
    // One request a connection. After a refused body the library would read
    // whatever the client goes on sending as further requests, line by line; a
    // closed connection takes nothing more. (An idle kept-alive connection would
    // also hold a worker that stop() waits for.)
    http_->set_keep_alive_max_count(1);

    using A = ActionsServeur;
    GameLogic& g = *logic_;
    // Features that later grow their own play answer with an empty state for now.
    auto ack = [&g](const char* service, const char* id, Json extra = nullptr) {
        return [&g, service, id, extra](const ActionRequest& r) { return g.acknowledge(r, service, id, extra); };
    };
    // Without a logged-in player (or, for the catalogue the client may ask for
    // before its login, a session INIT gave out) the disconnect marker, as every
    // action that needs a player answers.
    using Handler = std::function<ActionReply(const ActionRequest&)>;
    auto deco = [] {
        ActionReply a;
        a.plainText = "ERREUR SITE DECO";
        return a;
    };
    auto needsPlayer = [&g, deco](Handler h) {
        return [&g, deco, h](const ActionRequest& r) { return g.playerOfSession(r.session) ? h(r) : deco(); };
    };
    auto needsSession = [&g, deco](Handler h) {
        return [&g, deco, h](const ActionRequest& r) { return g.knowsSession(r.session) ? h(r) : deco(); };
    };
    const std::map<A, Handler> handlers = {
        {A::INIT,
         [this, &g](const ActionRequest& r) {
             ActionReply a = g.init(r);
             // The level pictures' and the music's roots as addresses under this
             // server, as a real server gives its own; the client adds nothing to them.
             auto& v = a.body["ij"]["v"];
             for (const char* cle : {"f2", "f3"}) {
                 auto it = v.find(cle);
                 if (it == v.end() || !it->is_array() || it->empty() || !(*it)[0].is_string()) continue;
                 const std::string racine = (*it)[0].get<std::string>();
                 if (racine.rfind("http://", 0) != 0 && racine.rfind("https://", 0) != 0) (*it)[0] = baseUrl() + racine;
             }
             return a;
         }},
        {A::LOGIN, [this, &g](const ActionRequest& r) { return loginVu(r, g.login(r, false)); }},
        {A::LOGIN_V2, [this, &g](const ActionRequest& r) { return loginVu(r, g.login(r, true)); }},
        {A::MATCH3,
         [this, &g](const ActionRequest& r) {
             ActionReply a = g.match3(r);
             lives_->addToMatch3(a, r, g.playerOfSession(r.session));
             contest_->addToMatch3(a);
             return a;
         }},
        {A::SERVICE_M3_SAVE_EN_COURS, [&g](const ActionRequest& r) { return g.match3Light(r); }},
        {A::RECEPTION_VIE,
         [this, &g](const ActionRequest& r) {
             ActionReply a = g.receptionVie(r);
             lives_->addToReceptionVie(a, r, g.playerOfSession(r.session));
             return a;
         }},
        {A::SERVICE_VIDEOS_M3, [&g](const ActionRequest& r) { return g.videoM3(r); }},
        {A::SHARED_OBJECT, [&g](const ActionRequest& r) { return g.sharedObject(r); }},
        {A::CHANGE_LANGE, [&g](const ActionRequest& r) { return g.changeLangue(r); }},
        {A::GET_PAIEMENT_MOBILE, needsSession([this](const ActionRequest& r) { return shop_->catalogue(r); })},
        {A::VALIDE_PAIEMENT_MOBILE, [this](const ActionRequest& r) { return shop_->validate(r); }},
        {A::ACHAT_FIDELITE, [this](const ActionRequest& r) { return shop_->fidelite(r); }},
        {A::SYNC_GS, needsPlayer([&g](const ActionRequest& r) { return g.syncGameService(r); })},
        {A::LIVRAISON_TICKETS, needsPlayer([this](const ActionRequest& r) { return winners_->livraisonTickets(r); })},
        {A::DAILY_BONUS, [&g](const ActionRequest& r) { return g.dailyBonus(r); }},
        {A::SAVE_CONVERSION_DATA, needsPlayer(ack("appsflyer_pushapi", "xml_id"))},
        {A::POPUP_NOTIFS, [&g](const ActionRequest& r) { return g.popupNotifs(r); }},
        {A::PROFIL, [&g](const ActionRequest& r) { return g.profil(r); }},
        {A::OUVERTURE_BOUTIQUE_FB, needsPlayer(ack("blocage_session_boutique_fb", "xml_id"))},
        {A::UPDATE_INFOS_PACKS_PAYMENTS, [this](const ActionRequest& r) { return shop_->offresPaiements(r); }},
        {A::GET_MESSAGES, [&g](const ActionRequest& r) { return g.getMessages(r); }},
        {A::SEND_MESSAGES, [&g](const ActionRequest& r) { return g.sendMessages(r); }},
        {A::FB_VIE,
         [this, &g](const ActionRequest& r) {
             ActionReply a = invites_->fbVie(r, g.playerOfSession(r.session));
             lives_->answer(a, r, g.playerOfSession(r.session));
             return a;
         }},
        // SOCIAL serves two features: friends' requests ("filtre", "invite") and the hub's slot machine.
        {A::SOCIAL,
         [this, &g](const ActionRequest& r) {
             if (InviteActions::isSocialCase(r.text("cas"))) return invites_->social(r, g.playerOfSession(r.session));
             return g.social(r);
         }},
        {A::RANKING,
         [this, &g](const ActionRequest& r) {
             // The pages show the contest whose end the contest's feature keeps.
             if (const long long fin = contest_->fin(); fin > 0) ranking_->setContestEnd(fin);
             return ranking_->ranking(r, g.playerOfSession(r.session));
         }},
        {A::FB_FEED, [this](const ActionRequest& r) { return feeds_->fbFeed(r); }},
        {A::CONNECT_FB_MOBILE, [this](const ActionRequest& r) { return logic_->connectFB(r, graph_); }},
        // The balances the shop's other validation path reads: piggy bank, crowns, gems.
        {A::UPDATE_PAYMENTS, needsPlayer([this, &g](const ActionRequest& r) {
             ActionReply a = g.acknowledge(r, "u", "x");
             const long long idj = g.playerOfSession(r.session).value_or(0);
             const auto p = g.store().find(idj);
             a.body["u"]["j"] = {{"t", p ? p->piggyBankCents : 0}, {"fid", shop_->crownsOf(idj)}, {"gems", p ? p->gems : 0}};
             return a;
         })},
        // The client reads no reply to a logout; its session stays valid until the next login.
        {A::LOGOUT, needsPlayer(ack("logout", "xml_id"))},
        {A::PRE_CAVERNE, needsPlayer([this](const ActionRequest& r) { return winners_->preCaverne(r); })},
        {A::CAVERNE, [this, &g](const ActionRequest& r) { return cave_->caverne(r, g.playerOfSession(r.session)); }},
    };
    for (auto& [path, route] : routes_) {
        auto it = handlers.find(route.action);
        if (it != handlers.end()) route.handler = it->second;
    }

    http_->set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        // Bound to loopback already; a request from anywhere else is refused all the same.
        if (!isLoopbackPeer(req.remote_addr)) {
            res.status = 403;
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    auto dispatch = [this](const httplib::Request& req, const std::string& body, httplib::Response& res) {
        const std::string path = stripSlash(req.path);
        const auto pathOf = [this](const char* key) {
            const std::string e = fixtures_.endpointOf(key);
            return e.substr(0, e.find('?'));
        };
        if (path.rfind(kControlPrefix, 0) == 0) return handleControl(req, body, res);
        if (path.rfind("graph/", 0) == 0) return handleGraph(req, path.substr(6), body, res);
        if (path == Settings::CHEMIN_PING) {
            record({path, "ping", {}, nullptr});
            if (auto rule = faults_.take("ping", false)) {
                if (applyTransportFault(*rule, res)) return;
            }
            res.set_content("OK", "text/plain");
            return;
        }
        // The framed profile and write-a-message pages: their form, and the
        // answer to the form sent back, for the player of the page's session.
        if (const bool profil = path == pathOf("a64"), ecrire = path == pathOf("a65"); profil || ecrire) {
            record({path, req.method == "POST" ? "pages sent" : "pages", {}, nullptr});
            if (auto rule = faults_.take("pages", false); rule && applyTransportFault(*rule, res)) return;
            const std::string session = req.get_param_value("session");
            const std::string action = path.substr(path.rfind('/') + 1) + "?session=" + EncodageURL::Encoder(session);
            AccountPages::Champs champs;
            if (req.method == "POST") {
                const Formulaire form = readForm(body);
                for (const auto& c : form.Champs()) champs[c.nom] = c.valeur;
            }
            const AccountPages::Champs* envoi = req.method == "POST" ? &champs : nullptr;
            res.set_content(profil ? logic_->profilePage(session, envoi, action)
                                   : logic_->writeMessagePage(session, envoi, action),
                            "text/html; charset=utf-8");
            return;
        }
        if (req.method == "POST") {
            if (auto it = routes_.find(path); it != routes_.end()) return handleAction(path, it->second, body, res);
            if (auto it = reportPaths_.find(path); it != reportPaths_.end())
                return handleReport(path, it->second, body, res);
        }
        if (req.method == "GET") {
            const auto& v = fixtures_.init()["ij"]["v"];
            const std::string textRoot = v.value("f1", std::string());
            if (!textRoot.empty() && path.rfind(textRoot, 0) == 0 && endsWith(path, ".txt")) {
                record({path, "texts", {}, nullptr});
                if (auto rule = faults_.take("texts", false); rule && applyTransportFault(*rule, res)) return;
                std::string lang = path.substr(textRoot.size(), path.size() - textRoot.size() - 4);
                if (auto text = fixtures_.texts(lang)) {
                    res.set_content(*text, "text/plain; charset=utf-8");
                    return;
                }
            } else if (path.rfind("images/", 0) == 0 && (endsWith(path, ".png") ||
                                                          (path.rfind("images/paiements/", 0) == 0 && endsWith(path, ".jpg")))) {
                record({path, "images", {}, nullptr});
                if (auto rule = faults_.take("images", false); rule && applyTransportFault(*rule, res)) return;
                // The stalling promotion picture: held until released or the hold's limit.
                if (path.rfind("images/paiements/promo_lente", 0) == 0) {
                    FaultRule lente;
                    lente.kind = FaultKind::Hang;
                    if (applyTransportFault(lente, res)) return;
                }
                if (path.rfind("images/paiements/", 0) == 0 && path.rfind("images/paiements/promo", 0) != 0) {
                    auto png = ShopActions::PackPicture(path);
                    if (!png) res.status = 404;
                    else res.set_content(*png, "image/png");
                    return;
                }
                // A level's picture is its background, portrait like the level screen.
                if (const int niveau = levelImageOf(path); niveau > 0) {
                    res.set_content(makeLevelBackground(niveau, 384, 512), "image/png");
                    return;
                }
                res.set_content(makePng(240, 240, static_cast<std::uint32_t>(std::hash<std::string>{}(path))),
                                "image/png");
                return;
            } else if (path.rfind("musiques/", 0) == 0 && trackOf(path) >= 0) {
                record({path, "music", {}, nullptr});
                if (auto rule = faults_.take("music", false); rule && applyTransportFault(*rule, res)) return;
                int track = trackOf(path);
                double seconds = 3.0;
                const auto& lengths = v.value("f14", Json::array());
                if (lengths.is_array() && track < static_cast<int>(lengths.size()) && lengths[track].is_number() &&
                    lengths[track].get<double>() > 0.1)
                    seconds = lengths[track].get<double>();
                res.set_content(makeWav(track, seconds), "audio/wav");
                return;
            } else if (path.rfind("pages/", 0) == 0 && endsWith(path, ".html")) {
                record({path, "pages", {}, nullptr});
                std::string name = path.substr(6, path.size() - 11);
                // The name goes into the page: plain page names only.
                if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
                    res.status = 404;
                    return;
                }
                // The share page answers any query with the post it carries.
                if (path == fixtures_.endpointOf("a43")) {
                    const auto q = req.target.find('?');
                    res.set_content(FeedActions::SharePage(q == std::string::npos ? "" : req.target.substr(q + 1)),
                                    "text/html; charset=utf-8");
                    return;
                }
                // The claim-documents page names the gift its query gives.
                if (const std::string a12 = fixtures_.endpointOf("a12"); path == a12.substr(0, a12.find('?'))) {
                    const auto q = req.target.find('?');
                    res.set_content(CaveActions::DocumentsPage(q == std::string::npos ? "" : req.target.substr(q + 1)),
                                    "text/html; charset=utf-8");
                    return;
                }
                if (auto page = fixtures_.page(name)) {
                    res.set_content(*page, "text/html; charset=utf-8");
                    return;
                }
                res.set_content("<!doctype html><html><head><meta charset=\"utf-8\">"
                                "<title>Zanfora " + name + "</title></head><body><h1>" + name +
                                    "</h1><p>Local server page.</p></body></html>",
                                "text/html; charset=utf-8");
                return;
            }
        }
        record({path, "", {}, nullptr});
        log_.line("[localserver] no route for " + req.method + " /" + path);
        res.status = 404;
        res.set_content("not served here", "text/plain");
    };
    http_->Get(".*", [dispatch](const httplib::Request& req, httplib::Response& res) { dispatch(req, req.body, res); });
    http_->Delete(".*", [dispatch](const httplib::Request& req, httplib::Response& res) { dispatch(req, req.body, res); });
    // Bodies are read here, bounded: a declared length over the limit is refused
    // unread by the library, and a chunked one is cut off once the limit is read.
    http_->set_payload_max_length(options_.maxBodyBytes);
    http_->Post(".*", [this, dispatch](const httplib::Request& req, httplib::Response& res,
                                       const httplib::ContentReader& reader) {
        if (req.is_multipart_form_data()) {
            res.status = 415;
            res.set_header("Connection", "close");
            return;
        }
        std::string body;
        bool tooLarge = false;
        const bool read = reader([&](const char* data, std::size_t n) {
            if (n > options_.maxBodyBytes - body.size()) {
                tooLarge = true;
                return false;
            }
            body.append(data, n);
            return true;
        });
        if (tooLarge || res.status == 413) {
            log_.line("[localserver] body over " + std::to_string(options_.maxBodyBytes) + " bytes refused: " +
                      stripSlash(req.path));
            res.status = 413;
            res.set_header("Connection", "close");
            res.set_content("body too large", "text/plain");
            return;
        }
        if (!read) {
            res.status = 400;
            res.set_header("Connection", "close");
            return;
        }
        dispatch(req, body, res);
    });
}

void GameServer::handleGraph(const httplib::Request& req, const std::string& path, const std::string& body,
                             httplib::Response& res) {
    // The record and the log name the method and path only: the token rides in
    // a header and the fields may carry it too.
    record({"graph/" + path, "graph " + req.method, {}, nullptr});
    log_.line("[localserver] graph " + req.method + " " + path);
    if (auto rule = faults_.take("graph", false); rule && applyTransportFault(*rule, res)) return;
    std::map<std::string, std::string> params;
    for (const auto& [k, v] : req.params) params.emplace(k, v);
    if (req.method == "POST") {
        const Formulaire form = readForm(body);
        for (const auto& champ : form.Champs()) params.emplace(champ.nom, champ.valeur);
    }
    const GraphReply r = graph_.handle(req.method, path, params, req.get_header_value("Authorization"), baseUrl());
    res.status = r.status;
    res.set_content(r.body, r.contentType);
}

ActionReply GameServer::loginVu(const ActionRequest& request, ActionReply reply) {
    shop_->completerLogin(reply, request.session, baseUrl());
    return reply;
}

bool GameServer::applyTransportFault(const FaultRule& rule, httplib::Response& res) {
    switch (rule.kind) {
        case FaultKind::Delay:
            holdFor(rule.delayMs);
            return false;
        case FaultKind::Hang:
            // Released by a test, the request goes on to its normal reply.
            if (holdFor(rule.delayMs > 0 ? rule.delayMs : options_.hangLimitMs) == HoldEnd::Released) return false;
            res.status = 503;  // seen only if the client is still waiting when the hold ends
            return true;
        case FaultKind::Close:
            // Headers promise a body that never comes: the client sees the connection drop.
            res.set_content_provider(
                64, "application/json", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return true;
        case FaultKind::Http500:
            res.status = 500;
            res.set_content("", "text/plain");
            return true;
        case FaultKind::Garbage:
            sendJson(res, "<html><body>garbage \x01\x02 {not json</body></html>");
            return true;
        case FaultKind::Marker:
            res.set_content(rule.marker.empty() ? std::string("ERREUR SITE FERME") : rule.marker, "text/plain");
            return true;
        case FaultKind::RefusedVersion:
            res.set_content("INVALID VERSION", "text/plain");
            return true;
        case FaultKind::WrongId:
        case FaultKind::ZeroId:
        case FaultKind::NoService:
        case FaultKind::Retry:
        case FaultKind::BrowserConflict:
        case FaultKind::SaveRefused:
            return false;  // these shape the reply itself
    }
    return false;
}

void GameServer::handleAction(const std::string& path, const Route& route, const std::string& body,
                              httplib::Response& res) {
    Formulaire form = readForm(body);
    ActionRequest request;
    for (const auto& champ : form.Champs())
        if (!request.fields.contains(champ.nom)) request.fields[champ.nom] = champ.valeur;
    Json payload;
    if (form.Contient("cr_datas")) {
        auto read = readCipheredPayload(form);
        if (!read) {
            record({path, route.name, form, nullptr});
            log_.line("[localserver] " + route.name + ": cr_datas deciphers with no known key");
            res.set_content("WRONG DATAS XML", "text/plain");
            return;
        }
        payload = *read;
        for (auto it = read->begin(); it != read->end(); ++it) request.fields[it.key()] = it.value();
    }
    // An id that cannot be read is no id: such a request is answered but never
    // replayed, and never shares a reply with another under a stand-in id.
    const std::optional<long long> xmlId = request.integer("xml_id");
    request.xmlId = xmlId.value_or(0);
    request.uid = request.text("uid");
    request.session = request.text("session");
    record({path, route.name, form, payload});
    log_.line(clipped("[localserver] " + route.name + " " +
                      redacted(form, route.action == ActionsServeur::PROFIL ||
                                         route.action == ActionsServeur::POPUP_NOTIFS)));
    if (!route.handler) {
        log_.line("[localserver] " + route.name + ": not served yet");
        res.status = 501;
        res.set_content("not served yet", "text/plain");
        return;
    }

    // A resend of a request already answered gets that answer; one that arrives
    // while the first copy is still being handled waits for its answer.
    std::optional<std::string> replay;
    bool claimed = false;
    if (xmlId) {
        auto claim = replies_.claim(path, request.uid, *xmlId, std::chrono::milliseconds(options_.hangLimitMs));
        replay = std::move(claim.reply);
        claimed = claim.owner;
        if (!replay && !claimed) {
            res.status = 503;  // the first copy never finished, or the server stops
            return;
        }
    }
    if (replay) {
        log_.line("[localserver] " + route.name + ": resend of " + std::to_string(*xmlId) + ", same reply");
        sendJson(res, *replay);
        return;
    }
    // Whatever way this copy ends, the waiting resends are woken.
    std::optional<std::string> kept;
    struct Finish {
        GameServer* self;
        const std::string& path;
        const ActionRequest& request;
        std::optional<std::string>& kept;
        bool claimed;
        ~Finish() {
            if (claimed) self->replies_.finish(path, request.uid, request.xmlId, std::move(kept));
        }
    } finish{this, path, request, kept, claimed};

    std::optional<FaultRule> fault = faults_.take(route.name, true);
    if (fault) {
        log_.line("[localserver] " + route.name + ": fault " + faultKindName(fault->kind));
        if (applyTransportFault(*fault, res)) return;
    }

    const bool retry = fault && fault->kind == FaultKind::Retry;
    ActionReply reply;
    if (retry) {
        // The action is not carried out: the client sends it again under the named id.
        long long next = isKeyId(fault->retryXmlId) && fault->retryXmlId > 0 ? fault->retryXmlId
                                                                               : (request.xmlId + 1000) % INT32_MAX;
        reply.body = {{"erreur_xml_must_retry", {{"xml_id", next}}}};
        rememberKey(request.session, request.uid, next);
    } else if (fault && fault->kind == FaultKind::SaveRefused) {
        reply.serviceKey = "service_m3_light";
        reply.idKey = "xml_id";
        reply.body = refusedLightSave(request.xmlId);
    } else {
        reply = route.handler(request);
    }
    if (!reply.plainText.empty()) {
        res.set_content(reply.plainText, "text/plain");
        return;
    }
    const bool spoiled = fault && (fault->kind == FaultKind::WrongId || fault->kind == FaultKind::ZeroId ||
                                   fault->kind == FaultKind::NoService || fault->kind == FaultKind::SaveRefused ||
                                   fault->kind == FaultKind::BrowserConflict);
    if (fault && fault->kind == FaultKind::WrongId) {
        Json& holder = reply.serviceKey.empty() ? reply.body : reply.body[reply.serviceKey];
        holder[reply.idKey] = request.xmlId + 1;
    } else if (fault && fault->kind == FaultKind::ZeroId) {
        Json& holder = reply.serviceKey.empty() ? reply.body : reply.body[reply.serviceKey];
        holder[reply.idKey] = 0;
    } else if (fault && fault->kind == FaultKind::NoService) {
        if (!reply.serviceKey.empty()) reply.body.erase(reply.serviceKey);
    } else if (fault && fault->kind == FaultKind::BrowserConflict) {
        reply.body["err_navigateur"] = 1;
    }

    std::string text = platform::toCompactJson(reply.body);
    if (route.ciphered && options_.cipherReplies && isKeyId(request.xmlId))
        text = Vigenere::CrypteVigenere(text, ControllerExternalData::GetSecureKey(static_cast<std::int32_t>(request.xmlId)),
                                        false);
    rememberKey(request.session, request.uid, request.xmlId);
    // A delayed reply is still the answer: a resend after the client gave up gets it
    // again instead of the action running twice.
    if (!retry && !spoiled) kept = text;
    sendJson(res, text);
}

void GameServer::handleReport(const std::string& path, const std::string& action, const std::string& body,
                              httplib::Response& res) {
    Formulaire form = readForm(body);
    record({path, action, form, nullptr});
    std::string text = redacted(form);
    log_.line(clipped("[localserver] report " + action + ": " + text));
    {
        std::lock_guard lock(stateMutex_);
        reportBytes_ += text.size();
        reports_.push_back(std::move(text));
        while (reports_.size() > 1 && (reports_.size() > kMaxReports || reportBytes_ > kMaxReportBytes)) {
            reportBytes_ -= reports_.front().size();
            reports_.pop_front();
        }
    }
    res.set_content("OK", "text/plain");
}

void GameServer::handleControl(const httplib::Request& req, const std::string& body, httplib::Response& res) {
    // Test switches: loopback only (checked before routing), and never from a web page.
    if (req.has_header("Origin")) {
        res.status = 403;
        return;
    }
    const std::string what = stripSlash(req.path).substr(std::string(kControlPrefix).size());
    Formulaire form = readForm(body);
    if (req.method == "POST" && what == "fault") {
        auto kind = faultKindFromName(valueOf(form, "kind"));
        std::string target = valueOf(form, "target");
        if (!kind || target.empty()) {
            res.status = 400;
            res.set_content("need target and a known kind", "text/plain");
            return;
        }
        FaultRule rule;
        rule.target = target;
        rule.kind = *kind;
        auto number = [&](const char* key, long long fallback) {
            const std::string* text = form.Valeur(key);
            if (!text || text->empty()) return fallback;
            try {
                return std::stoll(*text);
            } catch (...) {
                return fallback;
            }
        };
        rule.delayMs = static_cast<int>(std::clamp(number("ms", 0), 0LL, 600000LL));
        rule.remaining = static_cast<int>(std::clamp(number("count", 1), -1LL, 1000000LL));
        if (rule.remaining == 0) rule.remaining = 1;
        rule.skip = static_cast<int>(std::clamp(number("after", 0), 0LL, 1000000LL));
        rule.marker = valueOf(form, "marker");
        rule.retryXmlId = number("xml_id", 0);
        faults_.add(rule);
        log_.line("[localserver] fault armed: " + target + " " + faultKindName(*kind));
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "shop") {
        // The next validations' replies: no_status, xml_id_zero, lost_reply, refuse or normal.
        auto mode = ShopActions::modeFromName(valueOf(form, "mode"));
        if (!mode) {
            res.status = 400;
            res.set_content("need a known mode", "text/plain");
            return;
        }
        int count = 1;
        if (const std::string* c = form.Valeur("count"); c && !c->empty() && c->find_first_not_of("-0123456789") == std::string::npos && c->size() < 8)
            count = std::stoi(*c);
        shop_->setMode(*mode, count);
        log_.line("[localserver] shop mode armed: " + valueOf(form, "mode"));
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "release") {
        // Every request held by a fault goes on now: a hang to its normal reply.
        {
            std::lock_guard lock(holdMutex_);
            ++releases_;
        }
        holdCv_.notify_all();
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "connect_fb") {
        logic_->setConnectMode(valueOf(form, "mode"));
    } else if (req.method == "POST" && what == "match3_mode") {
        if (!logic_->setMatch3Mode(valueOf(form, "mode"))) {
            res.status = 400;
            return;
        }
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "lives") {
        // "recues" lives sent by friends and the friends "demandes" (ids joined by ",") for every player.
        std::vector<std::string> ids;
        std::stringstream liste(valueOf(form, "demandes"));
        for (std::string id; std::getline(liste, id, ',');) ids.push_back(id);
        lives_->set(std::atoi(valueOf(form, "recues").c_str()), std::move(ids));
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "contest_mode") {
        // "fin" (with "dans" and "bascule" seconds), "aucun", "gagnants" (with "nb").
        const std::string mode = valueOf(form, "mode");
        const auto nombre = [&](const char* k, long long def) {
            const std::string v = valueOf(form, k);
            return v.empty() ? def : std::atoll(v.c_str());
        };
        if (!ContestActions::isMode(mode) ||
            !contest_->setMode(mode, nombre("dans", 0), nombre("bascule", -1), nombre("nb", 3))) {
            res.status = 400;
            return;
        }
    } else if (req.method == "POST" && what == "ranking_mode") {
        // "mode" (RankingActions::isMode) and "coupes", the cups every player counts on top of the levels'.
        const std::string mode = valueOf(form, "mode");
        if (!RankingActions::isMode(mode)) {
            res.status = 400;
            return;
        }
        ranking_->setMode(mode);
        if (const std::string c = valueOf(form, "coupes"); !c.empty() && c.size() < 8 &&
                                                           c.find_first_not_of("0123456789") == std::string::npos)
            ranking_->setExtraCups(std::stoi(c));
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "friends") {
        // "count": every user has that many generated friends from now on, the
        // graph knowing each; -1 goes back to the fixture's friends.
        const std::string c = valueOf(form, "count");
        if (c.empty() || c.size() > 6 || c.find_first_not_of("-0123456789") != std::string::npos) {
            res.status = 400;
            return;
        }
        graph_.setGeneratedFriends(std::strtoll(c.c_str(), nullptr, 10));
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "cave_mode") {
        const std::string mode = valueOf(form, "mode");
        if (!CaveActions::isMode(mode)) {
            res.status = 400;
            return;
        }
        cave_->setMode(mode);
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "token_requests") {
        // Every player seen from now on: "demandes" and "recus" (ids joined by ","),
        // "premiere_reponse" (seconds from the first visit), "gain", "partage" (1),
        // "depart" (the tokens of a first hub visit; none: the machine filled).
        TokenRequests::Start s;
        s.active = true;
        const auto liste = [](const std::string& v) {
            std::vector<std::string> out;
            std::stringstream in(v);
            for (std::string id; std::getline(in, id, ',');)
                if (!id.empty() && id.size() <= 20 && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) out.push_back(id);
            return out;
        };
        s.demandes = liste(valueOf(form, "demandes"));
        s.recus = liste(valueOf(form, "recus"));
        s.premiereReponse = std::clamp(std::strtoll(valueOf(form, "premiere_reponse").c_str(), nullptr, 10), -86400LL, 86400LL);
        s.gainReponse = std::clamp(static_cast<int>(std::strtol(valueOf(form, "gain").c_str(), nullptr, 10)), 0, 100);
        s.offrePartage = valueOf(form, "partage") == "1";
        if (const std::string d = valueOf(form, "depart"); !d.empty() && d.size() < 5)
            s.jetonsDepart = std::clamp(static_cast<int>(std::strtol(d.c_str(), nullptr, 10)), 0, 1000);
        logic_->setTokenRequests(std::move(s));
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "social_draw") {
        // "draw" = "1,3,1" queues that draw, "none" a spin reply without one; "seed" reseeds.
        if (const std::string seed = valueOf(form, "seed"); !seed.empty()) {
            logic_->seedSocialDraws(std::strtoull(seed.c_str(), nullptr, 10));
        }
        const std::string draw = valueOf(form, "draw");
        if (draw == "none") {
            logic_->scriptSocialDraw(std::nullopt);
        } else if (!draw.empty()) {
            SocialHubActions::Draw d{};
            int n = 0;
            bool ok = draw.size() == 5 && draw[1] == ',' && draw[3] == ',';
            for (std::size_t i = 0; ok && i < 5; i += 2, ++n) {
                ok = draw[i] >= '1' && draw[i] <= '5';
                if (ok) d[n] = draw[i] - '0';
            }
            if (!ok) {
                res.status = 400;
                return;
            }
            logic_->scriptSocialDraw(d);
        }
        res.set_content("OK", "text/plain");
    } else if (req.method == "POST" && what == "clear") {
        faults_.clear();
        replies_.clear();
        res.set_content("OK", "text/plain");
    } else if (req.method == "GET" && what == "requests") {
        Json list = Json::array();
        for (const auto& r : requests()) {
            Json fields = Json::object();
            for (const auto& champ : r.form.Champs()) fields[champ.nom] = champ.valeur;
            Json payload = r.payload;
            SecretFields::MaskJson(fields);
            SecretFields::MaskJson(payload);
            list.push_back({{"path", r.path}, {"action", r.action}, {"fields", fields}, {"payload", payload}});
        }
        sendJson(res, platform::toCompactJson(list));
    } else if (req.method == "GET" && what == "reports") {
        sendJson(res, platform::toCompactJson(Json(reports())));
    } else {
        res.status = 404;
    }
}

}  // namespace localserver
