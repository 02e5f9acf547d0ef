#include "app/GameController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AbsView.h"
#include "app/ComportementsIFramesMobile.h"
#include "app/IronSourceIntegration.h"
#include "app/ShellServices.h"
#include "app/MusicManager.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "app/Vues.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ControllerExternalData.h"
#include "net/ModelTexte.h"
#include "net/PHP_Base.h"
#include "net/SharedObjects.h"
#include "platform/DeviceInfo.h"
#include "platform/ui/Input.h"
#include "platform/Engine.h"
#include "platform/Log.h"

using platform::Callback;

namespace {
std::vector<platform::Callback>& refreshers() {
    static std::vector<platform::Callback> list;
    return list;
}
}  // namespace

void GameController::AddViewRefresher(const platform::Callback& refresh) {
    auto& l = refreshers();
    if (std::find(l.begin(), l.end(), refresh) == l.end()) l.push_back(refresh);
}

void GameController::RemoveViewRefresher(const platform::Callback& refresh) {
    auto& l = refreshers();
    l.erase(std::remove(l.begin(), l.end(), refresh), l.end());
}

void GameController::UpdateView() {
    if (auto* v = vueActuelle_.get()) v->UpdateView();
    if (auto* m = PopUpsManager::Instance) m->UpdateView();
    ScreenLoader::UpdateTextes();
    auto& l = refreshers();
    l.erase(std::remove_if(l.begin(), l.end(), [](const platform::Callback& c) { return !c.alive(); }), l.end());
    // A refresh may register or remove others: run a copy.
    const auto copie = l;
    for (const auto& c : copie) c();
}

void GameController::ResetGameFromError(RetourServeur cas) {
    platform::logLine(platform::LogLevel::Error,
                      "[GameController] ResetGameFromError " + std::to_string(static_cast<int>(cas)));
    OnResetGameFromError(cas);
}

// --- the behaviour

void GameController::Awake() {
    if (Instance && Instance != this) {
        gameObject().engine().destroy(&gameObject());
        return;
    }
    Instance = this;
    gameObject().engine().dontDestroyOnLoad(&gameObject());
    ViewManager::InstallerServices();
}

void GameController::Start() {
    if (Instance != this || _started) return;
    _started = true;
    _popupManager = gameObject().getComponent<PopUpsManager>();
}

void GameController::Update() {
    if (Instance != this) return;
    VeilleFrame();
    if (mustCallResolutionChanged && vueActuelle_) {
        mustCallResolutionChanged = false;
        vueActuelle_->ResolutionChanged();
        SetTimeout::Add(Callback::bindStatic<&GameController::relancerResolutionChangedApresFrame>(), 0.001f);
    }
}

void GameController::OnDestroy() {
    if (Instance == this) {
        Instance = nullptr;
        _started = false;
    }
}

void GameController::Init() {
    SetTimeout::Remove(Callback::bindStatic<&GameController::finSortieDeVue>());
    SetTimeout::Remove(Callback::bindStatic<&GameController::sortieMasquee>());
    SetTimeout::Remove(Callback::bindStatic<&GameController::demarrerPreparation>());
    SetTimeout::Remove(Callback::bindStatic<&GameController::ViewReady>());
    PopupAutorise = true;
    ComportementsIFramesMobile::CloseIFrame(true);
    ViewManager::Reset();
    PopUpsManager::CloseAllPopUp();
    StopLivraisonTickets();
    StopInactivityCheck();
    _livraisonTicketsPaused = false;
    _alerteDeco = false;
    _isDeco = false;
    ControllerExternalData::SetIsDeco(false);
    changingView = isViewHiding = isViewHided = isViewloading = false;
    _appReady = false;
    ChangeBackground(Scenes::Loading, 0);
    ScreenLoader::PrepareInit();
    ScreenLoader::HideOverlay();
}

// --- switching

bool GameController::CanChangeView() {
    return !changingView && !isViewHided && !isViewHiding && !InitCanceled;
}

void GameController::PreparerFermetureDeVue() {
    isViewHiding = true;
    isViewHided = false;
    float duree = 0;
    if (auto* v = vueActuelle_.get()) duree = v->StopView();
    if (duree > 0.01f)
        SetTimeout::Add(Callback::bindStatic<&GameController::finSortieDeVue>(), duree);
    else
        finSortieDeVue();
}

void GameController::finSortieDeVue() {
    MusicManager::StopMusic();
    ChangeBackground(Scenes::Loading, 0);
    ScreenLoader::ShowLoader(_vueActuelleId, false);
    SetTimeout::Add(Callback::bindStatic<&GameController::sortieMasquee>(), 0.3f);
}

