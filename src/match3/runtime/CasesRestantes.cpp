/*
 * Shows how many cells are still to be coloured, leaves the message up to be read, then flies it
 * to a target and hands over to the next launch effect. Creer builds the object in code and Start
 * begins the sequence. From there timers and the flight's tween carry control through
 * GotoDestination to DestructionCasesRestantes, which ends it. The count is read once, at the
 * start, and kept as a plain and a pink text.
 */
#include "match3/runtime/CasesRestantes.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/rules/JellyGestion.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/FXNbCoups.h"
#include "match3/runtime/LevelHud.h"
#include "match3/runtime/LevelScreenState.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

using platform::Callback;
using platform::GameObject;
using platform::tween::Ease;
namespace ui = platform::ui;

// Returns null when no engine is running. The object first hangs under AllScripts;
// InitialisationObjets moves it under Parent if that is found.
CasesRestantes* CasesRestantes::Creer() {
    platform::Engine* e = platform::Engine::currentOrNull();
    if (!e) return nullptr;
    GameObject* o = e->createObject(NomObjet, ControllerM3::AllScripts.get());
    auto* fx = o->addComponent<CasesRestantes>();
    auto& r = ui::RectTransform::of(*o);
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setPivot({0.5f, 0.5f});
    r.setSizeDelta({560, 200});
    fx->MonAlpha = o->addComponent<ui::CanvasGroup>();
    // With the label's raycast target off as well, the message lets touches through to what lies
    // beneath it.
    fx->MonAlpha->setBlocksRaycasts(false);
    GameObject* t = e->createObject("GagnezenXXcoups", o);
    auto& tr = ui::RectTransform::of(*t);
    tr.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tr.setPivot({0.5f, 0.5f});
    tr.setSizeDelta({540, 180});
    auto* l = t->addComponent<ui::RichTextLabel>();
    l->setFontSize(56);
    l->setAutoSize(true);
    // A longer text shrinks from 56 down to 20 to fit the 540 by 180 box.
    l->setFontSizeRange(20, 56);
    l->setColor(ui::Color::white());
    l->setAlignment(platform::TextAlign::Center);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setRaycastTarget(false);
    fx->GagnezenXXcoups = l;
    return fx;
}

void CasesRestantes::Start() {
    ControllerM3::_Pause();
    AssignationVariables();
    InitialisationObjets();
    ApparitionMessage();
    // Counted from Start, so the wait covers the pop itself, the reading time and a 0.15 s margin.
    SetTimeout::Add(Callback::bind<&CasesRestantes::GotoDestination>(this),
                    TempsApparitionScale + DelaiLecture + 0.15f);
}

// The timers are bound to this object, so they go with it; one firing later would call into a
// destroyed component.
void CasesRestantes::OnDestroy() {
    for (Callback c : {Callback::bind<&CasesRestantes::GotoDestination>(this),
                       Callback::bind<&CasesRestantes::ChangeMyTexteEnToutRose>(this),
                       Callback::bind<&CasesRestantes::DestructionCasesRestantes>(this)})
        SetTimeout::Remove(c);
}

// One cell has its own text, and below one the result is empty. Otherwise the first {nb} is
// replaced by the number, so 12 puts "12" in its place; a text without the mark is returned
// unchanged.
std::string CasesRestantes::TexteCases(int n) {
    if (n == 1) return ModelTexte::GetTexte(1359).value_or(std::string());
    if (n < 1) return {};
    std::string t = ModelTexte::GetTexte(1350).value_or(std::string());
    const std::string cle = "{nb}";
    if (auto at = t.find(cle); at != std::string::npos) t.replace(at, cle.size(), std::to_string(n));
    return t;
}

