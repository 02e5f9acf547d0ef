#pragma once
#include <string_view>

#include "platform/GameObject.h"

class Helper {
public:
    // The T of the first direct child tagged `tag` (null when that child has no
    // T: the search stops there). Grandchildren are not searched.
    template <class T>
    static T* FindComponentInChildWithTag(const platform::GameObject& parent, std::string_view tag) {
        for (std::size_t i = 0; i < parent.childCount(); ++i) {
            platform::GameObject* c = parent.child(i);
            if (c && c->tag() == tag) return c->getComponent<T>();
        }
        return nullptr;
    }
};
