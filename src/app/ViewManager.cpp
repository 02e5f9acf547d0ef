/*
 * Moves the player between screens and turns links, card commands and push types into those moves.
 * A screen that needs server data sends a request and finishes in a private static callback, so
 * what must survive between the two halves sits in the class's statics: the cave flag, the return
 * scene and the waiting Facebook action. The standard dialogs are filled as data objects and
 * handed to PopUpsManager, while richer windows are left to ShellServices. Link and command tables
 * near the end map text ids to addresses or to the same public methods a button would call.
 * InstallerServices plugs the link handling into the lower layers, so it has to run before they
 * open a link.
 */
#include "app/ViewManager.h"

#include <memory>

#include "app/ComportementsIFramesMobile.h"
#include "app/ComportementsPlateforme.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/SessionFacebook.h"
#include "app/ShellServices.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "net/ControllerExternalData.h"
#include "net/EncodageURL.h"
#include "net/ExternalURLs.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Achat_PP.h"
#include "net/PHP_Cadeau_Base.h"
#include "net/PHP_Caverne_Init.h"
#include "net/PHP_GetMessages.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_PreCaverne.h"
#include "net/PHP_Social_Init.h"
#include "net/ParamServeur.h"
#include "net/RemplacerTout.h"
#include "net/SharedObjects.h"
#include "platform/DeviceInfo.h"
#include "platform/Json.h"
#include "platform/SavedPreferences.h"
#include "ui/LiensExternes.h"
#include "ui/UiKitServices.h"

using platform::Callback;

namespace {
// Fills the part common to the standard dialogs. The single force flag sets both forceOnTop and
// forceAffichage, so a caller of these helpers cannot ask for one without the other. Buttons and
// close options are left to the caller.
std::shared_ptr<DataPopUp_Dialog> dialogue(std::optional<std::string> titre, std::string texte, bool force,
                                           platform::Callback onClose, bool showSame, SFXManager::SonsSFX son) {
    auto d = std::make_shared<DataPopUp_Dialog>();
    d->titre = std::move(titre);
    d->texte = std::move(texte);
    d->forceOnTop = force;
    d->forceAffichage = force;
    d->showSame = showSame;
    d->onClose = std::move(onClose);
    d->son = son;
    return d;
}

// An empty action is a valid choice: the button then only closes the dialog, as the "no" of the
// rating request does.
DialogButton bouton(std::string texte, platform::Callback action, int color) {
    DialogButton b;
    b.texte = std::move(texte);
    b.action = std::move(action);
    b.closeOnClick = true;
    b.size = BoutonColors::BIG;
    b.color = color;
    return b;
}
}  // namespace

void ViewManager::AffichePopupSTD_NO_BTN(std::optional<std::string> titre, std::string texte, bool forceAffichage,
                                         platform::Callback onClose, bool showSame, Son son) {
    auto d = dialogue(std::move(titre), std::move(texte), forceAffichage, std::move(onClose), showSame, son);
    d->showClose = true;
    d->closeWithOverlay = true;
    PopUpsManager::InstancierPopUp(d);
}

void ViewManager::AffichePopupSTD(std::optional<std::string> titre, std::string texte, std::string txtBouton,
                                  platform::Callback actionBouton, bool forceAffichage, platform::Callback onClose,
                                  bool showSame, Son son, bool forFB, bool showClose, bool buttonCancelsCloseAction) {
    auto d = dialogue(std::move(titre), std::move(texte), forceAffichage, std::move(onClose), showSame, son);
    d->showClose = showClose;
    DialogButton b = bouton(std::move(txtBouton), std::move(actionBouton), forFB ? BoutonColors::BLEU : BoutonColors::JAUNE);
    // Set on the local button before it is copied into the list; a change to b after the next line
    // would not reach the dialog.
    b.cancelCloseAction = buttonCancelsCloseAction;
    d->boutons = std::vector<DialogButton>{b};
    PopUpsManager::InstancierPopUp(d);
}

void ViewManager::AffichePopupOuiNon(std::optional<std::string> titre, std::string texte, std::string txtBoutonOui,
                                     platform::Callback actionBoutonOui, std::string txtBoutonNon,
                                     platform::Callback actionBoutonNon, bool forceAffichage,
                                     platform::Callback onClose, bool showSame, Son son, bool forFB, bool inverse,
                                     platform::Callback siAbandon) {
    auto d = dialogue(std::move(titre), std::move(texte), forceAffichage, std::move(onClose), showSame, son);
    // Without inverse the ID keeps the default of DataPopUp_Dialog, so only the second template is
    // named here.
    if (inverse) d->ID = KindOfPopup::Dialogue_Invert;
    d->siAbandon = std::move(siAbandon);
    d->boutons = std::vector<DialogButton>{
        bouton(std::move(txtBoutonOui), std::move(actionBoutonOui), forFB ? BoutonColors::BLEU : BoutonColors::JAUNE),
        bouton(std::move(txtBoutonNon), std::move(actionBoutonNon), BoutonColors::ROUGE)};
    PopUpsManager::InstancierPopUp(d);
}


