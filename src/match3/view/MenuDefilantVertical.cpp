/*
 * Slides the level screen's menu band between its folded and unfolded places, and shows or hides
 * the buttons, panel and bubbles that go with each. GestionMenu toggles the full menu and shrinks
 * the board away; the fast moves slide the same band and leave the board's scale alone. Fast moves
 * go through demander, which runs them at once or leaves them in attente_ for Update. ActualDelai,
 * reset as a move starts, keeps moves DelaiSafety apart, and bDeplie tells which state holds.
 * Start must come first: slides are measured from the resting heights FindReferences reads.
 */
#include "match3/view/MenuDefilantVertical.h"

#include <algorithm>
#include <string>

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3PortraitLayoutGroup.h"
#include "match3/view/Match3View.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "match3/view/Match3ViewElements.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

using platform::Callback;
using platform::GameObject;
using platform::tween::Ease;
namespace tw = platform::tween;

namespace {
const std::string kPortrait = "Canvas/Match3_portrait/";
const std::string kMovable = kPortrait + "HUD_Movable/";

void montre(platform::Ref<GameObject>& o, bool oui) {
    if (o) o->SetActive(oui);
}

// Shown at scale 0, then popping to its size.
void pop(platform::Ref<GameObject>& o, float vers, float duree, float delai) {
    if (!o) return;
    o->SetActive(true);
    if (auto* t = o->transformOrNull()) {
        // The scale drops to 0 at once, not when the tween begins; otherwise the object would
        // stand at its old size for the whole delay.
        ExtensionsMethods::SetScale(*t, 0);
        tw::scale(*t, vers, duree).setDelay(delai).setEase(Ease::OutBack);
    }
}

void echelle(platform::Ref<GameObject>& o, float vers, float duree, float delai, Ease ease, float overshoot) {
    if (!o) return;
    if (auto* t = o->transformOrNull()) tw::scale(*t, vers, duree).setDelay(delai).setEase(ease, overshoot);
}

// The board canvas's horizontal scale, or 0 when there is no view or no second canvas. Both users
// accept 0: DistancePour then gives the full ValueMenuAuMax, and EchelleDuPanneau starts from 0.8.
float echelleTableau() {
    if (auto* v = ControllerM3::vue.get())
        if (v->CanvasTableau.size() > 1 && v->CanvasTableau[1]) return v->CanvasTableau[1]->localScale().x;
    return 0;
}

// A text label popping in: opaque at once, growing from 0 to its size.
void popTexte(platform::Ref<platform::ui::RichTextLabel>& l, const std::string& texte) {
    if (!l) return;
    l->setEnabled(true);
    l->setText(texte);
    auto c = l->color();
    c.a = 0;
    l->setColor(c);
    // The target is 255 where 1 is already opaque, so the alpha passes 1 almost at the first step
    // and only the growth is seen.
    tw::fade(*l, 255, 0.25f);
    if (auto* t = l->gameObject().transformOrNull()) {
        ExtensionsMethods::SetScale(*t, 0);
        tw::scale(*t, 1, 0.4f).setEase(Ease::OutBack);
    }
}
}  // namespace

// The slide distance shrinks as the board's scale grows past ValueScaleInitial (1.7). A scale of
// 1.7 or less gives ValueMenuAuMax, 2.0 takes 0.3 of ValueMenuDistance off it, and from 2.7 on the
// whole of ValueMenuDistance is taken off.
float MenuDefilantVertical::DistancePour(float echelle) {
    const float r = std::clamp(echelle - Match3ViewElements::ValueScaleInitial, 0.0f, 1.0f);
    return ValueMenuAuMax - r * ValueMenuDistance;
}

void MenuDefilantVertical::Awake() {
    bDeplie = false;
    current_ = this;
}

