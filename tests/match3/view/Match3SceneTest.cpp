/*
 * Builds the whole match-3 screen on the engine fixture for each test, then checks it from outside
 * through paths, tags, singletons and recorded audio calls. One group of tests covers wiring: the
 * objects, components and templates the level looks up must exist and be of the right kind. A
 * second group drives the sound player and reads what reached the recording backend. A third loads
 * boards through CreationTableau and inspects the resulting scene objects. Much of the state is
 * static and outlives a test, so the fixture puts it back afterwards, and tests that load a board
 * switch its updates off before running a frame.
 */
#include "match3/view/Match3Scene.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/AudioSource.h"
#include "app/ScreenScenes.h"
#include "app/ShellTemplates.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/view/Match3JellyTileView.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/CreationTableau.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/FXparticleCupAndCoeur.h"
#include "match3/view/GetCam.h"
#include "match3/view/Match3BoardViews.h"
#include "match3/view/Match3PieceView.h"
#include "platform/ArtSprites.h"
#include "platform/PlaceholderArt.h"
#include "match3/view/Match3SFX.h"
#include "match3/view/Match3View.h"
#include "match3/runtime/ScaleAuStartNoRect.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ParticleSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"

using platform::GameObject;

namespace {

// Owns the audio backend and one freshly built scene for each test. The tests share statics such
// as the model, the board state and the player's volume, so whatever a test changes there must be
// undone in the destructor or it leaks into the next one.
class Match3SceneTest : public testing_support::EngineFixture {
protected:
    // The order matters: the backend is installed before the scene is built, so that clips
    // prepared during the build are recorded in it, and the model is back at its defaults before
    // anything reads it. The single frame lets start-up work run, such as the HUD sharing its
    // landing places.
    Match3SceneTest() {
        platform::setAudio(&audio);
        ModelPartieMatch3::ResetToDefaults();
        Match3Scene::Build(engine());
        frames(1);
    }
    // Runs before the audio member is destroyed, so the scene can still reach its backend while it
    // goes. The global audio pointer is cleared last because it would otherwise point at a dead
    // member.
    ~Match3SceneTest() override {
        // These are the root objects of the scene, and destroying a root takes its children along.
        // The null check is needed because a test may already have removed a root.
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        // These values are static, so destroying the objects does not reset them. Without these
        // calls a later test would start with the last plan, a stopped board or a muted player.
        BoardState::ResetAtScreenStart();
        ModelPartieMatch3::ResetToDefaults();
        Match3SFX::SetVolume(1);
        platform::setAudio(nullptr);
    }
    // Records the calls made to it, which lets the sound tests assert on what was played without
    // hearing anything. It must outlive the scene, which plays through it.
    platform::NullAudioBackend audio;
};

// What a path must lead to. Any asks only that the object exists; the others name a component, or
// for Rect the type of the transform.
enum class Kind { Any, Rect, Image, Button, Particles, Label, CanvasGroup };

// The object at a path from its root, inactive ones included (the HUD
// registry looks its objects up under the canvas, shown or not).
GameObject* atPath(platform::Engine& e, const std::string& path) {
    // Only the first slash splits the path: "Canvas/Match3_portrait/fx" looks for the root
    // "Canvas" and then for its child "Match3_portrait/fx". Without a slash, substr takes the
    // whole string and the root itself is the answer.
    const std::size_t slash = path.find('/');
    GameObject* root = e.find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    return root->findChild(path.substr(slash + 1));
}

// Tells whether the object carries what the kind stands for. The pointer must not be null, so
// callers assert the lookup first.
bool has(GameObject* o, Kind k) {
    switch (k) {
        case Kind::Any: return true;
        // A rectangle is a kind of transform rather than an added component, so it is told apart
        // by a cast. Casting a null transform gives null, which counts as a miss.
        case Kind::Rect: return dynamic_cast<platform::ui::RectTransform*>(o->transformOrNull()) != nullptr;
        case Kind::Image: return o->getComponent<platform::ui::Image>() != nullptr;
        case Kind::Button: return o->getComponent<platform::ui::Button>() != nullptr;
        case Kind::Particles: return o->getComponent<platform::ui::ParticleSystem>() != nullptr;
        case Kind::Label: return o->getComponent<platform::ui::RichTextLabel>() != nullptr;
        case Kind::CanvasGroup: return o->getComponent<platform::ui::CanvasGroup>() != nullptr;
    }
    // Reached only for a value outside the enumerators; the switch has no default, so a compiler
    // can still warn when a new kind is left out.
    return false;
}

}  // namespace

