/*
 * Shows a promotion whose picture must be downloaded first, and makes sure its follow-up is
 * settled however it ends. UpdateView starts the download and ImageLoadComplete shows the pop-up,
 * while Update counts the wait, refreshes the countdown and closes when either runs out. The
 * buttons go through Repondre and every ending goes through Hide, which falls back on the
 * request's own follow-up when no answer has set suite_. The overlay flag is shared by the closing
 * paths, and whichever comes first lowers the overlay.
 */
#include "shop/PopUp_PromoOffer.h"

#include <utility>

#include "app/PopUpTemplates.h"
#include "app/ScreenLoader.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Logger.h"
#include "foundation/Texte.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "shop/ComportementBoutique.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

BoutonBase* boutonDe(GameObject* o) { return o ? o->getComponent<BoutonBase>() : nullptr; }

Color jaune() { return rgb(255, 230, 0); }

}  // namespace

void PopUp_PromoOffer::Build(GameObject& root) {
    constexpr float kLargeur = 440, kHauteur = 560;
    RectTransform::of(root).setSizeDelta({kLargeur, kHauteur});
    root.addComponent<platform::ui::CanvasGroup>();
    SceneBuilding::addImage(stretched(&root, "Fond"), "panel/popup");
    GameObject* cadre = rect(&root, "Cadre", {400, 330}, {0, 85});
    SceneBuilding::addImage(cadre, "ui/white", rgb(60, 30, 90));
    GameObject* imageObj = stretched(cadre, "Image");
    SceneBuilding::inset(imageObj, 6, 6);
    auto* img = imageObj->addComponent<platform::ui::Image>();
    img->setRaycastTarget(false);

    GameObject* bande = rect(&root, "Reste", {360, 44}, {0, -115});
    SceneBuilding::addImage(bande, "ui/white", rgb(60, 30, 90, 0.85f));
    GameObject* resteObj = stretched(bande, "Texte");
    SceneBuilding::inset(resteObj, 16, 4);
    auto* reste = SceneBuilding::fitSizes(SceneBuilding::addLabel(resteObj, "", 24, Color::white(), false), 12, 24,
                                          false);

    RichTextLabel* tAchat = nullptr;
    RichTextLabel* tRefus = nullptr;
    // Both buttons sit at y = -560 / 2 + 58 = -222 and so follow a change of kHauteur; the frame
    // and the countdown band have fixed positions and do not.
    GameObject* refus = SceneBuilding::dialogButton(&root, "BoutonRefus", {180, 70}, {-100, -kHauteur / 2 + 58}, true,
                                                    &tRefus);
    boutonDe(refus)->color = BoutonColors::ROUGE;
    refus->SetActive(true);
    GameObject* achat = SceneBuilding::dialogButton(&root, "BoutonAchat", {180, 70}, {100, -kHauteur / 2 + 58}, true,
                                                    &tAchat);
    boutonDe(achat)->color = BoutonColors::VERT;
    achat->SetActive(true);

    auto* p = root.addComponent<PopUp_PromoOffer>();
    p->image = img;
    p->txt_reste = reste;
    p->txtAchat = tAchat;
    p->txtRefus = tRefus;
    p->btn_achat = achat;
    p->btn_refus = refus;
}

void PopUp_PromoOffer::Register() {
    PopUpTemplates::Register<DataPopUp_PromoOffer>(KindOfPopup::PromoOffers, TEMPLATE, [](GameObject& r) { Build(r); });
}

// Without a server text the pattern is "{reste}" alone, so the bare time is still shown.
std::string PopUp_PromoOffer::TexteReste(std::int64_t s) {
    return Texte::Replace(ModelTexte::GetTexte(ModelTexte::PROMO_RESTE).value_or("{reste}"), {"{reste}"},
                          {Texte::ToCoCTime(s, 2)});
}

