#pragma once
#include "match3/rules/PieceView.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class Match3PieceLanding;

// A piece, overlay or block copy on the match-3 board: its image takes the
// board's piece sprite table (index 0..20, ArtCatalog::boardPieceSprite), its
// child "Glow" is the hint glow. Everything reads as gone once the object is.
class Match3PieceView : public PieceView {
public:
    explicit Match3PieceView(platform::GameObject& object);

    platform::GameObject* object() const { return object_.get(); }
    // The last sprite index set, -1 before any.
    int sprite() const { return sprite_; }

    bool Exists() const override;
    void SetAlpha(float alpha) override;
    float Alpha() const override;
    void SetWhiteTransparent() override;
    void SetSprite(int index) override;
    void SetAnchoredPosition(float x, float y) override;
    float AnchoredX() const override;
    float AnchoredY() const override;
    void ShowGlow(bool shown) override;
    void TweenTo(float x, float y, float seconds) override;
    void PlayEffect(const char* name, float seconds) override;
    void Destroy() override;
    void KillTweens(bool complete) override;
    // Tweened landing steps (Match3PieceLanding on the piece's object).
    void PlayLanding(const std::vector<LandingStep>& steps, platform::Delegate<bool> done) override;
    bool Landing() const;

private:
    Match3PieceLanding* landing() const;

    platform::ui::RectTransform* rect() const;

    platform::Ref<platform::GameObject> object_;
    platform::Ref<platform::ui::Image> image_;
    platform::Ref<Match3PieceLanding> landing_;
    int sprite_ = -1;
};
