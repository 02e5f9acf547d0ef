#pragma once
#include <cstdint>

#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Vector.h"
#include "ui/Timer.h"

class BoutonBase;
class BoutonSpin;
class ButtonSimple;
class Infobulle;
class Tirelire;
class TitreChenillard;
class UIMovieClip;

// One orientation's set of the social hub's objects, found by path under its
// root: the counters, the mushroom countdown and its tooltip, the machine's
// buttons, lights and title. The screen drives both sets alike.
class SocialViewElements {
public:
    static constexpr int TEXTE_INFO_CHAMPIS = ModelTexte::SOCIAL_INFO_CHAMPIS;
    static constexpr int TEXTE_DEMANDER_JETONS = ModelTexte::SOCIAL_DEMANDER_JETONS;
    static constexpr int TEXTE_TITRE = ModelTexte::SOCIAL_TITRE;
    static constexpr int TEXTE_TITRE_2 = ModelTexte::SOCIAL_TITRE_ALTERNE;
    static constexpr float ECHELLE_TIRELIRE_ENCOCHE = 0.8f;

    SocialViewElements(platform::GameObject& root, int orientation);

    platform::Ref<Tirelire> tirelire;
    platform::Ref<platform::ui::RichTextLabel> texte_champis, texte_gems, texte_jetons;
    platform::Ref<BoutonBase> bouton_gems, bouton_home, bouton_aide, bouton_jetons;
    platform::Ref<platform::GameObject> ico_champis, ico_gems, ico_jetons;
    platform::Ref<ElementsCommuns::Timer> timerChampis;
    platform::Ref<Infobulle> infoChampi;
    platform::Ref<ButtonSimple> bouton_spin;
    platform::Ref<BoutonSpin> bouton_spin_clignote;
    platform::Ref<UIMovieClip> light_1, light_2, light_3, light_bas;
    platform::Ref<TitreChenillard> titre;

    void Update();
    void SetBoutonSpinClignote();
    void DisableBoutons();
    void EnableBoutons();
    void SetChampis(std::int32_t value);
    void SetGems(std::int32_t value);
    void SetJetons(std::int32_t value);
    void SetTirelire(std::int32_t value);
    void StartLights();
    void StopLights();

    // Where each counter's centre stands under `parent` (centred anchors and pivot).
    platform::ui::Vec2 GetTChampis(platform::GameObject& parent) const;
    platform::ui::Vec2 GetTTirelire(platform::GameObject& parent) const;
    platform::ui::Vec2 GetTGems(platform::GameObject& parent) const;
    platform::ui::Vec2 GetTJetons(platform::GameObject& parent) const;

    // The tooltip's text for the mushrooms held and the minutes they last.
    static std::string TexteInfoChampis(std::int32_t quantite, std::int32_t next_mort, std::int32_t destruction);
    // The countdown's end: only a time still to come, so a past one never
    // runs the countdown's end (a poll) at every refresh.
    static long long FinChampis(std::int32_t next_mort);

    int orientation() const { return orientation_; }

private:
    void setBoutons(bool actifs);
    void setChampisTimer();
    int orientation_;
};
