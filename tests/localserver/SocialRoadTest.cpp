// The social session against the local game server's graph routes, through
// the desktop SDK stand-in: login, profile, received requests, friends and
// avatars, the permission retry, and the account link's outcomes.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "GameServer.h"
#include "GraphRoutes.h"
#include "platform/Json.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/WWWLoader.h"
#include "foundation/SetTimeout.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PHP_ConnectFB.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/DeviceServices.h"
#include "platform/PersistentData.h"
#include "platform/SavedPreferences.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"
#include "social/ModelFBFeed.h"
#include "social/ModelSocial.h"
#include "foundation/Texte.h"
#include <optional>
#include "support/DialogTaps.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

using FC = FacebookController;
using platform::DeviceEventLog;

class SocialRoadTest : public RoadFixture {
protected:
    SocialRoadTest() : RoadFixture("device-social") {
        // A constructor cannot use ASSERT, so a server that fails to start leaves the rest undone
        // and the tests check "started" before going on.
        if (!startServer()) return;
        connectClient();
        // The controller's state and the device log are static; starting them empty lets a test
        // count its own log lines from zero.
        FC::ResetForTesting();
        DeviceEventLog::Clear();
        platform::DeviceProfile p;
        p.socialFixture = std::string(ZF_LOCALSERVER_FIXTURES) + "/social.json";
        platform::StandInDeviceServices::Install(p);
        // The base address already ends with a slash, so "graph/" is simply added to it. It is
        // known only once the server has started.
        platform::SocialSdkStandIn::SetGraphServer(http, server->baseUrl() + "graph/");
    }
    ~SocialRoadTest() override {
        FC::ResetForTesting();
        platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
        platform::SocialSdkStandIn::ResetForTesting();
        platform::DeviceServices::Reset();
    }
    // Hides the base version to give other defaults: 4000 frames of 0.02 s, at most 80 s of game
    // time.
    bool pumpUntil(const std::function<bool()>& done, double dt = 0.02, int maxFrames = 4000) {
        return RoadFixture::pumpUntil(done, dt, maxFrames);
    }
    std::size_t graphRequests(const std::string& what) const {
        std::size_t n = 0;
        // The plus binds before the comparison, so action and path are compared as one text, such
        // as "graph GET graph/me". The query is not part of it: the profile and the friend list,
        // which differ in their fields, count under the same name.
        for (const auto& r : server->requests()) n += r.action + " " + r.path == what;
        return n;
    }
    void connecter() {
        bool fini = false;
        // The callback carries no result, only that the attempt is over, which is why IsConnected
        // is checked after it.
        FC::Init(platform::Callback::lambda([&fini] { fini = true; }), true);
        ASSERT_TRUE(pumpUntil([&] { return fini; }));
        ASSERT_TRUE(FC::IsConnected);
    }
    // The social actions answer through their empty callback.
    bool exchange(const std::shared_ptr<PHP_Base>& request) {
        auto answered = std::make_shared<bool>(false);
        request->callback_empty = platform::Callback::lambda([answered] { *answered = true; });
        // A new reset also ends the wait, so a request that fails returns false at once and does
        // not use up all the frames. The count is taken first because earlier resets may be in the
        // list.
        const auto before = resets.size();
        EXPECT_TRUE(ControllerExternalData::SendAction(request));
        pumpUntil([&] { return *answered || resets.size() > before; }, 0);
        return *answered;
    }
    // Gathers the client and server logs into one text, used to explain a failed wait and to
    // search for a leaked token. Of the requests only path and action are added, because the token
    // does belong in their headers.
    std::string everything() const {
        std::string s = JournalServeur();
        for (const auto& l : DeviceEventLog::Entries()) s += l + "\n";
        for (const auto& e : const_cast<SocialRoadTest*>(this)->log().entries) s += e.line + "\n";
        for (const auto& r : server->reports()) s += r + "\n";
        for (const auto& r : server->requests()) s += r.path + " " + r.action + "\n";
        return s;
    }

};

