#include "match3/runtime/RecordingBoardViews.h"

#include "platform/GameObject.h"

namespace {
std::string num(float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

RecordingBoardViews::RecordingBoardViews() {
    for (int c = 1; c <= 6; ++c)
        for (int t = 1; t <= 3; ++t) templates.insert("Item_" + std::to_string(c) + "_" + std::to_string(t));
    templates.insert("Item_1_4");
    templates.insert("Item_X_4");
}

bool RecordingBoardViews::HasTemplate(const std::string& name) const {
    for (const auto& t : templates)
        if (t.find(name) != std::string::npos) return true;
    return false;
}

void RecordingBoardViews::CreateFloorTile(bool dark, float x, float y) {
    made.push_back({dark ? "floor dark" : "floor light", x, y, nullptr, nullptr, nullptr});
}

std::shared_ptr<PieceView> RecordingBoardViews::CreatePiece(const std::string& templateName, float x, float y) {
    if (!HasTemplate(templateName)) return nullptr;
    auto v = std::make_shared<RecordingPieceView>();
    v->x = x;
    v->y = y;
    made.push_back({templateName, x, y, v, nullptr, nullptr});
    return v;
}

std::shared_ptr<PieceView> RecordingBoardViews::CreateOverlay(int slot, PieceView& piece, float x, float y) {
    auto v = std::make_shared<RecordingPieceView>();
    v->x = x;
    v->y = y;
    made.push_back({"overlay " + std::to_string(slot), x, y, v, nullptr, &piece});
    return v;
}

std::shared_ptr<PieceView> RecordingBoardViews::CreateBlock(float x, float y) {
    auto v = std::make_shared<RecordingPieceView>();
    v->x = x;
    v->y = y;
    made.push_back({"block", x, y, v, nullptr, nullptr});
    return v;
}

std::shared_ptr<JellyTileView> RecordingBoardViews::CreateJellyTile(float x, float y) {
    auto t = std::make_shared<RecordingJellyTileView>();
    t->x = x;
    t->y = y;
    made.push_back({"jelly", x, y, nullptr, t, nullptr});
    return t;
}

platform::GameObject* RecordingBoardViews::CreateEffect(const std::string& name, int layer, float x, float y) {
    effects.push_back(name + " " + std::to_string(layer) + " " + num(x) + " " + num(y));
    return platform::GameObject::Create(name);
}

const RecordingBoardViews::Made* RecordingBoardViews::find(const PieceView* view) const {
    for (const auto& m : made)
        if (m.piece.get() == view) return &m;
    return nullptr;
}
