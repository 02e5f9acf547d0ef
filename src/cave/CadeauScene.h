#pragma once

namespace platform {
class GameObject;
}

// The gift screen's scene, built by code: the background, the gift's header
// and picture, the objects of its four modes and the PP board's templates,
// all drawn with the generated art.
class CadeauScene {
public:
    static void Build();
    // The board's templates, each one copy under `parent`.
    static platform::GameObject* Case(platform::GameObject* parent);
    static platform::GameObject* Piece(platform::GameObject* parent);
    static platform::GameObject* Jelly(platform::GameObject* parent);
    static platform::GameObject* Etoile(platform::GameObject* parent);
    static platform::GameObject* PieceBlanche(platform::GameObject* parent);
    static platform::GameObject* Eclaboussure(platform::GameObject* parent);
};
