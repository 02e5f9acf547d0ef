/*
 * Assembles the game at start and takes it apart at the end. The lower layers expose empty hooks
 * (function pointers, delegates, service tables), and the code here fills them with functions that
 * read the higher features, so those layers need not include them. Build runs in stages: it checks
 * the options, installs device services, preferences and the HTTP client, then installs hooks and
 * reply readers, registers scenes and pop-ups, and last creates the loading scene. Shutdown puts
 * back or empties hooks that Build filled and withdraws the client and the preferences.
 * ResetForTesting separately returns static state to its starting values.
 */
#include "boot/AppBoot.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/PopUp_PasAssezDeGems.h"

#include "app/AnimeGainBonus.h"
#include "app/SFXManager.h"
#include "app/ViewManager.h"
#include "boot/InitAndroid.h"
#include "cave/CaveReplyReaders.h"
#include "cave/CaveScenes.h"
#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "home/ComportementNotifsMobile.h"
#include "home/HomeReplyReaders.h"
#include "home/ModelProfil.h"
#include "net/AppsFlyerIntegration.h"
#include "net/FromLogin.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Base.h"
#include "net/PingUtility.h"
#include "net/ReplyReaders.h"
#include "net/SharedObjects.h"
#include "platform/DeviceServices.h"
#include "shop/Boutique.h"
#include "shop/ShopReplyReaders.h"
#include "social/SocialReplyReaders.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include "app/ComportementsPlateforme.h"
#include "app/ControllerChargement.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/MusicManager.h"
#include "app/PopUpsManager.h"
#include "app/ResetSteps.h"
#include "app/ScreenLoader.h"
#include "app/ScreenViews.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/WWWLoader.h"
#include "boot/InitMobile_V2.h"
#include "boot/Vues.h"
#include "cave/CadeauScene.h"
#include "cave/CadeauxScene.h"
#include "cave/DataPopUp_Migration.h"
#include "cave/ModelCaverne.h"
#include "cave/WinnersScenes.h"
#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "home/DataPopUpMessagerie.h"
#include "home/HomePopUps.h"
#include "home/HomeScene.h"
#include "home/LevelPopUps.h"
#include "home/ModelMessages.h"
#include "home/ModelPopups.h"
#include "home/PopUp_Video.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/Poop_A_champi_Distri.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3Hud.h"
#include "match3/view/Match3LevelMenu.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/Match3ViewElements.h"
#include "net/AdresseWeb.h"
#include "net/ContexteRequetes.h"
#include "net/ControllerExternalData.h"
#include "net/ExternalURLs.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"
#include "net/Settings.h"
#include "net/ShellEchange.h"
#include "platform/CurlHttpClient.h"
#include "platform/DeviceInfo.h"
#include "platform/DeviceProfile.h"
#include "platform/Engine.h"
#include "platform/FakeStore.h"
#include "platform/GameObject.h"
#include "platform/PersistentData.h"
#include "platform/QuitHolds.h"
#include "platform/SavedPreferences.h"
#include "platform/SocialSdkStandIn.h"
#include "platform/StandInDeviceServices.h"
#include "shop/DataPopUp_PromoOffer.h"
#include "shop/PopUp_PromoOffer.h"
#include "shop/PopUp_WelcomeAndFreeOffer.h"
#include "social/ComportementRanking.h"
#include "social/ComportementVies.h"
#include "social/FacebookController.h"
#include "social/PopupAideSocial.h"
#include "social/PopupConnectFB.h"
#include "social/PopupDemandesJetons.h"
#include "social/PopupDemandesVies.h"
#include "social/PopupFeedFacebook.h"
#include "social/PopupFinRanking.h"
#include "social/PopupInvitationsFacebook.h"
#include "social/PopupJetonsRecus.h"
#include "social/PopupRanking.h"
#include "social/PopupRankingGagnant.h"
#include "social/RankingAmis.h"
#include "social/RankingHistory.h"
#include "social/RankingInfos.h"
#include "social/RankingMondial.h"
#include "social/SocialScene.h"
#include "ui/UiKitServices.h"

