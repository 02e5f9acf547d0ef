#include "match3/view/Match3ViewElements.h"

#include <string>

#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelTexte.h"

// The HUD's side of the level flow, in its least form: the level-start panel
// shows at once with the level's title and its Play button (no entry
// animation, no level name yet); no piggy gauge or cup effect yet.
void Match3ViewElements::ActivateLevelTexts() {
    if (!ButtonPlay || !TexteLevel || !TexteLevelName) return;
    if (ParentPlay) ParentPlay->gameObject().SetActive(true);
    TexteLevel->setEnabled(true);
    TexteLevelName->setEnabled(true);
    ButtonPlay->SetActive(true);
    BoutonsMenu(false);
    if (bouton_Menu_Replie) bouton_Menu_Replie->gameObject().SetActive(false);
    std::string titre = ModelTexte::GetTexte(1358).value_or(std::string());
    const std::string cle = "{niveau}";
    if (auto at = titre.find(cle); at != std::string::npos)
        titre.replace(at, cle.size(), std::to_string(ModelPartieMatch3::niveau));
    TexteLevel->setText(titre);
    TexteLevelName->setText("");
}

void Match3ViewElements::DesactivateLevelTexts() {
    if (TexteLevel) TexteLevel->setEnabled(false);
    if (TexteLevelName) TexteLevelName->setEnabled(false);
    if (ButtonPlay) ButtonPlay->SetActive(false);
    if (ParentPlay) ParentPlay->gameObject().SetActive(false);
    // The menu button comes back once the panel goes.
    if (bouton_Menu) bouton_Menu->gameObject().SetActive(true);
}
void Match3ViewElements::UpdateJaugeTirelire() {}
void Match3ViewElements::EnableLevelTextsWithoutMenu() {}
void Match3ViewElements::PlayFXCoupes() {}
void Match3ViewElements::GainObjectifComplete(bool) {}