// --- screens

namespace {
// A missing text becomes an empty string, so a dialog still opens, with a blank in that place,
// instead of failing on an absent value.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

template <class Requete>
void envoyer(std::shared_ptr<Requete> r, Callback fini) {
    // The completion must be attached before the send, because the next line moves the pointer
    // away and r is empty afterwards.
    r->callback_empty = std::move(fini);
    ControllerExternalData::SendAction(std::move(r), false);
}

// The road of a screen behind a request: the loading screen prepared, the
// current screen's exit started, then the request.
template <class Requete>
void quitterPuisEnvoyer(std::shared_ptr<Requete> r, Callback fini) {
    // These two steps have no way back: they start leaving the current screen before the answer is
    // known. Callers therefore test CanChangeView first, and requests that may end in a mere
    // dialog or keep the screen up call envoyer directly.
    ScreenLoader::PrepareChargementDeVueAppelServeur(0);
    GameController::PreparerFermetureDeVue();
    envoyer(std::move(r), std::move(fini));
}

// Holds the three rating keys used below: "Reviewed", "LastReview" and "NBAskReview".
platform::SavedPreferences& prefs() { return platform::savedPreferences(); }
}  // namespace

void ViewManager::AfficherHome() {
    if (!GameController::CanChangeView()) return;
    // Home needs no request here, so the simple preparation is enough and the scene change follows
    // at once.
    ScreenLoader::PrepareChargementDeVueSimple();
    GameController::AfficherVue(Scenes::Home);
}

void ViewManager::AfficherMatch3() {
    if (!GameController::CanChangeView()) return;
    quitterPuisEnvoyer(std::make_shared<PHP_Match3_Init>(), Callback::bindStatic<&ViewManager::_doAfficheMatch3>());
}

void ViewManager::_doAfficheMatch3() {
    GameController::AfficherVue(Scenes::Match3);
    ScreenLoader::HideOverlay();
}

void ViewManager::AfficherSocial() {
    if (!GameController::CanChangeView()) return;
    // The request waits for the Facebook gate. The screen's exit is not started yet, so a player
    // who declines the connection stays where they are.
    UseFacebook(platform::Delegate<bool>::bindStatic<&ViewManager::_AfficheSocialFbChecked>());
}

void ViewManager::_AfficheSocialFbChecked(bool ok) {
    // A refused or failed connection ends here without a message, and the current screen is
    // untouched.
    if (!ok) return;
    quitterPuisEnvoyer(std::make_shared<PHP_Social_Init>(), Callback::bindStatic<&ViewManager::_doAfficheSocial>());
}

void ViewManager::_doAfficheSocial() {
    GameController::AfficherVue(Scenes::Social);
    ScreenLoader::HideOverlay();
}

void ViewManager::AfficherCaverne() {
    // The flag covers the whole entry, from the tap through the migration dialogs to the server's
    // answer, so a second tap meanwhile cannot open a second dialog or send a second request. Each
    // path that ends the entry has to clear it, or the cave stays closed until Reset.
    if (!GameController::CanChangeView() || _openningCaverne) return;
    _openningCaverne = true;
    // AccesCaverne decides the road: 0 means no entry and the flag is dropped at once, 1 goes
    // through the migration dialog first, and any other value asks the server directly.
    switch (ModelJoueur::AccesCaverne) {
        case 0: _openningCaverne = false; return;
        case 1: _afficheMigration(); return;
        default: _DoShowCaverne(); return;
    }
}

void ViewManager::_afficheMigration() {
    ShellServices::Get().AfficherPopUpMigration(Callback::bindStatic<&ViewManager::_DoShowCaverne>(),
                                                Callback::bindStatic<&ViewManager::_NePasMigrer>());
}

void ViewManager::_NePasMigrer() {
    // Asks for confirmation when the migration is declined. "Yes" goes back to the migration
    // dialog and "no" gives up the entry, so the two dialogs can alternate; _openningCaverne stays
    // true throughout.
    AffichePopupOuiNon(std::nullopt, texte(ModelTexte::POPUP_MIGRATION_MOBILE_TXT),
                       texte(ModelTexte::POPUP_MIGRATION_MOBILE_BTN_OUI),
                       Callback::bindStatic<&ViewManager::_afficheMigration>(),
                       texte(ModelTexte::POPUP_MIGRATION_MOBILE_BTN_NON),
                       Callback::bindStatic<&ViewManager::_NePasMigrer2>(), false, {}, false, Son::BoutonError, false,
                       true);
}

