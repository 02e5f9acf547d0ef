/*
 * Drives the whole run of the game: start-up, screen switches, the watch on inactivity and time in
 * the background, and the way back after an error. Start-up goes from Launch through the offline
 * texts to Init, then _initComplete, LoginComplete and _textesReadyAfterLogin; a switch goes from
 * AfficherVue through the old screen's exit, the scene load and preparation to ViewReady. Most
 * steps hand over through SetTimeout or a callback, so the progress lives in shared static flags
 * rather than on a call stack. ResetGame enters Init again from whatever state the game is in, so
 * a new flag or timer must also be put back there.
 */
#include "app/GameController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AbsView.h"
#include "net/AppsFlyerIntegration.h"
#include "app/ComportementsIFramesMobile.h"
#include "app/ComportementsPlateforme.h"
#include "app/ControllerChargement.h"
#include "app/DataPopUp_Dialog.h"
#include "app/IronSourceIntegration.h"
#include "app/ShellServices.h"
#include "app/MusicManager.h"
#include "app/OperationsEnCours.h"
#include "app/SFXManager.h"
#include "app/TextesHorsLigne.h"
#include "app/PopUpsManager.h"
#include "app/ResetSteps.h"
#include "app/ScreenScenes.h"
#include "app/ScreenViews.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ControllerExternalData.h"
#include "net/ExternalURLs.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/PHP_Base.h"
#include "net/ParamServeur.h"
#include "net/PingUtility.h"
#include "net/SharedObjects.h"
#include "net/ShellEchange.h"
#include "platform/DeviceInfo.h"
#include "platform/ui/Input.h"
#include "ui/ResolutionUtils.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SavedPreferences.h"
#include "platform/SystemInfo.h"

using platform::Callback;

namespace {
// Built at the first call, so code that registers during static initialisation finds a constructed
// list.
std::vector<platform::Callback>& refreshers() {
    static std::vector<platform::Callback> list;
    return list;
}
}  // namespace

// An equal callback is kept once, so a screen may register again without being refreshed twice.
void GameController::AddViewRefresher(const platform::Callback& refresh) {
    auto& l = refreshers();
    if (std::find(l.begin(), l.end(), refresh) == l.end()) l.push_back(refresh);
}

// Matches by equality: pass a callback bound to the same target and method as the one added.
void GameController::RemoveViewRefresher(const platform::Callback& refresh) {
    auto& l = refreshers();
    l.erase(std::remove(l.begin(), l.end(), refresh), l.end());
}

// Refreshes the current screen, the pop-ups and the loading texts, then the registered callbacks
// in the order they were added. Either of the first two may be absent, as during start-up.
void GameController::UpdateView() {
    if (auto* v = vueActuelle_.get()) v->UpdateView();
    if (auto* m = PopUpsManager::Instance) m->UpdateView();
    ScreenLoader::UpdateTextes();
    auto& l = refreshers();
    // Callbacks that are no longer alive are dropped before the round, so an owner that vanished
    // without unregistering is not called.
    l.erase(std::remove_if(l.begin(), l.end(), [](const platform::Callback& c) { return !c.alive(); }), l.end());
    // A refresh may register or remove others: run a copy.
    const auto copie = l;
    // Since the copy is walked, a callback added during the round waits for the next refresh, and
    // one removed during it is still called this time.
    for (const auto& c : copie) c();
}


// --- the behaviour

void GameController::Awake() {
    // A second controller destroys its own object and leaves the first in charge. The other engine
    // methods compare Instance with this as well, so the duplicate does nothing in the meantime.
    if (Instance && Instance != this) {
        gameObject().engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    // The object must outlive scene changes, because the tasks that load and prepare the next
    // scene are started on it.
    gameObject().engine().dontDestroyOnLoad(&gameObject());
    ViewManager::InstallerServices();
}

// AfficherVue refuses every request until _started is set here.
void GameController::Start() {
    if (Instance != this || _started) return;
    _started = true;
    _popupManager = gameObject().getComponent<PopUpsManager>();
    if (LaunchOnStart) Launch();
}

void GameController::Update() {
    if (Instance != this) return;
    // A phone gives no frames in the background: the time away is counted in
    // one step on return. A web page over the game is not the background.
    if (!_isPaused || ComportementsPlateforme::HasIframe) VeilleFrame();
    // Second half of CallResolutionChanged: the screen gets one more pass on a later frame, then
    // another from the short timer. The flag is cleared first, so each request gives a single
    // extra pass.
    if (mustCallResolutionChanged && vueActuelle_) {
        mustCallResolutionChanged = false;
        vueActuelle_->ResolutionChanged();
        SetTimeout::Add(Callback::bindStatic<&GameController::relancerResolutionChangedApresFrame>(), 0.001f);
    }
}

// Only the controller in charge clears the shared state; the end of a duplicate must not unseat
// it. With _started false, AfficherVue refuses until another controller has started.
void GameController::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        _started = false;
    }
}

// --- switching

bool GameController::CanChangeView() {
    // InitCanceled keeps this false from a start-up time-out until a login goes through.
    // AfficherVue does not ask this method: it tests changingView alone, so it can complete an
    // exit already begun by PreparerFermetureDeVue.
    return !changingView && !isViewHided && !isViewHiding && !InitCanceled;
}

// Can run ahead of AfficherVue, to play the exit while the next screen is not yet chosen.
// AfficherVue then sees isViewHiding and does not stop the screen twice.
void GameController::PreparerFermetureDeVue() {
    isViewHiding = true;
    isViewHided = false;
    float duree = 0;
    // StopView returns the length of the exit in seconds: with 0.5 the loader comes up half a
    // second later, with 0 it comes up within this call.
    if (auto* v = vueActuelle_.get()) duree = v->StopView();
    if (duree > 0.01f)
        SetTimeout::Add(Callback::bindStatic<&GameController::finSortieDeVue>(), duree);
    else
        finSortieDeVue();
}