namespace {

// Owns the preferences object for the whole process. platform::setSavedPreferences receives only
// the raw pointer, so the object must stay here as long as that pointer is registered.
std::unique_ptr<platform::FilePreferences>& fichierPrefs() {
    static std::unique_ptr<platform::FilePreferences> p;
    return p;
}

// The exchange layer carries the server's code as a plain 32-bit integer; the cast to
// RetourServeur happens here, where GameController is known.
void resetDepuisEchange(std::int32_t code) { GameController::ResetGameFromError(static_cast<RetourServeur>(code)); }

// Turns the exchange layer's plain dialogue description into real pop-up data. The result has
// exactly one button, which runs the given action and closes the pop-up on click.
void dialogueDepuisEchange(const ShellEchange::Dialogue& d) {
    auto p = std::make_shared<DataPopUp_Dialog>();
    p->titre = d.titre;
    p->texte = d.texte;
    p->forceOnTop = d.forceOnTop;
    p->forceAffichage = d.forceAffichage;
    p->showClose = d.showClose;
    p->clearQueue = d.clearQueue;
    DialogButton b;
    b.texte = d.bouton;
    b.action = d.action;
    b.closeOnClick = true;
    b.size = BoutonColors::BIG;
    p->boutons = std::vector<DialogButton>{b};
    PopUpsManager::InstancierPopUp(p);
}

// These small readers fetch their value when called, so a language, token or screen size that
// changes after the boot is seen by the next caller.
std::string langueDuJeu() { return GameController::DeviceLang; }
std::optional<std::string> jetonFacebook() { return FacebookController::AccessToken(); }
std::string lienProfil() { return FacebookController::Fb_UserLink; }
int hauteur() { return platform::Device::info().screenHeight; }
int largeur() { return platform::Device::info().screenWidth; }
// A named function rather than a lambda, like navigateur below: InstallShellHooks compares their
// addresses with the installed hooks to recognise its own.
void pageEncadree(const std::string& url, int w, int h) { ComportementsPlateforme::AfficheIFrame(url, w, h); }
void navigateur(const std::string& url) { platform::Device::openUrl(url); }
// A tapped notification's type picks its screen.
void typeNotification(const std::string& type) { ViewManager::HandleDeepLinkNotifFB(type); }
std::string systeme() { return platform::Device::info().operatingSystem; }
bool reseauDisponible() { return platform::Device::info().networkAvailable; }
// The error report's address, exactly as the endpoint table's slot holds it, when
// the game may talk to it (none otherwise: the report is then not sent).
std::string urlRapport() {
    // The slot is read again for each report, so a table filled or replaced after the boot is
    // followed. An address the exchange rules refuse gives an empty string.
    const std::string& url = ParamServeur::ACTIONS_URLS[static_cast<std::size_t>(ActionsServeur::ERROR_LOGGER)];
    return AdresseWeb::PermisePourEchange(url) ? url : std::string();
}
std::string idAppareil() { return platform::Device::uniqueId(); }
// Clamps instead of wrapping, so a distant time stays distant: 3000000000 becomes 2147483647,
// where a bare cast would give -1294967296, a moment in the past.
std::int32_t versInt32(long long t) {
    return static_cast<std::int32_t>(std::clamp<long long>(t, INT32_MIN, INT32_MAX));
}

// What the interface kit reads from above it: the server's clock, the player's
// currency, the device's pointer.
void installerServicesKit() {
    // The kit is one shared table. Its time entries use long long while ModelPrincipal works on
    // 32-bit times, hence versInt32 on the way in and the widening cast on the way out.
    auto& kit = UiKitServices::Get();
    kit.ShowHandCursor = [] { platform::Device::setPointerShape(platform::PointerShape::Hand); };
    kit.RemoveHandCursor = [] { platform::Device::setPointerShape(platform::PointerShape::Arrow); };
    kit.GetTempsRestantTo = [](long long t) {
        return static_cast<long long>(ModelPrincipal::GetTempsRestantTo(versInt32(t)));
    };
    kit.GetTempsPasseFrom = [](long long t) {
        return static_cast<long long>(ModelPrincipal::GetTempsPasseFrom(versInt32(t)));
    };
    kit.FormatCurrencyTirelire = [](int v, bool fixe) { return ModelPrincipal::FormatCurrencyTirelire(v, fixe); };
    kit.FormatCurrencyUser = [](int v, bool fixe) { return ModelPrincipal::FormatCurrencyUser(v, fixe); };
    kit.Devise = [] { return ModelJoueur::Devise; };
}

// What the page hooks were before the boot installed its own.
void (*cadreAvant)(const std::string&, int, int) = nullptr;
// These three stay null until InstallShellHooks finds a foreign hook to save; null tells Shutdown
// that there is nothing to put back.
void (*navigateurAvant)(const std::string&) = nullptr;
bool (*estAppareilSDAvant)() = nullptr;

// Decided on the parsed host, never on the text's start: "http://127.0.0.1:1@host/"
// names "host". An address with a user part is refused outright.
bool estLoopback(const std::string& url) {
    // All the conditions must hold: the address parses, its scheme is exactly http, its host is a
    // loopback one, and its authority has no user part. The parse result is tested first because
    // the later tests dereference it.
    const auto a = AdresseWeb::Analyser(url);
    if (!a || a->schema != "http" || !AdresseWeb::EstLoopback(a->hote)) return false;
    const auto autorite = url.substr(0, url.find_first_of("/?#\\", url.find("//") + 2));
    return autorite.find('@') == std::string::npos;
}

}  // namespace

