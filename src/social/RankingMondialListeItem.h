#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "app/ImageLoader.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "social/AmiFB.h"
#include "social/ModelRankingClassement.h"

namespace platform::ui {
class Image;
class RichTextLabel;
class Sprite;
}  // namespace platform::ui

// One row of the world ranking: place (with its icon for the first three),
// avatar, first name and initial, cups; coloured by the entry's colour.
class RankingMondialListeItem : public platform::Component {
public:
    platform::ui::Color COULEUR_OR{1.0f, 0.78f, 0.16f, 1};
    platform::ui::Color COULEUR_ARGENT{0.78f, 0.80f, 0.84f, 1};
    platform::ui::Color COULEUR_BRONZE{0.80f, 0.50f, 0.25f, 1};
    platform::ui::Color COULEUR_BLEU{0.24f, 0.55f, 0.95f, 1};
    platform::ui::Color COULEUR_NORMAL{0.80f, 0.70f, 0.58f, 1};
    platform::ui::Color COULEUR_GRIS{0.62f, 0.62f, 0.62f, 1};
    static constexpr float SPACING = 88;
    static constexpr float PADDING = 35;

    using Fabrique = std::function<RankingMondialListeItem*(platform::GameObject& parent)>;

    // --- set by the template
    std::shared_ptr<platform::ui::Sprite> imageFondOr, imageFondNormal, imageFondGris, imageFondBleu, imageFondBronze,
        imageFondSilver;
    std::shared_ptr<platform::ui::Sprite> ImageIcon1st, ImageIcon2nd, ImageIcon3rd;
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::ui::Image> imageFond, iconFirst, contourImageJoueur, imageJoueur;
    platform::Ref<platform::ui::RichTextLabel> txtClassement, txtNomJoueur, txtCoupes;
    // The same name in the device's native font, for names the rich text's font cannot draw.
    platform::Ref<platform::ui::RichTextLabel> txtNomJoueurAlt;

    // --- run time
    AmiFBPtr amiFB;
    std::optional<ModelRankingClassement> _ami;

    static RankingMondialListeItem* GetItem(const ModelRankingClassement& ami, int position, const Fabrique& modele,
                                            platform::GameObject& conteneur);
    void Init(const ModelRankingClassement& ami);
    void UpdateItem();
    void ModeNormal();
    void SetColorFond();
    void DataJoueurReceived(const AmiFBPtr& profil);
    void ImageLoaded(const TexturePtr& texture);
    void ShowItem(int i, int d);
    void Dispose();

protected:
    void OnDestroy() override;

private:
    void lacherImage();
};