// The loading screen gets 0.3 s to cover the old one before sortieMasquee declares it hidden; no
// scene load starts earlier.
void GameController::finSortieDeVue() {
    MusicManager::StopMusic();
    ChangeBackground(Scenes::Loading, 0);
    ScreenLoader::ShowLoader(_vueActuelleId, false);
    SetTimeout::Add(Callback::bindStatic<&GameController::sortieMasquee>(), 0.3f);
}

// The exit and the request for a screen may finish in either order, and the later one starts the
// load. If no screen has been asked for yet, changingView is false and AfficherVue starts the load
// when it comes.
void GameController::sortieMasquee() {
    isViewHided = true;
    if (changingView && !isViewloading) demarrerChargementScene();
}

// A request made during a switch is dropped, not queued.
void GameController::AfficherVue(Scenes id) {
    if (!_started || !Instance || changingView) return;
    changingView = true;
    // Tickets stop for the length of the switch; preparation starts them again if the new screen
    // takes them.
    StopLivraisonTickets();
    ScreenLoader::FakeLoading = false;
    ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1);
    ScreenLoader::_VueActuelle = id;
    // Set before the exit starts, because finSortieDeVue may run inside the next call and hands
    // this id to the loader. Until preparation, vueActuelle_ still points to the old screen, the
    // one that StopView must reach.
    _vueActuelleId = id;
    if (!isViewHiding) PreparerFermetureDeVue();
    // True only when an exit begun earlier has already ended; otherwise sortieMasquee starts the
    // load.
    if (isViewHided && !isViewloading) demarrerChargementScene();
}

void GameController::demarrerChargementScene() {
    if (!Instance) return;
    // Raised before the task starts, so that AfficherVue and sortieMasquee cannot both launch a
    // load.
    isViewloading = true;
    // Started on the controller and not on the screen, which goes away with its scene.
    Instance->gameObject().engine().startTask(Instance, chargementScene(_vueActuelleId));
}

// Feeds the loading bar until the scene is loaded and the old screen is hidden. It does not start
// the next stage: that begins with OnViewAwake.
platform::Task GameController::chargementScene(Scenes id) {
    auto load = platform::Engine::current().scenes().loadSceneAsync(std::string(ScenesName(id)));
    while (!load->isDone || !isViewHided) {
        ScreenLoader::SetProgressActu(load->progress);
        co_await platform::NextFrame{};
    }
    // The bar ends full, or back at zero when the load failed.
    ScreenLoader::SetProgressActu(load->failed ? 0 : 1);
}

// The preparation begins half a second after the screen wakes. Init removes this timer, so a reset
// in between cancels it.
void GameController::OnViewAwake() {
    SetTimeout::Add(Callback::bindStatic<&GameController::demarrerPreparation>(), 0.5f);
}

void GameController::demarrerPreparation() {
    if (!Instance) return;
    Instance->gameObject().engine().startTask(Instance, preparation());
}

Views::AbsView* GameController::VueDe(Scenes id) { return ScreenViews::Of(id); }

// Starts the new screen's PrepareView as a task of its own and follows it frame by frame through
// Progress and IsDone, until ViewReady can be scheduled.
platform::Task GameController::preparation() {
    ScreenLoader::FakeLoading = false;
    ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1);
    const Scenes id = _vueActuelleId;
    Views::AbsView* vue = VueDe(id);
    if (!vue) {
        vueActuelle_ = nullptr;
        Logger::LogError("scene non disponible", static_cast<int>(id));
        co_return;
    }
    // The home and social screens receive no ticket deliveries; the count starts from zero on the
    // others.
    if (id != Scenes::Home && id != Scenes::Social) StartLivraisonTickets();
    vueActuelle_ = vue;
    // The preparation dies with its screen, so it never runs on a freed one.
    platform::Engine::current().startTask(vue, vue->PrepareView());
    // The reference turns false once the screen is destroyed, which ends the wait without
    // ViewReady being scheduled for a screen that has gone.
    platform::Ref<Views::AbsView> suivie = vue;
    while (suivie) {
        if (suivie->IsDone) {
            SetTimeout::Add(Callback::bindStatic<&GameController::ViewReady>(), 0.1f);
            co_return;
        }
        ScreenLoader::SetProgressActu(suivie->Progress);
        co_await platform::NextFrame{};
    }
}

// Last step of a switch: the screen gets its orientation, metrics and texts first, and DoStartView
// follows 0.25 s later, so it starts with its layout already applied.
void GameController::ViewReady() {
    ScreenLoader::HideLoader(false);
    if (auto* v = vueActuelle_.get()) {
        v->SetOrientation(_orientation);
        MyResolutionChangeCode();
        v->UpdateView();
        SetTimeout::Add(Callback::bind<&Views::AbsView::DoStartView>(v), 0.25f);
    }
    // The level number goes with the Match3 screen only; the others pass 0.
    ChangeBackground(_vueActuelleId, _vueActuelleId == Scenes::Match3 ? ModelPartieMatch3::niveau : 0);
    _appReady = true;
    // All four flags fall together, and before the start-up pop-ups, so that one of them may ask
    // for another screen at once.
    changingView = isViewHiding = isViewHided = isViewloading = false;
    // Cleared before the call, so the start-up pop-ups come once, on the first screen that becomes
    // ready.
    if (IsFirstView) {
        IsFirstView = false;
        ViewManager::AfficheStartupPopups();
    }
}