namespace {

// What the view manager opens and reads for the cave and the home screen's
// pop-ups; it sits below these features and reaches them only through here.
void installerVuesDesFonctions() {
    // None of the entries captures this reference or any other local: each one goes to the models'
    // static state when it is called, so installing them before any data has arrived is fine.
    ShellServices& s = ShellServices::Get();
    // An unset state is returned as a one-character control string, which keeps it distinct from a
    // state that is set but empty.
    s.EtatCaverne = [] { return ModelCaverne::etat_caverne.value_or("\x01"); };
    // Both callbacks arrive by value and are moved into the pop-up's data, so they live as long as
    // that data and not just for this call.
    s.AfficherPopUpMigration = [](platform::Callback oui, platform::Callback non) {
        auto d = std::make_shared<DataPopUp_Migration>();
        d->onOui = std::move(oui);
        d->onNon = std::move(non);
        PopUpsManager::InstancierPopUp(d);
    };
    s.BonusProfil = [] { return ModelProfil::bonusProfil; };
    // True only for a list that exists and has at least one entry; the existence test must come
    // first because the second one dereferences the list.
    s.MessagesCharges = [] { return ModelMessages::ListeMessages && !ModelMessages::ListeMessages->empty(); };
    s.AfficherMessagerie = [] {
        auto d = std::make_shared<DataPopUpMessagerie>();
        d->titre = ModelTexte::GetTexte(ModelTexte::MESSAGERIE_TITRE).value_or("");
        d->boutontext = ModelTexte::GetTexte(ModelTexte::MESSAGERIE_LBL_BTN_ECRIRE).value_or("");
        d->son = SFXManager::SonsSFX::BoutonSTD;
        PopUpsManager::InstancierPopUp(d);
    };
    // Returns a copy, and an empty vector when no list has been received, so the caller has no
    // unset case to handle.
    s.PopupsDemarrage = [] { return ModelPopups::ListePopups.value_or(std::vector<platform::Json>()); };
    // The three tests run in this order so that the type is read only when an offer is held. An
    // offer of another type gives false.
    s.PromoEnAttente = [] {
        return ModelPopups::PopupCommercial && ModelPopups::HasPopupCommercial() &&
               ModelPopups::PopupCommercial->type == "promo_offer";
    };
    s.AfficherPromo = [](platform::Callback after, bool boutiqueEnFermant) {
        // With no offer held, nothing opens and the after callback is not run. The type is not
        // checked here: PromoEnAttente is the entry that does that.
        if (!ModelPopups::PopupCommercial) return;
        PopUpsManager::InstancierPopUp(
            DataPopUp_PromoOffer::FromPromoOffer(*ModelPopups::PopupCommercial, std::move(after), boutiqueEnFermant));
    };
}

// The login reply's sound and music switches, once the stored preferences are taken.
void sonsDuLogin(const platform::Json& login, Utilities::EcrituresDifferees& w) {
    // Without a "shared" dictionary in the reply no write is queued, and both volumes stay as they
    // are.
    if (!Utilities::ExtensionsDico::GetDictionary(&login, "shared")) return;
    // The lambda captures nothing and reads SharedObjects only when it runs. Reading the switches
    // here, before the queued writes are applied, could pick up the values from before this login.
    w.Ajouter([] {
        SFXManager::SetVolume(SharedObjects::EtatSon() ? 1.f : 0.f);
        MusicManager::SetVolume(SharedObjects::EtatMusic() ? 1.f : 0.f);
    });
}

// Fixes the two flags of ChangeLangue so that the function fits the one-string delegate
// ModelJoueur::ChargeTextes.
void chargeTextes(const std::string& langue) { ControllerChargement::ChangeLangue(langue, true, false); }

}  // namespace

