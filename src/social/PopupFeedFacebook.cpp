/*
 * Builds the share preview and carries the player's answer back to the request. Build makes the
 * widgets once for the template; at each show InitialisationAffichage takes the request into
 * params_feed, empties the comment and queues the picture, then UpdateView fills the texts and
 * hooks the buttons. Both buttons go through repondre, which passes Repondre a step that takes the
 * chosen action out of the request. That step holds its own reference to the request, so
 * DisposePopup can drop params_feed without losing the answer.
 */
#include "social/PopupFeedFacebook.h"

#include <algorithm>

#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "foundation/ExtensionsMethods.h"
#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "social/SocialPopUpsArt.h"
#include "ui/SceneBuilding.h"

using platform::Callback;
using platform::GameObject;
using platform::ui::Color;
using platform::ui::RectTransform;
using platform::ui::Vec2;
using SceneBuilding::addImage;
using SceneBuilding::inset;
using SceneBuilding::rect;
using SceneBuilding::rgb;
using SceneBuilding::stretched;

namespace {

// An id without a text gives an empty string, so a label goes blank instead of failing.
std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }

const Color kBrun = SocialPopUpsArt::BRUN;

constexpr auto bouton = &SceneBuilding::colouredButton;

// Changes the opacity alone and keeps the colour; a null image is accepted, so callers can pass
// what a reference gives.
void alpha(platform::ui::Image* im, float a) {
    if (!im) return;
    auto c = im->color();
    c.a = a;
    im->setColor(c);
}

}  // namespace

void PopupFeedFacebook::Build(GameObject& root) {
    constexpr Vec2 kTaille{660, 820};
    SocialPopUpsArt::Cadre c = SocialPopUpsArt::cadre(root, kTaille, 20, 40);

    // The post as the network shows it: picture above its title and text.
    GameObject* post = rect(&root, "Post", {580, 470}, {0, 90});
    addImage(post, "ui/white", rgb(255, 252, 245));
    GameObject* cadre = rect(post, "CadreImage", {560, 290}, {0, 80});
    addImage(cadre, "ui/white", rgb(205, 180, 150))->setRaycastTarget(false);
    // Same 560 x 290 as the frame behind it, so the frame's colour fills the place while the
    // picture is transparent.
    auto* image = addImage(rect(cadre, "ImageFeed", {560, 290}, {}), "ui/white");
    image->setRaycastTarget(false);
    GameObject* texteObj = rect(post, "TexteFeed", {540, 150}, {0, -150});
    auto* txt = SceneBuilding::fitSizes(SceneBuilding::addLabel(texteObj, "", 30, kBrun, true, ""), 16, 30, true);
    txt->setAlignment(platform::TextAlign::Left);

    GameObject* champ = rect(&root, "Commentaire", {580, 90}, {0, -205});
    addImage(champ, "ui/white", rgb(247, 229, 200));
    GameObject* saisieObj = stretched(champ, "Texte");
    inset(saisieObj, 20, 8);
    auto* saisie = SceneBuilding::addLabel(saisieObj, "", 26, kBrun, true, "");
    saisie->setAlignment(platform::TextAlign::Left);
    GameObject* phObj = stretched(champ, "Placeholder");
    inset(phObj, 20, 8);
    auto* ph = SceneBuilding::addLabel(phObj, "", 26, rgb(150, 120, 95), true, "");
    ph->setAlignment(platform::TextAlign::Left);
    auto* field = champ->addComponent<platform::ui::InputField>();
    field->setTextComponent(saisie);
    field->setPlaceholder(phObj);
    field->setCharacterLimit(300);

    // Both buttons sit at y = -820 / 2 + 72 = -338, 150 units either side of the middle.
    BoutonBase* oui = bouton(&root, "BoutonOui", {270, 84}, {150, -kTaille.y / 2 + 72}, BoutonColors::BLEU);
    BoutonBase* non = bouton(&root, "BoutonNon", {270, 84}, {-150, -kTaille.y / 2 + 72}, BoutonColors::ROUGE);

    auto* p = root.addComponent<PopupFeedFacebook>();
    p->titre = c.titre;
    p->groupeTitre = c.groupe;
    p->boutonClose = c.close;
    p->boutonOui = oui;
    p->boutonNon = non;
    p->txt_commentaire = field;
    p->ph_commentaire = ph;
    p->txt_feed = txt;
    p->img_feed = image;
}

void PopupFeedFacebook::Register() {
    PopUpTemplates::Register<DataPopup_FeedFacebook>(KindOfPopup::FacebookFeed, TEMPLATE,
                                                     [](GameObject& r) { Build(r); });
}

void PopupFeedFacebook::InitialisationAffichage(std::shared_ptr<DataPopUp> request) {
    // A null request or one of another type gives a null cast. An empty request then stands in,
    // and request is replaced too, so the base class works on the same object as params_feed.
    params_feed = std::dynamic_pointer_cast<DataPopup_FeedFacebook>(request);
    if (!params_feed) {
        params_feed = std::make_shared<DataPopup_FeedFacebook>();
        request = params_feed;
    }
    // UpdateView dereferences feedData without a test and relies on this line.
    if (!params_feed->feedData) params_feed->feedData = std::make_shared<ModelFBFeed>();
    if (auto* f = txt_commentaire.get()) f->setText("");
    // Transparent until a picture arrives: with an empty url or a failed download just the frame
    // shows.
    alpha(img_feed.get(), 0);
    // The queue outlives a close: DisposePopup takes out this pop-up's callback, and OnDestroy
    // releases the queue itself.
    if (!imageLoader) imageLoader = std::make_unique<ImageLoader>();
    const std::string& url = params_feed->feedData->picture;
    if (!url.empty())
        imageLoader->AddToLoad(url, ImageLoader::OnComplete::bind<&PopupFeedFacebook::imageRecue>(this), {}, true,
                               false, true);
    PopUpStandard::InitialisationAffichage(std::move(request));
}

