// The mailbox, the reading pop-up and the settings drawn offscreen over the
// home screen, as a player meets them.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <cstdlib>
#include <string>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "app/ViewManager.h"
#include "home/ItemPopUpMessagerie.h"
#include "home/ModelMessages.h"
#include "home/PopUpMessagerie.h"
#include "home/PopUpsSettings.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/SharedObjects.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/SavedPreferences.h"
#include "social/FacebookController.h"
#include "support/DialogTaps.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"

namespace {

// The body goes through SetMessageFromServer, as server text with its tags, while the other fields
// are set directly.
std::shared_ptr<ModelMessage> mail(int id, int etat, const std::string& sujet, const std::string& heure,
                                   const std::string& corps) {
    auto m = std::make_shared<ModelMessage>();
    m->ID = id;
    m->Etat = etat;
    m->Sujet = sujet;
    m->Heure = heure;
    m->SetMessageFromServer(corps);
    return m;
}

// Opens the home screen once per test and offers the picture and colour helpers. The model state
// it uses is static, so the destructor puts it back for the tests that follow.
class AccountPopUpsScreenshot : public testing_support::ScreenshotFixture {
protected:
    AccountPopUpsScreenshot() {
        // The language names stand under their flags.
        captions = {"flagUS/Nom", "flagEN/Nom", "flagFR/Nom", "flagDE/Nom", "flagIT/Nom"};
        ShellServices::Reset();
        ModelMessages::Reset();
        ModelJoueur::Langue = "en";
        ModelJoueur::IDJoueur = 1234;
        // Without a started engine nothing below can run. The constructor cannot abort the test,
        // so each test begins with ASSERT_TRUE(started).
        if (!started) return;
        openShell({}, false);
        GameController::AfficherVue(Scenes::Home);
        // EXPECT and not ASSERT, because gtest's fatal checks cannot be used in a constructor.
        EXPECT_TRUE(engine().runUntil([] { return GameController::CanChangeView(); }, 5, 1.0 / 60));
        engine().runFor(2, 1.0 / 60);
    }
    ~AccountPopUpsScreenshot() override {
        ShellServices::Reset();
        ModelMessages::Reset();
        ModelJoueur::IsFBuser = false;
        ModelJoueur::IDJoueur = 0;
        FacebookController::IsConnected = false;
        SharedObjects::SetEtatMusic(true);
    }
    // Runs then, lets the pop-up settle and saves the frame.
    platform::PixelImage photo(const std::string& nom, const std::function<void()>& puis) {
        puis();
        engine().runFor(1.0, 1.0 / 60);
        platform::PixelImage px = ScreenshotFixture::photo("account", nom);
        return px;
    }
    // The drawn colour at an offset from an object's centre, in screen units
    // (the frame's rows run top down); off the label of a button.
    static platform::Rgba8 couleur(const platform::PixelImage& px, const platform::GameObject& o, float dx = 0) {
        const auto p = platform::ui::Input::screenPointOf(o);
        // Screen y grows upwards and rows grow downwards, hence the flip: in a frame 1000 high, y
        // = 100 is row 899.
        return px.at(static_cast<int>(p.x + dx), px.height() - 1 - static_cast<int>(p.y));
    }
    // Wide margins in place of exact colours, to allow for shading. For example (40, 120, 220)
    // passes, as 220 is above both 100 and 150.
    static bool bleu(platform::Rgba8 c) { return c.b > c.r + 60 && c.b > 150; }
    static bool rouge(platform::Rgba8 c) { return c.r > c.g + 80 && c.r > 150; }
    // Dull means red and blue close together and no strong blue: (120, 120, 130) passes, (40, 120,
    // 220) does not.
    static bool terne(platform::Rgba8 c) { return std::abs(int(c.r) - int(c.b)) < 70 && c.b < 200; }
    // Gives nullptr when no pop-up is open or when the open one is not a mailbox. Ask again after
    // each opening, since the pointer belongs to the pop-up on screen at that moment.
    static PopUpMessagerie* liste() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p ? p->gameObject().getComponent<PopUpMessagerie>() : nullptr;
    }
};

}  // namespace

