/*
 * Runs the home screen from waking to leaving. Waking binds the objects by path with the Play and
 * social buttons switched off; StartView then picks the hint, starts the entry tweens and arms a
 * timer whose end brings the chest and turns those two buttons on. UpdateView rewrites texts and
 * listeners and can run repeatedly, after an orientation call, a loader or a social answer. The
 * entry, exit and Play flags tie the steps together, so a callback that fires late can tell
 * whether the screen is still in use. StopView cancels the timers and plays the exit.
 */
#include "home/HomeView.h"

#include "app/AnimeGainBonus.h"
#include "app/EtatHubSocial.h"
#include "app/GameController.h"
#include "app/MusicManager.h"
#include "app/SessionFacebook.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "home/BoutonFBHome.h"
#include "home/CarouselNotifs.h"
#include "home/ComportementNotifsMobile.h"
#include "home/DailyBonus.h"
#include "home/HomePaysageLayoutGroup.h"
#include "home/MenuHome.h"
#include "home/ScreenGoingSide.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Base.h"
#include "net/SharedObjects.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"
#include "ui/BoutonBase.h"
#include "ui/ButtonSimple.h"
#include "ui/LiensExternes.h"
#include "ui/TexteLinks.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Canvas;
using platform::ui::CanvasGroup;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Transform;
namespace tw = platform::tween;

namespace {
// Accepts an unbound reference, so a layout lacking an object skips the change instead of failing.
void montrer(const platform::Ref<GameObject>& o, bool v) {
    if (o) o->SetActive(v);
}
template <class T>
T* composant(const platform::Ref<GameObject>& o) {
    return o ? o->getComponent<T>() : nullptr;
}
Canvas* canvasDe(const platform::Ref<GameObject>& o) { return composant<Canvas>(o); }
CanvasGroup* groupeDe(const platform::Ref<GameObject>& o) { return composant<CanvasGroup>(o); }

}  // namespace

// Binding comes before the base class wakes, so whatever the base sets off already finds the
// references filled.
void HomeView::Awake() {
    lier();
    ScreenBehaviour<HomeView>::Awake();
}

// A path that isn't found leaves its reference null, and the other methods test for that before
// use. Without a landscape root nothing is bound and lie_ stays false.
void HomeView::lier() {
    GameObject* racine = ui_paysage.get();
    if (!racine) return;
    auto trouver = [racine](const char* chemin) -> GameObject* { return racine->findChild(chemin); };
    auto texteDe = [&trouver](const char* chemin) -> RichTextLabel* {
        GameObject* o = trouver(chemin);
        return o ? o->getComponent<RichTextLabel>() : nullptr;
    };
    _lLogo = trouver("Groupe/logo");
    _lGroupeTextes = trouver("Groupe/textes");
    _lTitre1 = trouver("Groupe/textes/texte1");
    _lTitre2 = trouver("Groupe/textes/texte2");
    _lTexte = trouver("Groupe/textes/texte3");
    _lBoutonPlay = trouver("Groupe/boutons_new/boutonPlay");
    _lBoutonFb = trouver("Button FB");
    _lBoutonMenu = trouver("Button Menu/Bouton_Base");
    _flechemsg = trouver("Button Menu/Fleche");
    _flechekdo = trouver("Groupe/daily_bonus/Fleche");
    _lMenuDepliantPaysage = trouver("MenuDefilant");
    _lNotifs = trouver("carousel_notifs");
    _lFond = trouver("Fond_L");
    _lFondPortrait = trouver("Fond_P");
    TexteInfo = texteDe("FondFocus/Texte/Msg");
    _fondFocus = trouver("FondFocus");
    if (GameObject* o = trouver("Groupe/daily_bonus")) _dailyBonus = o->getComponent<DailyBonus>();
    if (GameObject* o = trouver("Groupe")) layoutGroup = o->getComponent<HomePaysageLayoutGroup>();
    _notConnected1 = texteDe("Button FB/_ConnectedCenter");
    _notConnected2 = texteDe("Button FB/_ConnectedUnder");
    _textePlay = texteDe("Groupe/boutons_new/boutonPlay/Text");
    _lienAide = texteDe("LienAide");
    _titre = composant<RichTextLabel>(_lTitre1);
    _titre2 = composant<RichTextLabel>(_lTitre2);
    _texte = composant<RichTextLabel>(_lTexte);
    _menuDepliant = composant<MenuHome>(_lMenuDepliantPaysage);
    // The menu button gets its listener here, once per waking; the Play and social listeners are
    // replaced at each UpdateView instead.
    if (auto* menu = BoutonMenu(); menu && _menuDepliant)
        menu->AddClickListener(Callback::bind<&MenuHome::ShowMenu>(_menuDepliant.get()));
    // Taps stay off during the entry; AnimInComplete turns them on.
    boutonsCliquables(false);
    // UpdateView uses these three labels without testing them, so it runs only when all three were
    // found. The other labels are optional and tested one by one.
    lie_ = _titre && _titre2 && _texte;
}

