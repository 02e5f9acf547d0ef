#include <chrono>

#include "ui/UiKitFixture.h"
#include "foundation/Texte.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "ui/Timer.h"

namespace {
using namespace uikit_test;
using ElementsCommuns::Timer;

// Every countdown reads the one wall clock: setting it to a date moves the
// kit's timers and the server-time helpers together, with no hook replaced.
class ClockCountdownsTest : public UiKitFixture {
protected:
    ClockCountdownsTest() { Texte::SetTextLookup(&unitWord); }
    ~ClockCountdownsTest() override {
        Texte::SetTextLookup(nullptr);
        ModelPrincipal::_deltaTime = 0;
    }
    static std::string unitWord(int id) {
        switch (id) {
            case Texte::COC_JOUR: return "j";
            case Texte::COC_HEURE: return "h";
            case Texte::COC_MINUTE: return "m";
            default: return "s";
        }
    }
    Timer* makeTimer() {
        GameObject* o = inactive("timer", makeCanvas());
        auto* t = o->addComponent<Timer>();
        t->texte = o->addComponent<RichTextLabel>();
        t->OnTimerComplete = platform::Callback::lambda([this] { ++completed; });
        o->SetActive(true);
        return t;
    }
    int completed = 0;
};

TEST_F(ClockCountdownsTest, SettingTheDateMovesEveryCountdown) {
    // 2027-03-01 12:00:00 UTC.
    constexpr std::int64_t date = 1'803'988'800;
    platform::ScopedClock clock(date);
    EXPECT_EQ(ModelPrincipal::GetTimeStampDevice(), date);
    ModelPrincipal::_deltaTime = 100;  // the server runs 100 s ahead
    EXPECT_EQ(ModelPrincipal::GetTimeStamp(), date + 100);
    EXPECT_EQ(ModelPrincipal::GetTempsRestantTo(static_cast<std::int32_t>(date + 160)), 60);

    Timer* longue = makeTimer();
    Timer* courte = makeTimer();
    longue->SetTimeEnd(date + 2 * 86400 + 3 * 3600);
    courte->SetTimeEnd(date + 90);
    EXPECT_EQ(longue->texte->text(), "2j 3h");
    EXPECT_EQ(courte->texte->text(), "1m 30s");

    // A day later on the wall clock: the timers follow at their next refresh.
    platform::Clock::advance(std::chrono::hours(24));
    engine().step(61);
    EXPECT_EQ(longue->texte->text(), "1j 3h");
    EXPECT_EQ(completed, 1) << "the short one ran out once";
    EXPECT_FALSE(courte->gameObject().activeSelf());
    EXPECT_EQ(ModelPrincipal::GetTempsPasseFrom(static_cast<std::int32_t>(date)), 86400 + 100);

    // Back before the date: a timer set again counts the whole span.
    platform::Clock::setSeconds(date - 30);
    courte->gameObject().SetActive(true);
    courte->SetTimeEnd(date + 91);
    EXPECT_EQ(courte->texte->text(), "2m 1s");
}

}  // namespace
