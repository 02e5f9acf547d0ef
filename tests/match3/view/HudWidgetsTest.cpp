// The level HUD's small widgets on the engine clock: the reactivate
// button's faces, the pig's jump, the sound switch's look, the clock, the
// glow, the growing rectangle, the loading balls and the podium.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/runtime/Shuffle.h"
#include "match3/view/BoutonReactiver.h"
#include "match3/view/ClickBoutonSon.h"
#include "match3/view/CochonAnim.h"
#include "match3/view/EffetLoadings.h"
#include "match3/view/Horloge.h"
#include "match3/view/PodiumTextes.h"
#include "match3/view/RotationGlow.h"
#include "match3/view/WidtheightCombo.h"
#include "net/ModelTexte.h"
#include "net/SharedObjects.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/SavedPreferences.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;

namespace {

// Each test adds one widget under a bare canvas, wires its public fields by hand and steps the
// clock. Preferences are kept in memory, so the sound switches start from values the test chose.
class HudWidgetsTest : public testing_support::EngineFixture {
protected:
    HudWidgetsTest() {
        platform::setSavedPreferences(&prefs);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        racine = GameObject::Create("Canvas");
        racine->addComponent<platform::ui::Canvas>();
    }
    ~HudWidgetsTest() override {
        // The widgets go first, while the preferences and texts they may use are still in place.
        // The static models are then put back for the next test.
        engine().destroyImmediate(racine);
        ModelChampisM3::ResetToDefaults();
        ModelObjectifM3::ResetToDefaults();
        Shuffle::DesactiveAideContextuelle = false;
        LocaleParser::SetLocale({}, "");
        platform::setSavedPreferences(nullptr);
    }
    // Makes an empty white label of size 20 on its own 200 x 40 rectangle, so a test can see which
    // text the widget wrote.
    RichTextLabel* label(GameObject* parent, const char* nom) {
        return SceneBuilding::addLabel(SceneBuilding::rect(parent, nom, {200, 40}, {}), "", 20,
                                       platform::ui::Color::white(), false);
    }
    // An unknown id gives an empty string, so a test that relies on a text checks first that it is
    // not empty.
    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

