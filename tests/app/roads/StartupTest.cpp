// The start-up pieces on a hand-driven clock: the player-number record and the
// choice of login flow, the error dialogs, the sound switches, the language,
// both login flows' steps against recording device services, and attribution.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "net/AppsFlyerIntegration.h"
#include "app/ComportementsPlateforme.h"
#include "app/ControllerChargement.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "boot/InitAndroid.h"
#include "boot/InitMobile_V2.h"
#include "app/LocaleParser.h"
#include "app/MusicManager.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "home/ComportementNotifsMobile.h"
#include "net/ActionsServeur.h"
#include "net/ControllerExternalData.h"
#include "net/FromLogin.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_AppsFlyerConversion.h"
#include "net/PHP_Login_Mobile.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/SharedObjects.h"
#include "platform/DeviceInfo.h"
#include "platform/DeviceServices.h"
#include "platform/RecordingHttpClient.h"
#include "platform/SavedPreferences.h"
#include "platform/StandInDeviceServices.h"
#include "shop/Boutique.h"
#include "social/FacebookController.h"
#include "support/DialogTaps.h"
#include "support/EngineFixture.h"

namespace {

using platform::DeviceEventLog;
using platform::DeviceProfile;

class StartupTest : public testing_support::EngineFixture {
protected:
    StartupTest() {
        AppBoot::ResetForTesting();
        // The shell starts the device flows the boot gives it.
        AppBoot::InstallLoginFlows();
        // The application receives a bare pointer to a member of this fixture. It stays valid
        // because members outlive the destructor's body, and that body sets the pointer back to
        // null.
        platform::setSavedPreferences(&prefs);
        ControllerExternalData::SetHttpClient(http);
        DeviceEventLog::Clear();
        profil(DeviceProfile{});
        // The dialogs take their words from this table, and texte() reads the same one, so a test
        // compares texts by id and needs no French wording of its own.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
        // The hook reads the last element of the queue, so it depends on running after the action
        // has been appended. Copies kept here stay usable once the queue has let go of the action.
        ControllerExternalData::OnActionQueued =
            platform::Callback::lambda([this] { remis.push_back(ControllerExternalData::_queue.back().action); });
    }
    ~StartupTest() override {
        ComportementsPlateforme::ResetForTesting();
        ControllerExternalData::ResetForTesting();
        ControllerExternalData::SetHttpClient(nullptr);
        GameController::ResetForTesting();
        PopUpsManager::ResetForTesting();
        ScreenLoader::ResetForTesting();
        platform::DeviceServices::Reset();
        LocaleParser::ResetForTesting();
        platform::setSavedPreferences(nullptr);
    }
    // Swaps the device services as a whole. Tests that need another device call it before their
    // flow's Preinit, so that each step of the flow meets the intended behaviour.
    void profil(const DeviceProfile& p) { platform::StandInDeviceServices::Install(p); }
    // The boot scene's shell (pop-up manager, loading screen) for the dialogs.
    void shell() {
        // Tests that read dialogue() call shell() first. The frame at the end lets the engine take
        // in the freshly built loading scene before anything is shown over it.
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        frames(1);
    }
    // Time is simulated: s seconds pass in steps of dt. With 0.05 s steps a limit is not met to
    // the exact instant, which is why tests check shortly before and shortly after it.
    void run(double s, double dt = 0.05) { engine().runFor(s, dt); }
    template <class T>
    std::vector<std::shared_ptr<T>> envoyes() const {
        // Filters the recorded actions by dynamic type and keeps their order, so element 0 is the
        // first one queued. A class derived from T would be counted too.
        std::vector<std::shared_ptr<T>> v;
        for (const auto& r : remis)
            if (auto t = std::dynamic_pointer_cast<T>(r)) v.push_back(t);
        return v;
    }
    static std::shared_ptr<DataPopUp_Dialog> dialogue() {
        // Null has two meanings here: no pop-up is current, or the current one is not a dialog.
        // Tests that expect a dialog therefore assert on null before they read a field.
        return std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    }
    // An id without a text gives "?", so a missing text shows as a failed comparison instead of a
    // read from an empty optional.
    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or("?"); }
    // Counts log entries, not occurrences: an entry that holds the part twice still adds one.
    std::size_t lines(std::string_view part) {
        std::size_t n = 0;
        for (const auto& e : log().entries) n += e.line.find(part) != std::string::npos;
        return n;
    }

