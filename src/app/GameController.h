#pragma once
#include <array>
#include <string>
#include <string_view>

#include "app/Scenes.h"
#include "net/RetourServeur.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/DeviceInfo.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/ui/Vector.h"

namespace Views {
class AbsView;
}
class PopUpsManager;

// The root controller, kept across scene loads: the view refresh, the error
// reset and the screen switching (the current screen's exit, the loading
// screen, the asynchronous scene load, the new screen's preparation and start;
// one change at a time). Its state is process-wide.
class GameController : public platform::Component {
public:
    using Scenes = ::Scenes;
    static constexpr int PORTRAIT = 0;
    static constexpr int LANDSCAPE = 1;

    static inline GameController* Instance = nullptr;
    static inline platform::Ref<PopUpsManager> _popupManager;

    // --- view refresh
    // The current screen, the pop-up manager, the loading screen's texts and
    // every registered refresher.
    static void UpdateView();
    // Registered once per (target, method); a refresher dies with its target.
    static void AddViewRefresher(const platform::Callback& refresh);
    static void RemoveViewRefresher(const platform::Callback& refresh);

    // --- reset and errors
    // Restarts the whole start-up (splash, shell reset, INIT) without
    // reloading the built-in texts.
    static void ResetGame();
    // The dialog of a reply result code; a code outside the known ones takes
    // the server-error dialog. OnResetGameFromError hears each call first.
    static void ResetGameFromError(RetourServeur cas);
    static inline platform::Delegate<RetourServeur> OnResetGameFromError;
    static void ShowErreurServeur();
    static void ShowErreurNavigateursMultiples();
    static void ShowErreurVersion();
    static void ShowErreurMaintenance();
    static void ShowErreurMaintenance2();
    // With a follow-up its button runs it and the game stays connected;
    // without one the button resets and the game is disconnected at once.
    static void ShowPopupNoInternet(platform::Callback after);
    static void ShowPopupDecoOK();
    // Disconnected: no requests, only forced pop-ups, no watches. Init undoes it.
    static void DoDeco();
    static bool IsDeco() { return _isDeco; }
    // The address of the game's page in the app store.
    static inline std::string URL_STORE = "https://play.google.com/store/apps/details?id=com.zanfora.match3";

    // --- start-up state read by the screens, the loader and the pop-ups
    static inline bool _started = false;
    static inline bool _initEnCours = false;
    static inline bool _initOk = false;
    static inline bool _firstSplash = true;
    static inline bool InitCanceled = true;
    static inline bool _txtLoaded = false;
    static inline bool PopupAutorise = true;
    static inline bool _appReady = false;
    static bool TxtReady() { return _txtLoaded; }
    static constexpr std::array<std::string_view, 4> Langues{"en", "fr", "de", "it"};
    static inline std::string DeviceLang = "en";
    static constexpr float TIMEOUT_INIT = 20;

    // The launch: splash, attribution, built-in texts, then Init. Once. The
    // game's boot scene runs it from the behaviour's start (LaunchOnStart);
    // the shell's demos and tests drive the shell by hand.
    static void Launch();
    static inline bool LaunchOnStart = false;
    // The built-in texts of the saved or the device's language, then Init.
    static void PreloadOfflineTexts();
    // The language of the start-up: the saved "langue" when it is one of the
    // game's, else the system language's, else English.
    static std::string ChoisirLangue();
    // (Re)starts the start-up: resets the shell and sends INIT. Ignored while
    // a start-up runs.
    static void Init();
    // Handed the INIT reply (once per start-up).
    static void _initComplete();
    // The login flow is about to send its login: the start-up time-out stops.
    static void OnBeforeActionLogin();
    // The login reply and the store are done: waits for the texts.
    static void LoginComplete();
    static void _textesReadyAfterLogin();
    static void TimeoutInit();
    static void StepGameServiceComplete();
    static void StepFBComplete();
    static void StepNotifsComplete();
    static void StepLoginComplete();
    static void StepPaymentsComplete();

    // --- sound switches
    static void ToggleSound();
    static void ToggleMusic();
    static void ToggleMusicAndSound();
    // The low-end device test (memory, screen side).
    static bool isSDDevice();
    // Quits the application.
    static void Deco();
    static void ResetBackground();

