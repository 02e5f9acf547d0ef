// The shared gain animation: its timeline, its one instance per screen and
// the rule that every caller gets its completion exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AnimeGainBonus.h"
#include "app/ShellServices.h"
#include "net/BonusDuJour.h"
#include "platform/ArtSprites.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "ui/BoutonIcones.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;
using TypeGain = AnimeGainBonus::TypeGain;
using Sons = AnimeGainBonus::SonsSFX;

namespace {

class AnimeGainBonusTest : public testing_support::EngineFixture {
protected:
    // The old instance is dropped before a new one is made, because a second one made while the
    // first lives stays inert. The screen gets its canvas and scaler before the animation is
    // attached.
    AnimeGainBonusTest() {
        AnimeGainBonus::ResetForTesting();
        ecran = GameObject::Create("Ecran");
        ecran->addComponent<platform::ui::Canvas>();
        ecran->addComponent<platform::ui::CanvasScaler>();
        AnimeGainBonus::Instancier(ecran);
    }
    ~AnimeGainBonusTest() override {
        AnimeGainBonus::ResetForTesting();
        ShellServices::Reset();
    }
    // Steps of 10 ms keep each sample close to its nominal time; the tolerances in the tests allow
    // for about that much drift.
    void run(double s) { engine().runFor(s, 0.01); }
    static AnimeGainBonus& a() { return *AnimeGainBonus::Instance; }
    // A completion that counts its runs under a name.
    Callback fin(const std::string& nom) {
        // The callback holds this, so it must not run after the fixture is gone. Names are
        // appended in order, which lets a test check both the sequence and the number of runs.
        return Callback::lambda([this, nom] { fins.push_back(nom); });
    }
    int compte(const std::string& nom) const { return static_cast<int>(std::count(fins.begin(), fins.end(), nom)); }
    GameObject* ecran = nullptr;
    std::vector<std::string> fins;
};

}  // namespace

TEST(BonusDuJourTest, AmountIconAndKindTable) {
    // With no gain the icon is still JETON, the same as for a real token gain, so the icon alone
    // cannot tell whether there is something to show: hasGain() or a type of -1 does.
    const struct {
        BonusDuJour b;
        bool gain;
        const char* texte;
        TypeGain icone;
        int type;
    } cas[] = {
        {{12, 0, 0}, true, "12", TypeGain::GEM, 0},
        {{0, 5, 0}, true, "$5", TypeGain::TIRELIRE, 1},
        {{0, 0, 3}, true, "3", TypeGain::JETON, 2},
        {{0, 0, 0}, false, "", TypeGain::JETON, -1},
        {{2, 7, 9}, true, "2", TypeGain::GEM, 0},  // gems first
        {{0, 7, 9}, true, "$7", TypeGain::TIRELIRE, 1},
        {{-4, 0, 0}, false, "", TypeGain::JETON, -1},  // a negative amount is no gain
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.texte);
        EXPECT_EQ(c.b.hasGain(), c.gain);
        EXPECT_EQ(c.b.getGain(), c.texte);
        EXPECT_EQ(AnimeGainBonus::TypeDuBonus(c.b), c.icone);
        EXPECT_EQ(c.b.getType(), c.type);
    }
    EXPECT_EQ(BonusDuJour({1234567, 0, 0}).getGain(), "1234567") << "plain digits";
}

