#pragma once
#include <memory>
#include <vector>

#include "home/DataPopUp_Aide3.h"
#include "home/PopUpNiveau.h"

namespace platform::ui {
class Image;
}

// The pulsing help: its objects scale in, stay 2.5 s, scale out and come
// back 0.3 s later, until the pop-up is closed.
class PopUpAide3 : public PopUps::PopUpNiveau {
public:
    static constexpr const char* TEMPLATE = "PopUpAide3";
    enum MesAide : int { aide1 = 0, aide2 = 1, aide3 = 2 };

    platform::Ref<platform::ui::RichTextLabel> texte2;
    platform::Ref<platform::ui::Image> AideLevel;
    std::vector<platform::Ref<platform::GameObject>> MesObjects;
    float TempsAffCategorie = 2.5f;
    MesAide NumEnCour = aide1;
    bool StopTimeout = false;
    std::shared_ptr<DataPopUp_Aide3> param_Aide3;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void OnClose() override;
    void Montre();
    void Cache();

    static void Build(platform::GameObject& root);
};
