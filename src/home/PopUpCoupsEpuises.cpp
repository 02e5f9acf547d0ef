/*
 * Sells extra moves for gems and previews the bonus pieces that come with them. UpdateView fills
 * the texts and builds the row of pieces from CaseMatch3::PiecesWannaChange, which is emptied once
 * drawn. ControllerM3::ReinitPiecesSpeciales, raised for instance by a no in
 * PopUpCollecteInactive, makes the next UpdateView discard the old row first. A purchase moves the
 * request's ActionBouton into its onClose, so it takes the place of the normal close step.
 */
#include "home/PopUpCoupsEpuises.h"

#include <string>
#include <utility>

#include "match3/model/ModelPartieMatch3.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/rules/ClickOnACase.h"
#include "match3/model/ModelItemM3.h"
#include "match3/runtime/ControllerM3.h"
#include "home/LevelPopUps.h"
#include "app/ViewManager.h"
#include "match3/view/ShowGems.h"
#include "net/ModelTexte.h"
#include "ui/BoutonColors.h"
#include "ui/BoutonIcones.h"
#include "net/ModelJoueur.h"
#include "platform/Engine.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Transform.h"
#include "ui/BoutonBase.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::RectTransform;

namespace {
// The gem panel's tap: the shop, then the offer again once the shop has closed.
void boutiqueDepuisGems() {
    ViewManager::AfficherBoutique(Callback::bindStatic<&ControllerM3::CreerPopUpCoupsEpuises>(), false);
}
}  // namespace

void PopUpCoupsEpuises::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    param_coupsepuises = std::dynamic_pointer_cast<DataPopUp_CoupsEpuises>(request);
    if (!param_coupsepuises) {
        param_coupsepuises = std::make_shared<DataPopUp_CoupsEpuises>();
        request = param_coupsepuises;
    }
    PopUpNiveau::InitialisationAffichage(std::move(request));
}

void PopUpCoupsEpuises::UpdateView() {
    auto* p = param_coupsepuises.get();
    // Once OnClose has dropped the request, a late refresh stops here and does not bring the gem
    // panel back.
    if (!p) return;
    if (auto* t = Continuer.get()) t->setText(ModelTexte::GetTexte(1420).value_or(""));
    if (auto* b = MyButton ? MyButton->getComponent<BoutonBase>() : nullptr)
        b->AddClickListener(Callback::bind<&PopUpCoupsEpuises::ActionBouton>(this));
    if (auto* t = titre.get()) t->setText(p->titre);
    if (auto* t = IlVousManque.get()) t->setText(p->texte);
    if (auto* t = BoutonAcheterCoups.get()) t->setText(std::to_string(p->PrixGem));
    if (auto* t = Coups5.get()) t->setText("+ " + std::to_string(p->coupsAchat));
    if (ControllerM3::ReinitPiecesSpeciales) DestructionPiecesBonus();
    ConstructionPiecesBonus();
    // Lowered only after ConstructionPiecesBonus, which reads it too: while it is up, the plus
    // sign stays hidden and the moves group sits at PositionBase.
    ControllerM3::ReinitPiecesSpeciales = false;
    ShowGems::ShowMyGems(Callback::bindStatic<&boutiqueDepuisGems>(), true);
    PopUpNiveau::UpdateView();
}

void PopUpCoupsEpuises::DestructionPiecesBonus() {
    PositionPourLePlus = 0;
    // The loop ends only because childCount drops on each pass, so the removal has to be
    // immediate; a deferred destroy would never let it finish.
    if (GameObject* l = LayoutForItems.get())
        while (l->childCount() > 0) gameObject().engine().destroyImmediate(l->child(l->childCount() - 1));
    if (GameObject* plus = PlusSuperOrMega.get()) plus->SetActive(false);
}

