/*
 * Checks the countdown timer, clock hand, money box and info bubble against controlled time.
 * Timers compute from a server clock held in a global, while their refreshes follow engine steps,
 * so tests move the two together or apart as needed. The other widgets depend on engine time
 * alone. Services and the unit word lookup are replaced in the fixture and restored afterwards.
 */
#include <cmath>

#include "UiKitFixture.h"
#include "foundation/Texte.h"
#include "ui/Infobulle.h"
#include "ui/MontreTimer.h"
#include "ui/Timer.h"
#include "ui/Tirelire.h"

namespace {
using namespace uikit_test;
using ElementsCommuns::Timer;

// A server clock the tests move by hand.
long long gNow = 1'000'000;

class WidgetsTest : public UiKitFixture {
protected:
    WidgetsTest() {
        // These read the global at each call, so moving it is seen at once. It is not put back
        // between tests, so times must be given relative to gNow.
        UiKitServices::Get().GetTempsRestantTo = [](long long t) { return t - gNow; };
        UiKitServices::Get().GetTempsPasseFrom = [](long long t) { return gNow - t; };
        Texte::SetTextLookup(&unitWord);
    }
    ~WidgetsTest() override { Texte::SetTextLookup(nullptr); }
    static std::string unitWord(int id) {
        switch (id) {
            case Texte::COC_JOUR: return "j";
            case Texte::COC_HEURE: return "h";
            case Texte::COC_MINUTE: return "m";
            default: return "s";
        }
    }
    Timer* makeTimer(int color) {
        GameObject* o = inactive("timer", makeCanvas());
        auto* t = o->addComponent<Timer>();
        t->texte = o->addComponent<RichTextLabel>();
        t->textColor = color;
        t->OnTimerComplete = platform::Callback::lambda([this] { ++completed; });
        o->SetActive(true);
        return t;
    }
    // Moves the server clock and the frames together, one second at a time.
    void seconds(int n) {
        for (int i = 0; i < n; ++i) {
            ++gNow;
            engine().step(1.0);
        }
    }
    int completed = 0;
};

TEST_F(WidgetsTest, TimerSetInThePastHidesAndCallsBackOnce) {
    Timer* t = makeTimer(Timer::BLACK);
    t->SetTimeEnd(gNow - 10);
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(completed, 1);
    t->SetTimeEnd(gNow - 10);  // the same value: nothing
    EXPECT_EQ(completed, 1);
    // Showing an expired timer hides it again on the next frames without a second callback, and a
    // zero end time does not call back either.
    t->gameObject().SetActive(true);  // shown again after the run-out: no second call
    frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->gameObject().activeSelf());
    t->SetTimeEnd(0);
    EXPECT_EQ(completed, 1);
}

TEST_F(WidgetsTest, RedCountdownFlashesThenCompletes) {
    Timer* t = makeTimer(Timer::RED);
    const Color red{0.73f, 0, 0, 1};
    t->SetTimeEnd(gNow + 6);
    EXPECT_EQ(t->texte->text(), "6s");
    EXPECT_EQ(t->texte->color(), red);
    std::vector<Color> colors;
    for (int i = 0; i < 4; ++i) {
        seconds(1);
        // The sample at 5 s left is skipped; the recorded ones alternate each second, ending on
        // red at 1 s.
        if (i > 0) colors.push_back(t->texte->color());
    }
    EXPECT_EQ(colors, (std::vector<Color>{Color::white(), red, Color::white()}));  // 4, 3, 2 s left
    seconds(1);
    EXPECT_EQ(t->texte->text(), "1s");
    EXPECT_EQ(t->texte->color(), red);
    EXPECT_EQ(completed, 0);
    seconds(1);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->gameObject().activeSelf());
}

TEST_F(WidgetsTest, BlackTimerNeverFlashes) {
    Timer* t = makeTimer(Timer::BLACK);
    // Within the last seconds, where the red timer flashes.
    t->SetTimeEnd(gNow + 4);
    for (int i = 0; i < 3; ++i) {
        seconds(1);
        EXPECT_EQ(t->texte->color(), Color::black());
    }
}

