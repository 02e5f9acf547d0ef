/*
 * Makes the board's objects by copying named templates into the scene's layers and wraps pieces
 * and jelly tiles in view objects for the board code. Every creation goes through copy, which
 * gives null when the name, the parent or the template is lacking, and the creators pass that null
 * on. Floor and jelly tiles are also kept in boardTiles_, the one list ClearBoard empties; pieces,
 * overlays, blocks and effects are not in it.
 */
#include "match3/view/Match3BoardViews.h"

#include "foundation/Logger.h"
#include "match3/view/DestructionForFx.h"
#include "match3/view/Match3JellyTileView.h"
#include "match3/view/Match3PieceInput.h"
#include "match3/view/Match3PieceView.h"
#include "platform/Engine.h"
#include "platform/Templates.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;

std::string Match3BoardViews::findPiece(const std::string& name) const {
    // The search stops before the overlay and block slots, so those cannot be made as ordinary
    // pieces by name.
    const std::size_t n = std::min<std::size_t>(MyPieces.size(), SlotGlace);
    for (std::size_t i = 0; i < n; ++i)
        if (!MyPieces[i].empty() && MyPieces[i].find(name) != std::string::npos) return MyPieces[i];
    return {};
}

bool Match3BoardViews::HasTemplate(const std::string& name) const { return !findPiece(name).empty(); }

GameObject* Match3BoardViews::copy(const std::string& templateName, GameObject* parent, float x, float y) const {
    if (templateName.empty() || !parent) return nullptr;
    GameObject* o = parent->engine().templates().instantiate(templateName, parent);
    if (!o) return nullptr;
    auto& r = platform::ui::RectTransform::of(*o);
    // Position and scale are set after the copy is parented, so they are relative to the parent
    // and replace the template's own.
    r.setAnchoredPosition3D({x, y, 0});
    r.setLocalScale({1, 1, 1});
    return o;
}

void Match3BoardViews::CreateFloorTile(bool dark, float x, float y) {
    if (GameObject* o = copy(dark ? CaseSombre : CaseClaire, Plateau.get(), x, y)) boardTiles_.emplace_back(o);
}

void Match3BoardViews::ClearBoard() {
    for (auto& tile : boardTiles_)
        if (GameObject* o = tile.get()) o->engine().destroy(o);
    boardTiles_.clear();
}

std::shared_ptr<PieceView> Match3BoardViews::CreatePiece(const std::string& templateName, float x, float y) {
    // An unknown name gives an empty string here, which copy turns into null.
    GameObject* o = copy(findPiece(templateName), Stock.get(), x, y);
    if (!o) return nullptr;
    // Only pieces made here are given the input component; overlays and blocks are not.
    o->getOrAddComponent<Match3PieceInput>();
    return std::make_shared<Match3PieceView>(*o);
}

// The overlay becomes a child of the piece's object, so x and y are offsets from the piece and it
// moves along with it.
std::shared_ptr<PieceView> Match3BoardViews::CreateOverlay(int slot, PieceView& piece, float x, float y) {
    auto* owner = dynamic_cast<Match3PieceView*>(&piece);
    if (slot != SlotGlace && slot != SlotPrison) return nullptr;
    if (!owner || static_cast<std::size_t>(slot) >= MyPieces.size()) return nullptr;
    GameObject* o = copy(MyPieces[static_cast<std::size_t>(slot)], owner->object(), x, y);
    return o ? std::make_shared<Match3PieceView>(*o) : nullptr;
}

std::shared_ptr<PieceView> Match3BoardViews::CreateBlock(float x, float y) {
    if (MyPieces.size() <= static_cast<std::size_t>(SlotBlock)) return nullptr;
    GameObject* o = copy(MyPieces[SlotBlock], Stock.get(), x, y);
    return o ? std::make_shared<Match3PieceView>(*o) : nullptr;
}

std::shared_ptr<JellyTileView> Match3BoardViews::CreateJellyTile(float x, float y) {
    GameObject* o = copy(JellyTile, Jelly.get(), x, y);
    if (!o) return nullptr;
    boardTiles_.emplace_back(o);
    return std::make_shared<Match3JellyTileView>(*o);
}

// A layer number outside 0..4 is logged; a layer left unset in the scene gives null without a log.
GameObject* Match3BoardViews::CreateEffect(const std::string& name, int layer, float x, float y) {
    if (layer < 0 || layer >= static_cast<int>(Layers.size())) {
        Logger::LogError("[Match3BoardViews] CreateEffect no layer", name, layer);
        return nullptr;
    }
    return copy(name, Layers[static_cast<std::size_t>(layer)].get(), x, y);
}

// Only raises a flag for the effect's own DestructionForFx to act on; an effect without that
// component is left as it is.
void Match3BoardViews::EndEffect(GameObject& fx) {
    if (auto* d = fx.getComponent<DestructionForFx>()) d->ReadyToDestroy = true;
}

// Null for another kind of view, and for a piece whose object no longer exists.
GameObject* Match3BoardViews::PieceObject(PieceView& piece) {
    auto* v = dynamic_cast<Match3PieceView*>(&piece);
    return v && v->Exists() ? v->object() : nullptr;
}
