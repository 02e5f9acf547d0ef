#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "app/ScreenBehaviour.h"
#include "platform/Ref.h"
#include "social/SocialViewElements.h"
#include "social/SocialVue.h"

class AnimeGainSpin;
class RouleauxSpin;

// The social hub: the counters, the slot machine and its reels, in a portrait
// and a landscape set. It forwards the controller's orders to both sets, moves
// the reels into the machine of the orientation shown and tells the gain
// animation where each counter stands.
class SocialView : public Views::ScreenBehaviour<SocialView>, public SocialVue {
public:
    // Set by the scene.
    platform::Ref<platform::GameObject> Go_rouleaux;
    platform::Ref<AnimeGainSpin> animeGainSpin;
    platform::Ref<platform::GameObject> containerRouleauxPortrait, containerRouleauxPaysage;
    // Tests fix the reels' start symbols and extra turns; otherwise the clock seeds them.
    static inline std::optional<std::uint64_t> graineRouleaux;

    platform::Ref<RouleauxSpin> rouleaux;
    std::unique_ptr<SocialViewElements> elements_portrait, elements_paysage;

    void OrientationChanged() override;
    void ResolutionChanged() override;
    void UpdateView() override;
    void StartView() override;
    float StopView() override;

    void DisableBoutons() override;
    void EnableBoutons() override;
    void SetChampis(std::int32_t value) override;
    void SetGems(std::int32_t value) override;
    void SetJetons(std::int32_t value) override;
    void SetTirelire(std::int32_t value) override;
    void StartRouleaux() override;
    void StopRouleaux(std::int32_t s1, std::int32_t s2, std::int32_t s3) override;
    void StartGain(const std::vector<std::int32_t>& positions, const std::string& gain, std::int32_t symbol,
                   platform::Delegate<std::int32_t> onComplete, bool isEnd, std::int32_t i) override;
    void Reset() override;

    // The element set of the orientation shown.
    SocialViewElements* ElementsActuels() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void _rouleauxEnd();
    void cibler();
    template <class F>
    void lesDeux(F f) {
        if (elements_portrait && elements_paysage) {
            f(*elements_portrait);
            f(*elements_paysage);
        }
    }
};
