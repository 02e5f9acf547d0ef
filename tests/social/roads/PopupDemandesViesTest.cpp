// The lives requests pop-up: the ids it hands back once closed (in the order
// of the taps, all of them in list order, none), taps ignored while it
// appears, a forced close that still answers, its rows' layout; and how a
// player sees it with one life already given.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "foundation/SetTimeout.h"
#include "net/ModelTexte.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Texture.h"
#include "social/FacebookController.h"
#include "social/PopupDemandesVies.h"
#include "support/DialogTaps.h"
#include "support/EngineFixture.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

// Makes a friend with an id and a name but no picture; a test that wants one sets the texture
// itself.
AmiFBPtr ami(const std::string& id, const std::string& nom) {
    auto a = std::make_shared<AmiFB>();
    a->idfb = id;
    a->nom = nom;
    return a;
}

// Shows the pop-up on the real loading scene, without a server or the SDK. The answers vector
// records each call of SendAction, so a test can check both the ids and that they came exactly
// once.
class PopupDemandesViesTest : public testing_support::EngineFixture {
protected:
    PopupDemandesViesTest() {
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupDemandesVies::Register();
        ShellTemplates::BuildLoadingScene(engine());
        // One frame lets the scene come up before the loader is hidden.
        frames(1);
        // The pop-up opens over a screen already up: the loader has gone.
        ScreenLoader::HideLoader(false);
        GameController::InitCanceled = false;
    }
    ~PopupDemandesViesTest() override {
        // The pop-ups are closed before the manager is reset, so that none is left alive with a
        // callback that points to this fixture.
        PopUpsManager::CloseAllPopUp();
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
    }
    // Opens the pop-up with Ana 111, Bea 222 and Cid 333, and returns after a single frame, when
    // it exists but does not take taps yet. A test that wants to tap must run the engine first.
    // The result is null if another kind of pop-up is shown, and the manager keeps ownership.
    PopupDemandesVies* Open() {
        auto d = std::make_shared<DataPopup_DemandesVies>();
        d->Liste = {ami("111", "Ana"), ami("222", "Bea"), ami("333", "Cid")};
        d->SendAction = platform::Delegate<const std::optional<std::string>&>::lambda(
            [this](const std::optional<std::string>& ids) { answers.push_back(ids); });
        PopUpsManager::InstancierPopUp(d);
        frames(1);
        return dynamic_cast<PopupDemandesVies*>(PopUpsManager::ActifPopUpPortrait.get());
    }
    // Closes the pop-up now shown, whatever is passed, then runs 0.6 seconds so that the closing
    // ends and the answer is delivered.
    void Close(PopupDemandesVies*) {
        ASSERT_TRUE(testing_support::tapPopUpClose([this] { frames(1); }));
        engine().runFor(0.6);
    }
    // A tap on a button of the pop-up where it stands, ready or not.
    void Tap(const BoutonBase& b) {
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(b.gameObject()));
        frames(1);
    }
    // An empty optional means that nothing was given, which differs from an empty string of ids.
    std::vector<std::optional<std::string>> answers;
};

TEST_F(PopupDemandesViesTest, ItHandsBackTheChosenIdsOnceWhenItCloses) {
    struct Cas {
        const char* nom;
        std::vector<int> taps;  // rows tapped once shown
        bool toutes;            // then the give-to-all button
        std::optional<std::string> attendu;
    };
    // The tap order is kept: rows 1 then 0 give "222,111". Give-to-all ignores it and follows the
    // list, so row 2 tapped first still gives "111,222,333", with 333 named once.
    const std::vector<Cas> cas = {
        {"no tap", {}, false, std::nullopt},
        {"B then A", {1, 0}, false, std::string("222,111")},
        {"B twice", {1, 1}, false, std::string("222")},
        {"give to all after C", {2}, true, std::string("111,222,333")},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        answers.clear();
        auto* p = Open();
        ASSERT_NE(p, nullptr);
        engine().runFor(0.6);
        // The opening must be over, or the taps below would be ignored and the case would fail for
        // the wrong reason.
        ASSERT_TRUE(p->PopupReady());
        for (int i : c.taps) Tap(*p->list_items[static_cast<std::size_t>(i)]->bouton);
        // A tapped row is disabled and its label changes at once. This is what makes the second
        // tap on B harmless: "222" and not "222,222".
        for (int i : c.taps) {
            EXPECT_FALSE(p->list_items[static_cast<std::size_t>(i)]->bouton->enabled());
            EXPECT_EQ(p->list_items[static_cast<std::size_t>(i)]->bouton->Texte()->text(),
                      ModelTexte::GetTexte(ModelTexte::POPUP_VIE_DEMANDE_OFFERT).value_or("?"));
        }
        EXPECT_TRUE(answers.empty()) << "nothing before the close";
        // Give-to-all closes the pop-up by itself, so Close is used only in the other cases.
        if (c.toutes) {
            Tap(*p->boutonRecuperer);
            for (auto& r : p->list_items) EXPECT_FALSE(r->bouton->enabled());
            engine().runFor(0.6);
            EXPECT_EQ(PopUpsManager::ActifPopUpPortrait.get(), nullptr) << "give-to-all closes it";
        } else {
            Close(p);
        }
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.attendu);
        // A second more, to catch an answer sent again once the closing is over.
        engine().runFor(1);
        EXPECT_EQ(answers.size(), 1u);
    }
}

