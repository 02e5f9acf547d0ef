#pragma once
#include <cstddef>

class AmiFB;

// The profiles holding a downloaded avatar, least recently asked first. Past
// the budget the oldest lets go of its picture (a row showing it keeps its
// own share until it goes), so a thousand friends scrolled by keep a few
// screenfuls of pictures; the ranking pop-up lets go of them all when it
// closes. A profile keeps its address and downloads again when next asked.
namespace AvatarsCharges {

// About 150 avatars of 200 x 200.
inline constexpr std::size_t BUDGET_OCTETS = 24u << 20;

// The profile's picture was asked or arrived: newest of all.
void Utilise(AmiFB& ami);
// The profile goes or let go of its picture.
void Oublie(AmiFB& ami);
// Every profile lets go of its picture.
void ToutLacher();

std::size_t Nombre();
std::size_t Octets();

}  // namespace AvatarsCharges
