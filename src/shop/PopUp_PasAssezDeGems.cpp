/*
 * Builds the not-enough-gems pop-up in code and ties it to its request. Register links the
 * request's kind to Build, which makes the widgets and wires them into the component.
 * InitialisationAffichage then keeps the typed request, UpdateView fills the texts and listeners
 * from it, and DisposePopup undoes this. A recharge goes through ActionRecharger, which changes
 * the request's close callback rather than opening the shop itself, so the shop follows the
 * pop-up's closing.
 */
#include "shop/PopUp_PasAssezDeGems.h"

#include <algorithm>
#include <string>

#include "app/PopUpTemplates.h"
#include "match3/view/ShowGems.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using platform::ui::Vec2;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

// The text shrinks from max towards min to fit its box. Raycasts are off so that a label does not
// catch the taps meant for what lies under it.
RichTextLabel* label(GameObject* o, float min, float max, Color color, bool wrap, const std::string& material) {
    auto* l = o->addComponent<RichTextLabel>();
    l->setFontSize(max);
    l->setColor(color);
    l->setAlignment(platform::TextAlign::Center);
    l->setVerticalAlignment(platform::TextVerticalAlign::Middle);
    l->setMaterial(material);
    l->setRaycastTarget(false);
    l->setAutoSize(true);
    l->setFontSizeRange(min, max);
    l->setWordWrap(wrap);
    return l;
}

// For a stretched child: the same margin is taken from both sides, so 30 and 10 in the 480 by 90
// title group leave 420 by 70.
void inset(GameObject* o, float x, float y) {
    auto& r = RectTransform::of(*o);
    r.setOffsetMin({x, y});
    r.setOffsetMax({-x, -y});
}

// A skinned button in one of the button colours, awake, with its label.
GameObject* bouton(GameObject* parent, const std::string& name, Vec2 size, Vec2 pos, int couleur,
                   RichTextLabel** texte) {
    GameObject* o = SceneBuilding::dialogButton(parent, name, size, pos, false, texte);
    o->getComponent<BoutonBase>()->SetColor(couleur);
    return o;
}

}  // namespace

void PopUp_PasAssezDeGems::Build(GameObject& root) {
    // Positions are derived from these two sizes: the header sits at y = 210, the recharge button
    // at y = -160 and the close button at (270, 210).
    constexpr float kLargeur = 600, kHauteur = 460;
    RectTransform::of(root).setSizeDelta({kLargeur, kHauteur});
    root.addComponent<platform::ui::CanvasGroup>();
    SceneBuilding::addImage(stretched(&root, "Fond"), "panel/popup");
    GameObject* groupe = rect(&root, "GroupeTitre", {480, 90}, {0, kHauteur / 2 - 20});
    SceneBuilding::addImage(groupe, "panel/header");
    GameObject* titreObj = stretched(groupe, "Titre");
    inset(titreObj, 30, 10);
    auto* titre = label(titreObj, 20, 40, Color::white(), false, "BubCyrilic_OutlineShadow");

    label(rect(&root, "IconeGem", {110, 90}, {0, 90}), 40, 72, Color::white(), false, "")->setText("<sprite=5>");
    GameObject* bulle = rect(&root, "Bulle", {520, 120}, {0, -25});
    SceneBuilding::addImage(bulle, "ui/white", rgb(247, 229, 200));
    GameObject* bulleTexte = stretched(bulle, "Texte");
    inset(bulleTexte, 20, 10);
    auto* tBulle = label(bulleTexte, 14, 28, rgb(70, 40, 20), true, "");

    // Filled by bouton through its last argument, and needed below for the text that UpdateView
    // sets.
    RichTextLabel* tRecharger = nullptr;
    GameObject* recharger = bouton(&root, "BoutonRecharger", {320, 84}, {0, -kHauteur / 2 + 70}, BoutonColors::VERT,
                                   &tRecharger);

    RichTextLabel* croix = nullptr;
    GameObject* fermer =
        bouton(&root, "BoutonClose", {76, 76}, {kLargeur / 2 - 30, kHauteur / 2 - 20}, BoutonColors::CLOSE, &croix);
    // The helper has set the colour alone; this second call adds the small variant.
    fermer->getComponent<BoutonBase>()->SetColor(BoutonColors::CLOSE, BoutonColors::SMALL);
    croix->setText("X");

    // Added once the widgets exist, so that its references can be wired straight away. UpdateView
    // tests them before use, but an unwired one would leave its text or button without content or
    // action.
    auto* p = root.addComponent<PopUp_PasAssezDeGems>();
    p->titre = titre;
    p->groupeTitre = groupe;
    p->texte = tBulle;
    p->texteRecharger = tRecharger;
    p->MyButtonGems = recharger;
    p->boutonClose = fermer;
}