TEST_F(SocialRoadTest, ColdStartLogsInFillsTheProfileAndDeletesTheReceivedRequests) {
    ASSERT_TRUE(started);
    connecter();
    EXPECT_EQ(FC::FB_ID, "100001");
    EXPECT_EQ(FC::Fb_name, "Camille Martin");
    EXPECT_EQ(FC::Fb_lang, "fr");
    EXPECT_EQ(FC::Fb_UserLink, "https://www.facebook.com/app_scoped_user_id/100001/");
    // The deletions go on after Init's callback, so the test waits on the server's own list and
    // not on the client.
    ASSERT_TRUE(pumpUntil([&] { return server->graph().requestsOf("100001").empty(); })) << everything();
    EXPECT_EQ(graphRequests("graph GET graph/me/apprequests"), 1u);
    // The three counts are added up, so each waiting request must have been deleted and none of
    // them twice.
    EXPECT_EQ(graphRequests("graph POST graph/5001_100001") + graphRequests("graph POST graph/5002_100001") +
                  graphRequests("graph POST graph/5003_100001"),
              3u);
    // The first login does not ask for user_friends; that permission has a login of its own when
    // the friends are wanted.
    EXPECT_EQ(DeviceEventLog::Count("social.login public_profile,user_link -> accept"), 1u);
    EXPECT_EQ(everything().find("local-token-100001"), std::string::npos) << "no token in any log";
}

TEST_F(SocialRoadTest, FriendsOncePerLoginWithTheirAvatars) {
    ASSERT_TRUE(started);
    connecter();
    ModelJoueur::IsFBuser = true;
    std::vector<bool> reponses;
    auto cb = platform::Delegate<bool>::lambda([&](bool ok) { reponses.push_back(ok); });
    FC::GetFriends(cb, true, std::nullopt);
    ASSERT_TRUE(pumpUntil([&] { return !reponses.empty(); }));
    ASSERT_EQ(reponses, (std::vector<bool>{true}));
    ASSERT_TRUE(FC::Friends);
    ASSERT_EQ(FC::Friends->size(), 6u);
    EXPECT_EQ((*FC::Friends)[0]->nom, "Louis Bernard");
    EXPECT_EQ((*FC::Friends)[2]->sexe, "male") << "no gender given";
    // No frame runs between this call and the check below, so the second answer has to come from
    // the list already held, before GetFriends returns.
    FC::GetFriends(cb, true, std::nullopt);
    EXPECT_EQ(reponses.size(), 2u);
    EXPECT_EQ(graphRequests("graph GET graph/me"), 2u) << "the profile and one friend list";

    int arrivees = 0, larges = 0;
    for (const auto& a : *FC::Friends)
        a->LoadImage(ImageLoader::OnComplete::lambda([&](const TexturePtr& t) {
            ++arrivees;
            // A missing texture still counts as arrived but not as 200 wide, so a failed avatar
            // ends the wait and shows up in the second count.
            larges += t && t->width() == 200;
        }));
    ASSERT_TRUE(pumpUntil([&] { return arrivees == 6; }));
    EXPECT_EQ(larges, 6);
    // Loaded once: asked again, the avatar comes at once.
    const auto avant = server->requests().size();
    (*FC::Friends)[0]->LoadImage(ImageLoader::OnComplete::lambda([&](const TexturePtr&) { ++arrivees; }));
    // Seven without a frame in between: the kept texture is handed over inside the LoadImage call
    // itself, and the request count below confirms that nothing was fetched.
    EXPECT_EQ(arrivees, 7);
    EXPECT_EQ(server->requests().size(), avant);
}