void GameController::AfficheHomeSiPasDeVue() {
    // The id is set as soon as a screen is requested, so a call made while the first one is still
    // loading changes nothing.
    if (_vueActuelleId == Scenes::None) AfficherVue(Scenes::Home);
}

void GameController::LoaderAffiche() {
    if (auto* v = vueActuelle_.get()) v->OnLoaderShow();
}

void GameController::LoaderHide() {
    if (auto* v = vueActuelle_.get()) v->OnLoaderHide();
}

void GameController::ChangeBackground(Scenes, int) {
    // The device flows of this platform have no per-screen background.
}

void GameController::StartLivraisonTickets() {
    _ticketsTime = 0;
    _mustLivreTickets = true;
}

void GameController::StopLivraisonTickets() { _mustLivreTickets = false; }

// --- main-loop watchdogs

namespace {
// A text that is not found becomes an empty string, so a dialog can still be built.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

// Inactivity is measured in real time and tickets in engine frame time. If the last call was at
// 100 s and this one is at 400 s, checkInactivity receives 300 s in one step.
void GameController::VeilleFrame() {
    const double now = platform::Engine::current().time().realtimeSinceStartup;
    // A negative value means no earlier call: the first delta is then 0 and not the whole time
    // since start-up.
    if (lastRealTime < 0) lastRealTime = now;
    checkInactivity(static_cast<float>(now - lastRealTime));
    livraisonTickets(static_cast<float>(platform::Engine::current().time().deltaTime));
    lastRealTime = now;
}

// The elapsed time is added before any input is looked at, so a long absence reaches its threshold
// even if the player touches the screen in that same frame.
void GameController::checkInactivity(float delta) {
    if (!_mustCheckInactivity || _isDeco) return;
    SetInactiveTime(_inactiveTime + delta);
    // While the warning is open, input no longer clears the counter: only the dialog's button
    // does, and the time keeps running towards the disconnection.
    if (_alerteDeco || _isDeco) return;
    const auto souris = platform::ui::Input::mousePosition();
    if (platform::ui::Input::anyKeyDownThisFrame()) {
        SetInactiveTime(0);
    } else {
        const float dx = souris.x - _lastMouseX, dy = souris.y - _lastMouseY;
        // Pointer moves of 0.1 or less are taken as jitter, not as a sign of the player.
        if (std::sqrt(dx * dx + dy * dy) > 0.1f) SetInactiveTime(0);
    }
    _lastMouseX = souris.x;
    _lastMouseY = souris.y;
}

// Stores the value and also acts on it, by a warning or a disconnection. While SetIsPaused handles
// a return, it only stores, because the verdict is given there.
void GameController::SetInactiveTime(float v) {
    _inactiveTime = v;
    if (_isDeco || _inactiveTimeFromTestFocusIn) return;
    // Tested before the warning, so one large step that passes both limits disconnects directly
    // instead of opening a warning first.
    if (v >= TIME_BEFORE_DECO) {
        _alerteDeco = false;
        if (auto* vue = vueActuelle_.get()) vue->PauseView();
        ViewManager::AffichePopupSTD(std::nullopt, texte(ModelTexte::POPUP_INACTIVITY_DECO),
                                     texte(ModelTexte::POPUP_DECO_BOUTON),
                                     Callback::bindStatic<&GameController::ResetGame>(), true, {}, false,
                                     SFXManager::SonsSFX::PopupSTD);
        // Comes after the dialog request, because DoDeco withdraws PopupAutorise.
        DoDeco();
        MusicManager::StopMusic();
        // Dropped by the exchange, being disconnected: the server learns nothing more.
        ControllerExternalData::SendAction(std::make_shared<PHP_Base>(ActionsServeur::DECO), false);
    } else if (!_alerteDeco && v >= TIME_BEFORE_WARNING) {
        // Raised before the dialog opens, so the following frames do not open it again.
        // fermerAlerteInactivite lowers it and lets the screen and the tickets go on.
        _alerteDeco = true;
        if (auto* vue = vueActuelle_.get()) vue->PauseView();
        _livraisonTicketsPaused = true;
        ViewManager::AffichePopupSTD(std::nullopt, texte(ModelTexte::POPUP_INACTIVITY_WARNING),
                                     texte(ModelTexte::POPUP_INACTIVITY_WARNING_OK),
                                     Callback::bindStatic<&GameController::fermerAlerteInactivite>(), true, {}, true,
                                     SFXManager::SonsSFX::PopupEtesVousLa);
    }
}

void GameController::fermerAlerteInactivite() {
    _livraisonTicketsPaused = false;
    _alerteDeco = false;
    _inactiveTime = 0;
    if (auto* vue = vueActuelle_.get()) vue->ResumeView();
}

void GameController::StartInactivityCheck() {
    SetInactiveTime(0);
    _mustCheckInactivity = true;
}

// The counter keeps its value; StartInactivityCheck is what puts it back to zero.
void GameController::StopInactivityCheck() { _mustCheckInactivity = false; }

// Counting from minus the limit gives a silent player twice the usual time before disconnection.
// The credit lasts until the next input, which sets the counter to 0.
void GameController::ExtendInactivityCheck() { SetInactiveTime(-TIME_BEFORE_DECO); }

void GameController::livraisonTickets(float delta) {
    // A pause keeps the time already counted, whereas StartLivraisonTickets begins again from
    // zero.
    if (!_mustLivreTickets || _livraisonTicketsPaused) return;
    _ticketsTime += delta;
    if (_ticketsTime >= DELAI_INTERVAL_LIVRAISON) {
        // Goes back to zero without carrying the excess, so one very long frame gives a single
        // delivery.
        _ticketsTime = 0;
        LivrerTickets();
    }
}

void GameController::LivrerTickets() {
    ControllerExternalData::SendAction(std::make_shared<PHP_Base>(ActionsServeur::LIVRAISON_TICKETS), false);
}

// Focus and pause events both end in SetIsPaused, which ignores a state it already has; when the
// platform sends both for one absence, the second has no effect.
void GameController::OnApplicationFocus(bool focused) {
    if (Instance == this) SetIsPaused(!focused);
}

void GameController::OnApplicationPause(bool paused) {
    if (Instance == this) SetIsPaused(paused);
}

void GameController::SetIsPaused(bool p) {
    if (p == _isPaused) return;
    _isPaused = p;
    // Music switched off stays at 0 in every state; otherwise it drops to 0.1 in the background
    // and returns to 1.
    MusicManager::SetVolume(!SharedObjects::EtatMusic() ? 0.f : (p ? 0.1f : 1.f));
    const double now = platform::Engine::current().time().realtimeSinceStartup;
    if (p) {
        timeFocusOut = now;
        // Purchases, Facebook exchanges, web pages and adverts take the player out of the game on
        // purpose. The counter then starts well below zero and the music keeps playing quietly.
        if (OperationsEnCours::Achat || OperationsEnCours::ConnexionFacebook || OperationsEnCours::ActionFacebook ||
            ComportementsPlateforme::HasIframe ||
            IronSourceIntegration::IronSourcePreventReset()) {
            _inactiveTime = -TIME_BEFORE_DECO;
        } else {
            _inactiveTime = 0;
            MusicManager::PauseMusic();
        }
        return;
    }
    // Back: the whole time away counts, without dialogs, before the verdict.
    _inactiveTimeFromTestFocusIn = true;
    // Run with the flag raised, so the counter catches up with the absence but opens no warning
    // over the decision below.
    VeilleFrame();
    const double absence = now - timeFocusOut;
    // Both measures must pass: the absence itself and the inactivity counter. The credit given at
    // the pause helps the counter only, so a purchase that outlasts the absence limit still
    // restarts the game. A game already disconnected restarts however short the absence was.
    if (!_isDeco && absence <= TIME_BEFORE_DECO_WITHOUT_INACTIVITY_CHECK && _inactiveTime < TIME_BEFORE_DECO_UNFOCUS) {
        // An unfinished or cancelled start-up keeps its loading screen.
        if (_appReady && !InitCanceled) ScreenLoader::HideLoader(true);
        MusicManager::ResumeMusic();
        _inactiveTime = 0;
        _inactiveTimeFromTestFocusIn = false;
    } else {
        timeFocusOut = now;
        _isDeco = true;
        ResetGame();
        _inactiveTime = 0;
        _inactiveTimeFromTestFocusIn = false;
    }
}

// A web page over the game is handled as a pause. SetIsPaused reads HasIframe to grant the credit,
// and Update keeps counting frames while that flag is set.
void GameController::IFrameOpened() {
    SetIsPaused(true);
    ScreenLoader::ShowOverlayLoading();
}

void GameController::IFrameClosed() {
    SetIsPaused(false);
    ScreenLoader::HideOverlayLoading();
}

bool GameController::AppIsReady() {
    if (_isPaused) {
        // In the background Update may not be counting, so the counter is brought up to date
        // before it is judged.
        VeilleFrame();
        if (_inactiveTime >= 20) return false;
    }
    if (_inactiveTime >= 20) return false;
    return _appReady;
}

// Picks a level from 0 to 5 by the screen side, then caps it by memory. With ample memory a side
// of 720 gives 3; a side of 1200 gives 4, but only 1 on a device with 800 MB. Each bound belongs
// to the level above it: 700 already gives 3.
int GameController::QualitePour(int memoireMB, int memoireGraphiqueMB, int cote) {
    const int cap = (memoireMB < 900 || memoireGraphiqueMB < 400) ? 1 : 5;
    int niveau = 5;
    if (cote < 240)
        niveau = 0;
    else if (cote < 350)
        niveau = 1;
    else if (cote < 700)
        niveau = 2;
    else if (cote < 1000)
        niveau = 3;
    else if (cote < 1500)
        niveau = 4;
    return std::min(cap, niveau);
}

void GameController::AutoQuality() {
    const auto& d = platform::Device::info();
    const int cote = _orientation == PORTRAIT ? d.screenWidth : d.screenHeight;
    const int q = QualitePour(d.systemMemoryMB, d.graphicsMemoryMB, cote);
    // The level is written only when it differs, so repeated calls leave the device setting alone.
    if (q != platform::Device::qualityLevel()) platform::Device::setQualityLevel(q);
}

// --- orientation and resolution

void GameController::SetOrientation(int value) {
    // Does nothing when the value is already in force; ChangeOrientation, called directly, applies
    // the layout again every time.
    if (value != _orientation) ChangeOrientation(value);
}

// The argument is ignored: whatever is asked for, the screen and the pop-ups are laid out in
// portrait.
void GameController::ChangeOrientation(int) {
    // The game is played in portrait only.
    _orientation = PORTRAIT;
    if (auto* v = vueActuelle_.get()) v->SetOrientation(_orientation);
    if (auto* m = PopUpsManager::Instance) m->SetOrientation(_orientation);
    CheckRatio();
}

void GameController::CheckRatio() {
    // The desktop window is letterboxed by the renderer at each frame; the
    // quality level is the device watchdog's.
}

void GameController::MyResolutionChangeCode() {
    SetOrientation(PORTRAIT);
    // The metrics are passed on 0.1 s later, after the orientation has been applied.
    SetTimeout::Add(Callback::bindStatic<&GameController::CallResolutionChanged>(), 0.1f);
    CheckRatio();
}

void GameController::MyOrientationChangeCode(platform::DeviceOrientation) { ChangeOrientation(PORTRAIT); }

void GameController::MyResolutionChange(platform::ui::Vec2) { MyResolutionChangeCode(); }

// One resize reaches the screen up to four times: here, at the next Update, shortly after that by
// timer, and 0.05 s from now. The pop-ups get one call.
void GameController::CallResolutionChanged() {
    if (auto* v = vueActuelle_.get()) {
        v->GereMinMaxAsspectRatioSTP();
        mustCallResolutionChanged = true;
        v->ResolutionChanged();
        SetTimeout::Add(Callback::bindStatic<&GameController::relancerResolutionChanged>(), 0.05f);
    }
    if (auto* m = PopUpsManager::Instance) m->ResolutionChanged();
}

void GameController::relancerResolutionChanged() {
    if (auto* v = vueActuelle_.get()) v->ResolutionChanged();
}

// Does the same work under a callback of its own, so its timer and the 0.05 s one are separate
// entries.
void GameController::relancerResolutionChangedApresFrame() { relancerResolutionChanged(); }

// The state is static and outlives an engine, so each test has to put it back. The controller
// object is only forgotten, not destroyed, and InitCanceled is left true, which keeps
// CanChangeView false until a login goes through.
void GameController::ResetForTesting() {
    ScreenScenes::Reset();
    ResetSteps::Reset();
    Instance = nullptr;
    _popupManager = nullptr;
    _started = false;
    _launched = false;
    LaunchOnStart = false;
    _initEnCours = _initOk = false;
    _firstSplash = true;
    DeviceLang = "en";
    _mustCheckInactivity = _isDeco = _alerteDeco = false;
    _inactiveTime = 0;
    InitCanceled = true;
    _txtLoaded = false;
    PopupAutorise = true;
    _appReady = false;
    _vueActuelleId = Scenes::None;
    vueActuelle_ = nullptr;
    IsFirstView = false;
    changingView = isViewHiding = isViewHided = isViewloading = false;
    _mustLivreTickets = false;
    _ticketsTime = 0;
    mustCallResolutionChanged = false;
    _orientation = PORTRAIT;
    lastRealTime = -1;
    _mustCheckInactivity = false;
    _inactiveTime = 0;
    _lastMouseX = _lastMouseY = 0;
    _alerteDeco = _isDeco = _inactiveTimeFromTestFocusIn = _livraisonTicketsPaused = _isPaused = false;
    timeFocusOut = 0;
    refreshers().clear();
}

// --- start-up

namespace {

// A one-button dialog of the root controller: no close button, its button
// closes it and then runs the action.
std::shared_ptr<DataPopUp_Dialog> dialogueRacine(std::optional<std::string> titre, int idTexte, int idBouton,
                                                 platform::Callback action, bool viderFile) {
    auto d = std::make_shared<DataPopUp_Dialog>();
    d->titre = std::move(titre);
    d->texte = texte(idTexte);
    d->forceOnTop = true;
    d->forceAffichage = true;
    d->clearQueue = viderFile;
    d->showClose = false;
    DialogButton b;
    b.texte = texte(idBouton);
    b.action = std::move(action);
    b.closeOnClick = true;
    b.size = BoutonColors::BIG;
    d->boutons = std::vector<DialogButton>{b};
    return d;
}

void ouvrirPageStore() { ExternalURLs::OpenURLInBrowser(GameController::URL_STORE); }
}  // namespace

// Runs once; later restarts go through ResetGame and Init. Its last call reads the offline texts,
// and their arrival is what leads to Init.
void GameController::Launch() {
    if (_launched) return;
    _launched = true;
    // Portrait only: the device may turn to portrait, never upside down nor to landscape.
    platform::Device::info().orientation = platform::DeviceOrientation::Portrait;
    ScreenLoader::HideLoader(false);
    // Tells the first Init that the splash is already scheduled here; later ones start it
    // themselves.
    _firstSplash = true;
    SetTimeout::Add(Callback::bindStatic<&GameController::StartSplashAnim>(), 0.1f);
    if (Instance) _popupManager = Instance->gameObject().getComponent<PopUpsManager>();
    SetOrientation(PORTRAIT);
    AppsFlyerIntegration::Init();
    PreloadOfflineTexts();
}

void GameController::StartSplashAnim() {
    // The splash picture belongs to the device build; here its time runs with
    // the loading screen hidden, then the start-up form comes back unless a
    // screen is already up.
    ScreenLoader::HideLoader(false);
    SetTimeout::Add(Callback::bindStatic<&GameController::finSplash>(), SPLASH_DUREE);
}

void GameController::finSplash() {
    // Nothing comes back if a screen became ready during the splash.
    if (!_appReady) ScreenLoader::ShowLoader(_vueActuelleId, true);
}

// A saved language wins over the device's. Only its first two letters count, so "fr_CA" is read as
// "fr", and they must appear in Langues; anything else falls back to the system language, then to
// English.
std::string GameController::ChoisirLangue() {
    const std::string sauvee = platform::savedPreferences().GetString("langue", "");
    if (sauvee.size() >= 2) {
        const std::string deux = sauvee.substr(0, 2);
        if (std::find(Langues.begin(), Langues.end(), deux) != Langues.end()) return deux;
    }
    switch (platform::Device::info().systemLanguage) {
        case platform::SystemLanguage::French: return "fr";
        case platform::SystemLanguage::German: return "de";
        case platform::SystemLanguage::Italian: return "it";
        default: return "en";
    }
}

void GameController::PreloadOfflineTexts() {
    // Blocks Init until the texts are read; textesHorsLigneLus lifts it.
    _initEnCours = true;
    DeviceLang.clear();
    DeviceLang = ChoisirLangue();
    // _initComplete loads the texts for this field, so it needs a value before the server is
    // asked.
    ModelJoueur::Langue = DeviceLang;
    ControllerChargement::PreloadOfflineTexts(std::string(TextesHorsLigne::Fichier(DeviceLang)),
                                              Callback::bindStatic<&GameController::textesHorsLigneLus>());
}

void GameController::textesHorsLigneLus() {
    ScreenLoader::SetStepActuLoading(4);
    _txtLoaded = true;
    // Must be cleared before Init, which returns at once while the flag is set.
    _initEnCours = false;
    ScreenLoader::UpdateTextes();
    Init();
}

// Brings everything back to a known state and then sends INIT, whose answer goes to _initComplete.
// A start-up in progress is not disturbed; ResetGame lowers _initEnCours first to force its way
// in.
void GameController::Init() {
    if (_initEnCours) return;
    if (_firstSplash) _firstSplash = false;
    else StartSplashAnim();

    // The reset steps of the other features run in four calls spread over this method, to keep
    // their place among the controller's own steps.
    ResetSteps::Run(ResetSteps::Step::PasAssezDeGems_ResetAll, ResetSteps::Step::Boutique_ResetBoutique);

    PopupAutorise = true;
    _inactiveTime = 0;
    _appReady = false;
    _initEnCours = true;
    _initOk = false;
    _isDeco = false;
    _alerteDeco = false;
    _livraisonTicketsPaused = false;
    changingView = isViewHiding = isViewHided = isViewloading = false;
    _mustCheckInactivity = false;
    _mustLivreTickets = false;
    // Timers left by an interrupted switch or start-up would act on the new state: a late
    // ViewReady, for instance, would declare the game ready before login.
    SetTimeout::Remove(Callback::bindStatic<&GameController::finSortieDeVue>());
    SetTimeout::Remove(Callback::bindStatic<&GameController::sortieMasquee>());
    SetTimeout::Remove(Callback::bindStatic<&GameController::demarrerPreparation>());
    SetTimeout::Remove(Callback::bindStatic<&GameController::ViewReady>());
    SetTimeout::Remove(Callback::bindStatic<&GameController::TimeoutInit>());
    ControllerChargement::RemoveMinReadyEvent(Callback::bindStatic<&GameController::_textesReadyAfterLogin>());

    PopUpsManager::CloseAllPopUp();
    ResetSteps::Run(ResetSteps::Step::ActionsServeurM3_Clear, ResetSteps::Step::ActionsServeurM3_Clear);
    ControllerExternalData::Clear();
    // Undoes the mark left by DoDeco. It must come before INIT is sent, because the exchange drops
    // actions while disconnected.
    ControllerExternalData::SetIsDeco(false);
    // Stays on until _textesReadyAfterLogin ends the start-up.
    ControllerExternalData::ModeInit = true;
    ViewManager::Reset();
    ResetSteps::Run(ResetSteps::Step::FacebookController_OnResetGame, ResetSteps::Step::FacebookController_OnResetGame);
    PingUtility::nb_retry = 0;

    ChangeBackground(Scenes::Loading, 0);
    ScreenLoader::PrepareInit();
    ComportementsPlateforme::Preinit();
    ComportementsPlateforme::CloseIFrame(true);
    ResetSteps::Run(ResetSteps::Step::ComportementRanking_Stop, ResetSteps::Step::ComportementVies_Stop);

    // Kept once per (target, method): a reset does not add a second refresh.
    ControllerChargement::AddLangueOK(Callback::bindStatic<&GameController::UpdateView>());
    // The same for the screen metrics: one resize reaches the screens once.
    using Utilities::ResolutionUtils;
    const auto orientation = platform::Delegate<platform::DeviceOrientation>::bindStatic<&MyOrientationChangeCode>();
    const auto resolution = platform::Delegate<platform::ui::Vec2>::bindStatic<&MyResolutionChange>();
    ResolutionUtils::OnOrientationChange.Remove(orientation);
    ResolutionUtils::OnOrientationChange.Add(orientation);
    ResolutionUtils::OnResolutionChange.Remove(resolution);
    ResolutionUtils::OnResolutionChange.Add(resolution);

    ModelPrincipal::Init();

    ScreenLoader::ShowLoaderFast(false, true);
    ScreenLoader::HideOverlay();
    MusicManager::StopMusic();
    StopLivraisonTickets();
    StopInactivityCheck();

    // A server that takes the connection and never answers keeps the exchange
    // pinging for a minute and more: the start-up time-out covers INIT too.
    SetTimeout::Add(Callback::bindStatic<&GameController::TimeoutInit>(), TIMEOUT_INIT);
    auto init = std::make_shared<PHP_Base>(ActionsServeur::INIT);
    init->callback_empty = Callback::bindStatic<&GameController::_initComplete>();
    ControllerExternalData::SendAction(init, false);
}

void GameController::_initComplete() {
    // Only the first answer of each start-up counts; Init lowers the flag again.
    if (_initOk) return;
    _initOk = true;
    ScreenLoader::SetStepActuLoading(12);
    ControllerChargement::ChangeLangue(ModelJoueur::Langue, true, false);
    SetTimeout::Add(Callback::bindStatic<&GameController::TimeoutInit>(), TIMEOUT_INIT);
    // If both are demanded, the second version of the login is used.
    if (ModelPrincipal::force_login_v2) ComportementsPlateforme::InitV2();
    else if (ModelPrincipal::force_login_v1) ComportementsPlateforme::InitV1();
    ComportementsPlateforme::OnInitComplete();
}

// No start-up limit runs during the login action itself; LoginComplete sets a new one for the
// texts that follow.
void GameController::OnBeforeActionLogin() { SetTimeout::Remove(Callback::bindStatic<&GameController::TimeoutInit>()); }

void GameController::LoginComplete() {
    SetTimeout::Remove(Callback::bindStatic<&GameController::TimeoutInit>());
    // Set before waiting for the texts: if OnMinReady calls back at once, _textesReadyAfterLogin
    // has to find this timer in order to remove it.
    SetTimeout::Add(Callback::bindStatic<&GameController::TimeoutInit>(), TIMEOUT_INIT);
    ControllerChargement::OnMinReady(Callback::bindStatic<&GameController::_textesReadyAfterLogin>());
}

// Ends the start-up. Lowering InitCanceled lets CanChangeView answer yes, and the exchange leaves
// init mode before the platform's LoginComplete, so whatever that call sends goes out in normal
// mode.
void GameController::_textesReadyAfterLogin() {
    ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 4);
    SetTimeout::Remove(Callback::bindStatic<&GameController::TimeoutInit>());
    _initEnCours = false;
    InitCanceled = false;
    ControllerExternalData::LoginReady = true;
    ControllerExternalData::ModeInit = false;
    ComportementsPlateforme::LoginComplete();
    AppsFlyerIntegration::SendLogin();
}

