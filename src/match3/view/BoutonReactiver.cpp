#include "match3/view/BoutonReactiver.h"

#include "foundation/SetTimeout.h"
#include "match3/model/ModelChampisM3.h"
#include "net/ModelTexte.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

using platform::Callback;

void BoutonReactiver::Start() {
    if (!MyButton) MyButton = gameObject().getComponent<BoutonBase>();
    if (auto* b = MyButton.get()) b->SetClignoteSpeed(SpeedClignoteReactive);
    TexteReactiver = ModelTexte::GetTexte(1399).value_or(std::string());
}

void BoutonReactiver::OnDestroy() { SetTimeout::Remove(Callback::bind<&BoutonReactiver::clignote>(this)); }

void BoutonReactiver::Update() {
    DelaiCompteur += static_cast<float>(gameObject().engine().time().deltaTime);
    if (DelaiCompteur > DelaiPassageUnALautre) {
        DelaiCompteur = 0;
        faceSuivante();
    }
}

void BoutonReactiver::faceSuivante() {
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
    etatClignote_ = false;
    SetTimeout::Remove(Callback::bind<&BoutonReactiver::clignote>(this));
    clignote();
}

void BoutonReactiver::clignote() {
    if (Price) return;
    static const std::string police = "<font=\"BubCyrilic SDF\" material=\"BubCyrilic_ButonsReactiver\">";
    ecrire(etatClignote_ ? police + TexteReactiver : TexteReactiver);
    etatClignote_ = !etatClignote_;
    SetTimeout::Add(Callback::bind<&BoutonReactiver::clignote>(this), SpeedClignoteReactive);
}

void BoutonReactiver::ecrire(const std::string& t) {
    if (auto* l = Texte.get()) l->setText(t);
}

void BoutonReactiver::decaler(float gauche) {
    if (auto* r = TexteEnfant.get()) r->setOffsetMin({gauche, r->offsetMin().y});
}
