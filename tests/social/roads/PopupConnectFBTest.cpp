// The connect pop-up behind the Facebook gate: its texts, its two answers
// after the close, a forced close answering as a cancel; and its picture.
#include <gtest/gtest.h>

#include <filesystem>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelJoueur.h"
#include "platform/ImageCodec.h"
#include "platform/ui/RichTextLabel.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"
#include "social/PopupConnectFB.h"
#include "platform/ui/Input.h"
#include "support/DialogTaps.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

// Drives the gate through ViewManager::UseFacebook with the login replaced by a counter. A test
// therefore chooses when the login ends and with what result, and reads the gate's answers from
// reponses.
class PopupConnectFBTest : public NavigationFixture {
protected:
    PopupConnectFBTest() {
        PopupConnectFB::Register();
        ModelJoueur::Init();
        FacebookController::ResetForTesting();
        ModelFB::Reset();
        // Uses the built-in English texts, so the labels can be compared with real wording.
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        // The pop-up opens over a screen already up: the loader has gone.
        ScreenLoader::HideLoader(false);
        // The login's completion is kept in fin without being called. The caller stays unanswered
        // until the test calls fin, which shows that the gate waits for the login.
        ShellServices::Get().CallFacebookLogin = [this](platform::Delegate<bool> fini) {
            ++connexions;
            fin = std::move(fini);
        };
    }
    ~PopupConnectFBTest() override {
        LocaleParser::SetLocale({}, "");
        ModelJoueur::Init();
    }
    // Opens the pop-up through the gate and waits for it to appear. Each call adds a callback that
    // writes to reponses, so the answers pile up over several openings in one test.
    void ouvrir() {
        ViewManager::UseFacebook(platform::Delegate<bool>::lambda([this](bool ok) { reponses.push_back(ok); }));
        run(0.8);
        ASSERT_EQ(kindAffiche(), KindOfPopup::ConnectFB);
        popup = PopUpsManager::ActifPopUpPortrait.get() ? dynamic_cast<PopupConnectFB*>(PopUpsManager::ActifPopUpPortrait.get())
                                                         : nullptr;
        ASSERT_NE(popup, nullptr);
    }
    // Taps one of the pop-up's buttons once it takes clicks.
    bool taper(platform::Ref<platform::GameObject> PopupConnectFB::*bouton) {
        return testing_support::tapPopUpPart<PopupConnectFB>(bouton, [this] { run(1.0 / 60, 1.0 / 60); });
    }
    // Borrowed from the pop-up manager, which owns the pop-up: it must not be used after the
    // close, and ouvrir sets it again.
    PopupConnectFB* popup = nullptr;
    int connexions = 0;
    platform::Delegate<bool> fin;
    std::vector<bool> reponses;
};

TEST_F(PopupConnectFBTest, ShowsTheGemsOfferedAndConnectsAfterTheClose) {
    // Set before the opening because the text is made from it: 30 gives "30 free gems!".
    ModelFB::gem_offert_link_fb = 30;
    ouvrir();
    EXPECT_EQ(popup->texte_gem->text(), "30 free gems!");
    EXPECT_EQ(popup->bouton_connect->getComponent<BoutonBase>()->text->getComponent<platform::ui::RichTextLabel>()->text(),
              "Connect");
    EXPECT_FALSE(popup->boutonClose && popup->boutonClose->activeSelf()) << "no close button";
    ASSERT_TRUE(taper(&PopupConnectFB::bouton_connect));
    EXPECT_EQ(connexions, 0) << "the action waits for the close";
    run(1);
    EXPECT_EQ(connexions, 1);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
    // Only the end of the login answers the caller; neither the tap nor the close has done so.
    fin(true);
    EXPECT_EQ(reponses, (std::vector<bool>{true}));
}

TEST_F(PopupConnectFBTest, CancelAndForcedCloseAnswerFalseOnce) {
    ouvrir();
    // The first tap settles the answer. If the second got through, the login would start and the
    // caller could be answered twice.
    ASSERT_TRUE(taper(&PopupConnectFB::bouton_non));
    // A second tap while it closes, on the other answer, is ignored.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*popup->bouton_connect));
    run(1);
    EXPECT_EQ(reponses, (std::vector<bool>{false}));
    EXPECT_EQ(connexions, 0);

    ouvrir();
    PopUpsManager::CloseAllPopUp();
    // Here the answer comes inside the call that closes everything, with no frame in between. The
    // run that follows checks that the end of the close does not add a third.
    EXPECT_EQ(reponses, (std::vector<bool>{false, false})) << "closed for good: a cancel";
    run(1);
    EXPECT_EQ(reponses.size(), 2u);
}

TEST_F(PopupConnectFBTest, TheGatesThreeBranches) {
    auto gate = [this] {
        ViewManager::UseFacebook(platform::Delegate<bool>::lambda([this](bool ok) { reponses.push_back(ok); }));
    };
    // Linked and connected: yes at once.
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    gate();
    EXPECT_EQ(reponses, (std::vector<bool>{true}));
    EXPECT_EQ(connexions, 0);
    // Linked, not connected: the link flow, whose end answers the caller.
    FacebookController::IsConnected = false;
    gate();
    ASSERT_EQ(connexions, 1);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide) << "no pop-up";
    // The login's result is passed on as it is, so a failed login gives the caller false.
    fin(false);
    EXPECT_EQ(reponses, (std::vector<bool>{true, false}));
    // Not linked: the connect pop-up.
    ModelJoueur::IsFBuser = false;
    // Opening the pop-up answers nothing yet, hence still two answers.
    ouvrir();
    EXPECT_EQ(reponses.size(), 2u);
}

// The pop-up as a player sees it, over the loading screen.
class PopupConnectFBScreenshot : public testing_support::OffscreenPlayerFixture {};

TEST_F(PopupConnectFBScreenshot, TheConnectPopUp) {
    ASSERT_TRUE(started);
    // These are statics that outlive the engine of one test, so they are reset before the scenes
    // are registered and again at the end.
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    BoutonColors::ResetForTesting();
    ModelJoueur::Init();
    ModelFB::Reset();
    AppBoot::RegisterScenes(engine());
    PopupConnectFB::Register();
    ShellTemplates::BuildLoadingScene(engine());
    LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")), "");
    // Marks the texts as loaded, since the locale was set by hand and not through the usual
    // loading.
    GameController::_txtLoaded = true;
    engine().runFor(1, 1.0 / 60);
    GameController::InitCanceled = false;
    // An empty delegate is enough, as this test draws the pop-up and never answers it.
    ViewManager::UseFacebook({});
    // Long enough for the opening to finish, so the picture shows the pop-up at rest.
    engine().runFor(1.5, 1.0 / 60);
    ASSERT_EQ(PopUpsManager::ActualPopUp_Data ? PopUpsManager::ActualPopUp_Data->ID : KindOfPopup::Vide,
              KindOfPopup::ConnectFB);
    platform::PixelImage px = drawFrame();
    const auto dossier = std::filesystem::absolute("screenshots/social");
    // Writing the file does not create its folders; creating one that already exists is not an
    // error.
    std::filesystem::create_directories(dossier);
    std::string erreur;
    EXPECT_TRUE(platform::writePng(px, (dossier / "connect-popup.png").string(), &erreur)) << erreur;
    PopUpsManager::CloseAllPopUp();
    LocaleParser::SetLocale({}, "");
    GameController::ResetForTesting();
    ScreenLoader::ResetForTesting();
    PopUpsManager::ResetForTesting();
    BoutonColors::ResetForTesting();
}

}  // namespace