// Connects each feature's parser to the network layer. Build calls this before it creates the
// loading scene, so the readers are in place before that scene's components exist.
void AppBoot::InstallReplyReaders() {
    HomeReplyReaders::Register();
    CaveReplyReaders::Register();
    ShopReplyReaders::Register();
    SocialReplyReaders::Register();
    ActionsServeurM3::RegisterReplyPart();
    ReplyReaders::RegisterPart(ReplyReaders::Part::Login_Sons, &sonsDuLogin);
    ModelJoueur::ChargeTextes = platform::Delegate<const std::string&>::bindStatic<&chargeTextes>();
}

namespace {

// Gives each view class a plain function that can be registered once. It reads View::Instance on
// every call, so the registration holds no pointer of its own and follows the instance as it is
// set, replaced or cleared.
template <class View>
Views::AbsView* vue() {
    return View::Instance;
}

}  // namespace

// Each of the nine scenes listed here appears twice: once to find its current view and once to
// name the builder of its content. A scene added to one list needs its line in the other.
void AppBoot::RegisterScenes(platform::Engine& engine) {
    ScreenViews::Register(Scenes::Home, &vue<HomeView>);
    ScreenViews::Register(Scenes::Match3, &vue<Match3View>);
    ScreenViews::Register(Scenes::Cadeaux, &vue<CadeauxView>);
    ScreenViews::Register(Scenes::CadeauxLock, &vue<CadeauxLockView>);
    ScreenViews::Register(Scenes::Cadeau, &vue<CadeauView>);
    ScreenViews::Register(Scenes::Social, &vue<SocialView>);
    ScreenViews::Register(Scenes::PreCaverne, &vue<PreCadeauxView>);
    ScreenViews::Register(Scenes::AchatPP, &vue<AchatPPView>);
    ScreenViews::Register(Scenes::Caverne_Vainqueurs, &vue<Caverne_VainqueursView>);
    ShellTemplates::SetOwnScene(Scenes::Home, [] { HomeScene::Build(); });
    ShellTemplates::SetOwnScene(Scenes::Match3, [] { Match3Scene::Build(); });
    ShellTemplates::SetOwnScene(Scenes::Cadeaux, [] { CadeauxScene::Build(); });
    ShellTemplates::SetOwnScene(Scenes::CadeauxLock, [] { CaveScenes::BuildLocked(); });
    ShellTemplates::SetOwnScene(Scenes::Cadeau, [] { CadeauScene::Build(); });
    ShellTemplates::SetOwnScene(Scenes::Social, [] { SocialScene::Build(); });
    ShellTemplates::SetOwnScene(Scenes::PreCaverne, [] { WinnersScenes::BuildPreCadeaux(); });
    ShellTemplates::SetOwnScene(Scenes::AchatPP, [] { CaveScenes::BuildEchange(); });
    ShellTemplates::SetOwnScene(Scenes::Caverne_Vainqueurs, [] { WinnersScenes::BuildVainqueurs(); });
    // Comes after the SetOwnScene calls, so the game's own builders are already set when the
    // templates are registered with the engine.
    ShellTemplates::Register(engine);
    HomePopUps::Register();
    // The rewarded-video offer, the level's prompts and small pop-ups.
    PopUp_Video::Register();
    LevelPopUps::Register();
    // The offers sold outside the shop.
    PopUp_PromoOffer::Register();
    PopUp_WelcomeAndFreeOffer::Register();
    CaveScenes::RegisterPopUps();
    // The social network's pop-ups and the contest's, with the ranking pop-up's pages.
    PopupConnectFB::Register();
    PopupInvitationsFacebook::Register();
    PopupFeedFacebook::Register();
    PopupDemandesVies::Register();
    PopupDemandesJetons::Register();
    PopupJetonsRecus::Register();
    PopupAideSocial::Register();
    PopupRanking::Register();
    PopupFinRanking::Register();
    PopupRankingGagnant::Register();
    RankingAmis::Register();
    RankingMondial::Register();
    RankingHistory::Register();
    RankingInfos::Register();
    // The shop's "not enough gems" offer, which the level and the cave open.
    PopUp_PasAssezDeGems::Register();
    installerVuesDesFonctions();
    // The board's HUD cues and the controller's menu folds reach the level screen.
    Match3Hud::Install();
    Match3LevelMenu::Install();
    FacebookController::InstallViewHooks();
    // The friends' lives and the contest, as flows of the level screen.
    ComportementVies::InstallLevelHooks();
    ComportementRanking::InstallLevelHooks();
}

