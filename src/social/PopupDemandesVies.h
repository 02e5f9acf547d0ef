#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/PopUpStandard.h"
#include "social/DataPopup_DemandesVies.h"
#include "social/DemandesViesItem.h"

namespace platform::ui {
class RectTransform;
}
class BoutonBase;

// The friends who asked the player for lives: a tap on a row gives that
// friend a life (each friend once), the main button gives one to every friend
// listed and closes. Once it has closed, the chosen ids go back to the lives
// flow in the order of the taps; closed by force for good, it answers none.
class PopupDemandesVies : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupDemandesVies";

    // --- set on the template
    platform::Ref<platform::ui::RectTransform> conteneur;
    DemandesViesItem::Fabrique modeleLigne;
    platform::Ref<BoutonBase> boutonRecuperer;

    // --- run time
    std::vector<std::string> to_send;
    std::vector<platform::Ref<DemandesViesItem>> list_items;
    std::shared_ptr<DataPopup_DemandesVies> params_popup;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnBeforeClose() override;
    void DisposePopup() override;
    void DisposePopup2(bool fromForceClose, bool clear) override;

    void BoutonClicked(DemandesViesItem& row);
    void BoutonClickedAll();
    void DisableListe();

    static void Register();
    static void Build(platform::GameObject& root);

private:
    void InitListe();
    void disposeRows();
};
