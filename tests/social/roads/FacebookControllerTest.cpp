// The social session, friends and account link on a hand-answered SDK.
#include <gtest/gtest.h>

#include <memory>

#include "app/roads/NavigationFixture.h"
#include "net/ModelJoueur.h"
#include "net/PHP_ConnectFB.h"
#include "platform/Clock.h"
#include "platform/DeviceServices.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "social/ModelFB.h"
#include "social/ModelFBFeed.h"
#include "support/DialogTaps.h"

namespace {

using FC = FacebookController;

// The reply to the "me" request. Its locale is "fr_FR", from which the controller keeps "fr"; the
// picture's address sits two levels down, under picture and data.
constexpr const char* kProfil =
    R"({"id":"100001","first_name":"Camille","last_name":"Martin","name":"Camille Martin","locale":"fr_FR",)"
    R"("link":"https://fb.test/100001","picture":{"data":{"url":"http://127.0.0.1:1/a.png"}}})";

// Drives the controller with an SDK that keeps each login and graph request until the test answers
// it, so a test can look at the state between a question and its answer. The controller and the
// models hold static state, hence a reset before and after each test.
class FacebookControllerTest : public NavigationFixture {
protected:
    FacebookControllerTest() {
        FC::ResetForTesting();
        ModelFB::Reset();
        ModelJoueur::Init();
        platform::DeviceServices::Set s;
        // The services get the same object the test holds, so what the controller asks shows in
        // sdk and what the test answers reaches the controller.
        s.social = sdk;
        platform::DeviceServices::Install(s);
        // A fixed time makes ages exact to the second. It also fits the 32-bit integers the
        // preferences store, whose limit is 2147483647.
        platform::Clock::setSeconds(1'800'000'000);
    }
    // Services and clock are global, so they are put back here; otherwise the next test would run
    // with this fake SDK and a stopped clock.
    ~FacebookControllerTest() override {
        FC::ResetForTesting();
        platform::DeviceServices::Reset();
        platform::Clock::useSystem();
        ModelJoueur::Init();
    }
    // Init with an SDK that answers at once, then the login's grant and profile.
    void connecter(const std::vector<std::string>& grant = {"public_profile", "user_link"}) {
        // With the SDK already up, Init asks for the login before it returns, so the login can be
        // answered two lines below.
        sdk->initialised = true;
        FC::Init(platform::Callback::lambda([this] { ++inits; }), true);
        sdk->answerLogin(grant);
        // A failure here leaves only this helper, and the calling test continues; the graph must
        // hold a request before it can be answered.
        ASSERT_FALSE(sdk->graphs.empty());
        sdk->answerGraph(kProfil);
        // The completion comes 1.5 s after the profile, so 1.6 s is just enough to pass it.
        run(1.6);
        ASSERT_TRUE(FC::IsConnected);
        // The listing of received requests is answered with an empty list, so that tests start
        // with no graph request waiting.
        if (!sdk->graphs.empty() && sdk->graphs.front().path == "me/apprequests") sdk->answerGraph(R"({"data":[]})");
    }
    // Member initialisers run before the constructor's body, so sdk already exists when the
    // constructor installs it, although it is declared below.
    std::shared_ptr<FakeSocialSdk> sdk = std::make_shared<FakeSocialSdk>();
    int inits = 0;
};

// A login is asked again only when user_link is missing, the SDK version is a plain number from
// 3.0 up, and more than ten days have passed. Ten days are 864000 s: at 864000 the answer is still
// no, at 864001 it is yes.
TEST_F(FacebookControllerTest, ReAskRule) {
    // granted is nullopt when no login has answered yet, which differs from an empty list; ecart
    // is the age in seconds of the last request.
    struct Cas {
        const char* nom;
        std::optional<std::vector<std::string>> granted;
        std::string version;
        std::int64_t ecart;
        bool redemande;
    };
    const Cas cas[] = {
        {"3.0 at exactly ten days", std::vector<std::string>{"public_profile"}, "3.0", 864000, false},
        {"3.0 one second later", std::vector<std::string>{"public_profile"}, "3.0", 864001, true},
        {"never logged in", std::nullopt, "3.1", 864001, true},
        {"a version with a letter", std::nullopt, "v3.0", 9999999, false},
        {"an older version", std::nullopt, "2.12", 9999999, false},
        {"a session holding user_link", std::vector<std::string>{"user_link"}, "9.0", 9999999, false},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        FC::ResetForTesting();
        sdk->calls.clear();
        sdk->initialised = true;
        sdk->loggedIn = true;
        sdk->version = c.version;
        // The flags are set by hand in place of Init and a login, which would leave requests of
        // their own in the SDK.
        FC::initComplete = true;
        FC::IsConnected = true;
        FC::grantedPermissions = c.granted;
        // With ecart 864001 the stored time is 1799135999. The subtraction is done in 64 bits and
        // the result fits the 32-bit preference.
        prefs.SetInt("last_demande_user_link", static_cast<std::int32_t>(1'800'000'000 - c.ecart));
        FC::CallFBLogin({});
        EXPECT_EQ(!sdk->pendingLogins.empty(), c.redemande);
        if (c.redemande) {
            EXPECT_EQ(sdk->loginsAsked.back(), (std::vector<std::string>{"public_profile", "user_link"}));
            // No login has been answered at this point, so the time is saved when the question is
            // asked: a player who refuses is not asked again for ten days.
            EXPECT_EQ(prefs.GetInt("last_demande_user_link", 0), 1'800'000'000);
        } else {
            ASSERT_FALSE(sdk->graphs.empty()) << "straight to the profile";
            EXPECT_EQ(sdk->graphs.front().path, "me");
        }
        // The SDK is shared by all cases. What is left waiting is dropped unanswered, or it would
        // count in the next case.
        sdk->pendingLogins.clear();
        sdk->graphs.clear();
    }
}

TEST_F(FacebookControllerTest, InitWithTheSdkUpLogsInAtOnceAndCompletesAfterTheProfile) {
    sdk->initialised = true;
    FC::Init(platform::Callback::lambda([this] { ++inits; }), true);
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"activate", "login"})) << "synchronously, no SDK init";
    sdk->answerLogin({"public_profile", "user_link"});
    ASSERT_EQ(sdk->graphs.size(), 1u);
    const auto& form = sdk->graphs.front().form;
    // The form is read by position: the fields first, the access token second.
    EXPECT_EQ(form[0].second,
              "id,first_name,name,last_name,picture.width(200).height(200).type(square){url},locale,link");
    EXPECT_EQ(form[1], (std::pair<std::string, std::string>{"access_token", "tok-secret-1"}));
    sdk->answerGraph(kProfil);
    EXPECT_EQ(FC::Fb_name, "Camille Martin");
    EXPECT_EQ(FC::Fb_fname, "Camille");
    // Only the language part of "fr_FR" is kept.
    EXPECT_EQ(FC::Fb_lang, "fr");
    EXPECT_EQ(FC::Fb_UserLink, "https://fb.test/100001");
    EXPECT_EQ(FC::FB_ID, "100001");
    // With true, an id that is not in the cache gives null, so this shows that the player's own
    // profile was stored.
    ASSERT_TRUE(FC::GetAmiByID("100001", true));
    EXPECT_EQ(FC::GetAmiByID("100001", true)->nom, "Camille Martin");
    // The received requests are listed at once, the completion waits 1.5 s.
    ASSERT_EQ(sdk->graphs.size(), 1u);
    EXPECT_EQ(sdk->graphs.front().path, "me/apprequests");
    // 1.4 s is just short of the 1.5 s wait and the next 0.2 s passes it, which brackets the delay
    // from both sides.
    run(1.4);
    EXPECT_EQ(inits, 0);
    run(0.2);
    EXPECT_EQ(inits, 1);
}

TEST_F(FacebookControllerTest, FailedProfileLogsOutAndCompletesAtOnce) {
    sdk->initialised = true;
    FC::Init(platform::Callback::lambda([this] { ++inits; }), true);
    sdk->answerLogin({"public_profile"});
    // The second argument is the error. A failed profile undoes the login, and the completion
    // comes without the 1.5 s wait.
    sdk->answerGraph("", "network");
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(FC::IsConnected);
    EXPECT_EQ(FC::FB_ID, "");
    EXPECT_EQ(sdk->calls.back(), "logout");
    EXPECT_TRUE(sdk->graphs.empty()) << "no request listing";
}

TEST_F(FacebookControllerTest, InitFailureAndLoginBeforeReadyBothAnswer) {
    // The SDK is not up here, so Init has to wait: the completion comes with finishInit and not
    // before, even though the init fails.
    sdk->initSucceeds = false;
    FC::Init(platform::Callback::lambda([this] { ++inits; }), true);
    EXPECT_EQ(inits, 0);
    sdk->finishInit();
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(FC::initComplete);
    // A login asked now answers at once, not connected.
    int fini = 0;
    FC::CallFBLogin(platform::Callback::lambda([&] { ++fini; }));
    // The caller is answered although no login can be made, so a flow waiting on it does not hang;
    // no login reaches the SDK.
    EXPECT_EQ(fini, 1);
    EXPECT_FALSE(FC::IsConnected);
    EXPECT_TRUE(sdk->pendingLogins.empty());
}

TEST_F(FacebookControllerTest, CancelledLoginCompletesWithoutProfile) {
    sdk->initialised = true;
    FC::Init(platform::Callback::lambda([this] { ++inits; }), true);
    // The second argument marks a cancel. The completion is called at once, since there is no
    // profile to wait for.
    sdk->answerLogin({}, true);
    EXPECT_EQ(inits, 1);
    EXPECT_FALSE(FC::IsConnected);
    EXPECT_TRUE(sdk->graphs.empty());
}

TEST_F(FacebookControllerTest, ReceivedRequestsAreDeletedOncePerInitAndForcedAgain) {
    connecter();
    // The one listing comes from the login in connecter(), which counts as this session's turn.
    EXPECT_EQ(std::count(sdk->calls.begin(), sdk->calls.end(), "GET me/apprequests"), 1);
    // The forced form lists again even though the session has had its turn; DeleteRequests below
    // does not.
    FC::ForceDeleteRequests();
    ASSERT_EQ(sdk->graphs.size(), 1u);
    // An id becomes the path of a DELETE, so only digits, an underscore and digits pass. "../me"
    // would point elsewhere, "7" has no underscore and the last entry has no id: two of five
    // remain.
    sdk->answerGraph(R"({"data":[{"id":"5001_100001"},{"id":"5002_100001"},{"id":"../me"},{"id":"7"},{"x":1}]})");
    ASSERT_EQ(sdk->graphs.size(), 2u) << "only ids of the graph's form";
    EXPECT_EQ(sdk->graphs[0].path, "5001_100001");
    EXPECT_EQ(sdk->graphs[0].method, platform::SocialHttpMethod::Delete);
    EXPECT_EQ(sdk->graphs[1].path, "5002_100001");
    sdk->graphs.clear();
    FC::DeleteRequests();
    EXPECT_TRUE(sdk->graphs.empty()) << "once per session";
}

TEST_F(FacebookControllerTest, AddedPermissionsOnlyGrowAndLogoutKeepsThem) {
    connecter();
    bool apres = false;
    FC::GetReadPermissions({"public_profile", "user_friends"}, platform::Callback::lambda([&] { apres = true; }));
    // public_profile is already held, so only the missing permission is asked for.
    ASSERT_EQ(sdk->loginsAsked.back(), (std::vector<std::string>{"user_friends"}));
    sdk->granted = {"public_profile"};  // a token that lists less
    sdk->answerLogin({"user_friends"});
    EXPECT_TRUE(apres);
    // The new permission is added after the ones already known. The token's shorter list takes
    // nothing away, so user_link stays.
    EXPECT_EQ(*FC::grantedPermissions, (std::vector<std::string>{"public_profile", "user_link", "user_friends"}));
    // An empty list is put in by hand so that the logout has something to clear.
    FC::Friends.emplace();
    FC::CallFBLogout();
    EXPECT_FALSE(FC::IsConnected);
    EXPECT_FALSE(FC::Friends);
    EXPECT_TRUE(FC::grantedPermissions);
    EXPECT_TRUE(FC::GetAmiByID("100001", true)) << "the profile cache stays";
}

TEST_F(FacebookControllerTest, HideAppCallbackSlowsTheGame) {
    FC::Init({}, false);
    // The handler must be in place as soon as Init returns; no answer from the SDK is given first.
    ASSERT_TRUE(sdk->hide);
    // false slows the game to a fifth of its speed and true brings it back to normal.
    sdk->hide(false);
    EXPECT_DOUBLE_EQ(engine().time().timeScale, 0.2);
    sdk->hide(true);
    EXPECT_DOUBLE_EQ(engine().time().timeScale, 1.0);
}

TEST_F(FacebookControllerTest, AppLinkIsSavedOnceWithItsQueryHiddenInTheReport) {
    sdk->initialised = true;
    std::string recu;
    auto cb = platform::Delegate<const std::string&>::lambda([&](const std::string& u) { recu = u; });
    FC::GetInvokeURI(cb, true);
    // The second field is empty here, so the address is taken from the third.
    sdk->pendingLink(platform::SocialAppLink{"{raw}", "", "https://app.test/p?ref=secret1&c=2", ""});
    EXPECT_EQ(recu, "https://app.test/p?ref=secret1&c=2");
    EXPECT_EQ(prefs.GetString("FirstInvokeURL", ""), "https://app.test/p?ref=secret1&c=2");
    // A second link, asked for with false, must leave both saved values as the first one set them.
    FC::GetInvokeURI(cb, false);
    sdk->pendingLink(platform::SocialAppLink{"{raw2}", "https://app.test/other", "", ""});
    EXPECT_EQ(prefs.GetString("FirstInvokeURL", ""), "https://app.test/p?ref=secret1&c=2");
    EXPECT_EQ(prefs.GetString("FirstInvokeRAW", ""), "{raw}");
    // The caller and the preferences get the full address; only the report has the value after
    // "ref=" masked.
    EXPECT_EQ(lignes("secret1"), 0u);
    EXPECT_GE(lignes("ref=***"), 1u);
    // Not ready: "" at once.
    sdk->initialised = false;
    // Set to another value first, so that "" proves the callback ran.
    recu = "x";
    FC::GetInvokeURI(cb, true);
    EXPECT_EQ(recu, "");
}

// --- friends

class FacebookFriendsTest : public FacebookControllerTest {
protected:
    // Each test starts logged in, with user_link but without user_friends, and with the calls of
    // the login wiped from the record.
    void SetUp() override {
        connecter();
        ModelJoueur::IsFBuser = true;
        sdk->calls.clear();
    }
    // demande allows the permission to be asked; warning is the text of the dialog shown on a
    // refusal, and nullopt means no dialog. Each fetch that ends adds one entry to reponses, so
    // its size also shows fetches still open.
    void demander(bool demande, std::optional<std::string> warning) {
        FC::GetFriends(platform::Delegate<bool>::lambda([this](bool ok) { reponses.push_back(ok); }), demande,
                       std::move(warning));
    }
    std::vector<bool> reponses;
};

TEST_F(FacebookFriendsTest, FetchedOncePerLoginAndCachedRecordsKept) {
    // Kept to compare by identity: the cache must still hold this very object after the fetch.
    auto ancien = FC::GetAmiByID("100001", true);
    demander(true, std::nullopt);
    ASSERT_EQ(sdk->loginsAsked.back(), (std::vector<std::string>{"user_friends"}));
    sdk->answerLogin({"user_friends"});
    ASSERT_EQ(sdk->graphs.size(), 1u);
    EXPECT_EQ(sdk->graphs.front().form[0].second,
              "friends.limit(2000){id,first_name,last_name,picture.width(200).height(200).type(square){url},gender}");
    // One new friend, one already cached under another name and one with an id like a path. The
    // first two are kept, in the order of the reply.
    sdk->answerGraph(R"({"friends":{"data":[{"id":"100002","first_name":"Louis","last_name":"Bernard"},)"
                     R"({"id":"100001","first_name":"Autre","last_name":"Nom"},{"id":"12/../me","first_name":"X"}]}})");
    EXPECT_EQ(reponses, (std::vector<bool>{true}));
    EXPECT_EQ(*FC::FriendsIDs, (std::vector<std::string>{"100002", "100001"})) << "a path-like id is dropped";
    // The reply gives no gender, and the record then reads "male".
    EXPECT_EQ(FC::GetAmiByID("100002", true)->sexe, "male");
    EXPECT_EQ(FC::_FriendsDatas["100001"], ancien) << "a cached record is not replaced";
    // List and cache part ways here: the list holds "Autre Nom" from the reply while the cache
    // keeps the older record for the same id.
    EXPECT_EQ((*FC::Friends)[1]->nom, "Autre Nom") << "the list holds the new record";
    demander(true, std::nullopt);
    EXPECT_EQ(reponses, (std::vector<bool>{true, true}));
    EXPECT_TRUE(sdk->graphs.empty()) << "no second fetch";
}

TEST_F(FacebookFriendsTest, RefusedWithoutWarningFailsSilently) {
    // Without leave to ask, a missing permission ends the fetch at once: no login, no dialog.
    demander(false, std::nullopt);
    EXPECT_EQ(reponses, (std::vector<bool>{false}));
    EXPECT_TRUE(sdk->pendingLogins.empty());
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
}

TEST_F(FacebookFriendsTest, RefusedThenRetryRevokesAndAsksAgain) {
    demander(true, std::string("Friends please"));
    sdk->answerLogin({});  // logged in, user_friends refused
    ASSERT_EQ(texteAffiche(), "Friends please");
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons && d->boutons->size() == 2u);
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));  // RETRY
    // The retry starts only once the dialog has closed, so frames are run until the request
    // appears, for at most 2 s.
    ASSERT_TRUE(engine().runUntil([this] { return !sdk->graphs.empty(); }, 2, 0.01)) << "after the dialog has gone";
    ASSERT_EQ(sdk->graphs.size(), 1u);
    EXPECT_EQ(sdk->graphs.front().path, "me/permissions");
    // The permissions are revoked first, and only the answer to that brings the new login.
    EXPECT_EQ(sdk->graphs.front().method, platform::SocialHttpMethod::Delete);
    sdk->answerGraph(R"({"success":true})");
    ASSERT_EQ(sdk->loginsAsked.back(), (std::vector<std::string>{"user_friends"}));
    sdk->answerLogin({"user_friends"});
    sdk->answerGraph(R"({"friends":{"data":[]}})");
    EXPECT_EQ(reponses, (std::vector<bool>{true}));
    // A fetched list with nobody in it is present but empty, unlike Friends after a logout, which
    // holds no list.
    EXPECT_TRUE(FC::Friends && FC::Friends->empty());
}

