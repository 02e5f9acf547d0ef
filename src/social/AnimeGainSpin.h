#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

class ChampiFX;
class RouleauxSpin;

// The slot machine's gain: the paying symbols are lifted out of their reels
// over a darkened screen, the amount slides in beside them, then the group
// flies to its counter and bursts there (steps 0 to 3, about 1.95 s). The
// symbols go back into their reels after the spin's last gain.
class AnimeGainSpin : public platform::Component {
public:
    static constexpr float ICONE_X = -110, TEXTE_X_DEPART = 245, TEXTE_X = 45;
    static constexpr float T_STEP0 = 0.3f, T_STEP2 = 0.35f, T_STEP3 = 0.8f, DELAI_COMPLIMENT = 0.05f, DELAI_FX = 0.2f;

    // Set by the scene.
    platform::Ref<platform::GameObject> overlay, rosace, groupeGain, champiFX;
    platform::Ref<platform::ui::RichTextLabel> texteGain;

    platform::Ref<platform::ui::RectTransform> rect_rosace, rect_groupeGain, rect_texteGain, rect_champiFX;
    platform::Ref<platform::ui::CanvasGroup> alpha_overlay, alpha_rosace, alpha_groupeGain;
    platform::Ref<ChampiFX> fx_champiFX;

    std::vector<std::int32_t> positions_anime;
    std::vector<platform::Ref<platform::GameObject>> icosAnime;
    std::int32_t ico_anime = 0;
    std::int32_t i_anime = 0;
    platform::Delegate<std::int32_t> onComplete_anime;
    bool isEnd_anime = false;
    bool IsPlaying = false;
    // By symbol: 1 gems, 2 mushrooms, 3 tokens, 4 and 5 the piggy bank.
    std::array<platform::ui::Vec2, 6> _targets{};
    platform::Ref<RouleauxSpin> rouleaux;
    std::int32_t stepActu = -1;
    float _time = 0;

    // The counters' positions (in this object's parent) and the reels; a
    // gain under way starts its step again towards the new positions.
    void Init(platform::ui::Vec2 champis, platform::ui::Vec2 tirelire, platform::ui::Vec2 gems, platform::ui::Vec2 jetons,
              RouleauxSpin* reels);
    void StartGain(const std::vector<std::int32_t>& positions, const std::string& gain, std::int32_t symbol,
                   platform::Delegate<std::int32_t> onComplete, bool isEnd, std::int32_t i);
    void clearTweens();

    void Step0();
    void Step1();
    void Step2();
    void Step3();
    void StepFin();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void lier();
    void complimente();
    void jouerFX();
    void rejouerEtape();
};