// Every object the board manager, the HUD registry and the effects find by
// path, with the kind each one reads there: a renamed object fails here, not
// as an empty registry slot in the middle of a level.
TEST_F(Match3SceneTest, EveryPathTheLevelFindsExistsWithItsKind) {
    struct Row {
        const char* path;
        Kind kind;
    };
    // The prefixes end with a slash so that child names can be appended directly. Rows that check
    // the container itself cut that last character off again, as L.substr(0, L.size() - 1) does
    // for the layout object.
    const std::string B = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/";
    const std::string H = "Canvas/Match3_portrait/";
    const std::string L = H + "HUD_Movable/layout/";
    const std::string V = H + "Always Show/Fond Mauve/";
    const std::string R = H + "Always Show/Fond Mauve (1)/";
    const std::string N = H + "Always Show/Fond Mauve (2)/";
    // Names must match what the lookups use, letter for letter. Under groupe_droite both Tirelire
    // and TireLire are asked for, and both spellings have to resolve.
    const std::vector<std::pair<std::string, Kind>> rows{
        {"Canvas", Kind::CanvasGroup}, {"Canvas x2", Kind::CanvasGroup},
        {B + "Cadre", Kind::Rect}, {B + "Cadre/Jelly", Kind::Any}, {B + "Cadre/Pieces", Kind::Any},
        {B + "Cadre/StockGlowMega (1)", Kind::Any}, {B + "Plateau", Kind::Any}, {B + "Cadre2", Kind::Any},
        {B + "Cadre2/CestGGTarget", Kind::Rect}, {B + "Cadre2/CestGGTarget/Cadrecestgg", Kind::CanvasGroup},
        {H + "HUD_Movable", Kind::Rect}, {H + "HUD_Movable/Bouton_Menu", Kind::Button},
        {H + "HUD_Movable/Bouton_Menu/OverlayEffetCoupe", Kind::Image}, {H + "HUD_Movable/Bouton_Menu/Target", Kind::Any},
        {H + "HUD_Movable/Bouton_Menu/Coupe Lueur", Kind::Image}, {H + "HUD_Movable/Bouton_Menu_repliant", Kind::Button},
        {H + "HUD_Movable/MenuDefilantm3/Bouton_Home", Kind::Button},
        {H + "HUD_Movable/MenuDefilantm3/Bouton_Sound", Kind::Button},
        {H + "HUD_Movable/MenuDefilantm3/Bouton_Aide", Kind::Button}, {L.substr(0, L.size() - 1), Kind::Rect},
        {L + "groupe_gauche/Coupe/Bouton_Base", Kind::Button}, {L + "groupe_gauche/Coupe/Fond/Lueur", Kind::Particles},
        {L + "groupe_gauche/Vie/Bouton_Base", Kind::Button}, {L + "groupe_gauche/Vie/Timer", Kind::Any},
        {L + "groupe_gauche/Vie/Coeur/LueurCoeur", Kind::Particles},
        {L + "groupe_gauche/Vie/Coeur/TesteCoeur", Kind::Particles}, {L + "groupe_gauche/Vie/Coeur/Target", Kind::Any},
        {L + "groupe_gauche/Gems/Bouton_Base", Kind::Button}, {L + "groupe_droite/Bouton_Cadeaux", Kind::Button},
        {L + "groupe_droite/Tirelire", Kind::Any}, {L + "groupe_droite/Tirelire/GainTirelire", Kind::Particles},
        {L + "groupe_droite/Tirelire/rosace", Kind::Any}, {L + "groupe_droite/TireLire/Target", Kind::Any},
        {V.substr(0, V.size() - 1), Kind::Rect}, {V + "FondVitre", Kind::Image},
        {V + "FondVitre/Bulle 1", Kind::Particles}, {V + "Vitre", Kind::Any}, {V + "Icon", Kind::Any},
        {V + "Lvl", Kind::Label}, {V + "Avancement", Kind::Label}, {V + "LueurBonusCoups", Kind::Particles},
        {V + "LueurBonusCases", Kind::Particles}, {V + "Jauge Jelly Sans reflets", Kind::Any},
        {V + "Jauge Jelly Sans reflets/CadrePink", Kind::Image}, {V + "Jauge Jelly Sans reflets/CadreGreen", Kind::Image},
        {V + "Taux Jelly", Kind::Any},
        {R + "mauve", Kind::Image}, {R + "bleu", Kind::Image}, {R + "Champignons/Champi", Kind::Image},
        {R + "Champignons/Fond", Kind::Image}, {R + "Champignons/Timer/Horloge", Kind::Image},
        {R + "Champignons/Timer/fond", Kind::Image}, {R + "Jauge", Kind::Any}, {R + "Jauge/Jauge Jelly", Kind::Image},
        {R + "TireLire", Kind::Any}, {R + "TireLire/CochonJaune/Podium/Cochon_Anim", Kind::Any},
        {R + "BoutonToReact", Kind::Button}, {R + "ReactiveObjectif", Kind::Particles},
        {R + "Tirelire Particules New", Kind::Particles},
        {N + "mauve", Kind::Image}, {N + "bleu", Kind::Image}, {N + "Champignons (1)", Kind::Any},
        {N + "Champignons (1)/Champi", Kind::Image}, {N + "Champignons (1)/Champi (1)", Kind::Image},
        {N + "Champignons (1)/Fond", Kind::Image}, {N + "Champignons (1)/Fond/FondBonus", Kind::Any},
        {N + "Champignons (1)/Fond/FondBonusSombre", Kind::Any}, {N + "Champignons (1)/Fond/rosace", Kind::Any},
        {N + "Champignons (1)/Jauge (1)/Jauge Jelly", Kind::Image}, {N + "Champignons (1)/Bouton_Info", Kind::Button},
        {N + "Champignons (1)/TargetBonus", Kind::Any}, {N + "Champignons (1)/TargetBonusComplete", Kind::Any},
        {N + "Champignons (1)/Bonus Particle", Kind::Particles}, {N + "Champignons (1)/LueurBonus", Kind::Particles},
        {H + "fx", Kind::Rect}, {H + "fx/ParentPlay", Kind::Rect}, {H + "fx/ParentPlay/Niveau", Kind::Label},
        {H + "fx/ParentPlay/Nom Level", Kind::Label}, {H + "fx/ParentPlay/Play", Kind::Image},
        {H + "fx/ParentPlay/BackToWorld", Kind::Label}, {H + "fx/ParentPlay/BackToWorld_Level", Kind::Label},
        {H + "fx/AideActiveInactive", Kind::Label}, {H + "OverlayTirelire", Kind::Any},
        {H + "Transition_Parent", Kind::Any}};
    // A missing object stops the test, since the kind check would dereference null. A wrong kind
    // only records a failure, so one run can report several of them together with their paths.
    for (const auto& [path, kind] : rows) {
        GameObject* o = atPath(engine(), path);
        ASSERT_TRUE(o) << path;
        EXPECT_TRUE(has(o, kind)) << path;
    }
    // The object row above accepts any kind here, so the animator and the two states are checked
    // separately. A state is looked up by name and an unknown one would come back as null.
    auto* pig = atPath(engine(), R + "TireLire/CochonJaune/Podium/Cochon_Anim")->getComponent<platform::ui::Animator>();
    ASSERT_TRUE(pig);
    EXPECT_TRUE(pig->state("cochonSaut"));
    EXPECT_TRUE(pig->state("TeteQuiBouge"));
}

