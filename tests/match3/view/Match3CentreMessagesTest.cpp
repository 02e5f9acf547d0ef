// The centre messages and the remaining-cells bubble and message on the
// level screen.
#include <gtest/gtest.h>

#include <string>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/BoardGrid.h"
#include "match3/rules/BoardState.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/rules/JellyGestion.h"
#include "match3/runtime/CasesRestantes.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/InfoBulleNBCasesRestantes.h"
#include "match3/view/JaugeJellies.h"
#include "match3/view/Match3BoardScene.h"
#include "match3/view/Match3Scene.h"
#include "match3/view/Match3SFX.h"
#include "match3/rules/SonsMatch3.h"
#include "match3/view/TexteScalable.h"
#include "match3/view/UITexts.h"
#include "match3/rules/GestionRayonsVertHori.h"
#include "net/ModelTexte.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "support/LevelScreenFixture.h"

using platform::GameObject;
using K = TexteScalable::TexteAAff;

namespace {

// An id with no text gives "", so an expected text can itself be empty. Tests that lean on an id
// for equality or a search mean something only while that id has a text.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

class Match3CentreMessagesTest : public testing_support::LevelScreenFixture<testing_support::EngineFixture> {
protected:
    // The hook captures this and records each sound id the screen plays, so it must not outlive
    // the fixture. The destructor clears it.
    Match3CentreMessagesTest() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        Match3SFX::PlayFXHook = platform::Delegate<int>::lambda([this](int id) { sons.push_back(id); });
    }
    ~Match3CentreMessagesTest() override {
        // The screen goes first, while the hook and the list it fills still exist. Then the hook
        // and the static reset request are cleared, so neither carries over to the next test.
        Detruire();
        Match3SFX::PlayFXHook = {};
        TexteScalable::ReinitMesTextes = false;
    }
    // May run twice: a root already gone is not found and is skipped. One test calls it midway,
    // and the destructor calls it again.
    void Detruire() {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
    }
    // Returns void because the ASSERT macros need it. The scene gets two frames before the centre
    // message is looked up, and the level hooks are installed last; PopMessageCompliment needs
    // them to reach the screen.
    void Construire() {
        ASSERT_TRUE(Match3BoardScene::Build(engine(), 3));
        frames(2);
        ASSERT_NE(TexteScalable::Messagest.get(), nullptr);
        ControllerM3::InstallLevelHooks();
    }
    // Dereferences without a check, so it and the two helpers below are valid only between
    // Construire and Detruire.
    TexteScalable& centre() { return *TexteScalable::Messagest; }
    GameObject* label() { return centre().LeMessage.get(); }
    std::string montre() { return centre().Mytxt->text(); }

    // Sound ids in the order played; back() is the latest.
    std::vector<int> sons;
};

TEST(TexteScalableTexts, EachKindShowsItsTextAndSound) {
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    EXPECT_EQ(TexteScalable::TexteDe(K::Shuffle), texte(1865));
    // Without this, the equality above would also hold between two empty strings.
    EXPECT_FALSE(texte(1865).empty());
    EXPECT_EQ(TexteScalable::TexteDe(K::Compliment2),
              "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_TexteScalable_PM\">" + texte(1940));
    struct Cas {
        int mult, id;
    };
    // A multiplier of 3 has its own text, 658; 1 gives 1863, and so do the values without a text
    // of their own tried here, 0 and 9.
    for (const Cas c : {Cas{1, 1863}, Cas{3, 658}, Cas{0, 1863}, Cas{9, 1863}}) {
        ModelPartieMatch3::bonus_multiplicateur = c.mult;
        EXPECT_EQ(TexteScalable::TexteDe(K::Bonus), texte(c.id)) << c.mult;
    }
    // The multiplier is static and would otherwise keep its last value, 9, for later tests.
    ModelPartieMatch3::ResetToDefaults();
    EXPECT_EQ(TexteScalable::SonDe(K::Shuffle), 0);
    EXPECT_EQ(TexteScalable::SonDe(K::Compliment3), 34);
    EXPECT_EQ(TexteScalable::SonDe(K::Bonus_Prct), SonsMatch3::BonusPerc);
}