TEST_F(AnimeGainBonusTest, TheTimelineSampledAtItsSteps) {
    ASSERT_TRUE(AnimeGainBonus::Instance);
    EXPECT_FALSE(a().gameObject().activeSelf()) << "idle until a gain plays";
    EXPECT_EQ(a().canvas->sortingOrder(), AnimeGainBonus::ORDRE_REPOS);
    AnimeGainBonus::StartAnimeGain(nullptr, "+ 5", TypeGain::TIRELIRE, fin("bonus"), Sons::Complimente);
    EXPECT_TRUE(a().gameObject().activeSelf());
    EXPECT_EQ(a().canvas->sortingOrder(), AnimeGainBonus::ORDRE_ANIME);
    EXPECT_EQ(a().texteGain->text(), "+ 5");
    EXPECT_EQ(a().imageGain->sprite(), platform::ArtSprites::get(platform::ArtCatalog::iconSprite(BoutonIcones::TIRELIRE)));

    struct Echantillon {
        double t;
        float voile, rosaceAlpha, rosaceEchelle, groupeEchelle, groupeAlpha, texteAlpha, texteX, iconeX;
    };
    // OutQuad unless said: 0.25 s into a 0.5 s fade is 0.75 of the way.
    const Echantillon ech[] = {
        {0.25, 0.75f, 0.1125f, 0.75f, 1, 1, 0, 245, 0},
        {1.0, 1, 0.15f, 1, 1, 1, 1, 68, -115},
        {2.0, 0.111f, 0, 5, 4, 0.25f, 1, 68, -115},
    };
    double t = 0;
    for (const auto& e : ech) {
        SCOPED_TRACE(e.t);
        // The sample times are absolute, so only the difference is run: 0.25, then 0.75, then 1.0
        // s.
        run(e.t - t);
        t = e.t;
        EXPECT_NEAR(a().alpha_overlay->alpha(), e.voile, 0.04);
        EXPECT_NEAR(a().alpha_rosace->alpha(), e.rosaceAlpha, 0.02);
        EXPECT_NEAR(a().rect_rosace->localScale().x, e.rosaceEchelle, 0.04);
        EXPECT_NEAR(a().rect_groupeGain->localScale().x, e.groupeEchelle, 0.12);
        EXPECT_NEAR(a().alpha_groupeGain->alpha(), e.groupeAlpha, 0.04);
        EXPECT_NEAR(a().texteGain->color().a, e.texteAlpha, 0.04);
        EXPECT_NEAR(a().rect_texteGain->anchoredPosition().x, e.texteX, 1);
        EXPECT_NEAR(a().rect_imageGain->anchoredPosition().x, e.iconeX, 1);
        EXPECT_TRUE(fins.empty());
        EXPECT_EQ(a().canvas->sortingOrder(), AnimeGainBonus::ORDRE_ANIME);
    }
    // The last sample was at 2.0 s, so this reaches 2.94 s and the next step 2.96 s, one on each
    // side of the end at 2.95 s.
    run(0.94);
    EXPECT_TRUE(fins.empty()) << "the end is at 2.95 s";
    run(0.02);
    EXPECT_EQ(fins, std::vector<std::string>{"bonus"});
    EXPECT_FALSE(a().gameObject().activeSelf());
    EXPECT_EQ(a().canvas->sortingOrder(), AnimeGainBonus::ORDRE_REPOS);
    EXPECT_EQ(a().rect_groupeGain->anchoredPosition().x, 0);
    // Runs longer than a whole animation, to show that the completion is not called again.
    run(3);
    EXPECT_EQ(fins.size(), 1u);
}

TEST_F(AnimeGainBonusTest, TheGainStartsWhereItWasWonAndFliesToTheCentre) {
    GameObject* coffre = GameObject::Create("Coffre", ecran);
    RectTransform::of(*coffre).setSizeDelta({100, 100});
    RectTransform::of(*coffre).setAnchoredPosition({200, -300});
    run(0.02);
    AnimeGainBonus::StartAnimeGain(coffre, "+ 3", TypeGain::JETON, {}, Sons::None);
    // Read with no frame in between: the start place must be set inside the StartAnimeGain call,
    // or the gain would flash at the centre first.
    const auto depart = a().rect_groupeGain->anchoredPosition();
    EXPECT_NEAR(depart.x, 200, 1);
    EXPECT_NEAR(depart.y, -300, 1);
    // Half of a 0.5 s flight. Linear x goes from 200 to 100, while out-circ has covered sqrt(1 -
    // 0.25), about 0.87 of the way, so y is near -40.
    run(0.25);
    EXPECT_NEAR(a().rect_groupeGain->anchoredPosition().x, 100, 3) << "linear in x";
    EXPECT_GT(a().rect_groupeGain->anchoredPosition().y, -150) << "out-circ in y is past half way";
    run(0.3);
    EXPECT_NEAR(a().rect_groupeGain->anchoredPosition().x, 0, 0.5);
    EXPECT_NEAR(a().rect_groupeGain->anchoredPosition().y, 0, 0.5);
}

