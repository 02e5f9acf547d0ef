#include "match3/runtime/CreationTableau.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/BoardFrame.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/LevelScreenState.h"
#include "match3/runtime/Match3SceneLifetime.h"

using platform::ui::Vec2;

void CreationTableau::Awake() {
    instance_ = this;
    // Steps into the level controller die with this scene.
    gameObject().getOrAddComponent<Match3SceneLifetime>();
    // The level screen starts with nothing of the previous one: no board, no
    // selection, no pending jelly, the level flags and hooks cleared.
    BoardState::ResetAtScreenStart(delaibeforenextactionEditor);
    BoardState::DestructionAlignementsHook =
        platform::Delegate<bool>::bindStatic<&CreationTableau::DestructionAlignements>();
    BoardState::GestionDesExplosionsforceesHook =
        platform::Callback::bindStatic<&CreationTableau::GestionDesExplosionsforcees>();
    // The screen-start reset dropped the level controller's hooks.
    InstallLevelHooks();
}

void CreationTableau::Start() { Reinitialize(); }

void CreationTableau::Reinitialize() {
    // Only here are the busy countdowns reset: a rebuild keeps them running.
    BoardState::ResetTiming(delaibeforenextactionEditor);
    DecalFXChampi = 0;
    DecalFXChampiY = 0;
}

void CreationTableau::OnDestroy() {
    if (instance_.get() == this) {
        BoardState::DestructionAlignementsHook = {};
        BoardState::GestionDesExplosionsforceesHook = {};
    }
    SetTimeout::Remove(platform::Callback::bind<&CreationTableau::PollJellies>(this));
    if (instance_.get() == this) instance_ = nullptr;
}

Vec2 CreationTableau::GetPositionPiece(int li, int co) {
    return {static_cast<float>(co) * TaillePiece - DECALAGE_CONTENEUR_PIECE.x - 10,
            -DECALAGE_CONTENEUR_PIECE.y - static_cast<float>(li) * TaillePiece + 10};
}

Vec2 CreationTableau::GetPositionBlock(int li, int co) {
    return {static_cast<float>(co) * TaillePiece + 268.5f, -TaillePiece * static_cast<float>(li) - 35};
}

std::string CreationTableau::NomDuModele(int colour, int type) {
    if (colour == 0 || type == 0) colour = type = ModelItemM3::Normal;
    if (type < ModelItemM3::Mega || colour == ModelItemM3::Champi)
        return "Item_" + std::to_string(colour) + "_" + std::to_string(type);
    return "Item_X_4";
}

bool CreationTableau::InitializeM3() {
    BoardState::CanUpdate = false;
    if (auto* cadre = BoardFrame::Cadre.get()) cadre->SetActive(true);

    BoardViews* views = Views.get();
    const float departX = PositionDepartx, departY = PositionDeparty;
    // The overlays are made with their piece and handed to its cell once the
    // cells exist.
    // (Sized only for a board the build will accept: it refuses any other.)
    const auto side = [](int v) { return v >= BoardState::MinSide && v <= BoardState::MaxSide ? v : 0; };
    Grid<std::shared_ptr<PieceView>> overlays(side(ModelPartieMatch3::lignes), side(ModelPartieMatch3::colonnes));
    auto makeCell = [&](int i, int j, const ModelItemM3& rec) -> std::shared_ptr<PieceView> {
        if (!views) return nullptr;
        // The build calls this only once it has accepted the plan: the last
        // board's tiles go as the new board's first cell is made.
        if (i == 0 && j == 0) views->ClearBoard();
        views->CreateFloorTile((i + j) % 2 == 1, static_cast<float>(j) * TaillePiece + departX - 240,
                               departY - static_cast<float>(i) * TaillePiece);
        if (rec.IsBlock()) {
            const Vec2 p = GetPositionBlock(i, j);
            return views->CreateBlock(p.x, p.y);
        }
        const Vec2 p = GetPositionPiece(i, j);
        const std::string name = NomDuModele(rec.item_color, rec.item_type);
        auto piece = views->CreatePiece(name, p.x, p.y);
        if (!piece) {
            Logger::LogError("[CreationTableau] InitializeM3 no piece template", name);
            return nullptr;
        }
        if ((rec.IsGlacon() || rec.IsPrison()) && overlays.inside(i, j))
            overlays.at(i, j) = views->CreateOverlay(rec.IsGlacon() ? BoardViews::SlotGlace : BoardViews::SlotPrison,
                                                     *piece, 10, -10);
        return piece;
    };
    BoardGrid* board =
        BoardState::BuildBoard(ModelPartieMatch3::lignes, ModelPartieMatch3::colonnes, ModelPartieMatch3::plan, makeCell);
    if (!board) return false;
    for (int i = 0; i < board->lignes(); ++i)
        for (int j = 0; j < board->colonnes(); ++j) board->at(i, j).clickOnCase->Blockage = overlays.at(i, j);

    BoardState::AtLeastOneAction = false;
    CheckMyJellies();

    auto* jelly = gameObject().getOrAddComponent<JellyGestion>();
    if (!jelly->EmptyJelly && Views) {
        std::weak_ptr<BoardViews> weak = Views;
        jelly->EmptyJelly = [weak](int, int, float x, float y) -> std::shared_ptr<JellyTileView> {
            auto v = weak.lock();
            return v ? v->CreateJellyTile(x, y) : nullptr;
        };
    }
    jelly->PositionDepartx = PositionDepartx;
    jelly->PositionDeparty = PositionDeparty;
    jelly->InitializeM3();

    const float a = static_cast<float>(board->colonnes()) * TaillePiece + 20;
    const float b = static_cast<float>(board->lignes()) * TaillePiece + 20;
    if (auto* cadre = CadrePortrait.get()) cadre->setSizeDelta({a, b});
    MajScale();

    BoardState::CanUpdate = true;
    CaseMatch3::ReinitMyWanna();
    CaseMatch3::ArretezTousDeTomber();
    ControllerM3::UpdateMyView(false);

    if (auto* target = BoardFrame::CestGGTarget.get())
        target->setAnchoredPosition({a / 2 - 47.5f, target->anchoredPosition().y});
    return true;
}