TEST_F(SocialRoadTest, RefusedFriendsPermissionRetriedAfterARevocation) {
    ASSERT_TRUE(started);
    // The login, then "user_friends" refused, then granted after the retry.
    platform::SocialSdkStandIn::ScriptAnswers({"accept", "partial", "accept"});
    // The shell's pop-ups, for the retry dialog.
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    AppBoot::RegisterScenes(engine());
    ShellTemplates::BuildLoadingScene(engine());
    frames(1);
    // This login uses up the first scripted answer, "accept"; "partial" is then left for the
    // friends permission and the last "accept" for the retry.
    connecter();
    ModelJoueur::IsFBuser = true;
    std::vector<bool> reponses;
    FC::GetFriends(platform::Delegate<bool>::lambda([&](bool ok) { reponses.push_back(ok); }), true,
                   std::string("Your friends, please"));
    // The dialog may already be showing or still be waiting in the queue, so both places are
    // looked at, the shown one first. The cast gives null for a pop-up of another kind.
    auto dialogue = [] {
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        if (!d && !PopUpsManager::MyQueue.empty())
            d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::MyQueue.back());
        return d;
    };
    ASSERT_TRUE(pumpUntil([&] { return dialogue() != nullptr; }));
    auto d = dialogue();
    ASSERT_TRUE(d->boutons && d->boutons->size() == 2u);
    EXPECT_EQ(d->texte, "Your friends, please");
    EXPECT_EQ(DeviceEventLog::Count("social.login user_friends -> partial"), 1u);
    // The tap needs frames to run while it plays out, so the helper is given a way to advance
    // them.
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frame(0.02); }));  // RETRY
    ASSERT_TRUE(pumpUntil([&] { return !reponses.empty(); }));
    // One answer in all: the first refusal is not reported to the caller while the dialog still
    // offers a retry.
    EXPECT_EQ(reponses, (std::vector<bool>{true}));
    // The retry first takes back what was granted, by a post to the permissions path, and then
    // logs in again for user_friends.
    EXPECT_EQ(graphRequests("graph POST graph/me/permissions"), 1u);
    EXPECT_EQ(DeviceEventLog::Count("social.login user_friends -> accept"), 1u);
    ASSERT_TRUE(FC::Friends);
    EXPECT_EQ(FC::Friends->size(), 6u);
    // Pop-ups, loader and controller are static, so the shell built for this test is taken down
    // before the next one.
    PopUpsManager::ResetForTesting();
    ScreenLoader::ResetForTesting();
    GameController::ResetForTesting();
}

TEST_F(SocialRoadTest, GraphRoutesCheckTheTokenAndThePath) {
    ASSERT_TRUE(started);
    httplib::Client c("127.0.0.1", server->port());
    httplib::Headers jeton = {{"Authorization", "Bearer local-token-100001"}};
    struct Cas {
        const char* nom;
        std::string path;
        bool avecJeton;
        int status;
    };
    // The rows separate the kinds of refusal: 401 without a token, 400 for a path the graph cannot
    // read, 404 for a well-formed id it does not know. Avatars are served without a token, so
    // their rows send none.
    for (const auto& k : {Cas{"no token", "/graph/me", false, 401}, Cas{"the profile", "/graph/me", true, 200},
                          Cas{"a user", "/graph/100002", true, 200}, Cas{"an unknown user", "/graph/100099", true, 404},
                          Cas{"a generated user", "/graph/7700000050", true, 200},
                          Cas{"past the generated ones", "/graph/7700000101", true, 404},
                          Cas{"an id with letters", "/graph/12ab", true, 400},
                          Cas{"a deeper path", "/graph/100002/friends", true, 400},
                          Cas{"an avatar", "/graph/avatar/100002.png", false, 200},
                          Cas{"an avatar of no digits", "/graph/avatar/x.png", false, 400}}) {
        SCOPED_TRACE(k.nom);
        auto r = k.avecJeton ? c.Get(k.path, jeton) : c.Get(k.path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status);
    }
    auto d = c.Delete("/graph/5001_100001", jeton);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->status, 200);
    // Three requests wait at the start, 5001 to 5003. This deletion leaves two, repeating it finds
    // nothing and gets a 404, and the form post further down leaves one.
    EXPECT_EQ(server->graph().requestsOf("100001").size(), 2u);
    auto bis = c.Delete("/graph/5001_100001", jeton);
    ASSERT_TRUE(bis);
    EXPECT_EQ(bis->status, 404);
    // The graph's override: a form post that says it deletes.
    auto p = c.Post("/graph/5002_100001", jeton, "method=delete", "application/x-www-form-urlencoded");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->status, 200) << p->body;
    EXPECT_EQ(server->graph().requestsOf("100001").size(), 1u);
}

