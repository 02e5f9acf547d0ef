/*
 * Builds boards from rows of cell codes in an offscreen 576 x 1024 window and checks by pixels
 * that they are laid out and drawn as expected. The fixture builds the scene; BuildAndLook then
 * loads a plan into the static model, has CreationTableau build the board, stops the cascade and
 * measures the result. Positions come from window rectangles, and drawing is proved by comparing a
 * frame with the pieces shown to one with them hidden. Since the model, the board state and the
 * audio backend are global, the destructor clears them for the next test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/Match3PieceView.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3SFX.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::PixelImage;
using platform::RectI;

namespace {

// The match-3 scene drawn offscreen in portrait with a board built from a
// level plan, as a player sees it.
class Match3SceneRender : public testing_support::OffscreenPlayerFixture {
protected:
    Match3SceneRender() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        if (!started) return;
        player->backend().resize(576, 1024);
        Match3Scene::Build(engine());
        run(2);
    }
    // The body runs while the audio member is still alive, so the global audio pointer is cleared
    // before the backend it points to goes.
    ~Match3SceneRender() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ModelPartieMatch3::ResetToDefaults();
        platform::setAudio(nullptr);
    }

    // Rows of cell codes (kind, colour, type), top row first.
    static void SetPlan(const std::vector<std::string>& rows) {
        // The plan is one flat list, row after row: with nine columns, row 3, column 2 is entry 3
        // * 9 + 2 = 29. The column count is taken from the last row, so the rows must all hold the
        // same number of codes.
        std::vector<ItemRef> plan;
        int cols = 0;
        for (const auto& row : rows) {
            std::istringstream in(row);
            std::string code;
            cols = 0;
            while (in >> code) {
                plan.push_back(ModelItemM3::MakeFromCode(code));
                ++cols;
            }
        }
        ModelPartieMatch3::lignes = static_cast<int>(rows.size());
        ModelPartieMatch3::colonnes = cols;
        ModelPartieMatch3::plan = plan;
    }

    // Builds the plan's board, lets the scene lay out, checks what a player sees and
    // writes the screenshot (into ZF_SHOT_DIR when set).
    void BuildAndLook(const std::vector<std::string>& rows, const std::string& shot) {
        // The plan must be in the model before InitializeM3, which takes no arguments. An ASSERT
        // that fails in here leaves only this helper, not the calling test.
        SetPlan(rows);
        auto* tableau = CreationTableau::Instance();
        ASSERT_TRUE(tableau);
        ASSERT_TRUE(tableau->InitializeM3());
        // The board as built: the cascade stays still while the picture is taken.
        BoardState::CanUpdate = false;
        run(30);
        BoardGrid& board = *BoardState::Cases();
        const RectI screen{0, 0, player->backend().width(), player->backend().height()};
        GameObject* cadre = engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre");
        ASSERT_TRUE(cadre);
        const RectI frame = windowRect(*cadre);
        // The whole board inside the screen, under the top bar and the glass panel.
        EXPECT_GE(frame.x, 0);
        EXPECT_LE(frame.x + frame.w, screen.w);
        // Window y grows downwards: the frame's top must be at or below the bottom edge of this
        // panel, its y plus its height.
        EXPECT_GE(frame.y, windowRect(*engine().find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve")).y +
                               windowRect(*engine().find("Canvas")->findChild("Match3_portrait/Always Show/Fond Mauve")).h);
        EXPECT_LE(frame.y + frame.h, screen.h);
        EXPECT_NEAR(frame.x + frame.w / 2, screen.w / 2, 3);  // centred

        // Two frames that differ only in the stock layer: where they differ, a piece or block was
        // drawn. The layer is shown again afterwards.
        PixelImage with = drawFrame();
        GameObject* stock = engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/MyStockPlateauPortrait");
        ASSERT_TRUE(stock);
        stock->SetActive(false);
        PixelImage without = drawFrame();
        stock->SetActive(true);
        // The frame is taken to have a margin of a tenth of a cell on each side, hence the 0.2.
        // With six columns, a frame 496 pixels wide gives 496 / 6.2 = 80 per cell, and column 0 is
        // centred 80 * 0.6 = 48 pixels from the left edge. The same size serves for the rows, so
        // cells must be square.
        const float cell = static_cast<float>(frame.w - 0) / (static_cast<float>(board.colonnes()) + 0.2f);
        for (int i = 0; i < board.lignes(); ++i)
            for (int j = 0; j < board.colonnes(); ++j) {
                auto* view = dynamic_cast<Match3PieceView*>(board.at(i, j).MyGo.get());
                ASSERT_TRUE(view && view->object()) << i << "," << j;
                // Each piece (or block) is drawn centred on its own cell of the frame.
                const RectI r = windowRect(*view->object());
                const float cx = static_cast<float>(r.x) + static_cast<float>(r.w) / 2;
                const float cy = static_cast<float>(r.y) + static_cast<float>(r.h) / 2;
                const float ex = static_cast<float>(frame.x) + cell * (0.1f + static_cast<float>(j) + 0.5f);
                const float ey = static_cast<float>(frame.y) + cell * (0.1f + static_cast<float>(i) + 0.5f);
                EXPECT_NEAR(cx, ex, 2.5f) << i << "," << j;
                EXPECT_NEAR(cy, ey, 2.5f) << i << "," << j;
                const int c = static_cast<int>(cell);
                // The middle two thirds of the cell, which keeps the neighbours and the frame's
                // edge out of the count. For a cell of 80 the box is 53 x 53, 2809 pixels, and
                // more than 800 of them must differ.
                const RectI inner{static_cast<int>(ex) - c / 3, static_cast<int>(ey) - c / 3, 2 * c / 3, 2 * c / 3};
                EXPECT_GT(differing(with, without, inner), c * c / 8) << "nothing drawn on cell " << i << "," << j;
            }

        // A failed EXPECT above still gets its picture written; a failed ASSERT returns before
        // this point.
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-shot");
        std::filesystem::create_directories(out);
        std::string error;
        EXPECT_TRUE(platform::writePng(with, (out / shot).string(), &error)) << error;
    }

    platform::NullAudioBackend audio;
};

}  // namespace

// Every piece kind, blocks, ice, prisons and both jelly colours on a 9 x 9 board.
TEST_F(Match3SceneRender, ANineByNineBoardShowsEveryPieceInItsCell) {
    ASSERT_TRUE(started);
    BuildAndLook({"221 231 241 251 261 211 221 231 241",
                  "212 213 222 223 232 233 242 243 252",
                  "253 262 263 111 112 113 114 124 134",
                  "521 531 600 600 121 131 541 551 561",
                  "321 331 341 421 431 441 351 451 361",
                  "241 251 261 221 231 241 251 261 221",
                  "521 521 531 531 221 221 231 231 241",
                  "121 131 141 600 151 161 121 131 141",
                  "111 121 131 141 151 161 111 121 131"},
                 "match3-9x9.png");
}

// The expected cell size follows the column count, 6.2 cells across the frame instead of 9.2, so
// the same checks serve a smaller board.
TEST_F(Match3SceneRender, ASixBySixBoardIsFittedAndCentred) {
    ASSERT_TRUE(started);
    BuildAndLook({"221 231 241 251 261 221",
                  "222 233 114 124 321 431",
                  "600 231 241 251 600 261",
                  "521 531 541 551 561 521",
                  "112 113 261 221 231 241",
                  "241 251 600 600 221 231"},
                 "match3-6x6.png");
}
