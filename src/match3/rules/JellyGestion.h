#pragma once
#include <functional>
#include <memory>

#include "match3/rules/BoardGrid.h"
#include "match3/rules/Grid.h"
#include "match3/rules/JellyTileView.h"
#include "platform/Component.h"

// The jelly layer of the board: counts the cells to colour, tests the win,
// keeps the pending jelly each cell takes when it next explodes, and draws one
// tile per cell whose shape and corner pieces outline the jelly regions.
// The building operation runs on the component the level screen carries; the
// grids live on the current board (BoardGrid), so a rebuild starts clean.
class JellyGestion : public platform::Component {
public:
    static constexpr int Pink = 0;
    static constexpr int Green = 1;
    static constexpr int Empty = -1;
    static constexpr int NothingPending = BoardGrid::NothingPending;
    // What the counts answer while no board exists.
    static constexpr int NoBoardCount = 1500;

    // Tile shapes, by the sides on which a tile joins its neighbours; the value
    // indexes the pink and the green sprite sets (3 to 6 are never chosen).
    enum KindOfJelly {
        J0_A = 0, J0_B, J0_BD, J0_CBD, J0_CGB, J0_CHD, J0_CHG, J0_D, J0_G, J0_GB, J0_GBD,
        J0_H, J0_HBD, J0_HD, J0_HG, J0_HGB, J0_HGBD, J0_HGD, J0_SidesHoriz, J0_SidesVerti,
        KindCount
    };
    // Side bits of a neighbourhood.
    static constexpr int Top = 1, Bottom = 2, Left = 4, Right = 8;
    // The shape of a jelly tile whose matching sides are the given bits.
    static KindOfJelly ShapeForSides(int sides);

    // Where tiles go, set with the screen.
    float PositionDepartx = 250;
    float PositionDeparty = -10;
    // Makes the tile of cell [i, j] at the anchored position (x, y); the screen
    // installs it (the tile template under the board's tile parent).
    using TileFactory = std::function<std::shared_ptr<JellyTileView>(int i, int j, float x, float y)>;
    TileFactory EmptyJelly;

    // The current board's tiles, pending values and shown values (empty grids
    // while no board exists).
    static Grid<std::shared_ptr<JellyTileView>>& MyArrayofJellies();
    static Grid<int>& MyJelliestype();
    static Grid<int>& MyArrayOfJelliesStockValues();
    static inline bool IsInitialized = false;

    // Builds the layer for the current board.
    void InitializeM3();

    // Reports the win when asked and the board is full, then redraws.
    static void UpdateMoiToutCaTuSerasBrave(bool TestWin);
    static bool JellyFull();
    // Cells to colour: every cell but blocks and the cells that take no jelly
    // (case 0); also the gauge's total. NoBoardCount while no board exists.
    static int RecupereMesNombresDeCases();
    static int CombienDeCasesRestantesAColorier();

    // Pending values, written by the rays (bounds-checked: outside the board nothing happens).
    static void SameOnGestionAndArray(int i, int j, int value);
    static void if_Empty_BecomeRose(int i, int j);
    static void SetPending(int i, int j, int value);
    static int Pending(int i, int j);
    // The explosion of cell [i, j] applies its pending value and clears the entry.
    // Returns whether the cell's jelly changed.
    static bool ApplyPending(int i, int j);

    static void MetsAJourMonTableauDeJelliesStp();
    static void MetsAJourMesCornersStp();

    // The sides of cell [i, j] whose neighbour holds the same jelly (a side off
    // the board never matches); 0 for a cell without jelly.
    static int MatchingSides(int i, int j);

    // Drops the layer's state (a new level screen).
    static void Reset();

private:
    static void refreshTile(int i, int j);
    static void refreshCorners(int i, int j);
    // Every explosion asks for a redraw and changes one cell: only the tiles
    // whose cell or a neighbour changed since the last redraw, or that are new,
    // are drawn again (the tiles are drawn by nothing else).
    static void redrawChanged();
};