// A friends list of any size: a user's "generated_friends" in the fixture,
// or the control post for every user, each friend a user the graph knows.
TEST_F(SocialRoadTest, TheGraphServesAsManyFriendsAsTheFixtureOrTheControlPostAsks) {
    ASSERT_TRUE(started);
    const auto dossier = scratch("graph-friends");
    {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before the graph loads it.
        std::ofstream(dossier / "social.json") << R"({"users":{"100001":{"token":"t1","friends":["100002"],
            "generated_friends":1500},"100002":{"token":"t2"}}})";
    }
    // A separate graph, called directly without a server, so its small fixture does not touch the
    // one the running server uses.
    GraphRoutes graph;
    std::string pourquoi;
    ASSERT_TRUE(graph.load(dossier, &pourquoi)) << pourquoi;
    const auto amis = [](GraphRoutes& g, const std::string& jeton) {
        const auto r = g.handle("GET", "me", {{"fields", "friends.limit(2000){id}"}}, "Bearer " + jeton, "http://x/");
        const auto j = platform::parseJson(r.body);
        // A reply that cannot be parsed or holds no friends list counts as 0.
        return j && (*j)["friends"]["data"].is_array() ? (*j)["friends"]["data"].size() : 0u;
    };
    EXPECT_EQ(amis(graph, "t1"), 1501u) << "the fixture's friend and the 1500 it asks for";
    EXPECT_EQ(amis(graph, "t2"), 0u);
    // Generated ids run on from 7700000000, so 1500 friends end at 7700001500 and the next id is
    // unknown.
    EXPECT_EQ(graph.handle("GET", "7700001500", {}, "Bearer t1", "http://x/").status, 200) << "the last one known";
    EXPECT_EQ(graph.handle("GET", "7700001501", {}, "Bearer t1", "http://x/").status, 404);

    // The control post, on the running server, for every user.
    httplib::Client c("127.0.0.1", server->port());
    httplib::Headers jeton = {{"Authorization", "Bearer local-token-100001"}};
    struct Cas {
        const char* count;
        int status;
        std::size_t amis;
    };
    // The fixture's own six friends are added to each count: 1000 gives 1006, 9999 is held to 5000
    // and gives 5006, and -1 goes back to six. The row order matters for "x": being refused, it
    // leaves the six of the row before.
    for (const auto& k : {Cas{"1000", 200, 1006}, Cas{"9999", 200, 5006}, Cas{"-1", 200, 6}, Cas{"x", 400, 6}}) {
        SCOPED_TRACE(k.count);
        auto r = c.Post("/__control/friends", "count=" + std::string(k.count), "application/x-www-form-urlencoded");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, k.status);
        // The braces are written as %7B and %7D because they cannot stand as they are in an
        // address. The limit of 2000 does not shorten the list, as the 5006 row shows.
        auto f = c.Get("/graph/me?fields=friends.limit(2000)%7Bid%7D", jeton);
        ASSERT_TRUE(f);
        const auto j = platform::parseJson(f->body);
        ASSERT_TRUE(j);
        EXPECT_EQ((*j)["friends"]["data"].size(), k.amis);
    }
    // By now the count is back to none, yet the last id of the 5000 is still answered, so a friend
    // handed out earlier does not turn into an unknown user.
    EXPECT_EQ(c.Get("/graph/7700005000", jeton)->status, 200) << "every generated friend stays known";
}

