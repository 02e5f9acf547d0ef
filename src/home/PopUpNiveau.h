#pragma once
#include "app/PopUpStandard.h"

namespace platform::ui {
class RichTextLabel;
}

namespace PopUps {

// A level prompt or small pop-up whose every answer, its close button
// included, is the pop-up's one answer: a second tap, or a tap after a
// close asked too early, does nothing, and the close itself waits for the
// button guard instead of being dropped.
class PopUpNiveau : public PopUpStandard {
public:
    // The close button: the answer "no", carried out once the guard allows.
    void Fermer();
    void UpdateView() override;

    // The template fields of the simple text pop-ups (help, good news).
    platform::Ref<platform::ui::RichTextLabel> texte;
};

}  // namespace PopUps
