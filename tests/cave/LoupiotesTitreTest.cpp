#include <gtest/gtest.h>

#include <vector>

#include "cave/LoupiotesTitre.h"
#include "match3/view/LoupiouteAllumage.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;

class LoupiotesTitreTest : public testing_support::EngineFixture {
protected:
    // Builds the chase with n side lights, four corner lights and one hole;
    // returns, for each step, the side lights that came on (corners as 100+).
    std::vector<std::vector<int>> Chase(int modulo, int n, int steps) {
        GameObject* root = engine().createObject("Titre");
        auto* c = root->addComponent<LoupiotesTitre>();
        c->NomberDeCasesModulo = modulo;
        auto lumiere = [root] { return GameObject::Create("Loupiote", root)->addComponent<LoupiouteAllumage>(); };
        for (int k = 0; k < n; ++k) c->MyLoupiotes.push_back(k == 1 ? nullptr : lumiere());
        for (int k = 0; k < 4; ++k) c->MyLoupiotesAngles.push_back(lumiere());
        std::vector<std::vector<int>> vus;
        std::vector<bool> avant(static_cast<std::size_t>(n) + 4);
        for (int f = 0; f < steps * 15 + 3; ++f) {
            engine().step(0.01);
            std::vector<int> ici;
            auto regarde = [&](std::vector<LoupiotesTitre::Lumiere>& v, std::size_t base, int marque) {
                for (std::size_t k = 0; k < v.size(); ++k) {
                    auto* l = v[k].get();
                    const bool on = l && l->EtatLoupiote();
                    if (on && !avant[base + k]) ici.push_back(marque + static_cast<int>(k));
                    avant[base + k] = on;
                }
            };
            regarde(c->MyLoupiotes, 0, 0);
            regarde(c->MyLoupiotesAngles, static_cast<std::size_t>(n), 100);
            if (!ici.empty()) vus.push_back(ici);
        }
        return vus;
    }
};

TEST_F(LoupiotesTitreTest, GroupsLightInTurnByTheirCount) {
    struct Cas {
        int modulo;
        std::vector<std::vector<int>> attendu;
    };
    const Cas cas[] = {
        // Three groups: side and corner lights of the group together; the hole is skipped.
        {3, {{0, 3, 6, 100, 103}, {4, 7, 101}, {2, 5, 8, 102}, {0, 3, 6, 100, 103}}},
        // Another count: side lights only.
        {2, {{0, 2, 4, 6, 8}, {3, 5, 7}, {0, 2, 4, 6, 8}}},
        {4, {{0, 4, 8}, {5}, {2, 6}, {3, 7}, {0, 4, 8}}},
        // No group count: every side light each step, never a division by zero.
        {0, {{0, 2, 3, 4, 5, 6, 7, 8}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.modulo);
        auto vus = Chase(c.modulo, 9, static_cast<int>(c.attendu.size()));
        ASSERT_GE(vus.size(), c.attendu.size());
        vus.resize(c.attendu.size());
        EXPECT_EQ(vus, c.attendu);
    }
}

}  // namespace
