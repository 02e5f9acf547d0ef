#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform::ui {
class RectTransform;
class RichTextLabel;
}  // namespace platform::ui
class BoutonBase;

// The button that reactivates the mushroom harvest: its price in gems and
// its word in turn, a face a second, the word blinking while it shows.
class BoutonReactiver : public platform::Component {
public:
    platform::Ref<BoutonBase> MyButton{};
    bool Price = false;
    platform::Ref<platform::GameObject> GemImage{};
    platform::Ref<platform::ui::RectTransform> TexteEnfant{};
    platform::Ref<platform::ui::RichTextLabel> Texte{};
    float DelaiPassageUnALautre = 1;
    float SpeedClignoteReactive = 0.1f;
    float DelaiCompteur = 0;
    float DecalageCentrage = 20;
    std::string TexteReactiver, TexteCout;

    static constexpr const char* PrixParDefaut = "49";
    static constexpr float DecalageMot = 10;

protected:
    void Start() override;
    void Update() override;

private:
    void faceSuivante();
    void ActiveMustClignote();
    void clignote();
    void ecrire(const std::string& t);
    void decaler(float gauche);
    bool etatClignote_ = false;
    float clignoteT_ = 0;
};