    // --- screen switching
    static inline Scenes _vueActuelleId = Scenes::None;
    static Views::AbsView* _vueActuelle() { return vueActuelle_.get(); }
    static inline bool IsFirstView = false;
    static inline bool changingView = false;
    static inline bool isViewHiding = false;
    static inline bool isViewHided = false;
    static inline bool isViewloading = false;

    static bool CanChangeView();
    static void PreparerFermetureDeVue();
    static void AfficherVue(Scenes id);
    static void OnViewAwake();
    static void AfficheHomeSiPasDeVue();
    static void LoaderAffiche();
    static void LoaderHide();
    // The screen of an id, from its class's Instance as its feature gave it
    // (ScreenViews); null when there is none.
    static Views::AbsView* VueDe(Scenes id);
    // Passes a per-screen background to the device; nothing on this platform.
    static void ChangeBackground(Scenes scene, int num);

    // --- ticket deliveries (the screens of the cave, the gifts and the level)
    static inline bool _mustLivreTickets = false;
    static inline float _ticketsTime = 0;
    static void StartLivraisonTickets();
    static void StopLivraisonTickets();

    // --- main-loop watchdogs: inactivity, pause and focus, readiness, quality
    static constexpr float TIME_BEFORE_WARNING = 180;
    static constexpr float TIME_BEFORE_DECO = 600;
    static constexpr float TIME_BEFORE_DECO_WITHOUT_INACTIVITY_CHECK = 600;
    static constexpr float TIME_BEFORE_DECO_UNFOCUS = 25;
    static constexpr float DELAI_INTERVAL_LIVRAISON = 84;
    static inline double lastRealTime = -1;
    static inline bool _mustCheckInactivity = false;
    // Seconds without input; negative during a grace period.
    static inline float _inactiveTime = 0;
    static inline float _lastMouseX = 0, _lastMouseY = 0;
    static inline bool _alerteDeco = false;
    static inline bool _isDeco = false;
    // The focus-return test runs: changes of the count show no dialog.
    static inline bool _inactiveTimeFromTestFocusIn = false;
    static inline bool _livraisonTicketsPaused = false;
    static inline double timeFocusOut = 0;

    static float InactiveTime() { return _inactiveTime; }
    // Stores the count and runs the warning and disconnection thresholds.
    static void SetInactiveTime(float v);
    static void StartInactivityCheck();
    static void StopInactivityCheck();
    // Ten more minutes before the warning (a store purchase under way).
    static void ExtendInactivityCheck();
    static void LivrerTickets();
    // The application paused, out of focus or covered by a web page.
    static bool isPaused() { return _isPaused; }
    static void SetIsPaused(bool p);
    static void IFrameOpened();
    static void IFrameClosed();
    // Whether a link from outside can be acted on now.
    static bool AppIsReady();
    static void AutoQuality();
    // The level for a device: memory caps it, the screen's short side sets it.
    static int QualitePour(int memoireMB, int memoireGraphiqueMB, int cote);
    // The per-frame step of the watchdogs.
    static void VeilleFrame();

    // --- orientation and resolution
    static int Orientation() { return _orientation; }
    static void SetOrientation(int value);
    static void ChangeOrientation(int value);
    static void CheckRatio();
    static void MyResolutionChangeCode();
    // The screen-metric events' handlers, subscribed by Init.
    static void MyOrientationChangeCode(platform::DeviceOrientation orientation);
    static void MyResolutionChange(platform::ui::Vec2 size);
    static void CallResolutionChanged();
    static void ForceRefreshResolution() { CallResolutionChanged(); }
    static inline bool mustCallResolutionChanged = false;

    // Tests only: every static back to its launch value.
    static void ResetForTesting();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    static void checkInactivity(float delta);
    static void livraisonTickets(float delta);
    static void fermerAlerteInactivite();
    static inline bool _isPaused = false;
    static void StartSplashAnim();
    static void finSplash();
    static void textesHorsLigneLus();
    static inline bool _launched = false;
    static constexpr float SPLASH_DUREE = 2.4f;  // 0.4 s still, then the 2 s zoom
    static void finSortieDeVue();
    static void sortieMasquee();
    static void demarrerChargementScene();
    static platform::Task chargementScene(Scenes id);
    static void demarrerPreparation();
    static platform::Task preparation();
    static void ViewReady();
    // Two keys: the late call and the one after the next frame are both kept.
    static void relancerResolutionChanged();
    static void relancerResolutionChangedApresFrame();

    static inline platform::Ref<Views::AbsView> vueActuelle_;
    static inline int _orientation = PORTRAIT;
};
