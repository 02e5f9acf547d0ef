#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match3/rules/RecordingJellyTileView.h"
#include "match3/rules/RecordingPieceView.h"
#include "match3/runtime/BoardViews.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class BoardGrid;

// Board views with no scene behind them: every copy made is a recording view,
// kept with its template name and place, for tests and for boards run without
// a screen. Effects are bare objects named after their template.
class RecordingBoardViews : public BoardViews {
public:
    struct Made {
        std::string what;  // "floor dark", "floor light", a piece template name, "overlay 20", "block", "jelly"
        float x = 0;
        float y = 0;
        std::shared_ptr<RecordingPieceView> piece;     // pieces, overlays and the block
        std::shared_ptr<RecordingJellyTileView> tile;  // jelly tiles
        const PieceView* parent = nullptr;             // an overlay's piece
    };

    // The template names of a complete scene: "Item_" colour "_" type for the
    // mushroom and the five gift colours in types 1 to 3, Item_1_4 and Item_X_4.
    RecordingBoardViews();

    bool HasTemplate(const std::string& name) const override;
    void CreateFloorTile(bool dark, float x, float y) override;
    std::shared_ptr<PieceView> CreatePiece(const std::string& templateName, float x, float y) override;
    std::shared_ptr<PieceView> CreateOverlay(int slot, PieceView& piece, float x, float y) override;
    std::shared_ptr<PieceView> CreateBlock(float x, float y) override;
    std::shared_ptr<JellyTileView> CreateJellyTile(float x, float y) override;
    platform::GameObject* CreateEffect(const std::string& name, int layer, float x, float y) override;

    // The recorded copy whose view this is, or none.
    const Made* find(const PieceView* view) const;

    // The board as built, in three blocks of one line per board row:
    //   cells: "code=template" per cell ("612=block" for a block), then
    //          "+glace" / "+prison" for an overlay on the piece and "~" for a
    //          hidden piece (an empty cell);
    //   jelly: per tile P pink, G green, '.' hidden, '?' no tile;
    //   corners: per tile its four corners HD HG BD BG, each P, G or '.'.
    std::string Dump(BoardGrid& board) const;

    std::set<std::string> templates;
    std::vector<Made> made;
    // Effects as "name layer x y".
    std::vector<std::string> effects;
    // Their bare objects, which no effect of the screen ends: the board's host
    // destroys those still there when it goes.
    std::vector<platform::Ref<platform::GameObject>> effectObjects;
};
