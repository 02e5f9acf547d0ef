#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/AnimFXSuper.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3JellyTileView.h"
#include "match3/view/Match3PieceView.h"
#include "match3/view/Match3ViewElements.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "platform/ArtSprites.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Input.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/LevelScreenFixture.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::PixelImage;
using platform::RectI;
using platform::ui::Input;

namespace {

constexpr const char* kStock = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/MyStockPlateauPortrait";
constexpr const char* kRays = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/FxSuperPortrait";

// The fixture level on the real match-3 screen, drawn offscreen and played
// through the pointer as a player would, with the cascade running.
class Match3LiveBoard : public testing_support::LevelScreenFixture<testing_support::OffscreenPlayerFixture> {
protected:
    Match3LiveBoard() {
        if (!started) return;
        player->backend().resize(576, 1024);
        run(1);  // the screen takes its new size before the board is fitted to it
        built = Match3BoardScene::Build(engine(), 3);
        if (built) Match3BoardScene::OpenPlay();
        run(2);
    }
    ~Match3LiveBoard() override {
    }

    static bool Settled() {
        return BoardState::bCanAct && !ClickOnACase::HasMoved && !ControllerM3::InPause && ControllerM3::BeginningOver() &&
               BoardState::Actualdelaibeforenextaction <= -0.05f;
    }
    bool RunUntilSettled(double seconds) {
        for (int k = 0; k < static_cast<int>(seconds * 60); ++k) {
            run(1);
            if (Settled()) return true;
        }
        return false;
    }
    GameObject* piece(int i, int j) {
        auto* v = dynamic_cast<Match3PieceView*>(BoardState::Cases()->at(i, j).MyGo.get());
        return v ? v->object() : nullptr;
    }
    // A tap on a piece where the screen shows it: down, a frame, up, a frame.
    void Touch(int i, int j) {
        GameObject* o = piece(i, j);
        ASSERT_TRUE(o);
        const auto p = Input::screenPointOf(*o);
        Input::pointerDown(p);
        run(1);
        Input::pointerUp(p);
        run(1);
    }
    // A swipe from one piece onto another: down, move, up, a frame each.
    void Swipe(int i, int j, int i2, int j2) {
        GameObject* from = piece(i, j);
        GameObject* to = piece(i2, j2);
        ASSERT_TRUE(from && to);
        const auto a = Input::screenPointOf(*from), b = Input::screenPointOf(*to);
        Input::pointerDown(a);
        run(1);
        Input::pointerMove(b);
        run(1);
        Input::pointerUp(b);
        run(1);
    }
    int LiveBeams() {
        int n = 0;
        if (GameObject* layer = engine().find(kRays))
            for (std::size_t k = 0; k < layer->childCount(); ++k)
                if (auto* b = layer->child(k)->getComponent<AnimFXSuper>(); b && !b->destroyed) ++n;
        return n;
    }
    int LiveParticles() {
        int n = 0;
        if (GameObject* layer = engine().find(kRays))
            for (std::size_t k = 0; k < layer->childCount(); ++k)
                if (auto* p = layer->child(k)->getComponent<platform::ui::ParticleSystem>()) n += p->particleCount();
        return n;
    }
    void Save(const PixelImage& px, const std::string& name) {
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-live");
        std::filesystem::create_directories(out);
        std::string error;
        EXPECT_TRUE(platform::writePng(px, (out / name).string(), &error)) << error;
    }

    bool built = false;
};

}  // namespace

