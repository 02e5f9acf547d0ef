// The level HUD's cup and sound buttons and the piggy-bank podium, drawn
// offscreen and tapped where the player sees them: the sound button turns
// the music and the sound together and shows which, the cup button asks for
// the rankings (once a tap, logged while nobody shows them), and the podium's
// message and amount stay inside its strip.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/LocaleParser.h"
#include "app/ShellServices.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/ClickBoutonSon.h"
#include "match3/view/FondVitre.h"
#include "match3/view/JaugeJellies.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3ViewElements.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/view/MessageDansVitre.h"
#include "match3/view/PodiumTextes.h"
#include "match3/view/UITexts.h"
#include "net/SharedObjects.h"
#include "platform/ArtSprites.h"
#include "platform/AudioBackend.h"
#include "platform/PlaceholderArt.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Input.h"
#include "platform/ui/RichTextLabel.h"
#include "support/LevelScreenFixture.h"
#include "support/OffscreenPlayerFixture.h"
#include "support/ScratchDir.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"

using platform::GameObject;
using platform::PixelImage;
using platform::ui::Input;

namespace {

constexpr const char* kSon = "HUD_Movable/MenuDefilantm3/Bouton_Musique";
constexpr const char* kCoupe = "HUD_Movable/layout/groupe_gauche/Coupe/Bouton_Base";
constexpr const char* kPodium = "Always Show/Fond Mauve (1)/Podium";

class Match3HudButtonsRender : public testing_support::LevelScreenFixture<testing_support::OffscreenPlayerFixture> {
protected:
    Match3HudButtonsRender() {
        platform::setSavedPreferences(&prefs);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ShellServices::Reset();
        // The skinned buttons' art, as the boot publishes it.
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
        GameObject* skins = engine().createObject("Skins");
        skins->SetActive(false);
        auto* colors = skins->addComponent<BoutonColors>();
        for (int c = 0; c < BoutonColors::kColorCount; ++c) {
            colors->textures_up.push_back(platform::ArtSprites::get(platform::ArtCatalog::buttonSprite(c, 0, "up")));
            colors->textures_over.push_back(platform::ArtSprites::get(platform::ArtCatalog::buttonSprite(c, 0, "over")));
            colors->textures_down.push_back(platform::ArtSprites::get(platform::ArtCatalog::buttonSprite(c, 0, "down")));
            colors->textures_disabled.push_back(
                platform::ArtSprites::get(platform::ArtCatalog::buttonSprite(c, 0, "disabled")));
        }
        colors->buttons_sizes = {1.0f, 0.8f, 0.6f};
        auto* icons = skins->addComponent<BoutonIcones>();
        for (int i = 0; i < BoutonIcones::kIconCount; ++i)
            icons->textures_icones.push_back(platform::ArtSprites::get(platform::ArtCatalog::iconSprite(i)));
        skins->SetActive(true);
    }
    ~Match3HudButtonsRender() override {
        endLevelScreen();
        if (GameObject* o = engine().find("Skins")) engine().destroyImmediate(o);
        ShellServices::Reset();
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
        platform::setSavedPreferences(nullptr);
    }
    void Sauver(const PixelImage& shot, const char* nom) {
        const char* dir = std::getenv("ZF_SHOT_DIR");
        const std::filesystem::path out = dir ? std::filesystem::path(dir) : testing_support::ScratchDir("zf-m3-buttons");
        std::filesystem::create_directories(out);
        std::string error;
        EXPECT_TRUE(platform::writePng(shot, (out / nom).string(), &error)) << error;
    }
    void Construire() {
        player->backend().resize(576, 1024);
        run(1);
        ModelPartieMatch3::niveau = 3;
        ModelObjectifM3::champi = 12;
        ModelObjectifM3::reward = 3;
        ModelChampisM3::actif = true;
        ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
        run(2);
        ControllerM3::InstallLevelHooks();
        ModelPartieMatch3::SetMove(4);
        FondVitre::NoLevels = false;
        FondVitre::ForceUpdate = true;
        MessageDansVitre::DontShowTexte = false;
        MessageDansVitre::ShowMsg = true;
        JaugeJellies::CantUpdateJauge = false;
        ControllerM3::InPause = false;
        if (ControllerM3::MyElements) ControllerM3::MyElements->UpdateElements();
        UITexts::HaveToUpdate = true;
        run(90);
    }
    // Hidden objects too.
    GameObject* at(const std::string& chemin) {
        GameObject* c = engine().find("Canvas");
        return c ? c->findChild(std::string("Match3_portrait/") + chemin) : nullptr;
    }
    // The object's rect on the window, a pixel wider each side for rounding.
    platform::RectI boite(const GameObject& o) {
        platform::RectI r = windowRect(o);
        return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
    }
    // A tap where the player sees the object: down, a frame, up, a frame.
    void Toucher(GameObject* o) {
        const auto p = Input::screenPointOf(*o);
        Input::pointerDown(p);
        run(1);
        Input::pointerUp(p);
        run(1);
    }
    int lignesAbsent() {
        int n = 0;
        for (const auto& e : log().entries)
            if (e.line.find("not available: AfficherRanking") != std::string::npos) ++n;
        return n;
    }
    const platform::RectI ecran() const { return {0, 0, 576, 1024}; }