TEST_F(FacebookFriendsTest, LaterAndAResetDuringTheDialogEndTheFetch) {
    demander(true, std::string("W"));
    sdk->answerLogin({});
    ASSERT_TRUE(testing_support::tapDialogButton(1, [this] { frames(1); }));  // LATER
    ASSERT_TRUE(engine().runUntil([this] { return !reponses.empty(); }, 2, 0.01));
    EXPECT_EQ(reponses, (std::vector<bool>{false}));
    // Again, then a forced dialog that does not keep it: the fetch ends as LATER ends it.
    demander(true, std::string("W"));
    sdk->answerLogin({});
    ASSERT_EQ(texteAffiche(), "W");
    ViewManager::AffichePopupSTD(std::nullopt, "Other", "OK", {}, true);
    // No frame is run between the forced dialog and this check, so the fetch ends within the call
    // that replaces its dialog.
    EXPECT_EQ(reponses, (std::vector<bool>{false, false}));
    // Again, then a reset closes the dialog: a new fetch is not blocked.
    demander(true, std::string("W"));
    sdk->answerLogin({});
    // The reset comes before the dialogs are closed. If the fetch were still marked as running,
    // the next one would ask for no login.
    FC::OnResetGame();
    PopUpsManager::CloseAllPopUp();
    demander(true, std::string("W"));
    EXPECT_EQ(sdk->pendingLogins.size(), 1u) << "the permission is asked again";
}

