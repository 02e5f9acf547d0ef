// The hub's token pop-ups and the pay-table help as a player sees them: the
// requests with each header (answer now, or the countdown with the rows
// waiting), the received tokens with one sender and with two, the help with
// nine rows.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelPrincipal.h"
#include "platform/Clock.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Texture.h"
#include "social/FacebookController.h"
#include "social/ModelFB.h"
#include "social/ModelParamsSpin.h"
#include "social/DataPopup_AideSocial.h"
#include "social/PopupAideSocial.h"
#include "social/PopupDemandesJetons.h"
#include "social/PopupJetonsRecus.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"

namespace {

using testing_support::ScreenshotFixture;
// The instant that the deadlines below are counted from.
constexpr std::int64_t kMaintenant = ScreenshotFixture::kNow;

// With hostiles, names as the local server's hostile-names fixture gives them.
std::vector<AmiFBPtr> amis(int n, bool hostiles = false) {
    // Names are taken modulo 4, so a list longer than four repeats them, while the ids go on
    // rising from 200000.
    const char* noms[] = {"Camille Martin", "Lucas Bernard", "Chloé Dubois", "Hugo Lefèvre"};
    const char* durs[] = {"Marie-Bérénice-Clothilde-Anne-Sophie de la Tour-Montgomery d'Aubigné", "محمد العلي 😀",
                          "שרה לוי", "Zoé 😀🎉 👩‍👩‍👧‍👦 Petit"};
    const char* const* liste = hostiles ? durs : noms;
    std::vector<AmiFBPtr> out;
    for (int i = 0; i < n; ++i) {
        auto a = std::make_shared<AmiFB>(std::to_string(200000 + i), liste[i % 4], "", "", false, false);
        // The third friend has no picture, so a list of three also shows a row without an avatar.
        // The tint changes with i: red 60 then 100, blue 200 then 170.
        if (i != 2) a->texture = ScreenshotFixture::avatar(static_cast<std::uint8_t>(60 + 40 * i), 120, static_cast<std::uint8_t>(200 - 30 * i));
        out.push_back(a);
    }
    return out;
}

class TokenPopUpsScreenshot : public ScreenshotFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(started);
        ModelFB::Reset();
        PopupDemandesJetons::Register();
        PopupJetonsRecus::Register();
        PopupAideSocial::Register();
        openShell();
    }
    // The pay table is static, so it is emptied here or the rows of the help test would stay for
    // the next one.
    void TearDown() override { ModelParamsSpin::params_spin.clear(); }
    // The pop-up drawn, read as a player reads it: its texts and buttons.
    void photo(const std::string& nom) {
        auto* pop = PopUpsManager::ActifPopUpPortrait.get();
        ASSERT_NE(pop, nullptr);
        ScreenshotFixture::photo("social", nom, &pop->gameObject());
        expectButtonsOnTop(pop->gameObject());
    }
    // Each friend's row shows the friend's name, inside the list's frame, one
    // under the other.
    template <class Row>
    void expectRows(const std::vector<platform::Ref<Row>>& rows, const std::vector<AmiFBPtr>& qui,
                    const platform::GameObject& cadre) {
        // The sizes must match first, because the loop uses one index for both lists.
        ASSERT_EQ(rows.size(), qui.size());
        // Starts higher than any row, so the first one passes. After that, a row's top may not
        // rise more than 1 above the bottom of the row before: with a bottom at 400, the next top
        // may reach 401.
        float dessous = 1e9f;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_TRUE(rows[i]);
            // Only the name up to its first space is looked for, "Camille" for Camille Martin. A
            // name without a space is used whole, since substr then runs to the end.
            EXPECT_NE(rows[i]->texte->text().find(qui[i]->nom.substr(0, qui[i]->nom.find(' '))), std::string::npos)
                << rows[i]->texte->text();
            EXPECT_TRUE(inside(rows[i]->gameObject(), cadre));
            const platform::ui::Rect r = platform::ui::RectTransform::of(rows[i]->gameObject()).worldRect();
            EXPECT_LE(r.yMax(), dessous + 1) << "rows overlap";
            dessous = r.y;
        }
    }
    // dans is the number of seconds from now to the deadline, and may be negative. The pop-up is
    // opened, photographed and its rows checked, with qui kept aside as the list to compare them
    // with.
    void demandes(std::int32_t dans, const std::string& nom, bool hostiles = false) {
        auto d = std::make_shared<DataPopup_DemandesJetons>();
        const auto qui = amis(3, hostiles);
        d->Liste = qui;
        d->TempsTo = static_cast<std::int32_t>(kMaintenant) + dans;
        d->forceAffichage = true;
        PopUpsManager::InstancierPopUp(d);
        engine().runFor(1.0, 1.0 / 60);
        auto* p = dynamic_cast<PopupDemandesJetons*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_NE(p, nullptr);
        // header_2 is the countdown's header. With dans at -5 the deadline has passed and it must
        // be hidden; with 5400 there are 90 minutes left and it must show.
        EXPECT_EQ(p->header_2->activeSelf(), dans > 0);
        photo(nom);
        // The rows are measured against the container's parent, which is the list's frame.
        expectRows(p->list_items, qui, *p->conteneur->gameObject().parent());
    }
    // Follows the same path as demandes, without a deadline. The last check makes sure that
    // nothing drawn over the collect button would take its tap.
    void recus(int n, const std::string& nom, bool hostiles = false) {
        auto d = std::make_shared<DataPopup_JetonsRecus>();
        const auto qui = amis(n, hostiles);
        d->Liste = qui;
        d->forceAffichage = true;
        PopUpsManager::InstancierPopUp(d);
        engine().runFor(1.0, 1.0 / 60);
        auto* p = dynamic_cast<PopupJetonsRecus*>(PopUpsManager::ActifPopUpPortrait.get());
        ASSERT_NE(p, nullptr);
        photo(nom);
        expectRows(p->list_items, qui, *p->conteneur->gameObject().parent());
        EXPECT_TRUE(onTop(p->boutonRecuperer->gameObject())) << "the collect button takes the tap";
    }
};

