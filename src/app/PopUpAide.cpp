/*
 * Builds and fills the two help pop-ups. Register ties each kind to a builder, which takes the
 * generic dialog layout, swaps its PopUpDialogue for a PopUpAide holding the same references, and
 * draws pieces on board cells under the text. When the pop-up is shown, UpdateView copies the
 * request's title and text into the labels.
 */
#include "app/PopUpAide.h"

#include <string>

#include "app/DataPopUp_Aide1.h"
#include "app/DataPopUp_Aide2.h"
#include "app/PopUpDialogue.h"
#include "app/PopUpTemplates.h"
#include "app/ShellTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlaceholderArt.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/SceneBuilding.h"

namespace PopUps {

namespace {
void construire(platform::GameObject& root) {
    ShellTemplates::BuildDialogue(root, false);
    auto* d = root.getComponent<PopUpDialogue>();
    auto* a = root.addComponent<PopUpAide>();
    // The references are copied before the dialog component is destroyed. Removing it at once
    // leaves PopUpAide as the pop-up component that PopUpsManager finds on this object.
    if (d) {
        a->titre = d->titre;
        a->texte = d->texte;
        a->groupeTitre = d->groupeTitre;
        a->boutonClose = d->boutonClose;
        if (auto* t2 = d->texte2.get()) t2->gameObject().SetActive(false);
        root.engine().destroyImmediate(d);
    }
    // The dialog's empty button row stays hidden: the close button answers.
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (auto* c = root.child(i); c && c->name() == "Boutons") c->SetActive(false);
}

// The picture under the text, where the dialog's button row would be: the
// pieces of the help's move, each on a board cell.
platform::GameObject* illustration(platform::GameObject& root) {
    platform::GameObject* o = SceneBuilding::rect(&root, "Illustration", {540, 100}, {0, 86});
    auto& rt = platform::ui::RectTransform::of(*o);
    rt.setAnchors({0.5f, 0}, {0.5f, 0});
    return o;
}

// k serves to name the cell and x is its offset inside the picture. Raycasts are off on both
// images so that the picture does not take clicks.
void piece(platform::GameObject* parent, int k, float x, const std::string& sprite, bool caseRose) {
    platform::GameObject* c = SceneBuilding::rect(parent, "Case" + std::to_string(k), {84, 84}, {x, 0});
    SceneBuilding::addImage(c, caseRose ? platform::ArtCatalog::boardJellySprite(true, 0) : "ui/white",
                            caseRose ? platform::ui::Color::white() : SceneBuilding::rgb(225, 205, 175))
        ->setRaycastTarget(false);
    SceneBuilding::addImage(SceneBuilding::rect(c, "Piece", {72, 72}, {}), sprite)->setRaycastTarget(false);
}

// Help 1: three pieces of a colour lined up, their cells turned pink.
void construireAide1(platform::GameObject& root) {
    construire(root);
    platform::GameObject* o = illustration(root);
    // The cells land at x = -92, 0 and 92; being 84 wide, they leave gaps of 8.
    for (int k = 0; k < 3; ++k) piece(o, k, (k - 1) * 92.f, platform::ArtCatalog::pieceSprite(3, 1), true);
}

// Help 2: four pieces lined up make a striped piece.
void construireAide2(platform::GameObject& root) {
    construire(root);
    platform::GameObject* o = illustration(root);
    // The four cells land at x = -230, -138, -46 and 46, which leaves room for the equals sign at
    // 150 and the result at 225.
    for (int k = 0; k < 4; ++k) piece(o, k, -230.f + k * 92.f, platform::ArtCatalog::pieceSprite(4, 1), false);
    SceneBuilding::addLabel(SceneBuilding::rect(o, "Egal", {70, 84}, {150, 0}), "=", 56,
                            SceneBuilding::rgb(120, 70, 30), false, "")
        ->setRaycastTarget(false);
    piece(o, 4, 225.f, platform::ArtCatalog::pieceSprite(4, 2), false);
}

// A template lets both record types share this code through their titre and texte fields; a
// missing label is skipped.
template <class R>
void montrer(PopUpAide& p, const R& r) {
    if (auto* t = p.titre.get()) t->setText(r.titre);
    if (auto* t = p.texte.get()) t->setText(r.texte);
}
}  // namespace

void PopUpAide::UpdateView() {
    // The record's real type picks the texts, and a request of another type leaves the labels as
    // they were.
    if (auto* a1 = dynamic_cast<DataPopUp_Aide1*>(datapopup.get()))
        montrer(*this, *a1);
    else if (auto* a2 = dynamic_cast<DataPopUp_Aide2*>(datapopup.get()))
        montrer(*this, *a2);
    PopUpStandard::UpdateView();
}

void PopUpAide::Register() {
    // The record type given here is what NewRequest creates, and UpdateView's casts depend on it.
    PopUpTemplates::Register<DataPopUp_Aide1>(KindOfPopup::Aide1, "PopUpAide1", &construireAide1);
    PopUpTemplates::Register<DataPopUp_Aide2>(KindOfPopup::Aide2, "PopUpAide2", &construireAide2);
}

}  // namespace PopUps