void PopUp_PromoOffer::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    targetScale = 1.3f;
    // A request of another type, or none, is replaced by an empty one, so the rest of the opening
    // has parameters to read.
    params_popup = std::dynamic_pointer_cast<DataPopUp_PromoOffer>(request);
    if (!params_popup) {
        params_popup = std::make_shared<DataPopUp_PromoOffer>();
        request = params_popup;
    }
    suite_ = false;
    // A new opening: the last one's end no longer holds.
    bDisapearing = bDisapeared = false;
    // Forgetting the last text makes the first countdown update write the label even when the new
    // offer shows the same time.
    prevReste.clear();
    attenteImage_ = 0;
    AbsPopUp2::InitialisationAffichage(std::move(request));
}

void PopUp_PromoOffer::UpdateView() {
    auto* p = params_popup.get();
    if (!p) return;
    if (txtAchat) txtAchat->setText(p->texteBouton);
    if (txtRefus) txtRefus->setText(p->texteBouton2);
    if (auto* b = boutonDe(btn_achat.get())) {
        // UpdateView can run again on a refresh; without removing the old listener first, one tap
        // would call Achete several times.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&PopUp_PromoOffer::Achete>(this));
    }
    if (auto* b = boutonDe(btn_refus.get())) {
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&PopUp_PromoOffer::Refuse>(this));
    }
    majCompteur();
    // A refresh while the same picture is still on its way keeps its download
    // and its bounded wait; only a new picture starts them again.
    if (imgLoaded != p->urlImage) {
        imgLoadedOK = false;
        readyToShow = false;
        attenteImage_ = 0;
        imgLoaded = p->urlImage;
        // DisposePopup disposes the loader but keeps the pointer, so a pop-up opened again needs a
        // new one.
        if (!imgLoader || imgLoader->Disposed()) imgLoader = std::make_unique<ImageLoader>();
        imgLoader->Clear();
        // Cached on disk under a hashed name, started at once.
        imgLoader->AddToLoad(imgLoaded, ImageLoader::OnComplete::bind<&PopUp_PromoOffer::ImageLoadComplete>(this), {},
                             true, false, true, false);
    }
}

void PopUp_PromoOffer::majCompteur() {
    auto* p = params_popup.get();
    if (!p || !txt_reste) return;
    const std::int64_t s = ModelPrincipal::GetTempsRestantTo(p->fin);
    // With 6 seconds left the label is still written; at 5 it keeps its last text, and Update
    // closes the pop-up.
    if (s < SECONDES_FIN) return;
    const std::string t = TexteReste(s);
    // The label is touched only when its text changes, not on every frame. The colour is set at
    // the same moment: white at 60 seconds, yellow from 59.
    if (t == prevReste) return;
    prevReste = t;
    txt_reste->setText(t);
    txt_reste->setColor(Urgent(s) ? jaune() : Color::white());
}

void PopUp_PromoOffer::Update() {
    AbsPopUp2::Update();
    if (!params_popup || bDisapearing || bDisapeared) return;
    if (!readyToShow) {
        // The wait adds up frame times only until the picture is ready. At 0.05 s a frame it
        // passes the 15 s limit after about 300 frames.
        attenteImage_ += static_cast<float>(gameObject().engine().time().deltaTime);
        if (attenteImage_ > ATTENTE_IMAGE_MAX) {
            Logger::LogError("[PopUp_PromoOffer] picture never came, closed unseen");
            fermerSansMontrer();
            return;
        }
    }
    if (ModelPrincipal::GetTempsRestantTo(params_popup->fin) < SECONDES_FIN) {
        Hide();
        return;
    }
    majCompteur();
}

void PopUp_PromoOffer::ImageLoadComplete(const TexturePtr& texture) {
    // A picture may arrive after the pop-up was closed or disposed; it must not show it again.
    if (!params_popup || bDisapearing || bDisapeared) return;
    if (!texture) {
        fermerSansMontrer();
        return;
    }
    imgLoadedOK = true;
    ExtensionsMethods::ChangerTexture(image.get(), texture, true, true);
    // The picture is in place and the flag is up before Show, which also ends the wait counted in
    // Update.
    readyToShow = true;
    Show();
}

