// The social hub drawn offscreen: at rest in portrait, in landscape and on a
// notched phone, the reels turning, a two-reel gem gain at its first step, a
// gold-pig money gain and the machine's wide layout on a short wide window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/RectTransform.h"
#include "social/AnimeGainSpin.h"
#include "social/BoutonSpin.h"
#include "social/GainSpin.h"
#include "social/MachineLayout.h"
#include "social/ModelGainSpin.h"
#include "social/ModelSocial.h"
#include "social/RouleauxSpin.h"
#include "social/SocialController.h"
#include "social/SocialView.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonColors.h"
#include "ui/Infobulle.h"
#include "ui/Tirelire.h"

namespace {

using platform::ui::RectTransform;

class SocialScreenshot : public testing_support::ScreenshotFixture {
protected:
    static constexpr long long MAINTENANT = 1'800'000'000;

    // The seed and the clock are fixed before the shell opens, so the reels and the countdown come
    // out the same on each run. A constructor cannot use ASSERT, so it returns early when the
    // engine did not start, and each test checks started itself.
    SocialScreenshot() {
        SocialController::Reset();
        SocialView::graineRouleaux = 7;
        platform::Clock::setSeconds(MAINTENANT);
        ModelJoueur::Tirelire = 1250;
        ModelJoueur::NbGems = 340;
        ModelChampisM3::quantite = 45;
        // The deadline is 47 minutes after the fixed clock: 1,800,000,000 + 2,820 = 1,800,002,820,
        // which still fits a 32-bit int.
        ModelChampisM3::next_mort = static_cast<int>(MAINTENANT + 47 * 60);
        ModelChampisM3::destruction = 5400;
        ModelSocial::max_jetons = 5;
        // Three tokens out of the maximum of five give the "3/5" that the first test reads on the
        // machine.
        ModelSocial::SetNbJetons(3);
        if (!started) return;
        openShell({}, false);
    }
    // These values are static and would leak into the next test. The seed is emptied, not set to
    // 0, because it is optional.
    ~SocialScreenshot() override {
        SocialController::Reset();
        SocialView::graineRouleaux.reset();
        ModelGainSpin::reset();
        ModelJoueur::Tirelire = 0;
        ModelJoueur::NbGems = 0;
        ModelChampisM3::quantite = 0;
        ModelChampisM3::next_mort = 0;
        ModelChampisM3::destruction = 0;
        ModelSocial::SetNbJetons(0);
    }
    // Resizes first, so the hub is laid out for the wanted window, then waits up to five seconds
    // for the view change to end. The extra 1.2 seconds let the view settle before anything is
    // read from it.
    void Ouvrir(int w, int h) {
        player->backend().resize(w, h);
        run(2);
        GameController::AfficherVue(Scenes::Social);
        ASSERT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(1.2, 1.0 / 60);
        ASSERT_NE(SocialView::Instance, nullptr);
    }
    void Photo(const std::string& nom) {
        platform::PixelImage px = ScreenshotFixture::photo("social", nom);
    }
    // Sets the orientation on the view itself, so it needs an open hub: call it after Ouvrir.
    void Paysage() {
        SocialView::Instance->SetOrientation(Views::AbsView::LANDSCAPE);
        engine().runFor(0.3, 1.0 / 60);
    }
    // Looks under the root of the orientation now shown, so the same path can name a different
    // object in portrait and in landscape. Gives null when the root or the path is missing.
    static platform::GameObject* trouve(const char* chemin) {
        auto* v = SocialView::Instance;
        auto* racine = v->Orientation() == Views::AbsView::LANDSCAPE ? v->ui_paysage.get() : v->ui_portrait.get();
        return racine ? racine->findChild(chemin) : nullptr;
    }
    // A missing object or label reads as an empty string, so a wrong path shows up as a failed
    // comparison, not as a crash.
    static std::string texte(const char* chemin) {
        auto* o = trouve(chemin);
        auto* l = o ? o->getComponent<platform::ui::RichTextLabel>() : nullptr;
        return l ? l->text() : "";
    }
};

TEST_F(SocialScreenshot, TheHubAtRestInEachShape) {
    ASSERT_TRUE(started);
    // orientation is 0 for portrait and 1 for landscape. It is compared with the view's own value
    // and also used as a plain condition to choose paths and containers.
    struct Cas {
        const char* nom;
        int largeur, hauteur;
        int orientation;
        bool encoche;
    };
    const Cas cas[] = {{"1-hub-portrait", 768, 1024, 0, false},
                       {"1-hub-landscape", 1024, 768, 1, false},
                       {"1-hub-notched", 720, 1560, 0, true}};
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Ouvrir(c.largeur, c.hauteur);
        auto* v = SocialView::Instance;
        // The game keeps to portrait; the landscape set is shown by hand.
        if (c.orientation == Views::AbsView::LANDSCAPE) Paysage();
        EXPECT_EQ(v->Orientation(), c.orientation);
        EXPECT_EQ(platform::AspectRatioKeeper::instance().current().notched, c.encoche);
        EXPECT_EQ(texte("machine/machine_base/fond/texte_jetons"), "3/5");
        EXPECT_EQ(texte(c.orientation ? "languette/languette/encart_gems/txt_compteur" : "infos_droite/encart_gems/txt_compteur"),
                  "340");
        // The reels sit in the machine shown, three different symbols at rest.
        EXPECT_EQ(v->Go_rouleaux->parent(),
                  (c.orientation ? v->containerRouleauxPaysage : v->containerRouleauxPortrait).get());
        auto* r = v->rouleaux.get();
        ASSERT_NE(r, nullptr);
        // All three pairs are compared, as a != b and b != d alone would let the first and third
        // reels match.
        const int a = r->Slot(0)->posActu(), b = r->Slot(1)->posActu(), d = r->Slot(2)->posActu();
        EXPECT_TRUE(a != b && b != d && a != d);
        EXPECT_TRUE(v->ElementsActuels()->bouton_spin_clignote->Clignote());
        EXPECT_TRUE(v->ElementsActuels()->timerChampis->gameObject().activeSelf());
        // On the notched window the tirelire is drawn at 0.8 of its size, and at full size on the
        // two others.
        const float echelle = RectTransform::of(v->ElementsActuels()->tirelire->gameObject()).localScale().x;
        EXPECT_NEAR(echelle, c.encoche ? 0.8f : 1.f, 1e-3);
        // The tooltip, pressed open.
        v->ElementsActuels()->infoChampi->AfficherInfo();
        engine().runFor(0.4, 1.0 / 60);
        Photo(c.nom);
        // Leaves the hub before the next case, so each size enters it again from another view.
        GameController::AfficherVue(Scenes::Home);
        engine().runFor(2, 1.0 / 60);
    }
}