namespace {

// The device login flows: the one the saved player numbers choose, made for the shell.
std::unique_ptr<IInit> fluxDeConnexion(IInit::Version version) {
    // Any version other than V2 gets the InitAndroid flow, so the factory never returns null, even
    // for a value added to the enum later.
    if (version == IInit::Version::V2) return std::make_unique<InitMobile_V2>();
    return std::make_unique<InitAndroid>();
}

}  // namespace

void AppBoot::InstallLoginFlows() {
    ComportementsPlateforme::SetFabrique(&fluxDeConnexion);
    // Passes an address and not a value, so the exchange layer goes to InitMobile_V2's own member
    // at each use instead of keeping a copy made at boot.
    ShellEchange::no_joueur_login = &InitMobile_V2::no_joueur_login;
}

void AppBoot::InstallExchangeDialog() {
    // The target is a free function without state, so the delegate depends on no object that would
    // have to outlive it.
    ShellEchange::InstancierPopUp =
        platform::Delegate<const ShellEchange::Dialogue&>::bindStatic<&dialogueDepuisEchange>();
}

// Can be run more than once: the assignments give the same result again, and the three tests below
// protect the saved hooks.
void AppBoot::InstallShellHooks() {
    ShellEchange::ResetGameFromError = platform::Delegate<std::int32_t>::bindStatic<&resetDepuisEchange>();
    ShellEchange::AfficheErrReseau = platform::Callback::bindStatic<&ScreenLoader::AfficheErrReseau>();
    ShellEchange::MasqueErrReseau = platform::Callback::bindStatic<&ScreenLoader::MasqueErrReseau>();
    InstallExchangeDialog();
    InstallLoginFlows();
    // Saves a hook only when it is not already the boot's own. On a first run a foreign hook X is
    // found and saved; on a second run the boot's function is found and X is kept. Without the
    // test, the second run would save the boot's function and Shutdown would restore that instead
    // of X. These three lines must stay above the assignments that replace the hooks.
    if (ParamServeur::EstAppareilSD != &GameController::isSDDevice) estAppareilSDAvant = ParamServeur::EstAppareilSD;
    if (ExternalURLs::AfficheIFrame != &pageEncadree) cadreAvant = ExternalURLs::AfficheIFrame;
    if (ExternalURLs::OuvrirNavigateur != &navigateur) navigateurAvant = ExternalURLs::OuvrirNavigateur;
    ExternalURLs::AfficheIFrame = &pageEncadree;
    ExternalURLs::OuvrirNavigateur = &navigateur;
    // Request context is given as functions, not values, so each reading reflects the state at
    // that moment, such as a Facebook token obtained after the boot.
    ContexteRequetes::DeviceLang = &langueDuJeu;
    ContexteRequetes::JetonFacebook = &jetonFacebook;
    ContexteRequetes::LienProfilFacebook = &lienProfil;
    ContexteRequetes::HauteurEcran = &hauteur;
    ContexteRequetes::LargeurEcran = &largeur;
    ContexteRequetes::UserOS = &systeme;
    ShellEchange::ReseauDisponible = &reseauDisponible;
    ParamServeur::EstAppareilSD = &GameController::isSDDevice;
    Logger::SetErrorReportUrlSource(&urlRapport);
    Logger::SetDeviceIdSource(&idAppareil);
    ComportementNotifsMobile::HandleType = platform::Delegate<const std::string&>::bindStatic<&typeNotification>();
    ShellServices::Get().FromProfilHTMLValide = &ModelProfil::FromProfilHTMLValide;
    AnimeGainBonus::InstallShellServices();
    FacebookController::InstallHooks();
    Boutique::JournalAchatSocial = platform::Delegate<float, const std::string&>::bindStatic<&FacebookController::LogPurchase>();
    // The in-game menu's hint toggle reads and flips the board's hint switch.
    ShellServices::Get().DesactiveAideContextuelle = [] { return Shuffle::DesactiveAideContextuelle; };
    // Getter and setter work on the same static switch, so a change made from the menu is what the
    // next read returns, with no second copy to keep in step.
    ShellServices::Get().SetDesactiveAideContextuelle = [](bool off) { Shuffle::DesactiveAideContextuelle = off; };
    // The level HUD's hint button.
    ShellServices::Get().GestionBoutonAide = [](bool anime) { Match3ViewElements::GestionBoutonAide(anime); };
    Match3SFX::InstallHooks();
    installerServicesKit();
}