TEST_F(Match3SceneTest, TagsComponentsAndTheScreenFieldsAreInPlace) {
    GameObject* cam = engine().findWithTag("MainCamera");
    ASSERT_TRUE(cam);
    EXPECT_TRUE(cam->getComponent<platform::ui::Camera>());
    // Several objects may carry the sound tag, so at least one is enough, but the loop then
    // requires an AudioSource on each. The effects tag on the next lines must be unique.
    EXPECT_GE(engine().findAllWithTag("sfx_m3").size(), 1u);
    for (GameObject* s : engine().findAllWithTag("sfx_m3")) EXPECT_TRUE(s->getComponent<AudioSource>()) << s->name();
    ASSERT_EQ(engine().findAllWithTag("FXsuperPortrait").size(), 1u);

    GameObject* hud = engine().find("Canvas");
    auto* tableau = hud->getComponent<CreationTableau>();
    ASSERT_TRUE(tableau);
    EXPECT_TRUE(hud->getComponent<JellyGestion>());
    EXPECT_TRUE(tableau->CadrePortrait && tableau->PlacementPlateauPortrait && tableau->CanvasParent &&
                tableau->CanvasMaster && tableau->CanvasChild);
    EXPECT_EQ(CreationTableau::Instance(), tableau);
    // The cast proves the concrete type of the views. Other tests in this file use a static_cast
    // on the same pointer and rely on this being true.
    auto* views = dynamic_cast<Match3BoardViews*>(tableau->Views.get());
    ASSERT_TRUE(views);
    EXPECT_TRUE(views->Plateau && views->Stock && views->Jelly);
    for (const auto& l : views->Layers) EXPECT_TRUE(l);
    // The layers are indexed by the CreationTableau constants, so being filled is not enough: the
    // FXSuper slot must hold the very object that carries the matching tag.
    EXPECT_EQ(views->Layers[CreationTableau::FXSuper]->tag(), "FXsuperPortrait");

    ASSERT_TRUE(Match3View::Instance);
    Match3View& view = *Match3View::Instance;
    // The size is asserted before index 1 is read. The order of the list counts too, as the second
    // entry must be the board's canvas.
    ASSERT_GE(view.CanvasTableau.size(), 2u);
    EXPECT_EQ(&view.CanvasTableau[1]->gameObject(), engine().find("Canvas x2"));
    EXPECT_TRUE(view.UIPortraitFond && view.FondCanvas && view.ui_portrait);
    EXPECT_EQ(view.CreationTableau.get(), tableau);
    EXPECT_TRUE(view.gameObject().getComponent<platform::ui::CanvasScaler>());

    GameObject* mask = atPath(engine(), "Canvas x2/Canvas Jeu Portrait/MyMaskForPieces");
    ASSERT_TRUE(mask);
    ASSERT_TRUE(Shuffle::MyMask.get());
    // Compares identity, not mere presence: the static mask has to be the component on this
    // scene's object and not one left from an earlier scene.
    EXPECT_EQ(Shuffle::MyMask.get(), mask->getComponent<platform::ui::RectMask2D>());

    EXPECT_TRUE(engine().find("Canvas x2")->getComponent<ScaleAuStartNoRect>());
    auto* glass = engine().find("Canvas/Match3_portrait/Always Show/Fond Mauve")->getComponent<ScaleAuStartNoRect>();
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->Bubulles.get(), atPath(engine(), "Canvas/Match3_portrait/Always Show/Fond Mauve/FondVitre/Bulle 1"));
}