TEST_F(PopupDemandesViesTest, TapsWhileItAppearsAreIgnored) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(p->PopupReady());
    // Both kinds of button are tried. If either tap got through, the row would be disabled or the
    // answer would hold ids.
    Tap(*p->list_items[0]->bouton);
    Tap(*p->boutonRecuperer);
    EXPECT_TRUE(p->list_items[0]->bouton->enabled());
    engine().runFor(0.6);
    Close(p);
    // Still one answer, and an empty one: the early taps were dropped and not kept for later.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
}

// A request still waiting behind another pop-up when everything closes
// answers none too, once, and the one shown answers its own.
TEST_F(PopupDemandesViesTest, AQueuedRequestDroppedByTheCloseOfEverythingAnswersNoneOnce) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    auto attente = std::make_shared<DataPopup_DemandesVies>();
    attente->Liste = {ami("444", "Dan")};
    std::vector<std::optional<std::string>> enAttente;
    attente->SendAction = platform::Delegate<const std::optional<std::string>&>::lambda(
        [&enAttente](const std::optional<std::string>& ids) { enAttente.push_back(ids); });
    PopUpsManager::InstancierPopUp(attente);
    // The test gives up its own reference, so that from here on it does not keep the queued data
    // alive itself.
    attente.reset();
    ASSERT_EQ(PopUpsManager::MyQueue.size(), 1u);
    PopUpsManager::CloseAllPopUp(true);
    // The answer is put off to a later frame, so a callback that opens another pop-up does not run
    // while the manager is still emptying its lists.
    EXPECT_TRUE(enAttente.empty()) << "not inside the manager's close";
    frames(3);
    ASSERT_EQ(enAttente.size(), 1u);
    EXPECT_EQ(enAttente[0], std::nullopt);
    // The request on screen and the one in the queue each answer through their own callback, once.
    EXPECT_EQ(answers.size(), 1u);
    engine().runFor(1);
    EXPECT_EQ(enAttente.size(), 1u);
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(PopupDemandesViesTest, AForcedCloseStillAnswersNone) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    engine().runFor(0.6);
    // A row is chosen before the forced close to show that the choice is dropped: a forced close
    // gives no life, even for friends already tapped.
    Tap(*p->list_items[1]->bouton);
    PopUpsManager::CloseAllPopUp();
    EXPECT_TRUE(answers.empty()) << "not inside the manager's close";
    frames(2);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], std::nullopt);
}

TEST_F(PopupDemandesViesTest, RowsHang100ApartAndTheListFitsThem) {
    auto* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->list_items.size(), 3u);
    // The rows are placed by their index: 0 at -50, 1 at -150 and 2 at -250. The values are
    // compared exactly, which works because these floats are whole numbers.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(platform::ui::RectTransform::of(p->list_items[static_cast<std::size_t>(i)]->gameObject())
                      .anchoredPosition()
                      .y,
                  -50.0f - 100.0f * static_cast<float>(i));
    // The content is resized from the number of rows; for these three its height is 500.
    EXPECT_EQ(p->conteneur->sizeDelta().y, 500.0f);
}

