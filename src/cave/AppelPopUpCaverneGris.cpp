/*
 * Shows a popup whose title and body come from the text table, with an empty string where a text
 * is missing.
 */
#include "cave/AppelPopUpCaverneGris.h"

#include "app/ViewManager.h"
#include "net/ModelTexte.h"

void AppelPopUpCaverneGris::AppelPopUpVousDevezJouer4Parties() {
    ViewManager::AffichePopupSTD_NO_BTN(ModelTexte::GetTexte(TEXTE_TITRE).value_or(""),
                                        ModelTexte::GetTexte(TEXTE).value_or(""));
}
