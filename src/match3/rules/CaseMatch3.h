#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "match3/model/ModelItemM3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/PieceView.h"
#include "platform/Trackable.h"

class BoardGrid;

// One cell of the board as the rules see it: the plan's record, the piece's
// input data (its coordinates, a mirror of colour and type, the explosion and
// promotion marks), the piece's view and the marks the rules keep between two
// frames of a cascade. The statics are board-wide queries and resets over the
// current board of BoardState.
//
// Colour and piece type live on the record and on the input data; every setter
// writes both. Colour predicates read the input copy (a block shows colour -5
// there), piece-type predicates and colour comparisons read the record.
class CaseMatch3 : public platform::Trackable {
public:
    static constexpr int SuperHori = ModelItemM3::SuperHori;
    static constexpr int SuperVerti = ModelItemM3::SuperVerti;
    static constexpr int Mega = ModelItemM3::Mega;
    static constexpr float TaillePiece = 100;
    static constexpr int Pink = ModelItemM3::Pink;
    static constexpr int Green = ModelItemM3::Green;
    static constexpr int Empty = ModelItemM3::Empty;
    // The group count once a group meets a cell already promised a Mega: far
    // below any group size, so the group makes no special of its own.
    static constexpr int MegaInGroupCount = -150;
    // Seconds a fresh special is shielded from line rays.
    static constexpr float ProtectionSeconds = 0.75f;

    // The group scan's veto: the group took in a cell already promised a line clearer.
    static inline bool CantBecomeSuperForUnaligned = false;
    // Pending bought-move conversions as (piece type, colour).
    static inline std::vector<std::pair<float, float>> PiecesWannaChange{};

    CaseMatch3(ItemRef record, std::shared_ptr<ClickOnACase> input, std::shared_ptr<PieceView> view);

    ItemRef item;
    std::shared_ptr<ClickOnACase> clickOnCase;
    std::shared_ptr<PieceView> MyGo;

    bool DansLeCombo = false;
    bool HaveBeenTested = false;
    bool InAnimFalling = false;
    bool TweeningChute = false;
    bool TombeRecement = false;
    bool ExploseAcrossBlockage = false;
    bool CantChangeForUnaligned = false;
    bool WannaChangeForCoupsAchetesSuperHori = false;
    bool WannaChangeForCoupsAchetesSuperVerti = false;
    bool WannaChangeForCoupsAchetesMega = false;
    bool ChampiCantChange = false;
    bool ChangetoHoriDeath = false;
    bool ChangetoVertiDeath = false;
    bool ChangetoMegaDeath = false;
    bool NotCombotable = false;
    bool CantBeDestroyedForaSecond = false;
    bool IsAchampiJustToAffiche = false;

    int i() const { return clickOnCase->i; }
    int j() const { return clickOnCase->j; }
    // The board the cell belongs to (set when the board is built).
    void AttachToBoard(BoardGrid& board);

    // Colour, type and jelly.
    int color() const { return item->item_color; }
    void color(int v);
    int type() const { return item->item_type; }
    void type(int v);
    void Color_And_Type_Only_And_Same_Value(int v);
    // Empties the cell: colour 0, type v, image invisible.
    void Color0_And_TypeValue(int v);
    void Color_And_Type_And_Alpha1(int Color, int Type);
    void Color_And_TypeFromOtherCase(const CaseMatch3& Other);
    int JellyType() const { return item->JellyType(); }
    void JellyType(int v) { item->SetJellyType(v); }