// Two gains 1 s apart: the first caller's completion runs at the restart, the
// second at the end of its own animation; each exactly once.
TEST_F(AnimeGainBonusTest, ARestartRunsEachCallersCompletionOnce) {
    AnimeGainBonus::StartAnimeGain(nullptr, "+ 1", TypeGain::GEM, fin("partage"), Sons::None);
    run(1.0);
    AnimeGainBonus::StartAnimeGain(nullptr, "+ 2", TypeGain::JETON, fin("jetons"), Sons::None);
    // No frame has run since the second call, so the replaced gain's completion is called within
    // it.
    EXPECT_EQ(fins, std::vector<std::string>{"partage"});
    EXPECT_EQ(a().texteGain->color().a, 0) << "the new gain starts from its beginning";
    EXPECT_EQ(a().texteGain->text(), "+ 2");
    // This is 3.0 s after the first start, past where the first gain would have ended, but only
    // 2.0 s into the second. A leftover step of the first would show here.
    run(2.0);
    EXPECT_EQ(compte("jetons"), 0) << "no step of the replaced gain is left";
    run(1.0);
    EXPECT_EQ(fins, (std::vector<std::string>{"partage", "jetons"}));
    run(3);
    EXPECT_EQ(fins.size(), 2u);
}

// A completion that starts the next gain (the shop's chained rewards) gets it played whole.
TEST_F(AnimeGainBonusTest, ACompletionMayStartTheNextGain) {
    // The next gain starts from inside the completion, so the end of the first must have put the
    // animation to rest before calling it; tidying up afterwards would hide the new gain.
    auto suivant = Callback::lambda([this] {
        fins.push_back("premier");
        AnimeGainBonus::StartAnimeGain(nullptr, "+ 9", TypeGain::GEM, fin("second"), Sons::None);
    });
    AnimeGainBonus::StartAnimeGain(nullptr, "+ 1", TypeGain::GEM, suivant, Sons::None);
    // The first ends at 2.95 s, so the second is about 0.05 s old at the checks below and ends
    // near 5.9 s, within the next 3 s.
    run(3.0);
    EXPECT_EQ(fins, std::vector<std::string>{"premier"});
    EXPECT_TRUE(a().gameObject().activeSelf());
    EXPECT_EQ(a().texteGain->text(), "+ 9");
    run(3.0);
    EXPECT_EQ(fins, (std::vector<std::string>{"premier", "second"}));
}

TEST_F(AnimeGainBonusTest, WithoutAnInstanceOrWhenItGoesTheCallerStillCompletes) {
    engine().destroy(ecran);
    run(0.02);
    // Instance turns false by itself once the screen is destroyed, with no reset call.
    ASSERT_FALSE(AnimeGainBonus::Instance);
    AnimeGainBonus::StartAnimeGain(nullptr, "+ 1", TypeGain::GEM, fin("sans"), Sons::None);
    EXPECT_TRUE(fins.empty()) << "never inside the caller's own call";
    EXPECT_TRUE(log().contains("pas d'anime gain disponible oO"));
    run(0.02);
    EXPECT_EQ(fins, std::vector<std::string>{"sans"});

    // A screen that goes while its gain plays hands the completion on.
    GameObject* autre = GameObject::Create("Autre");
    autre->addComponent<platform::ui::Canvas>();
    AnimeGainBonus::Instancier(autre);
    ASSERT_TRUE(AnimeGainBonus::Instance);
    AnimeGainBonus::StartAnimeGain(nullptr, "+ 2", TypeGain::GEM, fin("coupe"), Sons::None);
    run(1);
    // Destroyed 1 s into the animation, well before its end. The completion must come within the
    // next few frames, and the 3 s after that show that it comes only once.
    engine().destroy(autre);
    run(0.05);
    EXPECT_EQ(fins, (std::vector<std::string>{"sans", "coupe"}));
    run(3);
    EXPECT_EQ(fins.size(), 2u);
}

TEST_F(AnimeGainBonusTest, ASecondInstanceStaysInertAndTheShellPlaysGemGains) {
    AnimeGainBonus* premier = AnimeGainBonus::Instance.get();
    GameObject* second = AnimeGainBonus::Instancier(ecran);
    run(0.02);
    EXPECT_EQ(AnimeGainBonus::Instance.get(), premier);
    // An idle first instance is inactive, so being active here shows that the second did not even
    // put itself to rest.
    EXPECT_TRUE(second->activeSelf()) << "the second one does not take part";
    AnimeGainBonus::InstallShellServices();
    EXPECT_FALSE(ShellServices::Hooks().empty());
    // The gain is started through the shell's hook, which takes only the text; the gem icon has to
    // come from the installed service.
    ShellServices::Get().AnimeGainGems("+ 40");
    EXPECT_TRUE(a().EnCours());
    EXPECT_EQ(a().texteGain->text(), "+ 40");
    EXPECT_EQ(a().ico_anime, TypeGain::GEM);
}