    platform::MemoryPreferences prefs;
    std::shared_ptr<platform::RecordingHttpClient> http = std::make_shared<platform::RecordingHttpClient>();
    std::vector<std::shared_ptr<PHP_Base>> remis;
};

// --- the player-number record and the flow it chooses

TEST_F(StartupTest, SavedNumbersChooseTheFlow) {
    struct Cas {
        int no_joueur;
        const char* fb_accounts;
        IInit::Version attendu;
    };
    // A number above zero selects V2 whatever the Facebook record holds, as the row with 1 and an
    // array shows. With 0 or -1 the record decides, and it must be a JSON object with a number in
    // it: an empty object, an array and unreadable text all end in V1.
    const Cas cas[] = {
        {-1, "", IInit::Version::V1},         {0, "{}", IInit::Version::V1},
        {1, "[1,2]", IInit::Version::V2},     {-1, "[1,2]", IInit::Version::V1},
        {-1, "not json", IInit::Version::V1}, {-1, R"({"fb1":12})", IInit::Version::V2},
    };
    for (const auto& c : cas) {
        prefs.SetInt("no_joueur", c.no_joueur);
        prefs.SetString("fb_accounts", c.fb_accounts);
        // The chosen flow is kept between calls, so each row drops it after writing its
        // preferences. Without that, the first row's choice would answer for the others.
        ComportementsPlateforme::ResetForTesting();
        EXPECT_EQ(ComportementsPlateforme::Version(), c.attendu) << c.no_joueur << " " << c.fb_accounts;
    }
}

TEST_F(StartupTest, ForcingTheSelectedFlowAgainChangesNothing) {
    prefs.SetInt("no_joueur", 5);
    // Asking for the flow makes the choice: the saved 5 selects V2. InitV2 then has nothing to do,
    // so the object keeps its address and no line is logged, while InitV1 does replace it and logs
    // once.
    IInit* avant = &ComportementsPlateforme::MyInit();
    ComportementsPlateforme::InitV2();
    EXPECT_EQ(&ComportementsPlateforme::MyInit(), avant);
    EXPECT_EQ(lines("Force ModeV2 OK"), 0u);
    ComportementsPlateforme::InitV1();
    EXPECT_EQ(ComportementsPlateforme::Version(), IInit::Version::V1);
    EXPECT_EQ(lines("Force ModeV1 OK"), 1u);
}

