#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Trackable.h"

namespace platform {
namespace ui {
class Transform;
}

class Engine;

// The components of one type an object holds, in order (GameObject::componentList).
template <class T>
class ComponentRange {
public:
    explicit ComponentRange(const std::vector<void*>& items)
        : first_(items.data()), last_(items.data() + items.size()) {}
    struct iterator {
        void* const* at;
        T* operator*() const { return static_cast<T*>(*at); }
        iterator& operator++() {
            ++at;
            return *this;
        }
        bool operator!=(const iterator& other) const { return at != other.at; }
    };
    iterator begin() const { return {first_}; }
    iterator end() const { return {last_}; }
    std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
    bool empty() const { return first_ == last_; }
    T* front() const { return static_cast<T*>(*first_); }

private:
    void* const* first_;
    void* const* last_;
};

// A named object in the scene hierarchy; it owns its children and components.
class GameObject : public Trackable {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    // Creates an object in the current engine, under parent or at the root.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    GameObject* parent() const { return parent_; }
    GameObject& root();
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // Moves this object under parent (nullptr: to the root of its scene), at the end.
    void setParent(GameObject* parent, bool worldPositionStays = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(parentList().size()) - 1); }
    bool isChildOf(const GameObject* other) const;
    // "a/b/c" below this object, inactive ones included. Names may hold spaces,
    // brackets and "%"; "/" separates.
    GameObject* findChild(std::string_view path) const;
    // "a/b/c" from this object's path: "root/a/b".
    std::string path() const;

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        static_cast<Component*>(raw)->passes_ = detail::updatePassesOf<T>();
        attach(std::move(c));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        const auto& list = typedList(typeKey<T>(), &castTo<T>);
        return list.empty() ? nullptr : static_cast<T*>(list.front());
    }
    template <class T>
    T* getOrAddComponent() {
        if (auto* t = getComponent<T>()) return t;
        return addComponent<T>();
    }
    template <class T>
    std::vector<T*> getComponents() const {
        const auto& list = typedList(typeKey<T>(), &castTo<T>);
        std::vector<T*> out;
        out.reserve(list.size());
        for (void* t : list) out.push_back(static_cast<T*>(t));
        return out;
    }
    // The live components of type T in order, without a copy: valid until a
    // component of this object is added or goes, so never held across a call
    // that may do either.
    template <class T>
    ComponentRange<T> componentList() const {
        return ComponentRange<T>(typedList(typeKey<T>(), &castTo<T>));
    }
    // The kind bits of its live components together (Component::kinds).
    std::uint32_t componentKinds() const { return kinds_; }
    // Depth first, this object first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    std::size_t componentCount() const { return components_.size(); }
    // The object's transform (a rect transform counts), or null; ui::Transform::of
    // adds one.
    ui::Transform* transformOrNull() const { return transform_; }

    Engine& engine() const { return *engine_; }
    int sceneId() const;
    bool destroying() const { return destroying_; }

private:
    friend class Engine;
    friend class Component;
    GameObject(Engine& engine, std::string name);

    void attach(std::unique_ptr<Component> c);
    // Drops the typed lists and counts the kinds again: called whenever a
    // component is added, starts going or is removed.
    void componentsChanged();

    // Component look-ups go through lists of each type asked for, made once
    // by dynamic_cast and kept until the components change.
    using Caster = void* (*)(Component*);
    template <class T>
    static void* castTo(Component* c) {
        return dynamic_cast<std::remove_cv_t<T>*>(c);
    }
    template <class T>
    struct TypeTag {
        static inline const char id = 0;
    };
    template <class T>
    static const void* typeKey() {
        return &TypeTag<std::remove_cv_t<T>>::id;
    }
    const std::vector<void*>& typedList(const void* key, Caster cast) const;
    std::vector<std::unique_ptr<GameObject>>& parentList() const;
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (void* t : typedList(typeKey<T>(), &castTo<T>)) out.push_back(static_cast<T*>(t));
        for (auto& ch : children_) ch->collect<T>(out, includeInactive);
    }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool destroying_ = false;
    int sceneId_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    ui::Transform* transform_ = nullptr;
    std::uint32_t kinds_ = 0;
    // activeInHierarchy as last worked out, valid while the tree has not
    // changed since (hierarchyVersion).
    mutable std::uint64_t activeEpoch_ = 0;
    mutable bool activeCached_ = false;
    struct TypedList {
        const void* key;
        std::vector<void*> items;
    };
    mutable std::vector<TypedList> typed_;
};

}  // namespace platform
