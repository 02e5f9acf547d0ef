#pragma once
#include <memory>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform::ui {
class Image;
class Sprite;
}  // namespace platform::ui

// The skins of the skinned buttons: one sprite per colour and state, one size
// factor per border size. The first holder to wake publishes its tables once
// for the run; the published tables are copies, so they outlive the holder.
class BoutonColors : public platform::Component {
public:
    enum BoutonColor : int { BLEU = 0, JAUNE = 1, ORANGE = 2, ROUGE = 3, VERT = 4, ROSE = 5, CLOSE = 6 };
    enum BoutonSize : int { UNDEFINED = -1, BIG = 0, MEDIUM = 1, SMALL = 2 };
    static constexpr int kColorCount = 7;
    static constexpr int kSizeCount = 3;

    using SpriteList = std::vector<std::shared_ptr<platform::ui::Sprite>>;

    static BoutonColors* Instance() { return instance_.get(); }

    SpriteList textures_up, textures_over, textures_down, textures_disabled;
    std::vector<float> buttons_sizes;

    static inline bool IsInit = false;
    static inline SpriteList s_textures_up, s_textures_over, s_textures_down, s_textures_disabled;
    static inline std::vector<float> s_buttons_sizes;

    // Dresses a button: skin sprite, scale and offsets for the border size, the
    // shadow laid the same way, and the toolkit button's state sprites.
    static void SetButtonColor(platform::GameObject& bouton, platform::ui::Image& image, int color, int size = BIG,
                               platform::ui::Image* shadow = nullptr);
    static void InitFromRuntime();
    // Unpublishes the tables (tests).
    static void ResetForTesting();

protected:
    void Awake() override;

private:
    static inline platform::Ref<BoutonColors> instance_;
};
