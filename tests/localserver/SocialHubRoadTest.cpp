// The social hub's controller against the local game server through the real
// exchange, on the hand-driven clock: the poll every 10 s, the spin spending
// its token on the phone, the reels told the server's draw, the gains one at
// a time, a late reply after the hub went, and a spin reply without a draw.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameServer.h"
#include "app/GameController.h"
#include "foundation/SetTimeout.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Social_Init.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/RetourServeur.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/SavedPreferences.h"
#include "platform/Trackable.h"
#include "social/ModelGainSpin.h"
#include "social/ModelSocial.h"
#include "social/SocialController.h"
#include "social/SocialScene.h"
#include "social/SocialView.h"
#include "social/AnimeGainSpin.h"
#include "social/RouleauxSpin.h"
#include "foundation/Texte.h"
#include "platform/Engine.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/ButtonSimple.h"
#include "support/road/RoadFixture.h"

namespace localserver::testing {
namespace {

using platform::Json;

// The hub screen as the controller sees it: what it was told, with the token
// count the refreshes read.
class VueEnregistree : public SocialVue, public platform::Trackable {
public:
    // Calls are kept in order as text, name then arguments, so a test can compare a whole sequence
    // at once and catch a call that comes too early or twice.
    std::vector<std::string> appels;
    std::vector<int> jetonsAuxMaj;
    // The end callback of the latest gain. Nothing calls it but the test, so a gain lands exactly
    // when the test says so and the controller waits until then.
    platform::Delegate<std::int32_t> finGain;
    std::vector<std::int32_t> positions;
    std::string texteGain;

    void UpdateView() override {
        appels.push_back("UpdateView");
        // Reads the model at the moment of the refresh, which shows whether the token was already
        // taken off when the screen was told to redraw.
        jetonsAuxMaj.push_back(ModelSocial::NbJetons());
    }
    void DisableBoutons() override { appels.push_back("DisableBoutons"); }
    void EnableBoutons() override { appels.push_back("EnableBoutons"); }
    void SetChampis(std::int32_t v) override { appels.push_back("SetChampis " + std::to_string(v)); }
    void SetGems(std::int32_t v) override { appels.push_back("SetGems " + std::to_string(v)); }
    void SetJetons(std::int32_t v) override { appels.push_back("SetJetons " + std::to_string(v)); }
    void SetTirelire(std::int32_t v) override { appels.push_back("SetTirelire " + std::to_string(v)); }
    void StartRouleaux() override { appels.push_back("StartRouleaux"); }
    // The three symbols are joined without separators: a draw of 1,3,1 is recorded as
    // "StopRouleaux 131".
    void StopRouleaux(std::int32_t a, std::int32_t b, std::int32_t c) override {
        appels.push_back("StopRouleaux " + std::to_string(a) + std::to_string(b) + std::to_string(c));
    }
    void StartGain(const std::vector<std::int32_t>& p, const std::string& gain, std::int32_t symbol,
                   platform::Delegate<std::int32_t> onComplete, bool isEnd, std::int32_t i) override {
        // The last gain of a spin carries "fin" before its index: "StartGain 1 0" is symbol 1 as
        // gain 0 with more to come, "StartGain 3 fin 1" is symbol 3 as the closing gain 1.
        appels.push_back("StartGain " + std::to_string(symbol) + (isEnd ? " fin " : " ") + std::to_string(i));
        positions = p;
        texteGain = gain;
        finGain = std::move(onComplete);
    }
    void Reset() override { appels.push_back("Reset"); }

