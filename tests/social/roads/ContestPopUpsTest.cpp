// The contest-end pop-ups as a player sees them: the closing pop-up with no
// way out, and the winners with their avatars, names and jackpots (three
// places, and only the first known); a close during the show, odd server
// values, and avatars that come after the pop-up went.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "app/TextesHorsLigne.h"
#include "net/ModelTexte.h"
#include "platform/ImageCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Texture.h"
#include "social/FacebookController.h"
#include "social/PopupFinRanking.h"
#include "social/PopupRankingGagnant.h"
#include "support/DialogTaps.h"
#include "support/ScreenshotFixture.h"
#include "ui/BoutonBase.h"
#include "ui/Tirelire.h"

namespace {

using testing_support::ScreenshotFixture;

// A known profile with its avatar loaded, so that it answers at once.
AmiFBPtr profil(const std::string& id, const std::string& nom, int teinte) {
    // The colour follows teinte: 0, 1 and 2 give 60, 110 and 160 as the first argument and 200,
    // 160 and 120 as the third. From 4 on the first would be 260, which the byte cast wraps to 4.
    auto a = std::make_shared<AmiFB>(id, nom, "", "", false, false);
    a->texture = ScreenshotFixture::avatar(static_cast<std::uint8_t>(60 + 50 * teinte), 120, static_cast<std::uint8_t>(200 - 40 * teinte));
    // The map is static, so the entry outlives this helper. Calling again with the same id
    // replaces the earlier profile.
    FacebookController::_FriendsDatas[id] = a;
    return a;
}

// One place in the shape the pop-up's data takes: the id as text, the jackpot as an int, so at
// most 2147483647.
platform::Json place(const char* id, int cagnotte) { return {{"idfb", id}, {"cagnotte", cagnotte}}; }

// Each test puts profiles in the static cache, shows a pop-up through PopUpsManager and runs
// frames by hand, so nothing moves between two engine calls.
class ContestPopUps : public ScreenshotFixture {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs on an engine that
        // did not start.
        ASSERT_TRUE(started);
        PopupFinRanking::Register();
        PopupRankingGagnant::Register();
        openShell();
    }
    // The tests reuse the ids 100001 to 100003, so the static profile state is reset after each
    // one.
    void TearDown() override { AmiFB::ResetForTesting(); }
    // A tap on the winners' close where it stands, ready or not, then a frame.
    void tapClose(PopupRankingGagnant& p) {
        // The tap goes through the input system at the button's place on screen instead of calling
        // its handler, so a pop-up that is not ready gets the chance to ignore it.
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(p.bouton_close->gameObject()));
        engine().step(1.0 / 60);
    }
    // The close tapped once the pop-up takes clicks.
    bool closeWhenReady() {
        // The helper advances frames through this lambda. Its result has to be asserted, or a
        // close that never happened would go unseen.
        return testing_support::tapPopUpClose([this] { engine().step(1.0 / 60); });
    }
    // The pop-up on top, read as a player reads it.
    void photo(const std::string& nom) {
        auto* pop = PopUpsManager::ActifPopUpPortrait.get();
        // ASSERT in a void helper leaves only the helper: the test fails but goes on to its next
        // line.
        ASSERT_NE(pop, nullptr);
        ScreenshotFixture::photo("social", nom, &pop->gameObject());
    }
    // Shows the winners' pop-up with up to three places; nullopt stands for a place not known yet.
    // attente is in seconds of game time, and 0 runs no frame at all, which leaves the show still
    // to be played.
    PopupRankingGagnant* gagnants(std::optional<platform::Json> g1, std::optional<platform::Json> g2,
                                  std::optional<platform::Json> g3, double attente = 1.0) {
        auto d = std::make_shared<DataPopup_RankingGagnant>();
        d->data_gagnant = std::move(g1);
        d->data_gagnant2 = std::move(g2);
        d->data_gagnant3 = std::move(g3);
        PopUpsManager::InstancierPopUp(d);
        if (attente > 0) engine().runFor(attente, 1.0 / 60);
        // Null when nothing is shown or when another type of pop-up is on top, so every caller
        // asserts the result before using it.
        return dynamic_cast<PopupRankingGagnant*>(PopUpsManager::ActifPopUpPortrait.get());
    }
    static std::string texte(int id) { return ModelTexte::GetTexte(id).value_or(""); }
};