TEST_F(StartupTest, PlayerNumbersAreBoundForgottenAndReadLeniently) {
    EXPECT_EQ(ComportementsPlateforme::GetNoJoueur(""), -1);
    EXPECT_EQ(ComportementsPlateforme::GetNoJoueur("fb1"), -1);
    // An empty Facebook id stands for the player without an account: the number goes to
    // "no_joueur" and the Facebook record is not even created.
    ComportementsPlateforme::AddNoJoueur("", 7);
    EXPECT_FALSE(prefs.HasKey("fb_accounts"));
    ComportementsPlateforme::AddNoJoueur("fb1", 12);
    // Binding an id again overwrites its number, 12 becoming 13. Two ids may share a number, so
    // nothing may assume that a number leads back to a single id.
    ComportementsPlateforme::AddNoJoueur("fb1", 13);
    ComportementsPlateforme::AddNoJoueur("fb2", 13);
    EXPECT_EQ(ComportementsPlateforme::GetNoJoueur(""), 7);
    EXPECT_EQ(ComportementsPlateforme::GetNoJoueur("fb1"), 13);
    EXPECT_EQ(prefs.GetString("fb_accounts", ""), R"({"fb1":13,"fb2":13})");

    // A number stored nowhere writes nothing; one under two ids goes in one save.
    prefs.SetString("fb_accounts", R"({"fb1":13,"fb2":13,"fb3":"14","fb4":"abc","fb5":true})");
    // The whole text is compared, so reordering the keys or turning "14" into a number would fail
    // as well.
    ComportementsPlateforme::ResetNumeroJoueur(99);
    EXPECT_EQ(prefs.GetString("fb_accounts", ""), R"({"fb1":13,"fb2":13,"fb3":"14","fb4":"abc","fb5":true})");
    EXPECT_EQ(ComportementsPlateforme::GetNoJoueur("fb3"), 14) << "a numeric text reads as a number";
    EXPECT_EQ(ComportementsPlateforme::GetNoJoueur("fb4"), -1) << "an unreadable value counts as absent";
    EXPECT_EQ(ComportementsPlateforme::GetNoJoueur("fb5"), -1);
    // Both ids bound to 13 disappear together. Entries with another number or an unreadable value
    // are kept as they were, because forgetting one player must not cost the others their record.
    ComportementsPlateforme::ResetNumeroJoueur(13);
    EXPECT_EQ(prefs.GetString("fb_accounts", ""), R"({"fb3":"14","fb4":"abc","fb5":true})");
    // 7 was stored for the empty id, so this time it is "no_joueur" that returns to -1, the value
    // for no number.
    ComportementsPlateforme::ResetNumeroJoueur(7);
    EXPECT_EQ(prefs.GetInt("no_joueur", 0), -1);

    // A record that is not an object is left alone by readers and replaced by a writer.
    prefs.SetString("fb_accounts", "[1]");
    ComportementsPlateforme::ResetNumeroJoueur(1);
    EXPECT_EQ(prefs.GetString("fb_accounts", ""), "[1]");
    ComportementsPlateforme::AddFacebookAccount("fb9", 3);
    EXPECT_EQ(prefs.GetString("fb_accounts", ""), R"({"fb9":3})");
    ComportementsPlateforme::ResetAllIds();
    // The default "x" tells the two cases apart: an absent key would return it, so the key is
    // still there with an empty text.
    EXPECT_EQ(prefs.GetString("fb_accounts", "x"), "");
    EXPECT_EQ(prefs.GetInt("no_joueur", 0), -1);
}

// --- errors and dialogs

TEST_F(StartupTest, EachResultCodeShowsItsDialog) {
    shell();
    struct Cas {
        int code;
        int texte;
        bool deco;
    };
    // Codes 7, 8 and 9 have their own message and leave the game connected. The other rows
    // disconnect it, and values with no dialog of their own, such as 42 and -3, fall back to the
    // server error.
    const Cas cas[] = {
        {0, ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE, true},    {5, ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE, true},
        {6, ModelTexte::POPUP_ERREUR_NAVIGATEUR_TEXTE, true}, {7, ModelTexte::POPUP_ERREUR_VERSION_TEXTE_DROID, false},
        {8, ModelTexte::POPUP_ERREURSERVEUR_FERME, false},    {9, ModelTexte::POPUP_ERREURSERVEUR_JEUXOUT, false},
        {42, ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE, true},   {-3, ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE, true},
    };
    for (const auto& c : cas) {
        // A disconnecting row leaves the game cut off with pop-ups forbidden, so both flags and
        // the pop-up permission are put back before the next code is tried.
        ControllerExternalData::SetIsDeco(false);
        GameController::_isDeco = false;
        GameController::PopupAutorise = true;
        GameController::ResetGameFromError(static_cast<RetourServeur>(c.code));
        run(0.1);
        ASSERT_NE(dialogue(), nullptr) << c.code;
        EXPECT_EQ(dialogue()->texte, texte(c.texte)) << c.code;
        EXPECT_TRUE(dialogue()->forceOnTop);
        EXPECT_EQ(ControllerExternalData::IsDeco(), c.deco) << c.code;
        // Pop-ups stay allowed exactly when the code does not disconnect: after code 7 the flag is
        // still true, after code 6 it is false.
        EXPECT_EQ(GameController::PopupAutorise, !c.deco) << c.code;
        if (c.code == 8) {
            EXPECT_FALSE(dialogue()->titre.has_value()) << "the site-closed dialog has no title";
            EXPECT_EQ(dialogue()->son, SFXManager::SonsSFX::BoutonError);
        }
    }
    // Disconnected: a feature's request is dropped until the reset.
    GameController::ResetGameFromError(RetourServeur::DECO);
    EXPECT_FALSE(ControllerExternalData::SendAction(std::make_shared<PHP_Base>(ActionsServeur::PROFIL)));
}

