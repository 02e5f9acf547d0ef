/*
 * Implements a scene-tree node that lives in its parent's child list, or in the engine's root list
 * when it has no parent. Switching, reparenting and attaching change the tree here, then hand over
 * to the engine, which runs the components' activation. The active answer and the per-type
 * component lists are kept between calls, so a change to the flags, parent links or components
 * must be followed by the matching change note, or readers get stale answers.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/HierarchyVersion.h"
#include "platform/ui/ComponentKind.h"
#include "platform/ui/Transform.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::current().createObject(std::move(name), parent);
}

// Every kept answer is worked out again once the tree changed (a switch, a
// parent among them).
bool GameObject::activeInHierarchy() const {
    if (activeEpoch_ != hierarchyVersion()) {
        activeCached_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy());
        activeEpoch_ = hierarchyVersion();
    }
    return activeCached_;
}

void GameObject::SetActive(bool value) {
    // An object being destroyed ignores switches, and setting the value it already has raises no
    // second notification.
    if (activeSelf_ == value || destroying_) return;
    const bool parentActive = !parent_ || parent_->activeInHierarchy();
    if (!parentActive) {
        activeSelf_ = value;  // nothing changes in the hierarchy until the parent is active
        noteHierarchyChange();
        return;
    }
    // The order differs by direction: switching on sets the flag before notifying, while switching
    // off notifies first, so in both cases the object still counts as active in the hierarchy when
    // the notification starts.
    if (value) {
        activeSelf_ = true;
        noteHierarchyChange();
        noteLayoutTreeChangeBelow(*this);
        engine_->notifyActivation(*this, true);
    } else {
        engine_->notifyActivation(*this, false);
        activeSelf_ = false;
        noteHierarchyChange();
        noteLayoutTreeChangeBelow(*this);
    }
}

GameObject& GameObject::root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

// Only the root's number is read, so a child's own sceneId_ may be out of date while it has a
// parent.
int GameObject::sceneId() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->sceneId_;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::parentList() const {
    return engine_->listOf(parent_);
}

bool GameObject::isChildOf(const GameObject* other) const {
    for (const GameObject* o = parent_; o; o = o->parent_)
        if (o == other) return true;
    return false;
}

namespace {
// Visits an object's own components before those of its children, depth first.
template <class F>
void forEachComponentBelow(GameObject& o, F f) {
    for (auto* c : o.getComponents<Component>()) f(*c);
    for (std::size_t i = 0; i < o.childCount(); ++i) forEachComponentBelow(*o.child(i), f);
}
}  // namespace

void GameObject::setParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this || destroying_) return;
    if (newParent && newParent->isChildOf(this)) return;  // would make a cycle
    const bool wasActive = activeInHierarchy();
    forEachComponentBelow(*this, [&](Component& c) {
        engine_->guarded("OnBeforeParentChanged", [&] { c.OnBeforeParentChanged(worldPositionStays); });
    });

    auto& from = parentList();
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is held here between the two lists; erasing the entry without moving it out first
    // would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    // Read while parent_ still points to the old parent, so an object that becomes a root keeps
    // the scene of the tree it left.
    const int scene = sceneId();
    parent_ = newParent;
    noteHierarchyChange();
    noteLayoutTreeChangeBelow(*this);
    if (newParent)
        newParent->children_.push_back(std::move(self));
    else {
        sceneId_ = scene;
        engine_->roots_.push_back(std::move(self));
    }

    forEachComponentBelow(*this, [&](Component& c) {
        engine_->guarded("OnParentChanged", [&] { c.OnParentChanged(worldPositionStays); });
    });
    const bool nowActive = activeInHierarchy();
    // Moving from an inactive parent to an active one turns false into true and notifies the
    // subtree; a move between two active parents notifies nothing.
    if (wasActive != nowActive && activeSelf_) engine_->notifyActivation(*this, nowActive);
}

int GameObject::siblingIndex() const {
    auto& list = parentList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parentList();
    int cur = siblingIndex();
    if (cur < 0) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (index == cur) return;
    auto self = std::move(list[cur]);
    list.erase(list.begin() + cur);
    // The index is the final position: in A, B, C, D, moving A to 2 leaves B, C, D after the erase
    // and gives B, C, A, D.
    list.insert(list.begin() + index, std::move(self));
    noteLayoutTreeChangeBelow(*list[index]);
}

// Inactive children are found too, and an empty path returns this object. The first sibling with a
// matching name is taken without backtracking, so "a/b" fails if the first "a" has no "b", even if
// a second "a" has one.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* o = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const GameObject* next = nullptr;
        for (auto& ch : o->children_)
            if (!ch->destroying_ && ch->name_ == seg) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        o = next;
    }
    return const_cast<GameObject*>(o);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    // The raw pointer stays usable after the move below, since the list then owns the component.
    Component* raw = c.get();
    raw->object_ = this;
    raw->engine_ = engine_;
    components_.push_back(std::move(c));
    componentsChanged();
    if (!transform_)
        if (auto* t = dynamic_cast<ui::Transform*>(raw)) transform_ = t;
    // Registration comes before waking, and an object inactive at this point leaves its component
    // registered but not awakened.
    engine_->registerComponent(raw);
    if (activeInHierarchy() && !destroying_) engine_->awakeAndEnable(*raw);
}

void GameObject::componentsChanged() {
    typed_.clear();
    const std::uint32_t before = kinds_;
    kinds_ = 0;
    for (auto& c : components_)
        if (!c->destroying_) kinds_ |= c->kinds_;
    // Only a change in what the layout pass runs here moves its kept list;
    // the active answers do not hang on components.
    if ((before ^ kinds_) & ui::ComponentKind::Layout) noteLayoutTreeChange();
}

const std::vector<void*>& GameObject::typedList(const void* key, Caster cast) const {
    for (auto& l : typed_)
        if (l.key == key) return l.items;
    TypedList made{key, {}};
    for (auto& c : components_)
        if (!c->destroying_)
            if (void* t = cast(c.get())) made.items.push_back(t);
    // An empty result is kept as well, so asking again for a type with no match does not repeat
    // the casts until the components change.
    typed_.push_back(std::move(made));
    return typed_.back().items;
}

}  // namespace platform