// Covers INIT and the wait for the texts after login. The platform login is cancelled and the
// player gets the no-connection dialog, whose button starts again.
void GameController::TimeoutInit() {
    InitCanceled = true;
    // Without this, texts arriving late would complete the start-up behind the dialog.
    ControllerChargement::RemoveMinReadyEvent(Callback::bindStatic<&GameController::_textesReadyAfterLogin>());
    ComportementsPlateforme::Cancel();
    ShowPopupNoInternet({});
    // The hook may be unset, which counts as -1; a report is sent only for a positive player
    // number.
    const int no = ShellEchange::no_joueur_login ? ShellEchange::no_joueur_login() : -1;
    if (no > 0) {
        const std::string fb = platform::savedPreferences().GetString("FBUID", "");
        ControllerExternalData::PostRapport({{"force", "1"},
                                                   {"file", "timeout_init"},
                                                   {"erreur", "idj:" + std::to_string(no) + " - no_fb_v2: " + fb},
                                                   {"no_joueur_v2", std::to_string(no)},
                                                   {"no_fb_v2", fb}});
    }
}

// These steps add to the bar instead of setting it, so the services may finish in any order. From
// 12 after INIT, one report of each gives 12 + 1 + 1 + 1 + 10 + 2 = 27, and the texts after login
// bring it to 31.
void GameController::StepGameServiceComplete() { ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1); }
void GameController::StepFBComplete() { ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1); }
void GameController::StepNotifsComplete() { ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1); }
void GameController::StepLoginComplete() { ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 10); }
void GameController::StepPaymentsComplete() { ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 2); }

