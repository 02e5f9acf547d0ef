// The friend picker and the share preview as a player sees them, over the
// loading screen: the new-friends entry, avatars loaded and missing, ticked
// rows and one left unticked; the post with its picture and comment field.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/AnimeGainBonus.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "foundation/ExtensionsMethods.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/PHP_Base.h"
#include "platform/DeviceServices.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture.h"
#include "social/FacebookController.h"
#include "social/FakeSocialSdk.h"
#include "social/ModelFB.h"
#include "social/PopupFeedFacebook.h"
#include "social/PopupInvitationsFacebook.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

using testing_support::ScreenshotFixture;

// The post's picture: a sky over green hills.
std::shared_ptr<platform::ui::Texture> paysage() {
    // Four bytes per pixel, row after row. The hill line is a sine around row 50: at x = 0 the
    // hills start at row 51, and near x = 31, where the sine peaks, at row 62.
    constexpr int w = 160, h = 83;
    std::vector<std::uint8_t> px(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool colline = y > 50 + 12 * std::sin(x / 20.0f);
            auto* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            // The sky brightens with y. Its last row is 61, so red ends at 181 and green at 210,
            // and the casts to a byte lose nothing.
            p[0] = colline ? 70 : static_cast<std::uint8_t>(120 + y);
            p[1] = colline ? 170 : static_cast<std::uint8_t>(180 + y / 2);
            p[2] = colline ? 60 : 250;
            p[3] = 255;
        }
    return platform::ui::Texture::fromPixels(w, h, px, "post");
}

class SocialPopUpsScreenshot : public ScreenshotFixture {
protected:
    // Both kinds are registered up front, since the tests of this fixture share it and each opens
    // only the one it needs.
    void SetUp() override {
        ASSERT_TRUE(started);
        ModelFB::Reset();
        PopupInvitationsFacebook::Register();
        PopupFeedFacebook::Register();
        openShell();
    }
    // The pop-up on top, read as a player reads it.
    void photo(const std::string& nom) {
        auto* pop = PopUpsManager::ActifPopUpPortrait.get();
        // A failed assertion here leaves only this helper, and the test that called it goes on.
        ASSERT_NE(pop, nullptr);
        ScreenshotFixture::photo("social", nom, &pop->gameObject());
        expectButtonsOnTop(pop->gameObject());
    }
};

TEST_F(SocialPopUpsScreenshot, TheFriendPicker) {
    const char* noms[] = {"Camille Martin", "Lucas Bernard", "Chloé Dubois", "Hugo Lefèvre", "Inès Moreau"};
    auto d = std::make_shared<DataPopup_InvitationsFacebook>();
    d->titre = ModelTexte::GetTexte(ModelTexte::POPUP_FB_INVITE_TITRE[0]).value_or("");
    // The null entry is the new-friends row. It takes row 0, so friend i sits at row i + 1 and
    // five friends make the six rows asserted below.
    d->liste_amis.push_back(nullptr);
    std::vector<AmiFBPtr> amis;
    for (int i = 0; i < 5; ++i) {
        auto a = std::make_shared<AmiFB>();
        a->idfb = std::to_string(200000 + i);
        a->nom = noms[i];
        // The third one has no picture.
        if (i != 2) a->texture = ScreenshotFixture::avatar(static_cast<std::uint8_t>(60 + 40 * i), 120, static_cast<std::uint8_t>(200 - 30 * i));
        amis.push_back(a);
        d->liste_amis.push_back(a);
    }
    d->forceAffichage = true;
    PopUpsManager::InstancierPopUp(d);
    // One second in steps of a sixtieth lets the pop-up open and build its rows before they are
    // read.
    engine().runFor(1.0, 1.0 / 60);
    auto* p = dynamic_cast<PopupInvitationsFacebook*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->list_items.size(), 6u);
    // Rows 1, 2, 3 and 5 are ticked, which leaves row 4, Hugo Lefèvre, as the unticked one. Row 0
    // is not touched.
    for (std::size_t i : {1u, 2u, 3u, 5u}) p->list_items[i]->SetSelected(true);
    engine().runFor(0.5, 1.0 / 60);
    EXPECT_FALSE(p->list_items[4]->Selected());
    EXPECT_TRUE(p->boutonEnvoyer->enabled());
    // Row 3 is friend 2, the one given no texture. Alpha 0 means that the image draws nothing, not
    // a blank square.
    EXPECT_EQ(p->list_items[3]->image->color().a, 0) << "the missing avatar leaves its frame empty";
    photo("friend-picker");
}