TEST_F(ContestPopUps, TheClosingPopUpHasNoWayOutAndGoesOnlyWhenClosed) {
    PopUpsManager::InstancierPopUp(std::make_shared<DataPopup_FinRanking>());
    engine().runFor(1.0, 1.0 / 60);
    auto* p = dynamic_cast<PopupFinRanking*>(PopUpsManager::ActifPopUpPortrait.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(PopupFinRanking::Instance, p);
    EXPECT_EQ(p->titre->text(), texte(ModelTexte::POPUP_FIN_CONCOURS_TITRE));
    EXPECT_EQ(p->texte->text(), texte(ModelTexte::POPUP_FIN_CONCOURS_TEXTE));
    // The overlay rule is read from the data of the pop-up on show, so it has to be checked before
    // ForceHide: afterwards ActualPopUp_Data is null.
    EXPECT_FALSE(PopUpsManager::ActualPopUp_Data->closeWithOverlay);
    photo("contest-closing");
    PopupFinRanking::ForceHide();
    // The hide is given a second of frames to finish before Instance and the manager's data are
    // read.
    engine().runFor(1.0, 1.0 / 60);
    EXPECT_EQ(PopupFinRanking::Instance, nullptr);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    PopupFinRanking::ForceHide();  // none shown: nothing to do
}

TEST_F(ContestPopUps, TheThreeWinnersWithTheirAvatarsNamesAndJackpots) {
    profil("100001", "Camille Martin", 0);
    profil("100002", "Lucas Bernard", 1);
    profil("100003", "Chloé <b>Dubois</b>", 2);
    // The order of the arguments is the order of the slots: first place in index 0, third in index
    // 2.
    auto* p = gagnants(place("100001", 125000), place("100002", 60000), place("100003", 25000));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->titre->text(), texte(ModelTexte::POPUP_GAGNANT_CONCOURS_TITRE));
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(p->loading[k]->activeSelf());
        ASSERT_NE(p->image[k]->sprite(), nullptr);
    }
    EXPECT_EQ(p->nomJoueur[0]->text(), "Camille Martin");
    // Only the raw tag is searched for, so whatever takes the place of the bracket passes.
    EXPECT_EQ(p->nomJoueur[2]->text().find("<b>"), std::string::npos) << "a name is never read as tags";
    // 125000 and 60000 have to read differently, which shows that each slot got its own amount
    // without fixing the number format.
    EXPECT_NE(p->tirelire[0]->texte->text(), p->tirelire[1]->texte->text());
    photo("contest-winners");
}

TEST_F(ContestPopUps, LongNamesStayOnTheirOneLineInsideTheirBoxes) {
    // The escapes are the UTF-8 bytes of an accented e. The letter after each pair is not a hex
    // digit; one from a to f would be read as part of the escape.
    profil("100001", "Marie-B\xC3\xA9r\xC3\xA9nice-Clothilde-Anne-Sophie de la Tour-Montgomery", 0);
    // Ninety wide letters without a space: there is no word break to wrap at, so the name can fit
    // only by being shrunk or cut.
    profil("100002", std::string(90, 'W'), 1);
    profil("100003", "Tom", 2);
    auto* p = gagnants(place("100001", 125000), place("100002", 2147483647), place("100003", 25000));
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        // The jackpot keeps inside its panel, the largest one included.
        platform::ui::RichTextLabel* montant = p->tirelire[k]->texte.get();
        ASSERT_NE(montant, nullptr);
        const auto cadre = platform::ui::RectTransform::of(montant->gameObject()).rect();
        // The line count catches text that wraps and the width catches text that runs over the
        // side; half a unit is left for rounding.
        EXPECT_EQ(montant->layout().lines.size(), 1u);
        EXPECT_LE(montant->preferredWidth(), cadre.width + 0.5f);
        platform::ui::RichTextLabel* nom = p->nomJoueur[k].get();
        ASSERT_NE(nom, nullptr);
        const auto box = platform::ui::RectTransform::of(nom->gameObject()).rect();
        EXPECT_EQ(nom->layout().lines.size(), 1u);
        EXPECT_LE(nom->preferredWidth(), box.width + 0.5f);
        EXPECT_LE(nom->preferredHeight(), box.height + 0.5f);
    }
    EXPECT_EQ(p->nomJoueur[2]->layout().plainText, "Tom") << "a short name is shown whole";
}

