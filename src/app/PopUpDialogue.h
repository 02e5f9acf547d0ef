#pragma once
#include <memory>
#include <vector>

#include "app/AbsPopUp2.h"
#include "app/DataPopUp_Dialog.h"
#include "platform/GameObject.h"

namespace platform::ui {
class LayoutElement;
class RichTextLabel;
}  // namespace platform::ui

namespace PopUps {

// The generic dialog: a title, a main text (optionally page by page), a second
// text, a close button and a row of buttons, each described by the request.
class PopUpDialogue : public AbsPopUp2 {
public:
    // --- set on the template
    platform::Ref<platform::ui::RichTextLabel> titre, texte, texte2;
    platform::Ref<platform::GameObject> groupeTitre;
    platform::Ref<platform::GameObject> boutonClose;
    platform::Ref<platform::ui::LayoutElement> layoutBulle;
    // The button slots, each carrying a BoutonBase.
    std::vector<platform::Ref<platform::GameObject>> boutons;

    // --- state
    int nbBoutons = 0;
    platform::Callback _actionAfterClose;
    std::shared_ptr<DataPopUp_Dialog> param_dialog;
    bool wasScrollable = false;
    bool _mustUpdateLayout = false;
    int pageActu = 0;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnBeforeClose() override;
    void OnAfterClose() override;
    void OnClose() override;
    void DisposePopup() override;
    void DisposePopup2(bool fromForceClose, bool clear) override;
    void OnButtonClicked(int id);

protected:
    void LateUpdate() override;

private:
    std::size_t nbBoutonsDemandes() const;
    platform::Callback actionEnAttente_;
};

}  // namespace PopUps