TEST_F(StartupTest, NoInternetWithAFollowUpKeepsTheGameConnected) {
    shell();
    int suites = 0;
    // The callback makes the difference. With one, the dialog's button runs it and the game stays
    // connected, so the caller can try again; with an empty one, as at the end of this test, the
    // call disconnects the game.
    GameController::ShowPopupNoInternet(platform::Callback::lambda([&] { ++suites; }));
    run(0.1);
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_EQ(dialogue()->texte, texte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE));
    EXPECT_FALSE(ControllerExternalData::IsDeco());
    ASSERT_TRUE(testing_support::tapDialogButton(0, [this] { frames(1); }));
    run(0.5);
    EXPECT_EQ(suites, 1);
    GameController::ShowPopupNoInternet({});
    EXPECT_TRUE(ControllerExternalData::IsDeco());
}

// --- sound switches and language

TEST_F(StartupTest, OneSwitchForMusicAndSound) {
    struct Cas {
        bool music, son, attendu;
    };
    // The two switches are not inverted one by one. If either is on, both go off, so music on with
    // sound off gives silence and not a swap; only when both are off do they come on. The effects
    // volume must follow.
    for (const Cas c : {Cas{true, false, false}, Cas{false, true, false}, Cas{false, false, true}, Cas{true, true, false}}) {
        SharedObjects::SetEtatMusic(c.music);
        SharedObjects::SetEtatSon(c.son);
        GameController::ToggleMusicAndSound();
        EXPECT_EQ(SharedObjects::EtatMusic(), c.attendu);
        EXPECT_EQ(SharedObjects::EtatSon(), c.attendu);
        EXPECT_EQ(SFXManager::Volume() > 0, c.attendu);
    }
}

TEST_F(StartupTest, StartLanguageFromTheSavedOneElseTheSystem) {
    using L = platform::SystemLanguage;
    struct Cas {
        const char* sauvee;
        L systeme;
        const char* attendu;
    };
    // The saved language is cut to its first two letters and wins if the game has it: "de_DE"
    // gives "de" on a French system. "es_ES" is not offered and "f" is too short, so the system
    // decides, and a system language that is not offered either ends in "en".
    const Cas cas[] = {{"de_DE", L::French, "de"}, {"es_ES", L::Italian, "it"}, {"f", L::German, "de"},
                       {"", L::Spanish, "en"},     {"fr", L::English, "fr"},    {"", L::French, "fr"}};
    for (const auto& c : cas) {
        prefs.SetString("langue", c.sauvee);
        platform::Device::info().systemLanguage = c.systeme;
        EXPECT_EQ(GameController::ChoisirLangue(), c.attendu) << c.sauvee;
    }
    // The device information is shared state, so the language changed by the loop is set back to
    // English before the test ends.
    platform::Device::info().systemLanguage = L::English;
}

// --- login flow version 2

TEST_F(StartupTest, SecondFlowGathersItsStepsThenLogsInWithTheSavedNumber) {
    prefs.SetInt("no_joueur", 123);
    prefs.SetString("IDFA_id", "saved-idfa");
    DeviceProfile p;
    p.android = false;
    profil(p);
    InitMobile_V2 flow;
    flow.Preinit();
    flow.OnInitComplete();
    EXPECT_EQ(DeviceEventLog::Count("advertising_id.request"), 0u) << "a saved id needs no request";
    EXPECT_EQ(DeviceEventLog::Count("push.init"), 0u) << "no opt-in off Android: no registration";
    // No time is run before this check: with the advertising id saved and no push registration to
    // wait for, the login leaves within OnInitComplete itself.
    auto logins = envoyes<PHP_Login_Mobile_V2>();
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]->no_joueur, 123);
    EXPECT_EQ(logins[0]->IDFA, "saved-idfa");
    // The "?" default would show an unwritten key. The flow has stored an empty Facebook id, which
    // is not the same as storing none.
    EXPECT_EQ(prefs.GetString("FBUID", "?"), "");

    // "idj_invalide": the number is forgotten and one new login leaves with -1.
    FromLogin::must_reset_and_relog = true;
    flow.OnBeforeLoginComplete();
    EXPECT_EQ(prefs.GetInt("no_joueur", 0), -1);
    logins = envoyes<PHP_Login_Mobile_V2>();
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1]->no_joueur, -1);
    // A second one in the same start-up is taken as it is: no endless relog.
    FromLogin::must_reset_and_relog = true;
    ModelPrincipal::EtatJoueur = 3;
    flow.OnBeforeLoginComplete();
    EXPECT_EQ(envoyes<PHP_Login_Mobile_V2>().size(), 2u);
    // The flag is cleared even though no login follows. Left set, it would reach the next check as
    // a fresh demand to start over.
    EXPECT_FALSE(FromLogin::must_reset_and_relog);
}