    platform::MemoryPreferences prefs;
    GameObject* racine = nullptr;
};

TEST_F(HudWidgetsTest, TheReactivateButtonAlternatesItsFacesAndBlinksOnlyOnTheWord) {
    // Zero means the server gave no price, and the button must then fall back on 49.
    ModelChampisM3::cout = 0;
    GameObject* b = SceneBuilding::rect(racine, "BoutonToReact", {150, 50}, {});
    auto* r = b->addComponent<BoutonReactiver>();
    r->Texte = label(b, "Texte");
    r->TexteEnfant = &RectTransform::of(r->Texte->gameObject());
    GameObject* gem = SceneBuilding::rect(b, "Gem", {30, 30}, {});
    r->GemImage = gem;
    const std::string mot = texte(1399);
    // An empty word would be found in any string, and the count of tagged texts below would prove
    // nothing.
    ASSERT_FALSE(mot.empty());

    // A face lasts until the first frame past 1 s.
    frames(59);
    // 59 frames are 0.98 s, still the word; two more make 1.02 s, and the price face is up.
    EXPECT_FALSE(r->Price);
    frames(2);
    ASSERT_TRUE(r->Price);
    // No price from the server: the usual one.
    EXPECT_EQ(r->Texte->text(), "49");
    EXPECT_TRUE(gem->activeSelf());
    // The left margin is 20 on the price face, where the gem shows, and 10 on the word.
    EXPECT_FLOAT_EQ(r->TexteEnfant->offsetMin().x, 20);
    // The price face does not blink.
    engine().runFor(0.5, 1.0 / 60.0);
    EXPECT_EQ(r->Texte->text(), "49");

    engine().runUntil([r] { return !r->Price; }, 2, 1.0 / 60.0);
    EXPECT_EQ(r->Texte->text(), mot);
    EXPECT_FALSE(gem->activeSelf());
    EXPECT_FLOAT_EQ(r->TexteEnfant->offsetMin().x, 10);
    // Samples the label once per frame and sorts it into the word inside its tag or the bare word.
    // 50 frames are 0.83 s, less than one face, and the loop stops if the price comes up earlier.
    // More than ten of both kinds shows a real alternation.
    int tagues = 0, simples = 0;
    for (int i = 0; i < 50 && !r->Price; ++i) {
        frames(1);
        if (r->Price) break;
        const std::string& t = r->Texte->text();
        tagues += t.find("BubCyrilic_ButonsReactiver") != std::string::npos && t.find(mot) != std::string::npos;
        simples += t == mot;
    }
    EXPECT_GT(tagues, 10);
    EXPECT_GT(simples, 10);

    // A price given by the server shows as it is; the blink ended with the face.
    ModelChampisM3::cout = 25;
    engine().runUntil([r] { return r->Price; }, 2, 1.0 / 60.0);
    frames(30);
    EXPECT_EQ(r->Texte->text(), "25");
}

TEST_F(HudWidgetsTest, ThePigJumpsOnceAtATimeAndAgainOnceItsJumpEnded) {
    GameObject* o = SceneBuilding::rect(racine, "Cochon_Anim", {80, 80}, {});
    auto* a = o->addComponent<platform::ui::Animator>();
    // A hand-made jump: up 30 at 0.3 s and down again at 0.6 s, where the event calls FinSaut. The
    // event sits on the last key, so the jump is reported over just as the pig lands.
    a->addState({CochonAnim::Saut,
                 platform::ui::AnimationClip(0.6f)
                     .anchoredPosition("", {{0, {0, 0}}, {0.3f, {0, 30}}, {0.6f, {0, 0}}})
                     .event(0.6f, CochonAnim::FinSaut),
                 false, "", 1});
    a->addState({CochonAnim::Statique, platform::ui::AnimationClip(1.2f), false, "", 1});
    auto* c = o->addComponent<CochonAnim>();
    frames(1);
    ASSERT_EQ(CochonAnim::StCochonAnim.get(), c);

    c->LancerAnimSaut();
    EXPECT_TRUE(c->Jumping);
    EXPECT_TRUE(a->isPlaying(CochonAnim::Saut));
    // 0.2 s into a jump of 0.6 s, so a restart would show as a state time back near 0.
    frames(12);
    const float t = a->stateTime();
    // A second request during the jump neither restarts it nor queues one.
    c->LancerAnimSaut();
    EXPECT_FLOAT_EQ(a->stateTime(), t);
    // With the 0.2 s already played this reaches 0.8 s, past the end event at 0.6 s.
    engine().runFor(0.6, 1.0 / 60.0);
    EXPECT_FALSE(c->Jumping);
    c->LancerAnimSaut();
    EXPECT_TRUE(c->Jumping);
    EXPECT_LT(a->stateTime(), 0.05f);

    // The static pose cuts a running jump short, so it must clear the flag itself: the end event
    // of the jump is never reached.
    c->LancerAnimStatic();
    EXPECT_FALSE(c->Jumping);
    EXPECT_TRUE(a->isPlaying(CochonAnim::Statique));
}

TEST_F(HudWidgetsTest, TheSoundButtonLooksOffWhenEitherSwitchIsOff) {
    struct Cas {
        bool musique, son, off;
    };
    // The four combinations of the two switches; only both on gives the normal look. The
    // preferences are written before the component is added, so the new button starts from them.
    for (const Cas& k : {Cas{true, true, false}, Cas{false, true, true}, Cas{true, false, true}, Cas{false, false, true}}) {
        prefs.SetString("EtatMusic", k.musique ? "true" : "false");
        prefs.SetString("EtatSon", k.son ? "true" : "false");
        GameObject* o = SceneBuilding::dialogButton(racine, "Bouton_Son", {84, 84}, {}, false);
        auto* s = o->addComponent<ClickBoutonSon>();
        frames(1);
        // The flag reads the other way round from its name: On is true when the button looks off,
        // in red with the MUSIC_OFF icon.
        EXPECT_EQ(s->On, k.off) << k.musique << k.son;
        auto* b = o->getComponent<BoutonBase>();
        EXPECT_EQ(b->color, k.off ? BoutonColors::ROUGE : BoutonColors::JAUNE);
        EXPECT_EQ(b->icone, k.off ? BoutonIcones::MUSIC_OFF : BoutonIcones::MUSIC_ON);
        // The "on" look brings the music back with it.
        s->ChangeEtatSon();
        EXPECT_EQ(s->On, !k.off);
        // Reached from the three cases that started off. For music off and sound on, for example,
        // one press must leave the music on.
        if (!s->On) { EXPECT_TRUE(SharedObjects::EtatMusic()); }
        // Removed at once, so the next case starts with a button of its own.
        engine().destroyImmediate(o);
    }
}

TEST_F(HudWidgetsTest, TheClockTicksHalfOfEachBeatAndRestsUpright) {
    GameObject* o = SceneBuilding::rect(racine, "Horloge", {40, 40}, {});
    auto* h = o->addComponent<Horloge>();
    h->fSpeedRotation = 6;
    auto& r = RectTransform::of(*o);
    // 1 / 2.78 s of rest, then as long turning clockwise.
    engine().runFor(0.3, 0.02);
    EXPECT_FLOAT_EQ(r.localEulerAngles().z, 0);
    // The two runs make 0.74 s, just past the 2 / 2.78 = 0.72 s at which the turning half ends, so
    // the angle read next is the final one.
    engine().runFor(0.44, 0.02);
    const float tourne = r.localEulerAngles().z;
    // Turning clockwise lowers z from 0, which reads back as 360 minus the turn. The band 200 to
    // 300 therefore means 60 to 160 degrees turned.
    EXPECT_GT(tourne, 200);
    EXPECT_LT(tourne, 300);
    // It stopped far from upright: it rests where it is.
    engine().runFor(0.2, 0.02);
    EXPECT_FLOAT_EQ(r.localEulerAngles().z, tourne);

    // Stopped within 20 degrees of upright, it rights itself.
    h->fDelaiActual = 0;
    r.setLocalEulerAngles({0, 0, 12});
    engine().runFor(0.04, 0.02);
    EXPECT_FLOAT_EQ(r.localEulerAngles().z, 0);
}

TEST_F(HudWidgetsTest, TheGlowTurnsAndTheComboRectangleGrows) {
    GameObject* g = SceneBuilding::rect(racine, "Glow", {40, 40}, {});
    g->addComponent<RotationGlow>();
    GameObject* c = SceneBuilding::rect(racine, "Combo", {40, 20}, {});
    c->addComponent<WidtheightCombo>();
    // One frame lets both components start before the measured second begins.
    frames(1);
    engine().runFor(1, 0.02);
    EXPECT_NEAR(RectTransform::of(*g).localEulerAngles().z, 240, 3);
    // Width and height each gain 10 in a second, from 40 x 20 to 50 x 30, so the growth is an
    // amount added and not a proportion.
    EXPECT_NEAR(RectTransform::of(*c).sizeDelta().x, 50, 0.5);
    EXPECT_NEAR(RectTransform::of(*c).sizeDelta().y, 30, 0.5);
}

TEST_F(HudWidgetsTest, TheLoadingBallsSwellInTurnAndComeRoundAfterAPause) {
    auto* e = racine->addComponent<EffetLoadings>();
    RectTransform* balles[3];
    for (int i = 0; i < 3; ++i) {
        balles[i] = &RectTransform::of(*SceneBuilding::rect(racine, "Balle" + std::to_string(i), {20, 20}, {}));
        // The balls start at scale 0, so any size measured later comes from the effect.
        balles[i]->setLocalScale({0, 0, 1});
    }
    e->Balle1 = balles[0];
    e->Balle2 = balles[1];
    e->Balle3 = balles[2];
    // The time a ball takes to reach its full 1.5: the first is there at 0.3 s and the third at
    // 0.7 s.
    e->Speed = 0.3f;
    frames(1);
    engine().runFor(0.3, 0.01);
    EXPECT_NEAR(balles[0]->localScale().x, 1.5, 0.05);
    EXPECT_LT(balles[2]->localScale().x, 0.2);
    engine().runFor(0.4, 0.01);
    EXPECT_NEAR(balles[2]->localScale().x, 1.5, 0.05);
    // The third ball is down at 1.0 s; the next cycle starts 0.25 s later.
    engine().runFor(0.4, 0.01);
    EXPECT_NEAR(balles[0]->localScale().x, 0, 0.01);
    // This ends at 1.4 s. The new cycle began at 1.25 s, so the first ball is 0.15 s into its
    // rise, about halfway.
    engine().runFor(0.3, 0.01);
    EXPECT_GT(balles[0]->localScale().x, 0.3);
}

TEST_F(HudWidgetsTest, ThePodiumScrollsBothMessagesInTurnWithFivePulsesBetween) {
    ModelObjectifM3::champi = 40;
    auto* p = racine->addComponent<PodiumTextes>();
    p->Message = &label(racine, "Message")->gameObject();
    p->Montant = &label(racine, "Montant")->gameObject();
    p->Montant->getComponent<RichTextLabel>()->setText("$12");
    frames(1);
    auto* msg = p->MessageTxt.get();
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->text(), texte(2349));
    EXPECT_FLOAT_EQ(p->MessageRect->anchoredPosition().x, PodiumTextes::DepartMessage);
    EXPECT_FLOAT_EQ(p->MontantTxt->color().a, 0);

