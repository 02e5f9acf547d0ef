/*
 * Fills three winners' places from the server's raw objects, then completes each one as answers
 * come in. InitialisationAffichage resets the places, reads each object's id and jackpot, and asks
 * for the profile; the profile sets the name and starts the avatar's load, whose arrival hides the
 * loading mark. Answers find their place through one bound method per place. Two pieces of state
 * decide whether an answer still counts: params_popup, null once the pop-up is disposed of, and
 * idsDemandes_, the id each place waits for.
 */
#include "social/PopupRankingGagnant.h"

#include "app/PopUpTemplates.h"
#include "foundation/ConversionError.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/ExtensionsMethods.h"
#include "home/TexteBrut.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/JsonAccess.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ConcoursPopUpsArt.h"
#include "social/FacebookController.h"
#include "social/SocialPopUpsArt.h"
#include "ui/BoutonBase.h"
#include "ui/Tirelire.h"

using platform::Callback;
using platform::GameObject;
using SceneBuilding::rect;
using Utilities::ExtensionsDico;

namespace {
std::string libelle(int id) { return ModelTexte::GetTexte(id).value_or(""); }

using Retour = platform::Delegate<const AmiFBPtr&>;
// The bound method receives no index, so the place is carried by the method itself: 0 gives
// DataJoueurReceived1, and whatever is neither 0 nor 1 falls to the third place.
Retour retourProfil(PopupRankingGagnant* p, int k) {
    switch (k) {
        case 0: return Retour::bind<&PopupRankingGagnant::DataJoueurReceived1>(p);
        case 1: return Retour::bind<&PopupRankingGagnant::DataJoueurReceived2>(p);
        default: return Retour::bind<&PopupRankingGagnant::DataJoueurReceived3>(p);
    }
}
// Rebuilt at each use: adding and removing a listener must both go through here with the same k to
// name the same method.
ImageLoader::OnComplete retourImage(PopupRankingGagnant* p, int k) {
    switch (k) {
        case 0: return ImageLoader::OnComplete::bind<&PopupRankingGagnant::ImageLoaded1>(p);
        case 1: return ImageLoader::OnComplete::bind<&PopupRankingGagnant::ImageLoaded2>(p);
        default: return ImageLoader::OnComplete::bind<&PopupRankingGagnant::ImageLoaded3>(p);
    }
}
}  // namespace

void PopupRankingGagnant::Register() {
    PopUpTemplates::Register<DataPopup_RankingGagnant>(KindOfPopup::RankingGagnant, TEMPLATE,
                                                       [](GameObject& r) { Build(r); });
}

void PopupRankingGagnant::Build(GameObject& root) {
    using namespace SocialPopUpsArt;
    const platform::ui::Vec2 taille{660, 720};
    Cadre c = cadre(root, taille);
    auto* t = label(rect(&root, "Texte", {560, 110}, {0, taille.y / 2 - 140}), 18, 28, BRUN, true);
    t->setRaycastTarget(false);

    auto* p = root.addComponent<PopupRankingGagnant>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->texte = t;
    // Its own close button: a click during the show does nothing.
    p->bouton_close = c.close->getComponent<BoutonBase>();
    for (int k = 0; k < NB_PLACES; ++k) {
        // The centres fall at y 110, -40 and -190: a step of 150 for places 130 high leaves 20
        // between them.
        const auto pl = ConcoursPopUpsArt::place(root, k + 1, {580, 130}, {0, 110 - static_cast<float>(k) * 150});
        p->loading[k] = pl.loading;
        p->image[k] = pl.image;
        p->nomJoueur[k] = pl.nom;
        p->tirelire[k] = pl.tirelire;
    }
}

// Returns a reference, hence the static empty value for when there is no request.
const std::optional<platform::Json>& PopupRankingGagnant::donnees(int k) const {
    static const std::optional<platform::Json> aucune;
    if (!params_popup) return aucune;
    switch (k) {
        case 0: return params_popup->data_gagnant;
        case 1: return params_popup->data_gagnant2;
        default: return params_popup->data_gagnant3;
    }
}

