/*
 * Shows one entry of the world ranking and follows the profile behind it. Init stores the entry,
 * and ModeNormal asks RankingAvatar for the profile and redraws the row; DataJoueurReceived stores
 * a profile and redraws again. The entry in _ami decides whether the row is live: once it is
 * empty, ModeNormal returns at once and ImageLoaded ignores the texture.
 */
#include "social/RankingMondialListeItem.h"

#include "social/RankingAvatar.h"

#include "foundation/ExtensionsMethods.h"
#include "foundation/Texte.h"
#include "home/TexteBrut.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/RankingLigne.h"

using platform::GameObject;

RankingMondialListeItem* RankingMondialListeItem::GetItem(const ModelRankingClassement& ami, int position,
                                                          const Fabrique& modele, GameObject& conteneur) {
    if (!modele) return nullptr;
    RankingMondialListeItem* item = modele(conteneur);
    if (!item) return nullptr;
    item->gameObject().setName("RankingMondialListeItem_" + std::to_string(position));
    RankingLigne::Placer(item->gameObject(), position);
    // No entrance starts here: Placer leaves the row transparent until the page calls ShowItem on
    // it, once the scroll position is known.
    item->Init(ami);
    return item;
}

void RankingMondialListeItem::Init(const ModelRankingClassement& ami) {
    // A row filled again lets go of the profile it showed.
    RankingAvatar::Suivre(*this, _ami && _ami->idfb == ami.idfb, ami.idfb);
    // Stored only after the comparison above, which needs the entry the row showed before.
    _ami = ami;
    ModeNormal();
}

void RankingMondialListeItem::UpdateItem() { ModeNormal(); }

void RankingMondialListeItem::ModeNormal() {
    if (!_ami) return;
    RankingAvatar::Charger(*this, _ami->idfb);
    // Asking the profile may answer at once and clear the row.
    if (!_ami) return;
    SetColorFond();
    if (auto* t = txtClassement.get()) t->setText(Texte::ToSpacedString(_ami->rank, 0));
    if (auto* ic = iconFirst.get()) {
        // The first three places only: a rank of 0 or below has no medal.
        const int r = _ami->rank;
        auto c = ic->color();
        // The icon is hidden through its alpha, so a row refilled from rank 2 to rank 7 keeps its
        // old sprite unseen.
        c.a = r >= 1 && r <= 3 ? 1.0f : 0.0f;
        ic->setColor(c);
        if (r == 1) ic->setSprite(ImageIcon1st);
        else if (r == 2) ic->setSprite(ImageIcon2nd);
        else if (r == 3) ic->setSprite(ImageIcon3rd);
    }
    if (auto* t = txtCoupes.get()) t->setText(Texte::ToSpacedString(_ami->record, 0));
    // The name stays empty until a profile is held.
    const std::string nom = amiFB ? Texte::LeaveJuste1LetterLastName(amiFB->nom, true) : std::string();
    auto* riche = txtNomJoueur.get();
    auto* natif = txtNomJoueurAlt.get();
    // The rich label is taken when it can draw the whole name or when there is no native one.
    // Where both exist, one is switched on and the other off, so the name is not drawn twice.
    if (riche && (!natif || riche->hasCharacters(nom))) {
        // Names come from outside: nothing in them may read as a tag.
        riche->setText(TexteBrut(nom));
        riche->gameObject().SetActive(true);
        if (natif) natif->gameObject().SetActive(false);
    } else if (natif) {
        natif->setText(TexteBrut(nom));
        natif->gameObject().SetActive(true);
        if (riche) riche->gameObject().SetActive(false);
    }
}

void RankingMondialListeItem::SetColorFond() {
    auto* fond = imageFond.get();
    if (!fond) return;
    auto c = fond->color();
    c.a = _ami ? 1.0f : 0.0f;
    fond->setColor(c);
    if (!_ami) return;
    // An empty or unknown colour keeps this normal pair of background and frame.
    std::shared_ptr<platform::ui::Sprite> sprite = imageFondNormal;
    platform::ui::Color cadre = COULEUR_NORMAL;
    const std::string& k = _ami->couleur;
    if (k == "or") sprite = imageFondOr, cadre = COULEUR_OR;
    else if (k == "bleu") sprite = imageFondBleu, cadre = COULEUR_BLEU;
    else if (k == "gris") sprite = imageFondGris, cadre = COULEUR_GRIS;
    else if (k == "argent") sprite = imageFondSilver, cadre = COULEUR_ARGENT;
    else if (k == "bronze") sprite = imageFondBronze, cadre = COULEUR_BRONZE;
    fond->setSprite(sprite);
    if (auto* contour = contourImageJoueur.get()) contour->setColor(cadre);
}

void RankingMondialListeItem::DataJoueurReceived(const AmiFBPtr& profil) {
    amiFB = profil;
    if (amiFB) ModeNormal();
}

void RankingMondialListeItem::ImageLoaded(const TexturePtr& texture) {
    if (_ami) RankingAvatar::Montrer(*this, texture);
}

void RankingMondialListeItem::ShowItem(int i, int d) { RankingLigne::ShowItem(gameObject(), i, d); }

void RankingMondialListeItem::lacherImage() { RankingAvatar::Lacher(*this); }

void RankingMondialListeItem::Dispose() {
    // Emptied first, so that an answer arriving while the image is let go finds no entry to draw.
    _ami.reset();
    lacherImage();
    amiFB.reset();
    gameObject().engine().destroy(&gameObject());
}

// Releases the same things as Dispose but does not ask the engine to destroy the object, which is
// already going.
void RankingMondialListeItem::OnDestroy() {
    _ami.reset();
    lacherImage();
    amiFB.reset();
}