// The steps that can fail come first: server address, data folder, device profile. From the device
// services on, no step returns false. A failure leaves the earlier settings in place, for instance
// a server address already set when the profile cannot be loaded.
bool AppBoot::Build(platform::Engine& engine, const Options& options, const std::shared_ptr<platform::HttpClient>& http,
                    std::string* error) {
    // Always returns false, so a failing step can report and leave in one statement. The message
    // is dropped when the caller passed a null error pointer.
    auto echec = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    // An empty address skips the whole block: the base that ParamServeur already holds stays in
    // use, and no graph server is set further down.
    if (!options.serverUrl.empty()) {
        std::string url = options.serverUrl;
        // The base must end with a slash because relative paths are appended directly, as with
        // "graph/" below: "host" becomes "host/" and then "host/graph/".
        if (!url.ends_with("/")) url += "/";
        if (url.starts_with("http://")) {
            if (!estLoopback(url)) return echec("plain http is accepted for a loopback server only: " + url);
            // Plain http is allowed only once the loopback test has passed, and before the base
            // address is set. An https address leaves this setting untouched.
            Settings::SetAutoriserHttpLoopback(true);
        } else if (!url.starts_with("https://")) {
            return echec("the server address must start with http:// or https://: " + url);
        }
        ParamServeur::SetURLBase(url);
    }
    if (!options.dataDir.empty()) {
        // The error_code overload reports a failure without throwing, and a folder that already
        // exists is not an error. The folder is created before it becomes the persistent one,
        // which the preferences path below depends on.
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        if (ec) return echec("cannot create the data folder " + options.dataDir + ": " + ec.message());
        platform::PersistentData::setFolder(options.dataDir);
    }
    // Without a profile path this default-constructed profile is used, both for the device
    // services and for the store's initial state.
    platform::DeviceProfile profil;
    if (!options.deviceProfile.empty()) {
        std::string why;
        auto p = platform::DeviceProfile::Load(options.deviceProfile, &why);
        if (!p) return echec("device profile: " + why);
        profil = *p;
    }
    platform::StandInDeviceServices::Install(profil);
    {
        // The stand-in store keeps its transactions beside the cache, so a
        // purchase a killed run left open is validated at the next start.
        platform::FakeStore::Options store;
        store.transactionsFile = "store/transactions.json";
        store.key = std::string(Settings::CLE_RECUS_MAGASIN);
        store.init = profil.store;
        store.askInWindow = options.storeAsksInWindow;
        // The options are moved into the store here, so the local variable must not be read after
        // this line.
        platform::DeviceServices::InstallStore(std::make_shared<platform::FakeStore>(std::move(store)));
    }
    // The social stand-in's graph requests go to the game server's graph routes.
    if (!options.serverUrl.empty())
        platform::SocialSdkStandIn::SetGraphServer(http, ParamServeur::URL_BASE + "graph/");

    // The saved preferences beside the cache, in their own file.
    const auto chemin = std::filesystem::path(platform::PersistentData::folder()) / "preferences.json";
    // The path is built after setFolder has run, so a data folder given in the options also moves
    // the preferences. The object is created before its raw pointer is registered on the next
    // line.
    fichierPrefs() = std::make_unique<platform::FilePreferences>(chemin.string());
    platform::setSavedPreferences(fichierPrefs().get());

    // The logger, the server exchanges and the downloads share this one client, and the polling
    // installed on the engine serves all three. Shutdown has to withdraw it from each of them
    // separately.
    Logger::SetHttpClient(http);
    ControllerExternalData::SetHttpClient(http);
    WWWLoader::SetHttpClient(http);
    platform::installHttpPolling(engine, http);
    // A quit waits (briefly) for what it sent: the level's save reaches the server.
    platform::QuitHolds::of(engine).add([] { return ControllerExternalData::EnCours(); });
    InstallShellHooks();
    InstallReplyReaders();

    RegisterScenes(engine);
    Match3Scene::Register();
    HomeScene::Register();
    CaveScenes::Register();
    SocialScene::Register();
    ComportementBoutique::InstallHooks();
    BoutiqueView::Instancier(engine);
    CreationTableau::InstallLevelHooks();
    ControllerM3::InstallLevelHooks();
    ComportementRanking::InstallHooks();
    // The features' resets that exist so far; the others register as they land.
    ResetSteps::Register(ResetSteps::Step::ActionsServeurM3_Clear,
                         platform::Callback::bindStatic<&ActionsServeurM3::Clear>());
    ResetSteps::Register(ResetSteps::Step::ComportementRanking_Stop,
                         platform::Callback::bindStatic<&ComportementRanking::Stop>());
    ResetSteps::Register(ResetSteps::Step::ComportementVies_Stop,
                         platform::Callback::bindStatic<&ComportementVies::Stop>());
    // Set before the loading scene is built, so that its components find the flag already raised
    // when they are added. Shutdown lowers it again.
    GameController::LaunchOnStart = true;
    platform::GameObject* root = ShellTemplates::BuildLoadingScene(engine);
    root->addComponent<LocaleParser>();
    root->addComponent<ControllerChargement>();
    // The music player lives as long as the boot scene: it takes the track lengths from INIT.
    root->addComponent<MusicManager>();
    // The interface sounds (taps, pop-ups) on the same object, ready before the first one plays.
    root->addComponent<SFXManager>(SFXManager::ClipsGeneres());
    return true;
}