void MenuDefilantVertical::OnDestroy() {
    // Another menu's Awake may have put itself in current_ already, so it is cleared only while it
    // still points here.
    if (current_.get() == this) current_ = nullptr;
    bDeplie = false;
    // These timers are bound to this object and could otherwise fire after it is gone.
    SetTimeout::Remove(Callback::bind<&MenuDefilantVertical::MontreBulles>(this));
    SetTimeout::Remove(Callback::bind<&MenuDefilantVertical::CacheBulles>(this));
    SetTimeout::Remove(Callback::bind<&MenuDefilantVertical::TexteNom>(this));
}

void MenuDefilantVertical::Start() {
    // Must stay first: the steps below place objects through the handles, and the resting heights
    // have to be read before a slide moves the band.
    FindReferences();
    // The band's columns get their heights before anything flies to them.
    RecalculeDecalage();
    EtaleGroupes();
}

// The band's groups are spread again whenever the band's width changes.
void MenuDefilantVertical::EtaleGroupes() {
    auto* m = MyItems.get();
    if (!m || !m->CanvasASeSizeDessus) return;
    const float largeur = m->CanvasASeSizeDessus->rect().width;
    // Update calls this on each frame, so an unchanged width stops here and the layout is redone
    // only on a real change.
    if (largeur == largeurGroupes_) return;
    largeurGroupes_ = largeur;
    m->UpdateMenu();
}

// Fills only the handles that are still empty, so one set beforehand is kept. An object that isn't
// found leaves its handle empty, and the moves test for that.
void MenuDefilantVertical::FindReferences() {
    platform::Engine& e = gameObject().engine();
    // Hidden objects too: the panel and the menu's strip start hidden.
    auto o = [&e](const std::string& p) -> GameObject* {
        // The path is cut at its first slash: "Canvas/A/B" looks up the root "Canvas", then its
        // descendant "A/B". A path with no slash, such as "Canvas x2", gives the root itself.
        const std::size_t slash = p.find('/');
        GameObject* racine = e.find(p.substr(0, slash));
        if (!racine || slash == std::string::npos) return racine;
        return racine->findChild(p.substr(slash + 1));
    };
    if (!trans) trans = gameObject().getComponent<platform::ui::RectTransform>();
    // baseY_ and fondY_ are the folded places. Slides aim at them, or at them plus the distance,
    // so repeated moves never add up.
    if (trans) baseY_ = trans->anchoredPosition().y;
    if (MyFond) fondY_ = MyFond->anchoredPosition().y;
    if (!BouttonMenu) BouttonMenu = o(kMovable + "Bouton_Menu");
    if (!ButtonMenuReplie) ButtonMenuReplie = o(kMovable + "Bouton_Menu_repliant");
    if (!Bande) Bande = o(kMovable + "MenuDefilantm3");
    if (!FondRangee) FondRangee = o(kMovable + "Fond_Rangee");
    if (!ButtonHome) ButtonHome = o(kMovable + "MenuDefilantm3/Bouton_Home");
    if (!ButtonSound) ButtonSound = o(kMovable + "MenuDefilantm3/Bouton_Sound");
    if (!ButtonHelp) ButtonHelp = o(kMovable + "MenuDefilantm3/Bouton_Aide");
    if (!ButtonMusique) ButtonMusique = o(kMovable + "MenuDefilantm3/Bouton_Musique");
    if (!Panel) Panel = o(kPortrait + "fx/ParentPlay");
    if (!ParentPlay) ParentPlay = o(kPortrait + "fx/ParentPlay");
    if (!ButtonPlay) ButtonPlay = o(kPortrait + "fx/ParentPlay/Play");
    // The swap to the scaled child happens only when the canvas is looked up here; a handle set
    // beforehand is used as it stands.
    if (!InGamePortrait)
        if ((InGamePortrait = o("Canvas x2")))
            // The board canvas shows and hides its content (a root canvas keeps the screen's scale).
            if (auto* s = InGamePortrait->getComponent<ScaleAuStartNoRect>())
                if (auto* t = s->Echelle()) InGamePortrait = &t->gameObject();
    if (!InGameVitre) InGameVitre = o(kPortrait + "Always Show/Fond Mauve");
    if (!TexteLevel)
        if (auto* g = o(kPortrait + "fx/ParentPlay/Niveau")) TexteLevel = g->getComponent<platform::ui::RichTextLabel>();
    if (!TexteLevelName)
        if (auto* g = o(kPortrait + "fx/ParentPlay/Nom Level"))
            TexteLevelName = g->getComponent<platform::ui::RichTextLabel>();
}

