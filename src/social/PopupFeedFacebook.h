#pragma once
#include <memory>

#include "app/ImageLoader.h"
#include "app/PopUpStandard.h"
#include "social/DataPopup_FeedFacebook.h"

namespace platform::ui {
class Image;
class InputField;
class RichTextLabel;
}  // namespace platform::ui
class BoutonBase;

// The share preview: the post's picture, title and text, a comment field, a
// share button and a close button. Each button's action runs once the pop-up
// has hidden; closed by force for good, it answers as the close button.
class PopupFeedFacebook : public PopUps::PopUpStandard {
public:
    static constexpr const char* TEMPLATE = "PopupFeedFacebook";

    // --- set on the template
    platform::Ref<BoutonBase> boutonNon, boutonOui;
    platform::Ref<platform::ui::InputField> txt_commentaire;
    platform::Ref<platform::ui::RichTextLabel> ph_commentaire, txt_feed;
    platform::Ref<platform::ui::Image> img_feed;

    // --- run time
    std::shared_ptr<DataPopup_FeedFacebook> params_feed;

    void InitialisationAffichage(std::shared_ptr<DataPopUp> request) override;
    void UpdateView() override;
    void DisposePopup() override;
    void DisposePopup2(bool fromForceClose, bool clear) override;
    void OnOui();
    void OnNon();

    static void Register();
    static void Build(platform::GameObject& root);

protected:
    void OnDestroy() override;

private:
    void imageRecue(const TexturePtr& t);
    void repondre(bool partager);
    // Its own picture queue, made on first use.
    std::unique_ptr<ImageLoader> imageLoader;
};