// The swap that lines up the line clearer, a quarter of a second on: its beams
// and sparks are drawn over the board's fourth row; once the cascade settles
// every cell shows its own piece, at home and at its normal size.
TEST_F(Match3LiveBoard, ASwapFiresTheLineClearerAndTheRefilledBoardShowsEveryPiece) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(built);
    ASSERT_TRUE(RunUntilSettled(3));
    const int moves = ModelPartieMatch3::Move();
    Touch(4, 2);
    ASSERT_TRUE(ClickOnACase::ChosenOne.selected);
    Touch(5, 2);

    // A fraction of a second after the swap: the line clearer has fired.
    bool fired = false;
    for (int k = 0; k < 90 && !fired; ++k) {
        run(1);
        fired = LiveBeams() > 0;
    }
    ASSERT_TRUE(fired) << "no beam after the swap";
    run(10);
    EXPECT_GT(LiveBeams(), 0);
    EXPECT_GT(LiveParticles(), 0);
    GameObject* rays = engine().find(kRays);
    ASSERT_TRUE(rays);
    const PixelImage with = drawFrame();
    rays->SetActive(false);
    const PixelImage without = drawFrame();
    rays->SetActive(true);
    Save(with, "match3-board-ray.png");
    // The beams light the row of the clearer, on both sides of it.
    const RectI left = windowRect(*piece(4, 0)), right = windowRect(*piece(4, 3));
    EXPECT_GT(differing(with, without, left), left.w * left.h / 20) << "no ray drawn left of the clearer";
    EXPECT_GT(differing(with, without, right), right.w * right.h / 20) << "no ray drawn right of the clearer";

    // The emptied row fills from above: pieces are seen on their way, between rows.
    bool between = false;
    for (int k = 0; k < 120 && !between; ++k) {
        run(1);
        BoardState::Cases()->forEachCell([&](CaseMatch3& c) {
            const auto home = CreationTableau::GetPositionPiece(c.i(), c.j());
            if (c.IsABloc() || !c.MyGo) return;
            const float off = c.MyGo->AnchoredY() - home.y;
            const float rows = off / 100;
            if (off > 20 && std::abs(rows - std::round(rows)) > 0.2f && c.MyGo->Alpha() > 0) between = true;
        });
    }
    EXPECT_TRUE(between) << "no piece seen falling";
    Save(drawFrame(), "match3-board-falling.png");

    ASSERT_TRUE(RunUntilSettled(20)) << "the cascade never settled";
    EXPECT_EQ(ModelPartieMatch3::Move(), moves - 1);
    run(60);  // the last rays and bursts go
    EXPECT_EQ(LiveBeams(), 0);

    BoardGrid& board = *BoardState::Cases();
    const PixelImage settled = drawFrame();
    GameObject* stock = engine().find(kStock);
    ASSERT_TRUE(stock);
    stock->SetActive(false);
    const PixelImage empty = drawFrame();
    stock->SetActive(true);
    Save(settled, "match3-board-settled.png");
    for (int i = 0; i < board.lignes(); ++i)
        for (int j = 0; j < board.colonnes(); ++j) {
            CaseMatch3& c = board.at(i, j);
            if (c.IsABloc()) continue;
            EXPECT_GT(c.color(), 0) << i << "," << j;
            EXPECT_FALSE(c.InAnimFalling || c.TweeningChute) << i << "," << j;
            auto* v = dynamic_cast<Match3PieceView*>(c.MyGo.get());
            ASSERT_TRUE(v && v->object());
            EXPECT_FLOAT_EQ(v->Alpha(), 255) << i << "," << j;
            const auto home = CreationTableau::GetPositionPiece(i, j);
            EXPECT_NEAR(v->AnchoredX(), home.x, 0.01f) << i << "," << j;
            EXPECT_NEAR(v->AnchoredY(), home.y, 0.01f) << i << "," << j;
            const auto size = platform::ui::RectTransform::of(*v->object()).sizeDelta();
            EXPECT_NEAR(size.x, 100, 0.01f);
            EXPECT_NEAR(size.y, 100, 0.01f);
            const RectI r = windowRect(*v->object());
            const RectI inner{r.x + r.w / 6, r.y + r.h / 6, 2 * r.w / 3, 2 * r.h / 3};
            EXPECT_GT(differing(settled, empty, inner), r.w * r.h / 8) << "nothing drawn on cell " << i << "," << j;
        }
}

// A touch on the selected piece deselects it: the selection cursor over it
// does not take the touch.
TEST_F(Match3LiveBoard, TouchingTheSelectedPieceAgainDeselectsIt) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(built);
    ASSERT_TRUE(RunUntilSettled(3));
    Touch(2, 2);
    ASSERT_TRUE(ClickOnACase::ChosenOne.selected);
    run(10);
    Touch(2, 2);
    EXPECT_FALSE(ClickOnACase::ChosenOne.selected);
}

// A drag from a piece onto its neighbour swaps them as two taps do.
TEST_F(Match3LiveBoard, ADragOntoTheNeighbourPlaysTheSwap) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(built);
    ASSERT_TRUE(RunUntilSettled(3));
    const int moves = ModelPartieMatch3::Move();
    Swipe(4, 2, 5, 2);
    ASSERT_TRUE(RunUntilSettled(20));
    EXPECT_EQ(ModelPartieMatch3::Move(), moves - 1);
}