ButtonSimple* HomeView::BoutonPlay() const { return composant<ButtonSimple>(_lBoutonPlay); }
BoutonBase* HomeView::BoutonSocial() const {
    return _lBoutonFb ? _lBoutonFb->getComponentInChildren<BoutonBase>(true) : nullptr;
}
BoutonBase* HomeView::BoutonMenu() const { return composant<BoutonBase>(_lBoutonMenu); }

void HomeView::boutonsCliquables(bool oui) {
    if (auto* p = BoutonPlay()) p->clickable = oui;
    if (auto* s = BoutonSocial()) s->setClickable(oui);
}

// Both orientations use the landscape root; the portrait root is kept hidden. _realOrientation
// starts at -1, so the first real orientation counts as a change and sets the backgrounds. The
// scaler and the texts are refreshed even when the type is the same.
void HomeView::SetOrientation(int type) {
    montrer(ui_portrait, false);
    montrer(ui_paysage, true);
    __orientation = type;
    if (type != _realOrientation) {
        _realOrientation = type;
        OrientationChanged();
    }
    SetCanvasScalerOrientation();
    UpdateView();
}

// Any value other than LANDSCAPE, not just one portrait value, brings the portrait background.
void HomeView::OrientationChanged() {
    if (_menuDepliant) _menuDepliant->ChangeOrientation(_realOrientation);
    montrer(_lFond, _realOrientation == LANDSCAPE);
    montrer(_lFondPortrait, _realOrientation != LANDSCAPE);
}

void HomeView::GereMinMaxAsspectRatioSTP() { forcerMiseEnPage(); }

void HomeView::forcerMiseEnPage() {
    if (layoutGroup) layoutGroup->ForceUpdate();
}

// The tag carries ViewManager::LinkAide as the link's id, separate from the visible words. A
// missing text leaves an empty underlined link.
std::string HomeView::TexteLienAide() {
    return "<link=" + std::string(ViewManager::LinkAide) + "><u>" +
           ModelTexte::GetTexte(ModelTexte::HOME_LIEN_AIDE).value_or("") + "</u></link>";
}

void HomeView::UpdateView() {
    if (!lie_) return;
    // The title's two lines are one text cut at its first "<br>"; a text
    // without one stands whole on the first line.
    const std::string titre = ModelTexte::GetTexte(ModelTexte::HOME_TITRE1).value_or("");
    const auto br = titre.find("<br>");
    _titre->setText(br == std::string::npos ? titre : titre.substr(0, br));
    // Skips the four characters of the tag: for "Hello<br>World" br is 5, so the first line gets
    // "Hello" and the second starts at 9 with "World". A further "<br>" stays inside the second
    // line.
    _titre2->setText(br == std::string::npos ? std::string() : titre.substr(br + 4));
    _texte->setText(ModelTexte::GetTexte(ModelTexte::HOME_SOUS_TITRE).value_or(""));
    const std::string pasConnecte = ModelTexte::GetTexte(ModelTexte::HOME_FBDECONNECTED).value_or("");
    if (_notConnected1) _notConnected1->setText(pasConnecte);
    if (_notConnected2) _notConnected2->setText(pasConnecte);
    if (_textePlay) _textePlay->setText(ModelTexte::GetTexte(ModelTexte::ACCUEIL_BTN_PLAY).value_or(""));
    if (_lienAide) _lienAide->setText(TexteLienAide());
    if (auto* liens = _texte->gameObject().getComponent<TexteLinks>())
        liens->AddOnLinkClicked(TexteLinks::OnLinkClicked::bindStatic<&HomeView::OnTextLink>());
    MajBoutonsNew();
    if (auto* menu = BoutonMenu()) menu->SetClignote(ModelJoueur::NewMail > 0);
    if (_menuDepliant) _menuDepliant->UpdateMenu();
    if (_dailyBonus) _dailyBonus->UpdateText();
    if (auto* carrousel = composant<CarouselNotifs>(_lNotifs)) carrousel->UpdateNotif();
}

