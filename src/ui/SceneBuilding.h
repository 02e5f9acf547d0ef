#pragma once
#include <string>

#include "platform/GameObject.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"

class BoutonBase;

// Small helpers for scenes built by code: rect objects, stretched children and
// images of the generated art, labels that fit their box.
namespace SceneBuilding {

inline platform::ui::Color rgb(int r, int g, int b, float a = 1) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// A child with a rect of the given size at an anchored position.
platform::GameObject* rect(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 size,
                           platform::ui::Vec2 pos, bool active = true);
// Anchors o's rect to its parent's whole rect.
void stretch(platform::GameObject* o);
platform::GameObject* stretched(platform::GameObject* parent, const std::string& name);
// An image of the named art on o, sliced when the sprite has borders.
platform::ui::Image* addImage(platform::GameObject* o, const std::string& sprite,
                              platform::ui::Color color = platform::ui::Color::white());
// A centred label on o that keeps its text inside its box: it shrinks down to
// 60 % of its size before it overflows.
platform::ui::RichTextLabel* addLabel(platform::GameObject* o, const std::string& text, float size,
                                      platform::ui::Color color, bool wrap = true,
                                      const std::string& material = "BubCyrilic_OutlineShadow");
// Sets the range a label shrinks in (from max down to min) where 60 % reads badly.
platform::ui::RichTextLabel* fitSizes(platform::ui::RichTextLabel* l, float min, float max, bool wrap);
// Pins o's rect to one point of its parent, with the given pivot.
void anchorAt(platform::GameObject* o, platform::ui::Vec2 anchor, platform::ui::Vec2 pivot);
// Keeps a stretched child x from its parent's sides and y from its top and bottom.
void inset(platform::GameObject* o, float x, float y);
// How a skinned button differs between the dialogs, the screens and the
// level's HUD. The defaults are a screen's button: shadow, skin in its colour,
// icon, one-line label, click zone.
struct ButtonStyle {
    int colour = -1;       // the skin's colour; -1: the plain white skin, coloured later
    int icon = -1;         // the icon shown; -1: a blank one until the kit sets one
    float iconSide = 60;   // the icon's square before the kit fits it
    float fontSize = 20;   // the label's size, and the smallest it shrinks to
    float fontMin = 12;
    std::string material = "BubCyrilic_Butons";
    platform::ui::Vec2 labelPadding{16, 8};
    bool shadow = true;
    bool thinBorder = false;   // the small skin, as on the HUD
    bool iconOnly = false;     // no label laid out beside the icon
    int iconMaxSize = 0;       // 0: the kit's own
    int iconMarginRight = -1;  // -1: the kit's own
    // Built asleep and put back as it was once every part is in place; the
    // dialogs' buttons are built as they stand.
    bool asleepWhileBuilt = true;
    std::string iconName = "Icon";
    std::string textName = "Text";
};
// Makes o a skinned button of the given size: shadow, skin, icon, label,
// click zone and its BoutonBase, as the style gives them.
BoutonBase* skinnedButton(platform::GameObject* o, platform::ui::Vec2 size, const ButtonStyle& style);
// A screen's skinned button under parent, awake, in its colour and with its
// icon; fontSize 0 makes it icon only. Its label shrinks down to shrink times
// its size.
BoutonBase* screenButton(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 size,
                         platform::ui::Vec2 pos, int colour, int icon, float fontSize, float shrink);
// A skinned button as the dialogs carry it; its label shrinks from 40 % of
// its height down to 24 % and keeps clear of the skin's rounded edge. asleep:
// built and returned inactive, for the caller to wake once its parts are set.
platform::GameObject* dialogButton(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 size,
                                   platform::ui::Vec2 pos, bool asleep,
                                   platform::ui::RichTextLabel** labelOut = nullptr);
// A dialog button, awake, in one of the button colours.
BoutonBase* colouredButton(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 size,
                           platform::ui::Vec2 pos, int colour);

}  // namespace SceneBuilding