// --- reset and errors

void GameController::ResetGame() {
    ScreenLoader::NbLoading = 0;
    ScreenLoader::RemetsleFondLoading();
    // Without this, Init would refuse to run during an unfinished start-up.
    _initEnCours = false;
    Init();
    ScreenLoader::NbLoading = 1;
}

void GameController::ResetGameFromError(RetourServeur cas) {
    const int code = static_cast<int>(cas);
    platform::logLine(platform::LogLevel::Error, "[GameController] ResetGameFromError " + std::to_string(code));
    // The failure's dialog replaces the start-up: its time-out must not put the
    // no-connection dialog over it later; the player's answer starts again.
    SetTimeout::Remove(Callback::bindStatic<&GameController::TimeoutInit>());
    // Listeners hear of the failure before its dialog opens.
    OnResetGameFromError(cas);
    // Every listed code returns from its case, so only a value outside the list goes past the
    // switch. A code added to the enumeration needs its own line here.
    switch (cas) {
        case RetourServeur::MULTI_NAVIGATEUR: ShowErreurNavigateursMultiples(); return;
        case RetourServeur::WRONG_VERSION: ShowErreurVersion(); return;
        case RetourServeur::SITE_FERME: ShowErreurMaintenance(); return;
        case RetourServeur::SITE_DECO: ShowErreurMaintenance2(); return;
        case RetourServeur::SUCCESS:
        case RetourServeur::NO_XML_ID:
        case RetourServeur::ACTION_NON_VALIDE:
        case RetourServeur::JSON_DATA_ERROR:
        case RetourServeur::WRONG_XML:
        case RetourServeur::DECO: ShowErreurServeur(); return;
    }
    // A code the game does not know: the server error rather than no dialog
    // over a blocked exchange.
    Logger::LogError("[GameController] ResetGameFromError unknown result code", code);
    ShowErreurServeur();
}

