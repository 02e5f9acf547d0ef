#pragma once
#include <array>
#include <memory>

#include "app/ImageLoader.h"
#include "app/PopUpStandard.h"
#include "social/AmiFB.h"
#include "social/DataPopup_RankingGagnant.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui
class BoutonBase;
class Tirelire;

// The last contest's three winners: each place's avatar (a loading mark until
// it comes), name and jackpot. Its close button works once it is fully shown.
class PopupRankingGagnant : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupRankingGagnant";
    static constexpr int NB_PLACES = 3;

    platform::Ref<platform::ui::RichTextLabel> texte;
    std::array<platform::Ref<platform::GameObject>, NB_PLACES> loading;
    std::array<platform::Ref<platform::ui::Image>, NB_PLACES> image;
    std::array<platform::Ref<platform::ui::RichTextLabel>, NB_PLACES> nomJoueur;
    std::array<platform::Ref<Tirelire>, NB_PLACES> tirelire;
    platform::Ref<BoutonBase> bouton_close;
    std::shared_ptr<DataPopup_RankingGagnant> params_popup;
    // The profiles received for this opening.
    std::array<AmiFBPtr, NB_PLACES> ami;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    void OnCloseClicked();

    void DataJoueurReceived1(const AmiFBPtr& a) { dataJoueurReceived(0, a); }
    void DataJoueurReceived2(const AmiFBPtr& a) { dataJoueurReceived(1, a); }
    void DataJoueurReceived3(const AmiFBPtr& a) { dataJoueurReceived(2, a); }
    void ImageLoaded1(const TexturePtr& t) { imageLoaded(0, t); }
    void ImageLoaded2(const TexturePtr& t) { imageLoaded(1, t); }
    void ImageLoaded3(const TexturePtr& t) { imageLoaded(2, t); }

    static void Register();
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    const std::optional<platform::Json>& donnees(int k) const;
    void dataJoueurReceived(int k, const AmiFBPtr& a);
    void imageLoaded(int k, const TexturePtr& t);
    void lacherImages();
    // The social network id each place asked for this opening; empty for none.
    std::array<std::string, NB_PLACES> idsDemandes_;
};