// Every piece takes the pointer where the screen shows it: nothing that only shows over the board (the help
// switch's message, the level-won frame, in play or shown) takes it first.
TEST_F(Match3LiveBoard, EveryPieceTakesThePointerOverTheBoardsOverlays) {
    ASSERT_TRUE(started);
    ASSERT_TRUE(built);
    ASSERT_TRUE(RunUntilSettled(3));
    const auto balayer = [&](const std::string& quand) {
        BoardGrid* b = BoardState::Cases();
        for (int i = 0; i < b->lignes(); ++i)
            for (int j = 0; j < b->colonnes(); ++j) {
                GameObject* p = piece(i, j);
                if (!p) continue;
                const auto hits = platform::ui::UiSystem::of(engine()).raycastAll(Input::screenPointOf(*p));
                ASSERT_FALSE(hits.empty()) << quand << ": nothing at piece " << i << "," << j;
                GameObject* top = hits.front().gameObject;
                bool dansLaPiece = false;
                for (GameObject* o = top; o && !dansLaPiece; o = o->parent()) dansLaPiece = o == p;
                EXPECT_TRUE(dansLaPiece) << quand << ": piece " << i << "," << j << " is under " << top->path();
            }
    };
    balayer("in play");
    // The level-won frame and the help switch's message shown over the board.
    Match3ViewElements::AppearCestGGArea();
    if (auto* t = Match3ViewElements::TextAideInacAct.get()) t->gameObject().getComponent<platform::ui::RichTextLabel>()->setText("Aide");
    run(60);
    balayer("with the level-won frame and the help message");
}

namespace {

// The fixture board with two specials side by side on its fifth row, at
// [4, 3] and [4, 4], the rest as the fixture level has it.
std::vector<std::string> WithSpecials(const char* left, const char* right) {
    std::vector<std::string> rows = Match3BoardScene::Rows();
    std::string& row = rows[4];
    row.replace(4 * 3, 3, left);
    row.replace(4 * 4, 3, right);
    return rows;
}

struct Fenetre {
    const char* nom;
    int largeur, hauteur;
};
constexpr Fenetre kFenetres[] = {{"768x1024", 768, 1024}, {"384x512", 384, 512}, {"1280x720", 1280, 720}};

// The live board rebuilt on a board of its own, for one special combination.
class Match3LiveCombo : public Match3LiveBoard {
protected:
    void Resize(const Fenetre& f) {
        player->backend().resize(f.largeur, f.hauteur);
        run(1);
    }
    void Rebuild(const std::vector<std::string>& rows) {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        GestionRayonsVertHori::Effects.reset();
        ModelPartieMatch3::ResetToDefaults();
        run(1);
        built = Match3BoardScene::Build(engine(), 3, rows);
        if (built) Match3BoardScene::OpenPlay();
        run(2);
    }
    // The first child of the layer at path whose name holds name.
    GameObject* Effect(const char* path, const std::string& name) {
        if (GameObject* layer = engine().find(path))
            for (std::size_t k = 0; k < layer->childCount(); ++k)
                if (layer->child(k)->name().find(name) != std::string::npos) return layer->child(k);
        return nullptr;
    }
    // The colour bomb's effect once one of its lightning rays has landed.
    GameObject* Landed() {
        GameObject* fx = Effect(kRays, "MegaCadeauFX");
        if (fx)
            for (std::size_t n = 0; n < fx->childCount(); ++n)
                if (fx->child(n)->name().find("EclairBleu") != std::string::npos) return fx;
        return nullptr;
    }
    // Particles alive in o and under it.
    static int Particles(GameObject* o) {
        int n = 0;
        std::function<void(GameObject*)> walk = [&](GameObject* g) {
            if (auto* p = g->getComponent<platform::ui::ParticleSystem>()) n += p->particleCount();
            for (std::size_t k = 0; k < g->childCount(); ++k) walk(g->child(k));
        };
        if (o) walk(o);
        return n;
    }
    RectI BoardRect() {
        const RectI a = windowRect(*piece(0, 0)), b = windowRect(*piece(8, 8));
        return {a.x, a.y, b.x + b.w - a.x, b.y + b.h - a.y};
    }
    // Plays [4, 3] then [4, 4] through the pointer, waits for the effect
    // effect() finds, steps the given frames and checks that the effect draws
    // particles over the board (against the frame with the effect hidden and
    // the board before the swap); saves the frame.
    void PlayAndShoot(const std::string& png, int frames, const std::function<GameObject*()>& effect) {
        ASSERT_TRUE(started);
        ASSERT_TRUE(built);
        ASSERT_TRUE(RunUntilSettled(3));
        const PixelImage before = drawFrame();
        const RectI board = BoardRect();
        Touch(4, 3);
        ASSERT_TRUE(ClickOnACase::ChosenOne.selected);
        Touch(4, 4);
        int k = 0;
        for (; k < 600 && !effect(); ++k) run(1);
        ASSERT_TRUE(effect()) << "the effect never showed";
        run(frames);
        GameObject* fx = effect();
        ASSERT_TRUE(fx) << "the effect went within " << frames << " frames";
        const PixelImage with = drawFrame();
        fx->SetActive(false);
        const PixelImage without = drawFrame();
        fx->SetActive(true);
        Save(with, png);
        EXPECT_GT(Particles(fx), 10) << "no particles in the effect";
        EXPECT_GT(differing(with, without, board), board.w * board.h / 100) << "no effect drawn over the board";
        EXPECT_GT(differing(with, before, board), board.w * board.h / 20) << "the board looks as before the swap";
        ASSERT_TRUE(RunUntilSettled(30)) << "the board never settled after the combination";
    }
};

}  // namespace

