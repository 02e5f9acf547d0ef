/*
 * Keeps the loading screen's progress, visibility and extra layers in static state, and draws them
 * through Instance when there is one. A preparation sets the number of steps, the step index and
 * the share done within the step then move the bar, and HideLoader fills it. HasAnEffect marks a
 * loader that is up: it stops a second show from restarting the transition and tells the end of a
 * fade whether to switch the canvas off. NbLoading, 1 for a startup loading and 2 for a screen
 * change, picks the layout, so it must be settled before the visual helpers read it.
 */
#include "app/ScreenLoader.h"

#include <cmath>

#include "app/GameController.h"
#include "app/IframeZN.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"

using platform::Callback;
using platform::tween::Ease;
namespace tw = platform::tween;
using platform::ui::CanvasGroup;
using platform::ui::Color;

namespace {
// A text that is missing becomes an empty label.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

// --- preparations and progress

void ScreenLoader::prepare(bool simulated, int steps) {
    FakeLoading = simulated;
    SetProgressActu(0);
    _passedTimeLoadingStep = 0;
    // In a simulated loading one step fills over 10 seconds of game time, so 5 seconds give half a
    // step.
    if (simulated) _maxTimeLoadingStep = 10;
    _stepActuLoading = 0;
    _isLoading = true;
    _nbStepsLoading = steps;
}

void ScreenLoader::PrepareInit() {
    prepare(true, 34);
    const auto size = platform::ui::Screen::size();
    if (size.y >= size.x) {
        RemetLecranDroit();
    } else if (Instance) {
        SetTimeout::Add(Callback::bindStatic<&ScreenLoader::RemetLecranDroit>(), 0.5f);
    }
}

void ScreenLoader::PrepareChargementDeVueAppelServeur(int add) { prepare(true, add + 4); }

void ScreenLoader::PrepareChargementDeVueSimple() { prepare(false, 3); }

// Nothing is redrawn here: the bar moves at the next SetProgressActu, which in a simulated loading
// is the next Update.
void ScreenLoader::SetStepActuLoading(int value) {
    _stepActuLoading = value;
    _passedTimeLoadingStep = 0;
}

// The value is the share of the current step, from 0 to 1, not of the whole loading. With 4 steps,
// step 2 and a value of 0.5, _percLoading is 0.125 and the bar gets 0.5 + 0.125 = 0.625, shown as
// "62%".
void ScreenLoader::SetProgressActu(float value) {
    if (!(value >= 0)) value = 0;  // NaN counts as nothing done
    if (value > 1) value = 1;
    // A loading not prepared yet has no steps: it shows the floor.
    const float steps = _nbStepsLoading > 0 ? static_cast<float>(_nbStepsLoading) : 1.0f;
    _percLoading = _nbStepsLoading > 0 ? value / steps : 0;
    SetProgress(static_cast<float>(_stepActuLoading) / steps + _percLoading);
}

void ScreenLoader::SetProgress(float value) {
    if (value > 1) value = 1;
    if (!(value >= 0.07f)) value = 0.07f;  // NaN as well
    // The small addition absorbs float rounding before the floor: a product of 28.99995 still
    // reads 29%.
    SetText(std::to_string(static_cast<int>(std::floor(value * 100 + 1e-4f))) + "%");
    _progress = value;
    if (Instance && Instance->_progressBar) Instance->_progressBar->setFillAmount(value);
}

void ScreenLoader::SetText(const std::string& value) {
    if (Instance && Instance->_loadingText) Instance->_loadingText->setText(value);
}

std::string ScreenLoader::Text() {
    if (Instance && Instance->_loadingText) return Instance->_loadingText->text();
    return "";
}

// The waiting mark is followed before the early return because the overlay can be up with no
// loading under way. A simulated step that outlasts its time stays full, since SetProgressActu
// caps it, and waits for the step index to change.
void ScreenLoader::Update() {
    suivreAttente();
    if (!_isLoading) return;
    _passedTimeLoadingStep += static_cast<float>(gameObject().engine().time().deltaTime);
    if (FakeLoading) SetProgressActu(_passedTimeLoadingStep / _maxTimeLoadingStep);
}

// Counts how long the overlay has been up and shows the mark from 0.75 s on. Hiding the overlay
// resets the count, so short waits one after the other don't add up. At 1.5 s, 0.75 / 0.33 gives 2
// and the third dot is lit; at 2 s, 3 % 3 gives 0 and the first one is lit again.
void ScreenLoader::suivreAttente() {
    platform::GameObject* attente = _attente.get();
    if (!attente) return;
    if (!OverlayShown()) {
        overlayDepuis_ = 0;
        if (attente->activeSelf()) attente->SetActive(false);
        return;
    }
    // Real time: a paused or slowed game still shows its wait.
    overlayDepuis_ += gameObject().engine().time().unscaledDeltaTime;
    if (overlayDepuis_ < DELAI_ATTENTE_VISIBLE) return;
    if (!attente->activeSelf()) attente->SetActive(true);
    // One dot lit after the other, a third of a second each.
    const auto allume = static_cast<std::size_t>((overlayDepuis_ - DELAI_ATTENTE_VISIBLE) / 0.33) % _attentePoints.size();
    for (std::size_t i = 0; i < _attentePoints.size(); ++i)
        if (auto* p = _attentePoints[i].get()) p->setColor(Color{1, 1, 1, i == allume ? 1.0f : 0.35f});
}

// Looks at the whole hierarchy, so a mark still active under a hidden overlay doesn't count as
// shown.
bool ScreenLoader::AttenteShown() {
    return Instance && Instance->_attente && Instance->_attente->activeInHierarchy();
}

// --- showing and hiding

void ScreenLoader::setFond(const std::shared_ptr<platform::ui::Sprite>& sprite) {
    if (FondLoaderImage) FondLoaderImage->setSprite(sprite);
}

void ScreenLoader::setLoaderActive(bool on) {
    if (_loader) _loader->gameObject().SetActive(on);
}

// Reads NbLoading after the show has raised it: 1 gives the played text on a white-tinted
// background, 2 the loading word and the music block on a dark grey one.
void ScreenLoader::elementsParChargement() {
    if (TexteJoue) TexteJoue->gameObject().SetActive(NbLoading < 2);
    if (FondLoaderImage)
        FondLoaderImage->setColor(NbLoading <= 1 ? Color::white() : Color{0x3C / 255.0f, 0x3E / 255.0f, 0x3E / 255.0f, 1});
    if (LoadingWord) {
        LoadingWord->setText(texte(ModelTexte::LOADING_LOADING));
        LoadingWord->gameObject().SetActive(NbLoading > 1);
    }
    if (MusiquesAgreables) {
        MusiquesAgreables->SetActive(NbLoading > 1);
        if (MusiquesAgreables_texte1) MusiquesAgreables_texte1->setText(texte(ModelTexte::LOADING_MUSIQUES_TEXTE1));
        if (MusiquesAgreables_texte2) MusiquesAgreables_texte2->setText(texte(ModelTexte::LOADING_MUSIQUES_TEXTE2));
        if (MusiquesAgreables_titre) MusiquesAgreables_titre->setText(texte(ModelTexte::LOADING_MUSIQUES_TITRE));
    }
}

// Starts the animated show. When the loader is already up, only the fade is stopped, the text
// refreshed and the title placed again; the controller is told in either case.
void ScreenLoader::ShowLoader(Scenes value, bool startupScreen) {
    Logger::LogError("ShowLoader", HasAnEffect, NbLoading);
    isStartupScreen = startupScreen;
    NbLoading = startupScreen ? 0 : 1;
    ScreenLoader* self = Instance;
    if (self) {
        // A hide may still be fading this group; left running, it would go on lowering the alpha
        // of a loader that must stay visible.
        if (self->_loader) tw::kill(self->_loader->gameObject().getComponent<CanvasGroup>());
        UpdateTextes();
        // The delay lets the rest of this method run first, so placeTitre finds NbLoading raised
        // and the canvas active.
        SetTimeout::Add(Callback::bind<&ScreenLoader::placeTitre>(self), 0.1f);
    }
    if (!HasAnEffect) {
        if (self && NbLoading > 0) self->setFond(self->FondHome);
        NbLoading += 1;
        if (self && self->TitreZn)
            if (auto* g = self->TitreZn->gameObject().getComponent<CanvasGroup>()) g->setAlpha(0);
        _VueActuelle = value;
        if (self) self->elementsParChargement();
        HasAnEffect = true;
        if (self) {
            // The content stays invisible until the cover image is opaque; fondCouvert then
            // reveals it behind the cover. Without a cover fondCouvert runs at once, otherwise the
            // content would stay at alpha 0.
            if (self->LoaderAlpha) self->LoaderAlpha->setAlpha(0);
            if (self->_loader)
                if (auto* g = self->_loader->gameObject().getComponent<CanvasGroup>()) g->setAlpha(1);
            if (self->_loaderGroup) platform::ui::Transform::of(*self->_loaderGroup).setLocalScale({1, 1, 1});
            if (self->FondParDessus) {
                tw::kill(self->FondParDessus.get());
                tw::fade(*self->FondParDessus, 1, 0.2f).onComplete(Callback::bind<&ScreenLoader::fondCouvert>(self));
            } else {
                self->fondCouvert();
            }
            self->setLoaderActive(true);
        }
    }
    GameController::LoaderAffiche();
}

// Runs with the cover opaque, so the change of background isn't seen, then fades the cover away.
void ScreenLoader::fondCouvert() {
    if (LoaderAlpha) LoaderAlpha->setAlpha(1);
    setFond(NbLoading <= 1 ? FondLoading : FondHome);
    if (FondParDessus) tw::fade(*FondParDessus, 0, 0.25f).setEase(Ease::OutBack);
}

// Shows the loader at full alpha with no cover transition. It also runs for a loader already up
// when IsOutFocused is set, on the return from the background; the background sprite and any cover
// fade under way are then left as they are.
void ScreenLoader::ShowLoaderFast(bool, bool startupScreen) {
    ScreenLoader* self = Instance;
    if (self) {
        if (self->_loader) tw::kill(self->_loader->gameObject().getComponent<CanvasGroup>());
        UpdateTextes();
        SetTimeout::Add(Callback::bind<&ScreenLoader::placeTitre>(self), 0.1f);
    }
    isStartupScreen = startupScreen;
    // Counted from zero again, so a return from the background gives the same 1 or 2 as the first
    // show instead of climbing.
    NbLoading = startupScreen ? 0 : 1;
    if (!HasAnEffect || IsOutFocused) {
        if (self && NbLoading > 0 && !IsOutFocused) self->setFond(self->FondHome);
        NbLoading += 1;
        if (self) self->elementsParChargement();
        HasAnEffect = true;
        if (self) {
            if (self->LoaderAlpha) self->LoaderAlpha->setAlpha(1);
            if (self->_loader)
                if (auto* g = self->_loader->gameObject().getComponent<CanvasGroup>()) g->setAlpha(1);
            if (self->_loaderGroup) platform::ui::Transform::of(*self->_loaderGroup).setLocalScale({1, 1, 1});
            if (!IsOutFocused && self->FondParDessus) {
                tw::kill(self->FondParDessus.get());
                self->FondParDessus->setAlpha(0);
            }
            self->setLoaderActive(true);
        }
        IsOutFocused = false;
    }
    GameController::LoaderAffiche();
}

// The fade lasts 0.25 s, while HasAnEffect is cleared right away unless fromPause is set. A show
// during the fade sets it again, which loaderCache checks when the fade ends.
void ScreenLoader::HideLoader(bool fromPause) {
    ScreenLoader* self = Instance;
    if (self && self->_loader) {
        if (auto* g = self->_loader->gameObject().getComponent<CanvasGroup>()) {
            tw::kill(g);
            tw::fade(*g, 0, 0.25f).setEase(Ease::OutQuad).onComplete(Callback::bind<&ScreenLoader::loaderCache>(self));
        } else {
            self->loaderCache();
        }
    }
    if (NbLoading == 1) NbLoading = 2;
    SetProgress(1);
    if (!fromPause) {
        IsOutFocused = false;
        HasAnEffect = false;
    }
    GameController::LoaderHide();
}

void ScreenLoader::loaderCache() {
    // A show that came during the fade keeps the loader up.
    if (!HasAnEffect) setLoaderActive(false);
}

// Fades the title in and sets its height from the canvas height, with 940 as the limit between two
// formulas. For a height of 1140, a startup loading gives -100 - 25 = -125 and a screen change 400
// - 570 = -170. When NbLoading is 0 the position is kept.
void ScreenLoader::placeTitre() {
    if (!_loader || !TitreZn) return;
    const float h = platform::ui::RectTransform::of(_loader->gameObject()).rect().height;
    if (auto* g = TitreZn->gameObject().getComponent<CanvasGroup>()) tw::fade(*g, 1, 0.15f);
    auto pos = TitreZn->anchoredPosition();
    if (NbLoading == 1)
        pos.y = h <= 940 ? -25.0f : (h - 940) * -0.5f - 25.0f;
    else if (NbLoading >= 2)
        pos.y = h <= 940 ? 345.0f - h / 2 : 400.0f - h / 2;
    TitreZn->setAnchoredPosition(pos);
}

// Refreshes the played text only once texts are ready and only when it changed, so repeated shows
// don't restart its fade. A text containing "NOT" is ignored and the previous one stays.
void ScreenLoader::UpdateTextes() {
    if (!GameController::TxtReady()) return;
    std::string s = texte(ModelTexte::HOME_TITRE1);
    // Each line break gets a yellow colour tag: "A<br>B" becomes "A<br><color=yellow>B". The
    // search resumes 18 characters on, the length of the replacement, because it contains "<br>"
    // itself and would otherwise be found forever.
    for (std::size_t at = s.find("<br>"); at != std::string::npos; at = s.find("<br>", at + 18))
        s.replace(at, 4, "<br><color=yellow>");
    if (s.find("NOT") != std::string::npos || (lastText && *lastText == s)) return;
    lastText = s;
    ScreenLoader* self = Instance;
    if (!self || !self->TexteJoue) return;
    self->TexteJoue->setAlpha(0);
    self->TexteJoue->setText(s);
    tw::kill(self->TexteJoue.get());
    tw::fade(*self->TexteJoue, 1, 0.45f);
}

void ScreenLoader::RemetsleFondLoading() {
    if (Instance) Instance->setFond(Instance->FondLoading);
}

void ScreenLoader::RemetLecranDroit() {
    // The desktop window is portrait and does not turn: nothing to put back.
}

// --- layers

void ScreenLoader::setLayer(Ref<platform::ui::Canvas> ScreenLoader::*layer, bool on) {
    // The member pointer picks the layer, so one body serves all four; without an instance or a
    // canvas the call does nothing.
    if (!Instance) return;
    if (auto* c = (Instance->*layer).get()) c->gameObject().SetActive(on);
}

// Reads the canvas object's own switch, the one setLayer sets, whatever the state of its parents.
bool ScreenLoader::layerShown(Ref<platform::ui::Canvas> ScreenLoader::*layer) {
    if (!Instance) return false;
    auto* c = (Instance->*layer).get();
    return c && c->gameObject().activeSelf();
}

void ScreenLoader::ShowOverlay() { setLayer(&ScreenLoader::_overlay, true); }
void ScreenLoader::HideOverlay() { setLayer(&ScreenLoader::_overlay, false); }
void ScreenLoader::ShowOverlayLoading() { setLayer(&ScreenLoader::_overlayLoading, true); }
void ScreenLoader::HideOverlayLoading() { setLayer(&ScreenLoader::_overlayLoading, false); }
void ScreenLoader::AfficheErrReseau() { setLayer(&ScreenLoader::_overlayConnection, true); }
void ScreenLoader::MasqueErrReseau() { setLayer(&ScreenLoader::_overlayConnection, false); }
void ScreenLoader::ShowIframe() { setLayer(&ScreenLoader::_iFrame, true); }
void ScreenLoader::HideIframe() { setLayer(&ScreenLoader::_iFrame, false); }
bool ScreenLoader::OverlayShown() { return layerShown(&ScreenLoader::_overlay); }
bool ScreenLoader::OverlayLoadingShown() { return layerShown(&ScreenLoader::_overlayLoading); }
bool ScreenLoader::ErrReseauShown() { return layerShown(&ScreenLoader::_overlayConnection); }
platform::Ref<platform::ui::RectTransform> ScreenLoader::GetIframeRect() {
    return Instance ? Instance->_iFrameRect : nullptr;
}

IframeZN* ScreenLoader::GetIframe() {
    if (!Instance || !Instance->_iFrame) return nullptr;
    return Instance->_iFrame->gameObject().getComponent<IframeZN>();
}

// --- life

void ScreenLoader::Awake() {
    // A second loader removes itself before touching the layers or the progress, which belong to
    // the first.
    if (Instance && Instance != this) {
        gameObject().engine().destroy(&gameObject());
        return;
    }
    // Must come before the Hide calls, which reach the layers through Instance.
    Instance = this;
    HideOverlay();
    HideOverlayLoading();
    MasqueErrReseau();
    HideIframe();
    if (_debug) _debug->gameObject().SetActive(false);
    PrepareInit();
}

void ScreenLoader::OnDestroy() {
    // The check keeps a duplicate's destruction from clearing the loader in use.
    if (Instance == this) Instance = nullptr;
}

// On a loss of focus, IsOutFocused remembers whether a loader was up. On the return it must still
// be set when ShowLoaderFast runs, since HasAnEffect alone would make that call skip its redraw;
// it is cleared last.
void ScreenLoader::OnApplicationFocus(bool focused) {
    if (!focused) {
        ShowOverlayLoading();
        IsOutFocused = HasAnEffect;
        return;
    }
    HideOverlayLoading();
    if (HasAnEffect) {
        setLoaderActive(true);
        ShowLoaderFast(false, isStartupScreen);
    } else {
        HideLoader(false);
    }
    IsOutFocused = false;
}

// The values repeat the header's initialisers, so a new static field needs its line here too. The
// component itself isn't destroyed, only forgotten.
void ScreenLoader::ResetForTesting() {
    _nbStepsLoading = 0;
    _isLoading = false;
    _percLoading = 0;
    _stepActuLoading = 0;
    FakeLoading = false;
    _passedTimeLoadingStep = 0;
    _maxTimeLoadingStep = 20;
    _VueActuelle = Scenes::Loading;
    HasAnEffect = false;
    lastText.reset();
    NbLoading = 0;
    isStartupScreen = false;
    IsOutFocused = false;
    _progress = 0;
    Instance = nullptr;
}
