#pragma once
#include <array>

#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "platform/ui/RichTextLabel.h"

namespace ElementsCommuns {

// A countdown (or elapsed-time) text bound to a server timestamp: it refreshes
// itself, flashes white in its last seconds unless black, and calls back once
// when the time runs out, then hides.
class Timer : public platform::Component {
public:
    enum TimerColor : int { GREEN = 0, RED = 1, BLACK = 2 };

    Timer();

    platform::Ref<platform::ui::RichTextLabel> texte;
    int textColor = BLACK;
    bool modeDecompte = true;
    platform::Callback OnTimerComplete;

    long long TimeEnd() const { return _timeEnd; }
    void SetTimeEnd(long long value);

    float MinUpdateTime() const { return _minUpdateTime; }
    bool IsColorTransformed() const { return _isColorTransformed; }

protected:
    void Awake() override;
    void OnEnable() override { _time = 500; }
    void OnDisable() override { _time = 500; }
    void Update() override;
    void OnDestroy() override;

private:
    long long remaining() const;
    void display(long long t);
    void choosePeriod(long long t) { _minUpdateTime = t <= 3600 ? 1.0f : 60.0f; }
    platform::ui::Color baseColor() const;

    std::array<platform::ui::Color, 3> _colors;
    long long _timeEnd = -999;
    float _minUpdateTime = 1;
    float _time = 0;
    bool _isColorTransformed = false;
    bool _completeFired = false;
};

}  // namespace ElementsCommuns