void PopupRankingGagnant::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    // Must come first: it unsubscribes from the previous opening's profiles while ami still holds
    // them.
    lacherImages();
    params_popup = std::dynamic_pointer_cast<DataPopup_RankingGagnant>(request);
    if (!params_popup) {
        params_popup = std::make_shared<DataPopup_RankingGagnant>();
        request = params_popup;
    }
    for (int k = 0; k < NB_PLACES; ++k) {
        if (auto* l = loading[k].get()) l->SetActive(true);
        if (auto* im = image[k].get()) {
            ExtensionsMethods::DestroyTexture(im);
            auto col = im->color();
            col.a = 0;
            im->setColor(col);
        }
        if (auto* n = nomJoueur[k].get()) n->setText("");
        idsDemandes_[k].clear();
        const auto& d = donnees(k);
        // A place without data keeps its loading mark and an empty name.
        if (!d || !d->is_object()) continue;
        const platform::Json* o = &*d;
        // The places are the server's raw objects: an unreadable value is skipped.
        try {
            if (platform::jsonMember(o, "idfb")) idsDemandes_[k] = ExtensionsDico::GetString(o, "idfb", "");
        } catch (const Utilities::ConversionError&) {
            idsDemandes_[k].clear();
        }
        // The id is stored before the request goes out, because dataJoueurReceived compares the
        // answer with it.
        if (!idsDemandes_[k].empty()) FacebookController::GetFBUserDatas(idsDemandes_[k], retourProfil(this, k));
        // Read apart from the id, so that an unreadable jackpot does not cost the place its
        // profile, nor the reverse.
        try {
            if (platform::jsonMember(o, "cagnotte"))
                if (auto* t = tirelire[k].get()) t->SetTirelire(ExtensionsDico::GetInt(o, "cagnotte", 0));
        } catch (const Utilities::ConversionError&) {
        }
    }
    if (auto* b = bouton_close.get()) {
        // An opening not preceded by DisposePopup would otherwise leave two calls of
        // OnCloseClicked per click.
        b->RemoveClickListeners();
        b->AddClickListener(Callback::bind<&PopupRankingGagnant::OnCloseClicked>(this));
    }
    PopUpStandard::InitialisationAffichage(std::move(request));
}

void PopupRankingGagnant::UpdateView() {
    PopUpStandard::UpdateView();
    if (auto* t = titre.get()) t->setText(libelle(ModelTexte::POPUP_GAGNANT_CONCOURS_TITRE));
    if (auto* t = texte.get()) t->setText(libelle(ModelTexte::POPUP_GAGNANT_CONCOURS_TEXTE));
}

void PopupRankingGagnant::OnCloseClicked() {
    if (PopupReady()) Hide();
}

void PopupRankingGagnant::dataJoueurReceived(int k, const AmiFBPtr& a) {
    // A profile for another opening, or after this one went, is not shown.
    if (!a || !params_popup || a->idfb != idsDemandes_[k]) return;
    // Another profile object for the same id replaces the old one, which must then stop reporting
    // its image here.
    if (ami[k] && ami[k] != a) ami[k]->RemoveOnImageLoaded(retourImage(this, k));
    ami[k] = a;
    // Names come from the social network: nothing in them may read as a tag.
    if (auto* n = nomJoueur[k].get()) n->setText(TexteBrut(a->nom));
    a->LoadImage(retourImage(this, k));
}

void PopupRankingGagnant::imageLoaded(int k, const TexturePtr& t) {
    if (!params_popup || !t) return;
    if (auto* l = loading[k].get()) l->SetActive(false);
    if (auto* im = image[k].get()) ExtensionsMethods::ChangerTexture(im, t, true, true);
}

// The listener goes before the profile is released, since the profile is needed to remove it.
// Clearing the ids also makes a late profile fail the comparison in dataJoueurReceived.
void PopupRankingGagnant::lacherImages() {
    for (int k = 0; k < NB_PLACES; ++k) {
        if (ami[k]) ami[k]->RemoveOnImageLoaded(retourImage(this, k));
        ami[k].reset();
        idsDemandes_[k].clear();
        if (auto* im = image[k].get()) ExtensionsMethods::DestroyTexture(im);
    }
}

void PopupRankingGagnant::DisposePopup() {
    lacherImages();
    if (auto* b = bouton_close.get()) b->RemoveClickListeners();
    // From here on dataJoueurReceived and imageLoaded ignore whatever still arrives.
    params_popup.reset();
    PopUpStandard::DisposePopup();
}

void PopupRankingGagnant::OnDestroy() { lacherImages(); }
