/*
 * Shows a dialog described by its request and runs the action of the button the player picks.
 * InitialisationAffichage takes the request and sets up paging, UpdateView fills the labels and
 * buttons, and LateUpdate sizes the bubble once the text has a height. For a button that closes,
 * the action waits in _actionAfterClose, OnBeforeClose moves it to actionEnAttente_ and
 * OnAfterClose runs it. DisposePopup2 runs it instead when a forced close comes first.
 */
#include "app/PopUpDialogue.h"

#include <algorithm>

#include "app/PopUpStandard.h"
#include "app/PopUpsManager.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

namespace PopUps {

using platform::TextAlign;
using platform::TextVerticalAlign;

std::size_t PopUpDialogue::nbBoutonsDemandes() const {
    return param_dialog && param_dialog->boutons ? param_dialog->boutons->size() : 0;
}

void PopUpDialogue::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    _actionAfterClose = {};
    param_dialog = std::dynamic_pointer_cast<DataPopUp_Dialog>(request);
    // A request of another type is replaced by a default one, so the code below can read
    // param_dialog without a null test.
    if (!param_dialog) param_dialog = std::make_shared<DataPopUp_Dialog>();
    if (auto* t = texte.get()) {
        if (param_dialog->scrollableTxt) {
            wasScrollable = true;
            // pageActu counts from 0, whereas setPageToDisplay counts from 1.
            pageActu = 0;
            t->setFontSize(14);
            t->setAutoSize(false);
            t->setPaged(true);
            t->setAlignment(TextAlign::Center);
            t->setVerticalAlignment(TextVerticalAlign::Top);
            t->setPageToDisplay(1);
        } else if (wasScrollable) {
            // The object is reused between requests, so the paged settings of the previous one are
            // undone here.
            wasScrollable = false;
            t->setPaged(false);
            t->setAutoSize(true);
            t->setAlignment(TextAlign::Center);
            t->setVerticalAlignment(TextVerticalAlign::Middle);
        }
    }
    AbsPopUp2::InitialisationAffichage(std::move(request));
}

void PopUpDialogue::UpdateView() {
    if (!param_dialog) return;
    const auto& p = *param_dialog;
    if (groupeTitre) groupeTitre->SetActive(p.titre.has_value());
    // What the automatic sizing in the capped bubble cannot hold ends with an
    // ellipsis (paged text turns its pages instead).
    if (p.titre && titre) {
        titre->setEllipsis(true);
        titre->setText(*p.titre);
    }
    if (texte) {
        texte->setEllipsis(true);
        texte->setText(p.texte.value_or(""));
    }
    if (texte2) {
        texte2->setEllipsis(true);
        texte2->setText(p.texte2.value_or(""));
    }
    if (boutonClose) {
        boutonClose->SetActive(p.showClose);
        // Bound through the base class, the call still reaches PopUpDialogue::OnClose because the
        // method is virtual.
        EcouterBoutonClose(*boutonClose, platform::Callback::bind<&AbsPopUp2::OnClose>(static_cast<AbsPopUp2*>(this)),
                           true);
    }
    nbBoutons = 0;
    const std::size_t demandes = nbBoutonsDemandes();
    for (std::size_t i = 0; i < boutons.size(); ++i) {
        auto* slot = boutons[i].get();
        if (!slot) continue;
        auto* b = slot->getComponent<BoutonBase>();
        // Buttons beyond the number of slots are not shown, and slots beyond the number of buttons
        // are hidden. nbBoutons counts the slots really filled, which LateUpdate uses for its
        // sizes.
        if (i < demandes && b) {
            const DialogButton& d = (*p.boutons)[i];
            // The ID is the index in p.boutons, which OnButtonClicked uses to find the button's
            // description again.
            b->ID = static_cast<int>(i);
            b->SetText(d.texte);
            b->SetColor(d.color, d.size, true);
            b->SetNoText(d.no_text, false);
            b->SetIcone(d.icone);
            b->AddClickListener(platform::Delegate<int>::bind<&PopUpDialogue::OnButtonClicked>(this));
            slot->SetActive(true);
            ++nbBoutons;
        } else if (i >= demandes) {
            slot->SetActive(false);
        }
    }
    if (layoutBulle && texte) _mustUpdateLayout = true;
}

