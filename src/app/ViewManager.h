#pragma once
#include <optional>
#include <string>

#include "app/SFXManager.h"
#include "platform/Callback.h"

// The navigation and standard-dialog facade. For now the three standard
// dialogs and the start-up pop-ups hook of the first screen.
class ViewManager {
public:
    using Son = SFXManager::SonsSFX;

    // A dialog without buttons, with a close button, that closes on an overlay tap.
    static void AffichePopupSTD_NO_BTN(std::optional<std::string> titre, std::string texte, bool forceAffichage = false,
                                       platform::Callback onClose = {}, bool showSame = false, Son son = Son::PopupSTD);
    // A dialog with one closing button.
    static void AffichePopupSTD(std::optional<std::string> titre, std::string texte, std::string txtBouton,
                                platform::Callback actionBouton = {}, bool forceAffichage = false,
                                platform::Callback onClose = {}, bool showSame = false, Son son = Son::PopupSTD,
                                bool forFB = false, bool showClose = false, bool buttonCancelsCloseAction = false);
    // A yes/no dialog; inverse shows it on the second template.
    static void AffichePopupOuiNon(std::optional<std::string> titre, std::string texte, std::string txtBoutonOui,
                                   platform::Callback actionBoutonOui, std::string txtBoutonNon,
                                   platform::Callback actionBoutonNon, bool forceAffichage = false,
                                   platform::Callback onClose = {}, bool showSame = false, Son son = Son::PopupSTD,
                                   bool forFB = false, bool inverse = false);

    // The pop-ups of the first screen after a login (server messages, offers,
    // the rating request): the start-up flow installs what it shows.
    static void AfficheStartupPopups();
    static inline platform::Callback OnAfficheStartupPopups;
};
