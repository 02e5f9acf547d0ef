#pragma once
#include <memory>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/Sprite.h"

namespace platform::ui {

// A sprite drawn in a rect: whole, nine-sliced, or partly filled.
//  - fillAmount is kept as set and clamped to 0..1 when drawn;
//  - horizontal and vertical fills grow from the origin edge;
//  - radial fills sweep round a corner (90), an edge's middle (180) or the centre
//    (360), from the origin, clockwise or not.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins, by method: Horizontal Left/Right; Vertical Bottom/Top; Radial90
    // BottomLeft, TopLeft, TopRight, BottomRight; Radial180 and Radial360 Bottom,
    // Left, Top, Right for 180 and Bottom, Right, Top, Left for 360.
    enum Origin { OriginLeft = 0, OriginRight = 1, OriginBottom = 0, OriginTop = 1 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void setType(Type t) { type_ = t; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool v) { preserveAspect_ = v; }
    bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool v) { fillCenter_ = v; }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float f) { fillAmount_ = f; }
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool v) { fillClockwise_ = v; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void setPixelsPerUnitMultiplier(float v) { ppuMultiplier_ = v > 0.01f ? v : 0.01f; }

    // Shown in place of the sprite while set (a button's state sprites).
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_; }
    void setOverrideSprite(std::shared_ptr<Sprite> s) { overrideSprite_ = std::move(s); }
    // The override when set and alive, else the sprite.
    const std::shared_ptr<Sprite>& activeSprite() const;
    // A sprite that is absent or destroyed counts as none.
    bool hasSprite() const;
    // Sizes the rect to the sprite in canvas units.
    void setNativeSize();

    void buildMesh(UiMesh& out) const override;
    std::shared_ptr<Texture> mainTexture() const override;
    Vec2 preferredSize() const override;

    // The rect actually drawn (the rect, narrowed when the aspect is preserved).
    Rect drawingRect() const;

private:
    void buildSliced(UiMesh& out, Rect r, Rect uv, Color c) const;
    void buildFilled(UiMesh& out, Rect r, Rect uv, Color c) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    float ppuMultiplier_ = 1;
};

}  // namespace platform::ui
