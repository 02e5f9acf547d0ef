/*
 * Builds, replaces and drops the one current board and restarts the busy countdown. A build checks
 * the size and the plan first, fills a new grid aside, then installs it under the next generation,
 * so a refusal leaves the current board untouched. The screen start drops the board before
 * clearing the shared state of the cells, the selection, the jelly and the level.
 */
#include "match3/rules/BoardState.h"

#include <string>

#include "match3/model/LevelLinks.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/EnvoiDeRayon.h"
#include "match3/rules/JellyGestion.h"
#include "platform/Log.h"

namespace {
void refuse(const std::string& why) { platform::logLine(platform::LogLevel::Error, "[BoardState] BuildBoard " + why); }
}  // namespace

BoardGrid* BoardState::BuildBoard(int lignes, int colonnes, const std::vector<ItemRef>& plan, const ViewFactory& views) {
    if (lignes < MinSide || lignes > MaxSide || colonnes < MinSide || colonnes > MaxSide) {
        refuse("refused: board size " + std::to_string(lignes) + " x " + std::to_string(colonnes));
        return nullptr;
    }
    if (plan.size() != static_cast<std::size_t>(lignes) * static_cast<std::size_t>(colonnes)) {
        refuse("refused: plan of " + std::to_string(plan.size()) + " cells for " + std::to_string(lignes) + " x " +
               std::to_string(colonnes));
        return nullptr;
    }
    for (const auto& r : plan) {
        if (!r) {
            refuse("refused: plan with a missing cell");
            return nullptr;
        }
    }

    // The grid and its inputs carry generation_ + 1 while the counter still holds the old number;
    // they agree once it is raised after the loops.
    auto grid = std::make_unique<BoardGrid>(lignes, colonnes, generation_ + 1);
    for (int i = 0; i < lignes; ++i) {
        for (int j = 0; j < colonnes; ++j) {
            // Row-major: with 9 columns, cell [2, 3] takes plan[21].
            ItemRef rec = plan[static_cast<std::size_t>(i) * static_cast<std::size_t>(colonnes) +
                               static_cast<std::size_t>(j)];
            grid->MyArray.at(i, j) = rec;
            auto input = std::make_shared<ClickOnACase>();
            input->i = i;
            input->j = j;
            input->generation = generation_ + 1;
            std::shared_ptr<PieceView> view = views ? views(i, j, *rec) : nullptr;
            if (rec->IsBlock()) {
                input->color = ClickOnACase::BlockColor;
                input->type = ClickOnACase::BlockType;
                input->CantBeChosen = true;
                input->isABlock = true;
                if (view) view->SetSprite(ClickOnACase::whatsmypiece(0, 1, ModelItemM3::CaseBlock));
            } else {
                input->color = rec->item_color;
                input->type = rec->item_type;
                // Such a piece keeps its colour and type for the rules and is only barred from
                // being chosen.
                if (rec->IsGlacon() || rec->IsPrison()) {
                    input->isafrozen = rec->IsGlacon();
                    input->isaprison = rec->IsPrison();
                    input->CantBeChosen = true;
                }
                // The view of a colourless cell stays attached but transparent, so
                // Color_And_Type_And_Alpha1 can show it again later.
                if (view && rec->item_color == 0) view->SetAlpha(0);
            }
            // The piece layer takes its share of the view before the next statement moves it into
            // the cell.
            if (!rec->IsBlock()) grid->MyArrayofPieces.at(i, j) = view;
            grid->MyArrayofCases.at(i, j) = std::make_unique<CaseMatch3>(rec, std::move(input), std::move(view));
            grid->MyArrayofCases.at(i, j)->AttachToBoard(*grid);
        }
    }
    ++generation_;
    // The old grid and its cells are destroyed here, so pointers to them must not be kept across a
    // build.
    grid_ = std::move(grid);
    // Emitters of the old board no longer hold the new one's falls.
    EnvoiDeRayon::CombienDeMegasActuelement = 0;
    // Has to follow the installation, since it walks whatever board Cases() returns.
    CaseMatch3::ArretezTousDeTomber();
    return grid_.get();
}

void BoardState::DropBoard() {
    // The number moves on only if a board existed, and is never set back, so a step made for the
    // dropped board cannot match a later one.
    if (grid_) ++generation_;
    grid_.reset();
}

void BoardState::ReinitDelai(float DelaiIWant) {
    // With a default of 0.3, a request of 0 lifts a countdown of -0.1 to 0.3 but leaves one of 0.2
    // alone; a request of 0.5 lifts either to 0.5.
    if (DelaiIWant > Actualdelaibeforenextaction) {
        Actualdelaibeforenextaction = DelaiIWant == 0 ? delaibeforenextaction : DelaiIWant;
    }
}

void BoardState::SetActualdelaibeforenextaction(float seconds) { Actualdelaibeforenextaction = seconds; }

void BoardState::ResetAtScreenStart(float defaultDelay) {
    DropBoard();
    ClickOnACase::ResetStatics();
    CaseMatch3::ResetStatics();
    JellyGestion::Reset();
    LevelLinks::ResetControleur();
    EnvoiDeRayon::CombienDeMegasActuelement = 0;
    DestructionAlignementsHook = {};
    GestionDesExplosionsforceesHook = {};
    ResetTiming(defaultDelay);
}

void BoardState::ResetTiming(float defaultDelay) {
    Actualdelaibeforenextaction = 0;
    delaibeforenextaction = defaultDelay;
    DelaiBloquantChute = 0;
    DelaiProposition = 0;
    DelaiEntreSecurite = 0.5f;
    bCanAct = true;
    HavetotestExplosion = false;
    HavetotestChute = false;
    CanUpdate = false;
    AtLeastOneAction = false;
    PlayingTuto = false;
    HaveToActualiseShuffle = false;
    PieceChuting = false;
    PieceChutingDiago = false;
    ti = tj = 0;
}
