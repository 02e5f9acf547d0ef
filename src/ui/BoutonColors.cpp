/*
 * Publishes the skin tables of one holder and dresses buttons from those static copies. Awake
 * registers the holder and InitFromRuntime copies its tables once; until then SetButtonColor
 * returns without drawing. Dressing sets the sprite and scale first, then the offsets that make up
 * for that scale.
 */
#include "ui/BoutonColors.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace {
std::shared_ptr<platform::ui::Sprite> entry(const BoutonColors::SpriteList& list, int i) {
    // A state table shorter than the colour list yields no sprite instead of a read past its end.
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? list[static_cast<std::size_t>(i)] : nullptr;
}
}  // namespace

void BoutonColors::Awake() {
    // A later holder changes nothing while the first one is registered.
    if (instance_) return;
    instance_ = this;
    InitFromRuntime();
}

void BoutonColors::InitFromRuntime() {
    BoutonColors* holder = instance_.get();
    if (IsInit || !holder) return;
    IsInit = true;
    s_textures_up = holder->textures_up;
    s_textures_over = holder->textures_over;
    s_textures_down = holder->textures_down;
    s_textures_disabled = holder->textures_disabled;
    s_buttons_sizes = holder->buttons_sizes;
}

void BoutonColors::ResetForTesting() {
    IsInit = false;
    s_textures_up.clear();
    s_textures_over.clear();
    s_textures_down.clear();
    s_textures_disabled.clear();
    s_buttons_sizes.clear();
    // With the holder forgotten and IsInit false, the next one to wake can publish its own tables.
    instance_ = nullptr;
}

void BoutonColors::SetButtonColor(platform::GameObject& bouton, platform::ui::Image& image, int color, int size,
                                  platform::ui::Image* shadow) {
    if (!IsInit) return;
    // The size is checked against the published table too, which may hold fewer than kSizeCount
    // factors.
    if (color < 0 || color >= kColorCount || size < 0 || size >= kSizeCount ||
        static_cast<std::size_t>(size) >= s_buttons_sizes.size()) {
        Logger::LogError("[BoutonColors] SetButtonColor hors limites", bouton.name(), color, size);
        return;
    }
    float k = s_buttons_sizes[static_cast<std::size_t>(size)];
    // Written as a negation so that NaN is caught along with zero and negative factors.
    if (!(k > 0)) {
        // A zero factor would divide by zero: draw the skin at its own size.
        Logger::LogError("[BoutonColors] facteur de taille nul", bouton.name(), size);
        k = 1;
    }
    image.setSprite(entry(s_textures_up, color));
    ExtensionsMethods::SetScale(image.rectTransform(), k);
    if (shadow) ExtensionsMethods::SetScale(shadow->rectTransform(), k);

    auto& br = platform::ui::RectTransform::of(bouton);
    const float w = br.rect().width, h = br.rect().height;
    // Extra size, as a share of the button's, that cancels the scale for a skin stretched over it.
    // With k = 0.5 and a width of 200, c is 1 and each side moves out by 100: 400 units at half
    // scale cover 200 again.
    const float c = 1 / k - 1;
    auto& ir = image.rectTransform();
    ir.setOffsetMin({-w * c / 2, -h * c / 2});
    ir.setOffsetMax({w * c / 2, h * c / 2});
    if (shadow) {
        auto& sr = shadow->rectTransform();
        // Same frame as the skin, but reaching 3 units further down and to the right so the shadow
        // shows.
        sr.setOffsetMin({-w * c / 2, -h * c / 2 - 3});
        sr.setOffsetMax({w * c / 2 + 3, h * c / 2});
    }
    if (auto* button = bouton.getComponent<platform::ui::Button>()) {
        platform::ui::Selectable::SpriteState st;
        st.highlightedSprite = entry(s_textures_over, color);
        st.pressedSprite = entry(s_textures_down, color);
        st.disabledSprite = entry(s_textures_disabled, color);
        button->setSpriteState(st);
    }
}
