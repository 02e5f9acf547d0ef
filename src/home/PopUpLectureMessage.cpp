#include "home/PopUpLectureMessage.h"

#include <algorithm>

#include "app/ViewManager.h"
#include "home/TexteBrut.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

void PopUpLectureMessage::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_LectureMessage = std::dynamic_pointer_cast<DataPopUpLectureMessage>(request);
    if (!param_LectureMessage) {
        param_LectureMessage = std::make_shared<DataPopUpLectureMessage>();
        request = param_LectureMessage;
    }
    PopUpStandard::InitialisationAffichage(request);
}

void PopUpLectureMessage::UpdateView() {
    if (param_LectureMessage && param_LectureMessage->MonModel) {
        const auto& m = *param_LectureMessage->MonModel;
        if (auto* r = RectMessage.get()) r->setAnchoredPosition({r->anchoredPosition().x, 0});
        // The title and the date end with an ellipsis where they leave their box;
        // the body scrolls.
        if (auto* t = Titre.get()) {
            t->setEllipsis(true);
            t->setText(TexteBrut(m.Sujet));
        }
        if (auto* d = Date.get()) {
            d->setEllipsis(true);
            d->setText(TexteBrut(m.Heure));
        }
        if (auto* b = Message.get()) b->setText("<br>" + param_LectureMessage->texte + "<br><br><br>");
        ajusterCorps();
    }
    PopUpStandard::UpdateView();
    // The close button gives this pop-up's one answer instead of closing directly.
    if (auto* close = boutonClose.get()) {
        PopUps::EcouterBoutonClose(*close, {}, false);
        if (datapopup && datapopup->showClose)
            PopUps::EcouterBoutonClose(*close, platform::Callback::bind<&PopUpLectureMessage::Fermer>(this), true);
    }
}

void PopUpLectureMessage::ajusterCorps() {
    auto* r = RectMessage.get();
    auto* b = Message.get();
    if (!r || !b) return;
    // As tall as the text and at least as the view, so a long mail scrolls to its end.
    float vue = r->sizeDelta().y;
    if (platform::GameObject* p = r->gameObject().parent()) vue = platform::ui::RectTransform::of(*p).rect().height;
    r->setSizeDelta({r->sizeDelta().x, std::max(vue, b->preferredHeight())});
}

void PopUpLectureMessage::Fermer() { Repondre(aucuneAction_, true); }

void PopUpLectureMessage::OnClose() {
    if (bDisapearing || bDisapeared || !param_LectureMessage) return;
    if (!GuardPassed()) {
        FermerQuandPermis();
        return;
    }
    // Waits in the pop-up queue until this one has gone.
    ViewManager::AfficherMessages(false);
    param_LectureMessage.reset();
    PopUpStandard::OnClose();
}
