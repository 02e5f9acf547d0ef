// The level display reply of the local server becomes the board the level is
// played on: what the server's plan says is what the board shows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/road/LocalServerFixture.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/RecordingBoardViews.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_Login_Mobile_V2.h"
#include "net/PHP_Match3_Init.h"
#include "platform/Engine.h"

namespace localserver::testing {
namespace {

using platform::Json;

class Match3BoardRoadTest : public LocalServerTest {
protected:
    void SetUp() override {
        // The base part comes first because levelReply needs a running server; TearDown undoes the
        // steps in reverse and stops the server last.
        LocalServerTest::SetUp();
        ModelPrincipal::Init();
        ModelJoueur::Init();
        ModelPartieMatch3::ResetToDefaults();
        SetTimeout::ResetForTesting();
        engine_ = std::make_unique<platform::Engine>();
        // Timers are hooked to this test's engine, hence the reset before it is created and again
        // once it is destroyed.
        SetTimeout::Install(*engine_);
        auto* canvas = engine_->createObject("Canvas");
        tableau_ = canvas->addComponent<CreationTableau>();
        views_ = std::make_shared<RecordingBoardViews>();
        // The recorder is set before the first step, and the test keeps its own share of it to
        // read the dump later.
        tableau_->Views = views_;
        engine_->step(1.0 / 60);
    }
    void TearDown() override {
        // The board state is static and would outlive the test, so it is cleared while the engine
        // and its objects still exist.
        BoardState::ResetAtScreenStart();
        engine_.reset();
        SetTimeout::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        ModelJoueur::Init();
        ModelPrincipal::Init();
        LocalServerTest::TearDown();
    }

    // The level display's "service_m3" object, after INIT and LOGIN.
    Json levelReply() {
        // Each reply is applied to the models before the next request is built, and 0 means it was
        // accepted. EXPECT is used because ASSERT cannot return from a function that yields a
        // value.
        PHP_Base init(ActionsServeur::INIT);
        EXPECT_EQ(ModelPrincipal::UpdateModels(init.num_action, send(init)), 0);
        PHP_Login_Mobile_V2 login;
        login.UID = "device-1";  // a login names its device; the server makes no account without one
        EXPECT_EQ(ModelPrincipal::UpdateModels(login.num_action, send(login)), 0);
        PHP_Match3_Init display;
        // This reply is returned without being applied, so a test can alter its plan before
        // handing it to UpdateModels.
        Json reply = send(display);
        EXPECT_TRUE(reply.contains("service_m3"));
        return reply;
    }

    // What the board must show for a plan of cell codes, worked out from the
    // codes alone: the template of each piece, its overlay, the jelly tiles and
    // the inner corners where three neighbours share a jelly the tile lacks.
    static std::string expectedDump(const Json& plan) {
        // The plan must have at least one row, rows of equal length and codes of three digits: the
        // width comes from the first row and the digits are read unchecked.
        std::vector<std::vector<std::string>> g;
        for (const auto& row : plan) {
            g.emplace_back();
            for (const auto& c : row) g.back().push_back(c.get<std::string>());
        }
        const int L = static_cast<int>(g.size()), C = static_cast<int>(g[0].size());
        // Only the first digit decides the jelly: 2 gives P, 5 gives G. Positions off the board
        // count as no jelly, so the corner check can look past the edges.
        auto jelly = [&](int i, int j) -> char {
            if (i < 0 || j < 0 || i >= L || j >= C) return '.';
            return g[i][j][0] == '2' ? 'P' : g[i][j][0] == '5' ? 'G' : '.';
        };
        std::string cells = "cells:\n", tiles = "jelly:\n", corners = "corners:\n";
        for (int i = 0; i < L; ++i) {
            for (int j = 0; j < C; ++j) {
                const std::string& code = g[i][j];
                const char* sep = j ? " " : "";
                if (code[0] == '6') {
                    // The separator is made a string first, since two character pointers cannot be
                    // added.
                    cells += std::string(sep) + "600=block";
                } else {
                    char colour = code[1], type = code[2];
                    // A zero colour or type falls back to the template Item_1_1: 100 gives
                    // 100=Item_1_1~. The tilde test below reads the code itself because colour has
                    // been overwritten here.
                    if (colour == '0' || type == '0') colour = type = '1';
                    // Type 4 shares one template between the colours other than 1: 524 and 534
                    // both give Item_X_4, while 114 keeps Item_1_4.
                    std::string name = type == '4' && colour != '1' ? "Item_X_4"
                                                                    : std::string("Item_") + colour + "_" + type;
                    cells += sep + code + "=" + name;
                    if (code[0] == '3') cells += "+glace";
                    if (code[0] == '4') cells += "+prison";
                    if (code[1] == '0') cells += "~";
                }
                tiles += jelly(i, j);
                corners += sep;
                // The order is up-right, up-left, down-right, down-left, and each cell writes four
                // characters. In the hand-written plan below, cell 114 (row 1, column 0) has no
                // jelly, but its right, lower and lower-right neighbours are all G, so it writes
                // ..G. for its corners.
                for (auto [di, dj] : {std::pair{-1, 1}, {-1, -1}, {1, 1}, {1, -1}}) {
                    const char v = jelly(i + di, j);
                    // The bounds are tested as well as the jelly, and the tile's own jelly must
                    // differ: a tile inside a patch of one kind gets no corner.
                    const bool on = i + di >= 0 && i + di < L && j + dj >= 0 && j + dj < C && v != '.' &&
                                    jelly(i + di, j + dj) == v && jelly(i, j + dj) == v && jelly(i, j) != v;
                    corners += on ? v : '.';
                }
            }
            cells += '\n';
            tiles += '\n';
            corners += '\n';
        }
        return cells + tiles + corners;
    }