void GameController::ShowErreurServeur() {
    PopUpsManager::InstancierPopUp(dialogueRacine(texte(ModelTexte::POPUP_ERREUR_SERVEUR_TITRE),
                                                  ModelTexte::POPUP_ERREUR_SERVEUR_TEXTE,
                                                  ModelTexte::POPUP_ERREUR_SERVEUR_BOUTON,
                                                  Callback::bindStatic<&GameController::ResetGame>(), true));
    // Blocks the exchange until the button runs ResetGame, whose Init lifts the mark.
    DoDeco();
}

void GameController::ShowErreurNavigateursMultiples() {
    PopUpsManager::InstancierPopUp(dialogueRacine(texte(ModelTexte::POPUP_ERREUR_NAVIGATEUR_TITRE),
                                                  ModelTexte::POPUP_ERREUR_NAVIGATEUR_TEXTE,
                                                  ModelTexte::POPUP_ERREUR_NAVIGATEUR_BOUTON,
                                                  Callback::bindStatic<&GameController::ResetGame>(), false));
    DoDeco();
}

// The button opens the store page instead of restarting, since a restart would still run the same
// version.
void GameController::ShowErreurVersion() {
    PopUpsManager::InstancierPopUp(dialogueRacine(texte(ModelTexte::POPUP_ERREUR_VERSION_TITRE),
                                                  ModelTexte::POPUP_ERREUR_VERSION_TEXTE_DROID,
                                                  ModelTexte::POPUP_ERREUR_VERSION_BOUTON,
                                                  Callback::bindStatic<&ouvrirPageStore>(), false));
}

