#pragma once
#include <array>
#include <string_view>

#include "app/AbsPopUp2.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
}
class BoutonBase;
class ButtonSimple;

// The settings: sound and music switches, the five language flags, the social
// connection, the game rules and the version line. No frame of its own: its
// close button is part of the template.
class PopUpsSettings : public PopUps::AbsPopUp2 {
public:
    struct Langue {
        std::string_view code;      // the game's language
        std::string_view preference;  // saved as "langue"
    };
    // By flag id: US, UK, FR, DE, IT.
    static constexpr std::array<Langue, 5> Langues{{{"en", "en_US"}, {"en", "en_UK"}, {"fr", "fr_FR"},
                                                    {"de", "de_DE"}, {"it", "it_IT"}}};

    // --- set on the template
    platform::Ref<platform::ui::RichTextLabel> Titre, Sons, Musique, LangueTexte, Version;
    platform::Ref<platform::GameObject> btnSound, btnMusic, ButtonSedecoFB, BoutonLegal, BoutonLinkAccount, BoutonFermer;
    // The flags (light buttons passing their id) and their marks, by flag id.
    std::array<platform::Ref<ButtonSimple>, 5> flags;
    std::array<platform::Ref<platform::GameObject>, 5> selects;

    // --- run time
    platform::Ref<BoutonBase> bbMusic, bbSound, bbDecoFacebook, bbLegal, bbLinkAccount;
    bool started = false;
    bool updateWaiting = false;

    void UpdateView() override;
    void Show() override;
    void LangueClicked(int id);
    void ConnectFB();
    void ConnectFBResult(bool success);
    void OpenRules();
    void OpenLinkAccount() {}
    // The graphics quality one step up or down, each as its name says (nothing calls them).
    static void QualityUp();
    static void QualityDown();
    // Linked to the social network and connected to it now.
    static bool FacebookConnecte();
    // The close control: carried out once the guard allows.
    void Fermer() { FermerQuandPermis(); }

protected:
    void Start() override;

private:
    void ReplacementBoutons();
    // Not bound to the pop-up: the overlay comes down even if it went meanwhile.
    static void langueChanged();
};
