#pragma once
#include <optional>

#include "app/ImageLoader.h"
#include "cave/ModelGagnant.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"

// One winner's card: the winner's picture (loading rings until it comes), the
// winner's number, the gift's value and name. It keeps its own copy of the
// winner, so a new winners list never pulls the winner from under it.
class Gagnant : public platform::Component {
public:
    static constexpr int TEXTE_NUMERO = 1528;
    static constexpr int TEXTE_VALEUR = 1529;

    platform::Ref<platform::GameObject> RotateMaster, ParentRonds;
    platform::Ref<platform::ui::Image> ImaWinner;
    platform::Ref<platform::ui::RichTextLabel> CadeauNB, CadeauValeur, NomCadeau;
    bool ActiveRonds = true;

    const std::optional<ModelGagnant>& MonGagnant() const { return _MonGagnant; }
    // Another winner withdraws the previous picture and refreshes the card; the
    // same winner changes nothing; none empties the card.
    void SetMonGagnant(std::optional<ModelGagnant> gagnant);
    void MetsMonGagnantAJour();
    void DesactiveMonGagnant();
    void Imageloaded(const TexturePtr& texture);

    // The value text of a price: whole dollars with decimals, in yellow.
    static std::string TexteValeur(float prix);

    void OnDestroy() override;

private:
    std::optional<ModelGagnant> _MonGagnant;
};