TEST_F(StartupTest, PushAndAdvertisingIdGiveUpAfterFiveSeconds) {
    DeviceProfile p;
    p.advertisingId.outcome = DeviceProfile::Outcome::NoAnswer;
    p.push.outcome = DeviceProfile::Outcome::NoAnswer;
    profil(p);
    InitMobile_V2 flow;
    flow.Preinit();
    flow.OnInitComplete();
    // Neither service ever answers. The login is still held at 4.9 s and gone by 5.1 s, so the two
    // waits overlap; one after the other they would take about ten seconds.
    run(4.9);
    EXPECT_TRUE(envoyes<PHP_Login_Mobile_V2>().empty());
    run(0.2);
    auto logins = envoyes<PHP_Login_Mobile_V2>();
    ASSERT_EQ(logins.size(), 1u);
    // A step given up leaves its field empty in the login and does not block it.
    EXPECT_EQ(logins[0]->IDFA, "");
    EXPECT_EQ(logins[0]->NOTIF_TOKEN, "");
}

TEST_F(StartupTest, ARepeatedPushRegistrationStartsNoSecondFacebookStep) {
    DeviceProfile p;
    // The one-second delay keeps the Facebook step pending while the second registration comes in,
    // which is the moment when a careless handler would start it twice.
    p.socialInit.delay = 1;
    profil(p);
    InitMobile_V2 flow;
    flow.Preinit();
    flow.OnInitComplete();
    EXPECT_EQ(DeviceEventLog::Count("social.init"), 1u);
    // Calls the registration handler by hand, as a device that repeats its token would.
    platform::DeviceServices::Push().OnRegistration("local", "again");
    EXPECT_EQ(DeviceEventLog::Count("social.init"), 1u);
    run(1.1);
    EXPECT_EQ(envoyes<PHP_Login_Mobile_V2>().size(), 1u);
}

// --- login flow version 1

TEST_F(StartupTest, FirstFlowWaitsForTheSignInWithoutTheStartupTimeOutRunningOut) {
    shell();
    struct Cas {
        const char* fbuid;
        int googlePlay;
        double giveUp;
    };
    // The long wait applies only when Google Play is on and no Facebook id is saved; either
    // condition missing brings it down to 15 s. The 60 s row is the telling one, since it outlasts
    // the 20 s start-up time-out armed below.
    for (const Cas c : {Cas{"", 1, 60}, Cas{"fb", 1, 15}, Cas{"", 0, 15}}) {
        DeviceProfile p;
        p.gameServices.outcome = DeviceProfile::Outcome::NoAnswer;
        profil(p);
        prefs.SetString("FBUID", c.fbuid);
        prefs.SetInt("GooglePlay", c.googlePlay);
        remis.clear();
        InitAndroid flow;
        flow.Preinit();
        // As the INIT completion does: the 20 s start-up time-out, then the flow.
        SetTimeout::Add(platform::Callback::bindStatic<&GameController::TimeoutInit>(), GameController::TIMEOUT_INIT);
        flow.OnInitComplete();
        // Stops 0.2 s short of the limit, then the second run ends 0.2 s past it. For the 60 s row
        // that means checks at 59.8 s and 60.2 s.
        run(c.giveUp - 0.2);
        EXPECT_FALSE(flow._socialPlatformOK) << c.giveUp;
        EXPECT_EQ(dialogue(), nullptr) << "no no-internet dialog while the sign-in waits";
        run(0.4);
        EXPECT_TRUE(flow._socialPlatformOK) << c.giveUp;
        // Giving up also switches Google Play off in the preferences. Each row writes its own
        // value first, so this does not leak into the next one.
        EXPECT_EQ(prefs.GetInt("GooglePlay", -1), 0);
        // The flow is a local of the loop body, so it is cancelled before it goes out of scope and
        // the next row starts its own.
        flow.Cancel();
    }
}