TEST_F(TokenPopUpsScreenshot, TheRequestsToAnswerNow) { demandes(-5, "token-requests-answer"); }
TEST_F(TokenPopUpsScreenshot, TheRequestsBehindTheCountdown) { demandes(5400, "token-requests-countdown"); }
// With a single row there is nothing to overlap, so this one checks the name, the frame and the
// button.
TEST_F(TokenPopUpsScreenshot, TheTokensOfOneSender) { recus(1, "tokens-received-one"); }
TEST_F(TokenPopUpsScreenshot, TheTokensOfTwoSenders) { recus(2, "tokens-received-two"); }

// Long, emoji, right-to-left names in both token pop-ups, at a tall, a small and a wide window.
TEST_F(TokenPopUpsScreenshot, HostileNamesAtEverySize) {
    const std::pair<int, int> tailles[] = {{768, 1024}, {384, 512}, {1280, 720}};
    for (const auto& [w, h] : tailles) {
        const std::string suffixe = "-" + std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(suffixe);
        // The window changes size before the pop-up opens, so the pop-up is built for that size.
        resize(w, h);
        demandes(-5, "token-requests-hostile" + suffixe, true);
        // The first pop-up is closed and given a second to go, so that the active one read next is
        // the token list and not the requests.
        PopUpsManager::CloseAllPopUp();
        engine().runFor(1.0, 1.0 / 60);
        recus(2, "tokens-received-hostile" + suffixe, true);
        PopUpsManager::CloseAllPopUp();
        engine().runFor(1.0, 1.0 / 60);
    }
}

TEST_F(TokenPopUpsScreenshot, TheHelpWithNineRows) {
    // The table is filled before the pop-up is created, so its rows have something to show when
    // they are built. It has nine entries, one per row.
    ModelParamsSpin::params_spin = {{5, 3, 30000}, {4, 3, 5000}, {1, 3, 50}, {3, 3, 3}, {2, 3, 15},
                                    {1, 2, 10},    {3, 2, 2},    {2, 2, 5},  {1, 1, 2}};
    auto d = std::make_shared<DataPopup_AideSocial>();
    d->forceAffichage = true;
    PopUpsManager::InstancierPopUp(d);
    engine().runFor(1.0, 1.0 / 60);
    auto* p = dynamic_cast<PopupAideSocial*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    // The null test comes first, so an item that was not built fails the check and is not
    // dereferenced.
    for (const auto& it : p->items) EXPECT_TRUE(it && it->gameObject().activeSelf());
    photo("social-help");
}

}  // namespace