void ViewManager::_NePasMigrer2() {
    _openningCaverne = false;
    // The cave was the first screen: without a screen the loading would stay up.
    if (!GameController::_appReady) GameController::AfficherVue(Scenes::Home);
}

void ViewManager::_DoShowCaverne() {
    // The current screen's exit is not started here, unlike in quitterPuisEnvoyer, because the
    // answer may be only a dialog shown over that screen.
    ScreenLoader::PrepareChargementDeVueAppelServeur(1);
    // One loading step is counted before the request, and a second in _retourInitCaverne when a
    // screen follows. The answers that end in a dialog do not count the second one.
    ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1);
    ScreenLoader::ShowOverlay();
    envoyer(std::make_shared<PHP_Caverne_Init>(), Callback::bindStatic<&ViewManager::_retourInitCaverne>());
}

void ViewManager::_retourInitCaverne() {
    ScreenLoader::HideOverlay();
    // Cleared before the state is examined, so every outcome, including the error reset, leaves
    // the cave free to be tried again.
    _openningCaverne = false;
    const std::string etat = ShellServices::Get().EtatCaverne();
    if (etat == "opened") {
        // Reaching an open cave also ends the rating requests: GestionRating returns early once
        // "Reviewed" is not 0.
        prefs().SetInt("Reviewed", 1);
        ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1);
        GameController::AfficherVue(Scenes::Cadeaux);
    } else if (etat == "locked") {
        ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1);
        GameController::AfficherVue(Scenes::CadeauxLock);
    } else if (etat == "locked_profile") {
        _showPopupCaverneLockedProfil();
        // When the cave was to be the first screen there is nothing behind the dialog, so home is
        // shown; otherwise the present screen stays.
        GameController::AfficheHomeSiPasDeVue();
    } else if (etat == "locked_imel" || etat == "locked_imel_perime") {
        _showPopupCaverneLockedEmail(etat == "locked_imel_perime");
        GameController::AfficheHomeSiPasDeVue();
    } else {
        // A state outside the five known ones is handled as a lost session and restarts the game,
        // so a new server state needs its own branch above.
        GameController::ResetGameFromError(RetourServeur::DECO);
    }
}

void ViewManager::_showPopupCaverneLockedProfil() {
    // Built by hand because AffichePopupSTD has no place for a second text and fixes the button
    // size to BIG.
    auto d = std::make_shared<DataPopUp_Dialog>();
    d->titre = texte(ModelTexte::POPUP_PROFIL_CAVERNE_1);
    d->texte = texte(ModelTexte::POPUP_PROFIL_CAVERNE_2);
    std::string t2 = texte(ModelTexte::POPUP_PROFIL_CAVERNE_3);
    // The placeholder is replaced in a local copy, with the bonus formatted by ToSpacedString; a
    // text without "{bonus_profil}" is shown as it is.
    RemplacerTout(t2, "{bonus_profil}", Texte::ToSpacedString(ShellServices::Get().BonusProfil(), 0));
    d->texte2 = t2;
    d->showClose = true;
    DialogButton b;
    b.texte = texte(ModelTexte::POPUP_PROFIL_CAVERNE_BTN);
    b.color = BoutonColors::JAUNE;
    b.size = BoutonColors::UNDEFINED;
    b.closeOnClick = true;
    b.action = Callback::bindStatic<&ViewManager::AfficherProfil>();
    d->boutons = std::vector<DialogButton>{b};
    PopUpsManager::InstancierPopUp(d);
}

void ViewManager::_showPopupCaverneLockedEmail(bool perime) {
    // Both e-mail states share the title and button, which leads to the profile; perime changes
    // only the body text. The close button is asked for explicitly, since showClose is false by
    // default.
    AffichePopupSTD(texte(ModelTexte::POPUP_PROFIL_CAVERNE_1),
                    texte(perime ? ModelTexte::CAVERNE_LOCKED_EMAIL_2_TEXTE : ModelTexte::CAVERNE_LOCKED_EMAIL_TEXTE),
                    texte(ModelTexte::CAVERNE_LOCKED_EMAIL_BOUTON), Callback::bindStatic<&ViewManager::AfficherProfil>(),
                    false, {}, false, Son::PopupSTD, false, true, false);
}