// The small helpers on the objects that carry them: the board canvas takes
// the main camera, a chase light made under a frame off the canvas plane
// comes back to it, a landing's star burst draws in on itself, and the HUD
// names where the cups and hearts land.
TEST_F(Match3SceneTest, TheBoardCanvasTheLightsAndTheStarsCarryTheirHelpers) {
    auto* cam = engine().find("Canvas x2")->getComponent<GetCam>();
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam->worldCamera.get(), engine().findWithTag("MainCamera")->getComponent<platform::ui::Camera>());

    // The cups' and hearts' landing places, shared once the HUD has started.
    const std::string hud = "Canvas/Match3_portrait/HUD_Movable/";
    EXPECT_EQ(FXparticleCupAndCoeur::st.DestinationCoupe.get(), atPath(engine(), hud + "Bouton_Menu/Target"));
    EXPECT_EQ(FXparticleCupAndCoeur::st.DestinationCoeurs.get(), atPath(engine(), hud + "layout/groupe_gauche/Vie/Coeur/Target"));
    EXPECT_EQ(FXparticleCupAndCoeur::st.FXParticleCoupe.get(), atPath(engine(), hud + "layout/groupe_gauche/Coupe/Fond/Lueur"));
    EXPECT_EQ(FXparticleCupAndCoeur::st.Coeur.get(), atPath(engine(), hud + "layout/groupe_gauche/Vie/Coeur"));

    GameObject* cadre = engine().find("Canvas/Match3_portrait/fx");
    ASSERT_TRUE(cadre);
    GameObject* lumiere = engine().templates().instantiate("Loupiote", cadre);
    auto& r = platform::ui::RectTransform::of(*lumiere);
    // The depth of -35 puts the light off the plane. After one frame only z may have changed, so x
    // is checked to still be 40.
    r.setAnchoredPosition3D({40, 10, -35});
    frames(1);
    EXPECT_FLOAT_EQ(r.anchoredPosition3D().z, 0);
    EXPECT_FLOAT_EQ(r.anchoredPosition().x, 40);

    GameObject* etoile = engine().templates().instantiate("Star", cadre);
    frames(1);
    // Together with the frame before it, this runs a little past 0.45 s, by which time the scale
    // has to be within a thousandth of zero.
    engine().runFor(0.45);
    EXPECT_NEAR(etoile->transformOrNull()->localScale().x, 0, 1e-3);
    engine().destroyImmediate(lumiere);
    engine().destroyImmediate(etoile);
}

// The piggy bank's amount under the HUD's pig comes in after the screen:
// hidden at first, it fades in from 0.8 s and grows to its size from 0.95 s.
TEST_F(Match3SceneTest, ThePiggysAmountPopsInOnceTheScreenHasOpened) {
    GameObject* montant = engine().find("Canvas/Match3_portrait/HUD_Movable/layout/groupe_droite/Tirelire/Montant");
    ASSERT_TRUE(montant);
    auto* groupe = montant->getComponent<platform::ui::CanvasGroup>();
    ASSERT_TRUE(groupe);
    // Reads the scale anew on each call, so the same expression serves before and after the
    // animation.
    auto echelle = [montant] { return montant->transformOrNull()->localScale().x; };
    // The fixture has already run one frame, so this stops shortly after 0.7 s, still ahead of the
    // fade at 0.8 s. The second run ends near 1.7 s, when both the fade and the growth must be
    // complete.
    engine().runFor(0.7);
    EXPECT_FLOAT_EQ(groupe->alpha(), 0);
    EXPECT_FLOAT_EQ(echelle(), 0);
    engine().runFor(1.0);
    EXPECT_NEAR(groupe->alpha(), 1, 1e-3);
    EXPECT_NEAR(echelle(), 1, 1e-3);
}