// A colour bomb swapped with a line clearer: the pieces of the clearer's
// colour become line clearers and fire, their beams and explosions drawn
// across the board, in a tall, a small and a wide window.
TEST_F(Match3LiveCombo, AColourBombWithALineClearerLightsTheBoardWithBeams) {
    for (const Fenetre& f : kFenetres) {
        SCOPED_TRACE(f.nom);
        Resize(f);
        Rebuild(WithSpecials("144", "132"));
        PlayAndShoot(std::string("match3-board-bomb-line-") + f.nom + ".png", 20, [this] { return Landed(); });
    }
}

// Two colour bombs together: the whole board blasts, the effect over it. The
// jelly it spreads and the pieces it brings were drawn with the screen: no
// frame of the blast stops to draw art.
TEST_F(Match3LiveCombo, TwoColourBombsBlastTheWholeBoard) {
    for (const Fenetre& f : kFenetres) {
        SCOPED_TRACE(f.nom);
        Resize(f);
        Rebuild(WithSpecials("134", "144"));
        const std::size_t art = platform::ArtSprites::keptCount();
        PlayAndShoot(std::string("match3-board-two-bombs-") + f.nom + ".png", 12,
                     [this] { return Effect(kStock, "C7st"); });
        EXPECT_EQ(platform::ArtSprites::keptCount(), art);
    }
}

// The ice over the piece above a match breaks as the match explodes: a flash
// plays on the freed piece, grows, fades and goes within the next second.
TEST_F(Match3LiveCombo, IceBesideAMatchBreaksWithAFlashOnItsPiece) {
    std::vector<std::string> rows = Match3BoardScene::Rows();
    rows[3].replace(0, 3, "351");
    Rebuild(rows);
    ASSERT_TRUE(started);
    ASSERT_TRUE(built);
    ASSERT_TRUE(RunUntilSettled(3));
    ASSERT_TRUE(BoardState::Cases()->at(3, 0).IsFrozen());
    // The first object under the board's pieces whose name holds name.
    std::function<GameObject*(GameObject*)> flash = [&](GameObject* g) -> GameObject* {
        if (!g) return nullptr;
        if (g->name().find("FxGlaceBreak") != std::string::npos) return g;
        for (std::size_t k = 0; k < g->childCount(); ++k)
            if (GameObject* f = flash(g->child(k))) return f;
        return nullptr;
    };
    Touch(4, 2);
    Touch(5, 2);
    platform::Ref<GameObject> fx;
    for (int k = 0; k < 180 && !fx.get(); ++k) {
        run(1);
        fx = flash(engine().find(kStock));
    }
    ASSERT_TRUE(fx.get()) << "no flash where the ice broke";
    EXPECT_FALSE(BoardState::Cases()->at(3, 0).IsFrozen());
    run(12);
    ASSERT_TRUE(fx.get());
    const float grown = fx->transformOrNull()->localScale().x;
    EXPECT_GT(grown, 0.1f);
    run(12);
    ASSERT_TRUE(fx.get());
    EXPECT_GT(fx->transformOrNull()->localScale().x, grown) << "the flash does not grow";
    run(30);
    EXPECT_FALSE(fx.get()) << "the flash stays after its fade";
}

