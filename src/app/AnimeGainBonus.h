#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/SFXManager.h"
#include "net/BonusDuJour.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class Templates;
}  // namespace platform
namespace platform::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class RichTextLabel;
class Sprite;
}  // namespace platform::ui

// The full-screen gain animation every gain of the game plays (daily bonus,
// purchases, shares, token gifts, cave unlocks, ranking rewards): the amount
// flies from where it was won to the centre over a rosette, then bursts away.
// One instance per screen, built from the "AnimeGainBonus" template; the first
// one that wakes is `Instance`.
//
// A caller never loses its completion: a restart runs the replaced completion
// before it starts the new gain, a screen without an instance runs it on the
// next timer step (with a log line), and an instance destroyed while it plays
// hands its completion on the same way. Shares, token gifts, the shop and the
// cave clear their busy flags there and would stay locked otherwise.
class AnimeGainBonus : public platform::Component {
public:
    enum class TypeGain : int { CHAMPIGNON = 0, JETON = 1, GEM = 2, TIRELIRE = 3 };
    using SonsSFX = SFXManager::SonsSFX;

    // The icon of a daily bonus: its first amount above 0, tokens when none is.
    static TypeGain TypeDuBonus(const BonusDuJour& bonus);

    static inline platform::Ref<AnimeGainBonus> Instance;
    static constexpr const char* NomTemplate = "AnimeGainBonus";
    static constexpr int ORDRE_ANIME = 200, ORDRE_REPOS = 19;
    // Times of the steps after the start, and of the end.
    static constexpr float T_STEP1 = 0.5f, T_STEP2 = 1.8f, T_STEP3 = 2.15f, T_FIN = 2.95f;

    platform::Ref<platform::ui::Canvas> canvas;
    platform::Ref<platform::GameObject> overlay, rosace, groupeGain;
    platform::Ref<platform::ui::Image> imageGain;
    platform::Ref<platform::ui::RichTextLabel> texteGain;
    platform::Ref<platform::ui::RectTransform> rect_rosace, rect_groupeGain, rect_texteGain, rect_imageGain;
    platform::Ref<platform::ui::CanvasGroup> alpha_overlay, alpha_rosace, alpha_groupeGain;
    platform::Ref<platform::GameObject> from_anime;
    std::shared_ptr<platform::ui::Sprite> icosGem, icosCochon, icosJeton, icosChampi;
    TypeGain ico_anime = TypeGain::GEM;
    platform::Callback onComplete_anime;
    SonsSFX sfx_toplay = SonsSFX::None;

    // Plays a gain on the screen's instance. `from` null starts it at the
    // centre; `sfx` None plays no opening sound.
    static void StartAnimeGain(platform::GameObject* from, const std::string& gain, TypeGain id_ico,
                               platform::Callback onComplete, SonsSFX sfx);
    // The same on this instance; isEnd and i do not change the animation.
    void StartGain(platform::GameObject* from, const std::string& gain, TypeGain id_ico, platform::Callback onComplete,
                   bool isEnd, int i, SonsSFX sfx);
    void Step0();
    void Step1();
    void Step2();
    void Step3();
    void StepFin();
    void Complimente();
    void clearTweens();
    void PrepareCanvasForAnime();
    void ResetCanvas();
    bool EnCours() const { return enCours_; }

    // The template's tree: a full-screen object with its own canvas under
    // `parent` (a screen's root canvas). Registers the template when needed.
    static platform::GameObject* Instancier(platform::GameObject* parent);
    static void RegisterTemplate(platform::Templates& templates);
    // The shell's gem gain (the web profile page's reward).
    static void InstallShellServices();
    // Completions waiting for the next timer step (no instance, instance gone).
    static void LivrerCompletionsEnAttente();
    static void ResetForTesting();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void differer(platform::Callback cb);
    void lier();
    bool enCours_ = false;
    static inline std::vector<platform::Callback> enAttente_;
};