TEST_F(SocialRoadTest, AccountLinkOutcomesAndTheGems) {
    ASSERT_TRUE(started);
    // The account link is a game server request, so the player has to be logged in there before
    // the social session is opened.
    StartUp();
    connecter();
    httplib::Client c("127.0.0.1", server->port());
    struct Cas {
        const char* mode;
        int etape1, etape2;
    };
    auto lien = [&](int etape) {
        auto r = std::make_shared<PHP_ConnectFB>();
        r->fb_id = FC::FB_ID;
        r->token = FC::FB_Token();
        r->etape = etape;
        EXPECT_TRUE(exchange(r));
        // The reply leaves its outcome in a static field. A lost exchange would leave the previous
        // outcome there, which is why the exchange is checked first.
        return ModelFB::cas_connection;
    };
    // The default: a first link rewards once, later ones do not.
    auto joueur = [&] { return server->players().findByDevice("device-social"); };
    // The player is looked up again at each call, so the gems compared below are the server's
    // present ones and not a copy taken earlier.
    ASSERT_TRUE(joueur());
    const int avant = joueur()->gems;
    // Outcome 3 is the first link, with its five gems; the same request again gives 4 and leaves
    // the gems alone.
    EXPECT_EQ(lien(1), 3);
    EXPECT_EQ(joueur()->gems, avant + 5);
    EXPECT_EQ(lien(1), 4);
    EXPECT_EQ(joueur()->gems, avant + 5);
    // The mode scripts the outcome for each step: "2-3" answers 2 to step 1 and 3 to step 2, while
    // a single number such as "4" answers both.
    for (const auto& k : {Cas{"1", 1, 1}, Cas{"2-3", 2, 3}, Cas{"2-1", 2, 1}, Cas{"4", 4, 4}, Cas{"7", 7, 7}}) {
        SCOPED_TRACE(k.mode);
        ASSERT_TRUE(c.Post("/__control/connect_fb", "mode=" + std::string(k.mode), "application/x-www-form-urlencoded"));
        EXPECT_EQ(lien(1), k.etape1);
        EXPECT_EQ(lien(2), k.etape2);
    }
    // A token that is not the user's links nothing.
    auto faux = std::make_shared<PHP_ConnectFB>();
    // The id is another user's, while the token still belongs to 100001.
    faux->fb_id = "100002";
    faux->token = FC::FB_Token();
    faux->etape = 1;
    EXPECT_TRUE(exchange(faux));
    // The last scripted mode left 7 in this field, so a 0 can only have come from this reply; the
    // mismatch is refused without resetting the game.
    EXPECT_EQ(ModelFB::cas_connection, 0);
    EXPECT_TRUE(resets.empty());
    EXPECT_EQ(everything().find("local-token-100001"), std::string::npos) << "no token in any log";
}

}  // namespace
}  // namespace localserver::testing

namespace localserver::testing {
namespace {

// App requests through the stand-in's dialog and the graph, reported to the game server.
class InviteRoadTest : public SocialRoadTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
        StartUp();
        connecter();
        ModelJoueur::IsFBuser = true;
        // The requests already waiting for this user are deleted after login; waiting for that
        // keeps those calls out of the way of what the tests send.
        ASSERT_TRUE(pumpUntil([&] { return server->graph().requestsOf("100001").empty(); }));
    }
};

TEST_F(InviteRoadTest, TwoSendsInARowAnswerInOrderAndReachTheirRecipients) {
    // Each entry records which send answered and whether it succeeded, so a single comparison
    // checks both the order and the results.
    std::vector<std::string> fins;
    FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, "100002,100003",
                    platform::Delegate<bool>::lambda([&](bool ok) { fins.push_back(ok ? "vie" : "vie-non"); }));
    // Sent while the first is still under way, so it has to wait its turn and not replace the
    // first or be lost.
    FC::SendInvites(TypeInvite::TYPE_SPIN, std::nullopt, "100004",
                    platform::Delegate<bool>::lambda([&](bool ok) { fins.push_back(ok ? "spin" : "spin-non"); }));
    EXPECT_TRUE(FC::ActionEnCours);
    ASSERT_TRUE(pumpUntil([&] { return fins.size() == 2 && !FC::ActionEnCours; })) << everything();
    EXPECT_EQ(fins, (std::vector<std::string>{"vie", "spin"}));
    // Each recipient finds it among its received requests, and the reports were kept for them.
    for (const char* id : {"100002", "100003", "100004"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(server->graph().requestsOf(id).size(), 1u);
        // The graph has the request as soon as the send succeeds, but the report to the game
        // server travels separately and may need more frames.
        ASSERT_TRUE(pumpUntil([&] { return server->invites().receivedBy(id).size() == 1; })) << everything();
        // The report carries the kind of invite as a number: 0 for the lives sent to the first
        // two, 1 for the spin sent to 100004.
        EXPECT_EQ(server->invites().receivedBy(id)[0].type, std::string(id) == "100004" ? 1 : 0);
    }
    EXPECT_EQ(DeviceEventLog::Count("social.app_request to 100002,100003 -> accept"), 1u);
    EXPECT_EQ(DeviceEventLog::Count("social.app_request to 100004 -> accept"), 1u);
    EXPECT_EQ(everything().find("local-token-100001"), std::string::npos) << "no token in any log";
}

