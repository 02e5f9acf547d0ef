/*
 * Records what a board asks of its views instead of drawing it. Pieces, overlays, blocks and tiles
 * are returned as recording views that the entries in made share, so later changes to a view show
 * in its record. Effects go to their own lists. Dump starts from the board's cells and uses find
 * to get from a cell's view back to the entry that names its template.
 */
#include "match3/runtime/RecordingBoardViews.h"

#include "match3/runtime/EffectTemplates.h"
#include "platform/Log.h"

#include "match3/rules/BoardGrid.h"
#include "match3/rules/CaseMatch3.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"

namespace {
std::string num(float v) {
    if (v == 0) v = 0;  // no "-0"
    // The text has six decimals: 1.5 comes as "1.500000" and is cut to "1.5", while 20 comes as
    // "20.000000" and is cut to "20.", then to "20". The point stops the loop before it eats the
    // zero of 20.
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

// Matches any part of a name, not the whole: "Item_1" is accepted because "Item_1_1" contains it.
bool RecordingBoardViews::HasTemplate(const std::string& name) const {
    for (const auto& t : templates)
        if (t.find(name) != std::string::npos) return true;
    return false;
}

void RecordingBoardViews::CreateFloorTile(bool dark, float x, float y) {
    made.push_back({dark ? "floor dark" : "floor light", x, y, nullptr, nullptr, nullptr});
}

std::shared_ptr<PieceView> RecordingBoardViews::CreatePiece(const std::string& templateName, float x, float y) {
    // A refused name returns before anything is recorded, so made holds no entry for it; an
    // accepted one is recorded as it was asked for, even if partial.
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
    // The parent is kept as a plain address, which Dump only compares and does not follow.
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
    // A name the level scene does not register would show nothing on screen.
    if (!EffectTemplates::Known(name)) {
        platform::logLine(platform::LogLevel::Error, "__Zanfora__ [Templates] unknown template " + name);
        return nullptr;
    }
    // Written after the name check, so an unknown effect leaves no trace in the list. Layer 3 at
    // (1.5, 20) is recorded as the name followed by "3 1.5 20".
    effects.push_back(name + " " + std::to_string(layer) + " " + num(x) + " " + num(y));
    // A template the caller registered stands in for the scene's own (its
    // behaviour runs, as a harvested mushroom's count does); else a bare object.
    platform::Engine* e = platform::Engine::currentOrNull();
    platform::GameObject* o = e && e->templates().has(name) ? e->templates().instantiate(name) : nullptr;
    // Also covers a template whose instantiation gave nothing. Layer and position are not applied
    // to the object; they exist only in the text recorded above.
    if (!o) o = platform::GameObject::Create(name);
    effectObjects.emplace_back(o);
    return o;
}

// The result points into made, whose entries may move when it grows, so it must be used before the
// next piece, overlay, block or tile is created.
const RecordingBoardViews::Made* RecordingBoardViews::find(const PieceView* view) const {
    for (const auto& m : made)
        if (m.piece.get() == view) return &m;
    return nullptr;
}

std::string RecordingBoardViews::Dump(BoardGrid& board) const {
    std::string cells = "cells:\n", jelly = "jelly:\n", corners = "corners:\n";
    for (int i = 0; i < board.lignes(); ++i) {
        for (int j = 0; j < board.colonnes(); ++j) {
            const char* sep = j ? " " : "";
            CaseMatch3& c = board.at(i, j);
            const Made* m = find(c.MyGo.get());
            cells += sep + c.item->Code() + "=" + (m ? m->what : std::string("none"));
            // The overlay counts only if it was made for the view the cell holds now. Slots 20 and
            // 21 get short names; another slot prints its recorded name, such as "+overlay 22".
            if (const Made* o = find(c.clickOnCase->Blockage.get()); o && o->parent == c.MyGo.get())
                cells += o->what == "overlay 20" ? "+glace" : o->what == "overlay 21" ? "+prison" : "+" + o->what;
            if (c.MyGo && c.MyGo->Alpha() <= 0) cells += "~";
            const auto& tiles = board.MyArrayofJellies;
            // A cell outside the tile grid, an empty slot and a tile of another class all give
            // null here, and print as question marks so that the columns stay aligned.
            const auto* t = tiles.inside(i, j) ? dynamic_cast<RecordingJellyTileView*>(tiles.at(i, j).get()) : nullptr;
            corners += sep;
            if (!t) {
                jelly += '?';
                corners += "????";
                continue;
            }
            // Hidden is tested first, so a tile with no alpha left prints as a dot even if it was
            // set pink.
            jelly += t->alpha <= 0 ? '.' : t->pinkSet ? 'P' : 'G';
            for (auto k : {JellyTileView::Corner::HD, JellyTileView::Corner::HG, JellyTileView::Corner::BD,
                           JellyTileView::Corner::BG})
                corners += t->corner(k);
        }
        cells += '\n';
        jelly += '\n';
        corners += '\n';
    }
    return cells + jelly + corners;
}
