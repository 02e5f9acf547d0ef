#pragma once
#include <string>

#include "app/ImageLoader.h"
#include "foundation/ExtensionsMethods.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "social/FacebookController.h"

// The avatar of a ranking row (friends, world, history): the loading mark,
// the picture of the profile shown, the profile asked for when only the id is
// known. A row carries `loading`, `imageJoueur` and `amiFB`, and answers
// ImageLoaded and DataJoueurReceived; every step is bound to the row, so
// nothing reaches a row that went.
namespace RankingAvatar {

// Shows the loading mark and asks for the picture, or for the profile first.
template <class Row>
void Charger(Row& row, const std::string& idfb) {
    if (auto* l = row.loading.get()) l->SetActive(true);
    if (row.amiFB) {
        row.amiFB->LoadImage(ImageLoader::OnComplete::template bind<&Row::ImageLoaded>(&row));
        return;
    }
    if (auto* im = row.imageJoueur.get()) ExtensionsMethods::DestroyTexture(im);
    FacebookController::GetFBUserDatas(idfb, platform::Delegate<const AmiFBPtr&>::template bind<&Row::DataJoueurReceived>(&row));
}

// The picture came: the mark goes, the picture shows.
template <class Row>
void Montrer(Row& row, const TexturePtr& texture) {
    if (auto* l = row.loading.get()) l->SetActive(false);
    if (auto* im = row.imageJoueur.get(); im && texture) ExtensionsMethods::ChangerTexture(im, texture, true, true);
}

// Lets go of the picture (and of the profile's call back to the row).
template <class Row>
void Lacher(Row& row) {
    if (row.amiFB) row.amiFB->RemoveOnImageLoaded(ImageLoader::OnComplete::template bind<&Row::ImageLoaded>(&row));
    if (auto* im = row.imageJoueur.get()) ExtensionsMethods::DestroyTexture(im);
}

// The profile of idfb from now on; a row filled again with another friend
// lets go of the picture it showed.
template <class Row>
void Suivre(Row& row, bool memeAmi, const std::string& idfb) {
    if (row.amiFB && !memeAmi) Lacher(row);
    row.amiFB = FacebookController::GetAmiByID(idfb, true);
}

}  // namespace RankingAvatar
