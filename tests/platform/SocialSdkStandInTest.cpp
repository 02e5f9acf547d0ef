// The social SDK's desktop stand-in: scripted and window answers, the graph
// requests it sends (the token in a header only), the paths it refuses.
#include <gtest/gtest.h>

#include <memory>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/RecordingHttpClient.h"
#include "platform/SocialDialogModal.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "platform/ui/Button.h"
#include "support/EngineFixture.h"

namespace {

using namespace platform;

class SocialSdkStandInTest : public testing_support::EngineFixture {
protected:
    SocialSdkStandInTest() {
        SocialSdkStandIn::ResetForTesting();
        StandInDeviceServices::DropPending();
        DeviceEventLog::Clear();
        // A new recorder for each test, so request counts start at zero. It receives nothing until
        // a test passes it to SetGraphServer.
        http = std::make_shared<RecordingHttpClient>();
    }
    ~SocialSdkStandInTest() override {
        // Takes back the client and base address that a test may have set, so a later test cannot
        // send through this one's recorder.
        SocialSdkStandIn::SetGraphServer(nullptr, "");
        SocialSdkStandIn::ResetForTesting();
        StandInDeviceServices::DropPending();
    }
    // Init answers during later frames, not inside the call. The lambda refers to a local, so the
    // answer has to arrive within the two frames run here.
    void ouvrir(SocialSdkStandIn& sdk) {
        bool pret = false;
        sdk.Init(Callback::lambda([&] { pret = true; }), {});
        frames(2);
        ASSERT_TRUE(pret);
    }
    // Reports what the current token holds after the attempt, not what the attempt itself granted.
    // A refused login after a successful one therefore still shows the earlier permissions.
    std::vector<std::string> login(SocialSdkStandIn& sdk, const std::vector<std::string>& perms) {
        bool fini = false;
        sdk.LogInWithReadPermissions(perms, Delegate<const SocialLoginResult&>::lambda(
                                                [&](const SocialLoginResult&) { fini = true; }));
        frames(3);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(fini);
        auto t = sdk.CurrentAccessToken();
        return t ? t->permissions : std::vector<std::string>{"<logged out>"};
    }
    std::shared_ptr<RecordingHttpClient> http;
};

TEST_F(SocialSdkStandInTest, ScriptedAnswersGrantAllTheFirstOrNothing) {
    DeviceProfile p;
    // Each login takes one answer from the front of the script: the first is cancelled, the second
    // is granted in part.
    p.socialAnswers = {"cancel", "partial"};
    SocialSdkStandIn sdk(p);
    ouvrir(sdk);
    EXPECT_EQ(login(sdk, {"public_profile", "user_link"}), (std::vector<std::string>{"<logged out>"}));
    EXPECT_EQ(login(sdk, {"public_profile", "user_link"}), (std::vector<std::string>{"public_profile"}));
    SocialSdkStandIn::ScriptAnswers({"partial"});
    // A partial answer grants the first permission asked for when there are several. Asked for
    // alone, user_friends is refused and the token keeps what it had.
    EXPECT_EQ(login(sdk, {"user_friends"}), (std::vector<std::string>{"public_profile"})) << "refused alone";
    EXPECT_EQ(login(sdk, {"user_friends"}), (std::vector<std::string>{"public_profile", "user_friends"}))
        << "accept once the script ran out";
    EXPECT_EQ(sdk.CurrentAccessToken()->tokenString, "local-token-100001");
}

TEST_F(SocialSdkStandInTest, InitFailureAnswersAndLeavesTheSdkDown) {
    DeviceProfile p;
    // A failed start still has to call back, or a caller waiting on it would hang. The logged-in
    // state asked for by the profile must not show through either.
    p.socialInit.outcome = DeviceProfile::Outcome::Failure;
    p.socialLoggedIn = true;
    SocialSdkStandIn sdk(p);
    bool pret = false;
    sdk.Init(Callback::lambda([&] { pret = true; }), {});
    frames(2);
    EXPECT_TRUE(pret);
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_FALSE(sdk.CurrentAccessToken());
}

TEST_F(SocialSdkStandInTest, GraphRequestsCarryTheTokenInAHeaderAndRefuseOddPaths) {
    DeviceProfile p;
    p.socialLoggedIn = true;
    SocialSdkStandIn sdk(p);
    ouvrir(sdk);
    SocialSdkStandIn::SetGraphServer(http, "http://127.0.0.1:9/graph/");
    std::vector<SocialResult> recus;
    auto cb = Delegate<const SocialResult&>::lambda([&](const SocialResult& r) { recus.push_back(r); });
    sdk.Api("me", SocialHttpMethod::Get, {{"fields", "id,name"}, {"access_token", "tok-1"}}, cb);
    sdk.Api("5001_100001", SocialHttpMethod::Delete, {{"access_token", "tok-1"}}, cb);
    // A parent step, a query, a leading slash, an empty segment and an empty path: five calls,
    // each answered with an error and without a request.
    for (const char* mauvais : {"../me", "me?x=1", "/100", "me//friends", ""})
        sdk.Api(mauvais, SocialHttpMethod::Get, {{"access_token", "tok-1"}}, cb);
    ASSERT_EQ(http->requests().size(), 2u) << "odd paths never leave";
    const auto& get = http->requests()[0].request;
    EXPECT_EQ(get.url, "http://127.0.0.1:9/graph/me?fields=id%2Cname");
    ASSERT_EQ(get.headers.size(), 1u);
    EXPECT_EQ(get.headers[0].value, "Bearer tok-1");
    const auto& del = http->requests()[1].request;
    // A delete travels as a form post with a "method" field. That being the only field also shows
    // the token was not left in the form.
    EXPECT_EQ(del.method, HttpMethod::PostForm);
    EXPECT_EQ(del.url, "http://127.0.0.1:9/graph/5001_100001");
    ASSERT_EQ(del.form.size(), 1u);
    EXPECT_EQ(del.form[0].name, "method");
    frames(2);
    ASSERT_EQ(recus.size(), 5u);
    for (const auto& r : recus) EXPECT_FALSE(r.error.empty());
    for (const auto& l : DeviceEventLog::Entries()) EXPECT_EQ(l.find("tok-1"), std::string::npos) << l;
}

TEST_F(SocialSdkStandInTest, InAWindowThePersonAnswersThroughTheModal) {
    SocialSdkStandIn::SetInteractive(true);
    DeviceProfile p;
    SocialSdkStandIn sdk(p);
    ouvrir(sdk);
    bool fini = false;
    sdk.LogInWithReadPermissions({"public_profile", "user_link"},
                                 Delegate<const SocialLoginResult&>::lambda([&](const SocialLoginResult&) { fini = true; }));
    frames(2);
    EXPECT_FALSE(fini) << "waits for the person";
    GameObject* modal = nullptr;
    for (std::size_t i = 0; i < engine().rootCount(); ++i)
        if (engine().root(i)->name() == SocialDialogModal::NAME) modal = engine().root(i);
    ASSERT_NE(modal, nullptr);
    GameObject* partiel = modal->findChild("Panneau/Partial");
    ASSERT_NE(partiel, nullptr);
    // The first press may take the modal and its button away, so the Ref is tested before the
    // second press.
    Ref<ui::Button> bouton(partiel->getComponent<ui::Button>());
    bouton->press();
    if (bouton) bouton->press();  // one answer
    frames(2);
    EXPECT_TRUE(fini);
    EXPECT_EQ(sdk.CurrentAccessToken()->permissions, (std::vector<std::string>{"public_profile"}));
    EXPECT_EQ(DeviceEventLog::Count("social.answer partial"), 1u);
}

}  // namespace
