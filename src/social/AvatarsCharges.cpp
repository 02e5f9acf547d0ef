#include "social/AvatarsCharges.h"

#include <algorithm>
#include <vector>

#include "social/AmiFB.h"

namespace AvatarsCharges {

namespace {

struct Entree {
    AmiFB* ami;
    std::size_t octets;
};

// Oldest first; a few hundred at most, so a plain vector is fast enough.
// Never destroyed: profiles held by other statics forget themselves here as
// the process ends, after a plain static list would already be gone.
std::vector<Entree>& liste() {
    static auto* l = new std::vector<Entree>();
    return *l;
}

std::size_t& total() {
    static std::size_t t = 0;
    return t;
}

std::size_t octetsDe(const AmiFB& ami) {
    if (!ami.texture || ami.texture->destroyed()) return 0;
    return static_cast<std::size_t>(ami.texture->width()) * static_cast<std::size_t>(ami.texture->height()) * 4;
}

void retirer(AmiFB& ami) {
    auto& l = liste();
    auto it = std::find_if(l.begin(), l.end(), [&](const Entree& e) { return e.ami == &ami; });
    if (it == l.end()) return;
    total() -= it->octets;
    l.erase(it);
}

// A row that went destroyed the picture it showed: it no longer counts.
void purger() {
    auto& l = liste();
    std::erase_if(l, [](const Entree& e) {
        if (e.ami->texture && !e.ami->texture->destroyed()) return false;
        total() -= e.octets;
        return true;
    });
}

}  // namespace

void Utilise(AmiFB& ami) {
    retirer(ami);
    purger();
    const std::size_t o = octetsDe(ami);
    if (o == 0) return;
    liste().push_back({&ami, o});
    total() += o;
    // Never the one just asked: it is about to be shown.
    while (total() > BUDGET_OCTETS && liste().size() > 1) {
        AmiFB* vieux = liste().front().ami;
        total() -= liste().front().octets;
        liste().erase(liste().begin());
        vieux->texture = nullptr;
    }
}

void Oublie(AmiFB& ami) { retirer(ami); }

void ToutLacher() {
    auto l = std::move(liste());
    liste().clear();
    total() = 0;
    for (const auto& e : l) e.ami->texture = nullptr;
}

std::size_t Nombre() {
    purger();
    return liste().size();
}

std::size_t Octets() {
    purger();
    return total();
}

}  // namespace AvatarsCharges
