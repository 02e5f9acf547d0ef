#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class CreationTableau;
class ScaleAuStartNoRect;

// Places the level screen's panels and the board's room for the canvas's shape.
// Portrait: the glass panel on top, the board, and the harvest and bonus panels
// side by side under it, right of the menu button's corner. Landscape: the
// glass panel at the top left, the bonus and harvest panels low on the left
// over the menu button, and the board on the right, the window's height.
// It lays out again whenever the canvas changes size.
class Match3HudLayout : public platform::Component {
public:
    static constexpr float Marge = 12;
    // Reference size of the panels, at scale 1.
    static constexpr float LargeurPanneau = 420;
    static constexpr float HautVitre = 120;
    static constexpr float HautRecolte = 110;
    static constexpr float HautBonus = 120;
    // The piggy-bank strip stands out of the harvest panel's top edge by this much.
    static constexpr float DepassementPodium = 32;
    // Width of the centre messages' box where the board leaves room for it.
    static constexpr float LargeurMessage = 600;

    platform::Ref<platform::ui::RectTransform> Canvas;       // the HUD's root, in reference units
    platform::Ref<platform::ui::RectTransform> Vitre;        // the glass panel
    platform::Ref<platform::ui::RectTransform> Recolte;      // the harvest panel
    platform::Ref<platform::ui::RectTransform> Bonus;        // the bonus panel
    platform::Ref<platform::ui::RectTransform> PlacePlateau; // the room the board is fitted into
    platform::Ref<platform::ui::RectTransform> Effets;       // the effects layer "fx", the level-start panel's parent
    // The centre messages (the shuffle, the compliments, the lives left) and their text.
    platform::Ref<platform::ui::RectTransform> Message, MessageTexte;
    platform::Ref<ScaleAuStartNoRect> ApparitionVitre;       // shows the glass panel at its scale
    platform::Ref<CreationTableau> Tableau;
    // The level's picture behind the board: it covers the screen at its own aspect.
    platform::Ref<platform::ui::Image> Fond;

    // Wider than tall: the panels go in a column beside the board.
    static bool Paysage(float largeur, float hauteur) { return largeur > hauteur; }
    bool EnPaysage() const { return paysage_; }
    // Lays out for the canvas's present size.
    void Disposer();

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float largeur_ = -1, hauteur_ = -1;
    bool paysage_ = false;
    const void* spriteFond_ = nullptr;
    void couvrirFond(float largeur, float hauteur);
    void placerMessage(float largeur, float gauchePlateau, float basPlateau, float hautPlateau);
};