TEST_F(FacebookFriendsTest, UsersByIdAndUnsafeIds) {
    std::vector<AmiFBPtr> recus;
    auto cb = platform::Delegate<const AmiFBPtr&>::lambda([&](const AmiFBPtr& a) { recus.push_back(a); });
    FC::GetFBUserDatas("", cb);
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_TRUE(recus[0]->isError);
    // An empty id still gives a record, marked as an error and numbered "0", so the callback never
    // has to handle null here.
    EXPECT_EQ(recus[0]->idfb, "0");
    FC::GetFBUserDatas("12/me", cb);
    FC::GetFBUserDatas("me", cb);
    EXPECT_TRUE(sdk->graphs.empty()) << "an id that is not all digits never reaches the graph";
    EXPECT_TRUE(recus.back()->isError);
    FC::GetFBUserDatas("100009", cb);
    ASSERT_EQ(sdk->graphs.size(), 1u);
    // The failure is cached too: asking for the same id again gives the error record without a
    // second request.
    sdk->answerGraph("", "HTTP 404");
    EXPECT_TRUE(recus.back()->isError);
    FC::GetFBUserDatas("100009", cb);
    EXPECT_TRUE(sdk->graphs.empty()) << "answered from the cache";
    // With false, an unknown id gives a bare record that is not put in the cache; with true it
    // gives null.
    auto seul = FC::GetAmiByID("555", false);
    EXPECT_EQ(seul->idfb, "555");
    EXPECT_FALSE(FC::_FriendsDatas.contains("555"));
    EXPECT_EQ(FC::GetAmiByID("555", true), nullptr);
}

