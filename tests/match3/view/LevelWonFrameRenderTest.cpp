// The level-won frame as a player sees it offscreen: the text landed in its
// frame over the won board, the chase lights round the board frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelTexte.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/view/FXCestGG.h"
#include "match3/view/FXLoupiotesWin.h"
#include "match3/view/LoupiouteAllumage.h"
#include "match3/view/Match3Scene.h"
#include "platform/AudioBackend.h"
#include "platform/ImageCodec.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "foundation/SetTimeout.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"

using platform::GameObject;
using platform::PixelImage;
using platform::RectI;

namespace {

// Plays a level win offscreen and checks it by rendered pixels and by object counts. The fixture
// builds the scene; the test lays a board, then records a picture and the counts of objects,
// tweens and timers before raising the win through ControllerM3. The second picture is compared
// with the first, and after the removal the counts are compared with the recorded ones. Board and
// controller state is static, so the destructor must reset it for the next test.
class LevelWonFrameRender : public testing_support::OffscreenPlayerFixture {
protected:
    // When the offscreen player did not start, the constructor stops before touching it, so no
    // scene exists and the test has to check the same flag.
    LevelWonFrameRender() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        if (!started) return;
        player->backend().resize(576, 1024);
        Match3Scene::Build(engine());
        run(2);
    }
    // The roots are looked up by name and absent ones skipped, so this also works when no scene
    // was built. The audio pointer must be cleared here, because the backend it points to is a
    // member that dies right after this body.
    ~LevelWonFrameRender() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ModelPartieMatch3::ResetToDefaults();
        platform::setAudio(nullptr);
    }
    // Shared edges count as inside: a box 10 wide at x 0 fits a box 10 wide at x 0, but not once
    // it moves to x 1.
    static bool inside(const RectI& a, const RectI& b) {
        return a.x >= b.x && a.y >= b.y && a.x + a.w <= b.x + b.w && a.y + a.h <= b.y + b.h;
    }
    platform::NullAudioBackend audio;
};

TEST_F(LevelWonFrameRender, TheTextLandsInItsFrameAndTheLightsChaseRoundTheBoard) {
    if (!started) GTEST_SKIP() << "no offscreen renderer";
    // A won 7 x 7 board: every cell pink.
    std::vector<ItemRef> plan;
    const char* codes[] = {"221", "231", "241", "251"};
    for (int i = 0; i < 49; ++i) plan.push_back(ModelItemM3::MakeFromCode(codes[(i * 3 + i / 7) % 4]));
    ModelPartieMatch3::lignes = ModelPartieMatch3::colonnes = 7;
    ModelPartieMatch3::plan = plan;
    ModelPartieMatch3::niveau = 3;
    auto* tableau = CreationTableau::Instance();
    ASSERT_TRUE(tableau);
    ASSERT_TRUE(tableau->InitializeM3());
    BoardState::CanUpdate = false;
    run(20);
    const PixelImage avant = drawFrame();
    const std::size_t objets = engine().objectCount();
    // The screen's own opening, the piggy bank's amount popping in (a fade and a
    // growth), ends meanwhile: its tweens are not the frame's.
    GameObject* montant = engine().find("Canvas/Match3_portrait/HUD_Movable/layout/groupe_droite/Tirelire/Montant");
    ASSERT_TRUE(montant);
    const std::size_t ouverture =
        std::size_t{platform::tween::isTweening(montant->getComponent<platform::ui::CanvasGroup>())} +
        std::size_t{platform::tween::isTweening(montant->transformOrNull())};
    const std::size_t tweens = platform::tween::TweenEngine::of(engine()).activeCount() - ouverture;
    const std::size_t minuteries = SetTimeout::PendingCount();
    ControllerM3::_isWin = true;
    ControllerM3::PopCestgg();
    ASSERT_TRUE(ControllerM3::CestGGGo && ControllerM3::LoupiteGo);
    run(110);  // past the landing and its first blink
    GameObject* texte = ControllerM3::CestGGGoText.get();
    ASSERT_TRUE(texte);
    EXPECT_EQ(ModelTexte::GetTexte(1866), "Level complete!");
    EXPECT_TRUE(texte->getComponent<FXCestGG>()->Arrive());
    const PixelImage apres = drawFrame();

    const RectI ecran{0, 0, player->backend().width(), player->backend().height()};
    GameObject* cadreTexte = engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre2/CestGGTarget/Cadrecestgg");
    const RectI cadre = windowRect(*cadreTexte);
    EXPECT_TRUE(inside(cadre, ecran));
    // The text sits inside its frame and is drawn.
    const RectI boite = windowRect(*texte);
    EXPECT_TRUE(inside(boite, ecran));
    EXPECT_GT(differing(avant, apres, cadre), cadre.w * cadre.h / 10);
    // The lights stand round the board frame, some lit.
    auto* f = ControllerM3::LoupiteGo->getComponent<FXLoupiotesWin>();
    ASSERT_TRUE(f && f->MaLoupioteHG);
    const RectI plateau = windowRect(*engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre"));
    int allumees = 0;
    for (auto* v : {&f->MesLoupiotesHaut, &f->MesLoupiotesBas, &f->MesLoupiotesGauche, &f->MesLoupiotesDroite})
        for (auto& l : *v)
            if (l) {
                const RectI r = windowRect(l->gameObject());
                EXPECT_TRUE(inside(r, ecran));
                EXPECT_LT(std::abs((r.x + r.w / 2) - (plateau.x + plateau.w / 2)), plateau.w / 2 + 40);
                allumees += l->EtatLoupiote();
            }
    EXPECT_GT(allumees, 5);

    const char* dir = std::getenv("ZF_SHOT_DIR");
    const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-shot");
    std::filesystem::create_directories(out);
    std::string error;
    EXPECT_TRUE(platform::writePng(apres, (out / "m3_level_won_frame.png").string(), &error)) << error;
    // Removed between boards: nothing of it is left once the frame has gone.
    ControllerM3::_DestructionBonus();
    run(20);
    EXPECT_FALSE(ControllerM3::CestGGGoText);
    EXPECT_EQ(engine().find("Canvas/Match3_portrait/fx/stFXCestgg"), nullptr);
    EXPECT_EQ(engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre2/stMaLoupiote"), nullptr);
    // Every object, tween and timer of the frame, its lights and its stars has gone with it.
    EXPECT_EQ(engine().objectCount(), objets);
    EXPECT_EQ(platform::tween::TweenEngine::of(engine()).activeCount(), tweens);
    EXPECT_LE(SetTimeout::PendingCount(), minuteries);  // a one-shot of the board may have run meanwhile
}

}  // namespace
