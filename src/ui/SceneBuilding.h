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
// A skinned button as the dialogs carry it (shadow, skin, icon, text, click
// zone and its BoutonBase); its label shrinks from 40 % of its height down to
// 24 % and keeps clear of the skin's rounded edge. asleep: built and returned
// inactive, for the caller to wake once its parts are set.
platform::GameObject* dialogButton(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 size,
                                   platform::ui::Vec2 pos, bool asleep,
                                   platform::ui::RichTextLabel** labelOut = nullptr);
// A dialog button, awake, in one of the button colours.
BoutonBase* colouredButton(platform::GameObject* parent, const std::string& name, platform::ui::Vec2 size,
                           platform::ui::Vec2 pos, int colour);

}  // namespace SceneBuilding