    // Piece, cell and jelly predicates.
    bool IsACaseVide() const { return clickOnCase->isacasevide || item->item_color == 0; }
    bool ColorValide() const { return clickOnCase->color != 0; }
    bool ColorSup0() const { return clickOnCase->color > 0; }
    bool IsAChampi() const { return clickOnCase->color == 1; }
    bool IsNotChampi() const { return clickOnCase->color > 1; }
    bool IsNormal() const { return item->item_type == ModelItemM3::Normal; }
    bool IsNotNormal() const { return item->item_type != ModelItemM3::Normal; }
    bool IsASuper() const { return item->IsSuper(); }
    bool IsASuperHorizontal() const { return item->item_type == SuperHori; }
    bool IsASuperVertical() const { return item->item_type == SuperVerti; }
    bool IsMega() const { return item->item_type == Mega; }
    bool IsMegaChampi() const { return IsMega() && item->item_color == ModelItemM3::Champi; }
    bool IsMegaPrize() const { return IsMega() && item->item_color != ModelItemM3::Champi; }
    bool IsNotMegaPrize() const { return !IsMegaPrize(); }
    bool IsABloc() const { return item->case_type == ModelItemM3::CaseBlock; }
    bool IsFrozen() const { return item->case_type == ModelItemM3::CaseGlacon; }
    bool IsPrison() const { return item->case_type == ModelItemM3::CasePrison; }
    bool IsPrisonOrFrozen() const { return IsFrozen() || IsPrison(); }
    bool IsBlocked() const { return IsABloc() || IsPrisonOrFrozen(); }
    bool IsPink() const { return JellyType() == Pink; }
    bool IsGreen() const { return JellyType() == Green; }
    bool IsEmptyJelly() const { return JellyType() == Empty; }
    bool isGreenOrPink() const { return JellyType() >= 0; }
    bool iSup0() const { return i() > 0; }
    bool jSup0() const { return j() > 0; }
    bool iInfMax() const;
    bool jInfMax() const;
    // Whether the given input data is one of the two cells of the last swap.
    static bool IsAMovedByPlayer(const ClickOnACase& Actuel);
    bool IsAMovedByPlayer() const { return IsAMovedByPlayer(*clickOnCase); }

    // Marks kept on the input data.
    bool breadyforexplosion() const { return clickOnCase->breadyforexplosion; }
    void breadyforexplosion(bool v) { clickOnCase->breadyforexplosion = v; }
    bool breadyforexplosionForced() const { return clickOnCase->breadyforexplosionForced; }
    void breadyforexplosionForced(bool v) { clickOnCase->breadyforexplosionForced = v; }
    bool breadyforexplosionOrExplosionForcee() const { return breadyforexplosion() || breadyforexplosionForced(); }
    void CaseIsReadyToExplose(bool v) { clickOnCase->breadyforexplosion = clickOnCase->breadyforexplosionForced = v; }
    bool breadyToBecomeSuper() const { return clickOnCase->breadyToBecomeSuper; }
    void breadyToBecomeSuper(bool v) { clickOnCase->breadyToBecomeSuper = v; }
    bool breadyToBecomeMega() const { return clickOnCase->breadyToBecomeMega; }
    void breadyToBecomeMega(bool v) { clickOnCase->breadyToBecomeMega = v; }
    bool CaseIsReadyToBecome() const { return breadyToBecomeSuper() || breadyToBecomeMega(); }
    void CaseIsReadyToBecome(bool v) { clickOnCase->breadyToBecomeSuper = clickOnCase->breadyToBecomeMega = v; }
    bool GonnaChangeOrExplose() const { return breadyforexplosionOrExplosionForcee() || CaseIsReadyToBecome(); }
    // A candidate of the group scan.
    bool ReadyToExploser_And_PasEncoreTestee() const {
        return GonnaChangeOrExplose() && !HaveBeenTested && !IsMega() && !CantChangeForUnaligned && !ChampiCantChange;
    }
    bool bCantChangeStateToSuper() const { return clickOnCase->bCantChangeStateToSuper; }
    void bCantChangeStateToSuper(bool v) { clickOnCase->bCantChangeStateToSuper = v; }
    float ValeurBeforeExplosionForcee() const { return clickOnCase->ValeurBeforeExplosionForcee; }
    void ValeurBeforeExplosionForcee(float v) { clickOnCase->ValeurBeforeExplosionForcee = v; }
    float ValeurBeforeExplosion() const { return clickOnCase->ValeurBeforeExplosion; }
    void ValeurBeforeExplosion(float v) { clickOnCase->ValeurBeforeExplosion = v; }
    bool IsAChampiReadyToexplode() const { return clickOnCase->IsAChampiReadyToexplode; }
    void IsAChampiReadyToexplode(bool v) { clickOnCase->IsAChampiReadyToexplode = v; }
    bool IsAChampiReadyToexplodeC9() const { return clickOnCase->IsAChampiReadyToexplodeC9; }
    void IsAChampiReadyToexplodeC9(bool v) { clickOnCase->IsAChampiReadyToexplodeC9 = v; }
    bool ChampiGoingToExplode() const { return IsAChampiReadyToexplode() || IsAChampiReadyToexplodeC9(); }
    bool InstanciateurMegaDoubleMushroooms() const { return clickOnCase->InstanciateurMegaDoubleMushroooms; }
    void InstanciateurMegaDoubleMushroooms(bool v) { clickOnCase->InstanciateurMegaDoubleMushroooms = v; }
    void GlowEffect(bool v);
    // The special combinations' operations on this cell's piece.
    void BecomeAChampi(float delay) { clickOnCase->BecomeAchampi(delay); }
    void DestructionBlockage() { clickOnCase->DestructionBlockage(); }
    void ExplosionMegaDoubleMushroom(int i, int j) { clickOnCase->ExplosionMegaDoubleMushroom(i, j); }

