#include "match3/rules/RecordingPieceView.h"

namespace {
std::string num(float v) {
    std::string s = std::to_string(v);
    // Trim "255.000000" to "255" and "0.500000" to "0.5" for readable logs.
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

void RecordingPieceView::SetAlpha(float a) {
    alpha = a;
    calls.push_back("alpha " + num(a));
}

void RecordingPieceView::SetWhiteTransparent() {
    white = true;
    alpha = 0;
    calls.push_back("white0");
}

void RecordingPieceView::SetSprite(int index) {
    sprite = index;
    calls.push_back("sprite " + std::to_string(index));
}

void RecordingPieceView::SetAnchoredPosition(float nx, float ny) {
    x = nx;
    y = ny;
    calls.push_back("pos " + num(nx) + " " + num(ny));
}

void RecordingPieceView::TweenTo(float nx, float ny, float seconds) {
    calls.push_back("tween " + num(nx) + " " + num(ny) + " " + num(seconds));
    x = nx;
    y = ny;
}

void RecordingPieceView::ShowGlow(bool shown) {
    glow = shown;
    calls.push_back(shown ? "glow on" : "glow off");
}

void RecordingPieceView::PlayEffect(const char* name, float seconds) {
    calls.push_back(std::string("effect ") + name + " " + num(seconds));
}

void RecordingPieceView::Destroy() {
    exists = false;
    calls.push_back("destroy");
}