TEST_F(WidgetsTest, RefreshPeriodFollowsTheTimeLeft) {
    Timer* t = makeTimer(Timer::BLACK);
    t->SetTimeEnd(gNow + 3600);
    // One hour or less refreshes each second, and the two-hour value each minute. Units that are
    // zero are left out of the text: 7200 s reads 2h.
    EXPECT_FLOAT_EQ(t->MinUpdateTime(), 1);
    t->SetTimeEnd(gNow + 7200);
    EXPECT_FLOAT_EQ(t->MinUpdateTime(), 60);
    EXPECT_EQ(t->texte->text(), "2h");
    gNow += 30;
    // Half the refresh period: 7170 s are left, but the text is not rebuilt yet.
    engine().step(30);
    EXPECT_EQ(t->texte->text(), "2h");  // not refreshed within the minute
    gNow += 3570 + 60;                  // an hour later, 59 min 0 s left
    // The clock has moved 3660 s while the engine moved 90, so the 3540 s left, 59 x 60, come from
    // the clock and not from summed frames.
    engine().step(60);
    EXPECT_FLOAT_EQ(t->MinUpdateTime(), 1);  // the last hour counts in seconds
    EXPECT_EQ(t->texte->text(), "59m");
}

TEST_F(WidgetsTest, ElapsedModeCountsSinceTheStamp) {
    Timer* t = makeTimer(Timer::GREEN);
    // With this off, a stamp in the past is normal: 65 s ago reads 1m 5s and the timer stays
    // visible.
    t->modeDecompte = false;
    t->SetTimeEnd(gNow - 65);
    EXPECT_EQ(t->texte->text(), "1m 5s");
    EXPECT_TRUE(t->gameObject().activeSelf());
}

TEST_F(WidgetsTest, ClockHandTicksAQuarterTurnEachSecond) {
    GameObject* o = makeRect("montre", makeCanvas());
    auto* m = o->addComponent<MontreTimer>();
    std::vector<int> steps;
    for (int i = 0; i < 5; ++i) {
        engine().runFor(1.0, 0.05);
        steps.push_back(m->RotationActu());
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 1}));
    // Lets the last quarter turn finish. Step 1 stands at -90 degrees, which the wrap below turns
    // into 270.
    engine().runFor(0.5, 0.05);
    const float z = o->transformOrNull()->localEulerAngles().z;
    EXPECT_NEAR(std::fmod(z + 360.0f, 360.0f), 270, 0.5);
}

class TirelireTest : public WidgetsTest {
protected:
    Tirelire* makeTirelire() {
        GameObject* o = inactive("tirelire", makeCanvas());
        auto* t = o->addComponent<Tirelire>();
        t->texte = o->addComponent<RichTextLabel>();
        o->SetActive(true);
        return t;
    }
};

TEST_F(TirelireTest, DollarsOnlyForADollarPlayer) {
    Tirelire* t = makeTirelire();
    t->SetTirelire(1234);
    EXPECT_EQ(t->texte->text(),
              "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_OutlineShadow\"><b>$1,234.00</b>");
    // Longer than a whole six and two second cycle; a next time of -1 means that no switch is
    // planned.
    engine().runFor(10, 0.5);
    EXPECT_TRUE(t->IsUSD());
    EXPECT_FLOAT_EQ(t->NextTime(), -1);
}

TEST_F(TirelireTest, EuroPlayerAlternatesSixAndTwoSeconds) {
    UiKitServices::Get().Devise = [] { return std::string("EUR"); };
    UiKitServices::Get().FormatCurrencyUser = [](int v, bool) { return std::to_string(v) + " EUR"; };
    Tirelire* t = makeTirelire();
    t->prefixe = "x";
    t->SetTirelire(12);
    // Stops just short of the six seconds in dollars. The next 0.3 s crosses them, and 2.1 s more
    // reaches 8.3 s, past the two seconds in euros.
    engine().runFor(5.9, 0.1);
    EXPECT_TRUE(t->IsUSD());
    engine().runFor(0.3, 0.1);
    EXPECT_FALSE(t->IsUSD());
    EXPECT_EQ(t->texte->text(),
              "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_TextePopupBulle\"><color=#000000>= x12 EUR</size></color>");
    engine().runFor(2.1, 0.1);
    EXPECT_TRUE(t->IsUSD());
    // A new amount leaves the dollar side showing.
    t->SetTirelire(5);
    EXPECT_TRUE(t->IsUSD());
}

