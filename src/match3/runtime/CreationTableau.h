#pragma once
#include <memory>
#include <string>

#include "match3/runtime/BoardViews.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Vector.h"

class BoardGrid;
class CaseMatch3;

// The board manager of the match-3 screen, on its "Canvas" object. It hosts
// the board state the rules work on (BoardState): the per-screen timing and
// flags, which outlive a rebuild, and the per-build BoardGrid with its
// generation. InitializeM3 lays the board of the level plan out through the
// scene's BoardViews, builds the jelly layer and fits the board to the screen.
class CreationTableau : public platform::Component {
public:
    static constexpr float TaillePiece = 100;
    static constexpr float TailleItem = 120;
    static constexpr platform::ui::Vec2 DECALAGE_CONTENEUR_PIECE{-267.3001f, 34.55008f};
    // Layer numbers of the board's parents.
    static constexpr int CadrePieces = 0;
    static constexpr int FXFrontChampi = 1;
    static constexpr int FXFrontScore = 2;
    static constexpr int FXSuper = 3;
    static constexpr int Stockplateau = 4;
    // A board is fitted as if it had at least this many cells a side.
    static constexpr int CotesMinimumAffiches = 8;

    // Scene-set values.
    float delaibeforenextactionEditor = 0.3f;
    float PositionDepartx = 250;
    float PositionDeparty = -10;
    std::shared_ptr<BoardViews> Views;
    // The board frame (sized after the board), the object that carries and is
    // scaled with the whole board, the canvas rect the board is fitted into,
    // and the two canvas scalers kept in step.
    platform::Ref<platform::ui::RectTransform> CadrePortrait;
    platform::Ref<platform::ui::RectTransform> PlacementPlateauPortrait;
    platform::Ref<platform::ui::RectTransform> CanvasParent;
    platform::Ref<platform::ui::CanvasScaler> CanvasMaster;
    platform::Ref<platform::ui::CanvasScaler> CanvasChild;

    // The large effect of a double mushroom-Mega blast waiting for its second half.
    static inline platform::Ref<platform::GameObject> MegaDoubleMushroomFX{};
    // Offsets of the mushroom harvest effects, from the board's fitting.
    static inline float DecalFXChampi = 0;
    static inline float DecalFXChampiY = 0;

    // The board manager of the loaded match-3 screen, or none.
    static CreationTableau* Instance() { return instance_.get(); }

    // Builds the board of ModelPartieMatch3's plan. The timing and the
    // cascade flags other than CanUpdate and AtLeastOneAction are left alone.
    // A plan the board refuses keeps the previous board and CanUpdate false;
    // returns whether a board was built.
    bool InitializeM3();
    // Fits and centres the board in CanvasParent.
    void MajScale();
    // The win poll: reports the goal once the board is settled and every
    // colourable cell is pink; runs again every second while the screen lives.
    void CheckMyJellies();
    // The poll alone, run every second.
    void PollJellies();

    // Anchored position of the piece of cell [li, co] in the piece stock.
    static platform::ui::Vec2 GetPositionPiece(int li, int co);
    // Anchored position of a block cell's view (offset from its piece position).
    static platform::ui::Vec2 GetPositionBlock(int li, int co);
    // The name a cell's piece template is found by: "Item_" colour "_" type,
    // a gift Mega of any colour "Item_X_4", an empty cell the mushroom's.
    static std::string NomDuModele(int colour, int type);

    // Every piece of the board becomes a mushroom that blasts ring by ring
    // around [iCoeur, jCoeur]; explosion sounds stay muted until the last ring.
    static void Rends_Moi_Toutes_Mes_Pieces_En_Etat_dexplosion_EnChampi(int iCoeur, int jCoeur);
    // Every piece of the board explodes ring by ring around [iCoeur, jCoeur].
    static void Rends_Moi_Toutes_Mes_Pieces_En_Etat_dexplosion(int iCoeur, int jCoeur);

    // The level steps the board carries out for the level controller (the
    // special combinations, a lone Mega's blast, the idle hint); installed at start-up and
    // again when the level screen starts.
    static void InstallLevelHooks();
    // A Mega swapped with its neighbour: the Mega effect's emitter between the
    // two cells, aiming at the partner's colour; both cells empty.
    static void EffetMegaboum(int i, int j, int i2, int j2, bool ExploChampi, int IsHyperDouble);
    // A Mega going off alone at [i, j] (a mushroom Mega aims at a gift colour
    // with at least 4 pieces when one can be found).
    static void EffetMegaboumSolo(int i, int j);
    // The zone blast of n x n cells around [i, j], then 0.2 s later a band of
    // n rays centred on it.
    static void FonctionPourDelai(int i, int j, int n);
    static void Detruismoimazone(int i, int j, int Range);
    // The cascade: the match scan, the explosion passes and gravity, each
    // frame after every update (LateUpdate), behind the busy countdown.
    // The frame time the passes count their delays with.
    static float FrameDelta() { return frameDelta_; }
    static void TestQuiEstLePlusGrosCombo();
    // Matched cells get their explosion delay; cells chosen to become
    // special turn into their line clearer or Mega.
    static void DestructionAlignements(bool PlaySoundExplosion);
    // Kind 0 a line clearer, 1 a Mega.
    static void TransformationPiece(int i, int j, int Kind, bool InstancierMonExplosion);
    // True while a forced explosion is still pending; a stale mark whose
    // countdown went below -0.1 is cleared on the way.
    static bool CheckIfNoForcedGonnaExplode();
    // The settle test: a gravity pass and a match scan, then whether nothing
    // is left to fall, explode or wait for (an emitter, the fall hold).
    static bool CheckIfNoGonnaExplodeAtAll();
    static void CheckIfNothingWillFallAnymore();

    // The explosion passes.
    static void GestionDesExplosionsforcees();
    static void GestionDesExplosionsChampi(int i, int j, float delay);
    static void GestionDesExplosionsNormales();
    static void DestructionPiece(int i, int j);
    static void ForceMonExplosion(int i, int j) { DestructionPiece(i, j); }
    static void TestCaseAutourSiGlacon(int i, int j);
    // The explosion of one cell: effect, sound, harvest of a mushroom, and
    // its pending jelly applied.
    static void InstancierExplosion(float x, float y, int colour, int i, int j);

    // Gravity: straight falls, diagonal slides past blockers and the refill.
    static void GestionChute();
    static void ChutePieces();
    static void ChutedesPieces();
    static void ChuteUnePiece(int i, int j, int& rows);
    static void EchangemesdeuxPieces(int i, int j, int i2, int j2);
    static void ReinstanciationRandomPieces(int j, int QuantiteAReinstancier);
    static void CheckIfMegaMushToDo();
    static void GestionDeuxiemeMush();

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void Reinitialize();
    // The per-cell view upkeep of every fixed step.
    static void UpkeepCell(CaseMatch3& c);

    static inline float frameDelta_ = 0;

    static inline platform::Ref<CreationTableau> instance_{};
};