// The piece list: the names the board asks for, unique as prefixes (the
// lookup takes the first name that contains the one asked for), each a
// template drawing its own entry of the piece sprite table.
TEST_F(Match3SceneTest, EveryTemplateIsRegisteredAndPiecesFindTheirOwnSprite) {
    const auto& pieces = Match3Scene::PieceTemplates();
    ASSERT_EQ(pieces.size(), 23u);
    // The slot constants are positions in this list, so inserting or reordering names without
    // updating them would make the board fetch the wrong template.
    EXPECT_EQ(pieces[BoardViews::SlotGlace], "Glace");
    EXPECT_EQ(pieces[BoardViews::SlotPrison], "Prison");
    EXPECT_EQ(pieces[BoardViews::SlotBlock], "Block");
    // Each ordered pair is tried, because containment works one way only. A name like "Item_1_10"
    // would fail here: "Item_1_1" is found in it at position 0, so a lookup of the shorter name
    // could return the longer one.
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = 0; j < pieces.size(); ++j)
            if (i != j) { EXPECT_EQ(pieces[j].find(pieces[i]), std::string::npos) << pieces[i] << " in " << pieces[j]; }

    // Written out by hand on purpose of comparison: the loop over Match3Scene::Templates() cannot
    // notice a name missing from that list itself, while this one can.
    const std::vector<std::string> expected{
        "CaseClaire", "CaseSombre", "Glowgo", "JellyTile", "Explosion_1", "Explosion_6", "Explosion_7", "SplashRose",
        "SplashVert", "PetitScore_1", "PetitScore_2", "PetitScore_3", "PieceChampiFX", "ChampiDistrib", "FxGlaceBreak",
        "FXMeageCadeau", "FXMegaChampi", "MyFxSuperGO", "fxImpactPow", "MyFxSuper", "EclairRouge", "EclairBleu", "C7",
        "C9", "PieceChangeParticles", "InstanciationPrefab", "FXNbCoups", "FXNbCases", "MyFxCups", "MyFxCoeur",
        "fxTirelire", "FXbonusCompleted", "FXBonus25", "FXCestgg", "MaLoupiote", "CoeurPerdu", "CoeurGagne",
        "GainVieX"};
    for (const auto& n : expected) EXPECT_TRUE(engine().templates().has(n)) << n;
    for (const auto& n : Match3Scene::Templates()) EXPECT_TRUE(engine().templates().has(n)) << n;

    auto& views = static_cast<Match3BoardViews&>(*CreationTableau::Instance()->Views);
    struct Case {
        const char* name;
        int sprite;
    };
    // The sampled numbers fit four entries for the first group and three for each of groups 2 to
    // 6. Item_4_2 is then 4 + 2 * 3 + 1 = 11 and Item_6_3 is 4 + 4 * 3 + 2 = 18, with Item_X_4
    // next at 19.
    for (const Case& c : {Case{"Item_1_1", 0}, Case{"Item_1_4", 3}, Case{"Item_2_1", 4}, Case{"Item_4_2", 11},
                          Case{"Item_6_3", 18}, Case{"Item_X_4", 19}}) {
        ASSERT_TRUE(views.HasTemplate(c.name)) << c.name;
        auto piece = views.CreatePiece(c.name, 0, 0);
        ASSERT_TRUE(piece) << c.name;
        auto* img = static_cast<Match3PieceView&>(*piece).object()->getComponent<platform::ui::Image>();
        ASSERT_TRUE(img && img->sprite()) << c.name;
        EXPECT_EQ(img->sprite(), platform::ArtSprites::get(platform::ArtCatalog::boardPieceSprite(c.sprite))) << c.name;
        piece->Destroy();
    }
    // An unknown piece name or a layer number that does not exist gives an empty result and no
    // exception, so callers have to test what they get back.
    EXPECT_FALSE(views.HasTemplate("Item_7_1"));
    EXPECT_FALSE(views.CreatePiece("Item_7_1", 0, 0));
    EXPECT_FALSE(views.CreateEffect("Explosion_1", 9, 0, 0));
    EXPECT_TRUE(views.CreateEffect("Explosion_1", CreationTableau::FXFrontScore, 0, 0));
}

