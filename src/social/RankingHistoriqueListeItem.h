#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "app/ImageLoader.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "social/AmiFB.h"
#include "social/ModelRankingGagnant.h"

namespace platform::ui {
class Image;
class RichTextLabel;
class Sprite;
}  // namespace platform::ui
class Tirelire;

// One past winner: avatar framed by the place won, first name and initial,
// how long ago, and the jackpot; the player's own win on blue.
class RankingHistoriqueListeItem : public platform::Component {
public:
    platform::ui::Color COULEUR_BLEU{0.24f, 0.55f, 0.95f, 1};
    platform::ui::Color COULEUR_NORMAL{0.80f, 0.70f, 0.58f, 1};
    platform::ui::Color COULEUR_BRONZE{0.80f, 0.50f, 0.25f, 1};
    platform::ui::Color COULEUR_SILVER{0.78f, 0.80f, 0.84f, 1};
    platform::ui::Color COULEUR_GOLD{1.0f, 0.78f, 0.16f, 1};
    static constexpr float SPACING = 88;
    static constexpr float PADDING = 35;

    using Fabrique = std::function<RankingHistoriqueListeItem*(platform::GameObject& parent)>;

    // --- set by the template
    std::shared_ptr<platform::ui::Sprite> imageFondNormal, imageFondBleu;
    platform::Ref<platform::GameObject> loading;
    platform::Ref<platform::ui::Image> imageFond, contourImageJoueur, imageJoueur;
    platform::Ref<platform::ui::RichTextLabel> txtDate, txtNomJoueur;
    platform::Ref<Tirelire> tirelire;

    // --- run time
    AmiFBPtr amiFB;
    std::optional<ModelRankingGagnant> _ami;

    // Made and entering at once, rows 0 to 9 one after the other.
    static RankingHistoriqueListeItem* GetItem(const ModelRankingGagnant& ami, int i, const Fabrique& modele,
                                               platform::GameObject& conteneur);
    void Init(const ModelRankingGagnant& ami);
    void UpdateItem();
    void ModeNormal();
    void SetColorFond();
    void DataJoueurReceived(const AmiFBPtr& profil);
    void ImageLoaded(const TexturePtr& texture);
    void Dispose();

    // "{temps}" of a win s seconds ago: the largest unit only; a win dated
    // ahead of the clock reads as one second ago.
    static std::string IlYA(std::int64_t secondes);

protected:
    void OnDestroy() override;

private:
    void lacherImage();
};
