#pragma once
#include "platform/ui/Dropdown.h"

// A dropdown whose open list jumps to a letter: while a letter key is held,
// the first option from the top whose text begins with that capital letter is
// chosen. The first held key from A to Z decides; without a match nothing changes.
class DropDown_FaitMaison : public platform::ui::Dropdown {
protected:
    void Update() override;
};