// A compliment queued while another shows waits its turn (1.5 s plus the
// 0.2 s shrink); the move's compliment reaches the screen through the
// controller's hook.
TEST_F(Match3CentreMessagesTest, MessagesShowOneAfterTheOther) {
    Construire();
    EXPECT_FALSE(label()->activeSelf());
    // A combo of 15 passes the first threshold, 10, but not the second, 20, so the first
    // compliment is chosen: text 1939 and sound Compliment1. The third, text 1941, is queued
    // behind it.
    ModelPartieMatch3::palierCompliments = {10, 20, 30};
    ControllerM3::PointCombo = 15;
    ControllerM3::PopMessageCompliment();
    TexteScalable::LanceCompliment(3);
    frames(1);
    EXPECT_TRUE(label()->activeSelf());
    EXPECT_TRUE(TexteScalable::Playing());
    EXPECT_NE(montre().find(texte(1939)), std::string::npos);
    EXPECT_EQ(centre().EnAttente(), 1u);
    EXPECT_EQ(sons.back(), SonsMatch3::Compliment1);
    engine().runFor(0.4);
    EXPECT_NEAR(centre().MyRect->localScale().x, 1, 0.02);
    // 0.4 + 1.2 = 1.6 s falls between the 1.5 s of display and the end of the shrink at 1.7 s, so
    // the first text must still be there.
    engine().runFor(1.2);  // 1.6 s: shrinking
    EXPECT_NE(montre().find(texte(1939)), std::string::npos);
    engine().runFor(0.2);  // 1.8 s: the next one
    EXPECT_NE(montre().find(texte(1941)), std::string::npos);
    EXPECT_EQ(centre().EnAttente(), 0u);
    // Longer than the 1.7 s the second message needs, so the queue has run dry and the label is
    // off.
    engine().runFor(2);
    EXPECT_FALSE(TexteScalable::Playing());
    EXPECT_FALSE(label()->activeSelf());
}

// While messages are not allowed they wait; the between-levels reset and the
// end of a won level empty the queue.
TEST_F(Match3CentreMessagesTest, QueuedMessagesWaitWhileNotAllowedAndAreCleared) {
    Construire();
    ControllerM3::AuthorisationMessageSurLecran = false;
    TexteScalable::Lance(K::Compliment1);
    engine().runFor(1);
    EXPECT_FALSE(label()->activeSelf());
    EXPECT_EQ(centre().EnAttente(), 1u);
    ControllerM3::AuthorisationMessageSurLecran = true;
    frames(1);
    EXPECT_TRUE(TexteScalable::Playing());
    // Lets the message end, so that the next part starts with nothing showing.
    engine().runFor(2);

    // Messages stay forbidden to the end of the test, so a queue that empties below was cleared,
    // not shown.
    ControllerM3::AuthorisationMessageSurLecran = false;
    TexteScalable::Lance(K::Compliment2);
    // The request is used up by the frame that serves it: the queue empties and the flag drops
    // back to false.
    TexteScalable::ReinitMesTextes = true;
    frames(1);
    EXPECT_EQ(centre().EnAttente(), 0u);
    EXPECT_FALSE(TexteScalable::ReinitMesTextes);

    // While the level is won the queued message stays. Once _isWin falls, the next frame empties
    // the queue and also zeroes the combo points, here 7.
    ControllerM3::_isWin = true;
    TexteScalable::Lance(K::Compliment2);
    frames(1);
    EXPECT_EQ(centre().EnAttente(), 1u);
    ControllerM3::_isWin = false;
    ControllerM3::PointCombo = 7;
    frames(1);
    EXPECT_EQ(centre().EnAttente(), 0u);
    EXPECT_EQ(ControllerM3::PointCombo, 0);
}