    // Matches the whole recorded text, arguments included, so "StopRouleaux" alone would not find
    // "StopRouleaux 131".
    bool a(const std::string& appel) const { return std::find(appels.begin(), appels.end(), appel) != appels.end(); }
};

class SocialHubRoadTest : public RoadFixture {
protected:
    SocialHubRoadTest() : RoadFixture("device-hub") {
        auto options = serverOptions();
        // The server runs on the same hand-driven time as the game, so moving frames forward ages
        // both sides together.
        options.clock = [] { return heure; };
        if (!startServer(options)) return;
        connectClient();
        SocialController::Reset();
        // Stores the error code in place of a real game reset. The delegate is static and captures
        // this fixture, so the destructor has to clear it before the fixture goes.
        GameController::OnResetGameFromError =
            platform::Delegate<RetourServeur>::lambda([this](RetourServeur c) { resets.push_back(static_cast<int>(c)); });
    }
    ~SocialHubRoadTest() override {
        // The seed and the controller are static and would otherwise carry over into the next
        // test.
        SocialView::graineRouleaux.reset();
        SocialController::Reset();
        GameController::OnResetGameFromError = {};
    }
    // PHP_Social_Init answers through its empty callback.
    bool exchange(const std::shared_ptr<PHP_Base>& request) {
        // The flag is shared, not a local captured by reference, because a reply arriving after
        // pumpUntil has given up would still write to it.
        auto answered = std::make_shared<bool>(false);
        request->callback_empty = platform::Callback::lambda([answered] { *answered = true; });
        EXPECT_TRUE(ControllerExternalData::SendAction(request));
        pumpUntil([&] { return *answered; });
        return *answered;
    }
    // Start-up, the player's tokens, then the entry poll and the hub screen.
    void Entrer(int jetons) {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
        auto login = std::make_shared<PHP_Login_Mobile_V2>();
        login->UID = "device-hub";
        ASSERT_TRUE(exchange(login));
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::ModeInit = false;
        // The tokens are set on the server only; the phone learns of them from the PHP_Social_Init
        // exchange that follows, so the two must stay in this order.
        server->logic()->changePlayer(*PHP_Base::static_session, [jetons](PlayerState& p) { p.tokens = jetons; });
        ASSERT_TRUE(exchange(std::make_shared<PHP_Social_Init>()));
        vue = std::make_unique<VueEnregistree>();
        // The fixture keeps ownership of the view; the controller receives a bare pointer together
        // with the view's life token.
        SocialController::Init(vue.get(), vue->lifeToken());
        SocialController::Start();
    }
    // The same entry, on the hub screen itself.
    void EntrerEcran(int jetons) {
        ASSERT_TRUE(exchange(std::make_shared<PHP_Base>(ActionsServeur::INIT)));
        auto login = std::make_shared<PHP_Login_Mobile_V2>();
        login->UID = "device-hub-ecran";
        ASSERT_TRUE(exchange(login));
        ControllerExternalData::LoginReady = true;
        ControllerExternalData::ModeInit = false;
        server->logic()->changePlayer(*PHP_Base::static_session, [jetons](PlayerState& p) { p.tokens = jetons; });
        ASSERT_TRUE(exchange(std::make_shared<PHP_Social_Init>()));
        // Set before Build so that the seed is in place when the screen and its reels come up.
        SocialView::graineRouleaux = 5;
        SocialScene::Build();
        frame(1.0 / 60);
        ASSERT_NE(SocialView::Instance, nullptr);
        // texteEcran and boutonSpin look under ui_portrait, so the tests read and tap the portrait
        // layout.
        SocialView::Instance->SetOrientation(Views::AbsView::PORTRAIT);
        SocialController::Start();
        frame(1.0 / 60);
    }
    static std::string texteEcran(const char* chemin) {
        auto* o = SocialView::Instance->ui_portrait->findChild(chemin);
        auto* l = o ? o->getComponent<platform::ui::RichTextLabel>() : nullptr;
        // A missing object or label gives "?" and not a null access, so a wrong path shows up as a
        // plain text mismatch.
        return l ? l->text() : "?";
    }
    static platform::GameObject* boutonSpin() {
        return SocialView::Instance->ui_portrait->findChild("machine/machine_bas/fond/BoutonSpin");
    }
    void script(const std::string& draw) {
        std::string base = server->baseUrl();
        // The base address ends with a slash, which httplib's client does not accept after the
        // host and port, so it is cut off and the path below starts with its own.
        base.pop_back();
        // This blocking post goes straight to the server, outside the game's own client, so no
        // frame has to run for it to complete.
        auto res = httplib::Client(base).Post("/__control/social_draw", httplib::Params{{"draw", draw}});
        ASSERT_TRUE(res);
        ASSERT_EQ(res->status, 200);
    }
    // Counts what reached the server, not what the phone meant to send. A request can therefore be
    // counted before its reply is back, and tests that check the reply's effect run some more
    // frames.
    std::size_t envois(const std::string& cas) const {
        std::size_t n = 0;
        for (const auto& r : server->requests()) {
            if (r.action != "SOCIAL") continue;
            std::string c;
            for (const auto& champ : r.form.Champs())
                if (champ.nom == "cas") c = champ.valeur;
            // The case is looked for in the form fields first and in the JSON payload only if the
            // form gave none.
            if (c.empty() && r.payload.is_object() && r.payload.contains("cas") && r.payload["cas"].is_string())
                c = r.payload["cas"].get<std::string>();
            n += c == cas;
        }
        return n;
    }
    // With the default step of 0 the frames let the network move but not the clock, so waiting for
    // a reply does not bring the next poll closer.
    void attendre(const std::string& appel, double dt = 0) { ASSERT_TRUE(pumpUntil([&] { return vue->a(appel); }, dt)) << appel; }

