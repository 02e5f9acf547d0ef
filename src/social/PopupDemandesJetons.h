#pragma once
#include <memory>
#include <vector>

#include "app/PopUpStandard.h"
#include "social/DataPopup_DemandesJetons.h"
#include "social/DemandesJetonsItem.h"

namespace platform::ui {
class RectTransform;
}
namespace ElementsCommuns {
class Timer;
}

// The friends asking for a token. Before the answer time the rows wait
// behind a countdown, which refreshes the pop-up when it ends; after it the
// player gives one friend a token and the pop-up hides: one answer per
// opening. A close without an answer answers "no id".
class PopupDemandesJetons : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupDemandesJetons";

    // --- set on the template
    platform::Ref<platform::ui::RectTransform> conteneur;
    DemandesJetonsItem::Fabrique modeleLigne;
    platform::Ref<platform::GameObject> header_1, header_2;
    platform::Ref<platform::ui::RichTextLabel> texte_1_1, texte_1_2, texte_2;
    platform::Ref<ElementsCommuns::Timer> timer_2;

    // --- run time
    std::vector<platform::Ref<DemandesJetonsItem>> list_items;
    std::shared_ptr<DataPopup_DemandesJetons> params_popup;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnBeforeClose() override;
    void DisposePopup() override;
    void DisposePopup2(bool fromForceClose, bool clear) override;

    void InitListe();
    void BoutonClicked(const AmiFBPtr& ami);
    void DisableListe();
    void EnableListe();

    static void Register();
    static void Build(platform::GameObject& root);

private:
    void disposeRows();
};
