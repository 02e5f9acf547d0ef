#pragma once
#include <memory>
#include <string>

#include "app/AbsPopUp2.h"
#include "app/DataPopUp_Video.h"

namespace platform::ui {
class RichTextLabel;
}

// The rewarded-video offer: watch a video for gems or open the shop, each with
// a learn-more link. One choice per showing; a learn-more dialog shows over it
// and the offer comes back afterwards with no choice made.
class PopUp_Video : public PopUps::AbsPopUp2 {
public:
    static constexpr const char* TEMPLATE = "PopUp_Video";

    platform::Ref<platform::ui::RichTextLabel> titre, texte, texte_video_1, texte_video_2, texte_video_savoirplus,
        texte_boutique, texte_boutique_savoirplus, txtVideo, txtBoutique;
    platform::Ref<platform::GameObject> link_video_savoirplus, link_boutique_savoirplus, btn_video, btn_boutique;
    std::shared_ptr<DataPopUp_Video> params_popup;
    bool linkClicked = false;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;

    void LancerVideo();
    void OuvrirBoutique();
    void ShowMoreVideo(const std::string& id, const std::string& text);
    void ShowMoreBoutique(const std::string& id, const std::string& text);

    // A text with "{gem}" as the gems one video gives.
    static std::string AvecGems(int id);

    static void Register();
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void choisir(const platform::Callback& action);
    void savoirPlus(int texteId);
    void oublier();
    platform::Callback reponse_;
};
