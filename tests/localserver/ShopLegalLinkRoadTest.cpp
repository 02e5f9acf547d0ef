// The shop's legal text on the game's boot, for a player eligible for real
// gifts, against the local game server run as a child process: its game-rules
// link tapped where it is drawn opens the served page in the game's frame,
// whose close button gives the shop back.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "shop/BoutiqueView.h"
#include "support/road/GameRoadFixture.h"

namespace {

using platform::GameObject;
using platform::ui::Vec2;

constexpr const char* kPopups = "GameController/goCanvasPopupsPortrait/";
constexpr const char* kLegal = "BoutiqueView/Panneau/Container/ScrollContent/GroupLegal/TexteLegal";
constexpr const char* kPage = "GameController/ScreenLoader/IFrame/PageWeb/Contenu/Texte";

class ShopLegalLinkRoadTest : public localserver::testing::GameRoadFixture {
protected:
    ShopLegalLinkRoadTest() : GameRoadFixture("zf-shop-legal-link") {}

    GameObject* find(const std::string& path) { return engine->find(path); }
    bool shown(const std::string& path) {
        auto* o = find(path);
        return o && o->activeInHierarchy();
    }
    // Taps the object once it shows, within `seconds` of game time.
    bool tapWhenShown(const std::string& path, double seconds = 15) {
        if (!until([&] { return shown(path); }, seconds)) return false;
        tap(find(path));
        return true;
    }
    GameObject* topAt(Vec2 p) {
        auto hits = platform::ui::UiSystem::of(*engine).raycastAll(p);
        return hits.empty() ? nullptr : hits.front().gameObject;
    }
    // A point of the label's link that a tap there reaches, as a player finds it on screen.
    std::optional<Vec2> linkOnScreen(platform::ui::RichTextLabel& label) {
        const auto r = label.rectTransform().worldRect();
        for (float y = r.y + 2; y < r.yMax(); y += 4)
            for (float x = r.x + 2; x < r.xMax(); x += 4)
                if (label.linkAtScreenPoint({x, y}) >= 0 && topAt({x, y}) == &label.gameObject())
                    return Vec2{x, y};
        return std::nullopt;
    }
    std::string pageText() {
        auto* o = find(kPage);
        if (!o || !o->activeInHierarchy()) return {};
        auto* l = o->getComponent<platform::ui::RichTextLabel>();
        return l ? l->text() : std::string();
    }
};

TEST_F(ShopLegalLinkRoadTest, TheGameRulesLinkOpensItsPageAndTheFrameClosesBackToTheShop) {
    editFixture("login.json", [](platform::Json& j) { j["login"]["info_joueur"]["profil"]["eligible"] = 1; });
    ASSERT_TRUE(startChild());
    Boot options;
    options.webPages = true;
    ASSERT_EQ(boot(options), "");
    // The home's start as boutique.json plays it: the welcome message closed,
    // the promotion refused, the menu's shop button; the promotion comes first
    // and its buy button leads to the panel.
    const auto attendre = [this](double s, double dt = 1.0 / 60.0) { until([] { return false; }, s, dt); };
    attendre(12, 0.05);
    ASSERT_TRUE(tapWhenShown(std::string(kPopups) + "PopUpDialogue/BoutonClose"));
    attendre(2.5);
    ASSERT_TRUE(tapWhenShown(std::string(kPopups) + "PopUp_PromoOffer/BoutonRefus"));
    attendre(3);
    ASSERT_TRUE(tapWhenShown("zanfora_view/ui_paysage/Button Menu/Bouton_Base"));
    attendre(1);
    ASSERT_TRUE(tapWhenShown("zanfora_view/ui_paysage/MenuDefilant/Boutons/Boutique"));
    attendre(3);
    ASSERT_TRUE(tapWhenShown(std::string(kPopups) + "PopUp_PromoOffer/BoutonAchat"));
    ASSERT_TRUE(until([] { return BoutiqueView::IsShow(); }, 5));

    auto* legal = find(kLegal) ? find(kLegal)->getComponent<platform::ui::RichTextLabel>() : nullptr;
    ASSERT_TRUE(legal);
    ASSERT_TRUE(until([&] { return legal->gameObject().activeInHierarchy() && legal->linkCount() > 0; }, 10))
        << legal->text();
    // The text sits below the tiles: a finger drags the panel up to bring it up.
    auto* container = find("BoutiqueView/Panneau/Container");
    ASSERT_TRUE(container);
    std::optional<Vec2> lien;
    for (int i = 0; i < 6 && !(lien = linkOnScreen(*legal)); ++i) {
        const auto c = platform::ui::RectTransform::of(*container).worldRect();
        const Vec2 depart{c.x + c.width / 2, c.y + 30};
        platform::ui::Input::pointerMove(depart);
        attendre(1.0 / 60);
        platform::ui::Input::pointerDown(depart);
        attendre(1.0 / 60);
        for (int k = 1; k <= 12; ++k) {
            platform::ui::Input::pointerMove({depart.x, depart.y + 25.0f * static_cast<float>(k)});
            attendre(1.0 / 60);
        }
        platform::ui::Input::pointerUp({depart.x, depart.y + 300});
        attendre(0.5);
    }
    ASSERT_TRUE(lien) << "the game-rules link never shows where a tap reaches it";

    platform::ui::Input::tap(*lien);
    ASSERT_TRUE(until([&] { return pageText().find("Game rules") != std::string::npos; }, 10)) << pageText();
    auto* page = find("GameController/ScreenLoader/IFrame");
    ASSERT_TRUE(page);
    EXPECT_NE(topAt(platform::ui::Input::screenPointOf(*page)), nullptr);
    EXPECT_EQ(topAt(*lien) == &legal->gameObject(), false) << "the page covers the shop";
    bool servi = false;
    for (const auto& r : requests("pages")) servi |= r.value("path", std::string()) == "pages/game_rules.html";
    EXPECT_TRUE(servi);

    // The way back: the frame's close button, and the shop takes taps again.
    ASSERT_TRUE(tapWhenShown("GameController/ScreenLoader/IFrame/BarreHaut/BoutonClose"));
    ASSERT_TRUE(until([&] { return pageText().empty(); }, 3));
    attendre(0.5);
    EXPECT_TRUE(BoutiqueView::IsShow());
    EXPECT_EQ(topAt(*lien), &legal->gameObject()) << "the shop is under the finger again";
    ASSERT_TRUE(tapWhenShown("BoutiqueView/Panneau/BoutonClose"));
    EXPECT_TRUE(until([] { return !BoutiqueView::IsShow(); }, 3));
}

}  // namespace