void MenuDefilantVertical::Update() {
    ActualDelai += static_cast<float>(gameObject().engine().time().deltaTime);
    // Hidden again on each frame while unfolded, so bubbles switched on from elsewhere don't stay
    // over the open menu.
    if (bDeplie) CacheBulles();
    EtaleGroupes();
    // The moves that waited run in turn, each a safety gap after the last.
    if (!attente_.empty() && ActualDelai > DelaiSafety) {
        // Copied out before pop_front, which destroys the queued element. One move at most leaves
        // per frame, and a move that returns early doesn't reset ActualDelai, so the next can
        // follow on the next frame.
        const Mouvement m = attente_.front();
        attente_.pop_front();
        executer(m);
    }
}

void MenuDefilantVertical::RecalculeDecalage() {
    const float a = DistancePour(echelleTableau());
    // Three pieces in a height a leave four equal gaps. Were a 400 and taillePiece 100, the gap
    // would be 25 and PosY -25; the second piece would then sit at -150 and the third at -275,
    // with 25 left below it.
    PosY = (a - 3 * taillePiece) * -0.25f;
    // Same idea on the right, with two items and so three gaps.
    PosYDroite = -(a - tailleTirelire - tailleBouton) / 3;
    // The unfolding moves read the distance from here, so they call this method before they slide.
    ScreenMovingSidePixelNumber = a;
    if (auto* m = MyItems.get()) m->UpdateMenu();
    if (Vie) {
        // The life column's x also serves the cups and gems, which keeps the three aligned;
        // without Vie none of them is moved.
        const float x = Vie->anchoredPosition().x;
        Vie->setAnchoredPosition({x, PosY});
        if (Coupe) Coupe->setAnchoredPosition({x, 2 * PosY - taillePiece});
        if (Gems) Gems->setAnchoredPosition({x, 3 * PosY - 2 * taillePiece});
    }
    if (TireLire) TireLire->setAnchoredPosition({TireLire->anchoredPosition().x, PosYDroite});
    if (ArriveeTirelire) ArriveeTirelire->setAnchoredPosition({ArriveeTirelire->anchoredPosition().x, PosYDroite});
    // PosYDroite is reused: up to here it is the piggy bank's height, from here on its button's.
    // Code that needs the first value must come before this line.
    PosYDroite = 2 * PosYDroite - tailleTirelire - 37.5f;
    if (ButtonTirelire) ButtonTirelire->setAnchoredPosition({ButtonTirelire->anchoredPosition().x, PosYDroite});
}

void MenuDefilantVertical::setAnime(float value) {
    anime_ = value;
    UpdateAnim(value);
}

void MenuDefilantVertical::UpdateAnim(float value) {
    if (trans) {
        // Only the change since the last value is applied, and to both offsets, so the band moves
        // without changing height. Values of 10 then 25 move it by 10, then by 15.
        const float d = value - precedente_;
        trans->setOffsetMin({trans->offsetMin().x, trans->offsetMin().y + d});
        trans->setOffsetMax({trans->offsetMax().x, trans->offsetMax().y + d});
    }
    precedente_ = value;
}

void MenuDefilantVertical::MontreBulles() {
    // The timer that calls this may end after the menu was unfolded again; the bubbles then stay
    // hidden.
    if (bDeplie) return;
    if (auto* b = Match3ViewElements::Bubulles.get()) b->SetActive(true);
}