void GameController::sortieMasquee() {
    isViewHided = true;
    if (changingView && !isViewloading) demarrerChargementScene();
}

void GameController::AfficherVue(Scenes id) {
    if (!_started || !Instance || changingView) return;
    changingView = true;
    StopLivraisonTickets();
    ScreenLoader::FakeLoading = false;
    ScreenLoader::SetStepActuLoading(ScreenLoader::StepActuLoading() + 1);
    ScreenLoader::_VueActuelle = id;
    _vueActuelleId = id;
    if (!isViewHiding) PreparerFermetureDeVue();
    if (isViewHided && !isViewloading) demarrerChargementScene();
}

void GameController::demarrerChargementScene() {
    if (!Instance) return;
    isViewloading = true;
    Instance->gameObject().engine().startTask(Instance, chargementScene(_vueActuelleId));
}

platform::Task GameController::chargementScene(Scenes id) {
    auto load = platform::Engine::current().scenes().loadSceneAsync(std::string(ScenesName(id)));
    while (!load->isDone || !isViewHided) {
        ScreenLoader::SetProgressActu(load->progress);
        co_await platform::NextFrame{};
    }
    ScreenLoader::SetProgressActu(load->failed ? 0 : 1);
}

void GameController::OnViewAwake() {
    SetTimeout::Add(Callback::bindStatic<&GameController::demarrerPreparation>(), 0.5f);
}

void GameController::demarrerPreparation() {
    if (!Instance) return;
    Instance->gameObject().engine().startTask(Instance, preparation());
}

Views::AbsView* GameController::VueDe(Scenes id) {
    switch (id) {
        case Scenes::Home: return HomeView::Instance;
        case Scenes::Match3: return Match3View::Instance;
        case Scenes::Cadeaux: return CadeauxView::Instance;
        case Scenes::CadeauxLock: return CadeauxLockView::Instance;
        case Scenes::Cadeau: return CadeauView::Instance;
        case Scenes::Social: return SocialView::Instance;
        case Scenes::PreCaverne: return PreCadeauxView::Instance;
        case Scenes::AchatPP: return AchatPPView::Instance;
        case Scenes::Caverne_Vainqueurs: return Caverne_VainqueursView::Instance;
        default: return nullptr;
    }
}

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
    if (id != Scenes::Home && id != Scenes::Social) StartLivraisonTickets();
    vueActuelle_ = vue;
    // The preparation dies with its screen, so it never runs on a freed one.
    platform::Engine::current().startTask(vue, vue->PrepareView());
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

void GameController::ViewReady() {
    ScreenLoader::HideLoader(false);
    if (auto* v = vueActuelle_.get()) {
        v->SetOrientation(_orientation);
        MyResolutionChangeCode();
        v->UpdateView();
        SetTimeout::Add(Callback::bind<&Views::AbsView::DoStartView>(v), 0.25f);
    }
    ChangeBackground(_vueActuelleId, _vueActuelleId == Scenes::Match3 ? ModelPartieMatch3::niveau : 0);
    _appReady = true;
    changingView = isViewHiding = isViewHided = isViewloading = false;
    if (IsFirstView) {
        IsFirstView = false;
        ViewManager::AfficheStartupPopups();
    }
}