// A colour bomb's lightning lives a short life of its own: a second on its
// flash sweeps away, and a moment later the lightning goes.
TEST_F(Match3LiveCombo, AColourBombsLightningSweepsAwayThenGoes) {
    Rebuild(WithSpecials("144", "132"));
    ASSERT_TRUE(started);
    ASSERT_TRUE(built);
    ASSERT_TRUE(RunUntilSettled(3));
    Touch(4, 3);
    Touch(4, 4);
    platform::Ref<GameObject> eclair;
    for (int k = 0; k < 600 && !eclair.get(); ++k) {
        run(1);
        if (GameObject* fx = Landed())
            for (std::size_t n = 0; n < fx->childCount() && !eclair.get(); ++n)
                if (fx->child(n)->name().find("EclairBleu") != std::string::npos) eclair = fx->child(n);
    }
    ASSERT_TRUE(eclair.get()) << "no lightning landed";
    ASSERT_TRUE(eclair->getComponent<platform::ui::Image>());
    EXPECT_FLOAT_EQ(eclair->getComponent<platform::ui::Image>()->fillAmount(), 1.0f);
    run(60);
    ASSERT_TRUE(eclair.get()) << "the lightning went before its flash swept away";
    EXPECT_LT(eclair->getComponent<platform::ui::Image>()->fillAmount(), 1.0f) << "the flash never swept away";
    run(18);
    EXPECT_FALSE(eclair.get()) << "the lightning outlives its life";
}

// Two colour bombs lay pink jelly over the board: each new tile grows in from
// nothing with its splash, and stands at its full size a few frames on.
TEST_F(Match3LiveCombo, TheFirstJellyOfACellGrowsInWithItsSplash) {
    Rebuild(WithSpecials("134", "144"));
    ASSERT_TRUE(started);
    ASSERT_TRUE(built);
    ASSERT_TRUE(RunUntilSettled(3));
    BoardGrid* b = BoardState::Cases();
    ASSERT_TRUE(b);
    const auto scaleOf = [&](int i, int j) {
        auto* v = dynamic_cast<Match3JellyTileView*>(b->MyArrayofJellies.at(i, j).get());
        return v && v->object() ? v->object()->transformOrNull()->localScale() : platform::ui::Vec3{-1, -1, -1};
    };
    std::vector<std::pair<int, int>> dry;
    for (int i = 0; i < b->lignes(); ++i)
        for (int j = 0; j < b->colonnes(); ++j)
            if (b->MyArrayOfJelliesStockValues.at(i, j) < 0) dry.emplace_back(i, j);
    ASSERT_FALSE(dry.empty());
    Swipe(4, 3, 4, 4);
    std::map<std::pair<int, int>, int> firstShown;  // frame the cell's jelly first showed
    int grew = 0;
    for (int k = 0; k < 240; ++k) {
        run(1);
        for (auto cell : dry) {
            if (firstShown.count(cell) || b->MyArrayOfJelliesStockValues.at(cell.first, cell.second) < 0) continue;
            firstShown[cell] = k;
            const auto s = scaleOf(cell.first, cell.second);
            EXPECT_LT(s.x, 1.0f) << "the tile at " << cell.first << "," << cell.second << " shows at once";
            EXPECT_FLOAT_EQ(s.x, s.y);
            grew += s.x < 1.0f;
        }
    }
    ASSERT_GE(firstShown.size(), 3u) << "the blast laid no jelly";
    EXPECT_EQ(grew, static_cast<int>(firstShown.size()));
    for (auto& [cell, frame] : firstShown) {
        const auto s = scaleOf(cell.first, cell.second);
        EXPECT_FLOAT_EQ(s.x, 1.0f) << "the tile at " << cell.first << "," << cell.second << " never grew to its size";
        EXPECT_FLOAT_EQ(s.y, 1.0f);
    }
}
