/*
 * Adds a keyboard jump to the base dropdown, polled at each update while the list is open.
 */
#include "home/DropDown_FaitMaison.h"

#include <string>

#include "platform/ui/Input.h"

void DropDown_FaitMaison::Update() {
    Dropdown::Update();
    if (!isExpanded()) return;
    for (char c = 'a'; c <= 'z'; ++c) {
        if (!platform::ui::Input::keyHeld(std::string(1, c))) continue;
        // Key 'f' becomes 'F', so an option starting with a lower-case letter is not matched.
        const char lettre = static_cast<char>(c - 'a' + 'A');
        const auto& o = options();
        for (std::size_t i = 0; i < o.size(); ++i)
            if (!o[i].text.empty() && o[i].text[0] == lettre) {
                setValue(static_cast<int>(i));
                break;
            }
        return;
    }
}