    // Become-special-on-death marks; the setters keep at most one set.
    bool HastoChangeApresSamortHori() const { return ChangetoHoriDeath; }
    bool HastoChangeApresSamortVerti() const { return ChangetoVertiDeath; }
    bool HastoChangeApresSamortMega() const { return ChangetoMegaDeath; }
    void HastoChangeApresSamortMega(bool v);
    void HastoChangeApresSamortHori(bool v);
    void HastoChangeApresSamortVerti(bool v);
    bool HasSomethingToChangeWhenIDie() const { return ChangetoHoriDeath || ChangetoVertiDeath || ChangetoMegaDeath; }
    void WontChangeAnymore() { ChangetoHoriDeath = ChangetoVertiDeath = ChangetoMegaDeath = false; }
    bool IsAWannaChangeForAchat() const {
        return WannaChangeForCoupsAchetesSuperHori || WannaChangeForCoupsAchetesSuperVerti ||
               WannaChangeForCoupsAchetesMega;
    }

    std::string ToString() const;

    // Fall tests the gravity step asks about this cell.
    bool isFalling() const;
    bool isMyDiagoLeftValide() const;
    bool isMyDiagoRightValide() const;
    bool DoesntHaveAnythingFallableOnIt() const;

    // Bought-move specials: promised when the out-of-moves offer shows, carried
    // out when the purchase succeeds.
    static void GetARandomPieceAndSetItAsSuperOrMega();
    static bool DoIHaveChangingForAchat();
    static void SetMyList();
    static void ChangeAllMyWanna();
    static void ReinitMyWanna();
    void InstancieMoiUnPetitfxsurMaPieceQuichangestp();

    // End of round: moves left become mushrooms one by one, then the specials
    // and the mushrooms explode and the remaining pieces fall off the board.
    static void GetARandomPieceAndSetItAsChampi();
    void Distribu_en_Champi();
    void ChangeSpritedistrib();
    static void GoToExplosionState();
    static void ExplosionsFin();
    static float DetruisMesSuper();
    static float DetruisMesMegas();
    static void DetruisMesChampis();
    static void AllStayingCasesFall();
    // Seconds a piece on line i takes to fall off (never below a frame or two).
    static float FallOffSeconds(int i, float jitter);

    // Board-wide queries over the current board, in line order.
    static bool HasAMega();
    static bool bHasAPieceOf(int Type);
    static int RecupeNombrePiecesDuneCouleur(int MyColor);
    static int NombreCasesBloc();
    static int NombreCasesPink();
    static int NombreCasesGreen();
    static bool CheckIfNoneareExploding();
    // False while a piece is falling; a stale falling mark is cleared on the
    // way, one per call.
    static bool CheckIfNoneareFalling();

    // Board-wide resets.
    static void ReinitializeAllCases();
    static void ArretezTousDeTomber();
    static void ReinitAllTested();
    static void ReinitTested();

    // Group flood fill, from this start cell: adds the connected candidates of
    // the same colour to the group and to count (see CaseComboted).
    void VerificationCombo(int i, int j, int& count);
    static bool SameColorAndReadyToExplose(const CaseMatch3& Case, const CaseMatch3& Other);
    void CaseComboted(int& count, CaseMatch3& N);
    // The group of start cell [t, k] explodes, spreads its jelly, and one cell
    // is promised a Mega (MegaChange 1) or a line clearer.
    static void AllPiecesBoum_FirstChange(int t, int k, int MegaChange, int color);
    void BecomeAMega();
    void BecomeASuper();
    void JustExplose();

    // The cell is destroyed: it empties, or turns into its promised special.
    void Nullifier();
    void ChangeSprite();
    // Reached by a line ray.
    void ComboExplosion();
    static void JellyExplosionStandard(int i, int j);
    // Some cell of [i, j] .. [i, j + nbCases - 1] landed a moment ago.
    static bool HaveAFallingInComboHori(int i, int j, int nbCases);
    // Pink jelly, off a block, somewhere in the cell's column / line.
    bool HasAJellyVerti() const;
    bool HasAJellyHori() const;

    // Statics of the class back to their start values.
    static void ResetStatics();

private:
    void FinProtection();

    BoardGrid* board_ = nullptr;
    std::uint64_t generation_ = 0;
};