TEST(AmiFBTest, NamesCannotOpenARichTextTag) {
    auto a = AmiFB::FromObject(platform::Json::parse(R"({"id":"7","first_name":"<color=red>Bob","last_name":"<b>"})"),
                               false);
    EXPECT_EQ(a->nom.find('<'), std::string::npos) << a->nom;
    // These bytes are the UTF-8 form of a single angle quote, which takes the place of "<": the
    // name still reads well and no tag can start.
    EXPECT_NE(a->nom.find("\xE2\x80\xB9"), std::string::npos);
}

TEST(ModelFBTest, APartialInfoFbKeepsTheMissingValues) {
    ModelFB::Reset();
    ModelFB::FromLogin(platform::Json::parse(R"({"info_fb":{"max_invites":12}})"));
    // The reply carries one value only; the other must stay at the 30 set by Reset.
    EXPECT_EQ(ModelFB::max_invites, 12);
    EXPECT_EQ(ModelFB::gem_offert_link_fb, 30) << "absent: the gems offered stay";
    ModelFB::Reset();
}

TEST(AmiFBTest, FromObjectReadsTextsOnly) {
    auto a = AmiFB::FromObject(platform::Json::parse(R"({"id":"7","first_name":"ÉLODIE","last_name":"du pont",
                                                         "gender":null,"picture":{"data":{"url":5}}})"),
                               false);
    // Values of the wrong type count as absent: the null gender gives "male" and the numeric url
    // gives an empty text, without marking the record as an error.
    EXPECT_EQ(a->idfb, "7");
    EXPECT_EQ(a->sexe, "male");
    EXPECT_EQ(a->url_image, "");
    EXPECT_FALSE(a->isError);
    bool appele = false;
    // t starts with a texture, so a null afterwards can only come from the callback.
    TexturePtr t = platform::ui::Texture::create(2, 2);
    a->LoadImage(ImageLoader::OnComplete::lambda([&](const TexturePtr& x) {
        appele = true;
        t = x;
    }));
    EXPECT_TRUE(appele);
    EXPECT_EQ(t, nullptr) << "no picture: null at once";
    a->texture = platform::ui::Texture::create(4, 4, "x");
    a->url_image = "";
    // The record still points to this texture, but its content is gone. With no address to load
    // from, the answer must be null and not the dead texture.
    a->texture->destroy();
    appele = false;
    a->LoadImage(ImageLoader::OnComplete::lambda([&](const TexturePtr& x) {
        appele = true;
        t = x;
    }));
    EXPECT_TRUE(appele);
    EXPECT_EQ(t, nullptr) << "a destroyed texture counts as absent";
}