// Old listeners are removed before new ones are added, because UpdateView calls this repeatedly
// and one tap would otherwise run its action several times.
void HomeView::MajBoutonsNew() {
    if (auto* p = BoutonPlay()) {
        p->RemoveClickListeners();
        p->AddClickListener(Callback::bind<&HomeView::BtnPlayClicked>(this));
    }
    auto* social = BoutonSocial();
    auto* face = composant<BoutonFBHome>(_lBoutonFb);
    if (!social) return;
    social->RemoveClickListeners();
    // Both the player's flag and a live session are needed; with either one missing the button
    // offers the connection instead of the social hub.
    if (ModelJoueur::IsFBuser && SessionFacebook::Connectee) {
        social->AddClickListener(Callback::bindStatic<&ViewManager::AfficherSocial>());
        // State 2 blinks whatever the tokens, state 0 never does, and other states need at least
        // one token: state 1 blinks with 3 tokens and stays still with 0.
        const bool clignote = EtatHubSocial::AffichageBouton == 2 ||
                              (EtatHubSocial::AffichageBouton != 0 && EtatHubSocial::NbJetons() > 0);
        if (face) face->SetSpin(clignote);
    } else {
        social->AddClickListener(Callback::bind<&HomeView::ConnectFB>(this));
        if (face) face->SetFB();
    }
}

// The flags are cleared first because the timers and taps of this entry read them. The focus step
// must come before the tweens: it sets the extra delay that _animsIn uses up.
void HomeView::StartView() {
    sortie_ = false;
    entreeFinie_ = false;
    playUtilise_ = false;
    GameController::ChangeBackground(Scenes::Home, 0);
    MusicManager::PlayMusic(MusicManager::MUSIC_HOME);
    GestionFocusErgo();
    _animsIn();
}

// A missing bonus and one without a gain both count as nothing pending.
bool HomeView::bonusEnAttente() { return ModelPrincipal::bonus_du_jour && ModelPrincipal::bonus_du_jour->hasGain(); }

