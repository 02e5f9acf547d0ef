#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/Scenes.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class RichTextLabel;
class Sprite;
}  // namespace platform::ui

class IframeZN;

// The loading screen, shown over everything while the game starts and while a
// screen changes, with a progress bar that follows a step model; and the owner
// of four full-screen layers others switch: the input-blocking overlay, the
// loading overlay, the network-error overlay and the web page canvas. One
// instance; its working state is process-wide.
class ScreenLoader : public platform::Component {
public:
    template <class T>
    using Ref = platform::Ref<T>;

    // --- scene references
    Ref<platform::ui::Canvas> _loader;
    Ref<platform::ui::Canvas> _overlay;
    Ref<platform::ui::Canvas> _overlayLoading;
    Ref<platform::ui::Canvas> _iFrame;
    Ref<platform::ui::Canvas> _overlayConnection;
    Ref<platform::ui::RectTransform> _iFrameRect;
    Ref<platform::ui::RichTextLabel> _loadingText;
    Ref<platform::ui::Image> _progressBar;
    Ref<platform::GameObject> _loaderGroup;
    Ref<platform::ui::RichTextLabel> _debug;
    Ref<platform::ui::RectTransform> TitreZn;
    std::shared_ptr<platform::ui::Sprite> FondHome, FondLoading;
    Ref<platform::ui::Image> FondLoaderImage;
    Ref<platform::ui::CanvasGroup> LoaderAlpha;
    Ref<platform::ui::RichTextLabel> LoadingWord;
    Ref<platform::GameObject> MusiquesAgreables;
    Ref<platform::ui::RichTextLabel> MusiquesAgreables_titre, MusiquesAgreables_texte1, MusiquesAgreables_texte2;
    Ref<platform::ui::Image> FondParDessus;
    Ref<platform::ui::RichTextLabel> TexteJoue;
    // On the input-blocking overlay: the loading overlay's dimming and its
    // running dots, shown once the overlay has stayed up a moment, so a
    // player who waits on a request sees the game is waiting.
    Ref<platform::GameObject> _attente;
    std::array<Ref<platform::ui::Image>, 3> _attentePoints;
    static constexpr double DELAI_ATTENTE_VISIBLE = 0.75;

    static inline ScreenLoader* Instance = nullptr;

    // --- process-wide state
    static inline int _nbStepsLoading = 0;
    static inline bool _isLoading = false;
    static inline float _percLoading = 0;
    static inline int _stepActuLoading = 0;
    static inline bool FakeLoading = false;
    static inline float _passedTimeLoadingStep = 0;
    static inline float _maxTimeLoadingStep = 20;
    static inline Scenes _VueActuelle = Scenes::Loading;
    static inline bool HasAnEffect = false;
    static inline std::optional<std::string> lastText;
    static inline int NbLoading = 0;
    static inline bool isStartupScreen = false;
    static inline bool IsOutFocused = false;
    static inline float _progress = 0;

    // --- preparations
    static void PrepareInit();
    static void PrepareChargementDeVueAppelServeur(int add);
    static void PrepareChargementDeVueSimple();

    // --- progress
    static int StepActuLoading() { return _stepActuLoading; }
    // Also restarts the time spent in the step.
    static void SetStepActuLoading(int value);
    static float ProgressActu() { return _percLoading; }
    static void SetProgressActu(float value);
    static float Progress() { return _progress; }
    static void SetProgress(float value);
    // The percentage text ("7%" .. "100%").
    static void SetText(const std::string& value);
    static std::string Text();

    // --- the loading screen
    static void ShowLoader(Scenes value, bool startupScreen);
    static void ShowLoaderFast(bool smoothie, bool startupScreen);
    static void HideLoader(bool fromPause);
    static void UpdateTextes();
    static void RemetsleFondLoading();
    static void RemetLecranDroit();

    // --- the layers
    static void ShowOverlay();
    static void HideOverlay();
    static void ShowOverlayLoading();
    static void HideOverlayLoading();
    static void AfficheErrReseau();
    static void MasqueErrReseau();
    static void ShowIframe();
    static void HideIframe();
    static bool OverlayShown();
    static bool OverlayLoadingShown();
    static bool ErrReseauShown();
    // The waiting mark of the input-blocking overlay is on screen.
    static bool AttenteShown();
    static Ref<platform::ui::RectTransform> GetIframeRect();
    // The frame chrome on the web page canvas (null without one).
    static IframeZN* GetIframe();

    // Tests only: the process-wide state as at launch.
    static void ResetForTesting();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;

private:
    static void setLayer(Ref<platform::ui::Canvas> ScreenLoader::*layer, bool on);
    static bool layerShown(Ref<platform::ui::Canvas> ScreenLoader::*layer);
    static void prepare(bool simulated, int steps);
    void elementsParChargement();
    // The waiting mark follows the input-blocking overlay's time up.
    void suivreAttente();
    double overlayDepuis_ = 0;
    void placeTitre();
    void fondCouvert();
    void loaderCache();
    void setFond(const std::shared_ptr<platform::ui::Sprite>& sprite);
    void setLoaderActive(bool on);
};