    std::unique_ptr<VueEnregistree> vue;
};

TEST_F(SocialHubRoadTest, ASpinSpendsItsTokenAtOnceAndPaysEachGainInTurn) {
    Entrer(1);
    ASSERT_EQ(ModelSocial::NbJetons(), 1);
    script("1,3,1");
    SocialController::SpinClick();
    EXPECT_EQ(ModelSocial::NbJetons(), 0) << "spent on the phone before the server answers";
    ASSERT_FALSE(vue->jetonsAuxMaj.empty());
    EXPECT_EQ(vue->jetonsAuxMaj.back(), 0);
    EXPECT_TRUE(vue->a("StartRouleaux"));
    // Tapped while the first spin is still out. The count of one request below is what proves that
    // this tap was dropped.
    SocialController::SpinClick();
    attendre("StopRouleaux 131");
    EXPECT_EQ(envois("jackpot_utilise"), 1u) << "a second tap sends nothing";

    vue->appels.clear();
    // The recording view has no reels to report that they stopped, so the test says it for them;
    // the gains start from here.
    SocialController::SpinEnd();
    ASSERT_EQ(vue->appels, (std::vector<std::string>{"StartGain 1 0"}));
    // Positions count reels from 0: in 1,3,1 the symbol 1 stands on reels 0 and 2, and the 3, paid
    // next, on reel 1.
    EXPECT_EQ(vue->positions, (std::vector<std::int32_t>{0, 2}));
    // Read before the gain lands, and already the new total: the reply updates the model at once,
    // and SetGems brings the screen up to it later.
    const int gems = ModelJoueur::NbGems;
    vue->finGain(0);
    ASSERT_EQ(vue->appels, (std::vector<std::string>{"StartGain 1 0", "SetGems " + std::to_string(gems), "StartGain 3 fin 1"}));
    EXPECT_EQ(vue->positions, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(SocialController::IsSpinning());
    vue->finGain(1);
    // The list was not cleared, so these entries follow the three checked above. The buttons come
    // back last, once the counter and the refresh are done.
    EXPECT_EQ(vue->appels.at(3), "SetJetons " + std::to_string(ModelSocial::NbJetons()));
    EXPECT_EQ(vue->appels.at(4), "UpdateView");
    EXPECT_EQ(vue->appels.at(5), "EnableBoutons");
    EXPECT_FALSE(SocialController::IsSpinning());
    EXPECT_GT(ModelSocial::NbJetons(), 0) << "the token the draw paid";
    EXPECT_TRUE(resets.empty());
}

TEST_F(SocialHubRoadTest, PollsEveryTenSecondsShowNothingDuringASpinAndStopWithTheHub) {
    Entrer(3);
    // The entry poll is counted off, so what follows measures the timer alone.
    const std::size_t entree = envois("jackpot_affiche");
    // 350 frames of 0.1 s make 35 s, with polls due at about 10, 20 and 30 s, hence three.
    for (int i = 0; i < 35 * 10; ++i) frame(0.1);
    EXPECT_EQ(envois("jackpot_affiche") - entree, 3u) << "about one every 10 s over 35 s";

    script("4,4,4");
    SocialController::SpinClick();
    attendre("StopRouleaux 444");
    // Cleared once the reels have stopped and before SpinEnd, so the spin is still under way and
    // whatever is recorded next can only come from a poll.
    vue->appels.clear();
    const std::size_t avant = envois("jackpot_affiche");
    // Up to 120 frames of 0.1 s, that is 12 s, a little more than one polling interval.
    pumpUntil([&] { return envois("jackpot_affiche") != avant; }, 0.1, 120);
    // The wait above ends when the server has the request. These frames give its reply time to
    // reach the phone; without them the empty list would prove nothing.
    for (int i = 0; i < 20; ++i) frame(0.05);
    ASSERT_GT(envois("jackpot_affiche"), avant) << "the polls go on during a spin";
    EXPECT_TRUE(vue->appels.empty()) << "but change nothing on screen";
    SocialController::SpinEnd();
    vue->finGain(0);
    EXPECT_TRUE(vue->a("SetTirelire " + std::to_string(ModelJoueur::Tirelire)));

    // Leaving the hub: no poll leaves afterwards.
    SocialController::Reset();
    EXPECT_TRUE(vue->a("Reset"));
    const std::size_t fin = envois("jackpot_affiche");
    // 30 s, three intervals in which a surviving timer would have shown itself.
    for (int i = 0; i < 30 * 10; ++i) frame(0.1);
    EXPECT_EQ(envois("jackpot_affiche"), fin);
}

TEST_F(SocialHubRoadTest, ALateSpinReplyAndAReplyWithoutADraw) {
    // Two tokens for two spins: the first draw, 2,2,1, holds no 3 and so gives none back, which
    // leaves one for the spin after the hub returns.
    Entrer(2);
    script("2,2,1");
    SocialController::SpinClick();
    // The hub goes while the request is out: the reply finds no screen.
    SocialController::Reset();
    vue.reset();
    pumpUntil([&] { return envois("jackpot_utilise") > 0; });
    // One second of frames after the server has the request, for the reply to arrive with no view
    // to receive it.
    for (int i = 0; i < 50; ++i) frame(0.02);
    EXPECT_FALSE(SocialController::IsSpinning());
    EXPECT_TRUE(resets.empty());

    vue = std::make_unique<VueEnregistree>();
    // After a Reset the controller can be started again on a new view, with nothing left of the
    // spin that was cut short.
    SocialController::Init(vue.get(), vue->lifeToken());
    SocialController::Start();
    script("none");
    SocialController::SpinClick();
    pumpUntil([&] { return !resets.empty(); });
    ASSERT_FALSE(resets.empty());
    EXPECT_EQ(resets.front(), static_cast<int>(RetourServeur::DECO));
    // rfind with position 0 tests the start of the text only, so a StopRouleaux with whatever
    // symbols is caught.
    for (const auto& a : vue->appels) EXPECT_NE(a.rfind("StopRouleaux", 0), 0u) << a;
}

TEST_F(SocialHubRoadTest, NoTokenOpensTheDialogAndSendsNothing) {
    Entrer(0);
    ModelSocial::SetNbJetons(0);
    SocialController::SpinClick();
    EXPECT_FALSE(SocialController::IsSpinning());
    EXPECT_FALSE(vue->a("StartRouleaux"));
    // Gives a request sent by mistake a second to reach the server, so that the zero below means
    // something.
    for (int i = 0; i < 20; ++i) frame(0.05);
    EXPECT_EQ(envois("jackpot_utilise"), 0u);
}

// The hub screen itself: a tap on its spin button, the reels stopping on the
// server's draw, each counter's text changing only once its own gain landed.
TEST_F(SocialHubRoadTest, TheHubScreenSpinsFromItsButtonToItsCounters) {
    EntrerEcran(1);
    const std::string gemsAvant = texteEcran("infos_droite/encart_gems/txt_compteur");
    EXPECT_EQ(texteEcran("machine/machine_base/fond/texte_jetons"), "1/5");
    script("1,3,1");
    // The tap goes in at the button's place on screen, so the button's own wiring to the
    // controller is tested along with the spin.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*boutonSpin()));
    frame(1.0 / 60);
    ASSERT_TRUE(SocialController::IsSpinning());
    EXPECT_EQ(texteEcran("machine/machine_base/fond/texte_jetons"), "0/5") << "spent at the tap";
    EXPECT_FALSE(boutonSpin()->getComponent<ButtonSimple>()->clickable);
    EXPECT_TRUE(SocialView::Instance->rouleaux->Slot(0)->Tourne());

    auto* anime = SocialView::Instance->animeGainSpin.get();
    // SpinEnd is not called here: the screen's own reels have to stop and start the first gain.
    // The limit of 2000 frames is about 33 s.
    pumpUntil([&] { return anime->IsPlaying; }, 1.0 / 60, 2000);
    ASSERT_TRUE(anime->IsPlaying);
    EXPECT_EQ(anime->ico_anime, ModelSocial::PHP_GEM);
    ASSERT_GT(ModelJoueur::NbGems, 0);
    EXPECT_EQ(texteEcran("infos_droite/encart_gems/txt_compteur"), gemsAvant) << "not before its gain lands";
    // A change of icon marks the moment when the gem gain has landed and the token gain has taken
    // its place, so the gem counter must be right from here.
    pumpUntil([&] { return anime->ico_anime != ModelSocial::PHP_GEM; }, 1.0 / 60, 400);
    EXPECT_EQ(texteEcran("infos_droite/encart_gems/txt_compteur"), Texte::ToSpacedString(ModelJoueur::NbGems, 0));
    EXPECT_EQ(anime->ico_anime, ModelSocial::PHP_JETON);
    EXPECT_EQ(texteEcran("machine/machine_base/fond/texte_jetons"), "0/5") << "the token's gain still flying";
    pumpUntil([&] { return !SocialController::IsSpinning(); }, 1.0 / 60, 400);
    EXPECT_FALSE(SocialController::IsSpinning());
    EXPECT_EQ(texteEcran("machine/machine_base/fond/texte_jetons"),
              Texte::ToSpacedString(ModelSocial::NbJetons(), 0) + "/5");
    EXPECT_TRUE(boutonSpin()->getComponent<ButtonSimple>()->clickable);
    EXPECT_FALSE(anime->gameObject().activeSelf());
    EXPECT_EQ(envois("jackpot_utilise"), 1u);
    EXPECT_TRUE(resets.empty());
}

// Leaving the hub while the reels turn and again while a gain flies: the late
// reply, the reels' tweens, the gain's steps and the polls all end with it.
TEST_F(SocialHubRoadTest, LeavingTheHubMidSpinLeavesNothingBehind) {
    EntrerEcran(3);
    script("2,2,2");
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*boutonSpin()));
    frame(1.0 / 60);
    ASSERT_TRUE(SocialController::IsSpinning());
    // Taken while the next poll is still waiting, so that the count can be seen to fall once the
    // hub is gone.
    const std::size_t timers = SetTimeout::PendingCount();
    // The screen object is destroyed without calling SocialController::Reset, so the screen's own
    // teardown has to end the spin and the timer.
    engine().destroy(&SocialView::Instance->gameObject());
    frame(1.0 / 60);
    EXPECT_EQ(SocialView::Instance, nullptr);
    EXPECT_FALSE(SocialController::IsSpinning());
    EXPECT_LT(SetTimeout::PendingCount(), timers) << "the next poll went with the hub";
    // The spin request had already left and still reaches the server; the 30 s of frames below
    // then cover its late reply as well as any poll.
    pumpUntil([&] { return envois("jackpot_utilise") > 0; });
    const std::size_t polls = envois("jackpot_affiche");
    for (int i = 0; i < 300; ++i) frame(0.1);
    EXPECT_EQ(envois("jackpot_affiche"), polls);
    EXPECT_FALSE(SocialController::IsSpinning());
    EXPECT_TRUE(resets.empty());

    // Again, with the gain under way.
    SocialController::Reset();
    EntrerEcran(3);
    script("2,2,2");
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*boutonSpin()));
    auto* anime = SocialView::Instance->animeGainSpin.get();
    pumpUntil([&] { return anime->IsPlaying; }, 1.0 / 60, 2000);
    ASSERT_TRUE(anime->IsPlaying);
    // 40 frames put the gain about two thirds of a second into its course, so the destruction
    // falls in the middle of it; the 200 frames after give leftover steps over three seconds to
    // fire.
    for (int i = 0; i < 40; ++i) frame(1.0 / 60);
    engine().destroy(&SocialView::Instance->gameObject());
    for (int i = 0; i < 200; ++i) frame(1.0 / 60);
    EXPECT_EQ(SocialView::Instance, nullptr);
    EXPECT_FALSE(SocialController::IsSpinning());
    EXPECT_TRUE(resets.empty());
}

}  // namespace
}  // namespace localserver::testing
