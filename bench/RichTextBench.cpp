// A 2,000-character rich-text paragraph that does not change: the first frame
// lays it out, renders and uploads it; later frames only draw its texture.
// Reported, beyond an empty frame's cost: first_ms, steady_ms and
// steady_over_first (the goal: under 0.05), with and without auto-size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "OffscreenPlayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string paragraph() {
    const std::string piece =
        "Aligne <b>trois cadeaux</b> de la même couleur, gagne des <color=#E0387A>gemmes</color> <sprite=2> "
        "et lis <link=aide><u>l'aide</u></link>. Привет! ";
    std::string s;
    while (s.size() < 2000) s += piece;
    return s;
}

void BM_RichTextParagraph(benchmark::State& state) {
    // Every frame drawn: a paced offscreen frame would neither lay out nor draw.
    OffscreenPlayer run(true);
    if (!run.ready(state)) return;
    platform::Engine& engine = run.engine;
    platform::Player& player = run.player;
    platform::GameObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<platform::ui::Canvas>();
    canvas->addComponent<platform::ui::CanvasScaler>();
    const std::string text = paragraph();
    // A frame's own costs (clearing and presenting 768x1024 pixels), without the
    // paragraph: taken off both figures, so they tell what the paragraph costs.
    for (int i = 0; i < 5; ++i) player.frame(1.0 / 60.0);
    auto b0 = Clock::now();
    for (int i = 0; i < 40; ++i) player.frame(1.0 / 60.0);
    const double baseline = std::chrono::duration<double>(Clock::now() - b0).count() / 40;
    double first = 0, steady = 0;
    long steadyFrames = 0;
    int label = 0;
    for (auto _ : state) {
        platform::GameObject* o = engine.createObject("Label" + std::to_string(label++), canvas);
        platform::ui::RectTransform::of(*o).setSizeDelta({700, 1000});
        auto* l = o->addComponent<platform::ui::RichTextLabel>();
        l->setFontSize(24);
        if (state.range(0)) {
            // Sized to its box: a few layouts to find the size, then none.
            l->setAutoSize(true);
            l->setFontSizeRange(12, 40);
        }
        l->setText(text);
        const long drawn = player.framesDrawn();
        auto t0 = Clock::now();
        player.frame(1.0 / 60.0);
        auto t1 = Clock::now();
        const char* wrong = nullptr;
        if (player.framesDrawn() == drawn || player.renderer().lastFrame().drawCalls == 0)
            wrong = "the label's first frame drew nothing";
        else if (l->rebuilds() == 0)
            wrong = "the label was not laid out in its first frame";
        for (int i = 0; i < 40; ++i) player.frame(1.0 / 60.0);
        auto t2 = Clock::now();
        first += std::chrono::duration<double>(t1 - t0).count();
        steady += std::chrono::duration<double>(t2 - t1).count();
        steadyFrames += 40;
        if (!wrong && player.framesDrawn() != drawn + 41) wrong = "a steady frame drew nothing";
        if (!wrong && l->rebuilds() != 1) wrong = "the label was rebuilt after its first frame";
        engine.destroyImmediate(o);
        if (wrong) {
            state.SkipWithError(wrong);
            return;
        }
    }
    double firstMs = (first / static_cast<double>(state.iterations()) - baseline) * 1000;
    double steadyMs = std::max(0.0, (steady / static_cast<double>(steadyFrames) - baseline) * 1000);
    state.counters["empty_frame_ms"] = baseline * 1000;
    state.counters["first_ms"] = firstMs;
    state.counters["steady_ms"] = steadyMs;
    state.counters["steady_over_first"] = steadyMs / firstMs;
}
// Argument 1: the label sizes its text to its box.
BENCHMARK(BM_RichTextParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
