#include "home/ItemPopUpMessagerie.h"

#include "home/PopUpMessagerie.h"
#include "home/TexteBrut.h"
#include "net/ModelTexte.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

void ItemPopUpMessagerie::Awake() {
    if (_message) afficherTextes();
    if (auto* b = MonBoutonLire.get()) b->AddClickListener(platform::Callback::bind<&ItemPopUpMessagerie::CallActionBouton>(this));
}

void ItemPopUpMessagerie::OnDestroy() {
    // A body still on its way must not reach a row that is gone.
    if (_message) _message->Dispose();
}

void ItemPopUpMessagerie::SetMessage(std::shared_ptr<ModelMessage> m) {
    _message = std::move(m);
    if (!_message) return;
    afficherTextes();
    if (auto* b = MonBoutonLire.get()) {
        b->AddClickListener(platform::Callback::bind<&ItemPopUpMessagerie::CallActionBouton>(this));
        b->SetClignote(_message->NonLu());
        b->SetText(ModelTexte::GetTexte(ModelTexte::MESSAGERIE_BTN_LIRE).value_or(""));
    }
}

void ItemPopUpMessagerie::afficherTextes() {
    const std::string prefixe = _message->NonLu() ? "<b>" : "";
    // A subject or date longer than the row ends with an ellipsis.
    if (auto* t = titre.get()) {
        t->setEllipsis(true);
        t->setText(prefixe + TexteBrut(_message->Sujet));
    }
    if (auto* h = heure.get()) {
        h->setEllipsis(true);
        h->setText(prefixe + TexteBrut(_message->Heure));
    }
    // Any state but read shows the unread envelope.
    const std::size_t i = _message->NonLu() ? 1 : 0;
    if (auto* icone = EnveloppeIcone.get(); icone && i < Enveloppes.size())
        if (auto* e = Enveloppes[i].get()) {
            icone->setSprite(e->sprite());
            icone->setColor(e->color());
        }
}

void ItemPopUpMessagerie::CallActionBouton() {
    if (LockedMessage) return;
    ouvrir();
}

void ItemPopUpMessagerie::ouvrir() {
    if (!_message) return;
    _message->GetMessageContent(ModelMessage::Receveur::bind<&ItemPopUpMessagerie::ContenuMessageOK>(this));
}

void ItemPopUpMessagerie::ContenuMessageOK(const std::string& body) {
    // Opening the reading pop-up may close the list and this row with it:
    // what is needed afterwards is taken first.
    const auto liste = LaMessagerie;
    const auto message = _message;
    PopUpMessagerie::InstanciePopupLireMessage(message, body);
    if (auto* l = liste.get()) l->DisposeItems();
}

void ItemPopUpMessagerie::DisableBoutonLire() {
    LockedMessage = true;
    if (auto* b = MonBoutonLire.get()) b->setEnabled(false);
}

void ItemPopUpMessagerie::EnableBoutonsLire() {
    LockedMessage = false;
    if (auto* b = MonBoutonLire.get()) b->setEnabled(true);
}
