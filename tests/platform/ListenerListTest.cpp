/*
 * Checks a list of delegates bound to trackable targets. Targets write their name and the received
 * value into a shared journal, so one comparison shows who was called, with what and in which
 * order. The cases cover duplicates, changes made while a dispatch runs, targets that die while
 * still listed, and a listener that throws.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ListenerList.h"
#include "platform/Trackable.h"

using platform::Delegate;
using platform::ListenerList;

namespace {

// Deriving from Trackable is what lets the list notice that a target has been destroyed. The
// journal and the list are borrowed pointers and must outlive the target.
struct Cible : platform::Trackable {
    std::vector<std::string>* journal = nullptr;
    std::string nom;
    ListenerList<int>* liste = nullptr;
    void Recoit(int v) { journal->push_back(nom + std::to_string(v)); }
    // During a dispatch: adds the other target and removes itself.
    void Change(int v) {
        journal->push_back(nom + std::to_string(v));
        // Removing the listener that is running and adding another must not disturb the dispatch
        // in progress: Recoit is first called by the next invoke.
        liste->remove(Delegate<int>::bind<&Cible::Change>(this));
        liste->add(Delegate<int>::bind<&Cible::Recoit>(this));
    }
    void Autre(int v) { journal->push_back(nom + "'" + std::to_string(v)); }
    void Lance(int) { throw std::runtime_error("boom"); }
};

// The journal and the list are members, so they outlive the targets each test holds as locals.
class ListenerListTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    ListenerList<int> liste;
    // Targets live on the heap so that a test can destroy one at a chosen moment with reset.
    std::unique_ptr<Cible> cible(const std::string& nom) {
        auto c = std::make_unique<Cible>();
        c->journal = &journal;
        c->nom = nom;
        c->liste = &liste;
        return c;
    }
};

TEST_F(ListenerListTest, HeldOncePerTargetAndMethod) {
    auto a = cible("a"), b = cible("b");
    EXPECT_TRUE(liste.add(Delegate<int>::bind<&Cible::Recoit>(a.get())));
    EXPECT_FALSE(liste.add(Delegate<int>::bind<&Cible::Recoit>(a.get())));
    EXPECT_TRUE(liste.add(Delegate<int>::bind<&Cible::Recoit>(b.get())));
    EXPECT_TRUE(liste.add(Delegate<int>::bind<&Cible::Autre>(a.get())));  // another method
    // An empty delegate is refused and does not count.
    EXPECT_FALSE(liste.add({}));
    EXPECT_EQ(liste.count(), 3u);
    // invoke returns how many listeners it called, and they run in the order they were added.
    EXPECT_EQ(liste.invoke(1), 3u);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "b1", "a'1"}));
    EXPECT_TRUE(liste.remove(Delegate<int>::bind<&Cible::Recoit>(b.get())));
    EXPECT_FALSE(liste.remove(Delegate<int>::bind<&Cible::Recoit>(b.get())));
    EXPECT_EQ(liste.count(), 2u);
}

// Added and removed during a dispatch: counts from the next one.
TEST_F(ListenerListTest, ChangesDuringADispatchCountFromTheNext) {
    auto a = cible("a");
    liste.add(Delegate<int>::bind<&Cible::Change>(a.get()));
    // Counts the listener that removed itself, but not the one it added.
    EXPECT_EQ(liste.invoke(1), 1u);
    EXPECT_EQ(journal, std::vector<std::string>{"a1"});
    journal.clear();
    liste.invoke(2);
    EXPECT_EQ(journal, std::vector<std::string>{"a2"});  // Recoit, Change gone
    EXPECT_EQ(liste.count(), 1u);
}

TEST_F(ListenerListTest, DeadTargetsAreSkippedAndDropped) {
    auto a = cible("a"), b = cible("b");
    liste.add(Delegate<int>::bind<&Cible::Recoit>(a.get()));
    liste.add(Delegate<int>::bind<&Cible::Recoit>(b.get()));
    // Destroyed without being removed first: its entry must drop out of the count and the
    // dispatch.
    a.reset();
    EXPECT_EQ(liste.count(), 1u);
    EXPECT_EQ(liste.invoke(3), 1u);
    EXPECT_EQ(journal, std::vector<std::string>{"b3"});
    // The snapshot of a list holds only the living.
    auto copie = liste.snapshot();
    // A snapshot does not keep its targets alive, so the copy that held b now calls nobody.
    b.reset();
    EXPECT_EQ(copie.invoke(4), 0u);
    EXPECT_TRUE(liste.empty());
}

TEST_F(ListenerListTest, AThrowingListenerEndsThatDispatchOnly) {
    auto a = cible("a"), b = cible("b");
    liste.add(Delegate<int>::bind<&Cible::Lance>(a.get()));
    liste.add(Delegate<int>::bind<&Cible::Recoit>(b.get()));
    // The exception passes through invoke, and b, which comes after a, does not receive the 1.
    EXPECT_THROW(liste.invoke(1), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    // The list must still accept changes and dispatch after an exception.
    liste.remove(Delegate<int>::bind<&Cible::Lance>(a.get()));
    liste.invoke(2);
    EXPECT_EQ(journal, std::vector<std::string>{"b2"});
}

}  // namespace