void PopUpDialogue::LateUpdate() {
    if (!param_dialog || !_mustUpdateLayout) return;
    _mustUpdateLayout = false;
    if (!layoutBulle || !texte) return;
    // The bubble follows the whole text's height, not the part its present box holds.
    texte->setEllipsis(false);
    const float h = texte->preferredHeight();
    texte->setEllipsis(true);
    if (h <= 10) {
        _mustUpdateLayout = true;  // not laid out yet: next frame
        return;
    }
    const bool second = param_dialog->texte2 && !param_dialog->texte2->empty();
    // Floor and ceiling of the bubble's height. With one text and buttons, a text height of 100
    // gives 240, 225 gives 245 and 300 gives 260. With a second text and buttons both limits are
    // 150, so the height is fixed.
    float plancher, plafond;
    if (!second)
        nbBoutons > 0 ? (plancher = 240, plafond = 260) : (plancher = 280, plafond = 350);
    else
        nbBoutons > 0 ? (plancher = 150, plafond = 150) : (plancher = 190, plafond = 210);
    layoutBulle->setPreferredHeight(std::max(plancher, std::min(plafond, h + 20)));
    if (texte2) {
        auto& rt = platform::ui::RectTransform::of(texte2->gameObject());
        auto pos = rt.anchoredPosition();
        pos.y = nbBoutons != 0 ? 160.0f : 60.0f;
        rt.setAnchoredPosition(pos);
    }
}

void PopUpDialogue::OnButtonClicked(int id) {
    if (!PopupReady() || !GuardPassed()) return;
    // OnClose resets param_dialog, so a click arriving while the dialog hides stops here.
    if (!param_dialog || id < 0 || static_cast<std::size_t>(id) >= nbBoutonsDemandes()) return;
    if (param_dialog->scrollableTxt && texte) {
        ++pageActu;
        // While pages remain, a click on any button turns the page. With 3 pages, the first two
        // clicks show pages 2 and 3, and the third makes pageActu 3 and goes on to the button's
        // action.
        if (pageActu < texte->pageCount()) {
            texte->setPageToDisplay(pageActu + 1);
            return;
        }
    }
    DialogButton& d = (*param_dialog->boutons)[static_cast<std::size_t>(id)];
    // Taking the action out of the request keeps it from running twice, and the local copy
    // outlives the reset of param_dialog in OnClose.
    platform::Callback action = std::exchange(d.action, {});
    param_dialog->siAbandon = {};  // answered
    if (d.cancelCloseAction) param_dialog->onClose = {};
    if (d.closeOnClick) {
        _actionAfterClose = action;
        OnClose();
    } else if (action) {
        action();
    }
}

void PopUpDialogue::OnClose() {
    if (!GuardPassed()) return;
    // Listeners go before the hiding starts, so a second click cannot give another answer.
    for (auto& slot : boutons)
        if (slot)
            if (auto* b = slot->getComponent<BoutonBase>()) b->RemoveClickListeners();
    if (boutonClose) EcouterBoutonClose(*boutonClose, {}, false);
    param_dialog.reset();
    AbsPopUp2::OnClose();
}

void PopUpDialogue::OnBeforeClose() {
    // The manager may show the next dialog on this same object before the
    // last step: the action is set aside so that its initialisation keeps it.
    actionEnAttente_ = std::exchange(_actionAfterClose, {});
}

void PopUpDialogue::OnAfterClose() {
    if (actionEnAttente_) {
        // The member is emptied before the call, because the action may open another dialog on
        // this same object.
        auto a = std::exchange(actionEnAttente_, {});
        a();
    }
}

void PopUpDialogue::DisposePopup2(bool fromForceClose, bool clear) {
    // The request, the waiting action and the queue test are all taken before the base class
    // disposes of the pop-up.
    auto requete = datapopup;
    platform::Callback enAttente = std::exchange(_actionAfterClose, {});
    // PopUpsManager puts the current request back in MyQueue before a forced show that asks for it
    // (showSame). Such a request will be shown again, so it must not be told it was abandoned.
    const bool revient = requete && std::find(PopUpsManager::MyQueue.begin(), PopUpsManager::MyQueue.end(),
                                              requete) != PopUpsManager::MyQueue.end();
    AbsPopUp2::DisposePopup2(fromForceClose, clear);
    // On a normal close, OnAfterClose has charge of the action.
    if (!fromForceClose) return;
    // Closed by force while hiding after a click: the answer given still runs,
    // as no close will come. Unanswered and not coming back: its owner hears it go.
    if (enAttente) enAttente();
    else if (requete && !revient) requete->Abandonner();
}

void PopUpDialogue::DisposePopup() {
    param_dialog.reset();
    AbsPopUp2::DisposePopup();
}

}  // namespace PopUps
