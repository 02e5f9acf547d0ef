#pragma once
#include <memory>
#include <string>

#include "match3/rules/JellyTileView.h"
#include "match3/rules/PieceView.h"

namespace platform {
class GameObject;
}

// The scene's side of building a board: copies of the floor tiles, piece
// templates, overlays, the block, jelly tiles and effects, placed at anchored
// positions in the board's layers. The match-3 scene gives real objects; tests
// record what was made.
class BoardViews {
public:
    // Template list slots of the overlays and the block.
    static constexpr int SlotGlace = 20;
    static constexpr int SlotPrison = 21;
    static constexpr int SlotBlock = 22;

    virtual ~BoardViews() = default;

    // Whether the scene has a piece template whose name contains this text.
    virtual bool HasTemplate(const std::string& name) const = 0;
    // A dark (i + j odd) or light floor tile under the floor layer.
    virtual void CreateFloorTile(bool dark, float x, float y) = 0;
    // A copy of the first piece template whose name contains templateName,
    // under the piece stock at scale 1; none when the scene has no such template.
    virtual std::shared_ptr<PieceView> CreatePiece(const std::string& templateName, float x, float y) = 0;
    // The ice (SlotGlace) or prison (SlotPrison) overlay as a child of the piece.
    virtual std::shared_ptr<PieceView> CreateOverlay(int slot, PieceView& piece, float x, float y) = 0;
    // The block (SlotBlock) under the piece stock.
    virtual std::shared_ptr<PieceView> CreateBlock(float x, float y) = 0;
    // The jelly tile of a cell under the jelly layer.
    virtual std::shared_ptr<JellyTileView> CreateJellyTile(float x, float y) = 0;
    // Removes the floor and jelly tiles made for the boards before: a new board
    // (the next level, the next round) makes its own.
    virtual void ClearBoard() {}
    // A copy of a named effect template in one of the board's layers (the
    // layer numbers of CreationTableau), at scale 1 and z 0; none when the scene lacks it.
    virtual platform::GameObject* CreateEffect(const std::string& name, int layer, float x, float y) = 0;
    // Lets an effect made above that waits for the end of its blast (the double
    // mushroom's) end now.
    virtual void EndEffect(platform::GameObject& /*fx*/) {}
    // The scene object that shows a piece, for an effect that flies from it;
    // none for a piece with no object on screen.
    virtual platform::GameObject* PieceObject(PieceView& /*piece*/) { return nullptr; }
};
