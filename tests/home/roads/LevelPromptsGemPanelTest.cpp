// The level's prompts and the gem panel over them: shown while a prompt
// sells something for gems, its tap opening the shop in the prompt's place.
#include <gtest/gtest.h>

#include <memory>

#include "app/DataPopUp_AchatVie.h"
#include "app/DataPopUp_CoupsEpuises.h"
#include "app/DataPopUpCollecteInactive.h"
#include "app/DataPopUpReactive.h"
#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/ShellServices.h"
#include "app/TextesHorsLigne.h"
#include "home/PopUpAchatVie.h"
#include "home/PopUpCollecteInactive.h"
#include "home/PopUpCoupsEpuises.h"
#include "home/PopUp_Reactiver.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/CaseMatch3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3HudWidgets.h"
#include "match3/view/ShowGems.h"
#include "net/ModelJoueur.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Input.h"
#include "shop/DataPopUp_PasAssezDeGems.h"
#include "shop/PopUp_PasAssezDeGems.h"
#include "support/DialogTaps.h"
#include "ui/BoutonBase.h"
#include "ui/SceneBuilding.h"

namespace {

using platform::Callback;
using platform::GameObject;

// Runs the level's HUD on a bare canvas and drives its prompts by simulated taps. A test opens a
// prompt with ouvrir, taps the gem panel with taperGems, then reads the outcome from ShowGems's
// static state, the active pop-up and the shop counter. The shop is a stub that keeps its close
// callback, so a test decides when the shop closes by calling apresBoutique.
class LevelPromptsGemPanelTest : public NavigationFixture {
public:
    LevelPromptsGemPanelTest() {
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        montrer(Scenes::Home);
        PopUp_PasAssezDeGems::Register();
        // Static state outlives a test, so the list is emptied here as well as in the destructor.
        CaseMatch3::PiecesWannaChange.clear();
        GameObject* hud = GameObject::Create("Canvas");
        hud->addComponent<platform::ui::Canvas>();
        Match3HudWidgets::Build(hud, SceneBuilding::stretched(hud, "Match3_portrait"));
        ShellServices::Get().AfficherBoutique = [this](Callback fermee, bool) {
            ++boutiques;
            apresBoutique = std::move(fermee);
        };
        // Fewer gems than the prices the tests set, 9 and 12; the out-of-moves test reads this 3
        // back from the panel's label.
        ModelJoueur::NbGems = 3;
        run(0.1);
    }
    // Puts back the statics the tests touch, since the next test in the same process would
    // otherwise start with this one's gems, harvest state or panel callback.
    ~LevelPromptsGemPanelTest() override {
        CaseMatch3::PiecesWannaChange.clear();
        ModelJoueur::NbGems = 0;
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        LocaleParser::SetLocale({}, "");
        ControllerM3::ResetForTesting();
        ModelChampisM3::ResetToDefaults();
        ShowGems::Shown = false;
        ShowGems::onClick = {};
    }
    // Null when no pop-up is active, when the active one is not shown, or when it lacks a P
    // component. A null result therefore means "no P on screen", not "no pop-up at all".
    template <class P>
    static P* affiche() {
        auto* p = PopUpsManager::ActifPopUpPortrait.get();
        return p && p->isShow ? p->gameObject().template getComponent<P>() : nullptr;
    }
    // Steps the engine by 0.01 until the pop-up is shown and ready, giving up after 2 seconds.
    // Null if P is not on screen by then, so callers assert on the result before going on.
    template <class P>
    P* ouvrir(std::shared_ptr<DataPopUp> r) {
        PopUpsManager::InstancierPopUp(std::move(r));
        engine().runUntil([] { return affiche<P>() && affiche<P>()->PopupReady(); }, 2, 0.01);
        return affiche<P>();
    }

    // A tap on the gem panel's top-up button once it has slid in.
    void taperGems() {
        // The tap point is computed from the button's current place, so the slide has to be over
        // first.
        run(0.5);
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(ShowGems::stBoutonRecharger->gameObject()));
        frames(1);
    }
    void frame() { run(1.0 / 60, 1.0 / 60); }

    int boutiques = 0;
    // Empty until the stub shop is opened, which is why tests assert it before calling it.
    Callback apresBoutique;
};