void AppBoot::Shutdown() {
    // Restores a page hook only if one was saved. When none was found at install, the boot's
    // function stays in place; it is a free function, so its address remains valid.
    if (cadreAvant) ExternalURLs::AfficheIFrame = cadreAvant;
    if (navigateurAvant) ExternalURLs::OuvrirNavigateur = navigateurAvant;
    ShellEchange::Reinitialiser();
    ContexteRequetes::Reinitialiser();
    UiKitServices::Reset();
    ComportementNotifsMobile::HandleType = {};
    // Stricter than the two page hooks above: the saved function returns only while the boot's own
    // is still installed, so a replacement made since then is left alone.
    if (estAppareilSDAvant && ParamServeur::EstAppareilSD == &GameController::isSDDevice)
        ParamServeur::EstAppareilSD = estAppareilSDAvant;
    Logger::SetErrorReportUrlSource(nullptr);
    Logger::SetDeviceIdSource(nullptr);
    Logger::SetHttpClient(nullptr);
    ControllerExternalData::SetHttpClient(nullptr);
    WWWLoader::SetHttpClient(nullptr);
    platform::SocialSdkStandIn::SetGraphServer(nullptr, "");
    // Must come before the reset on the next line, which destroys the object; in the other order
    // the platform would briefly hold a dangling pointer.
    platform::setSavedPreferences(nullptr);
    fichierPrefs().reset();
    GameController::LaunchOnStart = false;
    ComportementsPlateforme::SetFabrique(nullptr);
}

