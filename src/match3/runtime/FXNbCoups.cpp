/*
 * Shows the message that announces the moves, holds it for reading, then flies it to its target
 * and lets play begin. Creer builds the object; Start pauses the game and sets off a chain of
 * timers that leads to GotoDestination and then to the landing. Whether the text given to Creer is
 * empty decides between the launch message and "+ 5 ". The landing can be reached by several
 * paths, so atterri_ lets it run once, and OnDestroy withdraws the timers still waiting.
 */
#include "match3/runtime/FXNbCoups.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelScreenState.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "net/ModelTexte.h"
#include "platform/ArtSprites.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::GameObject;
using platform::tween::Ease;
namespace ui = platform::ui;

namespace {
// Null without a running engine; Creer passes that null on to its caller.
GameObject* nouvelObjet(const char* nom) {
    platform::Engine* e = platform::Engine::currentOrNull();
    if (!e) return nullptr;
    GameObject* parent = ControllerM3::AllScripts.get();
    return e->createObject(nom, parent);
}

// Anchors and pivot are all centred, so pos is an offset from the middle of the parent.
ui::RectTransform& boite(GameObject* o, ui::Vec2 taille, ui::Vec2 pos) {
    auto& r = ui::RectTransform::of(*o);
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setPivot({0.5f, 0.5f});
    r.setSizeDelta(taille);
    r.setAnchoredPosition(pos);
    return r;
}
}  // namespace

FXNbCoups* FXNbCoups::Creer(const std::string& texte, bool dontShowShowPlateau) {
    GameObject* o = nouvelObjet("FXNbCoups");
    if (!o) return nullptr;
    auto* fx = o->addComponent<FXNbCoups>();
    // Both values must be in place before Start reads them. The wording of texte is not displayed:
    // AssignationVariables only tests whether it is empty.
    fx->TexteCoups = texte;
    fx->DontShowShowPlateau = dontShowShowPlateau;
    // The message's parts, as its template lays them out: a rosette behind a
    // large text, the moves icon beside "+ 5 ".
    boite(o, {520, 200}, {0, 0});
    fx->MonAlpha = o->addComponent<ui::CanvasGroup>();
    // The message must not catch touches meant for what lies under it.
    fx->MonAlpha->setBlocksRaycasts(false);
    GameObject* rosace = o->engine().createObject("Rosace", o);
    fx->Rosace = &boite(rosace, {260, 260}, {0, 0});
    auto* img = rosace->addComponent<ui::Image>();
    img->setSprite(platform::ArtSprites::get("fx/glow"));
    img->setColor({1.0f, 0.55f, 0.85f, 0.9f});
    img->setRaycastTarget(false);
    GameObject* icone = o->engine().createObject("IconCoupsRestants", o);
    boite(icone, {64, 64}, {95, 0});
    auto* ic = icone->addComponent<ui::Image>();
    ic->setSprite(platform::ArtSprites::get(platform::ArtCatalog::iconSprite(28)));
    ic->setRaycastTarget(false);
    fx->IconCoupsRestants = icone;
    GameObject* texteO = o->engine().createObject("GagnezenXXcoups", o);
    boite(texteO, {500, 120}, {0, 0});
    auto* l = texteO->addComponent<ui::RichTextLabel>();
    l->setFontSize(64);
    l->setAutoSize(true);
    l->setFontSizeRange(24, 64);
    l->setColor(ui::Color::white());
    l->setAlignment(platform::TextAlign::Center);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setRaycastTarget(false);
    fx->GagnezenXXcoups = l;
    return fx;
}

// Replaces the first {coups} with the number: "{coups} moves" with 20 gives "20 moves". A text
// without the mark comes back unchanged, and a missing text gives an empty string.
std::string FXNbCoups::TexteLancement(int coups) {
    std::string t = ModelTexte::GetTexte(1937).value_or(std::string());
    const std::string cle = "{coups}";
    if (auto at = t.find(cle); at != std::string::npos) t.replace(at, cle.size(), std::to_string(coups));
    return t;
}

