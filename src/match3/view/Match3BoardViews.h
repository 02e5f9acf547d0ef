#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "match3/runtime/BoardViews.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// The match-3 scene's board views: copies of the scene's templates in its
// board layers. The piece list is searched by "first name that contains", so
// its names are kept unique as prefixes; slots 20, 21 and 22 hold the ice and
// prison overlays and the block.
class Match3BoardViews : public BoardViews {
public:
    // The piece list: slots 0..19 the pieces, then the overlays and the block.
    std::vector<std::string> MyPieces;
    std::string CaseClaire = "CaseClaire";
    std::string CaseSombre = "CaseSombre";
    std::string JellyTile = "JellyTile";
    // The floor-tile layer, the piece stock and the jelly layer.
    platform::Ref<platform::GameObject> Plateau;
    platform::Ref<platform::GameObject> Stock;
    platform::Ref<platform::GameObject> Jelly;
    // The layers effects go to, by CreationTableau's layer numbers.
    std::array<platform::Ref<platform::GameObject>, 5> Layers{};

    bool HasTemplate(const std::string& name) const override;
    void CreateFloorTile(bool dark, float x, float y) override;
    std::shared_ptr<PieceView> CreatePiece(const std::string& templateName, float x, float y) override;
    std::shared_ptr<PieceView> CreateOverlay(int slot, PieceView& piece, float x, float y) override;
    std::shared_ptr<PieceView> CreateBlock(float x, float y) override;
    std::shared_ptr<JellyTileView> CreateJellyTile(float x, float y) override;
    platform::GameObject* CreateEffect(const std::string& name, int layer, float x, float y) override;
    void EndEffect(platform::GameObject& fx) override;
    platform::GameObject* PieceObject(PieceView& piece) override;
    void ClearBoard() override;

private:
    // The floor and jelly tiles made since the last ClearBoard.
    std::vector<platform::Ref<platform::GameObject>> boardTiles_;
    // The first piece-list name (slots 0..19) that contains name; "" when none.
    std::string findPiece(const std::string& name) const;
    // A copy of a template under parent at (x, y), scale 1, z 0; null when it cannot be made.
    platform::GameObject* copy(const std::string& templateName, platform::GameObject* parent, float x, float y) const;
};