TEST_F(PopupDemandesViesTest, AFriendsNameNeverOpensATag) {
    auto d = std::make_shared<DataPopup_DemandesVies>();
    // Names come from outside the game and the label reads rich text, so a name put in as it is
    // could change the style of the row.
    d->Liste = {ami("111", "<b>Ana</b>")};
    PopUpsManager::InstancierPopUp(d);
    frames(1);
    auto* p = dynamic_cast<PopupDemandesVies*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    const std::string shown = p->list_items[0]->texte->text();
    // The stored text must differ from the raw name, while the readable part stays. The exact form
    // of the escaping is left open.
    EXPECT_NE(shown, "<b>Ana</b>");
    EXPECT_NE(shown.find("Ana"), std::string::npos);
}

// ---------------------------------------------------------------- the screenshot

std::shared_ptr<platform::ui::Texture> avatar(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // Draws a simple portrait of 64 by 64 pixels: a light head and shoulders on the colour given,
    // fully opaque.
    constexpr int n = 64;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The head is a circle of radius 13 around (32, 24). The shoulders are a circle of
            // radius 28 whose centre, at row 70, lies outside the picture, so only its top shows,
            // from row 43 on.
            const bool clair = std::hypot(x - 32.0f, y - 24.0f) < 13 || std::hypot(x - 32.0f, y - 70.0f) < 28;
            // Four bytes per pixel, row by row: the pixel at x 1, y 2 starts at byte (2 * 64 + 1)
            // * 4 = 516.
            auto* q = &px[static_cast<std::size_t>((y * n + x) * 4)];
            q[0] = clair ? 250 : r;
            q[1] = clair ? 235 : g;
            q[2] = clair ? 215 : b;
            q[3] = 255;
        }
    return platform::ui::Texture::fromPixels(n, n, px, "avatar");
}

class PopupDemandesViesScreenshot : public testing_support::OffscreenPlayerFixture {
protected:
    // The setup is here and not in a constructor because a failed assertion in SetUp keeps the
    // test body from running, which is needed when the offscreen player did not start.
    void SetUp() override {
        ASSERT_TRUE(started);
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
        AppBoot::RegisterScenes(engine());
        PopupDemandesVies::Register();
        ShellTemplates::BuildLoadingScene(engine());
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        GameController::_txtLoaded = true;
        // The loading scene gets time to settle before the loader is hidden, and then the loader
        // has half a second to go, so neither appears in the picture.
        engine().runFor(1, 1.0 / 60);
        ScreenLoader::HideLoader(false);
        engine().runFor(0.5, 1.0 / 60);
        GameController::InitCanceled = false;
    }
    // The locale and the button colours are shared by the whole process, so they are put back for
    // the tests that follow.
    void TearDown() override {
        PopUpsManager::CloseAllPopUp();
        LocaleParser::SetLocale({}, "");
        GameController::ResetForTesting();
        ScreenLoader::ResetForTesting();
        PopUpsManager::ResetForTesting();
        BoutonColors::ResetForTesting();
    }
};

TEST_F(PopupDemandesViesScreenshot, TheLivesRequestsWithOneLifeGiven) {
    const char* noms[] = {"Camille Martin", "Lucas Bernard", "Chloé Dubois"};
    auto d = std::make_shared<DataPopup_DemandesVies>();
    for (int i = 0; i < 3; ++i) {
        auto a = ami(std::to_string(300000 + i), noms[i]);
        // The third friend gets no texture, so the picture also shows a row without one. The red
        // part tells the other two apart: 80 for the first and 130 for the second.
        if (i != 2) a->texture = avatar(static_cast<std::uint8_t>(80 + 50 * i), 120, 190);
        d->Liste.push_back(a);
    }
    PopUpsManager::InstancierPopUp(d);
    // The pop-up takes taps only once it has appeared, so the tap comes after a full second.
    engine().runFor(1.0, 1.0 / 60);
    auto* p = dynamic_cast<PopupDemandesVies*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(p->list_items[1]->bouton->gameObject()));
    engine().runFor(0.5, 1.0 / 60);
    // The id is held in the pop-up as soon as its row is tapped, before any close; the middle row
    // is 300001.
    EXPECT_EQ(p->to_send, std::vector<std::string>{"300001"});
    platform::PixelImage px = drawFrame();
    const auto dossier = std::filesystem::absolute("screenshots/social");
    std::filesystem::create_directories(dossier);
    std::string erreur;
    EXPECT_TRUE(platform::writePng(px, (dossier / "lives-requests.png").string(), &erreur)) << erreur;
}

}  // namespace