TEST_F(ContestPopUps, OnlyTheFirstPlaceKnownLeavesTheOthersLoading) {
    profil("100001", "Camille Martin", 0);
    auto* p = gagnants(place("100001", 125000), std::nullopt, std::nullopt);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->loading[0]->activeSelf());
    EXPECT_EQ(p->nomJoueur[0]->text(), "Camille Martin");
    // A place passed as nullopt keeps its loading sign, an empty name and no profile, while the
    // first place is filled as usual.
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(p->loading[k]->activeSelf());
        EXPECT_EQ(p->nomJoueur[k]->text(), "");
        EXPECT_EQ(p->ami[k], nullptr);
    }
    photo("contest-winners-first-only");
}

// Each case breaks the place in one way: a key left out, a wrong type for the id or the amount, or
// no object at all. The pop-up must still open and close.
TEST_F(ContestPopUps, OddPlacesAreSkippedWithoutHarm) {
    struct Cas {
        const char* nom;
        platform::Json place;
    };
    const Cas cas[] = {
        {"no idfb", {{"cagnotte", 50}}},
        {"idfb not a text", {{"idfb", platform::Json::array()}, {"cagnotte", 50}}},
        {"cagnotte not a number", {{"idfb", "100001"}, {"cagnotte", "beaucoup"}}},
        {"not an object", platform::Json::array({1, 2})},
    };
    profil("100001", "Camille Martin", 0);
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        auto* p = gagnants(c.place, std::nullopt, std::nullopt, 0.6);
        ASSERT_NE(p, nullptr);
        // The pop-up is closed and gone before the next turn, so the pointer of the next case is
        // that of its own pop-up.
        ASSERT_TRUE(closeWhenReady());
        engine().runFor(0.6, 1.0 / 60);
        ASSERT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    }
}

TEST_F(ContestPopUps, ACloseDuringTheShowDoesNothingAndOnceShownItHides) {
    profil("100001", "Camille Martin", 0);
    auto* p = gagnants(place("100001", 125000), std::nullopt, std::nullopt, 0);
    ASSERT_NE(p, nullptr);
    engine().step(1.0 / 60);
    // Without this check the first tap could land on a pop-up already ready, and the test would
    // say nothing about a close during the show.
    ASSERT_FALSE(p->PopupReady());
    tapClose(*p);
    engine().runFor(1.0, 1.0 / 60);
    ASSERT_TRUE(p->PopupReady()) << "still shown";
    tapClose(*p);
    engine().runFor(1.0, 1.0 / 60);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
}

TEST_F(ContestPopUps, AnAvatarOrProfileComingAfterTheDisposalIsNotShown) {
    // A profile known without its avatar: its download is still to come.
    auto a = std::make_shared<AmiFB>("100001", "Camille Martin", "http://127.0.0.1:9/avatar.png", "", false, false);
    FacebookController::_FriendsDatas["100001"] = a;
    // The first profile is in the cache without its picture and the second is not in the cache, so
    // one slot waits for an avatar and the other for a profile.
    auto* p = gagnants(place("100001", 125000), place("100002", 10), std::nullopt);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ami[0], a);
    EXPECT_TRUE(a->onCompleteLoading) << "the avatar is on its way";
    ASSERT_TRUE(closeWhenReady());
    engine().runFor(1.0, 1.0 / 60);
    ASSERT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    EXPECT_EQ(p->ami[0], nullptr) << "the profiles are let go";
    // The profile is shared with the static cache and outlives the pop-up. A callback left on it
    // would call into a pop-up already disposed of.
    EXPECT_FALSE(a->onCompleteLoading) << "the avatar's callback is withdrawn";
    // Late answers reach a pop-up that has gone.
    p->ImageLoaded1(avatar(10, 20, 30));
    // The handlers count from 1 and the arrays from 0: ImageLoaded1 would fill image[0],
    // DataJoueurReceived2 would fill nomJoueur[1].
    p->DataJoueurReceived2(profil("100002", "Lucas Bernard", 1));
    EXPECT_EQ(p->image[0]->sprite(), nullptr);
    EXPECT_EQ(p->nomJoueur[1]->text(), "");
}

}  // namespace