    // Until its start delay is over the strip holds the raw text, placeholder included. By 2.55 s
    // the number has been filled in.
    engine().runFor(2.55, 0.01);
    std::string premier = texte(2349);
    // 17 is the length of "{objectif_champi}" with its braces. The replacement must come before
    // the length is taken, since the scroll depends on the filled-in sentence.
    premier.replace(premier.find("{objectif_champi}"), 17, "40");
    ASSERT_EQ(msg->text(), premier);
    const float n = static_cast<float>(premier.size());
    // The scroll takes 0.12 s per character plus ten more. A sentence of 30 characters would take
    // 40 x 0.12 = 4.8 s and stop at -10 minus 30 character widths.
    const double d = (n + 10) * 0.12;
    engine().runFor(d, 0.01);
    EXPECT_NEAR(p->MessageRect->anchoredPosition().x, -10 - n * PodiumTextes::SizeCharacter, 1);
    // The amount pulses: enlarged and opaque, then back to size.
    engine().runFor(0.1, 0.01);
    EXPECT_FLOAT_EQ(p->MontantTxt->color().a, 1);
    EXPECT_FLOAT_EQ(p->MontantRect->localScale().x, 1.1f);
    engine().runFor(1.0, 0.01);
    EXPECT_FLOAT_EQ(p->MontantRect->localScale().x, 1);
    // Five pulses of 1.3 s, then the other message from the start.
    engine().runFor(5 * 1.3 - 1.1 + 0.05, 0.01);
    EXPECT_EQ(p->_iterationActuelle, 0);
    EXPECT_NE(msg->text().find("40"), std::string::npos);
    // The second message also names the 40 mushrooms, so finding the number is not enough; it must
    // differ from the first one.
    EXPECT_NE(msg->text(), premier);
}

// A level without a harvest objective: no sentence asking for 0 mushrooms
// crosses the strip, the reward pulses alone.
TEST_F(HudWidgetsTest, WithoutAHarvestObjectiveThePodiumOnlyPulsesTheReward) {
    ModelObjectifM3::champi = 0;
    auto* p = racine->addComponent<PodiumTextes>();
    p->Message = &label(racine, "Message")->gameObject();
    p->Montant = &label(racine, "Montant")->gameObject();
    frames(1);
    engine().runFor(2.6, 0.01);
    ASSERT_NE(p->MessageTxt.get(), nullptr);
    EXPECT_EQ(p->MessageTxt->text(), "");
    EXPECT_FLOAT_EQ(p->MessageRect->anchoredPosition().x, PodiumTextes::DepartMessage);
    EXPECT_FLOAT_EQ(p->MontantTxt->color().a, 1);
    // Longer than the 6.5 s of five pulses, so the turn of the second message has come as well and
    // the strip is still empty.
    engine().runFor(8, 0.01);
    EXPECT_EQ(p->MessageTxt->text(), "");
}

}  // namespace
