#pragma once
#include <string>

#include "app/ScreenBehaviour.h"
#include "platform/Ref.h"

namespace platform::ui {
class RichTextLabel;
}
class BoutonBase;
class ButtonSimple;
class DailyBonus;
class HomePaysageLayoutGroup;
class MenuHome;

// The home screen: the title and its text with links, the Play button, the
// social-hub button, the menu that slides out, the news carousel, the daily
// bonus chest and the attention overlay pointing at unread mail or at the chest.
// Its objects are found by path under ui_paysage when it wakes.
class HomeView : public Views::ScreenBehaviour<HomeView> {
public:
    // Extra delay of the Play button's entry, while the chest comes first.
    static inline float DecalleMonPlay = 0;
    static constexpr float DecallageQuantite = 1.5f;
    // The overlay's opacity while a hint shows (the group shows fully).
    static constexpr float ValueOpacite = 207.0f;
    static constexpr float DureeEntree = 1.5f;
    static constexpr float DureeSortie = 1.5f;
    static constexpr float DelaiFlecheMsg = 1.55f;
    // Sorting orders of the overlay's and the menu button's canvases.
    static constexpr int ORDRE_FOCUS = 2, ORDRE_FOCUS_MSG = 16, ORDRE_MENU = 1, ORDRE_MENU_MSG = 17;
    // Seconds since the last chest opening after which the chest hint returns.
    static constexpr int DELAI_RAPPEL_KDO = 345599;

    platform::Ref<platform::GameObject> _lFond, _lFondPortrait, _lLogo, _lGroupeTextes, _lTitre1, _lTitre2, _lTexte,
        _lBoutonPlay, _lBoutonFb, _lMenuDepliantPaysage, _lNotifs, _lBoutonMenu, _fondFocus, _flechemsg, _flechekdo;
    platform::Ref<DailyBonus> _dailyBonus;
    platform::Ref<platform::ui::RichTextLabel> _titre, _titre2, _texte, TexteInfo, _notConnected1, _notConnected2,
        _textePlay, _lienAide;
    platform::Ref<MenuHome> _menuDepliant;
    platform::Ref<HomePaysageLayoutGroup> layoutGroup;
    int _realOrientation = -1;

    void SetOrientation(int type) override;
    void OrientationChanged() override;
    void GereMinMaxAsspectRatioSTP() override;
    void UpdateView() override;
    void StartView() override;
    float StopView() override;
    void OnLoaderShow() override;
    void OnLoaderHide() override;

    // Removes the overlay and both arrows and brings the Play button back
    // (the chest when opened, the menu when it opens); nothing without a home screen.
    static void HideMessage();
    // The help link under the Play button, in the language in use.
    static std::string TexteLienAide();
    // Asks the social button to recount its tokens on its next frame.
    static void UpdateJetons();
    // The chest's action: plays the gain, records the opening, forgets the
    // bonus and sends the claim; nothing once no bonus is pending.
    void DailyBonusClicked();
    // End of the gain: the token count, then the chest goes.
    void DailyBonusComplete();
    // The claim's reply (the wallet and tokens are already written).
    static void DailyBonusCompleteServer();
    void BtnPlayClicked();
    void ConnectFB();
    // The social gate's answer: refreshes the home screen if it is still there.
    static void ConnectFBResult(bool success);
    // Links of the body text: "event:link" opens the rules page, an address
    // only when it is http or https, any other id through the navigation.
    static void OnTextLink(const std::string& id, const std::string& text);
    void GestionFocusErgo();
    void AffFlecheMsg();
    void _animsIn();
    void AnimInComplete();
    void MajBoutonsNew();

    static void ShowTexte(platform::GameObject* o, float delay);
    static void HideTexte(platform::GameObject* o, float delay);
    static void ShowButton(platform::GameObject* o, float delay);
    static void HideButton(platform::GameObject* o, float delay);

    bool EntreeFinie() const { return entreeFinie_; }
    bool EnSortie() const { return sortie_; }
    ButtonSimple* BoutonPlay() const;
    BoutonBase* BoutonSocial() const;
    BoutonBase* BoutonMenu() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void lier();
    void arreterEtapes();
    void forcerMiseEnPage();
    void boutonsCliquables(bool oui);
    static bool bonusEnAttente();
    bool lie_ = false;
    bool entreeFinie_ = false;
    bool sortie_ = false;
    bool playUtilise_ = false;
};
