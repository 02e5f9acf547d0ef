#pragma once
#include <memory>

#include "app/PopUpStandard.h"
#include "social/DataPopup_ConnectFacebook.h"

namespace platform::ui {
class RichTextLabel;
}

// The connect-to-Facebook pop-up the Facebook gate opens: the gems offered
// for the link, a connect button and a "no" button. Each button's action runs
// once the pop-up has closed; a pop-up closed by force and not coming back
// answers as a cancel, so the gate's caller is never left waiting.
class PopupConnectFB : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupConnectFB";

    platform::Ref<platform::ui::RichTextLabel> texte_bulle, texte_gem, texte_footer;
    platform::Ref<platform::GameObject> bouton_connect, bouton_non;
    std::shared_ptr<DataPopup_ConnectFacebook> param_connectFB;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    void DisposePopup2(bool fromForceClose, bool clear) override;
    void OnConnect();
    void OnCancel();

    // Registers the template of kind ConnectFB.
    static void Register();
    static void Build(platform::GameObject& root);

private:
    void repondre(bool connecter);
};