// --- the account link

class FacebookLinkTest : public FacebookControllerTest {
protected:
    // Unlike the friends tests, nobody is logged in here: Init gets false, so the login is left to
    // the link itself.
    void SetUp() override {
        // A screen shown, as the link starts from one: the loading screen is down.
        montrer(Scenes::Home);
        sdk->initialised = true;
        FC::Init({}, false);
    }
    // Runs the link up to the request to the server: login, profile, the 1.5 s wait, then the
    // listing of received requests. The server's answer is left to serveur().
    void lier() {
        FC::CallFacebookLogin(platform::Delegate<bool>::lambda([this](bool ok) { fins.push_back(ok); }));
        sdk->answerLogin({"public_profile", "user_link"});
        sdk->answerGraph(kProfil);
        run(1.6);
        if (!sdk->graphs.empty()) sdk->answerGraph(R"({"data":[]})");
    }
    // Gives the outcome the server would send and then delivers the answer; the value has to be
    // set first, as the answer reads it. In these tests 1 is another account, 2 a warning to
    // confirm, 3 a link with its reward, 4 ends with the id saved, and 7 is unknown to the game.
    void serveur(int cas) {
        ModelFB::cas_connection = cas;
        repondre();
    }
    // The last request sent, or null when it is of another type. One request must have been sent.
    std::shared_ptr<PHP_ConnectFB> dernier() { return std::dynamic_pointer_cast<PHP_ConnectFB>(remis.back()); }
    std::vector<bool> fins;
};

