#include "home/Notification.h"

#include <algorithm>

#include "app/ViewManager.h"
#include "foundation/Texte.h"
#include "home/HomePaysageLayoutGroup.h"
#include "home/ModelNotif.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Sprite.h"

namespace {
constexpr const char* RESTE = "{reste}";
// The notched-screen flag the column's layout also reads.
bool encoche() {
    return HomePaysageLayoutGroup::EcranEncoche ? HomePaysageLayoutGroup::EcranEncoche()
                                                : platform::AspectRatioKeeper::instance().current().notched;
}
}  // namespace

void Notification::Awake() {
    isAwake = true;
    // A card hidden in the scene wakes when first shown, its model maybe given already.
    if (notif) UpdateDatas();
}

void Notification::OnDestroy() { isAwake = false; }

void Notification::Init(std::shared_ptr<ModelNotif> datas) {
    notif = std::move(datas);
    UpdateDatas();
}

void Notification::UpdateDatas() {
    if (!isAwake || !notif) return;
    const std::string titre = ModelTexte::TexteDuServeur(notif->titre);
    const std::string corps = ModelTexte::TexteDuServeur(notif->texte);
    // A card shown past its end says 0, never a negative time.
    last_rest = notif->promo ? notif->TempsRestant() : 0;
    txt = "<line-height=120%><b><size=120%>" + titre + "</size></b><br></line-height>" + corps;
    if (notif->texture && image) {
        // The notification folder's pictures are drawn at twice the density of the others.
        const bool dossier = !ParamServeur::URL_IMAGES_NOTIFS.empty() &&
                             notif->urlImage.find(ParamServeur::URL_IMAGES_NOTIFS) != std::string::npos;
        image->setSprite(platform::ui::Sprite::fromTexture(notif->texture, dossier ? 400.0f : 200.0f));
    }
    MajTexte();
}

void Notification::MajTexte() {
    if (!texte || !notif) return;
    // Server text: what the card cannot hold ends with an ellipsis.
    texte->setEllipsis(true);
    std::string t = Texte::Replace(txt, notif->replaceFrom, notif->replaceTo);
    if (notif->promo) t = Texte::Replace(t, {std::string(RESTE)}, {Texte::ToCoCTime(last_rest, 2)});
    texte->setText(t);
}

void Notification::Update() {
    if (notif && notif->promo && txt.find(RESTE) != std::string::npos) {
        const int reste = notif->TempsRestant();
        if (reste != last_rest) {
            last_rest = reste;
            MajTexte();
        }
    }
    if (encoche()) {
        if (image) {
            auto& rt = platform::ui::RectTransform::of(image->gameObject());
            rt.setAnchoredPosition({-10, rt.anchoredPosition().y});
        }
        platform::ui::RectTransform::of(gameObject()).setLocalScale({0.97f, 0.97f, 1});
    }
}

void Notification::OnPointerClick(platform::ui::PointerEventData&) {
    // Unread mail locks the home screen on the mailbox.
    if (ModelJoueur::NewMail > 0 || !notif) return;
    if (notif->promo) {
        ViewManager::HandleNotifLinks(std::string("flash::buy"), std::nullopt);
        return;
    }
    ViewManager::HandleNotifLinks(notif->urlLink, notif->urlTarget.empty() ? std::nullopt
                                                                           : std::optional<std::string>(notif->urlTarget));
}