void GameController::ShowErreurMaintenance() {
    ViewManager::AffichePopupSTD(std::nullopt, texte(ModelTexte::POPUP_ERREURSERVEUR_FERME),
                                 texte(ModelTexte::POPUP_ERREUR_SERVEUR_BOUTON),
                                 Callback::bindStatic<&GameController::ResetGame>(), true, {}, false,
                                 SFXManager::SonsSFX::BoutonError);
}

// Differs from ShowErreurMaintenance only in its text.
void GameController::ShowErreurMaintenance2() {
    ViewManager::AffichePopupSTD(std::nullopt, texte(ModelTexte::POPUP_ERREURSERVEUR_JEUXOUT),
                                 texte(ModelTexte::POPUP_ERREUR_SERVEUR_BOUTON),
                                 Callback::bindStatic<&GameController::ResetGame>(), true, {}, false,
                                 SFXManager::SonsSFX::BoutonError);
}

// With a callback, the button runs it and the game stays connected. Without one, the game is
// disconnected and the button restarts it.
void GameController::ShowPopupNoInternet(platform::Callback after) {
    // Read before the callback is moved into the dialog, because the answer is needed again
    // afterwards.
    const bool suite = static_cast<bool>(after);
    PopUpsManager::InstancierPopUp(dialogueRacine(
        texte(ModelTexte::POPUP_INTERNET_NEEDED_TITRE), ModelTexte::POPUP_INTERNET_NEEDED_TEXTE,
        ModelTexte::POPUP_INTERNET_NEEDED_BOUTON,
        suite ? std::move(after) : Callback::bindStatic<&GameController::ResetGame>(), true));
    if (!suite) DoDeco();
}