TEST_F(FacebookLinkTest, WarningConfirmedThenRewarded) {
    ModelFB::gem_offert_link_fb = 30;
    lier();
    EXPECT_TRUE(FC::ConnexionEnCours);
    ASSERT_EQ(nb(ActionsServeur::CONNECT_FB_MOBILE), 1u);
    // The link takes two requests: etape 1 asks what the link would do, and etape 2 is sent once
    // the player has confirmed the warning.
    EXPECT_EQ(dernier()->etape, 1);
    EXPECT_EQ(dernier()->fb_id, "100001");
    serveur(2);
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons);
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(0.5);
    ASSERT_EQ(nb(ActionsServeur::CONNECT_FB_MOBILE), 2u);
    EXPECT_EQ(dernier()->etape, 2);
    // Clears what is still shown, so that the dialog read after the next answer is the one that
    // answer opened.
    PopUpsManager::CloseAllPopUp();
    serveur(3);
    d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->boutons && !d->boutons->empty()) << "an information dialog";
    // The caller is told only after the reward dialog is closed; until then the flow counts as
    // still open.
    EXPECT_TRUE(fins.empty()) << "the flow ends when the dialog closes";
    ASSERT_TRUE(testing_support::tapDialogClose([this] { frames(1); }));
    run(0.5);
    EXPECT_EQ(fins, (std::vector<bool>{true}));
    EXPECT_FALSE(FC::ConnexionEnCours);
    EXPECT_TRUE(ModelJoueur::IsFBuser);
    EXPECT_EQ(prefs.GetString("FBUID", ""), "100001");
    // Linked mid-session: the share links carry the id from now on.
    EXPECT_EQ(ModelJoueur::IDFB, "100001");
    EXPECT_NE(ModelFBFeed().link().find("cpidfb=100001&"), std::string::npos);
}