    platform::MemoryPreferences prefs;
};

}  // namespace

// The menu unfolded: the sound button under the help, in the off look while
// the sound is off; a tap turns both on and the button follows, another
// turns both off.
TEST_F(Match3HudButtonsRender, TheSoundButtonInTheMenuTurnsTheMusicAndTheSoundTogether) {
    ASSERT_TRUE(started);
    SharedObjects::SetEtatMusic(true);
    SharedObjects::SetEtatSon(false);
    Construire();
    GameObject* son = at(kSon);
    ASSERT_TRUE(son);
    EXPECT_FALSE(son->activeInHierarchy()) << "folded, the menu hides it";
    ASSERT_TRUE(testing_support::openPlayWithTheMovesMessage([this] { run(1); }));
    ASSERT_TRUE(testing_support::tapLevelMenu());
    run(72);
    ASSERT_TRUE(MenuDefilantVertical::bDeplie);
    ASSERT_TRUE(son->activeInHierarchy());
    auto* look = son->getComponent<ClickBoutonSon>();
    auto* bouton = son->getComponent<BoutonBase>();
    ASSERT_TRUE(look && bouton);
    EXPECT_TRUE(look->On);
    EXPECT_EQ(bouton->icone, BoutonIcones::MUSIC_OFF);
    EXPECT_EQ(bouton->color, BoutonColors::ROUGE);
    // After the help button on the strip's row, apart from it.
    const platform::RectI r = boite(*son), aide = windowRect(*at("HUD_Movable/MenuDefilantm3/Bouton_Aide"));
    EXPECT_GE(r.x, aide.x + aide.w);
    EXPECT_LT(r.y, aide.y + aide.h);
    EXPECT_GT(r.y + r.h, aide.y);
    PixelImage menu = drawFrame();
    Sauver(menu, "match3-menu-sound-off.png");

    // The first tap turns everything off (the music played), the look stays off.
    Toucher(son);
    EXPECT_FALSE(SharedObjects::EtatMusic());
    EXPECT_FALSE(SharedObjects::EtatSon());
    EXPECT_TRUE(look->On);
    Toucher(son);
    EXPECT_TRUE(SharedObjects::EtatMusic());
    EXPECT_TRUE(SharedObjects::EtatSon());
    EXPECT_FALSE(look->On);
    EXPECT_EQ(bouton->icone, BoutonIcones::MUSIC_ON);
    EXPECT_EQ(bouton->color, BoutonColors::JAUNE);
    run(10);
    PixelImage allume = drawFrame();
    Sauver(allume, "match3-menu-sound-on.png");
    EXPECT_GT(differing(menu, allume, r), 50) << "the button's look changed";
    // Above the podium, whose message moves meanwhile, only the button changed.
    const platform::RectI dessus{0, 0, 576, windowRect(*at(kPodium)).y};
    const platform::RectI ombre{r.x - 8, r.y - 8, r.w + 16, r.h + 16};  // with its shadow
    // The bonus panel's lights sweep meanwhile, halos included.
    const platform::RectI p = windowRect(*at("Always Show/Fond Mauve (2)"));
    const int hautBonus = std::max(0, p.y - 30), basBonus = std::min(dessus.h, p.y + p.h + 30);
    const platform::RectI bonus{0, hautBonus, 576, std::max(0, basBonus - hautBonus)};
    EXPECT_EQ(differing(menu, allume, dessus) - differing(menu, allume, bonus), differing(menu, allume, ombre))
        << "nothing else changed";
    Toucher(son);
    EXPECT_FALSE(SharedObjects::EtatMusic());
    EXPECT_FALSE(SharedObjects::EtatSon());
    EXPECT_TRUE(look->On);
}