TEST_F(SocialScreenshot, MidSpinAndTheGains) {
    ASSERT_TRUE(started);
    Ouvrir(768, 1024);
    auto* v = SocialView::Instance;
    // Mid-spin, as the tap leaves it: a token spent, the buttons off, the lights on.
    ModelSocial::SetNbJetons(2);
    // The steps of a tap are played by hand. UpdateView comes after the count was set to 2, which
    // is why the label must read "2/5" while the reels turn.
    v->DisableBoutons();
    v->UpdateView();
    v->StartRouleaux();
    engine().runFor(0.93, 1.0 / 60);
    EXPECT_TRUE(v->rouleaux->Slot(0)->Tourne());
    EXPECT_EQ(texte("machine/machine_base/fond/texte_jetons"), "2/5");
    Photo("2-mid-spin");
    // The first two reels stop on the same symbol and the third on another, which fits the gain on
    // reels 0 and 1 started below.
    v->StopRouleaux(1, 1, 3);
    // True once none of the three reels turns. It is polled each frame, and used again for the
    // second spin.
    auto arretes = [v] {
        for (int r = 0; r < 3; ++r)
            if (v->rouleaux->Slot(r)->Tourne()) return false;
        return true;
    };
    ASSERT_TRUE(engine().runUntil(arretes, 5, 1.0 / 60));
    engine().runFor(0.1, 1.0 / 60);

    // A two-reel gem gain at its first step: one symbol beside its amount.
    int fins = 0;
    // The delegate counts finished gains. fins is shared by both gains of the test, so it must
    // reach 1 here and 2 at the end.
    v->StartGain({0, 1}, "+ 10", ModelSocial::PHP_GEM,
                 platform::Delegate<std::int32_t>::lambda(v, [&fins](std::int32_t) { ++fins; }), true, 0);
    // The times follow the animation: 0.62 seconds in, it is at step 1 with the second symbol
    // still at scale 0, and 1.1 seconds later it is at step 3. A change to its timing means
    // changing these waits.
    engine().runFor(0.62, 1.0 / 60);
    auto* anime = v->animeGainSpin.get();
    EXPECT_EQ(anime->stepActu, 1);
    ASSERT_EQ(anime->icosAnime.size(), 2u);
    EXPECT_NEAR(RectTransform::of(*anime->icosAnime[1]).localScale().x, 0, 1e-3) << "only the first symbol shows";
    Photo("3-gain-gems-step1");
    engine().runFor(1.1, 1.0 / 60);
    EXPECT_EQ(anime->stepActu, 3);
    Photo("3-gain-gems-flying");
    // The callback and the hidden animation are checked together: the gain must report its end and
    // also leave the screen.
    ASSERT_TRUE(engine().runUntil([&fins] { return fins == 1; }, 3, 1.0 / 60));
    EXPECT_FALSE(anime->gameObject().activeSelf());
    // Every symbol is back in its reel.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(v->rouleaux->getItem(r)->parent(), &v->rouleaux->Slot(r)->gameObject());

    // Three gold pigs: a money gain, its amount without "+".
    v->StartRouleaux();
    engine().runFor(0.6, 1.0 / 60);
    // All three reels stop on the same symbol, to go with a gain whose positions are 0, 1 and 2.
    v->StopRouleaux(5, 5, 5);
    ASSERT_TRUE(engine().runUntil(arretes, 5, 1.0 / 60));
    // Filled by hand, then passed on through its own text: a gain of 300 with this icon reads
    // "$300", and that string is what the animation shows.
    GainSpin cochon;
    cochon.ico = ModelSocial::PHP_COCHON_DORE;
    cochon.gain = 300;
    cochon.position = {0, 1, 2};
    EXPECT_EQ(cochon.GetGainString(), "$300");
    v->StartGain(cochon.position, cochon.GetGainString(), cochon.ico,
                 platform::Delegate<std::int32_t>::lambda(v, [&fins](std::int32_t) { ++fins; }), true, 0);
    engine().runFor(0.9, 1.0 / 60);
    Photo("3-gain-gold-pig");
    ASSERT_TRUE(engine().runUntil([&fins] { return fins == 2; }, 3, 1.0 / 60));
    EXPECT_FALSE(anime->gameObject().activeSelf());
    // This gain covers all three reels, so here each symbol had to find its way back, not only the
    // first two.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(v->rouleaux->getItem(r)->parent(), &v->rouleaux->Slot(r)->gameObject());
}

TEST_F(SocialScreenshot, TheWideLayoutOnAShortWideWindow) {
    ASSERT_TRUE(started);
    Ouvrir(1600, 600);
    auto* v = SocialView::Instance;
    Paysage();
    ASSERT_EQ(v->Orientation(), Views::AbsView::LANDSCAPE);
    // Found under the landscape root, so the orientation is asserted just before. The result of
    // trouve is dereferenced at once.
    auto* layout = trouve("machine")->getComponent<MachineLayout>();
    ASSERT_NE(layout, nullptr);
    // The choice is worked out again from the group's real size, not from the 1600 by 600 window.
    // It must come out wide, and the base must then stand exactly at its maximum width.
    const auto r = layout->groupe->rect();
    EXPECT_TRUE(MachineLayout::Calculer(r.width, r.height).large);
    EXPECT_FLOAT_EQ(layout->groupe_base->sizeDelta().x, MachineLayout::MAX_BASE_WIDTH);
    Photo("4-wide-layout");
}

}  // namespace