void PopUp_PromoOffer::fermerSansMontrer() {
    readyToShow = true;
    // The flag drops before the overlay does, so the Hide below finds it cleared and does not
    // lower the overlay a second time.
    if (overlayFromReadyToShow) {
        overlayFromReadyToShow = false;
        ScreenLoader::HideOverlay();
    }
    Hide();
}

void PopUp_PromoOffer::apres(Callback action) {
    // Set even when the action is empty: declining an offer that has no follow-up is still an
    // answer, and Hide must not add another. An existing close step is kept and the action runs at
    // once; otherwise the action becomes the close step.
    suite_ = true;
    if (!action || !datapopup) return;
    if (datapopup->onClose)
        action();
    else
        datapopup->onClose = std::move(action);
}

void PopUp_PromoOffer::boutiqueApres() {
    apres(Callback::bindStatic<&ComportementBoutique::AfficherBoutiqueFromPopupPromo>());
}

// Buys nothing by itself: the answer leads to the shop panel, and the pop-up hides only if
// Repondre returns true.
void PopUp_PromoOffer::Achete() {
    if (!PopupReady()) return;
    reponse_ = Callback::bind<&PopUp_PromoOffer::boutiqueApres>(this);
    if (Repondre(reponse_, false)) Hide();
}

void PopUp_PromoOffer::Refuse() {
    if (!PopupReady() || !params_popup) return;
    // The follow-up is picked at the tap, but the second form reads the parameters only when it
    // runs, hence its own null test: DisposePopup may have released them by then.
    if (params_popup->showBoutiqueAfterDismiss)
        reponse_ = Callback::bind<&PopUp_PromoOffer::boutiqueApres>(this);
    else
        reponse_ = Callback::lambda([this] { apres(params_popup ? params_popup->after : Callback{}); });
    if (Repondre(reponse_, false)) Hide();
}

void PopUp_PromoOffer::Hide() {
    // A second call while closing does nothing, which keeps the follow-up from being run or set
    // twice.
    if (bDisapearing || bDisapeared) return;
    // Gone without a choice (its time ran out, its picture never came): the
    // follow-up still runs, so an opening that waits on it is never stranded.
    if (!suite_ && params_popup) apres(params_popup->after);
    if (overlayFromReadyToShow) {
        overlayFromReadyToShow = false;
        ScreenLoader::HideOverlay();
    }
    AbsPopUp2::Hide();
}

void PopUp_PromoOffer::DisposePopup() {
    // Released first: from here on Update and ImageLoadComplete stop at their guards.
    params_popup.reset();
    if (auto* b = boutonDe(btn_achat.get())) b->RemoveClickListeners();
    if (auto* b = boutonDe(btn_refus.get())) b->RemoveClickListeners();
    if (imgLoader) imgLoader->Dispose();
    // The texture is destroyed below, so the remembered address must go too; otherwise reopening
    // the same offer would look already loaded and never fetch its picture.
    imgLoaded.clear();
    imgLoadedOK = false;
    readyToShow = true;
    if (image) ExtensionsMethods::DestroyTexture(image.get());
    if (overlayFromReadyToShow) {
        overlayFromReadyToShow = false;
        ScreenLoader::HideOverlay();
    }
    AbsPopUp2::DisposePopup();
}

void PopUp_PromoOffer::OnDestroy() {
    if (imgLoader) imgLoader->Dispose();
    // The overlay does not belong to this object and would stay up, blocking input, if the pop-up
    // were destroyed while waiting. After DisposePopup the flag is already down and nothing is
    // lowered again.
    if (overlayFromReadyToShow) {
        overlayFromReadyToShow = false;
        ScreenLoader::HideOverlay();
    }
}