TEST_F(StartupTest, FirstFlowLogsInWithoutANumberAndABoundedWaitForTheStore) {
    DeviceProfile p;
    p.store.outcome = DeviceProfile::Outcome::NoAnswer;
    profil(p);
    InitAndroid flow;
    flow.Preinit();
    flow.OnInitComplete();
    auto logins = envoyes<PHP_Login_Mobile>();
    ASSERT_EQ(logins.size(), 1u);
    // The platform id is already known when the login leaves, because this flow signs in first and
    // logs in afterwards.
    EXPECT_EQ(ModelJoueur::SocialPlatform_ID, "gs-local-1");
    // No FBUID saved: the first Facebook id goes to FBUID_NEW.
    EXPECT_EQ(prefs.GetString("FBUID", "?"), "?");
    EXPECT_EQ(prefs.GetString("FBUID_NEW", "?"), "");
    ModelPrincipal::EtatJoueur = 1;
    flow.OnBeforeLoginComplete();
    ASSERT_FALSE(remis.empty());
    remis.back()->callback_empty();  // the catalogue; the store then never answers
    // Progress is compared with the step reached here, so the test does not depend on how many
    // steps came earlier. Nothing moves for 19.9 s; past 20 s two steps complete.
    const int pas = ScreenLoader::StepActuLoading();
    run(19.9);
    EXPECT_EQ(ScreenLoader::StepActuLoading(), pas);
    run(0.2);
    EXPECT_EQ(ScreenLoader::StepActuLoading(), pas + 2) << "given up on the store, the start-up goes on";
}

// --- the start-up time-out

// A server that takes the connection and never answers: the exchange would
// ping for over a minute; the start-up time-out brings the dialog at 20 s, and
// the pings given up later bring no second one.
TEST_F(StartupTest, AnUnansweredInitEndsInTheNoInternetDialogAtTheStartupTimeOut) {
    shell();
    GameController::Init();
    ASSERT_EQ(remis.size(), 1u);
    EXPECT_EQ(remis[0]->num_action, ActionsServeur::INIT);
    run(19.8);
    EXPECT_EQ(dialogue(), nullptr);
    run(0.5);
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_EQ(dialogue()->texte, texte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE));
    EXPECT_TRUE(GameController::InitCanceled);
    // The data object itself is kept, not its text. A second no-internet dialog would carry the
    // same words, but it would be another object or wait in the queue.
    const auto montre = PopUpsManager::ActualPopUp_Data;
    run(90);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, montre);
    EXPECT_TRUE(PopUpsManager::MyQueue.empty());
}

TEST_F(StartupTest, StartupTimeOutReportsTheKnownPlayerNumber) {
    shell();
    // Gives the error report an address that can be recognised among the recorded requests.
    ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(ActionsServeur::ERROR_LOGGER_2)] =
        ParamServeur::URL_BASE + "report.php";
    prefs.SetInt("no_joueur", 77);
    prefs.SetString("FBUID", "");
    ComportementsPlateforme::Preinit();
    ComportementsPlateforme::OnInitComplete();
    ASSERT_EQ(ComportementsPlateforme::Version(), IInit::Version::V2);
    ASSERT_EQ(InitMobile_V2::no_joueur_login(), 77);
    GameController::InitCanceled = false;
    // Called directly, so no twenty seconds need to pass. InitCanceled is set to false just
    // before, so the true that follows comes from this call.
    GameController::TimeoutInit();
    EXPECT_TRUE(GameController::InitCanceled);
    EXPECT_TRUE(ControllerExternalData::IsDeco());
    run(0.1);
    ASSERT_NE(dialogue(), nullptr);
    EXPECT_EQ(dialogue()->texte, texte(ModelTexte::POPUP_INTERNET_NEEDED_TEXTE));
    const platform::RecordingHttpClient::Record* rapport = nullptr;
    for (const auto& r : http->requests())
        if (r.request.url.ends_with("report.php")) rapport = &r;
    ASSERT_NE(rapport, nullptr);
    // Fields are looked up by name, whatever their order in the form. A missing field reads as
    // empty text and fails its comparison.
    std::map<std::string, std::string> champs;
    for (const auto& f : rapport->request.form) champs[f.name] = f.value;
    EXPECT_EQ(champs["file"], "timeout_init");
    EXPECT_EQ(champs["erreur"], "idj:77 - no_fb_v2: ");
    EXPECT_EQ(champs["no_joueur_v2"], "77");
}

