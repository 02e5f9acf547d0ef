#pragma once
#include <cstdint>
#include <memory>

#include "match3/rules/PieceView.h"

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

    // Rows the piece still has to fall (the count pass of gravity).
    int CombienDeCaseDeChute = 0;

    // Seconds before the normal and the forced explosion steps fire the cell.
    float ValeurBeforeExplosion = 0;
    float ValeurBeforeExplosionForcee = 0;

    // Set when the board is built.
    bool CantBeChosen = false;
    bool isABlock = false;
    bool isafrozen = false;
    bool isaprison = false;
    // The ice or prison overlay over the piece, until the blocker breaks.
    std::shared_ptr<PieceView> Blockage;
    // The board this cell's data was made for.
    std::uint64_t generation = 0;

    // Operations of the special combinations on this cell, carried out by the
    // board runtime. Each does nothing once its board has been replaced.
    // The mushroom blast: the piece turns into a mushroom that explodes after
    // valueExplosion seconds.
    void BecomeAchampi(float valueExplosion);
    // Breaks the ice or prison over the piece; the freed piece stays unless a
    // board-wide blast crosses the blocker.
    void DestructionBlockage();
    // Two mushroom Megas swapped, this one tapped and [t2, k2] the partner:
    // both empty and every piece of the board turns into a mushroom that
    // explodes ring by ring. Runs twice; the large effect only the first time.
    void ExplosionMegaDoubleMushroom(int t2, int k2);
    // Two colour bombs swapped, this one tapped: both empty and every piece of
    // the board explodes ring by ring around this cell.
    void ExplosionMegaDoublePrize(int t2, int k2);
    // A Mega swapped with a piece (or a mushroom line clearer with a mushroom
    // Mega, isHyper): this tapped view [t2, k2] and the partner's [t, k] meet
    // at the midpoint in 0.2 s, then the Mega blast starts.
    void GestionMega(int t, int k, float MiddleX, float MiddleY, int t2, int k2, bool isHyper);
    // A gift line clearer with a colour bomb: the same meeting, then the hyper
    // blast that turns its targets into line clearers.
    void GestionMegaHyperDouble(int t, int k, float MiddleX, float MiddleY, int t2, int k2, bool IsChampi);
    // The explosive combinations on this tapped cell [t2, k2] with the partner
    // [it, jt]: a 7 x 7 (colour bomb with mushroom Mega), 5 x 5 (line clearer
    // with Mega) or 3 x 3 (two mixed line clearers) zone, then its band of rays.
    void ExplosionMegaExplosive(int t2, int k2, int it, int jt);
    void ExplosionHyperExplosive(int t2, int k2, int it, int jt);
    void ExplosionSuperExplosive(int t2, int k2, int it, int jt);
    // Two line clearers of one kind: this one fires a cross, the partner
    // [t2, k2] explodes as a plain piece.
    void ExplosionSuper(int t2, int k2);
    static void KillMyComingSuper(int i, int j);
    // The single-explosion jelly change on this cell, on [it, jt] and on the
    // last swap's tapped cell.
    void ChangeJelly(int it, int jt);
    // The effect of special combination n (1..9 of the swap attempt) once the
    // selected piece has slid onto the tapped one [i, j]; [t2, k2] is the
    // partner, (MiddleX, MiddleY) the midpoint of the two views before the slide.
    static void EffetCombinaison(int n, int i, int j, int t2, int k2, float MiddleX, float MiddleY);

    // The player's pointer on this piece (the screen's piece object forwards
    // its events): a press selects or swaps, entering a neighbour while the
    // pointer is held swaps with it (a drag), the release ends the drag.
    void OnPointerDown();
    void OnPointerEnter();
    void OnPointerUp();
    // One touch on this piece: select, move the selection, deselect, or try
    // the swap with the selected piece; refused touches change nothing.
    void ClickGestion();
    // This piece is an orthogonal neighbour of the selected one and holds a colour.
    bool testcaseAdjacentes() const;
    void verrouiller();
    static void Deverouiller();
    static void Deselectionner();
    // Ends an accepted swap attempt: move sound, a move spent, the combination
    // sound for a code of 0 or more; input stays locked until the board settles.
    static void ActionValide(int ComboNB);
    // Ends a refused swap attempt: input unlocked at once.
    static void ActionNonValide();
    static void Reinit();

    // Debug click modes, for a debugging tool only (the game never turns one
    // on): while one is on, a touch applies it to the touched cell instead of
    // playing. Reinit clears the first six.
    static inline bool ClickToKill = false, ClickToJellyPink = false, ClickToJellyGreen = false,
                       ClickToJellyEmpty = false, ClickToCreateSuper = false, ClickToCreateMega = false;
    static inline bool PrintCase = false;
    static bool ModeDebug() {
        return ClickToKill || ClickToJellyPink || ClickToJellyGreen || ClickToCreateMega || ClickToCreateSuper ||
               ClickToJellyEmpty || PrintCase;
    }
    // Applies the debug click modes that are on to this cell, in the order above.
    void DebugTools();

    // The swap attempt of this tapped piece with the selected one [i1, j1]:
    // the special combinations in order, then the plain swap simulated on a
    // copy of the board; every outcome ends in ActionValide or ActionNonValide.
    void TentativeDechange();
    // The plain swap: true (and the two pieces exchanged) when the swapped
    // copy of the board holds a counted line or square.
    bool SimulationArrayValidite();
    // The copy holds a run of 3 or 4 or a square of one colour (no block, a
    // colour bomb only in mushroom runs).
    static bool testArrays();
    static void DedoublageTableau();
    static void SwitchArray2IntoArray1();
    void allerretour();

    // Gravity's side of a double mushroom-Mega combination: its second half
    // was scheduled and has not run yet.
    bool MegaDoubleMushroomScheduled = false;

    // The last swap: the piece selected first [i1, j1] and the neighbour tapped
    // second [i2, j2]; 0 before the first swap; kept through its cascade.
    static inline int i1 = 0;
    static inline int j1 = 0;
    static inline int i2 = 0;
    static inline int j2 = 0;
    static inline bool SlideVertical = false;

    // The piece selected first, by cell and board generation so that a
    // selection never outlives its board. Every cell keeps its piece object
    // for the whole board and a swap only exchanges colour and type, so while
    // a swap is checked and carried out ChosenOne names the cell selected
    // first, [i1, j1], which by then holds the tapped piece; the swap's end
    // deselects, so a line clearer fired later in the cascade finds no
    // selection and takes its second cell from itself.
    struct Selection {
        bool selected = false;
        int i = 0;
        int j = 0;
        std::uint64_t generation = 0;
    };
    static Selection ChosenOne;
    // The pointer went down on a piece and has not been released.
    static inline bool Gliss = false;
    // A valid swap was accepted; the cascade ends the move once the board settles.
    static inline bool HasMoved = false;

    // Records a tap on the neighbour [ti2, tj2] of the selected piece [ti1, tj1].
    static void SetSwap(int ti1, int tj1, int ti2, int tj2);
    static void ResetStatics();

    // Index of the piece sprite for a colour, a piece type and a cell type.
    static int whatsmypiece(int coloriwant, int typehere, int CaseType);
};