void GameController::ShowPopupDecoOK() {
    ScreenLoader::HideOverlay();
    // DoDeco may have withdrawn the permission, and this dialog must still appear.
    PopupAutorise = true;
    PopUpsManager::InstancierPopUp(dialogueRacine(texte(ModelTexte::POPUP_DECO_TITRE), ModelTexte::POPUP_DECO_TEXTE,
                                                  ModelTexte::POPUP_DECO_BOUTON,
                                                  Callback::bindStatic<&GameController::ResetGame>(), false));
}

// Freezes the game until Init: no pop-ups, server exchange, tickets or inactivity watch. The
// callers here request their dialog first, because PopupAutorise falls at once.
void GameController::DoDeco() {
    PopupAutorise = false;
    _isDeco = true;
    ControllerExternalData::SetIsDeco(true);
    StopLivraisonTickets();
    StopInactivityCheck();
}

// --- sound switches

void GameController::ToggleSound() {
    SharedObjects::SetEtatSon(!SharedObjects::EtatSon());
    SFXManager::SetVolume(SharedObjects::EtatSon() ? 1.f : 0.f);
    // Refreshes whatever displays the switch, since the setting may be shown in more than one
    // place.
    UpdateView();
}

void GameController::ToggleMusic() {
    SharedObjects::SetEtatMusic(!SharedObjects::EtatMusic());
    MusicManager::SetVolume(SharedObjects::EtatMusic() ? 1.f : 0.f);
    UpdateView();
}

void GameController::ToggleMusicAndSound() {
    // If either is on, both go off; they come on only when both were off. Music off with sound on
    // therefore gives silence.
    const bool nouvel = SharedObjects::EtatMusic() ? false : !SharedObjects::EtatSon();
    SharedObjects::SetEtatMusic(nouvel);
    SharedObjects::SetEtatSon(nouvel);
    SFXManager::SetVolume(nouvel ? 1.f : 0.f);
    MusicManager::SetVolume(nouvel ? 1.f : 0.f);
    UpdateView();
}

// One low measure is enough. The limits match QualitePour, so this is true exactly when that
// method would give 3 or less.
bool GameController::isSDDevice() {
    const auto& d = platform::Device::info();
    const int cote = _orientation == PORTRAIT ? d.screenWidth : d.screenHeight;
    return d.systemMemoryMB < 900 || d.graphicsMemoryMB < 400 || cote < 1000;
}

// Asks the application to quit, unlike DoDeco, which only cuts the exchange.
void GameController::Deco() {
    if (auto* e = platform::Engine::currentOrNull()) e->requestQuit();
}

void GameController::ResetBackground() {
    ChangeBackground(_vueActuelleId, _vueActuelleId == Scenes::Match3 ? ModelPartieMatch3::niveau : 0);
}

namespace {
// The level model refreshes the current screen through the shell.
[[maybe_unused]] const bool vueDonnee =
    (LevelLinks::RafraichirVue = platform::Callback::bindStatic<&GameController::UpdateView>(), true);
}  // namespace
