/*
 * Places a board piece, hides it by alpha alone, and brings it back with a scale-in tween. IsDead
 * is updated even when the piece has no image.
 */
#include "cave/PieceType.h"

#include "app/SFXManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"

namespace tween = platform::tween;
using platform::ui::RectTransform;
using platform::ui::Vec2;

// Rows count from the top and the last row sits at y 0: with hauteur 3, row 0, rank 2 gives (200,
// -200).
Vec2 PieceType::Position(int row, int rank, int hauteur) {
    return {static_cast<float>(rank) * SizePiece, -static_cast<float>(hauteur - 1 - row) * SizePiece};
}

void PieceType::DIE() {
    IsDead = true;
    if (auto* img = PieceActuelle.get()) img->setAlpha(0);
}

void PieceType::Relive(int hauteur, platform::GameObject* (*star)(platform::GameObject*)) {
    IsDead = false;
    auto* img = PieceActuelle.get();
    if (!img) return;
    auto& rt = RectTransform::of(img->gameObject());
    // A growth tween still running would fight the scale reset below.
    tween::kill(&rt);
    rt.setAnchoredPosition(Position(Row, Rank, hauteur));
    rt.setLocalScale({0, 0, 1});
    tween::scale(rt, 1, 0.29f).setEase(tween::Ease::OutBack, 1.28f);
    if (star) {
        if (platform::GameObject* fx = star(&img->gameObject())) {
            auto& f = RectTransform::of(*fx);
            f.setAnchoredPosition({0, 0});
            f.setLocalScale({1, 1, 1});
        }
    }
    img->setAlpha(1);
    SFXManager::PlayFX(SFXManager::SonsSFX::JellyApparait);
}