void MenuDefilantVertical::CacheBulles() {
    if (auto* b = Match3ViewElements::Bubulles.get())
        if (b->activeSelf()) b->SetActive(false);
}

void MenuDefilantVertical::GestionMenu() {
    // A press within the safety gap, or while fast moves wait, is dropped rather than queued.
    if (ActualDelai <= DelaiSafety || !attente_.empty()) return;
    // Checked before any state changes, so a missing object can't leave the menu half switched.
    if (!BouttonMenu || !Panel || !ButtonPlay || !ButtonHome || !ButtonMenuReplie || !ButtonHelp || !ButtonSound ||
        !InGamePortrait || !InGameVitre)
        return;
    if (bDeplie) {
        ActualDelai = 0;
        SetTimeout::Add(Callback::bind<&MenuDefilantVertical::MontreBulles>(this), 0.92f);
        // Cleared at the start of the slide, so Update stops hiding the bubbles well before
        // MontreBulles is due.
        bDeplie = false;
        Match3ViewElements::EnableLevelTextsWithoutMenu();
        if (trans) tw::anchorPos(*trans, {0, baseY_}, Speed);
        if (MyFond) tw::anchorPos(*MyFond, {-1, fondY_}, Speed);
        if (TexteLevel) TexteLevel->setEnabled(false);
        if (TexteLevelName) TexteLevelName->setEnabled(false);
        montre(BouttonMenu, true);
        for (auto* b : {&Panel, &ButtonPlay, &ButtonHome, &ButtonMenuReplie, &ButtonHelp, &ButtonSound, &Bande, &FondRangee})
            montre(*b, false);
        echelle(InGamePortrait, 1, 0.32f, 0.25f, Ease::OutBack, 1.08f);
        // The glass panel comes back at the scale the screen's layout gave it.
        const auto* montre = InGameVitre->getComponent<ScaleAuStartNoRect>();
        // The local montre hides the helper function of that name until the end of this block, so
        // calls to the helper belong above it. Without the component the scale is 1.
        echelle(InGameVitre, montre ? montre->ValueScaleFinal : 1.0f, 0.32f, 0.25f, Ease::OutBack, 1.08f);
        return;
    }
    // The pause only prevents unfolding; a menu already open can still be folded, as that branch
    // returned above.
    if (ControllerM3::InPause) return;
    ActualDelai = 0;
    precedente_ = 0;
    // Recomputed on each unfold, since the board's scale may have changed; the next line reads its
    // result.
    RecalculeDecalage();
    const float a = ScreenMovingSidePixelNumber;
    CacheBulles();
    bDeplie = true;
    Match3ViewElements::DisableLevelTextsWithoutMenu();
    if (trans) tw::anchorPos(*trans, {0, baseY_ + a}, Speed).setEase(Ease::OutBack, 1.15f);
    if (MyFond) tw::anchorPos(*MyFond, {-1, fondY_ + a}, Speed).setEase(Ease::OutBack, 1.08f);
    std::string titre = ModelTexte::GetTexte(1358).value_or(std::string());
    const std::string cle = "{niveau}";
    if (auto at = titre.find(cle); at != std::string::npos)
        titre.replace(at, cle.size(), std::to_string(ModelPartieMatch3::niveau));
    if (TexteLevel) {
        TexteLevel->setText(titre);
        TexteLevel->setEnabled(false);
        // The title is captured by value, as the local string is gone when the call runs.
        tw::delayedCall(0.42f, Callback::lambda(this, [this, titre] { popTexte(TexteLevel, titre); }));
    }
    // A level without a name shows its panel all the same, only without the name.
    if (TexteLevelName) TexteLevelName->setEnabled(false);
    SetTimeout::Add(Callback::bind<&MenuDefilantVertical::TexteNom>(this), 0.71f);
    montre(BouttonMenu, false);
    montre(Panel, true);
    montre(Bande, true);
    montre(FondRangee, true);
    // For a board scale of 2.0 this starts from 1.7 / 2.0 * 0.9 = 0.765; at 1.7 it would be 0.9,
    // held to 0.8. The room available may lower it further.
    Match3ViewElements::ValueScaleBouton = Match3ViewElements::EchelleDuPanneau(echelleTableau());
    if (ParentPlay)
        if (auto* t = ParentPlay->transformOrNull()) ExtensionsMethods::SetScale(*t, Match3ViewElements::ValueScaleBouton);
    pop(ButtonPlay, 1.3f, 0.35f, 0.25f);
    if (ButtonPlay)
        if (auto* img = ButtonPlay->getComponent<platform::ui::Image>()) {
            // Made transparent first and faded with the same delay and length as the pop, so the
            // button grows and appears together.
            auto c = img->color();
            c.a = 0;
            img->setColor(c);
            tw::fade(*img, 1, 0.35f).setDelay(0.25f);
        }
    montre(ButtonMenuReplie, ModelPartieMatch3::partie_dispo);
    // Has to follow the line above: PopRangee pops the fold button only if it is active, and so
    // respects partie_dispo.
    PopRangee(true);
    pop(ButtonHome, 1, 0.27f, 0.39f);
    pop(ButtonHelp, 1, 0.17f, 0.25f);
    pop(ButtonSound, 1, 0.22f, 0.33f);
    echelle(InGamePortrait, 0, 0.12f, 0, Ease::InBack, 1.70158f);
    echelle(InGameVitre, 0, 0.12f, 0, Ease::InBack, 1.70158f);
}

