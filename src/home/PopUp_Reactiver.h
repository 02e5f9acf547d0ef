#pragma once
#include <memory>

#include "app/DataPopUpReactive.h"
#include "home/PopUpNiveau.h"

// The harvest reactivation question: yes buys the reactivation (the
// request's ActionOui), no only closes. Both act once the pop-up is fully
// shown, and only once per opening.
class PopUp_Reactiver : public PopUps::PopUpNiveau {
public:
    static constexpr const char* TEMPLATE = "PopUp_Reactiver";

    platform::Ref<platform::ui::RichTextLabel> Attention, preferCollect;
    platform::Ref<platform::GameObject> BoutonNon, BoutonOui;
    std::shared_ptr<DataPopUpReactive> param_Recolter;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    virtual void ActionOui();
    virtual void ActionNon();
    void DisposePopup2(bool fromForceClose, bool clear) override;

    static void Build(platform::GameObject& root);

protected:
    // The two buttons labelled and listened to, the texts shown (shared with the harvest warning).
    void Montrer(const std::string& titre, const std::string& texte, const std::string& texte2,
                 const std::string& txtno, const std::string& txtoui);
};
