#include "app/GameController.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/AbsView.h"
#include "app/MusicManager.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ViewManager.h"
#include "app/Vues.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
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
}

void GameController::Start() {
    if (Instance != this || _started) return;
    _started = true;
    _popupManager = gameObject().getComponent<PopUpsManager>();
}

void GameController::Update() {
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
    PopUpsManager::CloseAllPopUp();
    StopLivraisonTickets();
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
    refreshers().clear();
}