// The variables come first because the next two steps use the parent and the final text.
void FXNbCoups::Start() {
    ControllerM3::_Pause();
    AssignationVariables();
    InitialisationObjets();
    ApparitionMessage();
    if (!DontShowShowPlateau) SetTimeout::Add(Callback::bind<&FXNbCoups::MontrePlateau>(this), 0.4f);
    // The flight waits for the pop to finish, then the reading time, then a margin of 0.15.
    const float goto_ = TempsApparitionScale + DelaiLecture + 0.15f;
    SetTimeout::Add(Callback::bind<&FXNbCoups::GotoDestination>(this), goto_);
}

// Each timer is bound to this object and would call into it after its death. A new timer method in
// this class needs its entry in this list.
void FXNbCoups::OnDestroy() {
    for (auto cb : {Callback::bind<&FXNbCoups::MontrePlateau>(this), Callback::bind<&FXNbCoups::GotoDestination>(this),
                    Callback::bind<&FXNbCoups::ChangeMyTexteEnToutRose>(this),
                    Callback::bind<&FXNbCoups::LancerVitreFX>(this), Callback::bind<&FXNbCoups::FinVitreFX>(this),
                    Callback::bind<&FXNbCoups::ActiverCoupsEtDetruireCeMessage>(this)})
        SetTimeout::Remove(cb);
}

// Must run only once: it overwrites the very text it tests, so a second run would take a launch
// message for the "+ 5 " case.
void FXNbCoups::AssignationVariables() {
    platform::Engine& e = gameObject().engine();
    Parent = e.find(CheminParent);
    Target = e.find(CheminCible);
    const bool rachat = !TexteCoups.empty();
    if (rachat) {
        TexteCoups = "+ 5 ";
    } else {
        TexteCoups = TexteLancement(ModelPartieMatch3::Move());
    }
    TexteCoupsFullRose = std::string(PrefixeRose) + TexteCoups;
    // The icon goes with "+ 5 " only, and the text then moves 25 to the left to make room for it.
    if (IconCoupsRestants) IconCoupsRestants->SetActive(rachat);
    if (GagnezenXXcoups)
        if (auto* r = GagnezenXXcoups->gameObject().getComponent<ui::RectTransform>())
            r->setAnchoredPosition({rachat ? -25.0f : 0.0f, 0});
}

void FXNbCoups::InitialisationObjets() {
    // The parent is set first, since the scale and position that follow are relative to it.
    if (Parent) gameObject().setParent(Parent.get(), false);
    if (auto* r = gameObject().getComponent<ui::RectTransform>())
        ExtensionsMethods::SetScale_Anchored_AndNullify(*r, TailleAuPop, 0, 0);
    if (GagnezenXXcoups) {
        GagnezenXXcoups->setEnabled(true);
        GagnezenXXcoups->setText(TexteCoups);
    }
    if (MonAlpha) MonAlpha->setAlpha(0);
}

void FXNbCoups::ApparitionMessage() {
    LevelLinks::JoueSon(SonsMatch3::GainCoups);
    if (auto* r = gameObject().getComponent<ui::RectTransform>())
        platform::tween::scale(*r, 1, TempsApparitionScale).setEase(Ease::OutBack, overshootEase);
    if (MonAlpha) platform::tween::fade(*MonAlpha, 1, TempsApparitionSAlpha);
}

void FXNbCoups::MontrePlateau() {
    if (auto* p = ControllerM3::Plateaux.get()) p->_Show(0);
}

