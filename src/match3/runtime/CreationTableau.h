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

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Reinitialize();

    static inline platform::Ref<CreationTableau> instance_{};
};