TEST_F(InviteRoadTest, TheLivesFilterHoldsWhoWasAskedAndACancelReportsNothing) {
    // Scripted after SetUp, so the login does not use it up. It covers the first send alone; the
    // second finds no script left and is accepted.
    platform::SocialSdkStandIn::ScriptAnswers({"cancel"});
    // Starts as true so that the false checked below must have come from the callback.
    bool fin = true;
    bool fini = false;
    FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, "100005",
                    platform::Delegate<bool>::lambda([&](bool ok) { fin = ok, fini = true; }));
    ASSERT_TRUE(pumpUntil([&] { return fini; }));
    EXPECT_FALSE(fin);
    EXPECT_TRUE(server->graph().requestsOf("100005").empty());
    fini = false;
    FC::SendInvites(TypeInvite::TYPE_VIE, std::nullopt, "100006",
                    platform::Delegate<bool>::lambda([&](bool ok) { fin = ok, fini = true; }));
    ASSERT_TRUE(pumpUntil([&] { return fini && !server->invites().receivedBy("100006").empty(); }));
    EXPECT_TRUE(fin);
    // Checked after the later invite's report has arrived, which gives a wrongly sent report for
    // the cancelled one time to show up.
    EXPECT_TRUE(server->invites().receivedBy("100005").empty());
    // The lives picker asks the filter: the friend already asked is left out.
    ModelFB::inviteFilter.clear();
    FC::InviteAmis(TypeInvite::TYPE_VIE, std::nullopt, true, true, {});
    // The filter was emptied just before, so anything in it now is the server's answer to this
    // call: the friend whose invite went through, and not the one whose dialog was cancelled.
    ASSERT_TRUE(pumpUntil([&] { return !ModelFB::inviteFilter.empty(); })) << everything();
    EXPECT_EQ(ModelFB::inviteFilter, (std::vector<std::string>{"100006"}));
}

}  // namespace
}  // namespace localserver::testing

namespace localserver::testing {
namespace {

TEST_F(InviteRoadTest, AShareIsRewardedOnceADayForItsType) {
    // The address already has a query, so the share's own fields are joined to it with "&", as the
    // expected link below shows.
    ParamServeur::URL_FB_FEED = server->baseUrl() + "feed?x=1";
    // Set high so that the token maximum cannot stand in the way of the reward.
    ModelSocial::max_jetons = 1000;
    ModelJoueur::IDFB = "100001";
    auto partager = [&] {
        // Left empty until the callback runs, which keeps "no answer yet" apart from a share that
        // answered false.
        std::optional<bool> fin;
        FC::Feed(TypeFeed::FEED_HI_SCORE, platform::Delegate<bool>::lambda([&](bool ok) { fin = ok; }), {}, {},
                 false);
        EXPECT_TRUE(pumpUntil([&] {
            auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
            if (d && d->boutons && !d->boutons->empty() && d->boutons->at(0).action) {
                // The action is taken out of the button before it is called, so a later frame that
                // still finds this dialog does not press it a second time.
                auto a = std::move(d->boutons->at(0).action);
                a();  // the reward dialog's button
            }
            return fin.has_value();
        })) << everything();
        return fin.value_or(false);
    };
    EXPECT_TRUE(partager());
    EXPECT_EQ(DeviceEventLog::Count("social.share " + server->baseUrl() +
                                    "feed?x=1&cpidfb=100001&type=Hi_Score&name=" +
                                    Texte::URLEncode(ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {}, {}).name) +
                                    "&picture=" +
                                    Texte::URLEncode(ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {}, {}).picture) +
                                    "&caption=Zanfora&description=" +
                                    Texte::URLEncode(
                                        ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {}, {}).description) +
                                    " -> accept"),
              1u)
        << everything();
    const int jetons = ModelSocial::NbJetons();
    // The phone shows the total the server sent back, and the pending gain below is 0 again, so
    // the token cannot be counted twice.
    EXPECT_EQ(jetons, 1) << "the server's total after its grant";
    EXPECT_EQ(ModelFBFeed::gain_jetons, 0);
    // The same type again today: shared and reported, no reward.
    EXPECT_TRUE(partager());
    EXPECT_EQ(ModelSocial::NbJetons(), jetons);
    std::size_t rapports = 0;
    // Both shares reach the server, the unrewarded one too, so the once-a-day rule is applied
    // there and not by holding back the report.
    for (const auto& r : server->requests()) rapports += r.action == "FB_FEED";
    EXPECT_EQ(rapports, 2u);
    EXPECT_FALSE(FC::ActionEnCours);
}

}  // namespace
}  // namespace localserver::testing