// The fold and sound buttons grow in as the row reaches its place, so they do
// not cross the board at full size on the way up.
void MenuDefilantVertical::PopRangee(bool boutons) {
    if (ButtonMenuReplie && ButtonMenuReplie->activeSelf()) pop(ButtonMenuReplie, 1, 0.2f, 0.3f);
    if (boutons) pop(ButtonMusique, 1, 0.22f, 0.42f);
}

void MenuDefilantVertical::TexteNom() {
    const std::string nom = Match3ViewElements::NomDuNiveau(ModelPartieMatch3::niveau);
    // Reads the level when the timer fires, and shows nothing if the menu was folded meanwhile or
    // the level has no name.
    if (bDeplie && !nom.empty()) popTexte(TexteLevelName, nom);
}

void MenuDefilantVertical::DeplieRapideVertical(int Action_To_Do, bool HaveButtons, bool DestructionBonus) {
    demander({true, Action_To_Do, HaveButtons, DestructionBonus});
}

void MenuDefilantVertical::ReplieRapideVertical() {
    demander({false, 0, false, false});
}

void MenuDefilantVertical::DeplieRapideVertical_NoActions() {
    demander({true, 0, false, false, true});
}

// A fast move within the safety gap, or behind another waiting one, waits its turn.
void MenuDefilantVertical::demander(const Mouvement& m) {
    // A non-empty queue makes a new move wait even once the gap is over, so moves run in the order
    // they were asked for.
    if (ActualDelai <= DelaiSafety || !attente_.empty())
        attente_.push_back(m);
    else
        executer(m);
}

void MenuDefilantVertical::ReplieRapideCourant() {
    if (auto* m = Current()) m->ReplieRapideVertical();
}

void MenuDefilantVertical::executer(const Mouvement& m) {
    // Tested first, because such a move is an unfold too and would otherwise be taken by
    // deplieRapide.
    if (m.sansActions)
        deplieSansActions();
    else if (m.deplie)
        deplieRapide(m.action, m.boutons, m.destruction);
    else
        replieRapide();
}