void HomeView::GestionFocusErgo() {
    const bool bonus = bonusEnAttente();
    // Play then starts at 0.8 + 1.5 = 2.3 s, after the chest, which comes at the end of the 1.5 s
    // entry.
    if (bonus) DecalleMonPlay = DecallageQuantite;
    auto* groupe = groupeDe(_fondFocus);
    auto cacherFocus = [&] {
        if (groupe) {
            groupe->setAlpha(0);
            groupe->setBlocksRaycasts(false);
        }
        montrer(_fondFocus, false);
    };
    // Mail wins over the chest: this branch returns before the chest hint is considered, though
    // the delay set for a bonus still holds.
    if (ModelJoueur::NewMail >= 1) {
        if (TexteInfo) TexteInfo->setText(ModelTexte::GetTexte(ModelTexte::HOME_NEWMESSAGE).value_or(""));
        // Unread mail locks the home screen: the dimmed part takes the taps it
        // covers, and only the menu lifted above it answers.
        if (groupe) {
            groupe->setAlpha(ValueOpacite);
            groupe->setBlocksRaycasts(true);
        }
        montrer(_lBoutonPlay, false);
        if (auto* c = canvasDe(_fondFocus)) c->setSortingOrder(ORDRE_FOCUS_MSG);
        // The canvas sits on the button's parent. It goes to 17, just above the overlay's 16; at
        // rest the menu has 1 and the overlay 2, which would leave the button underneath.
        // HideMessage puts both back.
        if (auto* c = _lBoutonMenu ? _lBoutonMenu->parent() ? _lBoutonMenu->parent()->getComponent<Canvas>() : nullptr
                                   : nullptr)
            c->setSortingOrder(ORDRE_MENU_MSG);
        // The arrow waits 1.55 s, so it follows the menu button, whose entry ends at 1.2 + 0.25 =
        // 1.45 s.
        SetTimeout::Add(Callback::bind<&HomeView::AffFlecheMsg>(this), DelaiFlecheMsg);
        return;
    }
    if (ModelJoueur::JoursVisite > 3 && bonus) {
        if (TexteInfo) TexteInfo->setText(ModelTexte::GetTexte(ModelTexte::HOME_TONKDO).value_or(""));
        int openKdo = SharedObjects::OpenKDO();
        const int lastForce = SharedObjects::LastForceKDO();
        // Zero means no opening day is recorded. Today's visit count is stored as the starting
        // point, so the hint doesn't show on this pass: with 5 visits, 5 < 5 - 3 is false.
        if (openKdo == 0) {
            openKdo = ModelJoueur::JoursVisite;
            SharedObjects::SetOpenKDO(openKdo);
        }
        // Both the visit count and the elapsed time must have moved on. A chest opened at visit 6
        // gives no hint at visit 9, since 6 < 6 is false, but can at visit 10, where 6 < 7, if
        // more than DELAI_RAPPEL_KDO seconds have gone by.
        const bool montre = openKdo < 1 || (openKdo < ModelJoueur::JoursVisite - 3 &&
                                            ModelPrincipal::GetTempsPasseFrom(lastForce) > DELAI_RAPPEL_KDO);
        if (montre) {
            if (groupe) groupe->setAlpha(ValueOpacite);
            montrer(_flechekdo, true);
            montrer(_lBoutonPlay, false);
        } else {
            cacherFocus();
        }
        return;
    }
    cacherFocus();
}

void HomeView::AffFlecheMsg() {
    if (!_flechemsg || sortie_) return;
    _flechemsg->SetActive(true);
    if (auto* g = _flechemsg->getOrAddComponent<CanvasGroup>()) {
        // Ends a fade still running on the group, so that it can't fight the new one.
        tw::kill(g);
        g->setAlpha(0);
        tw::fade(*g, 1, 0.35f);
    }
}

// Undoes the mail hint and the chest hint alike, so the caller needn't know which was up. Being
// static, it reaches the current screen through Instance.
void HomeView::HideMessage() {
    HomeView* v = Instance;
    if (!v) return;
    if (auto* c = canvasDe(v->_fondFocus)) c->setSortingOrder(ORDRE_FOCUS);
    if (auto* g = groupeDe(v->_fondFocus)) {
        g->setAlpha(0);
        g->setBlocksRaycasts(false);
    }
    montrer(v->_fondFocus, false);
    if (v->_lBoutonMenu && v->_lBoutonMenu->parent())
        if (auto* c = v->_lBoutonMenu->parent()->getComponent<Canvas>()) c->setSortingOrder(ORDRE_MENU);
    montrer(v->_flechemsg, false);
    montrer(v->_flechekdo, false);
    montrer(v->_lBoutonPlay, true);
}

void HomeView::UpdateJetons() { BoutonFBHome::UpdateJetons = true; }

void HomeView::_animsIn() {
    // The layout must be settled first, because ShowTexte takes each object's current position as
    // its place of rest.
    forcerMiseEnPage();
    ShowTexte(_lLogo.get(), 0.4f);
    ShowTexte(_lGroupeTextes.get(), 0.5f);
    ShowButton(_lBoutonPlay.get(), 0.8f + DecalleMonPlay);
    // The delay is static and would otherwise carry over to the next entry, even one without a
    // bonus.
    DecalleMonPlay = 0;
    ShowButton(_lBoutonFb.get(), 0.9f);
    ShowButton(_lBoutonMenu.get(), 1.2f);
    SetTimeout::Add(Callback::bind<&HomeView::AnimInComplete>(this), DureeEntree);
}