void ViewManager::AfficheEchangePP() {
    if (!GameController::CanChangeView()) return;
    auto r = std::make_shared<PHP_Achat_PP>();
    // The same request class serves several cases, and this one only loads what the screen needs.
    // The scene change waits for its completion.
    r->cas = std::string(PHP_Achat_PP::ACHAT_PP_INIT);
    quitterPuisEnvoyer(r, Callback::bindStatic<&ViewManager::_DoAfficheEchangePP>());
}

void ViewManager::_DoAfficheEchangePP() { GameController::AfficherVue(Scenes::AchatPP); }

void ViewManager::AffichePagePreCaverne2() {
    if (!GameController::CanChangeView()) return;
    auto r = std::make_shared<PHP_PreCaverne>();
    // The paginated list and the winners showcase use the same request: start 0 with gagnants 0
    // here, start -1 with gagnants 1 in AffichePagePreCaverne. Each has its own completion because
    // the scenes differ.
    r->start = 0;
    r->gagnants = 0;
    quitterPuisEnvoyer(r, Callback::bindStatic<&ViewManager::DoAffichePreCaverne2>());
}

void ViewManager::DoAffichePreCaverne2() { GameController::AfficherVue(Scenes::PreCaverne); }

void ViewManager::AffichePagePreCaverne(Scenes sceneAfter) {
    if (!GameController::CanChangeView()) return;
    // Stored only once the guard has passed, so a refused call does not change where an already
    // open showcase returns.
    sceneRetourPreCaverne = sceneAfter;
    auto r = std::make_shared<PHP_PreCaverne>();
    r->start = -1;
    r->gagnants = 1;
    quitterPuisEnvoyer(r, Callback::bindStatic<&ViewManager::DoAffichePreCaverne>());
}

void ViewManager::DoAffichePreCaverne() { GameController::AfficherVue(Scenes::Caverne_Vainqueurs); }

void ViewManager::FermerPreCaverne() {
    // Only Match3 is honoured as a return scene; any other value leads to home. Both ways go
    // through the usual guard and may therefore be refused.
    if (sceneRetourPreCaverne == Scenes::Match3)
        AfficherMatch3();
    else
        AfficherHome();
}

void ViewManager::AfficherCadeau(int position) {
    if (!GameController::CanChangeView()) return;
    // The current screen stays under the overlay while the gift is fetched. The loading screen is
    // prepared only in _DOAfficheCadeau, once the answer is there and the overlay has been
    // removed.
    ScreenLoader::ShowOverlay();
    auto r = std::make_shared<PHP_Cadeau_Base>();
    r->cas = std::string(PHP_Cadeau_Base::CAS_AFFICHE);
    r->position = position;
    envoyer(r, Callback::bindStatic<&ViewManager::_DOAfficheCadeau>());
}

void ViewManager::_DOAfficheCadeau() {
    ScreenLoader::HideOverlay();
    ScreenLoader::PrepareChargementDeVueSimple();
    GameController::AfficherVue(Scenes::Cadeau);
}

void ViewManager::AfficheVIP() {
    AffichePopupSTD_NO_BTN(std::nullopt, texte(ModelTexte::VIP_ONLY_ON_VIP), false, {}, false, Son::PopupSTD);
}

void ViewManager::AfficherProfil() { ComportementsPlateforme::AfficheProfil(); }

// Gives AfficherMessages the no-argument form a Callback needs, since default arguments are lost
// when a function is bound by address. The reload is forced so that the list is fetched again
// after writing rather than reused.
void ViewManager::_afficherMessagesSansArgument() { AfficherMessages(true); }

void ViewManager::EcritureMessage() {
    ComportementsPlateforme::AfficheEcrireMessage(Callback::bindStatic<&ViewManager::_afficherMessagesSansArgument>());
}

void ViewManager::AfficherMessages(bool forceReload) {
    // Held mail opens the window at once, with no overlay and no request. The CanChangeView guard
    // is not used, because the mailbox is a pop-up and not a scene.
    if (!forceReload && ShellServices::Get().MessagesCharges()) {
        InstanciePopupMessagerie();
        return;
    }
    ScreenLoader::ShowOverlay();
    auto r = std::make_shared<PHP_GetMessages>();
    r->choix = PHP_GetMessages::ChoixGetMessage::GetListe;
    envoyer(r, Callback::bindStatic<&ViewManager::_DoAfficheMessages>());
}

void ViewManager::_DoAfficheMessages() {
    ScreenLoader::HideOverlay();
    InstanciePopupMessagerie();
}

void ViewManager::InstanciePopupMessagerie() { ShellServices::Get().AfficherMessagerie(); }

void ViewManager::AfficherRanking() { ShellServices::Get().AfficherRanking(); }

void ViewManager::AfficherReglages() {
    // The base DataPopUp is enough here: the ID alone tells which window to build.
    auto d = std::make_shared<DataPopUp>();
    d->ID = KindOfPopup::Settings;
    PopUpsManager::InstancierPopUp(d);
}

