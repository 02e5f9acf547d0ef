#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
}

// The badge of a collected milestone: its amount and the reward's sprite.
class SoloColecteOK : public platform::Component {
public:
    platform::Ref<platform::ui::RichTextLabel> texte;

    void SetText(const std::string& value);
};