void PopUp_PasAssezDeGems::Register() {
    // The kind must be the one that the DataPopUp_PasAssezDeGems constructor puts in ID.
    PopUpTemplates::Register<DataPopUp_PasAssezDeGems>(KindOfPopup::PasAssezDeGems, TEMPLATE,
                                                       [](GameObject& r) { Build(r); });
}

void PopUp_PasAssezDeGems::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    // A request of another type leaves the typed pointer null: it still goes to the base class,
    // but UpdateView skips this pop-up's own fields. Only a null request is replaced by a default
    // one, whose texts are empty.
    param_PasAssezDeGems = std::dynamic_pointer_cast<DataPopUp_PasAssezDeGems>(request);
    if (!param_PasAssezDeGems && !request) {
        param_PasAssezDeGems = std::make_shared<DataPopUp_PasAssezDeGems>();
        // Both pointers share one object, so what ActionRecharger changes in the typed request is
        // changed in the one given to the base class too.
        request = param_PasAssezDeGems;
    }
    PopUpStandard::InitialisationAffichage(std::move(request));
}

void PopUp_PasAssezDeGems::UpdateView() {
    if (auto* p = param_PasAssezDeGems.get()) {
        if (titre) titre->setText(p->titre);
        if (texte) texte->setText(p->texte);
        // Copied out of the request, so that hiding the gem panel does not depend on the request
        // still being held.
        M3 = p->FromM3;
        if (texteRecharger) texteRecharger->setText(p->TexteRecharger);
        if (auto* b = MyButtonGems ? MyButtonGems->getComponent<BoutonBase>() : nullptr)
            b->AddClickListener(Callback::bind<&PopUp_PasAssezDeGems::ActionRecharger>(this));
        // The level's gem panel taps as the recharge button does, leaving the pop-ups to it.
        ShowGems::ShowMyGems(Callback::bind<&PopUp_PasAssezDeGems::ActionRecharger>(this), false);
    }
    PopUpStandard::UpdateView();
}

void PopUp_PasAssezDeGems::ActionRecharger() {
    // A local share of the request, also captured by the step below, keeps it alive even if
    // DisposePopup resets the member first.
    auto p = param_PasAssezDeGems;
    // Taps that come before the pop-up is ready, or after its request was dropped, are ignored.
    if (!p || !PopupReady()) return;
    if (M3) ShowGems::HideMyGems();
    // The recharge takes the close step's place: the shop opens once the
    // pop-up has gone, and the caller hears the end only when the shop closed.
    Callback etape = Callback::lambda([p] {
        // Moving the action into onClose replaces the flow's direct end, which would otherwise run
        // the caller's completion before the shop had opened. Without a recharge action, onClose
        // stays as it was.
        if (p->BoutonRecharger) p->onClose = std::move(p->BoutonRecharger);
        // Emptied so that running the step again cannot overwrite onClose with a moved-from
        // callback.
        p->BoutonRecharger = {};
    });
    Repondre(etape, true);
}

void PopUp_PasAssezDeGems::DisposePopup() {
    if (M3) ShowGems::HideMyGems();
    param_PasAssezDeGems.reset();
    // The listener is bound to this pop-up, so it is removed before the base class disposes of the
    // rest.
    if (auto* b = MyButtonGems ? MyButtonGems->getComponent<BoutonBase>() : nullptr) b->RemoveClickListeners();
    PopUpStandard::DisposePopup();
}
