/*
 * Carries the match-3 screen from preloading to teardown. PrepareView starts the image and music
 * loads; each side feeds half of Progress and raises its own flag, and the side that finishes
 * second schedules CheckPreloadIsDone, which sets IsDone. StartView then plays the level track,
 * fades the screen in and starts ControllerM3, whose OnBeforeUnload is called on stop, focus loss,
 * pause and quit. Delayed steps go through SetTimeout with callbacks bound to this object, so
 * OnDestroy has to remove them.
 */
#include "match3/view/Match3View.h"

#include <cmath>

#include "app/GameController.h"
#include "app/MusicManager.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/LevelSocial.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/UITexts.h"
#include "net/ParamServeur.h"
#include "platform/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Sprite.h"
#include "ui/ResolutionUtils.h"

using platform::Callback;

const std::array<int, 4>& Match3View::MUSICS_TO_LOAD() {
    static const std::array<int, 4> pistes{MusicManager::MUSIC_BONUS_X2, MusicManager::MUSIC_BONUS_X3,
                                           MusicManager::MUSIC_GAIN_TIRELIRE, MusicManager::MUSIC_VICTORY};
    return pistes;
}

// The bounds are strict and tested in rising order, so a diagonal exactly on a bound takes the
// next band: 9.9 inches gives 1.2 cm and 10 gives 1.5 cm. From 60 inches up the size stays at 6
// cm.
float Match3View::MaxTaillePiece(float d) {
    if (d < 10) return 1.2f;
    if (d < 13) return 1.5f;
    if (d < 20) return 1.8f;
    if (d < 30) return 2.1f;
    if (d < 40) return 2.6f;
    if (d < 50) return 3.5f;
    if (d < 60) return 5.1f;
    return 6.0f;
}

float Match3View::MaxTaillePiece() { return MaxTaillePiece(Utilities::ResolutionUtils::DeviceDiagonalSizeInInches()); }

void Match3View::CalculerScaleMax() {
    // Anything missing or not finite keeps the previous limit.
    if (CanvasTableau.size() < 2 || !CanvasTableau[1]) return;
    const int largeur = platform::ui::Screen::width();
    if (largeur <= 0) return;
    // Centimetres become inches, then screen pixels through the DPI, then canvas units through the
    // ratio of canvas width to screen width; the scale is that size over 100. For a 12-inch screen
    // at 254 DPI, 1536 pixels wide with a 768-unit canvas: 1.5 / 2.54 * 254 = 150 pixels, 1.5
    // after the division, 0.75 after the ratio.
    const float s = (MaxTaillePiece() / 2.54f) * Utilities::ResolutionUtils::DPI() / 100.0f *
                    (CanvasTableau[1]->rect().width / static_cast<float>(largeur));
    if (std::isfinite(s) && s > 0) ScaleMax = s;
}

int Match3View::NiveauImage() {
    if (ModelPartieMatch3::Move() <= 0 && ModelPartieMatch3::infos_old && !ModelPartieMatch3::plan.empty())
        return ModelPartieMatch3::infos_old->niveau;
    return ModelPartieMatch3::niveau;
}

std::string Match3View::UrlImage(int n) {
    const auto& urls = ParamServeur::URL_IMAGES_MATCH3;
    // Entry 0 is the common start of each address, so level numbers begin at 1 and level 0 has no
    // image. With 15 entries, levels 1 to 14 pass; an empty table rejects every level, so urls[0]
    // is never read from it.
    if (n < 1 || n >= static_cast<int>(urls.size())) return {};
    return urls[0] + urls[static_cast<std::size_t>(n)];
}

std::vector<int> Match3View::MusiquesAPrecharger(int niveau) {
    std::vector<int> l(MUSICS_TO_LOAD().begin(), MUSICS_TO_LOAD().end());
    if (niveau >= 0 && niveau <= NIVEAU_MAX) l.push_back(MusicManager::MusiqueNiveau(niveau));
    return l;
}

std::vector<int> Match3View::MusiquesVoisines(int L) {
    // Only the neighbours inside the track table.
    std::vector<int> l;
    // Each side is tested on its own, so the ends give one neighbour: level 14 yields only 13 and
    // level 0 only 1.
    if (L + 1 >= 0 && L + 1 <= NIVEAU_MAX) l.push_back(MusicManager::MusiqueNiveau(L + 1));
    if (L - 1 >= 0 && L - 1 <= NIVEAU_MAX) l.push_back(MusicManager::MusiqueNiveau(L - 1));
    return l;
}

