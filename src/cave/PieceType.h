#pragma once
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"

// One piece cell of a gift's PP board: the piece's image, which the board
// shows while the row's fill reaches its column and hides otherwise.
struct PieceType {
    static constexpr float SizePiece = 100;

    platform::Ref<platform::ui::Image> PieceActuelle;
    int Row = 0;
    int Rank = 0;
    bool IsDead = false;

    bool _IsDead() const { return IsDead; }
    // Hidden: fully transparent, where it stands.
    void DIE();
    // Back home at scale 0, growing in with a star; the sound of a new piece.
    // star: the star effect's template, or null.
    void Relive(int hauteur, platform::GameObject* (*star)(platform::GameObject* parent));
    // The cell's anchored position in a board of `hauteur` rows.
    static platform::ui::Vec2 Position(int row, int rank, int hauteur);
};