TEST_F(LevelPromptsGemPanelTest, TheOutOfMovesPanelOpensTheShopAndTheOfferComesBackAfterIt) {
    int suites = 0;
    auto r = std::make_shared<DataPopUp_CoupsEpuises>();
    r->titre = "Out of moves!";
    r->PrixGem = 9;
    // Counts how often the prompt's own follow-up runs; it must still be 0 after the gem panel's
    // tap.
    r->onClose = Callback::lambda([&suites] { ++suites; });
    ASSERT_NE(ouvrir<PopUpCoupsEpuises>(r), nullptr);
    EXPECT_TRUE(ShowGems::Shown);
    EXPECT_EQ(ShowGems::NbGems->text(), "3");

    taperGems();
    run(0.5);
    EXPECT_EQ(boutiques, 1);
    EXPECT_FALSE(ShowGems::Shown);
    EXPECT_EQ(affiche<PopUpCoupsEpuises>(), nullptr);
    // Closed by the tap, the offer does not go on to the loss: the shop's close brings it back.
    EXPECT_EQ(suites, 0);
    ASSERT_TRUE(apresBoutique);
    apresBoutique();
    ASSERT_TRUE(engine().runUntil([] { return affiche<PopUpCoupsEpuises>() != nullptr; }, 2, 0.01));
    EXPECT_TRUE(ShowGems::Shown);
}

TEST_F(LevelPromptsGemPanelTest, TheLifePromptShowsThePanelUntilItCloses) {
    auto r = std::make_shared<DataPopUp_AchatVie>();
    r->titre = "No more lives";
    r->PrixGem = 12;
    auto* p = ouvrir<PopUpAchatVie>(r);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(ShowGems::Shown);
    ASSERT_TRUE(testing_support::tapPopUpClose([this] { frame(); }));
    run(1);
    EXPECT_FALSE(ShowGems::Shown);
    // Closing the prompt with its own button must not lead to the shop.
    EXPECT_EQ(boutiques, 0);
}

TEST_F(LevelPromptsGemPanelTest, TheLevelsNotEnoughGemsPanelRechargesWithoutClosingThePopUps) {
    int recharges = 0;
    auto r = std::make_shared<DataPopUp_PasAssezDeGems>();
    r->titre = "Not enough gems";
    r->FromM3 = true;
    r->BoutonRecharger = Callback::lambda([&recharges] { ++recharges; });
    ASSERT_NE(ouvrir<PopUp_PasAssezDeGems>(r), nullptr);
    EXPECT_TRUE(ShowGems::Shown);
    EXPECT_FALSE(ShowGems::CloseOnClick);
    taperGems();
    EXPECT_FALSE(ShowGems::Shown);
    // Looks at the manager's pointer instead of affiche, so a pop-up of another type or one still
    // hiding also counts as open.
    ASSERT_TRUE(engine().runUntil([] { return PopUpsManager::ActifPopUpPortrait.get() == nullptr; }, 2, 0.01));
    // Extra time in which a second recharge would show up in the count.
    run(0.2);
    // The recharge ran once, as the pop-up's own close step.
    EXPECT_EQ(recharges, 1);
}

TEST_F(LevelPromptsGemPanelTest, TheReactivateQuestionComesBackAfterTheShopWhileTheHarvestIsOff) {
    ModelChampisM3::actif = false;
    ControllerM3::_isActive = true;
    auto r = std::make_shared<DataPopUpReactive>();
    r->titre = "Harvest";
    r->txtno = "No";
    r->txtoui = "25";
    ASSERT_NE(ouvrir<PopUp_Reactiver>(r), nullptr);
    EXPECT_TRUE(ShowGems::Shown);
    taperGems();
    run(0.5);
    EXPECT_EQ(boutiques, 1);
    EXPECT_EQ(affiche<PopUp_Reactiver>(), nullptr);
    ASSERT_TRUE(apresBoutique);
    apresBoutique();
    auto* p = affiche<PopUp_Reactiver>();
    // The pointer is fetched again at each step because the question may not be back yet; the null
    // test comes before PopupReady.
    ASSERT_TRUE(engine().runUntil([&p] { return (p = affiche<PopUp_Reactiver>()) && p->PopupReady(); }, 2, 0.01));
    EXPECT_TRUE(ShowGems::Shown);
    // Its no hides the panel with it.
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_Reactiver>(&PopUp_Reactiver::BoutonNon, [this] { frame(); }));
    // Checked before the closing time below is run: the panel goes with the tap, not after the
    // pop-up has left.
    EXPECT_FALSE(ShowGems::Shown);
    run(1);
    EXPECT_EQ(affiche<PopUp_Reactiver>(), nullptr);
    EXPECT_EQ(boutiques, 1);
}

TEST_F(LevelPromptsGemPanelTest, TheInactiveHarvestWarningHidesThePanel) {
    ShowGems::ShowMyGems({}, true);
    // Without this the last check would also pass for a panel that had never been shown.
    ASSERT_TRUE(ShowGems::Shown);
    auto r = std::make_shared<DataPopUpCollecteInactive>();
    r->titre = "Harvest";
    ASSERT_NE(ouvrir<PopUpCollecteInactive>(r), nullptr);
    EXPECT_FALSE(ShowGems::Shown);
}

}  // namespace
