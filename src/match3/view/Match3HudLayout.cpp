#include "match3/view/Match3HudLayout.h"

#include <algorithm>
#include <cmath>

#include "match3/runtime/CreationTableau.h"
#include "match3/view/MenuDefilantVertical.h"
#include "match3/runtime/ScaleAuStartNoRect.h"

using platform::ui::RectTransform;
using platform::ui::Vec2;

namespace {

void poser(RectTransform* r, Vec2 ancre, Vec2 pos, float echelle) {
    if (!r) return;
    r->setAnchors(ancre, ancre);
    r->setPivot(ancre);
    r->setAnchoredPosition(pos);
    r->setLocalScale({echelle, echelle, 1});
}

}  // namespace

void Match3HudLayout::Start() { Disposer(); }

void Match3HudLayout::LateUpdate() {
    if (!Canvas) return;
    const auto r = Canvas->rect();
    if (std::fabs(r.width - largeur_) > 0.5f || std::fabs(r.height - hauteur_) > 0.5f) Disposer();
    else if (Fond && Fond->sprite().get() != spriteFond_) couvrirFond(largeur_, hauteur_);
}

void Match3HudLayout::couvrirFond(float W, float H) {
    auto* img = Fond.get();
    if (!img) return;
    const auto sprite = img->sprite();
    spriteFond_ = sprite.get();
    auto& r = RectTransform::of(img->gameObject());
    const float w = sprite ? sprite->rect().width : 0, h = sprite ? sprite->rect().height : 0;
    if (!(w > 0) || !(h > 0)) return;
    const float aspect = w / h;
    const Vec2 taille = W / H > aspect ? Vec2{W, W / aspect} : Vec2{H * aspect, H};
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setPivot({0.5f, 0.5f});
    r.setAnchoredPosition({0, 0});
    r.setSizeDelta(taille);
}

void Match3HudLayout::placerMessage(float W, float gauchePlateau, float basPlateau, float hautPlateau) {
    auto* m = Message.get();
    if (!m) return;
    // In landscape the messages sit over the board, never over the panel column.
    const float largeur = paysage_ ? std::min(LargeurMessage, W - gauchePlateau - 4 * Marge) : LargeurMessage;
    const Vec2 taille{std::max(0.0f, largeur), m->sizeDelta().y};
    m->setSizeDelta(taille);
    if (auto* t = MessageTexte.get()) t->setSizeDelta(taille);
    m->setAnchoredPosition(paysage_ ? Vec2{gauchePlateau / 2, (basPlateau - hautPlateau) / 2} : Vec2{0, 0});
}

void Match3HudLayout::Disposer() {
    if (!Canvas) return;
    const auto r = Canvas->rect();
    const float W = r.width, H = r.height;
    if (!(W > 0) || !(H > 0)) return;
    largeur_ = W;
    hauteur_ = H;
    paysage_ = Paysage(W, H);

    // A hidden glass panel stays hidden: its next show grows it to the new scale.
    const bool vitreCachee = Vitre && Vitre->localScale().x < 0.01f;
    float echelleVitre = 1;
    float gauchePlateau = 0, basPlateau = 0, hautPlateau = 0;
    // The menu button's corner, bottom left, where the movable HUD's row stands.
    const float coinMenu = MenuDefilantVertical::HautRangee;
    if (paysage_) {
        // A column on the left: the glass panel at the top; the bonus panel,
        // then the harvest panel with its piggy-bank strip above it, over the
        // menu button's corner, low enough for the risen band to cover them.
        const float colonne = HautVitre + HautBonus + HautRecolte + DepassementPodium + 2 * Marge;
        const float k =
            std::clamp(std::min((H - 2 * Marge - coinMenu) / colonne, (W * 0.42f) / LargeurPanneau), 0.3f, 1.0f);
        echelleVitre = k;
        poser(Vitre.get(), {0, 1}, {Marge, -Marge}, k);
        float y = coinMenu;
        poser(Recolte.get(), {0, 0}, {Marge, y}, k);
        y += (HautRecolte + DepassementPodium + Marge) * k;
        poser(Bonus.get(), {0, 0}, {Marge, y}, k);
        gauchePlateau = LargeurPanneau * k + Marge;
        basPlateau = Marge;
        hautPlateau = Marge;
    } else {
        // The glass panel on top; the two bottom panels share the width right
        // of the menu button, never wider than the glass panel.
        const float k = std::clamp((W - coinMenu - 3 * Marge) / (2 * LargeurPanneau), 0.3f, 0.9f);
        poser(Vitre.get(), {0.5f, 1}, {0, -Marge}, 1);
        const float demi = (LargeurPanneau * k + Marge) / 2;
        poser(Recolte.get(), {0.5f, 0}, {coinMenu / 2 - demi, Marge}, k);
        poser(Bonus.get(), {0.5f, 0}, {coinMenu / 2 + demi, Marge}, k);
        basPlateau = Marge + (HautRecolte + DepassementPodium) * k;
        hautPlateau = Marge + HautVitre + 6;
    }
    if (auto* s = ApparitionVitre.get()) s->ValueScaleFinal = echelleVitre;
    if (vitreCachee) Vitre->setLocalScale({0, 0, 1});
    if (auto* p = PlacePlateau.get()) {
        p->setOffsetMin({gauchePlateau, basPlateau});
        p->setOffsetMax({0, -hautPlateau});
    }
    // The effects layer covers the board's side over the risen band, so the
    // level-start panel and every message centred on it stand clear of the
    // counters and the menu's row when the menu is unfolded.
    if (auto* fx = Effets.get()) {
        fx->setOffsetMin({gauchePlateau, MenuDefilantVertical::ValueMenuAuMax + coinMenu});
        fx->setOffsetMax({0, 0});
    }
    placerMessage(W, gauchePlateau, basPlateau, hautPlateau);
    couvrirFond(W, H);
    if (auto* t = Tableau.get()) t->MajScale();
}