// Draws the row and uses up the list. With an empty list the pieces already in the layout stay,
// and the static PositionPourLePlus still holds their number, so the plus sign is placed to match
// them.
void PopUpCoupsEpuises::ConstructionPiecesBonus() {
    auto& liste = CaseMatch3::PiecesWannaChange;
    const int n = static_cast<int>(liste.size());
    GameObject* l = LayoutForItems.get();
    // A list filled again (the level marks its cells anew each time it asks)
    // replaces what is shown instead of adding to it.
    if (n > 0 && l) {
        while (l->childCount() > 0) gameObject().engine().destroyImmediate(l->child(l->childCount() - 1));
        PositionPourLePlus = n;
    }
    const float pas = PositionPourLePlus > 5 ? SpacingReduit : Spacing;
    // The plus sign takes the first slot and the pieces the following ones, which centres the
    // whole row. With 3 pieces the step is 88 and x0 is -132: plus at -132, pieces at -44, 44 and
    // 132. With 8 the step is 62, x0 is -248 and the last piece is centred at 248.
    const float x0 = -(pas * static_cast<float>(PositionPourLePlus) * 0.5f);
    if (GameObject* plus = PlusSuperOrMega.get()) RectTransform::of(*plus).setAnchoredPosition({x0, -65});
    if (l) {
        for (int k = 0; k < n; ++k) {
            const int type = static_cast<int>(liste[static_cast<std::size_t>(k)].first);
            const int couleur = static_cast<int>(liste[static_cast<std::size_t>(k)].second);
            // A Mega of any colour but 1 goes through one fixed lookup, so its colour does not
            // change the sprite; the other pieces are looked up by colour and type.
            const int index = type == ModelItemM3::Mega && couleur != 1 ? ClickOnACase::whatsmypiece(19, 1, 1)
                                                                          : ClickOnACase::whatsmypiece(couleur, type, 1);
            // Each piece nearly fills its step, big enough to tell which piece it is.
            GameObject* piece = SceneBuilding::rect(l, "PieceBonus", {pas * 0.95f, pas * 0.95f}, {});
            SceneBuilding::addImage(piece, platform::ArtCatalog::boardPieceSprite(index))->setRaycastTarget(false);
            auto& r = RectTransform::of(*piece);
            r.setLocalScale({1, 1, 1});
            r.setAnchoredPosition({x0 + static_cast<float>(k + 1) * pas, 4.4f});
        }
    }
    const bool aucune = !l || l->childCount() == 0 || ControllerM3::ReinitPiecesSpeciales;
    if (GameObject* plus = PlusSuperOrMega.get()) plus->SetActive(!aucune);
    if (GameObject* c = CoupsParent.get()) RectTransform::of(*c).setAnchoredPosition(aucune ? PositionBase : PositionDouble);
    // Emptied so that the next refresh does not take the same pieces for a new list; those drawn
    // stay in the layout.
    liste.clear();
}

void PopUpCoupsEpuises::ActionBouton() {
    auto p = param_coupsepuises;
    if (!p || !PopupReady()) return;
    ShowGems::HideMyGems();
    // Buying replaces the close step: the purchase runs once the prompt has
    // gone, and with the gems for it the pieces go to the board.
    PopUpCoupsEpuises* self = this;
    // p is captured by value because OnClose resets param_coupsepuises; the copy keeps the request
    // usable when the answer runs.
    Callback achat = Callback::lambda(this, [p, self] {
        if (p->ActionBouton) p->onClose = std::exchange(p->ActionBouton, {});
        if (ModelJoueur::NbGems >= ModelPartieMatch3::achat_coup_prix) self->DestructionPiecesBonus();
    });
    Repondre(achat, true);
}

void PopUpCoupsEpuises::OnClose() {
    // A close the guard refuses is carried out later; the buy listeners stay until then.
    if (!GuardPassed()) {
        FermerQuandPermis();
        return;
    }
    if (auto* b = MyButton ? MyButton->getComponent<BoutonBase>() : nullptr) b->RemoveClickListeners();
    ShowGems::HideMyGems();
    param_coupsepuises.reset();
    PopUpNiveau::OnClose();
}

void PopUpCoupsEpuises::DisposePopup2(bool fromForceClose, bool clear) {
    if (fromForceClose) DestructionPiecesBonus();
    PopUpNiveau::DisposePopup2(fromForceClose, clear);
}

void PopUpCoupsEpuises::Build(GameObject& root) {
    constexpr platform::ui::Vec2 kTaille{600, 600};
    auto* p = root.addComponent<PopUpCoupsEpuises>();
    LevelPopUps::Panneau(root, kTaille, *p);
    p->IlVousManque = LevelPopUps::Bulle(&root, "IlVousManque", {520, 96}, {0, 170});
    // The offer: the moves group, and under it the pieces the purchase adds.
    GameObject* offre = SceneBuilding::rect(&root, "Offre", {520, 200}, {0, 10});
    GameObject* coups = SceneBuilding::rect(offre, "CoupsParent", {300, 64}, {});
    p->Coups5 = LevelPopUps::Texte(coups, "Coups5", {300, 64}, {}, 56, platform::ui::Color::white(), false,
                                   LevelPopUps::CONTOUR);
    p->CoupsParent = coups;
    // A parent of zero size at y -69.4: the pieces sit 4.4 above it, so at -65 within Offre, level
    // with the plus sign.
    p->LayoutForItems = SceneBuilding::rect(offre, "LayoutForItems", {0, 0}, {0, -69.4f});
    GameObject* plus = SceneBuilding::rect(offre, "PlusSuperOrMega", {40, 40}, {});
    LevelPopUps::Texte(plus, "Plus", {40, 40}, {}, 40, LevelPopUps::Brun(), false)->setText("+");
    plus->SetActive(false);
    p->PlusSuperOrMega = plus;
    p->Continuer = LevelPopUps::Texte(&root, "Continuer", {480, 50}, {0, -140}, 34, LevelPopUps::Brun(), false);
    platform::ui::RichTextLabel* prix = nullptr;
    // The button is centred at -300 + 80 = -220. Bouton hands its label back through prix, and
    // UpdateView writes the price there.
    p->MyButton = LevelPopUps::Bouton(&root, "BoutonAcheter", {300, 90}, {0, -kTaille.y / 2 + 80},
                                      BoutonColors::VERT, BoutonIcones::GEM, &prix);
    p->BoutonAcheterCoups = prix;
    LevelPopUps::BoutonFermer(root, kTaille, *p);
}