void Match3View::SceneStart() {
    if (CanvasTableau.size() > 1 && CanvasTableau[1])
        if (auto* scaler = CanvasTableau[1]->gameObject().getComponent<platform::ui::CanvasScaler>())
            scaler->setReferenceResolution({768, 1024});
    if (auto* own = gameObject().getComponent<platform::ui::CanvasScaler>()) own->setReferenceResolution({768, 1024});
    ResolutionChanged();
    if (FondCanvas) FondCanvas->setAlpha(0);
    ControllerM3::vue = this;
    ControllerM3::Init();
}

void Match3View::SetOrientation(int type) {
    if (ui_portrait) ui_portrait->SetActive(type == PORTRAIT);
    if (UIPortraitFond) UIPortraitFond->gameObject().SetActive(type == PORTRAIT);
    if (type != __orientation) {
        __orientation = type;
        OrientationChanged();
    }
    UpdateView();
}

void Match3View::OrientationChanged() { platform::logLine(platform::LogLevel::Info, "OrientationChanged " + std::to_string(__orientation)); }

void Match3View::ResolutionChanged() {
    CalculerScaleMax();
    if (CreationTableau) CreationTableau->MajScale();
}

void Match3View::UpdateView() { UITexts::HaveToUpdate = true; }

platform::Task Match3View::PrepareView() {
    IsDone = false;
    Progress = 0;
    progress_images = progress_musics = 0;
    // The flags are cleared before any load starts because a load can end at once: for a level
    // with no image, LoadNextImages calls ImageLoaded before it returns, and a later reset would
    // lose that completion.
    complete_images = complete_musics = false;
    if (!imageLoader) imageLoader = std::make_unique<ImageLoader>();
    LoadNextImages();
    const int niveau = ModelPartieMatch3::niveau;
    if (MusicManager::manager) {
        MusicManager::PreloadMusics(MusiquesAPrecharger(niveau), platform::Delegate<float>::bind<&Match3View::onProgressMusics>(this),
                                    Callback::bind<&Match3View::onCompleteMusics>(this));
        preloadPrevAndNextMusics();
    } else {
        // No music player on this build: nothing to wait for.
        onProgressMusics(1);
        onCompleteMusics();
    }
    // An empty queue never reports done: only a queue with neighbours is waited for.
    while (imageLoader && imageLoader->InQueue() + (imageLoader->IsLoading ? 1 : 0) > 0 && !imageLoader->IsDone)
        co_await platform::NextFrame{};
    // Ends the task at least one frame after it began. The view's IsDone is not awaited here: it
    // comes from CheckPreloadIsDone on its own timer.
    co_await platform::NextFrame{};
}

void Match3View::preloadPrevAndNextMusics() {
    for (int piste : MusiquesVoisines(ModelPartieMatch3::niveau)) MusicManager::PreloadMusics({piste}, {}, {});
}

void Match3View::LoadNextImages() {
    if (!imageLoader) imageLoader = std::make_unique<ImageLoader>();
    const int L = NiveauImage();
    const std::string url = UrlImage(L);
    if (url.empty()) {
        // No image for this level: it goes on without one rather than holding the loading screen.
        Logger::LogError("[Match3View] no image for level", L);
        onProgressImages(1);
        ImageLoaded(nullptr);
        return;
    }
    ImageLoader::LoadImageLevel(url, ImageLoader::OnComplete::bind<&Match3View::ImageLoaded>(this),
                                platform::Delegate<float>::bind<&Match3View::onProgressImages>(this));
    // Neighbour images are queued without callbacks, so they move neither Progress nor the flags.
    // L has an address here, so L - 1 is inside the table too once L exceeds 1; L + 1 may run past
    // its end and is tested.
    if (L > 1) imageLoader->AddToPreload(UrlImage(L - 1), {}, {}, true, false, true, true);
    if (L <= 13 && !UrlImage(L + 1).empty()) imageLoader->AddToPreload(UrlImage(L + 1), {}, {}, true, false, true, true);
}

void Match3View::ImageLoaded(const TexturePtr& texture) {
    complete_images = true;
    ControllerM3::InstanciationNewLevelFX();
    if (texture) {
        // The bound callback carries no argument, so the picture waits in this field until
        // chargerFond takes it; a picture arriving within the delay replaces the one waiting.
        fondEnAttente_ = texture;
        SetTimeout::Add(Callback::bind<&Match3View::chargerFond>(this), DelaiFond);
    }
    // With the music still loading nothing is scheduled here: onCompleteMusics sees
    // complete_images and does it instead.
    if (complete_musics) SetTimeout::Add(Callback::bind<&Match3View::CheckPreloadIsDone>(this), DelaiPret);
}

