#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/ImageLoader.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Color.h"
#include "social/AmiFB.h"
#include "social/ModelRankingAmis.h"

namespace platform::ui {
class Image;
class RichTextLabel;
class Sprite;
}  // namespace platform::ui
class BoutonBase;

// One row of the friends ranking: a friend (place, avatar, name, cups or the
// inactive mark), the reactivation row (on the placeholder entry) or the
// invite row (no entry).
class RankingAmisListeItem : public platform::Component {
public:
    platform::ui::Color COULEUR_OR{1.0f, 0.78f, 0.16f, 1};
    platform::ui::Color COULEUR_BLEU{0.24f, 0.55f, 0.95f, 1};
    platform::ui::Color COULEUR_NORMAL{0.80f, 0.70f, 0.58f, 1};
    platform::ui::Color COULEUR_GRIS{0.62f, 0.62f, 0.62f, 1};
    static constexpr float SPACING = 88;
    static constexpr float PADDING = 35;

    using Fabrique = std::function<RankingAmisListeItem*(platform::GameObject& parent)>;
    using OnClick = platform::Delegate<const std::string&>;

    // --- set by the template
    std::shared_ptr<platform::ui::Sprite> imageFondOr, imageFondNormal, imageFondGris, imageFondBleu;
    platform::Ref<platform::GameObject> groupeAmi, groupeNull, groupeBouton, groupeCoupe, loading;
    platform::Ref<platform::ui::Image> imageFond, iconFirst, contourImageJoueur, imageJoueur;
    platform::Ref<platform::ui::RichTextLabel> txtClassement, txtNomJoueur, txtInviterDesAmis, txtCoupes, txtInactif;
    platform::Ref<BoutonBase> bouton;

    // --- run time
    OnClick onBoutonClick;
    AmiFBPtr amiFB;
    std::optional<ModelRankingAmis> _ami;

    // Makes the row of position i, transparent, beneath the rows made before it.
    static RankingAmisListeItem* GetItem(const std::optional<ModelRankingAmis>& ami, int position,
                                         const Fabrique& modele, platform::GameObject& conteneur, OnClick callback);
    void Init(const std::optional<ModelRankingAmis>& ami, OnClick callback);
    void UpdateItem();
    void ModeInvite();
    void ModeReactiver();
    void ModeInactif();
    void ModeNormal();
    void ModeJoueurBase();
    void SetColorFond();
    void DataJoueurReceived(const AmiFBPtr& profil);
    void ImageLoaded(const TexturePtr& texture);
    void OnButtonClicked();
    void EnableBouton();
    void DisableBouton();
    // The entrance of rank d from the row where the cascade starts.
    void ShowItem(int i, int d);
    void Dispose();

protected:
    void OnDestroy() override;

private:
    void modeSansAmi(int texteBouton);
    void nomDuProfil();
    void lacherImage();
    int position_ = 0;
};