TEST_F(AccountPopUpsScreenshot, TheMailboxEmptyLockedAndReading) {
    ASSERT_TRUE(started);
    auto vide = photo("1-messagerie-vide", [] {
        // Creates a list with no messages in it, which is what brings up the notice checked below.
        ModelMessages::ListeMessages.emplace();
        ViewManager::InstanciePopupMessagerie();
    });
    ASSERT_NE(liste(), nullptr);
    EXPECT_TRUE(liste()->VousnavezpasdeMsgs->gameObject().activeInHierarchy());
    EXPECT_TRUE(bleu(couleur(vide, liste()->BoutonEcrire->gameObject(), -115))) << "writing is on";
    ASSERT_TRUE(testing_support::tapPopUpClose([this] { engine().runFor(1.0 / 60, 1.0 / 60); }));
    // Lets the first mailbox finish closing before the second one is opened.
    engine().runFor(1.0, 1.0 / 60);

    auto verrou = photo("2-messagerie-verrouillee", [] {
        // One message has Etat 1 and two have 0. With this list the close button must be hidden
        // and the writing button dull.
        ModelMessages::ListeMessages = ModelMessages::Liste{
            mail(1, 1, "Your gift is waiting", "27/12/2026 09:30", "Hello!<br><br>Thank you for playing <b>Zanfora</b>. Five gems are waiting for you in the shop.<br><br>See you soon,<br>The Zanfora team"),
            mail(2, 0, "Welcome to Zanfora", "20/12/2026 18:05", "Welcome!"),
            mail(3, 0, "New levels", "14/12/2026 11:42", "Ten new levels are open.")};
        ViewManager::InstanciePopupMessagerie();
    });
    ASSERT_NE(liste(), nullptr);
    ASSERT_EQ(liste()->MesItems->size(), 3u);
    EXPECT_FALSE(liste()->boutonClose->activeInHierarchy());
    EXPECT_TRUE(terne(couleur(verrou, liste()->BoutonEcrire->gameObject(), -115))) << "writing is off";

    photo("3-lecture", [] {
        // Calls the click handler of the first item directly, with a default event, to open the
        // message for the picture.
        platform::ui::PointerEventData clic;
        (*liste()->MesItems)[0]->OnPointerClick(clic);
    });
}

TEST_F(AccountPopUpsScreenshot, TheSettingsInEnglishUkMusicOffConnected) {
    ASSERT_TRUE(started);
    // Sound, music and the Facebook state are set before the pop-up opens, so that it is built
    // from them. Music is off and sound on, to compare the two buttons in one picture.
    SharedObjects::SetEtatMusic(false);
    SharedObjects::SetEtatSon(true);
    ModelJoueur::IsFBuser = true;
    FacebookController::IsConnected = true;
    ShellServices::Get().FacebookName = [] { return std::string("Ann Doe"); };
    auto px = photo("4-reglages", [] { ViewManager::AfficherReglages(); });
    auto* p = PopUpsManager::ActifPopUpPortrait.get();
    ASSERT_NE(p, nullptr);
    auto* s = p->gameObject().getComponent<PopUpsSettings>();
    ASSERT_NE(s, nullptr);
    // Index 1 is the UK flag and index 0 the US one; the fixture has set the language to "en".
    EXPECT_TRUE(s->selects[1]->activeSelf());
    EXPECT_EQ(s->bbMusic->color, BoutonColors::ROUGE);
    // The line above checks the colour given to the button, this one the pixel drawn, 95 to the
    // left of the centre to miss the label.
    EXPECT_TRUE(rouge(couleur(px, *s->btnMusic, -95))) << "music off is drawn red";
    EXPECT_FALSE(rouge(couleur(px, *s->btnSound, -95)));
    // The mark is looked for 54 to the right of the flag's centre: strong red with little blue.
    const auto marque = couleur(px, *s->selects[1], 54);
    EXPECT_GT(marque.r, 200) << "the UK mark is drawn";
    EXPECT_LT(marque.b, 120);
    // The same offset on the US flag must give another colour, so the mark cannot be part of every
    // flag.
    EXPECT_NE(couleur(px, *s->selects[0], 54), marque) << "the US one is not";
}