void ViewManager::AfficherBoutique(Callback boutiqueClosed, bool directBoutique) {
    ShellServices::Get().AfficherBoutique(std::move(boutiqueClosed), directBoutique);
}

void ViewManager::ReAfficherBoutique() { ShellServices::Get().ReAfficherBoutique(); }

void ViewManager::BoutiqueClosed() { ShellServices::Get().BoutiqueClosed(); }

void ViewManager::ShowPasAssezGems(Callback onComplete, bool m3) {
    ShellServices::Get().ShowPasAssezGems(std::move(onComplete), m3);
}

void ViewManager::AfficheAideCaverne() { AfficheLink(std::string(LinkAideCav)); }

// --- Facebook gate

bool ViewManager::IsFacebookDisponible() { return ModelJoueur::IsFBuser && SessionFacebook::Connectee; }

void ViewManager::UseFacebook(platform::Delegate<bool> after) {
    // Noted on every call, before the connection is tested, so an already connected player counts
    // too.
    SharedObjects::SetOpenFB(ModelJoueur::JoursVisite);
    if (IsFacebookDisponible()) {
        if (after) after(true);
        return;
    }
    // There is one waiting slot: a second call before the first outcome replaces the earlier
    // action, which is then never heard. The immediate path above leaves the slot alone.
    _OnUseFBCompleteAction = std::move(after);
    // An account already tied to Facebook skips the offer and goes straight to the login; other
    // players see the connection dialog first.
    if (ModelJoueur::IsFBuser) {
        _ConnectFB();
        return;
    }
    ShellServices::Get().AfficherPopUpConnexionFacebook(Callback::bindStatic<&ViewManager::_ConnectFB>(),
                                                        Callback::bindStatic<&ViewManager::_CancelUseFB>());
}

void ViewManager::CallFacebookLogout() { ShellServices::Get().CallFacebookLogout(); }

void ViewManager::_ConnectFB() {
    ShellServices::Get().CallFacebookLogin(platform::Delegate<bool>::bindStatic<&ViewManager::_FacebookLoginResult>());
}

void ViewManager::_FacebookLoginResult(bool success) {
    // A result with nobody waiting is ignored, for instance when ResetFacebookConnectCallback was
    // called while the login was running.
    if (!_OnUseFBCompleteAction) return;
    // The action is taken out and the slot emptied before the call, so the action may itself call
    // UseFacebook without its new request being wiped, and a repeated result cannot run it twice.
    const auto suite = std::move(_OnUseFBCompleteAction);
    _OnUseFBCompleteAction = {};
    suite(success);
}

// Declining the offer ends like a failed login: the waiting action hears false and the slot is
// freed.
void ViewManager::_CancelUseFB() { _FacebookLoginResult(false); }

void ViewManager::ResetFacebookConnectCallback() { _OnUseFBCompleteAction = {}; }

void ViewManager::Reset() { _openningCaverne = false; }

// --- first screen and start-up pop-ups

void ViewManager::AfficherFirstView() {
    // When refused, FirstView keeps its target, so a later call can still reach it.
    if (!GameController::CanChangeView()) return;
    const Scenes v = FirstView;
    FirstViewActu = v;
    // The target is used once: FirstView falls back to Home while FirstViewActu remembers what was
    // asked for, even if the tests below end up showing home instead.
    FirstView = Scenes::Home;
    GameController::IsFirstView = true;
    // The cave and social conditions are checked here because those entries can stop without
    // showing a screen, which would leave the start-up with none. With AccesCaverne at 0, for
    // example, a Cadeaux target goes to home.
    if (v == Scenes::Match3)
        AfficherMatch3();
    else if (v == Scenes::Cadeaux && ModelJoueur::AccesCaverne > 0)
        AfficherCaverne();
    else if (v == Scenes::Social && ShellServices::Get().BoutonSocialAffiche() && IsFacebookDisponible())
        AfficherSocial();
    else
        GameController::AfficherVue(Scenes::Home);
}

