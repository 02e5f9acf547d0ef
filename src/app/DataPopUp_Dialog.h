#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/DataPopUp.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"

// One button of the generic dialog.
struct DialogButton {
    int icone = BoutonIcones::NONE;
    int color = BoutonColors::JAUNE;
    int size = BoutonColors::UNDEFINED;
    bool no_text = false;
    std::string texte;
    // A click closes the dialog and runs action once it has gone.
    bool closeOnClick = true;
    // A click also cancels the request's onClose.
    bool cancelCloseAction = false;
    // Taken out of the record at the click: it runs at most once.
    platform::Callback action;
};

// The request of the generic dialog (kind Dialogue; Dialogue_Invert shows the
// same dialog on the template whose buttons stand the other way round).
struct DataPopUp_Dialog : DataPopUp {
    DataPopUp_Dialog() { ID = KindOfPopup::Dialogue; }

    std::optional<std::string> texte2;
    std::optional<std::string> texte;
    // None hides the title.
    std::optional<std::string> titre;
    // The main text is shown page by page, a page per click.
    bool scrollableTxt = false;
    std::optional<std::vector<DialogButton>> boutons;
    // A question whose owner waits for an answer: what it hears when the
    // request goes for good without one (closed by force, dropped unshown).
    // A button's answer clears it.
    platform::Callback siAbandon;

    void Abandonner() override {
        platform::Callback a = std::exchange(siAbandon, {});
        if (a) a();
    }
};