TEST_F(FacebookLinkTest, OtherAccountSwitchSavesTheIdAndNeverCompletes) {
    lier();
    serveur(1);
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons);
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(0.5);
    EXPECT_EQ(prefs.GetString("FBUID", ""), "100001");
    // The switch saves the new id but calls nobody back, so a caller must not wait for an answer
    // on this path.
    EXPECT_TRUE(fins.empty());
}

TEST_F(FacebookLinkTest, CancelAndUnknownOutcomeEndFalseWithTheIdCleared) {
    // An id is stored beforehand so that the clearing can be seen.
    prefs.SetString("FBUID", "100001");
    lier();
    serveur(2);
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons);
    ASSERT_TRUE(testing_support::tapDialogButton(1, [this] { frames(1); }));
    run(0.5);
    PopUpsManager::CloseAllPopUp();
    EXPECT_EQ(fins, (std::vector<bool>{false}));
    // The default "x" tells a stored empty text from a key that is not there: the id is emptied,
    // not deleted.
    EXPECT_EQ(prefs.GetString("FBUID", "x"), "");
    EXPECT_FALSE(FC::IsConnected);

    // An outcome the game does not know: the failed-connection dialog, then a cancel.
    lier();
    serveur(7);
    d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons);
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(0.5);
    // The unknown outcome adds its own false, so each of the two links is answered once.
    EXPECT_EQ(fins, (std::vector<bool>{false, false}));
    EXPECT_FALSE(FC::ConnexionEnCours);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
}

