#pragma once
#include <memory>

#include "app/AbsPopUp2.h"
#include "shop/DataPopUp_WelcomeAndFreeOffer.h"

namespace platform::ui {
class RichTextLabel;
}

// The welcome pack (or free offer) before the shop: the pack's gems, the packs
// left, the struck normal price and the pack's price, buy or no thanks. Each
// opening takes one answer.
class PopUp_WelcomeAndFreeOffer : public PopUps::AbsPopUp2 {
public:
    static constexpr const char* TEMPLATE = "PopUp_WelcomeAndFreeOffer";

    platform::Ref<platform::GameObject> groupe_welcome, groupe_free, btn_achat, btn_refus;
    // The line across the struck price.
    platform::Ref<platform::GameObject> trait_barre;
    platform::Ref<platform::ui::RichTextLabel> txt_prix_barre, txt_prix, txt_reste, txt_gem_welcome, txt_gem_free,
        txt_titre, txtAchat, txtRefus;
    std::shared_ptr<DataPopUp_WelcomeAndFreeOffer> params_popup;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;

    void Achete();
    void Refuse();

    static void Register();
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void oublier();
    platform::Callback reponse_;
};
