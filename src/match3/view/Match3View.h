#pragma once
#include <array>
#include <memory>
#include <vector>

#include "app/ImageLoader.h"
#include "app/ScreenBehaviour.h"
#include "match3/runtime/BoardFrame.h"
#include "match3/runtime/CreationTableau.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

// The match-3 screen, on the root of the match-3 scene (Match3Scene): it
// preloads the level's image and music (and its neighbours') behind the
// loading screen, starts the level music, fades in and hands over to the
// level controller; it saves the level in progress when the application
// loses focus, pauses or quits.
class Match3View : public Views::ScreenBehaviour<Match3View> {
public:
    // The largest scale the board may take on this screen.
    static inline float& ScaleMax = BoardFrame::ScaleMax;
    // True before the first start and between a stop and the next start.
    static inline bool FirstLaunch = true;
    // The tracks preloaded for every level: bonus x2, bonus x3, piggy-bank gain, victory.
    static const std::array<int, 4>& MUSICS_TO_LOAD();
    // The last level.
    static constexpr int NIVEAU_MAX = 14;
    // Seconds between the later of the image and music completions and readiness.
    static constexpr float DelaiPret = 1.0f;
    // Seconds between the level image and its showing behind the board.
    static constexpr float DelaiFond = 0.2f;
    static constexpr float DelaiChangeBg = 1.0f;

    // The screen's board canvases; entry 1 is the board canvas.
    std::vector<platform::Ref<platform::ui::RectTransform>> CanvasTableau;
    // The screen's own background image and the canvas group it fades with.
    platform::Ref<platform::ui::Image> UIPortraitFond;
    platform::Ref<platform::ui::CanvasGroup> FondCanvas;
    // The board manager on "Canvas".
    platform::Ref<::CreationTableau> CreationTableau;

    float progress_images = 0, progress_musics = 0;
    bool complete_images = false, complete_musics = false;
    int fakeImage = 0;

    // The piece size wanted on this screen, in centimetres, from its diagonal.
    static float MaxTaillePiece();
    static float MaxTaillePiece(float diagonaleInches);
    void CalculerScaleMax();

    // The level whose image is shown: a lost level shown again takes its old level's.
    static int NiveauImage();
    // The address of level n's image; empty when the table has none.
    static std::string UrlImage(int n);
    // The tracks the preparation preloads with its callbacks, then those it preloads without.
    static std::vector<int> MusiquesAPrecharger(int niveau);
    static std::vector<int> MusiquesVoisines(int niveau);

    void SceneStart() override;
    void OrientationChanged() override;
    void SetOrientation(int type) override;
    void ResolutionChanged() override;
    void UpdateView() override;
    void ScriptsAUpdate() { UpdateView(); }
    platform::Task PrepareView() override;
    void StartView() override;
    float StopView() override;

    void LoadNextImages();
    void preloadPrevAndNextMusics();
    void ImageLoaded(const TexturePtr& texture);
    void onProgressImages(float progress);
    void onProgressMusics(float progress);
    void onCompleteMusics();
    void CheckPreloadIsDone();
    void LoadImageChoisie(int Choix);
    void ChangeBg(const TexturePtr& texture);
    void ChangeBgDiffere();

    ImageLoader* imageLoaderOrNull() const { return imageLoader.get(); }

protected:
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void chargerFond();
    std::unique_ptr<ImageLoader> imageLoader;
    TexturePtr fondEnAttente_;
};
