/*
 * Builds a ring of lights round the board frame and starts the chase that lights them in turn.
 * Start places this object on the frame, moves it to the lights' layer and derives the working
 * size; the side and corner builders then create the lights that Allumer switches. The inherited
 * AffLight is called last, once there are lights to drive.
 */
#include "match3/view/FXLoupiotesWin.h"

#include <algorithm>

#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/LoupiouteAllumage.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using platform::GameObject;
using platform::ui::RectTransform;

namespace {
constexpr const char* kCadre = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre";
constexpr const char* kParent = "Canvas x2/Canvas Jeu Portrait/PlacementPlateauPortrait/Cadre2";
}  // namespace

void FXLoupiotesWin::Start() {
    platform::Engine& e = gameObject().engine();
    GameObject* cadre = e.find(kCadre);
    GameObject* parent = e.find(kParent);
    RectTransform& r = RectTransform::of(gameObject());
    float W = 0, H = 0;
    if (cadre) {
        // Centred on the frame, 2 units down, then kept in place in the lights' layer.
        RectTransform& c = RectTransform::of(*cadre);
        // The frame is the parent just long enough for its centre to serve as origin; the second
        // setParent keeps that place.
        gameObject().setParent(cadre, false);
        r.setAnchorMin({0.5f, 0.5f});
        r.setAnchorMax({0.5f, 0.5f});
        r.setPivot({0.5f, 0.5f});
        r.setAnchoredPosition({0, -2});
        r.setLocalScale({1, 1, 1});
        if (parent) gameObject().setParent(parent, true);
        const auto taille = c.rect().size();
        W = taille.x + 10;
        H = taille.y + 40;
        r.setSizeDelta({W, H});
    } else {
        Logger::Log("[FXLoupiotesWin] no board frame, no lights");
    }
    if (auto* g = gameObject().getComponent<platform::ui::CanvasGroup>()) {
        g->setAlpha(0);
        platform::tween::fade(*g, 1, 0.35f);
    }
    // Without a frame both sizes stay 0: no light is made and the chase is not started.
    if (W <= 0 || H <= 0) return;
    CreeMoiMesLoupiotes(W, H);
    CreationDesPointsDansLesAngles(W, H);
    AffLight(0);
}

FXLoupiotesWin::Lumiere FXLoupiotesWin::creer(float x, float y, float echelle) {
    platform::Engine& e = gameObject().engine();
    // An empty reference stands for a light that could not be made, so its readers have to test
    // it.
    if (!e.templates().has(Loupiotes)) return {};
    GameObject* o = e.templates().instantiate(Loupiotes, &gameObject());
    RectTransform& r = RectTransform::of(*o);
    r.setAnchoredPosition({x, y});
    r.setLocalScale({echelle, echelle, 1});
    return o->getComponent<LoupiouteAllumage>();
}

void FXLoupiotesWin::CreeMoiMesLoupiotes(float Width, float Height) {
    const float E = EspacementEntreLoupiotes;
    // Counts come from the frame's size and positions from the board's cells of 100: a width of
    // 910 gives 20 slots at a spacing of 45, and 9 columns give L = 450.
    const int nH = static_cast<int>(Width / E);
    const int nV = static_cast<int>(Height / E);
    MesLoupiotesHaut.assign(static_cast<std::size_t>(std::max(0, nH)), {});
    MesLoupiotesBas.assign(static_cast<std::size_t>(std::max(0, nH)), {});
    MesLoupiotesDroite.assign(static_cast<std::size_t>(std::max(0, nV)), {});
    MesLoupiotesGauche.assign(static_cast<std::size_t>(std::max(0, nV)), {});
    const float L = static_cast<float>(ModelPartieMatch3::colonnes) * 100 / 2;
    const float T = static_cast<float>(ModelPartieMatch3::lignes) * 100 / 2;
    // Indices run down the left side, up the right, rightwards on top and leftwards below. Some
    // end slots stay empty: with nV = 20 the left side fills 0 to 17 and the right 1 to 18.
    for (int k = 0; k <= nV - 3; ++k) MesLoupiotesGauche[static_cast<std::size_t>(k)] = creer(-L - 2, T - 50 - k * E, 1);
    for (int k = 1; k <= nV - 2; ++k) MesLoupiotesDroite[static_cast<std::size_t>(k)] = creer(L, -T + 5 + k * E, 1);
    for (int k = 0; k <= nH - 2; ++k) MesLoupiotesHaut[static_cast<std::size_t>(k)] = creer(-L + 50 + k * E, T + 17, 1);
    for (int k = 0; k <= nH - 2; ++k) MesLoupiotesBas[static_cast<std::size_t>(k)] = creer(L - 50 - k * E, -T - 5, 1);
}

void FXLoupiotesWin::CreationDesPointsDansLesAngles(float Width, float Height) {
    // Corners follow the padded size, not the cells: for 910 by 940 the top left one stands at
    // (-437, 452) and the bottom left one at (-437, -441).
    const float w = Width / 2, h = Height / 2;
    MaLoupioteHG = creer(18 - w, h - 18, 1.5f);
    MaLoupioteHD = creer(w - 18, h - 18, 1.5f);
    MaLoupioteBG = creer(18 - w, 29 - h, 1.5f);
    MaLoupioteBD = creer(w - 18, 29 - h, 1.5f);
}

void FXLoupiotesWin::Allumer(int l) {
    for (const auto* rang : {&MesLoupiotesHaut, &MesLoupiotesDroite, &MesLoupiotesBas, &MesLoupiotesGauche})
        AllumerTiers(*rang, l);
    // The corners join in on turn 1 alone.
    if (l == 1)
        for (Lumiere* c : {&MaLoupioteHG, &MaLoupioteHD, &MaLoupioteBG, &MaLoupioteBD})
            if (auto* a = c->get()) a->AllumeLight(0);
}
