#pragma once
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"

// The glass panel's texts on the level screen: the level title, the round
// and the moves left. Its moves-left text hides once the end of round has
// spent every move.
class MessageDansVitre {
public:
    static inline bool HideMsg = false;
    // Set on the scene.
    static inline platform::Ref<platform::ui::RichTextLabel> Lvl{}, Avancement{}, CoupsRestants{};

    // Writes the three texts from the level model.
    static void UpdateMesTextes();
};
