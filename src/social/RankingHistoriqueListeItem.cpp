/*
 * Shows one past winner: a framed avatar, a shortened name, the age of the win and the jackpot.
 * GetItem makes a row and starts its entrance, while Init can also refill an existing row with
 * another winner. Both lead to ModeNormal, which requests the avatar and writes the fields; a
 * profile that arrives later runs it again to add the name and ask for the picture. An empty _ami
 * marks a cleared row, on which drawing and incoming pictures do nothing.
 */
#include "social/RankingHistoriqueListeItem.h"

#include <algorithm>

#include "social/RankingAvatar.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/Texte.h"
#include "home/TexteBrut.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/RankingLigne.h"
#include "ui/Tirelire.h"

using platform::GameObject;

namespace {

// A unit word from its text: the number taken out, and one space before the
// word so that the count never touches it ("3 days"); texts that carry the
// space themselves give the same.
std::string mot(int id, const std::string& nombre) {
    std::string t = ModelTexte::GetTexte(id).value_or("");
    // The search restarts from the beginning after each removal until no match is left, so nombre
    // must not be empty or the loop would never end. With "{nb}", the text "{nb} days" becomes "
    // days" once trimmed and given its space back.
    for (auto p = t.find(nombre); p != std::string::npos; p = t.find(nombre)) t.erase(p, nombre.size());
    const auto debut = t.find_first_not_of(' ');
    // A text made of nothing but the number and spaces gives no word at all, not a lone space.
    if (debut == std::string::npos) return "";
    const auto fin = t.find_last_not_of(' ');
    return " " + t.substr(debut, fin - debut + 1);
}

}  // namespace

std::string RankingHistoriqueListeItem::IlYA(std::int64_t s) {
    // A win dated ahead of the device's clock (clocks disagree) was just won.
    s = std::max<std::int64_t>(s, 1);
    // The singular words drop a literal "1" and the plural ones drop "{nb}", because the count is
    // supplied separately from the word. A value of -20 has become 1 by now.
    const std::string temps =
        Texte::ToTimeString(s, mot(ModelTexte::JOUR, "1"), mot(ModelTexte::JOURS, "{nb}"), mot(ModelTexte::HEURE, "1"),
                            mot(ModelTexte::HEURES, "{nb}"), mot(ModelTexte::MINUTE, "1"),
                            mot(ModelTexte::MINUTES, "{nb}"), mot(ModelTexte::SECONDE, "1"),
                            mot(ModelTexte::SECONDES, "{nb}"));
    return Texte::Replace(ModelTexte::GetTexte(ModelTexte::IL_Y_A).value_or(""), {"{temps}"}, {temps});
}

// Answers null without a factory or a row. The index is passed twice to ShowItem, as the row and
// as its rank in the cascade, so the entrance follows the list's order.
RankingHistoriqueListeItem* RankingHistoriqueListeItem::GetItem(const ModelRankingGagnant& ami, int i,
                                                                const Fabrique& modele, GameObject& conteneur) {
    if (!modele) return nullptr;
    RankingHistoriqueListeItem* item = modele(conteneur);
    if (!item) return nullptr;
    item->gameObject().setName("RankingHistoriqueListeItem_" + std::to_string(i));
    RankingLigne::Placer(item->gameObject(), i);
    RankingLigne::ShowItem(item->gameObject(), i, i);
    item->Init(ami);
    return item;
}

void RankingHistoriqueListeItem::Init(const ModelRankingGagnant& ami) {
    // This must come before _ami is replaced, as it compares the old winner with the new one. A
    // row going from one winner to another releases the first picture and its pending call; the
    // same winner keeps them.
    RankingAvatar::Suivre(*this, _ami && _ami->idfb == ami.idfb, ami.idfb);
    _ami = ami;
    ModeNormal();
}

void RankingHistoriqueListeItem::UpdateItem() { ModeNormal(); }

void RankingHistoriqueListeItem::ModeNormal() {
    if (!_ami) return;
    // If the profile answers during this call, a nested ModeNormal has already drawn the row; the
    // lines below then write the same winner again, with the name available.
    RankingAvatar::Charger(*this, _ami->idfb);
    // Asking the profile may answer at once and clear the row.
    if (!_ami) return;
    SetColorFond();
    // The age is worked out at drawing time and does not tick; it changes when the row is next
    // drawn.
    if (auto* t = txtDate.get()) t->setText(IlYA(ModelPrincipal::GetTempsPasseFrom(_ami->heure)));
    if (auto* p = tirelire.get()) p->SetTirelire(_ami->gain);
    if (auto* t = txtNomJoueur.get())
        t->setText(amiFB ? TexteBrut(Texte::LeaveJuste1LetterLastName(amiFB->nom, true)) : std::string());
}

void RankingHistoriqueListeItem::SetColorFond() {
    auto* fond = imageFond.get();
    if (!fond) return;
    auto c = fond->color();
    c.a = _ami ? 1.0f : 0.0f;
    fond->setColor(c);
    if (!_ami) return;
    auto* contour = contourImageJoueur.get();
    // The player's own win is settled before the place, so a first place of theirs gets the blue
    // frame, not gold. An unknown player id matches nobody.
    if (!FacebookController::FB_ID.empty() && _ami->idfb == FacebookController::FB_ID) {
        fond->setSprite(imageFondBleu);
        if (contour) contour->setColor(COULEUR_BLEU);
        return;
    }
    fond->setSprite(imageFondNormal);
    if (!contour) return;
    // Any other place keeps the frame as it was.
    if (_ami->rang == 1) contour->setColor(COULEUR_GOLD);
    else if (_ami->rang == 2) contour->setColor(COULEUR_SILVER);
    else if (_ami->rang == 3) contour->setColor(COULEUR_BRONZE);
}

void RankingHistoriqueListeItem::DataJoueurReceived(const AmiFBPtr& profil) {
    amiFB = profil;
    // Without a profile the row stays as drawn: ModeNormal would find amiFB empty and ask for the
    // same profile again.
    if (amiFB) ModeNormal();
}

void RankingHistoriqueListeItem::ImageLoaded(const TexturePtr& texture) {
    if (_ami) RankingAvatar::Montrer(*this, texture);
}

void RankingHistoriqueListeItem::lacherImage() { RankingAvatar::Lacher(*this); }

// Clearing _ami first makes a late picture harmless to the row. The profile goes after
// lacherImage, which needs it to withdraw the row's callback.
void RankingHistoriqueListeItem::Dispose() {
    _ami.reset();
    lacherImage();
    amiFB.reset();
    gameObject().engine().destroy(&gameObject());
}

void RankingHistoriqueListeItem::OnDestroy() {
    _ami.reset();
    lacherImage();
    amiFB.reset();
}
