#include "cave/Gagnant.h"

#include "foundation/ExtensionsMethods.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "net/RemplacerTout.h"
#include "platform/GameObject.h"

using platform::ui::Color;

std::string Gagnant::TexteValeur(float prix) {
    std::string s = ModelTexte::GetTexte(TEXTE_VALEUR).value_or("");
    RemplacerTout(s, "$", "");
    RemplacerTout(s, "{prix}", "<color=#FFDF00>" + ModelPrincipal::FormatCurrency(static_cast<std::int32_t>(prix), true));
    return s;
}

void Gagnant::SetMonGagnant(std::optional<ModelGagnant> gagnant) {
    if (!gagnant) {
        DesactiveMonGagnant();
        return;
    }
    if (_MonGagnant && *_MonGagnant == *gagnant) return;
    if (_MonGagnant) _MonGagnant->CancelLoadImage();
    _MonGagnant = std::move(gagnant);
    _MonGagnant->_onImageLoaded = {};
    MetsMonGagnantAJour();
}

void Gagnant::MetsMonGagnantAJour() {
    if (!_MonGagnant) return;
    _MonGagnant->LoadImage(ImageLoader::OnComplete::bind<&Gagnant::Imageloaded>(this));
    if (auto* i = ImaWinner.get()) i->setColor(Color(1, 1, 1, 0));
    ActiveRonds = true;
    if (auto* r = ParentRonds.get()) r->SetActive(true);
    if (auto* t = CadeauNB.get())
        t->setText(ModelTexte::GetTexte(TEXTE_NUMERO).value_or("") + " " + std::to_string(_MonGagnant->id_gagnant));
    if (auto* t = CadeauValeur.get()) t->setText(TexteValeur(_MonGagnant->prix));
    if (auto* t = NomCadeau.get()) t->setText(_MonGagnant->name);
}

void Gagnant::DesactiveMonGagnant() {
    if (_MonGagnant) _MonGagnant->CancelLoadImage();
    _MonGagnant.reset();
    if (auto* i = ImaWinner.get()) i->setColor(Color(1, 1, 1, 0));
    ActiveRonds = true;
    if (auto* r = ParentRonds.get()) r->SetActive(true);
    for (auto* t : {CadeauNB.get(), CadeauValeur.get(), NomCadeau.get()})
        if (t) t->setText("");
}

void Gagnant::Imageloaded(const TexturePtr& texture) {
    if (_MonGagnant) _MonGagnant->_onImageLoaded = {};
    if (auto* i = ImaWinner.get()) {
        i->setColor(Color::white());
        ExtensionsMethods::ChangerTexture(i, texture, true, true);
    }
    ActiveRonds = false;
    if (auto* r = ParentRonds.get()) r->SetActive(false);
}

void Gagnant::OnDestroy() {
    // A download still queued in the winners' pool has no card to reach.
    if (_MonGagnant) _MonGagnant->CancelLoadImage();
    if (auto* i = ImaWinner.get()) ExtensionsMethods::DestroyTexture(i);
}