void CreationTableau::MajScale() {
    if (CanvasChild && CanvasMaster) CanvasChild->setMatchWidthOrHeight(CanvasMaster->matchWidthOrHeight());
    auto* parent = CanvasParent.get();
    auto* cadre = CadrePortrait.get();
    if (!parent || !cadre) return;
    const float W = parent->rect().width, H = parent->rect().height;
    float W2 = W, H2 = H;
    if (auto* second = BoardFrame::Canvas.get()) {
        W2 = second->rect().width;
        H2 = second->rect().height;
    }
    const float a = cadre->sizeDelta().x, b = cadre->sizeDelta().y;
    const float least = CotesMinimumAffiches * TaillePiece + 60;
    const float s = std::min({BoardFrame::ScaleMax, W / std::max(least, a), H / std::max(least, b), 1.0f});
    // A canvas not laid out yet (no width) would give the board no size and
    // infinite offsets: the board keeps its last fitting.
    if (!(s > 0) || !std::isfinite(s)) {
        Logger::LogWarning("[CreationTableau] MajScale no room for the board", W, H);
        return;
    }
    LevelScreenState::ScaleMaxPlateau = s;
    // The room may stand off the canvas's middle (a column of panels beside it).
    const float decalX = parent->offsetMin().x;
    const float decalCentre = (parent->offsetMin().x + parent->offsetMax().x) / 2;
    DecalFXChampi = ((W2 - s * a) / 2 + decalCentre - 28) / s;
    DecalFXChampiY = ((H2 - 200 - 80 - s * b) / 2 + 200 - 50) / s;
    if (auto* placement = PlacementPlateauPortrait.get()) {
        placement->setLocalScale({s, s, s});
        const float o = parent->offsetMax().y;
        placement->setAnchoredPosition({decalX + (W - a * s) / 2, -((H - b * s) / 2 - o)});
    }
}

void CreationTableau::CheckMyJellies() {
    // A repeating entry that each run moves a second ahead: it stays in the
    // timer's table, so the poll costs no new entry (no allocation) each second.
    SetTimeout::AddInterval(platform::Callback::bind<&CreationTableau::PollJellies>(this), 1.0f);
    PollJellies();
}

void CreationTableau::PollJellies() {
    SetTimeout::Add(platform::Callback::bind<&CreationTableau::PollJellies>(this), 1.0f);
    if (BoardState::CanUpdate && BoardState::bCanAct && !ControllerM3::_isWin && JellyGestion::JellyFull())
        ControllerM3::JaugePartieComplete();
}

void CreationTableau::Rends_Moi_Toutes_Mes_Pieces_En_Etat_dexplosion_EnChampi(int iCoeur, int jCoeur) {
    BoardGrid* b = BoardState::Cases();
    if (!b) return;
    ControllerM3::BloqueSonExplosion = true;
    float plusLong = 0;
    b->forEachCell([&](CaseMatch3& c) {
        if (c.IsABloc()) return;
        const int ring = std::max(std::abs(iCoeur - c.i()), std::abs(jCoeur - c.j()));
        const float countdown = (static_cast<float>(ring) + 0.55f) * 0.3f;
        plusLong = std::max(plusLong, countdown);
        c.ValeurBeforeExplosionForcee(countdown);
        c.breadyforexplosionForced(true);
        c.ExploseAcrossBlockage = true;
        if (!c.IsPrisonOrFrozen()) {
            c.IsAChampiReadyToexplodeC9(true);
            JellyGestion::SetPending(c.i(), c.j(), c.IsGreen() ? JellyGestion::Empty : JellyGestion::Pink);
        }
        c.type(ModelItemM3::Normal);
    });
    Match3SceneLifetime::Add<&Match3SceneLifetime::FinSonBloquage>(plusLong);
}