TEST_F(Match3SceneTest, EverySoundIdHasItsClipAndOnlyThoseSound) {
    Match3SFX* sfx = Match3SFX::Instance();
    ASSERT_TRUE(sfx);
    // Slot 0 stays empty so that ids can index the table directly from 1; the loop therefore
    // starts at 1 and stops before Count.
    EXPECT_FALSE(sfx->clips[0]);
    for (int id = 1; id < SonsMatch3Table::Count; ++id) {
        ASSERT_TRUE(sfx->clips[static_cast<std::size_t>(id)]) << id;
        EXPECT_EQ(sfx->clips[static_cast<std::size_t>(id)]->name(), SonsMatch3Table::Name(id));
        EXPECT_GT(sfx->clips[static_cast<std::size_t>(id)]->length(), 0.1) << id;
        EXPECT_TRUE(audio.prepared(sfx->clips[static_cast<std::size_t>(id)]->id())) << "ready before its first play: " << id;
    }
    EXPECT_EQ(SonsMatch3Table::Name(SonsMatch3::TransitionNegative), "TransitionNegative");
    EXPECT_GT(sfx->clips[SonsMatch3::level1 + 13]->length(), 1.0);  // the jingles last a second or more

    struct Case {
        float (*play)(int);
        int arg;
        int id;
    };
    // Each helper turns its own argument into an id and returns the clip's length in seconds.
    // Combo n gives 16 + n, as 1 gives 17 and 9 gives 25; level 14 gives 48, compliment 3 gives
    // 34, and PlayFX takes the id as it is.
    for (const Case& c : {Case{Match3SFX::PlayCombo, 1, 17}, Case{Match3SFX::PlayCombo, 9, 25},
                          Case{Match3SFX::PlayLevel, 14, 48}, Case{Match3SFX::PlayCompliment, 3, 34},
                          Case{Match3SFX::PlayFX, 50, 50}}) {
        // Emptied for each case, so the comparison below proves that exactly one shot was fired
        // and that it was the expected clip. Other kinds of call are filtered out.
        audio.calls.clear();
        EXPECT_FLOAT_EQ(c.play(c.arg), static_cast<float>(sfx->clips[static_cast<std::size_t>(c.id)]->length()));
        std::vector<platform::ClipId> played;
        for (const auto& call : audio.calls)
            if (call.op == "oneShot") played.push_back(call.clip);
        EXPECT_EQ(played, std::vector<platform::ClipId>{sfx->clips[static_cast<std::size_t>(c.id)]->id()}) << c.id;
    }
    audio.calls.clear();
    // These lie on both sides of the valid range, whose last id, 50, was played just above. A
    // refused id returns a length of 0 and sends no one-shot to the backend.
    for (int bad : {0, 51, -1, 1000}) EXPECT_EQ(Match3SFX::PlayFX(bad), 0) << bad;
    for (const auto& call : audio.calls) EXPECT_NE(call.op, "oneShot");
}

TEST_F(Match3SceneTest, TheVolumeFollowsTheSoundSwitchAndEachIdItsFactor) {
    Match3SFX::SetVolume(0.4f);  // the interface sounds' volume with the sound on
    // A set volume of 0.4 reaches the sources as 0.16, so it is not passed on unchanged. The
    // factor of a single sound travels separately, as the 0.5 in the one-shot's value checked
    // below.
    for (auto& s : Match3SFX::Instance()->sources) EXPECT_NEAR(s->volume, 0.16f, 1e-6);
    audio.calls.clear();
    Match3SFX::PlayFX(SonsMatch3::ExplosionChampi);
    frames(1);
    // Without this flag the test would pass when nothing was played, because the loop would then
    // check nothing.
    bool seen = false;
    for (const auto& c : audio.calls)
        if (c.op == "oneShot") {
            seen = true;
            EXPECT_FLOAT_EQ(c.value, 0.5f);
            EXPECT_NEAR(audio.source(c.source)->volume, 0.16f, 1e-6);
        }
    EXPECT_TRUE(seen);
    Match3SFX::SetVolume(0);
    for (auto& s : Match3SFX::Instance()->sources) EXPECT_EQ(s->volume, 0);
}

// Idle sources first, then each in turn, so a burst of sounds spreads over the voices.
TEST_F(Match3SceneTest, ThePlayerTakesTheFirstIdleSourceThenTheNextInTurn) {
    Match3SFX* sfx = Match3SFX::Instance();
    ASSERT_EQ(sfx->sources.size(), 3u);
    auto clip = sfx->clips[1];
    // Sources 1 and 2 are made busy so that 0 is the only idle one. Once 0 plays as well, the
    // choice falls to the turn order.
    sfx->sources[1]->PlayOneShot(clip);
    sfx->sources[2]->PlayOneShot(clip);
    EXPECT_EQ(sfx->source(), sfx->sources[0].get());
    sfx->sources[0]->PlayOneShot(clip);
    // Sets the turn by hand so the result does not depend on earlier calls. With three busy
    // sources the turn after 2 wraps round to 0 and then goes on to 1.
    sfx->lastSrc = 2;
    EXPECT_EQ(sfx->source(), sfx->sources[0].get());
    EXPECT_EQ(sfx->source(), sfx->sources[1].get());
    // A source gone with its object is skipped, never played on.
    engine().destroyImmediate(&sfx->sources[1]->gameObject());
    // Four calls go round the two remaining sources more than once, so the turn passes the place
    // where the lost one stood. The dead entry is also dropped from the list, which leaves two.
    for (int i = 0; i < 4; ++i) EXPECT_NE(sfx->source(), nullptr);
    EXPECT_EQ(sfx->sources.size(), 2u);
}

// A reload of the level builds the new player before the old scene goes: the
// old one's end must not silence the new one.
TEST_F(Match3SceneTest, TheOldPlayerGoingLeavesANewerOneSounding) {
    Match3SFX* old = Match3SFX::Instance();
    GameObject* other = engine().createObject("Autre");
    auto* newer = other->addComponent<Match3SFX>();
    // The second player is added bare, not by the scene's build, so it is given the clips it needs
    // for the PlayFX check further down.
    newer->clips = old->clips;
    EXPECT_EQ(Match3SFX::Instance(), newer);
    // Destroys the old component only. Its end may clear the shared instance just when that
    // instance is itself, which is why the newer player must still be there afterwards.
    engine().destroyImmediate(old);
    EXPECT_EQ(Match3SFX::Instance(), newer);
    frames(1);
    EXPECT_GT(Match3SFX::PlayFX(SonsMatch3::DeplacementOK), 0);
    engine().destroyImmediate(other);
    // The last player going does clear the instance, and a play request without a player returns 0
    // instead of failing.
    EXPECT_EQ(Match3SFX::Instance(), nullptr);
    EXPECT_EQ(Match3SFX::PlayFX(SonsMatch3::DeplacementOK), 0);
}