// Leaving the screen during a message never leaves the flag set: a later
// won level does not wait for a message that will never end.
TEST_F(Match3CentreMessagesTest, ThePlayingFlagDiesWithTheScreen) {
    Construire();
    TexteScalable::Lance(K::Shuffle);
    frames(1);
    ASSERT_TRUE(TexteScalable::Playing());
    Detruire();
    EXPECT_FALSE(TexteScalable::Playing());
    EXPECT_EQ(TexteScalable::Messagest.get(), nullptr);
    TexteScalable::Lance(K::Shuffle);  // no screen: nothing
    // Raises the flag by hand, as if a message had been cut off; the reset and the new screen
    // together must leave it down.
    ControllerM3::MessageCentreEnCours = true;
    BoardState::ResetAtScreenStart();
    Construire();
    EXPECT_FALSE(TexteScalable::Playing());
}

TEST(InfoBulleTexts, TheCountReadsAsTheTextSays) {
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    EXPECT_EQ(InfoBulleNBCasesRestantes::TexteCases(12), "12 cells to colour");
    // One cell has its own singular text; zero and negative counts give an empty string.
    EXPECT_EQ(InfoBulleNBCasesRestantes::TexteCases(1), texte(1359));
    EXPECT_EQ(InfoBulleNBCasesRestantes::TexteCases(0), "");
    EXPECT_EQ(InfoBulleNBCasesRestantes::TexteCases(-3), "");
}

// A cell turning pink shows the bubble over the glass panel's texts; a
// second one only changes its number; it folds back and the texts return.
TEST_F(Match3CentreMessagesTest, TheBubbleShowsOnceAndUpdatesItsNumber) {
    Construire();
    auto* bulle = InfoBulleNBCasesRestantes::Courant.get();
    ASSERT_NE(bulle, nullptr);
    const int n = JellyGestion::CombienDeCasesRestantesAColorier();
    // At least 3 cells, so that n - 1 is still 2 or more and reads as a plural.
    ASSERT_GT(n, 2);
    InfoBulleNBCasesRestantes::AnimDeLinfoBulle();
    EXPECT_TRUE(InfoBulleNBCasesRestantes::IsPlaying);
    EXPECT_EQ(bulle->NBCasesRestantes->text(), InfoBulleNBCasesRestantes::TexteCases(n));
    engine().runFor(0.5);
    EXPECT_NEAR(bulle->InfoBulle->localScale().x, 1, 0.05);
    EXPECT_NEAR(bulle->RectTextes[0]->localScale().x, 0, 1e-3);
    // Colouring one cell takes one off the count. The second call comes 0.5 s into the animation
    // and must not restart it: the bubble is still folded at 2 s.
    BoardState::Cases()->at(0, 0).JellyType(ModelItemM3::Pink);
    InfoBulleNBCasesRestantes::AnimDeLinfoBulle();
    EXPECT_EQ(bulle->NBCasesRestantes->text(), InfoBulleNBCasesRestantes::TexteCases(n - 1));
    engine().runFor(1.5);  // 2 s: folded
    EXPECT_NEAR(bulle->InfoBulle->localScale().x, 0, 1e-3);
    engine().runFor(0.6);
    EXPECT_NEAR(bulle->RectTextes[0]->localScale().x, 1, 1e-3);
    EXPECT_FALSE(InfoBulleNBCasesRestantes::IsPlaying);
}

