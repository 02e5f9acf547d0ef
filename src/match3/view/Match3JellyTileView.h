#pragma once
#include <array>
#include <initializer_list>

#include "match3/rules/JellyTileView.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

// A jelly tile copy on the match-3 board: its image takes the tile shape of a
// jelly region (pink or green set), its children CornerHD, CornerHG, CornerBD,
// CornerBG (pink) and the same names ending in "Vert" (green) fill the inner
// corners of a region.
class Match3JellyTileView : public JellyTileView {
public:
    explicit Match3JellyTileView(platform::GameObject& object);

    // The corner child's name: "CornerHD", or "CornerHDVert" for the green one.
    static const char* CornerName(Corner corner, bool green);
    // The sides (1 top, 2 bottom, 4 left, 8 right) a tile shape joins.
    static int SidesOf(int kind);

    platform::GameObject* object() const { return object_.get(); }

    void SetAlpha(float alpha) override;
    void SetSprite(int kind, bool pinkSet) override;
    void EnableCorner(Corner corner, int whichOne) override;
    void DisableCorner(Corner corner) override;
    void PopIn(float seconds) override;

private:
    void showCorner(Corner corner, bool green, bool shown);
    platform::GameObject* cornerObject(Corner corner, bool green);
    static std::size_t cornerSlot(Corner corner, bool green) { return static_cast<std::size_t>(corner) * 2 + (green ? 1 : 0); }

    platform::Ref<platform::GameObject> object_;
    platform::Ref<platform::ui::Image> image_;
    // Every explosion repaints the whole jelly layer, and two colour bombs
    // blast dozens of cells a frame: the corner children are found by name
    // once, a corner is only switched when it changes (only this view
    // switches them), and a sprite the tile already shows is not looked up again.
    std::array<platform::Ref<platform::GameObject>, 8> corners_;
    std::array<signed char, 8> cornerShown_ = {-1, -1, -1, -1, -1, -1, -1, -1};  // -1: not known yet
    int shownSprite_ = -1;  // kind * 2 + pink set, -1 before the first
    const platform::ui::Sprite* shownPtr_ = nullptr;
};
