// The share preview: its texts, the comment kept without tags on the share
// button, each answer once after the close, a forced close answering as the
// close button.
#include <gtest/gtest.h>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichTextLabel.h"
#include "social/PopupFeedFacebook.h"
#include "support/DialogTaps.h"
#include "ui/BoutonBase.h"

namespace {

// Opens the share preview through the pop-up manager and records each answer in reponses, so a
// test sees which callback ran and how often. The English texts are loaded before the opening
// because the comment field's placeholder is checked against them. The destructor closes the
// pop-ups before it empties the locale.
class PopupFeedFacebookTest : public NavigationFixture {
protected:
    PopupFeedFacebookTest() {
        PopupFeedFacebook::Register();
        ScreenLoader::HideLoader(false);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
    }
    ~PopupFeedFacebookTest() override {
        PopUpsManager::CloseAllPopUp();
        LocaleParser::SetLocale({}, "");
    }
    // Returns the request so a test can read what the pop-up wrote back into it. The check on
    // popup does not stop the test, so a caller that uses popup asserts it first.
    std::shared_ptr<DataPopup_FeedFacebook> ouvrir() {
        auto d = std::make_shared<DataPopup_FeedFacebook>();
        d->titre = "Titre";
        d->feedData->name = "Nom";
        d->feedData->description = "Texte";
        d->DoFeed = platform::Callback::lambda([this] { reponses.push_back("feed"); });
        d->CancelFeed = platform::Callback::lambda([this] { reponses.push_back("cancel"); });
        PopUpsManager::InstancierPopUp(d);
        run(0.8);
        popup = dynamic_cast<PopupFeedFacebook*>(PopUpsManager::ActifPopUpPortrait.get());
        EXPECT_NE(popup, nullptr);
        return d;
    }
    // Taps one of the pop-up's buttons once it takes clicks.
    bool taper(platform::Ref<BoutonBase> PopupFeedFacebook::*bouton) {
        // The button is passed as a lookup, not a pointer, so it is found at the moment the helper
        // asks; null means the pop-up or its button is not there.
        return testing_support::tapPopUpPart(
            [bouton]() -> platform::GameObject* {
                auto* p = testing_support::shownPopUp<PopupFeedFacebook>();
                return p && p->*bouton ? &(p->*bouton)->gameObject() : nullptr;
            },
            [this] { run(1.0 / 60, 1.0 / 60); });
    }
    PopupFeedFacebook* popup = nullptr;
    std::vector<std::string> reponses;
};

TEST_F(PopupFeedFacebookTest, ShowsThePostAndSharesWithTheCommentAfterTheClose) {
    auto d = ouvrir();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(d->son, SFXManager::SonsSFX::PopupFeed);
    EXPECT_FALSE(popup->boutonClose->activeSelf()) << "no close button";
    EXPECT_EQ(popup->txt_feed->text(), "<b>Nom</b><br><size=70%>Texte</size>");
    EXPECT_EQ(popup->ph_commentaire->text(), "Write a comment...");
    EXPECT_EQ(popup->img_feed->color().a, 0) << "no picture yet";
    popup->txt_commentaire->setText("Trop <b>fort</b>");
    ASSERT_TRUE(taper(&PopupFeedFacebook::boutonOui));
    // A second tap while it closes, on the other answer, is ignored.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(popup->boutonNon->gameObject()));
    EXPECT_TRUE(reponses.empty()) << "the answer waits for the close";
    run(1);
    // A single entry proves two things: the share was answered once, and the tap on boutonNon
    // added no cancel.
    EXPECT_EQ(reponses, (std::vector<std::string>{"feed"}));
    // Only the tags go and the words inside them stay: "Trop <b>fort</b>" becomes "Trop fort".
    EXPECT_EQ(d->feedData->message, "Trop fort");
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
}

TEST_F(PopupFeedFacebookTest, TheCloseButtonAndAForcedCloseCancel) {
    auto d = ouvrir();
    ASSERT_NE(popup, nullptr);
    popup->txt_commentaire->setText("ignored");
    ASSERT_TRUE(taper(&PopupFeedFacebook::boutonNon));
    run(1);
    EXPECT_EQ(reponses, (std::vector<std::string>{"cancel"}));
    EXPECT_EQ(d->feedData->message, "") << "the post is left as it was";

    // reponses still holds the first opening's cancel, so this one must bring it to two.
    // CloseAllPopUp answers before it returns, as no time runs before the check, and the second
    // that follows must not add a third.
    ouvrir();
    PopUpsManager::CloseAllPopUp();
    EXPECT_EQ(reponses, (std::vector<std::string>{"cancel", "cancel"})) << "closed for good: a cancel";
    run(1);
    EXPECT_EQ(reponses.size(), 2u);
}

}  // namespace