void GameController::AfficheHomeSiPasDeVue() {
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
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void GameController::VeilleFrame() {
    const double now = platform::Engine::current().time().realtimeSinceStartup;
    if (lastRealTime < 0) lastRealTime = now;
    checkInactivity(static_cast<float>(now - lastRealTime));
    livraisonTickets(static_cast<float>(platform::Engine::current().time().deltaTime));
    lastRealTime = now;
}

void GameController::checkInactivity(float delta) {
    if (!_mustCheckInactivity || _isDeco) return;
    SetInactiveTime(_inactiveTime + delta);
    if (_alerteDeco || _isDeco) return;
    const auto souris = platform::ui::Input::mousePosition();
    if (platform::ui::Input::anyKeyDownThisFrame()) {
        SetInactiveTime(0);
    } else {
        const float dx = souris.x - _lastMouseX, dy = souris.y - _lastMouseY;
        if (std::sqrt(dx * dx + dy * dy) > 0.1f) SetInactiveTime(0);
    }
    _lastMouseX = souris.x;
    _lastMouseY = souris.y;
}

void GameController::SetInactiveTime(float v) {
    _inactiveTime = v;
    if (_isDeco || _inactiveTimeFromTestFocusIn) return;
    if (v >= TIME_BEFORE_DECO) {
        _alerteDeco = false;
        if (auto* vue = vueActuelle_.get()) vue->PauseView();
        ViewManager::AffichePopupSTD(std::nullopt, texte(ModelTexte::POPUP_INACTIVITY_DECO),
                                     texte(ModelTexte::POPUP_DECO_BOUTON),
                                     Callback::bindStatic<&GameController::ResetGame>(), true, {}, false,
                                     SFXManager::SonsSFX::PopupSTD);
        DoDeco();
        MusicManager::StopMusic();
        // Dropped by the exchange, being disconnected: the server learns nothing more.
        ControllerExternalData::SendAction(std::make_shared<PHP_Base>(ActionsServeur::DECO), false);
    } else if (!_alerteDeco && v >= TIME_BEFORE_WARNING) {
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

void GameController::StopInactivityCheck() { _mustCheckInactivity = false; }

void GameController::ExtendInactivityCheck() { SetInactiveTime(-TIME_BEFORE_DECO); }

void GameController::livraisonTickets(float delta) {
    if (!_mustLivreTickets || _livraisonTicketsPaused) return;
    _ticketsTime += delta;
    if (_ticketsTime >= DELAI_INTERVAL_LIVRAISON) {
        _ticketsTime = 0;
        LivrerTickets();
    }
}

void GameController::LivrerTickets() {
    ControllerExternalData::SendAction(std::make_shared<PHP_Base>(ActionsServeur::LIVRAISON_TICKETS), false);
}

void GameController::OnApplicationFocus(bool focused) {
    if (Instance == this) SetIsPaused(!focused);
}

void GameController::OnApplicationPause(bool paused) {
    if (Instance == this) SetIsPaused(paused);
}

void GameController::SetIsPaused(bool p) {
    if (p == _isPaused) return;
    _isPaused = p;
    MusicManager::SetVolume(!SharedObjects::EtatMusic() ? 0.f : (p ? 0.1f : 1.f));
    const double now = platform::Engine::current().time().realtimeSinceStartup;
    if (p) {
        timeFocusOut = now;
        auto& services = ShellServices::Get();
        if (services.AchatEnCours() || services.FacebookOccupe() || ComportementsIFramesMobile::HasIframe() ||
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
    VeilleFrame();
    const double absence = now - timeFocusOut;
    if (!_isDeco && absence <= TIME_BEFORE_DECO_WITHOUT_INACTIVITY_CHECK && _inactiveTime < TIME_BEFORE_DECO_UNFOCUS) {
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
        VeilleFrame();
        if (_inactiveTime >= 20) return false;
    }
    if (_inactiveTime >= 20) return false;
    return _appReady;
}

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
    if (q != platform::Device::qualityLevel()) platform::Device::setQualityLevel(q);
}

void GameController::DoDeco() {
    PopupAutorise = false;
    _isDeco = true;
    ControllerExternalData::SetIsDeco(true);
    StopLivraisonTickets();
    StopInactivityCheck();
}

void GameController::ResetGame() {
    ScreenLoader::NbLoading = 0;
    ScreenLoader::RemetsleFondLoading();
    Init();
    ScreenLoader::NbLoading = 1;
}

void GameController::ToggleSound() {
    SharedObjects::SetEtatSon(!SharedObjects::EtatSon());
    SFXManager::SetVolume(SharedObjects::EtatSon() ? 1.f : 0.f);
    UpdateView();
}

void GameController::ToggleMusic() {
    SharedObjects::SetEtatMusic(!SharedObjects::EtatMusic());
    MusicManager::SetVolume(SharedObjects::EtatMusic() ? 1.f : 0.f);
    UpdateView();
}

void GameController::ToggleMusicAndSound() {
    const bool on = SharedObjects::EtatMusic() ? false : !SharedObjects::EtatSon();
    SharedObjects::SetEtatMusic(on);
    SharedObjects::SetEtatSon(on);
    SFXManager::SetVolume(on ? 1.f : 0.f);
    MusicManager::SetVolume(on ? 1.f : 0.f);
    UpdateView();
}

// --- orientation and resolution

void GameController::SetOrientation(int value) {
    if (value != _orientation) ChangeOrientation(value);
}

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
    SetTimeout::Add(Callback::bindStatic<&GameController::CallResolutionChanged>(), 0.1f);
    CheckRatio();
}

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

void GameController::relancerResolutionChangedApresFrame() { relancerResolutionChanged(); }

void GameController::ResetForTesting() {
    Instance = nullptr;
    _popupManager = nullptr;
    _started = false;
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