void HomeView::AnimInComplete() {
    // A screen already leaving keeps its buttons off and opens nothing.
    if (sortie_) return;
    // From here OnLoaderHide may bring the chest back; before it, the chest is left to this step.
    entreeFinie_ = true;
    forcerMiseEnPage();
    if (bonusEnAttente() && _dailyBonus) _dailyBonus->Show(Callback::bind<&HomeView::DailyBonusClicked>(this));
    boutonsCliquables(true);
    if (ViewManager::FirstViewActu == Scenes::Home) {
        // The comparison is kept before the name is cleared. Clearing makes the starting sub-view
        // count once, so a later return home doesn't reopen the shop; any other name is dropped
        // too.
        const bool boutique = ViewManager::FirstSubView == "boutique";
        ViewManager::FirstSubView.clear();
        if (boutique) ViewManager::AfficherBoutique();
    }
}

// A timer is found again by its callback, so these bindings must name the same methods and object
// as the SetTimeout::Add calls.
void HomeView::arreterEtapes() {
    SetTimeout::Remove(Callback::bind<&HomeView::AnimInComplete>(this));
    SetTimeout::Remove(Callback::bind<&HomeView::AffFlecheMsg>(this));
}

float HomeView::StopView() {
    // Set before anything else, so that Play taps, the mail arrow and the entry's end see the exit
    // and do nothing.
    sortie_ = true;
    arreterEtapes();
    if (_dailyBonus) _dailyBonus->Hide();
    forcerMiseEnPage();
    if (ScreenGoingSide::bDeplie && _menuDepliant) _menuDepliant->HideMenu();
    HideTexte(_lLogo.get(), 0.4f);
    HideTexte(_lGroupeTextes.get(), 0.5f);
    boutonsCliquables(false);
    if (auto* m = BoutonMenu()) m->setClickable(false);
    HideButton(_lBoutonPlay.get(), 0.6f);
    HideButton(_lBoutonFb.get(), 0.7f);
    HideButton(_lBoutonMenu.get(), 0.1f);
    // The slowest exit, the social button's, ends at 0.7 + 0.25 = 0.95 s, within the time
    // returned.
    return DureeSortie;
}

// The chest is put away while the loader shows; OnLoaderHide decides whether it returns.
void HomeView::OnLoaderShow() {
    if (_dailyBonus) _dailyBonus->Hide();
}

void HomeView::OnLoaderHide() {
    UpdateView();
    // A loader that ends without a screen change gives the chest back.
    if (entreeFinie_ && !sortie_ && bonusEnAttente() && _dailyBonus && !_dailyBonus->Shown())
        _dailyBonus->Show(Callback::bind<&HomeView::DailyBonusClicked>(this));
}

void HomeView::DailyBonusClicked() {
    // The chest opens once, but its action may still come after the claim.
    if (!bonusEnAttente()) return;
    // A copy, so the values used for the animation don't depend on the pending bonus, which is
    // emptied below.
    const BonusDuJour bonus = *ModelPrincipal::bonus_du_jour;
    AnimeGainBonus::StartAnimeGain(_dailyBonus ? &_dailyBonus->gameObject() : nullptr, "+ " + bonus.getGain(),
                                   AnimeGainBonus::TypeDuBonus(bonus), Callback::bind<&HomeView::DailyBonusComplete>(this),
                                   SFXManager::SonsSFX::Complimente);
    // The visit count and time recorded here are what GestionFocusErgo compares to decide when the
    // chest hint comes back.
    SharedObjects::SetOpenKDO(ModelJoueur::JoursVisite);
    SharedObjects::SetLastForceKDO(ModelPrincipal::GetTimeStamp());
    // Emptying the bonus makes a second click return at the top and keeps OnLoaderHide from
    // showing the chest again. It happens before the claim is sent, without waiting for the reply.
    ModelPrincipal::bonus_du_jour.reset();
    auto claim = std::make_shared<PHP_Base>(ActionsServeur::DAILY_BONUS);
    claim->callback_empty = Callback::bindStatic<&HomeView::DailyBonusCompleteServer>();
    ControllerExternalData::SendAction(claim, false);
}

// Follows the end of the gain animation, independently of the server's reply; either may come
// first.
void HomeView::DailyBonusComplete() {
    UpdateJetons();
    if (_dailyBonus) _dailyBonus->Hide();
}

