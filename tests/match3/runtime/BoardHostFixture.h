/*
 * Builds the objects of the level screen in code and connects them to a board manager whose views
 * only record, so tests can run it without the real scene. The constructor sets up the canvases
 * and hands them to the manager before one frame lets it start. A test then sets a plan, calls
 * Build() and looks at the board through Dump(), view() or the list of sounds. The plan, the board
 * and the sound hook are static state, which the destructor resets.
 */
#pragma once
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/RecordingBoardViews.h"
#include "match3/view/Match3SFX.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"
#include "support/EngineFixture.h"

namespace m3host {

// The level screen's board objects as the scene lays them out: the board
// canvas at the 768 x 1024 reference, the rect the board is fitted into (150
// units under the canvas top, 100 above its bottom), the object that carries
// the board and the frame; the board manager on "Canvas" with recording views.
class BoardHostFixture : public testing_support::EngineFixture {
protected:
    static constexpr float TopInset = 150;
    static constexpr float BottomInset = 100;

    BoardHostFixture() {
        ModelPartieMatch3::ResetToDefaults();
        platform::ui::Screen::setSize(768, 1024);
        canvasX2 = engine().createObject("Canvas x2");
        canvasX2->addComponent<platform::ui::Canvas>();
        boardScaler = canvasX2->addComponent<platform::ui::CanvasScaler>();
        boardScaler->setReferenceResolution({768, 1024});
        boardScaler->setMatchWidthOrHeight(0.5f);
        parent = engine().createObject("Canvas Jeu Portrait", canvasX2);
        auto& prt = platform::ui::RectTransform::of(*parent);
        prt.setAnchors({0, 0}, {1, 1});
        prt.setOffsetMin({0, BottomInset});
        // The maximum offset counts from the top edge, hence the minus sign. On a canvas of 768 x
        // 1024 this leaves 768 x 774 units: 1024 - 100 - 150.
        prt.setOffsetMax({0, -TopInset});
        placement = engine().createObject("PlacementPlateauPortrait", parent);
        auto& pl = platform::ui::RectTransform::of(*placement);
        // Anchor and pivot are both the top left corner, so positions are measured from there.
        pl.setAnchors({0, 1}, {0, 1});
        pl.setPivot({0, 1});
        cadre = engine().createObject("Cadre", placement);

        canvas = engine().createObject("Canvas");
        hudScaler = canvas->addComponent<platform::ui::CanvasScaler>();
        hudScaler->setMatchWidthOrHeight(0.5f);
        tableau = canvas->addComponent<CreationTableau>();
        // The fixture shares the views with the manager so that Dump() can read what was recorded.
        views = std::make_shared<RecordingBoardViews>();
        tableau->Views = views;
        tableau->CadrePortrait = &platform::ui::RectTransform::of(*cadre);
        tableau->PlacementPlateauPortrait = &pl;
        tableau->CanvasParent = &prt;
        tableau->CanvasMaster = hudScaler;
        tableau->CanvasChild = boardScaler;
        // The hook holds a pointer to this fixture, so the destructor must clear it before the
        // object is gone.
        Match3SFX::PlayFXHook = platform::Delegate<int>::lambda([this](int id) { sounds.push_back(id); });
        // Has to come last, once the manager's fields are filled in.
        frames(1);  // the board manager starts
    }
    ~BoardHostFixture() override {
        Match3SFX::PlayFXHook = {};
        BoardState::ResetAtScreenStart();
        ModelPartieMatch3::ResetToDefaults();
    }

    // Rows of cell codes ("221 131 600"), top line first, as the level plan.
    static void SetPlan(const std::vector<std::string>& codeRows) {
        std::vector<ItemRef> plan;
        int cols = 0;
        for (const auto& row : codeRows) {
            std::istringstream in(row);
            std::string code;
            // Restarted for each row, so the width is that of the last row; the rows must have
            // equal lengths.
            cols = 0;
            while (in >> code) {
                plan.push_back(ModelItemM3::MakeFromCode(code));
                ++cols;
            }
        }
        ModelPartieMatch3::lignes = static_cast<int>(codeRows.size());
        ModelPartieMatch3::colonnes = cols;
        ModelPartieMatch3::plan = plan;
    }
    // A plan of rows x cols plain blue pieces.
    static void SetPlainPlan(int rows, int cols) {
        SetPlan(std::vector<std::string>(static_cast<std::size_t>(rows),
                                          [&] {
                                              std::string r;
                                              // The space goes before each code but the first:
                                              // three columns give "121 121 121".
                                              for (int j = 0; j < cols; ++j) r += j ? " 121" : "121";
                                              return r;
                                          }()));
    }

    BoardGrid& Build() {
        // An ASSERT cannot be used in a method that returns a value, so a failure is recorded and
        // the call goes on. Set the plan first.
        EXPECT_TRUE(tableau->InitializeM3());
        return *BoardState::Cases();
    }
    std::string Dump() { return views->Dump(*BoardState::Cases()); }
    RecordingPieceView& view(int i, int j) {
        // Valid only after Build(), for a cell that has a view; the cast relies on the recording
        // views set in the constructor.
        return static_cast<RecordingPieceView&>(*BoardState::Cases()->at(i, j).MyGo);
    }

    platform::GameObject* canvasX2 = nullptr;
    platform::GameObject* parent = nullptr;
    platform::GameObject* placement = nullptr;
    platform::GameObject* cadre = nullptr;
    platform::GameObject* canvas = nullptr;
    platform::ui::CanvasScaler* boardScaler = nullptr;
    platform::ui::CanvasScaler* hudScaler = nullptr;
    CreationTableau* tableau = nullptr;
    std::shared_ptr<RecordingBoardViews> views;
    // Sound ids in the order they were played.
    std::vector<int> sounds;
};

}  // namespace m3host
