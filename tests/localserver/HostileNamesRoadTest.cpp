// The players of the social network as a careless or hostile network names
// them (the local server's hostile-names fixture: very long names, emoji,
// right to left, mixed scripts, one name twice, six-digit world ranks, a win
// dated ahead of the clock), met where the player meets them: the hub's token
// pop-ups and every page of the cup contest, each opened by a tap. Every row
// label stays on its line inside its box, and its box inside its row.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <string>
#include <vector>

#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "boot/Vues.h"
#include "platform/GameObject.h"
#include "platform/Json.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "social/ModelRanking.h"
#include "social/PopupDemandesJetons.h"
#include "social/PopupJetonsRecus.h"
#include "social/PopupRanking.h"
#include "social/PopupRankingGagnant.h"
#include "social/RankingMondial.h"
#include "social/TabRanking.h"
#include "support/road/GameRoadFixture.h"
#include "support/road/LabelInsideRow.h"
#include "support/road/ShownLabels.h"
#include "ui/BoutonBase.h"
#include "ui/Tirelire.h"

namespace {

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;

// The list row a label belongs to: its nearest ancestor named as a row.
GameObject* rowOf(GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (p->name().find("ListeItem") != std::string::npos || p->name().find("JetonsItem") != std::string::npos ||
            p->name().find("JetonsRecusItem") != std::string::npos)
            return p;
    return nullptr;
}

class HostileNamesRoadTest : public localserver::testing::GameRoadFixture {
protected:
    HostileNamesRoadTest() : GameRoadFixture("zf-hostile-names") {}

    GameObject* at(const std::string& path) {
        GameObject* o = engine->find(path);
        EXPECT_TRUE(o && o->activeInHierarchy()) << path;
        return o;
    }
    void tapPath(const std::string& path, double wait) {
        if (GameObject* o = at(path)) tap(o);
        until([] { return false; }, wait);
    }
    template <class T>
    static T* popUp() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->PopupReady() ? p->gameObject().getComponent<T>() : nullptr;
    }

    // Each shown label of a list row, on the screen as it stands, inside its
    // box and its row; answers how many were checked.
    int checkRows(const std::string& where) {
        SCOPED_TRACE(where);
        int labels = 0;
        for (RichTextLabel* l : localserver::testing::shownLabels(*engine)) {
            GameObject* row = rowOf(l->gameObject());
            if (!row || l->layout().plainText.empty()) continue;
            ++labels;
            shown.push_back(l->layout().plainText);
            localserver::testing::expectLabelInsideRow(*l, *row);
        }
        return labels;
    }
    // The winners pop-up's names and jackpots: one line each inside its box.
    int checkWidgets(const std::string& where, PopupRankingGagnant& p) {
        SCOPED_TRACE(where);
        int n = 0;
        for (int k = 0; k < PopupRankingGagnant::NB_PLACES; ++k) {
            for (RichTextLabel* l : {p.nomJoueur[k].get(), p.tirelire[k] ? p.tirelire[k]->texte.get() : nullptr}) {
                if (!l || l->layout().plainText.empty()) continue;
                ++n;
                shown.push_back(l->layout().plainText);
                SCOPED_TRACE(l->gameObject().path() + " \"" + l->layout().plainText + "\"");
                const auto box = RectTransform::of(l->gameObject()).rect();
                EXPECT_EQ(l->layout().lines.size(), 1u);
                EXPECT_LE(l->preferredWidth(), box.width + 0.5f);
                EXPECT_LE(l->preferredHeight(), box.height + 0.5f);
            }
        }
        return n;
    }
    bool wasShown(const char* piece) const {
        return std::any_of(shown.begin(), shown.end(), [&](const std::string& s) { return s.find(piece) != std::string::npos; });
    }

    std::vector<std::string> shown;
};