void HomeView::DailyBonusCompleteServer() {
    // The reply may come after the home screen left: the flag waits for the next one.
    UpdateJetons();
}

void HomeView::BtnPlayClicked() {
    // One tap: a second one would open the level twice once the opt-in ends.
    if (playUtilise_ || sortie_) return;
    // Cleared by the next StartView alone, so Play stays spent for the rest of this visit,
    // whatever comes of the opt-in.
    playUtilise_ = true;
    if (auto* p = BoutonPlay()) p->clickable = false;
    ComportementNotifsMobile::AfficheDemandeNotif(Callback::bindStatic<&ViewManager::AfficherMatch3>());
}

void HomeView::ConnectFB() {
    BoutonFBHome::StopClignoteFB = true;
    ViewManager::UseFacebook(platform::Delegate<bool>::bindStatic<&HomeView::ConnectFBResult>());
}

// The result is ignored: UpdateView reads the session state again, and MajBoutonsNew picks the
// matching action for the button.
void HomeView::ConnectFBResult(bool) {
    if (HomeView* v = Instance) v->UpdateView();
}

void HomeView::OnTextLink(const std::string& id, const std::string&) {
    if (id == "event:link") {
        ViewManager::AfficheLink(std::string(ViewManager::LinkLearnMore));
        return;
    }
    // Text files are server text: a page id of the link table passes, and
    // anything with a scheme leaves only by http or https.
    const std::string nom = id.rfind("event:", 0) == 0 ? id.substr(6) : id;
    if (nom.find_first_of(":/") != std::string::npos && !LiensExternes::EstOuvrable(id)) {
        Logger::Log("HomeView", "lien refusé");
        return;
    }
    ViewManager::AfficheLink(id);
}

void HomeView::ShowTexte(GameObject* o, float delay) {
    if (!o) return;
    auto* g = o->getOrAddComponent<CanvasGroup>();
    tw::kill(g);
    // Set at once, not after the delay, so the object stays invisible while it waits its turn.
    g->setAlpha(0);
    tw::fade(*g, 1, 0.4f).setEase(tw::Ease::OutBack).setDelay(delay);
    auto& rt = RectTransform::of(*o);
    tw::kill(&rt);
    // Read before the shift, as the tween's target: an object resting at y = -40 jumps to 160 and
    // slides back to -40.
    const auto p = rt.anchoredPosition();
    rt.setAnchoredPosition({p.x, p.y + 200});
    tw::anchorPosY(rt, p.y, 0.4f).setEase(tw::Ease::OutBack).setDelay(delay);
}

void HomeView::HideTexte(GameObject* o, float delay) {
    if (!o) return;
    auto* g = o->getOrAddComponent<CanvasGroup>();
    tw::kill(g);
    // Starts from full opacity even if the entry's fade was cut short.
    g->setAlpha(1);
    tw::fade(*g, 0, 0.4f).setEase(tw::Ease::OutBack).setDelay(delay);
    auto& rt = RectTransform::of(*o);
    tw::kill(&rt);
    // The object ends 200 units above where it was and isn't moved back here.
    tw::anchorPosY(rt, rt.anchoredPosition().y + 200, 0.4f).setEase(tw::Ease::OutBack).setDelay(delay);
}

void HomeView::ShowButton(GameObject* o, float delay) {
    if (!o) return;
    auto& t = Transform::of(*o);
    tw::kill(&t);
    // Zero scale hides the button through the delay; OutBack then carries it slightly past full
    // size before it settles.
    t.setLocalScale({0, 0, 0});
    tw::scale(t, 1, 0.25f).setEase(tw::Ease::OutBack).setDelay(delay);
}

void HomeView::HideButton(GameObject* o, float delay) {
    if (!o) return;
    auto& t = Transform::of(*o);
    tw::kill(&t);
    // An entry cut short may have left any scale, so the exit starts from full size.
    t.setLocalScale({1, 1, 1});
    tw::scale(t, 0, 0.25f).setEase(tw::Ease::InBack).setDelay(delay);
}

void HomeView::OnDestroy() {
    // The entry's end and the mail arrow are members: nothing runs on a gone screen.
    arreterEtapes();
    ScreenBehaviour<HomeView>::OnDestroy();
}