void ViewManager::AfficheStartupPopups() {
    OnAfficheStartupPopups();
    bool shown = false;
    {
        for (const auto& e : ShellServices::Get().PopupsDemarrage()) {
            // Entries that are not well-formed messages are skipped one by one, without stopping
            // the rest. The object and presence tests come before the indexing, so a missing key
            // is never read.
            if (!e.is_object() || !e.contains("type") || !e["type"].is_string() || e["type"] != "message" ||
                !e.contains("titre"))
                continue;
            const auto& t = e["titre"];
            // A string is taken without its JSON quotes, while any other value is shown as its
            // JSON text: the number 12 gives "12".
            const std::string titre = t.is_string() ? t.get<std::string>() : t.dump();
            if (!e.contains("message")) continue;
            const auto& m = e["message"];
            AffichePopupSTD_NO_BTN(titre, m.is_string() ? m.get<std::string>() : m.dump(), false, {}, false,
                                   Son::PopupSTD);
            shown = true;
        }
    }
    // A waiting promotion is requested even after messages, but the rating is considered only when
    // there was neither a message nor a promotion.
    if (ShellServices::Get().PromoEnAttente())
        AffichePopupPromotion({}, false);
    else if (!shown)
        GestionRating();
}

void ViewManager::AffichePopupPromotion(Callback after, bool afficheBoutiqueOnDismiss) {
    ShellServices::Get().AfficherPromo(std::move(after), afficheBoutiqueOnDismiss);
}

void ViewManager::GestionRating() {
    const int j = ModelJoueur::JoursVisite;
    // No request before the second visit day, and none once "Reviewed" is set.
    if (j < 2 || prefs().GetInt("Reviewed", 0) != 0) return;
    const int last = prefs().GetInt("LastReview", 0);
    const int n = prefs().GetInt("NBAskReview", 0);
    // A "LastReview" of 0 means never asked. Later requests need two more visit days and at most 3
    // earlier ones: a player who comes daily and keeps declining is asked on days 2, 4, 6 and 8,
    // after which the count is 4 and the requests stop.
    if (last == 0 || (n <= 3 && j >= last + 2)) AffichePopupRating();
}

void ViewManager::AffichePopupRating() {
    // The day and count are written when the dialog is requested, not when it is answered, so
    // declining or ignoring it still uses up one request.
    prefs().SetInt("LastReview", ModelJoueur::JoursVisite);
    prefs().SetInt("NBAskReview", prefs().GetInt("NBAskReview", 0) + 1);
    AffichePopupOuiNon(texte(ModelTexte::POPUP_RATING_TITRE), texte(ModelTexte::POPUP_RATING_TEXTE),
                       texte(ModelTexte::POPUP_RATING_OUI), Callback::bindStatic<&ViewManager::RateMyApp>(),
                       texte(ModelTexte::POPUP_RATING_NON), {}, false, {}, false, Son::PopupSTD, false, false);
}

void ViewManager::RateMyApp() {
    // Set on the tap itself, whatever the player then does on the rating page, so the request does
    // not come back.
    prefs().SetInt("Reviewed", 1);
    SetTimeout::Add(Callback::bindStatic<&ViewManager::_ouvrirAppRating>(), 1.f);
}

void ViewManager::_ouvrirAppRating() { ComportementsPlateforme::OpenAppRating(); }

// --- links and commands

