#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PopUpStandard.h"
#include "home/DataPopUpMessagerie.h"
#include "platform/ui/RectTransform.h"
#include "home/ModelMessage.h"

namespace Gesture {
class FixScrollRect;
}
class BoutonBase;
class ItemPopUpMessagerie;

// The mailbox list: one row per mail of ModelMessages. While any mail is
// unread the read ones are locked, the close button is hidden and writing is
// off, so the player reads the new mail first.
class PopUpMessagerie : public PopUps::PopUpStandard {
public:
    // Row pitch and the space above the first row.
    static constexpr float TailleItem = 103.5f;
    static constexpr float Spacing = 50;

    // --- set on the template
    platform::Ref<platform::ui::RichTextLabel> TexteTitre, TitreFactice, EcrireFactice, VousnavezpasdeMsgs;
    platform::Ref<BoutonBase> BoutonEcrire;
    // Builds one row under the given parent and returns its component.
    std::function<ItemPopUpMessagerie*(platform::GameObject& parent)> ItemTemplate;
    platform::Ref<platform::ui::RectTransform> ParentScroll;
    platform::Ref<platform::GameObject> ContentMessagerie, ContentEcrireMessage;
    platform::Ref<Gesture::FixScrollRect> FixRect;

    // --- run time
    std::optional<std::vector<platform::Ref<ItemPopUpMessagerie>>> MesItems;
    std::shared_ptr<DataPopUpMessagerie> param_Messagerie;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    // Once closed, the screen below redraws from the unread count the replies left.
    void OnClose() override;
    // A button switched while the pop-up was still off screen keeps its old
    // look: the lock is applied again once it shows.
    void _appeared() override;

    // Opens the reading pop-up of that mail with its body.
    static void InstanciePopupLireMessage(const std::shared_ptr<ModelMessage>& model, const std::string& body);
    void DisposeItems();
    void CallEcrire();
    void CallMessagerie();

private:
    void construireLignes();
    void GestionBoutonsLire();
    void appliquerVerrou();
    bool verrouille_ = false;
};