TEST_F(FacebookLinkTest, CancelledLoginShowsTheFailureDialog) {
    FC::CallFacebookLogin(platform::Delegate<bool>::lambda([this](bool ok) { fins.push_back(ok); }));
    sdk->answerLogin({}, true);
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons);
    // A cancelled login stops before the server: no link request is sent.
    EXPECT_EQ(nb(ActionsServeur::CONNECT_FB_MOBILE), 0u);
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(0.5);
    EXPECT_EQ(fins, (std::vector<bool>{false}));
}

TEST_F(FacebookLinkTest, LogoutDialogSecondButtonLogsOut) {
    lier();
    serveur(4);
    ASSERT_TRUE(testing_support::tapDialogClose([this] { frames(1); }));
    run(0.5);
    // Checked first, since the logout below must have an id to clear.
    ASSERT_EQ(prefs.GetString("FBUID", ""), "100001");
    PopUpsManager::CloseAllPopUp();
    FC::CallFacebookLogout();
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons && d->boutons->size() == 2u);
    EXPECT_FALSE(d->boutons->at(0).action) << "the first button only closes";
    // The logout is behind the second button, so a quick tap on the first leaves the account
    // linked.
    ASSERT_TRUE(testing_support::tapDialogButton(1, [this] { frames(1); }));
    run(0.5);
    EXPECT_EQ(prefs.GetString("FBUID", "x"), "");
    EXPECT_FALSE(FC::IsConnected);
}

}  // namespace