// --- attribution

TEST_F(StartupTest, ConversionOfANonOrganicInstallLeavesOnceAfterTheLogin) {
    // The data arrives before the login, so it is held: no request leaves until LoginReady is set
    // and SendLogin runs.
    AppsFlyerIntegration::HandleConversionDatas(R"({"af_status":"Non-organic","agency":"x"})");
    EXPECT_TRUE(envoyes<PHP_AppsFlyerConversion>().empty());
    ControllerExternalData::LoginReady = true;  // as the texts-ready handler leaves it
    AppsFlyerIntegration::SendLogin();
    auto v = envoyes<PHP_AppsFlyerConversion>();
    ASSERT_EQ(v.size(), 1u);
    // With no media source in the data the agency takes its place. The campaign and the cost are
    // missing too and get "N/A" and "0".
    EXPECT_EQ(v[0]->media_source, "x");
    EXPECT_EQ(v[0]->campaign, "N/A");
    EXPECT_EQ(v[0]->cost_cents_USD, "0");
    EXPECT_EQ(DeviceEventLog::Count("attribution.event af_login"), 1u);
    // Plays the server's reply. Only then is "DONE" stored, and it makes the next conversion data
    // be ignored.
    v[0]->callback_empty();
    EXPECT_EQ(prefs.GetString(AppsFlyerIntegration::PREF_CONVERSION, ""), "DONE");
    AppsFlyerIntegration::HandleConversionDatas(R"({"af_status":"Non-organic"})");
    EXPECT_EQ(envoyes<PHP_AppsFlyerConversion>().size(), 1u);
}

TEST_F(StartupTest, OrganicInstallIsDoneWithoutARequestAndNotAskedAgain) {
    // Already logged in, so it is the content of the data, not a wait for the login, that decides
    // whether a request leaves.
    AppsFlyerIntegration::LoggedIn = true;
    AppsFlyerIntegration::HandleConversionDatas("not json");
    // Unreadable data does not use up the single attempt: the valid record that follows is still
    // handled.
    EXPECT_FALSE(AppsFlyerIntegration::ConversionSent);
    AppsFlyerIntegration::HandleConversionDatas(R"({"af_status":"Organic"})");
    EXPECT_TRUE(envoyes<PHP_AppsFlyerConversion>().empty());
    EXPECT_EQ(prefs.GetString(AppsFlyerIntegration::PREF_CONVERSION, ""), "DONE");
    // Empties the log so that the counts below cover Init alone. With "DONE" stored, Init still
    // sets its key but no longer asks for the conversion.
    DeviceEventLog::Clear();
    AppsFlyerIntegration::Init();
    EXPECT_EQ(DeviceEventLog::Count("attribution.conversion_request"), 0u);
    EXPECT_EQ(DeviceEventLog::Count("attribution.dev_key set"), 1u);
}

TEST_F(StartupTest, PurchaseRevenueIsWrittenWithAPoint) {
    // A float holds 4.99 as roughly 4.9899998, so the amount has to be rounded when written, and
    // with a point whatever the device's language.
    AppsFlyerIntegration::SendPurchase("EUR", 4.99f, 120);
    EXPECT_EQ(DeviceEventLog::Count("attribution.event af_purchase af_currency=EUR af_quantity=120 af_revenue=4.99"), 1u);
}

}  // namespace