TEST_F(Match3SceneTest, AMissingTemplateFailsTheBuildAtOnceAndNamesIt) {
    // A separate registry, filled with empty builders for all but two names, since the check is
    // about names and not about what a template builds.
    platform::Templates partial(engine());
    for (const auto& n : Match3Scene::Templates())
        if (n != "Item_X_4" && n != "FXCestgg") partial.registerTemplate(n, [](GameObject&) {});
    try {
        Match3Scene::CheckTemplates(partial);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        // Both names must appear in the one message: the check gathers what is missing before it
        // throws and does not stop at the first gap.
        const std::string what = e.what();
        EXPECT_NE(what.find("Item_X_4"), std::string::npos) << what;
        EXPECT_NE(what.find("FXCestgg"), std::string::npos) << what;
    }
    partial.registerTemplate("Item_X_4", [](GameObject&) {});
    partial.registerTemplate("FXCestgg", [](GameObject&) {});
    EXPECT_NO_THROW(Match3Scene::CheckTemplates(partial));
}

// The next level's board (or the next round's) replaces the last one's floor
// and jelly tiles instead of piling up beside them, whatever its size.
TEST_F(Match3SceneTest, ANewBoardTakesThePlaceOfTheLastOnesTiles) {
    GameObject* plateau = atPath(engine(), "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Plateau");
    GameObject* jelly = atPath(engine(), "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre/Jelly");
    ASSERT_TRUE(plateau && jelly);
    // Whatever else the two parents hold is counted first, so the checks below measure the tiles
    // alone.
    const std::size_t floorBefore = plateau->childCount(), jellyBefore = jelly->childCount();
    // The sizes cover a first board, a larger one, a smaller one and one of equal size. After 3
    // and then 5 the floor must hold 25 tiles, not 9 + 25.
    for (int side : {3, 5, 4, 4}) {
        std::vector<ItemRef> plan;
        // On an even side the codes repeat down whole columns: with side 4, cells 0, 4, 8 and 12
        // are all "141". Updates are therefore switched off after the build and before the frame,
        // so the board stays as laid out.
        for (int k = 0; k < side * side; ++k) plan.push_back(ModelItemM3::MakeFromCode(k % 2 ? "221" : "141"));
        ModelPartieMatch3::lignes = side;
        ModelPartieMatch3::colonnes = side;
        ModelPartieMatch3::plan = plan;
        ASSERT_TRUE(CreationTableau::Instance()->InitializeM3());
        BoardState::CanUpdate = false;
        frames(1);
        EXPECT_EQ(plateau->childCount(), floorBefore + side * side) << side;
        EXPECT_EQ(jelly->childCount(), jellyBefore + side * side) << side;
    }
}