// Levels 1-4 open with the remaining-cells message: it pauses the level,
// flies 65 units below the glass panel's centre and hands over to the moves
// message, which opens play.
TEST_F(Match3CentreMessagesTest, TheRemainingCellsMessageHandsOverToTheMovesMessage) {
    Construire();
    // Set so that the check after the message ends proves that the message releases the gauge.
    JaugeJellies::CantUpdateJauge = true;
    const int n = JellyGestion::CombienDeCasesRestantesAColorier();
    CasesRestantes* fx = CasesRestantes::Creer();
    ASSERT_NE(fx, nullptr);
    // The reference turns false when the object is destroyed, whereas the raw fx pointer must not
    // be used after that.
    platform::Ref<GameObject> o = &fx->gameObject();
    frames(1);
    EXPECT_TRUE(ControllerM3::InPause);
    EXPECT_EQ(o->parent(), engine().find("Canvas/Match3_portrait/fx"));
    EXPECT_EQ(fx->GagnezenXXcoups->text(), InfoBulleNBCasesRestantes::TexteCases(n));
    engine().runFor(1.25 + 0.26);
    ASSERT_TRUE(o);
    EXPECT_NE(fx->GagnezenXXcoups->text().find("ToutRose"), std::string::npos);
    // Stops just under 0.05 s before the end, counting the frame already run. The next 0.1 s
    // crosses it, which brackets the duration from both sides.
    engine().runFor(CasesRestantes::Duree - 1.51 - 0.05);
    EXPECT_TRUE(o);
    engine().runFor(0.1);
    EXPECT_FALSE(o);
    EXPECT_FALSE(JaugeJellies::CantUpdateJauge);
    ASSERT_NE(engine().find("Canvas/Match3_portrait/fx/FXNbCoups"), nullptr);
    EXPECT_TRUE(ControllerM3::InPause);
    ASSERT_TRUE(engine().runUntil([] { return !ControllerM3::InPause; }, 2.5));
}

// A first level from its intro to the first accepted swap: the
// remaining-cells message, then the moves message, and input opens exactly
// when the moves message lands; a swap tried before is refused.
TEST_F(Match3CentreMessagesTest, ALevelBelowFiveOpensWithBothMessagesThenTakesTheFirstSwap) {
    ModelPartieMatch3::niveau = 3;
    Construire();
    // Set again so that the level is 3 whatever the build leaves there.
    ModelPartieMatch3::niveau = 3;
    // Presses and releases two neighbouring cells in turn. The same pair serves for the refused
    // and the accepted try, and the moves count tells them apart.
    const auto swap = [] {
        for (auto [i, j] : {std::pair{4, 2}, std::pair{5, 2}}) {
            ClickOnACase* k = BoardState::Cases()->at(i, j).clickOnCase.get();
            k->OnPointerDown();
            k->OnPointerUp();
        }
    };
    const auto a = [&](const char* nom) { return engine().find(std::string("Canvas/Match3_portrait/fx/") + nom); };
    ControllerM3::CreeFxNbCoups(false);
    frames(1);
    // Taken one frame after the creation, which the tolerances below absorb.
    const double t0 = SetTimeout::Current();
    ASSERT_NE(a(CasesRestantes::NomObjet), nullptr);
    EXPECT_EQ(a("FXNbCoups"), nullptr);
    const int coups = ModelPartieMatch3::Move();
    engine().runFor(1);
    swap();
    EXPECT_EQ(ModelPartieMatch3::Move(), coups) << "no swap before the moves message lands";
    ASSERT_TRUE(engine().runUntil([&] { return a("FXNbCoups") != nullptr; }, 1.5));
    EXPECT_NEAR(SetTimeout::Current() - t0, CasesRestantes::Duree, 0.05);
    EXPECT_EQ(a(CasesRestantes::NomObjet), nullptr);
    ASSERT_TRUE(engine().runUntil([] { return !ControllerM3::InPause; }, 2.5));
    // The moves message takes about 1.97 s more after the first message has ended, and only then
    // does the pause lift.
    EXPECT_NEAR(SetTimeout::Current() - t0, CasesRestantes::Duree + 1.97, 0.06);
    EXPECT_EQ(a("FXNbCoups"), nullptr);
    EXPECT_TRUE(ControllerM3::BeginningOver());
    swap();
    EXPECT_EQ(ModelPartieMatch3::Move(), coups - 1);
}

}  // namespace
