/*
 * Shows the time left to, or passed since, _timeEnd. The value comes from UiKitServices at each
 * refresh, and frame time only decides when to refresh, so slow frames add no drift. SetTimeEnd
 * starts a run, and display writes the text, fires the callback and flashes the colour. Enabling
 * loads _time with 500, above either period, so a timer shown again refreshes on its first Update.
 */
#include "ui/Timer.h"

#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "ui/UiKitServices.h"

namespace ElementsCommuns {

Timer::Timer() : _colors{{{0, 0.346f, 0, 1}, {0.73f, 0, 0, 1}, {0, 0, 0, 1}}} {}

platform::ui::Color Timer::baseColor() const {
    // An index outside 0 to 2 is logged and falls back to black.
    if (textColor < 0 || textColor >= static_cast<int>(_colors.size())) {
        Logger::LogError("[Timer] couleur hors limites", textColor);
        return _colors[BLACK];
    }
    return _colors[static_cast<std::size_t>(textColor)];
}

void Timer::Awake() {
    if (auto* t = texte.get()) t->setColor(baseColor());
}

long long Timer::remaining() const {
    const auto& s = UiKitServices::Get();
    return modeDecompte ? s.GetTempsRestantTo(_timeEnd) : s.GetTempsPasseFrom(_timeEnd);
}

void Timer::SetTimeEnd(long long value) {
    // Setting the same end again neither shows a hidden timer nor re-arms its callback.
    if (value == _timeEnd) return;
    _timeEnd = value;
    _completeFired = false;
    if (value <= 0) {
        gameObject().SetActive(false);
        return;
    }
    const long long t = remaining();
    if (t <= 0) {
        gameObject().SetActive(false);
    } else {
        gameObject().SetActive(true);
        choosePeriod(t);
        // Must follow SetActive, whose OnEnable may put 500 back; the display call below already
        // does the first refresh.
        _time = 0;
    }
    // Also reached with t at zero or less, as display is what fires the callback for an end
    // already past.
    display(t);
}

void Timer::Update() {
    _time += static_cast<float>(gameObject().engine().time().deltaTime);
    if (_timeEnd <= 0 || _time < _minUpdateTime) return;
    _time = 0;
    const long long t = remaining();
    // The period follows the time left, so the last hour counts in seconds.
    choosePeriod(t);
    display(t);
}

void Timer::display(long long t) {
    if (auto* label = texte.get()) label->setText(Texte::ToCoCTime(static_cast<std::int64_t>(t), 2));
    if (t <= 0) {
        // Once per run-out: showing a run-out timer again does not call back twice.
        if (!_completeFired) {
            _completeFired = true;
            if (OnTimerComplete) OnTimerComplete();
        }
        gameObject().SetActive(false);
        return;
    }
    if (textColor == BLACK) return;
    auto* label = texte.get();
    if (!label) return;
    if (t < 5) {
        // At one refresh a second, 4 and 2 show white, 3 and 1 the base colour.
        if (t % 2 == 0) {
            label->setColor(platform::ui::Color::white());
            _isColorTransformed = true;
        } else {
            _isColorTransformed = false;
            label->setColor(baseColor());
        }
    } else if (_isColorTransformed) {
        // Restores the colour when a later end is set while the text is white.
        _isColorTransformed = false;
        label->setColor(baseColor());
    }
}

void Timer::OnDestroy() {
    OnTimerComplete = {};
    texte = nullptr;
}

}  // namespace ElementsCommuns
