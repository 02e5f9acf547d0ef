/*
 * Swaps a button's label between a price and a blinking word, both timed in Update. Price says
 * which face shows: while it is false clignoteT_ paces the blink, and DelaiCompteur flips the face
 * whatever its value. Both faces write to the label through ecrire.
 */
#include "match3/view/BoutonReactiver.h"

#include "match3/model/ModelChampisM3.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"


void BoutonReactiver::Start() {
    if (!MyButton) MyButton = gameObject().getComponent<BoutonBase>();
    if (auto* b = MyButton.get()) b->SetClignoteSpeed(SpeedClignoteReactive);
    TexteReactiver = ModelTexte::GetTexte(1399).value_or(std::string());
}

void BoutonReactiver::Update() {
    const float dt = static_cast<float>(gameObject().engine().time().deltaTime);
    // The word's blink runs on the button's own frames, so it ends with it.
    if (!Price) {
        clignoteT_ += dt;
        // The timer restarts from zero and drops the excess: with the default speed, a 0.25 s
        // frame gives one toggle, not two.
        if (clignoteT_ >= SpeedClignoteReactive) {
            clignoteT_ = 0;
            clignote();
        }
    }
    DelaiCompteur += dt;
    if (DelaiCompteur > DelaiPassageUnALautre) {
        DelaiCompteur = 0;
        faceSuivante();
    }
}

void BoutonReactiver::faceSuivante() {
    // Flipped first, because clignote, reached at the end, returns at once while Price is true.
    Price = !Price;
    if (Price) {
        decaler(DecalageCentrage);
        // A price the server did not give reads as the usual one.
        TexteCout = ModelChampisM3::cout > 0 ? std::to_string(ModelChampisM3::cout) : PrixParDefaut;
        if (auto* g = GemImage.get()) g->SetActive(true);
        ecrire(TexteCout);
        return;
    }
    decaler(DecalageMot);
    ecrire(TexteReactiver);
    if (auto* g = GemImage.get()) g->SetActive(false);
    ActiveMustClignote();
}

void BoutonReactiver::ActiveMustClignote() {
    // False makes the blink begin on the plain word; the next toggle adds the font tag.
    etatClignote_ = false;
    clignoteT_ = 0;
    clignote();
}

void BoutonReactiver::clignote() {
    if (Price) return;
    static const std::string police = "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_ButonsReactiver\">";
    ecrire(etatClignote_ ? police + TexteReactiver : TexteReactiver);
    etatClignote_ = !etatClignote_;
}

void BoutonReactiver::ecrire(const std::string& t) {
    if (auto* l = Texte.get()) l->setText(t);
}

void BoutonReactiver::decaler(float gauche) {
    // Moves the left edge and keeps the lower one.
    if (auto* r = TexteEnfant.get()) r->setOffsetMin({gauche, r->offsetMin().y});
}
