#pragma once
#include <cstdint>
#include <string>

#include "platform/Callback.h"
#include "platform/HookState.h"

// What the server exchange and the ping ask of the application shell, which
// sits above them: the shell installs each hook at start-up with its own
// operation of the same name. A hook not installed does nothing (the device is
// then taken as online and no player number is known).
struct ShellEchange {
    // The connection-lost dialog: a dialog of kind Dialogue with the standard
    // opening sound, forced on top and shown at once, no close button, the
    // waiting pop-ups dropped, and one button.
    struct Dialogue {
        static constexpr int KIND_DIALOGUE = 4;
        std::string titre;
        std::string texte;
        std::string bouton;
        platform::Callback action;  // the button's
        bool forceOnTop = true;
        bool forceAffichage = true;
        bool showClose = false;
        bool clearQueue = true;
        std::string son = "PopupSTD";
    };

    // GameController.ResetGameFromError: shows the dialog of a result code.
    static inline platform::Delegate<std::int32_t> ResetGameFromError;
    // ScreenLoader.AfficheErrReseau and MasqueErrReseau: the network-error overlay.
    static inline platform::Callback AfficheErrReseau;
    static inline platform::Callback MasqueErrReseau;
    // PopUpsManager.InstancierPopUp with a DataPopUp_Dialog built from this.
    static inline platform::Delegate<const Dialogue&> InstancierPopUp;
    // InitMobile_V2.no_joueur_login: the player number of the login flow.
    static inline std::int32_t (*no_joueur_login)() = nullptr;
    // The device's network state: false when it has no network at all.
    static inline bool (*ReseauDisponible)() = nullptr;

    static platform::HookStates Hooks() {
        return {
            {"ShellEchange.ResetGameFromError", ResetGameFromError.isNull()},
            {"ShellEchange.AfficheErrReseau", AfficheErrReseau.isNull()},
            {"ShellEchange.MasqueErrReseau", MasqueErrReseau.isNull()},
            {"ShellEchange.InstancierPopUp", InstancierPopUp.isNull()},
            {"ShellEchange.no_joueur_login", no_joueur_login == nullptr},
            {"ShellEchange.ReseauDisponible", ReseauDisponible == nullptr},
        };
    }

    // Back to nothing installed.
    static void Reinitialiser() {
        ResetGameFromError = {};
        AfficheErrReseau = {};
        MasqueErrReseau = {};
        InstancierPopUp = {};
        no_joueur_login = nullptr;
        ReseauDisponible = nullptr;
    }
};