TEST_F(SocialPopUpsScreenshot, TheSharePreview) {
    auto d = std::make_shared<DataPopup_FeedFacebook>();
    d->titre = ModelTexte::GetTexte(ModelTexte::FACEBOOK_FEEDS_TITRES[1]).value_or("");
    *d->feedData = ModelFBFeed::FromType(TypeFeed::FEED_HI_SCORE, {"{monde}", "{niveau}"}, {"2", "17"});
    d->feedData->picture.clear();  // no server here: the picture is handed over below
    d->forceAffichage = true;
    PopUpsManager::InstancierPopUp(d);
    engine().runFor(1.0, 1.0 / 60);
    auto* p = dynamic_cast<PopupFeedFacebook*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    // The picture can only be set now, because img_feed belongs to the pop-up that was just built.
    // The frames after it let the change reach the screen before the photo.
    ExtensionsMethods::ChangerTexture(p->img_feed.get(), paysage(), true, true);
    engine().runFor(0.5, 1.0 / 60);
    photo("share-preview");
}

// The share's own dialogs through its flow: the offer, then the reward of a
// grant of 3 (the report answered here, with no server).
TEST_F(SocialPopUpsScreenshot, TheShareOfferAndRewardDialogs) {
    // The fake must be installed before Feed is called, so that the share lands in sdk->shares,
    // where the test can answer it.
    auto sdk = std::make_shared<FakeSocialSdk>();
    platform::DeviceServices::Set services;
    services.social = sdk;
    platform::DeviceServices::Install(services);
    FacebookController::initComplete = FacebookController::IsConnected = true;
    ModelJoueur::IsFBuser = true;
    std::shared_ptr<PHP_Base> rapport;
    ControllerExternalData::ResetForTesting();
    ControllerExternalData::LoginReady = true;
    // Takes each action off the queue as soon as it is added and keeps the last one in rapport, so
    // the test decides when the reply comes. The lambda holds a reference to a local, so the hook
    // is cleared at the end of the test.
    ControllerExternalData::OnActionQueued = platform::Callback::lambda([&rapport] {
        rapport = ControllerExternalData::_queue.back().action;
        ControllerExternalData::_queue.pop_back();
    });
    // Empty until the flow calls back, which tells "not finished" apart from "finished with
    // false".
    std::optional<bool> fin;
    FacebookController::Feed(TypeFeed::FEED_HI_SCORE, platform::Delegate<bool>::lambda([&](bool ok) { fin = ok; }),
                             {"{monde}", "{niveau}"}, {"2", "17"}, true);
    engine().runFor(1.0, 1.0 / 60);
    auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons && d->boutons->size() == 2u);
    photo("share-offer");
    // The action is moved into a local before it is called, so it stays alive even if the call
    // closes the dialog that owned it. The reward's button below is handled the same way.
    auto oui = std::move(d->boutons->at(0).action);
    oui();
    engine().runFor(0.5, 1.0 / 60);
    ASSERT_EQ(sdk->shares.size(), 1u);
    sdk->answerShare(false);
    // No frame runs between the share's answer and this check, so the report must already have
    // been queued by then.
    ASSERT_TRUE(rapport && rapport->num_action == ActionsServeur::FB_FEED);
    // The grant is written before the callback runs, as the reward dialog made from it must show
    // the 3.
    ModelFBFeed::gain_jetons = 3;
    rapport->callback_empty();
    engine().runFor(1.0, 1.0 / 60);
    d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
    ASSERT_TRUE(d && d->boutons && !d->boutons->empty());
    // A dialog with no text counts as an empty string, so the check fails cleanly instead of
    // reading an absent value.
    EXPECT_NE(d->texte.value_or("").find('3'), std::string::npos);
    photo("share-reward");
    auto prendre = std::move(d->boutons->at(0).action);
    prendre();
    // The callback is looked at only after four seconds, which leaves time for what follows the
    // tap to play out.
    engine().runFor(4.0, 1.0 / 60);
    EXPECT_EQ(fin, std::optional<bool>(true));
    // The hook, the queue, the services and the grant are static, so they are cleared by hand for
    // the tests that follow.
    ControllerExternalData::OnActionQueued = {};
    ControllerExternalData::ResetForTesting();
    platform::DeviceServices::Reset();
    ModelJoueur::Init();
    ModelFBFeed::gain_jetons = 0;
    AnimeGainBonus::ResetForTesting();
}

}  // namespace
