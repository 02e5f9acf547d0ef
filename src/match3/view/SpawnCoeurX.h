#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

// Lives received during a level: the screen darkens slightly, hearts with
// "+" and the number pop and blow away. It calls nobody back: its creators
// go on by their own timers.
class SpawnCoeurX : public platform::Component {
public:
    // Parts of the template.
    platform::Ref<platform::GameObject> Coeurs{};
    platform::Ref<platform::GameObject> TexteCoeurs{};
    platform::Ref<platform::GameObject> CoeursRosace{};
    platform::Ref<platform::GameObject> overlay{};
    float FadeOverlayMax = 50;
    float TempsLecture = 0.65f;
    // Set by the creator before the effect starts.
    int NombreDeCoeurs = 0;
    std::string NbCoeurs;

    void WriteTexte();
    void Step1();
    void Step2();
    void Step3();
    void StepDestroy();

protected:
    void Start() override;
    void OnDestroy() override;
};
