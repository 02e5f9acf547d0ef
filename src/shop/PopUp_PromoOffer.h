#pragma once
#include <memory>
#include <string>

#include "app/AbsPopUp2.h"
#include "app/ImageLoader.h"
#include "shop/DataPopUp_PromoOffer.h"

namespace platform::ui {
class Image;
class RichTextLabel;
}  // namespace platform::ui

// The timed promotion: the offer's downloaded picture, a live countdown and two
// buttons (see the shop, no thanks). It shows only once its picture has come;
// meanwhile the input-blocking overlay is up, for a bounded time.
class PopUp_PromoOffer : public PopUps::AbsPopUp2 {
public:
    static constexpr const char* TEMPLATE = "PopUp_PromoOffer";
    // A picture that has not come by then never will: the pop-up goes unseen.
    static constexpr float ATTENTE_IMAGE_MAX = 15.0f;
    // Below this many seconds left the offer is over for the player.
    static constexpr int SECONDES_FIN = 6;
    static constexpr int SECONDES_URGENT = 60;

    platform::Ref<platform::ui::RichTextLabel> txt_reste, txtAchat, txtRefus;
    platform::Ref<platform::GameObject> btn_achat, btn_refus;
    platform::Ref<platform::ui::Image> image;

    std::shared_ptr<DataPopUp_PromoOffer> params_popup;
    std::unique_ptr<ImageLoader> imgLoader;
    std::string imgLoaded;
    bool imgLoadedOK = false;
    std::string prevReste;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    void Hide() override;

    void Achete();
    void Refuse();
    void ImageLoadComplete(const TexturePtr& texture);

    // The countdown of s seconds left, and whether it shows as urgent.
    static std::string TexteReste(std::int64_t s);
    static bool Urgent(std::int64_t s) { return s < SECONDES_URGENT; }

    static void Register();
    static void Build(platform::GameObject& root);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void fermerSansMontrer();
    void majCompteur();
    // The shop after the pop-up: at once when a close step is already set, else as that step.
    void boutiqueApres();
    void apres(platform::Callback action);
    float attenteImage_ = 0;
    // The follow-up (shop or action_after) is set: the pop-up's one answer.
    bool suite_ = false;
    platform::Callback reponse_;
};
