/*
 * Declares the received-tokens pop-up, whose rows are rebuilt from the request at each show and
 * released when it is disposed.
 */
#pragma once
#include <memory>
#include <vector>

#include "app/PopUpStandard.h"
#include "social/DataPopup_JetonsRecus.h"
#include "social/JetonsRecusItem.h"

namespace platform::ui {
class RectTransform;
}
class BoutonBase;

// The friends who sent the player a token; its one button collects them and
// is the only way out.
class PopupJetonsRecus : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupJetonsRecus";

    platform::Ref<platform::ui::RectTransform> conteneur;
    // Makes one row under the parent it is given; set by Build.
    JetonsRecusItem::Fabrique modeleLigne;
    platform::Ref<BoutonBase> boutonRecuperer;

    std::vector<platform::Ref<JetonsRecusItem>> list_items;
    // Shared with the pop-up queue, which DisposePopup2 searches for this same pointer.
    std::shared_ptr<DataPopup_JetonsRecus> params_popup;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    void DisposePopup2(bool fromForceClose, bool clear) override;

    void InitListe();
    void BoutonClicked();

    static void Register();
    static void Build(platform::GameObject& root);

private:
    void disposeRows();
};
