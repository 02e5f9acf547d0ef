#include "app/ViewManager.h"

#include <memory>

#include "app/DataPopUp_Dialog.h"
#include "app/PopUpsManager.h"

namespace {
std::shared_ptr<DataPopUp_Dialog> dialogue(std::optional<std::string> titre, std::string texte, bool force,
                                           platform::Callback onClose, bool showSame, SFXManager::SonsSFX son) {
    auto d = std::make_shared<DataPopUp_Dialog>();
    d->titre = std::move(titre);
    d->texte = std::move(texte);
    d->forceOnTop = force;
    d->forceAffichage = force;
    d->showSame = showSame;
    d->onClose = std::move(onClose);
    d->son = son;
    return d;
}

DialogButton bouton(std::string texte, platform::Callback action, int color) {
    DialogButton b;
    b.texte = std::move(texte);
    b.action = std::move(action);
    b.closeOnClick = true;
    b.size = BoutonColors::BIG;
    b.color = color;
    return b;
}
}  // namespace

void ViewManager::AffichePopupSTD_NO_BTN(std::optional<std::string> titre, std::string texte, bool forceAffichage,
                                         platform::Callback onClose, bool showSame, Son son) {
    auto d = dialogue(std::move(titre), std::move(texte), forceAffichage, std::move(onClose), showSame, son);
    d->showClose = true;
    d->closeWithOverlay = true;
    PopUpsManager::InstancierPopUp(d);
}

void ViewManager::AffichePopupSTD(std::optional<std::string> titre, std::string texte, std::string txtBouton,
                                  platform::Callback actionBouton, bool forceAffichage, platform::Callback onClose,
                                  bool showSame, Son son, bool forFB, bool showClose, bool buttonCancelsCloseAction) {
    auto d = dialogue(std::move(titre), std::move(texte), forceAffichage, std::move(onClose), showSame, son);
    d->showClose = showClose;
    DialogButton b = bouton(std::move(txtBouton), std::move(actionBouton), forFB ? BoutonColors::BLEU : BoutonColors::JAUNE);
    b.cancelCloseAction = buttonCancelsCloseAction;
    d->boutons = std::vector<DialogButton>{b};
    PopUpsManager::InstancierPopUp(d);
}

void ViewManager::AffichePopupOuiNon(std::optional<std::string> titre, std::string texte, std::string txtBoutonOui,
                                     platform::Callback actionBoutonOui, std::string txtBoutonNon,
                                     platform::Callback actionBoutonNon, bool forceAffichage,
                                     platform::Callback onClose, bool showSame, Son son, bool forFB, bool inverse) {
    auto d = dialogue(std::move(titre), std::move(texte), forceAffichage, std::move(onClose), showSame, son);
    if (inverse) d->ID = KindOfPopup::Dialogue_Invert;
    d->boutons = std::vector<DialogButton>{
        bouton(std::move(txtBoutonOui), std::move(actionBoutonOui), forFB ? BoutonColors::BLEU : BoutonColors::JAUNE),
        bouton(std::move(txtBoutonNon), std::move(actionBoutonNon), BoutonColors::ROUGE)};
    PopUpsManager::InstancierPopUp(d);
}

void ViewManager::AfficheStartupPopups() { OnAfficheStartupPopups(); }
