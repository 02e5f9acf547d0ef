#pragma once
#include <optional>

#include "app/ImageLoader.h"
#include "cave/ModelGagnant.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

// One winner's card: the winner's picture (loading rings until it comes), the
// winner's number, the gift's value and name. It keeps its own copy of the
// winner, so a new winners list never pulls the winner from under it.
class Gagnant : public platform::Component,
                public platform::ui::IPointerEnterHandler,
                public platform::ui::IPointerExitHandler {
public:
    static constexpr float ValueRecto = 0, ValueVerso = -180, tempsRetournement = 0.25f;
    static constexpr int TEXTE_NUMERO = 1528;
    static constexpr int TEXTE_VALEUR = 1529;

    platform::Ref<platform::GameObject> RotateMaster, ParentRonds;
    platform::Ref<platform::ui::Image> ImaWinner;
    platform::Ref<platform::ui::RichTextLabel> CadeauNB, CadeauValeur, NomCadeau;
    bool ActiveRonds = true;
    // The front face (picture and value) is shown; the back face shows the name.
    bool EtatActuel = true;

    const std::optional<ModelGagnant>& MonGagnant() const { return _MonGagnant; }
    // Another winner withdraws the previous picture and refreshes the card; the
    // same winner changes nothing; none empties the card.
    void SetMonGagnant(std::optional<ModelGagnant> gagnant);
    void MetsMonGagnantAJour();
    void DesactiveMonGagnant();
    void Imageloaded(const TexturePtr& texture);

    // The value text of a price: whole dollars with decimals, in yellow.
    static std::string TexteValeur(float prix);

    // Hovering turns the card over to its back face; leaving turns it back.
    void GotoVerso();
    void GotoRecto();
    void SwitchAuMilieu();
    void OnPointerEnter(platform::ui::PointerEventData& e) override;
    void OnPointerExit(platform::ui::PointerEventData& e) override;

    void Start() override;
    void OnDestroy() override;

private:
    std::optional<ModelGagnant> _MonGagnant;
};
