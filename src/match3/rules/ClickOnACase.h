#pragma once
#include <cstdint>

// The per-piece data the board rules read and mark: the cell's coordinates, a
// mirror of its colour and piece type, and the per-move explosion and promotion
// marks. The board owns it, so the marks outlive the piece object on screen.
// The statics are the cells of the player's last swap.
class ClickOnACase {
public:
    // Mirror of the record for a block cell, which holds no piece.
    static constexpr int BlockColor = -5;
    static constexpr int BlockType = 1;
    // Size of the board's piece sprite table.
    static constexpr int SpriteCount = 21;

    int i = 0;
    int j = 0;
    int color = 0;
    int type = 0;
    bool isacasevide = false;

    bool breadyforexplosion = false;
    bool breadyforexplosionForced = false;
    bool breadyToBecomeSuper = false;
    bool breadyToBecomeMega = false;
    bool IsAChampiReadyToexplode = false;
    bool IsAChampiReadyToexplodeC9 = false;
    bool bCantChangeStateToSuper = false;
    bool InstanciateurMegaDoubleMushroooms = false;
    bool ChildAff = false;
    bool ImAChampi = false;

    // Seconds before the normal and the forced explosion steps fire the cell.
    float ValeurBeforeExplosion = 0;
    float ValeurBeforeExplosionForcee = 0;

    // Set when the board is built.
    bool CantBeChosen = false;
    bool isABlock = false;
    bool isafrozen = false;
    bool isaprison = false;

    // The last swap: the piece selected first [i1, j1] and the neighbour tapped
    // second [i2, j2]; 0 before the first swap; kept through its cascade.
    static inline int i1 = 0;
    static inline int j1 = 0;
    static inline int i2 = 0;
    static inline int j2 = 0;
    static inline bool SlideVertical = false;

    // The piece selected first, by cell and board generation so that a
    // selection never outlives its board.
    struct Selection {
        bool selected = false;
        int i = 0;
        int j = 0;
        std::uint64_t generation = 0;
    };
    static Selection ChosenOne;

    // Records a tap on the neighbour [ti2, tj2] of the selected piece [ti1, tj1].
    static void SetSwap(int ti1, int tj1, int ti2, int tj2);
    static void ResetStatics();

    // Index of the piece sprite for a colour, a piece type and a cell type.
    static int whatsmypiece(int coloriwant, int typehere, int CaseType);
};
