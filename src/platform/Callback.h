#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/Trackable.h"

namespace platform {

// The identity of a callback: which object and which method. Two callbacks built
// apart for the same method on the same object have the same key.
struct CallbackKey {
    const void* target = nullptr;
    const void* method = nullptr;
    friend bool operator==(const CallbackKey&, const CallbackKey&) = default;
};

struct CallbackKeyHash {
    std::size_t operator()(const CallbackKey& k) const noexcept {
        auto a = reinterpret_cast<std::uintptr_t>(k.target);
        auto b = reinterpret_cast<std::uintptr_t>(k.method);
        return std::hash<std::uintptr_t>{}(a * 0x9E3779B97F4A7C15ull ^ (b + (a << 6) + (a >> 2)));
    }
};

namespace detail {
// One distinct variable per method: its address names the method. Variables,
// not functions, because identical-code folding may merge function addresses.
template <auto M>
struct MethodTag {
    static inline char id = 0;
};
struct LambdaTag {
    static inline char id = 0;
};

template <class M>
struct MemberClass;
template <class C, class R, class... P>
struct MemberClass<R (C::*)(P...)> { using type = C; };
template <class C, class R, class... P>
struct MemberClass<R (C::*)(P...) const> { using type = const C; };
template <class C, class R, class... P>
struct MemberClass<R (C::*)(P...) noexcept> { using type = C; };
template <class C, class R, class... P>
struct MemberClass<R (C::*)(P...) const noexcept> { using type = const C; };
}  // namespace detail

// A callback value: compares and hashes by (target, method) and carries its
// target's liveness, so a callback whose target is gone is never called.
//   Delegate<>::bind<&Screen::OnTimeout>(this)    same key every time
//   Delegate<>::bindStatic<&Prefs::Flush>()        same key every time
//   Delegate<>::lambda(owner, [..]{ .. })          a fresh key, dies with owner
template <class... A>
class Delegate {
public:
    Delegate() = default;

    template <auto M, class T>
    static Delegate bind(T* target) {
        using C = typename detail::MemberClass<decltype(M)>::type;
        C* c = target;
        Delegate d;
        d.target_ = const_cast<void*>(static_cast<const void*>(c));
        d.key_ = {static_cast<const void*>(c), &detail::MethodTag<M>::id};
        d.thunk_ = [](void* t, A... a) { (static_cast<C*>(t)->*M)(std::forward<A>(a)...); };
        if constexpr (std::is_base_of_v<Trackable, std::remove_const_t<C>>) {
            d.life_ = static_cast<const Trackable*>(c)->lifeToken();
            d.tracked_ = true;
        }
        return d;
    }

    template <auto F>
    static Delegate bindStatic() {
        Delegate d;
        d.key_ = {nullptr, &detail::MethodTag<F>::id};
        d.thunk_ = [](void*, A... a) { F(std::forward<A>(a)...); };
        return d;
    }

    // A closure: a new key every time it is built (copies share it).
    template <class F>
    static Delegate lambda(F f) {
        return makeLambda(std::move(f), nullptr);
    }
    // A closure that dies with its owner.
    template <class F>
    static Delegate lambda(const Trackable* owner, F f) {
        return makeLambda(std::move(f), owner);
    }

    bool isNull() const { return thunk_ == nullptr; }
    explicit operator bool() const { return !isNull(); }
    // Non-null and its target still lives.
    bool alive() const { return thunk_ && (!tracked_ || !life_.expired()); }
    const CallbackKey& key() const { return key_; }

    // Calls the callback when it is alive; returns whether it was called.
    bool operator()(A... a) const {
        if (!alive()) return false;
        // Keep a closure alive while it runs, even if the holder drops it meanwhile.
        auto keep = closure_;
        thunk_(target_, std::forward<A>(a)...);
        return true;
    }

    friend bool operator==(const Delegate& x, const Delegate& y) { return x.key_ == y.key_; }

private:
    template <class F>
    static Delegate makeLambda(F f, const Trackable* owner) {
        auto holder = std::make_shared<F>(std::move(f));
        Delegate d;
        d.target_ = holder.get();
        d.closure_ = holder;
        d.key_ = {holder.get(), &detail::LambdaTag::id};
        d.thunk_ = [](void* t, A... a) { (*static_cast<F*>(t))(std::forward<A>(a)...); };
        if (owner) {
            d.life_ = owner->lifeToken();
            d.tracked_ = true;
        }
        return d;
    }

    void* target_ = nullptr;
    void (*thunk_)(void*, A...) = nullptr;
    std::shared_ptr<void> closure_;
    std::weak_ptr<const void> life_;
    bool tracked_ = false;
    CallbackKey key_;
};

using Callback = Delegate<>;

template <class... A>
struct DelegateHash {
    std::size_t operator()(const Delegate<A...>& d) const noexcept { return CallbackKeyHash{}(d.key()); }
};

}  // namespace platform