void Match3View::chargerFond() {
    // The level's picture behind the board, on the board canvas's background.
    TexturePtr t = std::move(fondEnAttente_);
    if (!t || CanvasTableau.size() < 2 || !CanvasTableau[1]) return;
    if (platform::GameObject* fond = CanvasTableau[1]->gameObject().findChild("FondPortrait"))
        if (auto* img = fond->getComponent<platform::ui::Image>()) {
            img->setSprite(platform::ui::Sprite::fromTexture(t));
            img->setColor(platform::ui::Color::white());
        }
}

void Match3View::onProgressImages(float p) {
    progress_images = p;
    // Each side weighs half: images at 0.4 with the music finished give 0.7.
    Progress = (progress_images + progress_musics) * 0.5f;
}

void Match3View::onProgressMusics(float p) {
    progress_musics = p;
    Progress = (progress_images + progress_musics) * 0.5f;
}

void Match3View::onCompleteMusics() {
    complete_musics = true;
    if (complete_images) SetTimeout::Add(Callback::bind<&Match3View::CheckPreloadIsDone>(this), DelaiPret);
}

// Reads the flags again instead of assuming success, because PrepareView may have cleared them
// during the delay; IsDone then stays false until the new loads end.
void Match3View::CheckPreloadIsDone() { IsDone = complete_musics && complete_images; }

void Match3View::StartView() {
    GameController::ChangeBackground(Scenes::Match3, ModelPartieMatch3::niveau);
    FirstLaunch = false;
    if (ModelPartieMatch3::niveau >= 0 && ModelPartieMatch3::niveau <= NIVEAU_MAX)
        MusicManager::PlayMusic(MusicManager::MusiqueNiveau(ModelPartieMatch3::niveau));
    if (FondCanvas) {
        // Stops a fade still running, so that two tweens do not drive the same alpha.
        platform::tween::kill(FondCanvas.get());
        platform::tween::fade(*FondCanvas, 1, 0.25f);
    }
    ControllerM3::start();
    if (ControllerM3::MyElements) ControllerM3::MyElements->UpdateElements();
    LevelSocial::StartFlows();
}

float Match3View::StopView() {
    if (CreationTableau)
        SetTimeout::Remove(Callback::bind<&::CreationTableau::PollJellies>(CreationTableau.get()));
    LevelSocial::StopFlows();
    ControllerM3::OnBeforeUnload();
    FirstLaunch = true;
    return 0;
}

void Match3View::LoadImageChoisie(int Choix) {
    fakeImage = Choix;
    const std::string url = UrlImage(Choix);
    if (url.empty()) return;
    ImageLoader::LoadImageLevel(url, ImageLoader::OnComplete::bind<&Match3View::ChangeBg>(this),
                                platform::Delegate<float>::bind<&Match3View::onProgressImages>(this));
}

void Match3View::ChangeBg(const TexturePtr& texture) {
    // Going through ImageLoaded puts the picture behind the board after DelaiFond; the screen's
    // own background follows after DelaiChangeBg and reads fakeImage at that moment, so a newer
    // choice made meanwhile is the one shown.
    ImageLoaded(texture);
    SetTimeout::Add(Callback::bind<&Match3View::ChangeBgDiffere>(this), DelaiChangeBg);
}

void Match3View::ChangeBgDiffere() { GameController::ChangeBackground(Scenes::Match3, fakeImage); }

void Match3View::Update() {
    // Runs on each update, so hiding the board canvas elsewhere lasts only until the next one.
    if (CanvasTableau.size() > 1 && CanvasTableau[1]) CanvasTableau[1]->gameObject().SetActive(true);
}

void Match3View::OnApplicationFocus(bool focused) {
    if (!focused) ControllerM3::OnBeforeUnload();
}

void Match3View::OnApplicationPause(bool paused) {
    if (paused) ControllerM3::OnBeforeUnload();
}

void Match3View::OnApplicationQuit() { ControllerM3::OnBeforeUnload(); }

void Match3View::OnDestroy() {
    // These timers hold a callback to this view and would run on a destroyed object if left in
    // place.
    SetTimeout::Remove(Callback::bind<&Match3View::CheckPreloadIsDone>(this));
    SetTimeout::Remove(Callback::bind<&Match3View::chargerFond>(this));
    SetTimeout::Remove(Callback::bind<&Match3View::ChangeBgDiffere>(this));
    if (imageLoader) imageLoader->Dispose();
    imageLoader.reset();
    Match3ViewElements::Oublier();
    ScreenBehaviour::OnDestroy();
}