    std::unique_ptr<platform::Engine> engine_;
    // Not owned: the component lives in engine_, so this pointer is dead once the engine is reset.
    CreationTableau* tableau_ = nullptr;
    std::shared_ptr<RecordingBoardViews> views_;
};

TEST_F(Match3BoardRoadTest, TheLevelReplyBecomesTheBoardOfItsPlan) {
    Json reply = levelReply();
    ASSERT_EQ(ModelPrincipal::UpdateModels(static_cast<std::int32_t>(ActionsServeur::MATCH3), reply), 0);
    ASSERT_TRUE(tableau_->InitializeM3());
    const Json& plan = reply["service_m3"]["partie"]["plan"];
    ASSERT_EQ(BoardState::Cases()->lignes(), static_cast<int>(plan.size()));
    // The expected text is computed from the reply's codes alone, so an error in the model or in
    // the board building shows as a difference.
    EXPECT_EQ(views_->Dump(*BoardState::Cases()), expectedDump(plan));
    EXPECT_GT(JellyGestion::RecupereMesNombresDeCases(), CaseMatch3::NombreCasesPink());
}

TEST_F(Match3BoardRoadTest, EveryKindOfCellOfAReplyReachesTheBoard) {
    Json reply = levelReply();
    // A reference into reply, so replacing the plan changes what UpdateModels receives.
    Json& partie = reply["service_m3"]["partie"];
    // The first digits cover 0 to 6, with zero colours (100, 001), type 4 with and without colour
    // 1, and both jellies placed so that corners appear.
    partie["plan"] = Json::parse(R"([["221","131","312","413","600"],
                                      ["114","524","534","100","221"],
                                      ["521","521","021","241","261"],
                                      ["111","161","151","001","221"],
                                      ["432","343","600","563","222"]])");
    ASSERT_EQ(ModelPrincipal::UpdateModels(static_cast<std::int32_t>(ActionsServeur::MATCH3), reply), 0);
    ASSERT_TRUE(tableau_->InitializeM3());
    EXPECT_EQ(views_->Dump(*BoardState::Cases()), expectedDump(partie["plan"]));
    const auto gen = BoardState::Generation();

    // The same reply again: a new board, the countdown kept, no pending jelly.
    BoardState::Actualdelaibeforenextaction = 0.9f;
    // Set between the two builds, to prove that building the board again clears it while the 0.9
    // countdown survives.
    JellyGestion::SetPending(1, 3, JellyGestion::Pink);
    ASSERT_EQ(ModelPrincipal::UpdateModels(static_cast<std::int32_t>(ActionsServeur::MATCH3), reply), 0);
    ASSERT_TRUE(tableau_->InitializeM3());
    // Exactly one more: a second InitializeM3 on the same plan counts as one new board.
    EXPECT_EQ(BoardState::Generation(), gen + 1);
    EXPECT_FLOAT_EQ(BoardState::Actualdelaibeforenextaction, 0.9f);
    EXPECT_EQ(JellyGestion::Pending(1, 3), JellyGestion::NothingPending);
}

TEST_F(Match3BoardRoadTest, APlanPieceTheBoardCannotShowRefusesTheReply) {
    Json reply = levelReply();
    ASSERT_EQ(ModelPrincipal::UpdateModels(static_cast<std::int32_t>(ActionsServeur::MATCH3), reply), 0);
    ASSERT_TRUE(tableau_->InitializeM3());
    const std::string before = views_->Dump(*BoardState::Cases());
    // Only the first cell changes, so the refusal can only come from that piece.
    reply["service_m3"]["partie"]["plan"][0][0] = "171";  // no colour 7 template
    EXPECT_NE(ModelPrincipal::UpdateModels(static_cast<std::int32_t>(ActionsServeur::MATCH3), reply), 0);
    ASSERT_TRUE(tableau_->InitializeM3());  // the model kept the last plan
    // The first 40 characters hold the 7 of the heading line and then the first cells, starting
    // with the one that was changed; a 171 that got through would show here.
    EXPECT_EQ(views_->Dump(*BoardState::Cases()).substr(0, 40), before.substr(0, 40));
}

}  // namespace
}  // namespace localserver::testing