namespace {
// One row of the framed-page table. The address is held by pointer so that it is read at the
// click, and values received from the server after the table was built are used.
struct LienCadre {
    std::string_view id;
    const std::string* url;
    int largeur, hauteur;
};

const std::array<LienCadre, 13>& liensCadres() {
    // Built on the first call and then kept. The array size is written in the type, so adding a
    // link means raising 13 here and in the return type.
    static const std::array<LienCadre, 13> t{{
        {ViewManager::LinkLearnMore, &ParamServeur::URL_LEARN_MORE, 940, 0},
        {ViewManager::LinkWinners, &ParamServeur::URL_WINNERS, 940, 0},
        {ViewManager::LinkPrizes, &ParamServeur::URL_PRIZES, 940, 0},
        {ViewManager::LinkFgaRules, &ParamServeur::URL_FGA_RULES, 940, 0},
        {ViewManager::LinkGameRules, &ParamServeur::URL_GAME_RULES, 940, 0},
        {ViewManager::LinkSweepRules, &ParamServeur::URL_SWEEP_RULES, 940, 0},
        {ViewManager::LinkPolicies, &ParamServeur::URL_POLICIES, 940, 0},
        {ViewManager::LinkAide, &ParamServeur::URL_AIDE, 940, 0},
        {ViewManager::LinkAideCav, &ParamServeur::URL_AIDE_CAVERNE, 940, 0},
        {ViewManager::LinkAideM3, &ParamServeur::URL_AIDE_M3, 919, 450},
        {ViewManager::LinkCouronnes, &ParamServeur::URL_COURONNES, 940, 0},
        {ViewManager::LinkValideGain, &ParamServeur::URL_VALIDE_CADEAU, 940, 0},
        {ViewManager::LinkInfoMigration, &ParamServeur::URL_INFO_MIGRATION, 940, 0},
    }};
    return t;
}

void ouvrirNavigateur(const std::string& url) { ExternalURLs::OpenURLInBrowser(url); }

// The action is a plain function without arguments, so a command's further parts cannot reach it.
struct CommandeCarte {
    std::string_view commande;
    void (*action)();
};

// These wrappers give the table functions without arguments: a function pointer carries no default
// values, so methods that take parameters have them fixed here.
void carteBoutique() { ViewManager::AfficherBoutique(); }
void carteMessages() { ViewManager::AfficherMessages(true); }
void carteRegles() { ViewManager::AfficheLink(std::string(ViewManager::LinkLearnMore)); }
void carteCouronnes() { ViewManager::AfficheLink(std::string(ViewManager::LinkCouronnes)); }
void carteGagnants() { ViewManager::AffichePagePreCaverne(Scenes::Home); }

constexpr std::array<CommandeCarte, 10> COMMANDES_CARTES{{
    {"buy", &carteBoutique},
    {"profil", &ViewManager::AfficherProfil},
    {"message", &carteMessages},
    {"match3", &ViewManager::AfficherMatch3},
    {"social", &ViewManager::AfficherSocial},
    {"settings", &ViewManager::AfficherReglages},
    {"rules", &carteRegles},
    {"caverne", &ViewManager::AfficherCaverne},
    {"couronnes", &carteCouronnes},
    {"gagnants", &carteGagnants},
}};

// Links a push type to the first screen it asks for, and optionally to a sub-view.
struct TypeNotif {
    std::string_view type;
    Scenes vue;
    const char* sousVue;  // null: unchanged
};

constexpr std::array<TypeNotif, 7> TYPES_NOTIFS{{
    {"champi", Scenes::Match3, nullptr},
    {"vie_temps", Scenes::Match3, nullptr},
    {"vie_ami", Scenes::Match3, nullptr},
    {"bonus", Scenes::Home, nullptr},
    {"jeton", Scenes::Social, nullptr},
    {"tirelire", Scenes::Cadeaux, nullptr},
    {"promo", Scenes::Home, "boutique"},
}};
}  // namespace

std::string ViewManager::TextesCouronnes() {
    static constexpr std::array<std::pair<const char*, int>, 14> CHAMPS{{
        {"titre", ModelTexte::POPUP_COURONNES_TITRE},
        {"txt1s", ModelTexte::POPUP_COURONNES_TXT1S},
        {"txt1p", ModelTexte::POPUP_COURONNES_TXT1P},
        {"txt2s", ModelTexte::POPUP_COURONNES_TXT2S},
        {"txt2p", ModelTexte::POPUP_COURONNES_TXT2P},
        {"jours", ModelTexte::POPUP_COURONNES_JOURS},
        {"jour", ModelTexte::POPUP_COURONNES_JOUR},
        {"heures", ModelTexte::POPUP_COURONNES_HEURES},
        {"heure", ModelTexte::POPUP_COURONNES_HEURE},
        {"minutes", ModelTexte::POPUP_COURONNES_MINUTES},
        {"minute", ModelTexte::POPUP_COURONNES_MINUTE},
        {"secondes", ModelTexte::POPUP_COURONNES_SECONDES},
        {"sconde", ModelTexte::POPUP_COURONNES_SECONDE},
        {"vide", ModelTexte::POPUP_COURONNES_VIDE},
    }};
    // Builds a list such as "{titre=A, txt1s=B, ...}" in the order of CHAMPS, with the separator
    // before every field but the first.
    std::string record = "{";
    for (std::size_t i = 0; i < CHAMPS.size(); ++i) {
        if (i) record += ", ";
        record += std::string(CHAMPS[i].first) + "=" + texte(CHAMPS[i].second);
    }
    record += "}";
    // Written as a JSON string, then encoded so that no text can break the address.
    return EncodageURL::Encoder(platform::Json(record).dump());
}

void ViewManager::AfficheLink(const std::string& linkId) {
    // A prefix test, so https addresses match too. They open in the frame before any table lookup.
    if (linkId.rfind("http", 0) == 0) {
        ExternalURLs::OpenFramedURL(linkId, 940, 0);
        return;
    }
    // Script links are dropped wherever "js:" appears in the text, before they could fall through
    // to the browser at the end.
    if (linkId.find("js:") != std::string::npos) return;
    std::string id = linkId;
    // Rich-text ids may carry this prefix: "event:aide_m3" becomes "aide_m3", which the table then
    // opens at 919 by 450.
    RemplacerTout(id, "event:", "");
    if (id == LinkMobileRating) {
        ComportementsPlateforme::AfficheMobileRating();
        return;
    }
    for (const auto& l : liensCadres()) {
        if (id != l.id) continue;
        // A copy, so that filling in "{textes}" leaves the server's address intact and the texts
        // are inserted afresh at the next click.
        std::string url = *l.url;
        if (l.id == LinkCouronnes) RemplacerTout(url, "{textes}", TextesCouronnes());
        ExternalURLs::OpenFramedURL(url, l.largeur, l.hauteur);
        return;
    }
    // An id found in no table is taken as an address and goes to the browser as it stands.
    ouvrirNavigateur(id);
}

