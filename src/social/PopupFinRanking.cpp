/*
 * Shows a waiting message that the player cannot dismiss, and lets other code close it.
 * InitialisationAffichage publishes the pop-up in the static Instance, ForceHide hides whatever
 * Instance points to, and DisposePopup and OnDestroy take the pointer back.
 */
#include "social/PopupFinRanking.h"

#include "app/PopUpTemplates.h"
#include "social/ConcoursPopUpsArt.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/SocialPopUpsArt.h"

using platform::GameObject;
using SceneBuilding::rect;

namespace {
std::string libelle(int id) { return ModelTexte::GetTexte(id).value_or(""); }
}  // namespace

void PopupFinRanking::Register() {
    PopUpTemplates::Register<DataPopup_FinRanking>(KindOfPopup::FinRanking, TEMPLATE, [](GameObject& r) { Build(r); });
}

void PopupFinRanking::Build(GameObject& root) {
    using namespace SocialPopUpsArt;
    const platform::ui::Vec2 taille{600, 440};
    Cadre c = cadre(root, taille);
    auto* t = label(rect(&root, "Texte", {500, 200}, {0, 10}), 20, 32, BRUN, true);
    t->setRaycastTarget(false);
    // The mark stands at y = -440 / 2 + 80 = -140, below the text.
    ConcoursPopUpsArt::marqueAttente(root, {0, -taille.y / 2 + 80});

    auto* p = root.addComponent<PopupFinRanking>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    // No way out: the close button stays hidden.
    c.close->SetActive(false);
    p->texte = t;
}

void PopupFinRanking::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    Instance = this;
    params_popup = std::dynamic_pointer_cast<DataPopup_FinRanking>(request);
    // A null or foreign request is replaced by an empty one, which the base class receives too.
    if (!params_popup) {
        params_popup = std::make_shared<DataPopup_FinRanking>();
        request = params_popup;
    }
    PopUpStandard::InitialisationAffichage(std::move(request));
}

void PopupFinRanking::UpdateView() {
    PopUpStandard::UpdateView();
    if (auto* t = titre.get()) t->setText(libelle(ModelTexte::POPUP_FIN_CONCOURS_TITRE));
    if (auto* t = texte.get()) t->setText(libelle(ModelTexte::POPUP_FIN_CONCOURS_TEXTE));
}

void PopupFinRanking::DisposePopup() {
    // Instance is a raw pointer and must not outlive the pop-up. The comparison matters when a
    // newer pop-up has taken it over: clearing it then would leave ForceHide with nothing to hide.
    if (Instance == this) Instance = nullptr;
    params_popup.reset();
    PopUpStandard::DisposePopup();
}

void PopupFinRanking::ForceHide() {
    if (Instance) Instance->Hide();
}

void PopupFinRanking::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}