// Neither the pause nor the current state is checked: asked while already unfolded, it goes again
// to the same absolute place. A non-zero action plays its effect after Speed seconds, the length
// of the slide; if one of the five buttons is missing, the method stops before everything, effect
// included.
void MenuDefilantVertical::deplieRapide(int action, bool boutons, bool destruction) {
    if (!BouttonMenu || !ButtonHome || !ButtonMenuReplie || !ButtonHelp || !ButtonSound) return;
    if (destruction) ControllerM3::DestructionBonus();
    RecalculeDecalage();
    montre(ButtonMenuReplie, ModelPartieMatch3::partie_dispo);
    // The fold button isn't in this list: it depends on partie_dispo alone, even when the other
    // buttons are not wanted.
    for (auto* b : {&ButtonHome, &ButtonHelp, &ButtonSound, &Bande}) montre(*b, boutons);
    montre(FondRangee, true);
    PopRangee(boutons);
    montre(BouttonMenu, false);
    ActualDelai = 0;
    const float a = ScreenMovingSidePixelNumber;
    if (trans) tw::anchorPos(*trans, {0, baseY_ + a}, Speed).setEase(Ease::OutBack, 1.15f);
    if (MyFond) tw::anchorPos(*MyFond, {-1, fondY_ + a}, Speed).setEase(Ease::OutBack, 1.08f);
    SetTimeout::Add(Callback::bind<&MenuDefilantVertical::CacheBulles>(this), 0.22f);
    bDeplie = true;
    // Each unfold plays its own step effect: a later unfold or a fold
    // meanwhile does not drop it.
    if (action != 0)
        SetTimeout::Add(Callback::lambda(this, [action] { ControllerM3::JouerFX(action); }), Speed);
}

// Raises the band with only the row's background, and no button to fold it again, so the way back
// is a fold asked for by code. Unlike deplieRapide, it needs both trans and MyFond.
void MenuDefilantVertical::deplieSansActions() {
    if (!trans || !MyFond || !BouttonMenu || !ButtonHome || !ButtonMenuReplie || !ButtonHelp || !ButtonSound) return;
    RecalculeDecalage();
    for (auto* b : {&ButtonMenuReplie, &ButtonHome, &ButtonHelp, &ButtonSound, &Bande, &BouttonMenu}) montre(*b, false);
    montre(FondRangee, true);
    ActualDelai = 0;
    const float a = ScreenMovingSidePixelNumber;
    tw::anchorPos(*trans, {0, baseY_ + a}, Speed).setEase(Ease::OutBack, 1.15f);
    tw::anchorPos(*MyFond, {-1, fondY_ + a}, Speed).setEase(Ease::OutBack, 1.08f);
    SetTimeout::Add(Callback::bind<&MenuDefilantVertical::CacheBulles>(this), 0.22f);
    bDeplie = true;
}

void MenuDefilantVertical::replieRapide() {
    // Asked while folded: the menu already ends folded.
    if (!bDeplie) return;
    if (!BouttonMenu || !ButtonMenuReplie || !ButtonHome || !ButtonHelp || !ButtonSound) return;
    montre(BouttonMenu, true);
    for (auto* b : {&ButtonMenuReplie, &ButtonHome, &ButtonHelp, &ButtonSound, &Bande, &FondRangee}) montre(*b, false);
    bDeplie = false;
    // Reset only when a fold really runs; the early return above leaves the gap as it was, so a
    // waiting move isn't held back by a fold that did nothing.
    ActualDelai = 0;
    SetTimeout::Add(Callback::bind<&MenuDefilantVertical::MontreBulles>(this), 0.32f);
    if (trans && MyFond) {
        tw::anchorPos(*trans, {0, baseY_}, Speed);
        tw::anchorPos(*MyFond, {-1, fondY_}, Speed);
    } else if (trans) {
        tw::anchorPos(*trans, {0, baseY_}, Speed);
    }
}

// Hides the panel alone: the band stays where it is and bDeplie keeps its value.
void MenuDefilantVertical::DesactiverPanel() { montre(Panel, false); }