// The cup button asks for the rankings: logged once a tap while nobody shows
// them, and the installed display once a tap.
TEST_F(Match3HudButtonsRender, TheCupButtonAsksForTheRankingsOnceATap) {
    ASSERT_TRUE(started);
    Construire();
    GameObject* coupe = at(kCoupe);
    ASSERT_TRUE(coupe);
    PixelImage avant = drawFrame();
    Toucher(coupe);
    run(30);
    EXPECT_EQ(lignesAbsent(), 1);
    Toucher(coupe);
    EXPECT_EQ(lignesAbsent(), 2);
    run(30);
    // Nothing opened over the level.
    EXPECT_LT(differing(avant, drawFrame(), ecran()), 20000);

    int demandes = 0;
    ShellServices::Get().AfficherRanking = [&demandes] { ++demandes; };
    Toucher(coupe);
    EXPECT_EQ(demandes, 1);
    EXPECT_EQ(lignesAbsent(), 2);
}

// The podium: the first message scrolls in 2.5 s after the start, the amount
// pulses after it, and neither is ever drawn outside the strip.
TEST_F(Match3HudButtonsRender, ThePodiumScrollsItsMessageAndPulsesTheRewardInsideItsStrip) {
    ASSERT_TRUE(started);
    Construire();
    GameObject* bande = at(kPodium);
    ASSERT_TRUE(bande);
    auto* p = bande->getComponent<PodiumTextes>();
    ASSERT_TRUE(p && p->MessageTxt && p->MontantTxt);
    const platform::RectI strip = boite(*bande);
    // Over the harvest panel's top edge, clear of the board's frame.
    const platform::RectI panneau = windowRect(*at("Always Show/Fond Mauve (1)"));
    EXPECT_LT(strip.y, panneau.y);
    EXPECT_GT(strip.y + strip.h, panneau.y);
    run(150);  // 2.5 s + a little: the message is on its way
    EXPECT_EQ(p->MessageTxt->text(), "Harvest 12 mushrooms to fill your piggy bank!");
    EXPECT_EQ(p->MontantTxt->text(), "+ $3.00");
    run(120);
    PixelImage defile = drawFrame();
    Sauver(defile, "match3-podium-message.png");
    p->Message->SetActive(false);
    PixelImage sans = drawFrame();
    p->Message->SetActive(true);
    EXPECT_GT(differing(defile, sans, strip), 30) << "the message shows";
    EXPECT_EQ(differing(defile, sans, ecran()), differing(defile, sans, strip)) << "drawn out of the strip";

    // The scroll's end: the amount pulses at full opacity.
    for (int k = 0; k < 600 && p->MontantTxt->color().a < 1; ++k) run(1);
    ASSERT_FLOAT_EQ(p->MontantTxt->color().a, 1.0f);
    run(6);
    PixelImage montant = drawFrame();
    Sauver(montant, "match3-podium-amount.png");
    // The message has left the strip whole: none of it shows beside the amount.
    p->Message->SetActive(false);
    EXPECT_EQ(differing(montant, drawFrame(), strip), 0);
    p->Message->SetActive(true);
    p->Montant->SetActive(false);
    PixelImage sansMontant = drawFrame();
    p->Montant->SetActive(true);
    EXPECT_GT(differing(montant, sansMontant, strip), 30);
    EXPECT_EQ(differing(montant, sansMontant, ecran()), differing(montant, sansMontant, strip));
}