// The board's own views on the scene: a built board's pieces, overlays, blocks
// and jelly tiles are copies of the scene's templates that follow what the rules ask.
TEST_F(Match3SceneTest, ABuiltBoardsViewsAreSceneObjectsThatFollowTheRules) {
    std::vector<ItemRef> plan;
    // The plan is read row by row, so entry row * 3 + column lands in at(row, column). Entry 1,
    // "321", is the iced piece at (0, 1); entry 2, "600", the block at (0, 2); entry 4, "421", the
    // caged piece at (1, 1); entry 5, "114", Item_1_4 at (1, 2).
    for (const char* code : {"221", "321", "600", "521", "421", "114", "521", "521", "231"})
        plan.push_back(ModelItemM3::MakeFromCode(code));
    ModelPartieMatch3::lignes = 3;
    ModelPartieMatch3::colonnes = 3;
    ModelPartieMatch3::plan = plan;
    ASSERT_TRUE(CreationTableau::Instance()->InitializeM3());
    BoardState::CanUpdate = false;  // the board as built, no cascade
    BoardGrid& b = *BoardState::Cases();
    GameObject* stock = atPath(engine(), "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/MyStockPlateauPortrait");
    GameObject* plateau = atPath(engine(), "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Plateau");
    GameObject* jelly = atPath(engine(), "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre/Jelly");
    EXPECT_EQ(plateau->childCount(), 9u);
    EXPECT_EQ(jelly->childCount(), 9u);
    EXPECT_EQ(stock->childCount(), 10u);  // nine cells and the selection cursor

    auto& ice = static_cast<Match3PieceView&>(*b.at(0, 1).MyGo);
    EXPECT_EQ(ice.object()->name(), "Item_2_1");
    ASSERT_TRUE(ice.object()->findChild("Glace"));
    EXPECT_TRUE(static_cast<Match3PieceView&>(*b.at(1, 1).MyGo).object()->findChild("Prison"));
    EXPECT_EQ(static_cast<Match3PieceView&>(*b.at(0, 2).MyGo).object()->name(), "Block");
    EXPECT_EQ(static_cast<Match3PieceView&>(*b.at(1, 2).MyGo).object()->name(), "Item_1_4");

    // Sprite, alpha, glow and a move, as the rules drive them.
    ice.SetSprite(19);
    EXPECT_EQ(ice.object()->getComponent<platform::ui::Image>()->sprite(),
              platform::ArtSprites::get(platform::ArtCatalog::boardPieceSprite(19)));
    ice.SetSprite(21);  // outside the table: left as it was
    EXPECT_EQ(ice.sprite(), 19);
    ice.SetAlpha(51);
    EXPECT_NEAR(ice.Alpha(), 51, 0.01);
    ice.ShowGlow(true);
    EXPECT_TRUE(ice.object()->findChild("Glow")->activeSelf());
    ice.TweenTo(ice.AnchoredX(), ice.AnchoredY() - 100, 0.2f);
    // Read after the tween is asked for, so the check also relies on TweenTo leaving the position
    // alone until time runs. The 0.3 s that follow outlast the 0.2 s move.
    const float y0 = ice.AnchoredY();
    engine().runFor(0.3);
    EXPECT_NEAR(ice.AnchoredY(), y0 - 100, 0.01);
    // The blockage seen by the rules and the "Prison" child on the piece are the same thing. The
    // handle is kept past Destroy on purpose: Exists turns false at once, while the child is
    // looked for after a frame.
    auto overlay = b.at(1, 1).clickOnCase->Blockage;
    ASSERT_TRUE(overlay && overlay->Exists());
    overlay->Destroy();
    EXPECT_FALSE(overlay->Exists());
    overlay->SetAlpha(10);  // a gone view ignores calls
    frames(1);
    EXPECT_FALSE(static_cast<Match3PieceView&>(*b.at(1, 1).MyGo).object()->findChild("Prison"));

    // Jelly tiles: the shape joins the same-jelly neighbours; corners switch in pairs.
    auto& tile = static_cast<Match3JellyTileView&>(*JellyGestion::MyArrayofJellies().at(2, 0));
    // The sides are bits that combine into a number from 0 to 15, which picks the sprite. The loop
    // below checks that SidesOf undoes ShapeForSides for each of the 16 combinations.
    const int sides = JellyGestion::Top | JellyGestion::Right;
    tile.SetSprite(JellyGestion::ShapeForSides(sides), false);
    EXPECT_EQ(tile.object()->getComponent<platform::ui::Image>()->sprite(),
              platform::ArtSprites::get(platform::ArtCatalog::boardJellySprite(false, sides)));
    for (int s = 0; s < 16; ++s) EXPECT_EQ(Match3JellyTileView::SidesOf(JellyGestion::ShapeForSides(s)), s) << s;
    // Each corner has one child per colour, the green one with "Vert" added to its name. Switching
    // a colour on must switch its partner off, or both would be drawn on the same corner; this is
    // tried in both directions.
    tile.EnableCorner(JellyTileView::Corner::HD, JellyGestion::Green);
    EXPECT_TRUE(tile.object()->findChild("CornerHDVert")->activeSelf());
    EXPECT_FALSE(tile.object()->findChild("CornerHD")->activeSelf());
    tile.EnableCorner(JellyTileView::Corner::HD, JellyGestion::Pink);
    EXPECT_TRUE(tile.object()->findChild("CornerHD")->activeSelf());
    EXPECT_FALSE(tile.object()->findChild("CornerHDVert")->activeSelf());
    tile.DisableAllChildren();
    // Four corners in two colours make eight children, and each has to be off, including the one
    // just switched on.
    for (auto c : {JellyTileView::Corner::HD, JellyTileView::Corner::HG, JellyTileView::Corner::BD, JellyTileView::Corner::BG})
        for (bool g : {false, true}) EXPECT_FALSE(tile.object()->findChild(Match3JellyTileView::CornerName(c, g))->activeSelf());
}

TEST_F(Match3SceneTest, TheShellBuildsTheRegisteredSceneForTheMatch3Screen) {
    // The fixture has already built a scene, so its roots go first. Otherwise the lookups below
    // could find the old objects and pass even if the shell had built nothing.
    for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
        if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
    // The registry is static: it is emptied first so that the build can only come from the
    // registration on the next line, and emptied again at the end so that later tests do not
    // inherit it.
    ScreenScenes::Reset();
    Match3Scene::Register();
    ASSERT_TRUE(ShellTemplates::BuildScreen(Scenes::Match3));
    frames(1);
    ASSERT_TRUE(Match3View::Instance);
    EXPECT_TRUE(engine().find("Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre"));
    ScreenScenes::Reset();
}
