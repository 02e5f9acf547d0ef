/*
 * Makes and fills one row of the level table. GetItem has the factory build the row, places it,
 * starts its entrance, then stores the gain and calls UpdateItem, which writes it into the texts
 * that are bound. Init refills an existing row by the same path, without placing it again.
 */
#include "social/RankingInfosListeItem.h"

#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"
#include "social/RankingLigne.h"

RankingInfosListeItem* RankingInfosListeItem::GetItem(const ModelGainCoupe& gain, int i, const Fabrique& modele,
                                                      platform::GameObject& conteneur) {
    if (!modele) return nullptr;
    RankingInfosListeItem* item = modele(conteneur);
    if (!item) return nullptr;
    item->gameObject().setName("RankingInfosListeItem_" + std::to_string(i));
    RankingLigne::Placer(item->gameObject(), i);
    // The index is also the entrance rank, so rows 0 to 9 cascade in and later ones stand at their
    // place at once.
    RankingLigne::ShowItem(item->gameObject(), i, i);
    item->_gain = gain;
    item->UpdateItem();
    return item;
}

void RankingInfosListeItem::Init(const ModelGainCoupe& gain) {
    _gain = gain;
    UpdateItem();
}

std::string RankingInfosListeItem::NomNiveau(int niv) {
    const auto& noms = ModelTexte::LEVEL_NAMES;
    if (niv < 0 || static_cast<std::size_t>(niv) >= noms.size()) return "";
    std::string nom = ModelTexte::GetTexte(noms[static_cast<std::size_t>(niv)]).value_or("");
    // A text the table lacks is no name to show the player.
    if (nom.rfind("NOT DEFINED ", 0) == 0) return "";
    return nom;
}

void RankingInfosListeItem::UpdateItem() {
    if (!_gain) return;
    if (auto* t = txtNumLevel.get())
        t->setText(ModelTexte::GetTexte(ModelTexte::POPUP_RANKING_TABLEAU_NIV).value_or("") + " " +
                   std::to_string(_gain->niv));
    if (auto* t = txtNomLevel.get()) t->setText(NomNiveau(_gain->niv));
    if (auto* t = txtGainCoupe.get()) t->setText(Texte::ToSpacedString(_gain->coupes, 0));
}

void RankingInfosListeItem::Dispose() {
    // With the gain gone, a later UpdateItem returns at once.
    _gain.reset();
    gameObject().engine().destroy(&gameObject());
}