TEST_F(TirelireTest, NoDecimalsFromTenThousandAndTheForceFlags) {
    Tirelire* t = makeTirelire();
    // The flag asks for decimals, but from 10,000 upwards they are dropped all the same.
    t->forceAvecVirgule = true;
    t->SetTirelire(10000);
    EXPECT_NE(t->texte->text().find("<b>$10,000</b>"), std::string::npos) << t->texte->text();
    t->forceAvecVirgule = false;
    // Takes the .00 off an amount small enough to have it, and materialString replaces the default
    // material.
    t->forceSansVirgule = true;
    t->materialString = "Mat";
    t->SetTirelire(15);
    EXPECT_EQ(t->texte->text(), "<font=\"BubCyrilic SDF\" material=\"Mat\"><b>$15</b>");
}

class InfobulleTest : public WidgetsTest {
protected:
    Infobulle* makeBubble(bool caveBubble) {
        GameObject* o = inactive("bulle", makeCanvas());
        auto* b = o->addComponent<Infobulle>();
        GameObject* zone = makeRect("zone", o);
        zone->addComponent<Image>();
        b->zone = zone;
        b->texte = makeRect("texte", o)->addComponent<RichTextLabel>();
        // Chosen before activation, like the zone and the text, so the bubble wakes fully set up.
        b->CloseAllOthers = caveBubble;
        o->SetActive(true);
        return b;
    }
    PointerEventData e;
};

TEST_F(InfobulleTest, EmptyTextStaysHiddenAndAShownBubbleFadesAfterItsPersistance) {
    Infobulle* b = makeBubble(false);
    EXPECT_FLOAT_EQ(b->Alpha()->alpha(), 0);
    EXPECT_FLOAT_EQ(b->zone->getComponent<Image>()->color().a, 0);
    // With no text there is nothing to show, and the call reports it by returning false.
    EXPECT_FALSE(b->AfficherInfo());
    int refreshed = 0;
    // Runs on the press, before the bubble looks at its text, so an empty bubble can fill itself
    // and still appear.
    b->updateText = platform::Callback::lambda([&] {
        ++refreshed;
        b->SetText("aide");
    });
    b->OnPointerDown(e);
    EXPECT_EQ(refreshed, 1);
    engine().runFor(0.3);
    EXPECT_FLOAT_EQ(b->Alpha()->alpha(), 1);
    b->OnPointerUp(e);
    // The bubble stays opaque 4.5 s after the release and is gone by 5 s.
    engine().runFor(4.5);
    EXPECT_FLOAT_EQ(b->Alpha()->alpha(), 1);
    engine().runFor(0.5);
    EXPECT_FLOAT_EQ(b->Alpha()->alpha(), 0);
}

TEST_F(InfobulleTest, CaveBubbleClosesTheOthersHoldsWhilePressedAndFadesAfterRelease) {
    Infobulle* b = makeBubble(true);
    Infobulle* other = makeBubble(false);
    other->SetText("autre");
    other->AfficherInfo();
    // The hook closes the other bubble directly, without a fade. It captures a local by reference
    // and must not be called after this test; the fixture resets it.
    UiKitServices::Get().CaverneCadeauxCloseAllPopUps = [&] {
        other->MasquerInfoDirect();
        return true;
    };
    b->SetText("cadeau");
    b->OnPointerDown(e);
    EXPECT_TRUE(b->In);
    // Twice as long as an ordinary bubble lasts, so only the held press keeps it open.
    engine().runFor(10);
    EXPECT_FLOAT_EQ(b->Alpha()->alpha(), 1);
    EXPECT_FLOAT_EQ(other->Alpha()->alpha(), 0);
    b->OnPointerUp(e);
    // After the release this kind fades sooner: opaque at 0.7 s, gone by 1.1 s.
    engine().runFor(0.7);
    EXPECT_FLOAT_EQ(b->Alpha()->alpha(), 1);
    engine().runFor(0.4);
    EXPECT_FLOAT_EQ(b->Alpha()->alpha(), 0);
}

}  // namespace
