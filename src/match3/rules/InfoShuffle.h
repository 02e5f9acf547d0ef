#pragma once
#include "match3/model/ModelItemM3.h"

// One move of a shuffle: the piece of cell new_id lands in cell old_id.
struct InfoShuffle {
    InfoShuffle() = default;
    InfoShuffle(ItemRef item, int oldId, int newId, ItemRef item_avant)
        : item(std::move(item)), new_id(newId), old_id(oldId), item_avant(std::move(item_avant)) {}

    // The destination's new record: the moved piece in the destination's cell.
    ItemRef item;
    // The cell the piece comes from.
    int new_id = 0;
    // The destination cell (also its slot in the result).
    int old_id = 0;
    // The destination's record before the shuffle.
    ItemRef item_avant;
};