// Spreads the departure over P: the text changes at 0.81 P, the final scaling begins at 0.85 P and
// the flight at 0.9 P. The glass panel's timer counts from now, at a quarter of the flight time,
// not from take-off.
void FXNbCoups::GotoDestination() {
    ControllerM3::_Pause();
    const float P = TempsPourSeScaleAvantTrajet;
    auto* r = gameObject().getComponent<ui::RectTransform>();
    SetTimeout::Add(Callback::bind<&FXNbCoups::ChangeMyTexteEnToutRose>(this), P * 0.81f);
    SetTimeout::Add(Callback::bind<&FXNbCoups::LancerVitreFX>(this), TempsTrajet * 0.25f);
    LevelHud::Get().PopJellyGauge();
    if (Rosace) platform::tween::scale(*Rosace, 0, P);
    if (!r || !Parent || !Target) {
        // Nowhere to fly: the landing keeps its time.
        SetTimeout::Add(Callback::bind<&FXNbCoups::ActiverCoupsEtDetruireCeMessage>(this), P * 0.9f + TempsTrajet);
        return;
    }
    // The target is converted to the parent's space with centred anchors, matching the message's
    // own, so the result can be used directly as its anchored position.
    const auto pos = ExtensionsMethods::GetPosInOtherParent(*Target, *Parent, 0.5f, 0.5f, 0.5f, 0.5f);
    platform::tween::scale(*r, ScaleAvantTrajet, P);
    platform::tween::scale(*r, ScaleFinTrajet, TempsTrajet).setDelay(P * 0.85f);
    // A flight killed before it lands (a kill of the message's tweens) still
    // opens play: the level must never stay paused.
    platform::tween::anchorPos(*r, {pos.x, pos.y}, TempsTrajet)
        .setDelay(P * 0.9f)
        .onComplete(Callback::bind<&FXNbCoups::ActiverCoupsEtDetruireCeMessage>(this))
        .onKill(Callback::bind<&FXNbCoups::ActiverCoupsEtDetruireCeMessage>(this));
}

void FXNbCoups::ChangeMyTexteEnToutRose() {
    if (GagnezenXXcoups) GagnezenXXcoups->setText(TexteCoupsFullRose);
}

void FXNbCoups::LancerVitreFX() {
    // Play may have resumed since the flight was ordered; it has to stay paused until the landing.
    if (!ControllerM3::InPause) ControllerM3::_Pause();
    // The glass panel leaves its idle look and fills to the moves left.
    LevelScreenState::NoLevels = false;
    LevelScreenState::ForceUpdateVitre = true;
    // The gauge is released 0.35 later, unless the landing does it first.
    SetTimeout::Add(Callback::bind<&FXNbCoups::FinVitreFX>(this), 0.35f);
    ControllerM3::PlateauDesactived = false;
}

void FXNbCoups::FinVitreFX() { LevelScreenState::CantUpdateJauge = false; }

// Reached from the end of the flight, from its kill or from the fallback timer.
void FXNbCoups::ActiverCoupsEtDetruireCeMessage() {
    // Completion and kill both lead here, and without this test FinFXNbCoups and the sound could
    // run twice.
    if (atterri_) return;
    atterri_ = true;
    LevelLinks::JoueSon(SonsMatch3::GainCoups);
    ControllerM3::FinFXNbCoups();
    LevelScreenState::ShowMsg = true;
    LevelScreenState::HaveToUpdateTexts = true;
    // The glass panel's pulse and its moves burst.
    if (auto* v = Target.get())
        if (auto* t = v->transformOrNull()) {
            // The scale is read once so that the pulse ends where it began: from 1 it goes to
            // 1.12, then 0.88, then back to 1.
            const float s = t->localScale().x;
            platform::tween::scale(*t, s + 0.12f, 0.08f);
            platform::tween::scale(*t, s - 0.12f, 0.05f).setDelay(0.09f);
            platform::tween::scale(*t, s, 0.05f).setDelay(0.14f);
        }
    LevelHud::Get().PlayMovesLeftParticles();
    LevelScreenState::DontShowTexte = false;
    // The moves count shows the frame the message lands.
    LevelHud::Get().ShowMovesCount();
    // The gauge is freed also when the flight lands sooner than its timer.
    LevelScreenState::CantUpdateJauge = false;
    // Comes last because the steps above still use this object.
    gameObject().engine().destroy(&gameObject());
}