// Receives the picture queued by InitialisationAffichage. The size test alone would not do: a 1 x
// 1 picture that has a name is still shown.
void PopupFeedFacebook::imageRecue(const TexturePtr& t) {
    // The queue hands a blank 1 x 1 picture for a failed download: no picture.
    if (!t || (t->width() == 1 && t->height() == 1 && t->name().empty())) return;
    ExtensionsMethods::ChangerTexture(img_feed.get(), t, true, true);
}

void PopupFeedFacebook::UpdateView() {
    if (params_feed) {
        if (titre) titre->setText(params_feed->titre);
        if (auto* ph = ph_commentaire.get()) ph->setText(texte(ModelTexte::POPUP_FEED_COMMENT_PLACEHOLDER));
        const auto& f = *params_feed->feedData;
        // The name stands in bold above the description, which is drawn at 70% of the label's
        // size: 21 when the label is at 30.
        if (auto* t = txt_feed.get())
            t->setText("<b>" + f.name + "</b><br><size=70%>" + f.description + "</size>");
        if (auto* b = boutonOui.get()) {
            b->SetText(texte(ModelTexte::POPUP_FEED_BTN_FEED_FEED));
            // Cleared before adding, so a second UpdateView does not make one click answer twice.
            b->RemoveClickListeners();
            b->AddClickListener(Callback::bind<&PopupFeedFacebook::OnOui>(this));
        }
        if (auto* b = boutonNon.get()) {
            b->SetText(texte(ModelTexte::FERMER));
            b->RemoveClickListeners();
            b->AddClickListener(Callback::bind<&PopupFeedFacebook::OnNon>(this));
        }
    }
    PopUpStandard::UpdateView();
}

void PopupFeedFacebook::OnOui() { repondre(true); }
void PopupFeedFacebook::OnNon() { repondre(false); }

// The common path of both buttons. Once DisposePopup has dropped the request, a late click does
// nothing.
void PopupFeedFacebook::repondre(bool partager) {
    if (!params_feed) return;
    auto p = params_feed;
    // Written before the step is handed over, so the comment, without its tags, is already in
    // feedData when the action runs. Closing leaves the message untouched.
    if (partager && txt_commentaire && p->feedData) p->feedData->message = Texte::RemoveHTMLTags(txt_commentaire->text());
    // The action waits for the close: the request's onClose runs it then.
    Callback etape = Callback::lambda([p, partager] {
        // One action is taken and both slots are emptied, so an answered request cannot be
        // answered again.
        Callback action = partager ? std::move(p->DoFeed) : std::move(p->CancelFeed);
        p->DoFeed = {};
        p->CancelFeed = {};
        if (!action) return;
        // An onClose the request already has is not overwritten: the action then runs right here.
        // Otherwise it takes the free slot and waits there for the close.
        if (p->onClose)
            action();
        else
            p->onClose = std::move(action);
    });
    Repondre(etape, true);
}

void PopupFeedFacebook::DisposePopup2(bool fromForceClose, bool clear) {
    // Copied before the base call because DisposePopup resets params_feed, and the request is
    // still needed afterwards.
    auto p = params_feed;
    // A request still in the queue will be shown again, so it must keep its actions; the search
    // compares pointers, not contents.
    const bool revient = p && std::find(PopUpsManager::MyQueue.begin(), PopUpsManager::MyQueue.end(),
                                        std::static_pointer_cast<DataPopUp>(p)) != PopUpsManager::MyQueue.end();
    PopUpStandard::DisposePopup2(fromForceClose, clear);
    if (fromForceClose && p && !revient) p->Abandonner();
}

void PopupFeedFacebook::DisposePopup() {
    params_feed.reset();
    // Without this, a picture arriving late could land on the pop-up when it already shows another
    // request.
    if (imageLoader) imageLoader->Remove(ImageLoader::OnComplete::bind<&PopupFeedFacebook::imageRecue>(this));
    if (auto* im = img_feed.get()) {
        // Back to the transparent state in which the next show begins, before the texture goes.
        alpha(im, 0);
        ExtensionsMethods::DestroyTexture(im);
    }
    for (auto& b : {boutonOui, boutonNon})
        if (auto* bb = b.get()) bb->RemoveClickListeners();
    PopUpStandard::DisposePopup();
}

void PopupFeedFacebook::OnDestroy() {
    // The object can be destroyed without a DisposePopup first, so the callback is taken out here
    // as well, before the queue is released.
    if (imageLoader) imageLoader->Remove(ImageLoader::OnComplete::bind<&PopupFeedFacebook::imageRecue>(this));
    imageLoader.reset();
    PopUpStandard::OnDestroy();
}
