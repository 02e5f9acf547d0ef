/*
 * Turns the login's news list into card models in two stages: parsing builds them aside, and a
 * queued write swaps them in.
 */
#include "home/ModelNotifs.h"

#include "foundation/ExtensionsDico.h"

ImageLoader& ModelNotifs::imageLoader() {
    if (!imageLoader_) imageLoader_ = new ImageLoader();
    return *imageLoader_;
}

void ModelNotifs::remplacer(std::optional<std::vector<std::shared_ptr<ModelNotif>>> cartes) {
    if (notifications)
        for (const auto& n : *notifications) n->Dispose();
    // Only the cards use this queue: what is left in it (a stalled download
    // above all) belongs to the old cards.
    if (imageLoader_) imageLoader_->Clear();
    notifications = std::move(cartes);
}

void ModelNotifs::LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& w) {
    const platform::Json* l = Utilities::ExtensionsDico::GetList(&login, "notif");
    if (!l) return;
    std::vector<std::shared_ptr<ModelNotif>> lues;
    for (const auto& e : *l) {
        // Entries of another kind are skipped, so [{...}, 3] gives one card; an empty list still
        // replaces the old cards with none.
        if (!e.is_object()) continue;
        auto n = std::make_shared<ModelNotif>();
        n->Lire(e);
        lues.push_back(std::move(n));
    }
    w.Ajouter([lues = std::move(lues)] {
        // Has to run before the loop: it clears the picture queue, and requests made earlier would
        // go with the old ones.
        remplacer(lues);
        for (const auto& n : lues) n->QueueImage();
    });
}

void ModelNotifs::FromLogin(const platform::Json& data) { Utilities::EcrituresDifferees::Prendre(data, &LireLogin); }

void ModelNotifs::Reset() { remplacer(std::nullopt); }