void ViewManager::HandleNotifLinks(const std::optional<std::string>& param, const std::optional<std::string>& target) {
    if (!param) return;
    const std::string& p = *param;
    if (p.rfind("flash::", 0) != 0) {
        // A server's card address leaves the game only by http or https.
        if (!LiensExternes::EstOuvrable(p)) {
            Logger::Log("ViewManager", "lien de carte refusé");
            return;
        }
        // Only the presence of target counts, not its value: with one the address goes to the
        // browser, without one to the frame.
        if (target)
            ouvrirNavigateur(p);
        else
            ExternalURLs::OpenFramedURL(p, 940, 0);
        return;
    }
    // The command lies between the first "::" and the next one, or the end: in "flash::buy::x"
    // debut is 7 and fin 10, giving "buy"; "flash::buy" gives the same. A command missing from the
    // table does nothing.
    const std::size_t debut = p.find("::") + 2;
    const std::size_t fin = p.find("::", debut);
    const std::string commande = p.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    for (const auto& c : COMMANDES_CARTES)
        if (commande == c.commande) {
            c.action();
            return;
        }
}

void ViewManager::_aideCaverneDiffere() { AfficheLink(std::string(LinkAideCav)); }
void ViewManager::_aideM3Differe() { AfficheLink(std::string(LinkAideM3)); }

void ViewManager::HandleDeepLink(const std::optional<std::string>& action, const std::map<std::string, std::string>&) {
    if (!action) return;
    if (*action == "goAideCaverne") {
        // The open frame is closed first, and the help page comes through a timer because it uses
        // a frame as well. The mailbox below is a pop-up and opens without that delay.
        ComportementsPlateforme::CloseIFrame(false);
        SetTimeout::Add(Callback::bindStatic<&ViewManager::_aideCaverneDiffere>(), 0.5f);
    } else if (*action == "goAideM3") {
        ComportementsPlateforme::CloseIFrame(false);
        SetTimeout::Add(Callback::bindStatic<&ViewManager::_aideM3Differe>(), 0.5f);
    } else if (*action == "goMessagerie") {
        ComportementsPlateforme::CloseIFrame(false);
        AfficherMessages(true);
    }
}

void ViewManager::HandleDeepLinkNotifFB(const std::optional<std::string>& type) {
    if (!type) return;
    for (const auto& t : TYPES_NOTIFS) {
        if (*type != t.type) continue;
        // The push only sets the target. During start-up it waits for the first-screen step; once
        // the game is ready it is followed at once, with the same checks and fallback to home. An
        // unknown type changes nothing.
        FirstView = t.vue;
        if (t.sousVue) FirstSubView = t.sousVue;
        if (GameController::AppIsReady()) AfficherFirstView();
        return;
    }
}

namespace {
// These adapters have the plain function form that the ExternalURLs hooks are assigned from.
void cadre(const std::string& url, int largeur, int hauteur) {
    ComportementsPlateforme::AfficheIFrame(url, largeur, hauteur);
}
void navigateur(const std::string& url) { platform::Device::openUrl(url); }
}  // namespace

void ViewManager::InstallerServices() {
    ComportementsIFramesMobile::Installer();
    ExternalURLs::AfficheIFrame = &cadre;
    ExternalURLs::OuvrirNavigateur = &navigateur;
    // Clicks on rich-text links in the interface layer come back to AfficheLink through this hook,
    // so that layer need not know this class.
    UiKitServices::Get().AfficheLink = [](const std::string& id) { AfficheLink(id); };
}

void ViewManager::ResetForTesting() {
    FirstView = FirstViewActu = Scenes::Home;
    FirstSubView.clear();
    _openningCaverne = false;
    sceneRetourPreCaverne = Scenes::Home;
    _OnUseFBCompleteAction = {};
    OnAfficheStartupPopups = {};
    // Pending timers are removed as well, or one started by a test could open a page during the
    // next. Each is found by its static function, so a new delayed action needs its own line here.
    SetTimeout::Remove(Callback::bindStatic<&ViewManager::_aideCaverneDiffere>());
    SetTimeout::Remove(Callback::bindStatic<&ViewManager::_aideM3Differe>());
    SetTimeout::Remove(Callback::bindStatic<&ViewManager::_ouvrirAppRating>());
}