void CasesRestantes::AssignationVariables() {
    platform::Engine& e = gameObject().engine();
    Parent = e.find(FXNbCoups::CheminParent);
    Target = e.find(FXNbCoups::CheminCible);
    TexteCasesrestantes = TexteCases(JellyGestion::CombienDeCasesRestantesAColorier());
    TexteCasesRestantesRose = std::string(FXNbCoups::PrefixeRose) + TexteCasesrestantes;
    if (GagnezenXXcoups)
        if (auto* r = GagnezenXXcoups->gameObject().getComponent<ui::RectTransform>()) r->setAnchoredPosition({0, 0});
}

void CasesRestantes::InitialisationObjets() {
    // Reparented before it is placed, because an anchored position is relative to the parent.
    if (Parent) gameObject().setParent(Parent.get(), false);
    if (auto* r = gameObject().getComponent<ui::RectTransform>())
        ExtensionsMethods::SetScale_Anchored_AndNullify(*r, TailleAuPop, 0, 0);
    if (GagnezenXXcoups) GagnezenXXcoups->setText(TexteCasesrestantes);
    if (MonAlpha) MonAlpha->setAlpha(0);
}

void CasesRestantes::ApparitionMessage() {
    LevelLinks::JoueSon(SonsMatch3::GainCoups);
    if (auto* r = gameObject().getComponent<ui::RectTransform>())
        platform::tween::scale(*r, 1, TempsApparitionScale).setEase(Ease::OutBack, overshootEase);
    if (MonAlpha) platform::tween::fade(*MonAlpha, 1, TempsApparitionSAlpha);
}

// The steps overlap on purpose-built fractions of t: with t = 1 s the text turns pink at 0.81, the
// shrink starts at 0.85 and the flight at 0.9, before the first scaling has run its full second.
void CasesRestantes::GotoDestination() {
    ControllerM3::_Pause();
    const float t = TempsPourSeScaleAvantTrajet;
    SetTimeout::Add(Callback::bind<&CasesRestantes::ChangeMyTexteEnToutRose>(this), t * 0.81f);
    LevelHud::Get().PopJellyGauge();
    auto* r = gameObject().getComponent<ui::RectTransform>();
    if (!r || !Parent || !Target) {
        // Nowhere to fly: the landing keeps its time.
        SetTimeout::Add(Callback::bind<&CasesRestantes::DestructionCasesRestantes>(this), t * 0.9f + TempsTrajet);
        return;
    }
    // The target's centre in Parent's space, the space this object's anchored position uses. The
    // flight stops 65 units lower: a y of 300 gives 235.
    const auto pos = ExtensionsMethods::GetPosInOtherParent(*Target, *Parent, 0.5f, 0.5f, 0.5f, 0.5f);
    platform::tween::scale(*r, ScaleAvantTrajet, t);
    platform::tween::scale(*r, ScaleFinTrajet, TempsTrajet).setDelay(t * 0.85f);
    // A flight cut short still hands over: the level must never stay paused.
    platform::tween::anchorPos(*r, {pos.x, pos.y - 65}, TempsTrajet)
        .setDelay(t * 0.9f)
        .onComplete(Callback::bind<&CasesRestantes::DestructionCasesRestantes>(this))
        .onKill(Callback::bind<&CasesRestantes::DestructionCasesRestantes>(this));
}

void CasesRestantes::ChangeMyTexteEnToutRose() {
    if (GagnezenXXcoups) GagnezenXXcoups->setText(TexteCasesRestantesRose);
}

void CasesRestantes::DestructionCasesRestantes() {
    // The flight's completion and its kill both lead here, so only the first call counts; a second
    // would launch the next effect twice. The flag is set before destroy, which may itself end the
    // tween.
    if (fini_) return;
    fini_ = true;
    LevelScreenState::CantUpdateJauge = false;
    LevelLinks::JoueSon(SonsMatch3::JellyRose);
    LevelHud::Get().PlayCellsLeftParticles();
    ControllerM3::FXNbCoupsLancementLevel();
    gameObject().engine().destroy(&gameObject());
}
