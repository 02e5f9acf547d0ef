#pragma once
#include <memory>
#include <string>

#include "app/AbsPopUp2.h"
#include "cave/DataPopUp_Migration.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Toggle.h"

class BoutonBase;
class TexteLinks;

// The cave's consent pop-up: the player ticks a box and confirms to move the
// cave, or ticks the other box and refuses. Each answer runs once.
class PopupMigrationCaverne : public PopUps::AbsPopUp2, public platform::ui::IPointerClickHandler {
public:
    static constexpr int TEXTE_TITRE = 91, TEXTE = 92, TEXTE2 = 93, TEXTE_INFO = 94, BOUTON_OUI = 95, BOUTON_NON = 96,
                         CHK_OUI = 97, CHK_NON = 98, ERREUR_OUI = 117, ERREUR_NON = 118;

    platform::Ref<platform::ui::RichTextLabel> titre, texte, texte2, texte_chk_oui, texte_chk_non;
    platform::Ref<platform::ui::Toggle> chk_oui, chk_non;
    platform::Ref<BoutonBase> btn_oui, btn_non;
    platform::Ref<platform::ui::RichTextLabel> texte_info;
    platform::Ref<TexteLinks> texte_info_links;
    platform::Ref<platform::GameObject> erreur_oui, erreur_non;
    platform::Ref<platform::ui::RichTextLabel> texte_erreur_oui, texte_erreur_non;
    std::shared_ptr<DataPopUp_Migration> param_popup;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    static void OnLinkClicked(const std::string& id, const std::string& text);
    void OnOuiClicked();
    void OnNonClicked();
    // A click on the pop-up itself (not one a button or box took) hides the errors.
    void OnPointerClick(platform::ui::PointerEventData& e) override;

private:
    void repondre(platform::ui::Toggle* coche, platform::GameObject* erreur, platform::Callback DataPopUp_Migration::*slot);
};
