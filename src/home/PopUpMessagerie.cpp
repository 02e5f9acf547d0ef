/*
 * Lists the mails, one row each, and locks the mailbox while one of them has to be read.
 * construireLignes builds the rows from ModelMessages::ListeMessages, GestionBoutonsLire works out
 * the lock from them, and appliquerVerrou carries it to the read, close and write buttons. The
 * lock is also stored, inverted, in the request's showClose, which CallEcrire checks.
 */
#include "home/PopUpMessagerie.h"

#include "app/GameController.h"
#include "app/SFXManager.h"
#include "app/PopUpsManager.h"
#include "app/ViewManager.h"
#include "home/DataPopUpLectureMessage.h"
#include "home/ItemPopUpMessagerie.h"
#include "home/ModelMessages.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

namespace {
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void PopUpMessagerie::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_Messagerie = std::dynamic_pointer_cast<DataPopUpMessagerie>(request);
    if (!param_Messagerie) {
        param_Messagerie = std::make_shared<DataPopUpMessagerie>();
        request = param_Messagerie;
    }
    // Comes before the base call because building the rows sets showClose, so the base receives
    // the request with the lock already decided.
    construireLignes();
    PopUpStandard::InitialisationAffichage(request);
    if (auto* t = TitreFactice.get()) t->setText(texte(ModelTexte::MESSAGERIE_TITRE));
    if (auto* t = EcrireFactice.get()) t->setText(texte(ModelTexte::MESSAGERIE_LBL_BTN_ECRIRE));
    CallMessagerie();
    if (auto* vide = VousnavezpasdeMsgs.get()) {
        vide->setText(texte(ModelTexte::MESSAGERIE_PAS_DE_MESSAGES));
        const bool aucun = !ModelMessages::ListeMessages || ModelMessages::ListeMessages->empty();
        vide->gameObject().SetActive(aucun);
    }
}

void PopUpMessagerie::construireLignes() {
    DisposeItems();
    // Holds a value even when there is no mail, since GestionBoutonsLire dereferences MesItems
    // without a check. That method must therefore not be called after DisposeItems alone.
    MesItems.emplace();
    const std::size_t n = ModelMessages::ListeMessages ? ModelMessages::ListeMessages->size() : 0;
    auto* parent = ParentScroll.get();
    for (std::size_t i = 0; i < n && parent && ItemTemplate; ++i) {
        ItemPopUpMessagerie* item = ItemTemplate(parent->gameObject());
        if (!item) continue;
        item->LaMessagerie = this;
        item->MyRect = FixRect;
        item->SetMessage((*ModelMessages::ListeMessages)[i]);
        auto& rt = platform::ui::RectTransform::of(item->gameObject());
        // The position follows the mail's index, so a row the template fails to create leaves a
        // gap and the others keep their places.
        rt.setAnchoredPosition({-7.7f, -(Spacing * 0.5f) - static_cast<float>(i) * TailleItem});
        rt.setLocalScale({1, 1, 1});
        MesItems->emplace_back(item);
    }
    GestionBoutonsLire();
    // 100 a row, not the pitch: from the ninth row on the last ones are cut.
    if (parent) parent->setSizeDelta({parent->sizeDelta().x, static_cast<float>(n) * 100 + Spacing});
}

void PopUpMessagerie::GestionBoutonsLire() {
    verrouille_ = false;
    for (auto& r : *MesItems)
        if (r && r->CheckColorBoutonLire()) verrouille_ = true;
    if (param_Messagerie) param_Messagerie->showClose = !verrouille_;
    appliquerVerrou();
}

// While locked, rows whose CheckColorBoutonLire is true are left as they are and the others have
// their read button disabled; once unlocked, every row is enabled again.
void PopUpMessagerie::appliquerVerrou() {
    if (MesItems)
        for (auto& r : *MesItems) {
            if (!r) continue;
            if (!verrouille_)
                r->EnableBoutonsLire();
            else if (!r->CheckColorBoutonLire())
                r->DisableBoutonLire();
        }
    if (auto* close = boutonClose.get()) close->SetActive(!verrouille_);
    if (auto* b = BoutonEcrire.get()) b->setEnabled(!verrouille_);
}

void PopUpMessagerie::_appeared() {
    PopUpStandard::_appeared();
    // Runs after the base step so that the lock has the last word on the close button.
    appliquerVerrou();
}

void PopUpMessagerie::UpdateView() {
    if (param_Messagerie) {
        if (auto* t = TexteTitre.get()) t->setText(param_Messagerie->titre);
        if (auto* b = BoutonEcrire.get()) {
            b->SetText(param_Messagerie->boutontext);
            b->AddClickListener(platform::Callback::bind<&PopUpMessagerie::CallEcrire>(this));
        }
    }
    PopUpStandard::UpdateView();
}

void PopUpMessagerie::OnClose() {
    // Worked out before the base call, so that a refused or repeated close does not refresh the
    // game view.
    const bool fermee = GuardPassed() && !bDisapearing && !bDisapeared;
    PopUpStandard::OnClose();
    if (fermee) GameController::UpdateView();
}

void PopUpMessagerie::DisposePopup() {
    // The rows refer back to this mailbox through LaMessagerie, so they go before the base is
    // disposed.
    DisposeItems();
    param_Messagerie.reset();
    PopUpStandard::DisposePopup();
}

// The reading pop-up takes the subject and time from the model and the body from the separate
// text; with a null model it fills in none of them.
void PopUpMessagerie::InstanciePopupLireMessage(const std::shared_ptr<ModelMessage>& model, const std::string& body) {
    auto d = std::make_shared<DataPopUpLectureMessage>();
    d->MonModel = model;
    d->texte = body;
    d->son = SFXManager::SonsSFX::BoutonSTD;
    PopUpsManager::InstancierPopUp(d);
}

void PopUpMessagerie::DisposeItems() {
    if (!MesItems) return;
    for (auto& r : *MesItems)
        if (auto* item = r.get()) gameObject().engine().destroy(&item->gameObject());
    // Leaves no value behind, so a second call returns at once.
    MesItems.reset();
}

void PopUpMessagerie::CallEcrire() {
    // Writing is off while a mail waits unread.
    if (param_Messagerie && !param_Messagerie->showClose) return;
    Hide();
    ViewManager::EcritureMessage();
}

void PopUpMessagerie::CallMessagerie() {
    if (auto* e = ContentEcrireMessage.get()) e->SetActive(false);
    if (auto* m = ContentMessagerie.get()) m->SetActive(true);
}