TEST_F(HostileNamesRoadTest, TokenPopUpsAndEveryContestPageKeepEachNameInsideItsRow) {
    editFixture("hostile_names.json", [](platform::Json& j) { j["active"] = true; });
    ASSERT_TRUE(startChild());
    ASSERT_TRUE(control("token_requests", "demandes=100002,100003,100004&recus=100005,100006&premiere_reponse=-10&gain=2&partage=1"));
    ASSERT_EQ(boot(), "");
    until([] { return false; }, 12, 0.05);
    tapPath("GameController/goCanvasPopupsPortrait/PopUpDialogue/BoutonClose", 2.5);
    tapPath("GameController/goCanvasPopupsPortrait/PopUp_PromoOffer/BoutonRefus", 1.5);
    // Linked to the social network, then into the hub, whose token pop-ups come first.
    tapPath("zanfora_view/ui_paysage/Button FB/Bouton", 1.5);
    tapPath("GameController/goCanvasPopupsPortrait/PopupConnectFB/BoutonConnect", 5);
    tapPath("GameController/goCanvasPopupsPortrait/PopUpDialogue/BoutonClose", 1.5);
    tapPath("zanfora_view/ui_paysage/Button FB/Bouton", 6);
    auto* recus = popUp<PopupJetonsRecus>();
    ASSERT_TRUE(recus) << "the tokens received";
    EXPECT_GE(checkRows("tokens received"), 2);
    ASSERT_TRUE(recus->boutonRecuperer);
    tap(&recus->boutonRecuperer->gameObject());
    ASSERT_TRUE(until([] { return popUp<PopupDemandesJetons>() != nullptr; }, 8));
    until([] { return false; }, 3);
    EXPECT_GE(checkRows("token requests"), 3);
    // A token given to the second friend; the share offered after it declined.
    tapPath("GameController/goCanvasPopupsPortrait/PopupDemandesJetons/Scroll/Contenu/DemandesJetonsItem_1/Bouton", 5);
    tapPath("GameController/goCanvasPopupsPortrait/PopUpDialogue/Boutons/Bouton1", 1.5);
    tapPath("Social/ui_portrait/Bouton_Home", 4);
    ASSERT_EQ(GameController::_vueActuelleId, Scenes::Home) << (PopUpsManager::ActualPopUp_Data ? static_cast<int>(PopUpsManager::ActualPopUp_Data->ID) : -1);

    // Into a level, whose cup button opens the contest. Its end is far off
    // while the pages are looked at, however slow the machine.
    ASSERT_TRUE(control("contest_mode", "mode=fin&dans=900&bascule=0"));
    tapPath("zanfora_view/ui_paysage/Groupe/boutons_new/boutonPlay", 0.1);
    tapPath("zanfora_view/ui_paysage/Groupe/boutons_new/boutonPlay", 1);
    tapPath("GameController/goCanvasPopupsPortrait/PopUpDialogue/Boutons/Bouton1", 8);
    // The cup answers once the board has come in, as a player taps again.
    for (int essai = 0; essai < 10 && !popUp<PopupRanking>(); ++essai) {
        tapPath("Canvas/Match3_portrait/HUD_Movable/layout/groupe_gauche/Coupe/Bouton_Base", 0);
        until([] { return popUp<PopupRanking>() != nullptr; }, 2);
    }
    PopupRanking* p = popUp<PopupRanking>();
    ASSERT_TRUE(p) << "the contest "
                   << (PopUpsManager::ActualPopUp_Data ? static_cast<int>(PopUpsManager::ActualPopUp_Data->ID) : -1);
    ASSERT_TRUE(p->tabAmis && p->tabMondial);
    tap(&p->tabAmis->gameObject());
    until([] { return false; }, 3);
    ASSERT_EQ(p->PageActu, PagesRanking::AMIS);
    EXPECT_GE(checkRows("friends"), 3);
    tap(&p->tabMondial->gameObject());
    until([] { return false; }, 3);
    ASSERT_EQ(p->PageActu, PagesRanking::MONDIAL);
    ASSERT_FALSE(ModelRanking::concours.empty());
    EXPECT_GE(ModelRanking::concours.front().rank, 100000) << "six-digit ranks";
    EXPECT_GE(checkRows("world"), 8);
    auto* monde = dynamic_cast<RankingMondial*>(p->contentMondial.get());
    ASSERT_TRUE(monde && monde->bouton_historique);
    tap(&monde->bouton_historique->gameObject());
    until([] { return false; }, 3);
    ASSERT_EQ(p->PageActu, PagesRanking::HISTORIQUE);
    EXPECT_GE(checkRows("past winners"), 6);
    // The contest now ends a few seconds ahead; the player closes its pop-up
    // and opens it again, which tells the game of the end; the end comes
    // there, and once the contest rolled over, its winners with their
    // jackpots, in dollars and then in the player's euros.
    ASSERT_TRUE(control("contest_mode", "mode=fin&dans=12&bascule=0"));
    ASSERT_TRUE(p->boutonClose);
    tap(&p->boutonClose->gameObject());
    ASSERT_TRUE(until([] { return popUp<PopupRanking>() == nullptr; }, 4));
    until([] { return false; }, 1);
    tapPath("Canvas/Match3_portrait/HUD_Movable/layout/groupe_gauche/Coupe/Bouton_Base", 0);
    ASSERT_TRUE(until([] { return PopUpsManager::ActualPopUp_Data != nullptr; }, 4)) << "the contest again";
    // Frames take wall time from here, so that both clocks reach the end.
    eachFrame = [](double) { std::this_thread::sleep_for(std::chrono::milliseconds(12)); };
    ASSERT_TRUE(until([] { return popUp<PopupRankingGagnant>() != nullptr; }, 90))
        << "the winners " << (PopUpsManager::ActualPopUp_Data ? static_cast<int>(PopUpsManager::ActualPopUp_Data->ID) : -1);
    auto* gagnants = popUp<PopupRankingGagnant>();
    std::vector<std::string> montants;
    for (int vue = 0; vue < 2; ++vue) {
        EXPECT_EQ(checkWidgets("winners", *gagnants), 6);
        for (const auto& t : gagnants->tirelire)
            if (t && t->texte) montants.push_back(t->texte->layout().plainText);
        until([] { return false; }, vue == 0 ? 6.5 : 0);
    }
    ASSERT_EQ(montants.size(), 6u);
    EXPECT_NE(montants[0], montants[3]) << "the jackpot shown in both currencies";
    // The fixture's names were drawn, the right-to-left and emoji ones among them.
    EXPECT_TRUE(wasShown("\xD7\xA9\xD7\xA8\xD7\x94")) << "Hebrew";
    EXPECT_TRUE(wasShown("\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF")) << "Arabic";
    EXPECT_TRUE(wasShown("\xF0\x9F\x98\x80")) << "an emoji";
    EXPECT_TRUE(wasShown("\xE2\x80\xA6")) << "a long name cut with an ellipsis";
}

}  // namespace
