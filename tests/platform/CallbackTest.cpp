/*
 * Checks callbacks made from a method, a static function or a closure, both as keys and as calls.
 * Callbacks to a method are equal when target and method match, while a closure gets its identity
 * when it is wrapped and shares it with copies. A callback tied to a Trackable object goes dead
 * with that object, and calling it then returns false.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "platform/Callback.h"

using platform::Callback;
using platform::Delegate;

namespace {
struct Target : platform::Trackable {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
    void WithId(int id) { a += id; }
};
struct Plain {  // not trackable: always alive
    int n = 0;
    void Hit() { ++n; }
};
int g_static = 0;
void StaticHit() { ++g_static; }
}  // namespace

TEST(Callback, KeysCompareByTargetAndMethod) {
    Target t1, t2;
    auto a1 = Callback::bind<&Target::A>(&t1);
    auto a1again = Callback::bind<&Target::A>(&t1);
    auto b1 = Callback::bind<&Target::B>(&t1);
    auto a2 = Callback::bind<&Target::A>(&t2);
    EXPECT_EQ(a1, a1again);
    EXPECT_FALSE(a1 == b1);
    EXPECT_FALSE(a1 == a2);
    EXPECT_EQ(Callback::bindStatic<&StaticHit>(), Callback::bindStatic<&StaticHit>());

    std::unordered_set<Callback, platform::DelegateHash<>> set{a1, a1again, b1, a2};
    // Four callbacks go in and three stay: a1 and a1again count as one, which needs equal
    // callbacks to hash alike.
    EXPECT_EQ(set.size(), 3u);
}

TEST(Callback, EachClosureIsANewKeyButCopiesShareIt) {
    auto f = [] {};
    auto l1 = Callback::lambda(f);
    // Wrapping the same f again still gives a different key, so code that must find l1 later has
    // to keep a copy of it.
    auto l2 = Callback::lambda(f);
    EXPECT_FALSE(l1 == l2);
    auto copy = l1;
    EXPECT_EQ(copy, l1);
}

TEST(Callback, CallsAndDiesWithItsTarget) {
    auto t = std::make_unique<Target>();
    auto cb = Callback::bind<&Target::A>(t.get());
    auto withId = Delegate<int>::bind<&Target::WithId>(t.get());
    EXPECT_TRUE(cb());
    EXPECT_TRUE(withId(5));
    // 1 from A plus 5 from WithId.
    EXPECT_EQ(t->a, 6);
    t.reset();
    EXPECT_FALSE(cb.alive());
    EXPECT_FALSE(cb());  // skipped, never called on freed memory

    Plain p;
    auto pc = Callback::bind<&Plain::Hit>(&p);
    EXPECT_TRUE(pc());
    EXPECT_EQ(p.n, 1);

    Callback none;
    EXPECT_TRUE(none.isNull());
    EXPECT_FALSE(none());
}

TEST(Callback, ClosureBoundToAnOwnerDiesWithIt) {
    int calls = 0;
    auto owner = std::make_unique<Target>();
    auto cb = Callback::lambda(owner.get(), [&] { ++calls; });
    cb();
    owner.reset();
    cb();
    EXPECT_EQ(calls, 1);
}