// Lets several tests run in one process without inheriting each other's static state. It does not
// call Shutdown, which remains the step that withdraws the HTTP client and the saved preferences.
void AppBoot::ResetForTesting() {
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    SFXManager::ResetForTesting();
    ComportementsPlateforme::ResetForTesting();
    InitMobile_V2::ResetForTesting();
    InitAndroid::ResetForTesting();
    ComportementNotifsMobile::ResetForTesting();
    FacebookController::ResetForTesting();
    platform::SocialSdkStandIn::ResetForTesting();
    Boutique::ResetForTesting();
    ComportementBoutique::ResetForTesting();
    AppsFlyerIntegration::ResetForTesting();
    ControllerExternalData::ResetForTesting();
    // These three flags are set after the class's own reset, so the values given here are the ones
    // the next test starts with.
    ControllerExternalData::SetIsDeco(false);
    ControllerExternalData::LoginReady = false;
    ControllerExternalData::ModeInit = true;
    PingUtility::ResetForTesting();
    LocaleParser::ResetForTesting();
    ControllerChargement::ResetForTesting();
    FromLogin::must_reset_and_relog = false;
    // The assignment runs from right to left, so both the first view and its current counterpart
    // start at Home.
    ViewManager::FirstView = ViewManager::FirstViewActu = Scenes::Home;
    PHP_Base::static_session.reset();
    ParamServeur::RestaurerValeursIntegrees();
    ModelPrincipal::Init();
    ModelJoueur::Init();
    platform::DeviceServices::Reset();
    // Cleared after the device services are reset, so anything logged during that reset is removed
    // as well.
    platform::DeviceEventLog::Clear();
    // Pins the language to a fixed value, so that results do not depend on the previous test or on
    // the machine running them.
    platform::Device::info().systemLanguage = platform::SystemLanguage::French;
    // The hooks that features install, back to their defaults.
    ShellServices::Reset();
    UiKitServices::Reset();
    Texte::SetFeedSources({});
    ParamServeur::OnLongueursMusiques = {};
    ControllerM3::ResetForTesting();
    // Assigning {} leaves a hook empty. A test that relies on the level's behaviour has to install
    // these hooks again, as Build does through the InstallLevelHooks and InstallHooks calls.
    BoardState::DestructionAlignementsHook = {};
    BoardState::GestionDesExplosionsforceesHook = {};
    Poop_A_champi_Distri::PoopMyChampiHook = {};
    Match3SFX::PlayFXHook = {};
    SFXManager::VolumeSuivi = {};
}
