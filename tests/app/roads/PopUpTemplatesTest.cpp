/*
 * Checks the registry that links each kind of pop-up to a template name, a builder and a request
 * record, and the manager that shows pop-ups from it. The lists at the top are the expected state:
 * every kind belongs to exactly one of them, and the registry must agree with them after start-up.
 * The tests then build and show each registered kind, try values and arguments that must be
 * refused, and register a kind late or twice. Registry and manager are both reached through static
 * calls, so the fixture opens the shell's screens before each test and closes them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "boot/AppBoot.h"
#include "app/AbsPopUp2.h"
#include "app/DataPopUp_Dialog.h"
#include "app/GameController.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "app/SFXManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellTemplates.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"
#include "support/ShellOnScreen.h"

namespace {

using platform::GameObject;

// Every value of the enumeration, the empty one included.
const std::vector<KindOfPopup> kTousLesTypes{
    KindOfPopup::Vide,         KindOfPopup::AchatReussit,
    KindOfPopup::LectureMessage, KindOfPopup::Settings,
    KindOfPopup::DemandesVies, KindOfPopup::Dialogue,
    KindOfPopup::Dialogue_Invert, KindOfPopup::Ranking,
    KindOfPopup::Plus_De_Coups, KindOfPopup::Activer_Objectif_From_Play,
    KindOfPopup::Vies_Recues,  KindOfPopup::Messagerie,
    KindOfPopup::PopUpAchatVie, KindOfPopup::PasAssezDeGems,
    KindOfPopup::Aide1,        KindOfPopup::Aide2,
    KindOfPopup::Aide3,        KindOfPopup::CollecteInactive,
    KindOfPopup::WelcomeAndFreeOffers, KindOfPopup::PromoOffers,
    KindOfPopup::TirelireGagnee, KindOfPopup::PreCaverne,
    KindOfPopup::FinRanking,   KindOfPopup::InvitationFacebook,
    KindOfPopup::ConnectFB,    KindOfPopup::FacebookFeed,
    KindOfPopup::Social_JetonsRecus, KindOfPopup::Social_DemandesJetons,
    KindOfPopup::Social_Aide,  KindOfPopup::RankingGagnant,
    KindOfPopup::MigrationCaverne, KindOfPopup::Video,
    KindOfPopup::PopUpEtc,
};

// The kinds whose template is registered at start-up. A feature that lands
// moves its kinds here from the list below.
const std::set<KindOfPopup> kEnregistres{KindOfPopup::Dialogue, KindOfPopup::Dialogue_Invert,
                                         KindOfPopup::ConnectFB, KindOfPopup::LectureMessage, KindOfPopup::Settings,
                                         KindOfPopup::Messagerie, KindOfPopup::Aide1, KindOfPopup::Aide2,
                                         KindOfPopup::Video, KindOfPopup::PreCaverne, KindOfPopup::MigrationCaverne,
                                         KindOfPopup::PasAssezDeGems, KindOfPopup::InvitationFacebook,
                                         KindOfPopup::FacebookFeed, KindOfPopup::WelcomeAndFreeOffers,
                                         KindOfPopup::PromoOffers,
                                         // The social hub's token and help pop-ups.
                                         KindOfPopup::Social_JetonsRecus, KindOfPopup::Social_DemandesJetons,
                                         KindOfPopup::Social_Aide,
                                         // The level's prompts and small pop-ups.
                                         KindOfPopup::Plus_De_Coups, KindOfPopup::PopUpAchatVie,
                                         KindOfPopup::Activer_Objectif_From_Play, KindOfPopup::CollecteInactive,
                                         KindOfPopup::TirelireGagnee, KindOfPopup::Vies_Recues, KindOfPopup::Aide3,
                                         KindOfPopup::AchatReussit,
                                         // The level's lives requests.
                                         KindOfPopup::DemandesVies,
                                         // The cup contest's pop-up.
                                         KindOfPopup::Ranking,
                                         // The contest's end.
                                         KindOfPopup::FinRanking, KindOfPopup::RankingGagnant};

// The kinds whose feature is not built yet, with the feature that will register them.
const std::map<KindOfPopup, std::string> kAVenir{
};

// Never requested anywhere: no template, ever.
const std::set<KindOfPopup> kJamaisDemandes{KindOfPopup::Vide, KindOfPopup::PopUpEtc};

// Gives each test the shell's screens on the fixture's engine, with the start-up registrations
// made.
class PopUpTemplatesTest : public testing_support::EngineFixture {
protected:
    PopUpTemplatesTest() {
        testing_support::openShellScreens(engine());
    }
    // Two tests compare the registry with kEnregistres, so a kind registered by one test must not
    // survive into the next.
    ~PopUpTemplatesTest() override {
        testing_support::closeShellScreens();
    }
    // Builds a plain request of the base record type with only its kind set. Unlike
    // PopUpTemplates::NewRequest, it also works for a kind that has no template.
    static std::shared_ptr<DataPopUp> requete(KindOfPopup k) {
        auto r = std::make_shared<DataPopUp>();
        r->ID = k;
        return r;
    }
};

TEST_F(PopUpTemplatesTest, EveryKindIsRegisteredAwaitedOrNeverRequested) {
    for (KindOfPopup k : kTousLesTypes) {
        // Each contains adds 0 or 1, so the sum tells a forgotten kind (0) from one listed twice
        // (2 or more).
        const int n = static_cast<int>(kEnregistres.contains(k)) + static_cast<int>(kAVenir.contains(k)) +
                      static_cast<int>(kJamaisDemandes.contains(k));
        EXPECT_EQ(n, 1) << "kind " << static_cast<int>(k) << " must be in exactly one list";
        // Compared both ways: a listed kind must have a template, and a kind outside kEnregistres
        // must have none.
        EXPECT_EQ(PopUpTemplates::Has(k), kEnregistres.contains(k)) << "kind " << static_cast<int>(k);
    }
    // The loop only sees the kinds in kTousLesTypes. The sizes catch one that is in a list but
    // missing there: 31 registered, 0 awaited and 2 never requested make 33.
    EXPECT_EQ(kEnregistres.size() + kAVenir.size() + kJamaisDemandes.size(), kTousLesTypes.size());
    const auto kinds = PopUpTemplates::Kinds();
    // Compared as sets, since the order in which the registry lists its kinds does not matter.
    EXPECT_EQ(std::set<KindOfPopup>(kinds.begin(), kinds.end()), kEnregistres);
}

// What a walk over every pop-up does: build each registered kind offscreen and
// show it through the manager with a fresh request of its record type.
TEST_F(PopUpTemplatesTest, EveryRegisteredKindBuildsOffscreenAndShows) {
    // Parent for the objects built directly by Instantiate, which keeps them apart from the
    // pop-ups the manager builds itself.
    GameObject* parent = engine().createObject("Hors ecran");
    for (KindOfPopup k : PopUpTemplates::Kinds()) {
        SCOPED_TRACE(static_cast<int>(k));
        GameObject* o = PopUpTemplates::Instantiate(engine(), k, parent);
        // An assertion rather than an expectation, because the next lines dereference o.
        ASSERT_NE(o, nullptr);
        EXPECT_NE(o->getComponent<PopUps::AbsPopUp2>(), nullptr);
        EXPECT_EQ(o->name(), PopUpTemplates::Name(k));
        auto r = PopUpTemplates::NewRequest(k);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->ID, k);
        // The previous turn's pop-up has not been closed, yet the checks below expect this request
        // to be the current one at once.
        r->forceAffichage = true;
        PopUpsManager::InstancierPopUp(r);
        // Compares the pointers: the manager must hold this very request, not a copy of it.
        EXPECT_EQ(PopUpsManager::ActualPopUp_Data, r);
        ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
        EXPECT_EQ(PopUpsManager::ActifPopUpPortrait->gameObject().name(), PopUpTemplates::Name(k));
    }
    // The two dialogs share the dialog's record type.
    EXPECT_NE(std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpTemplates::NewRequest(KindOfPopup::Dialogue_Invert)),
              nullptr);
    // A kind without a template has neither record nor pop-up.
    EXPECT_EQ(PopUpTemplates::NewRequest(KindOfPopup::PopUpEtc), nullptr);
    // Refusal gives a null object and a log line, not an exception.
    EXPECT_EQ(PopUpTemplates::Instantiate(engine(), KindOfPopup::PopUpEtc, parent), nullptr);
    EXPECT_TRUE(log().contains("no template for kind"));
}

TEST_F(PopUpTemplatesTest, ValuesThatAreNoKindAreRefused) {
    const auto bati = [](GameObject& r) { ShellTemplates::BuildDialogue(r, false); };
    // Integers cast to the enumeration, negative and positive. Each must be refused by Register
    // and leave nothing behind for Has to find.
    for (int v : {-1, 10, 29, 30, 35, 80}) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(PopUpTemplates::Register(static_cast<KindOfPopup>(v), "X", bati));
        EXPECT_FALSE(PopUpTemplates::Has(static_cast<KindOfPopup>(v)));
    }
    // PopUpEtc is a real kind that is free to register, so here only the empty name, then the
    // empty builder, can cause the refusal.
    EXPECT_FALSE(PopUpTemplates::Register(KindOfPopup::PopUpEtc, "", bati));
    EXPECT_FALSE(PopUpTemplates::Register(KindOfPopup::PopUpEtc, "X", {}));
    EXPECT_FALSE(PopUpTemplates::Has(KindOfPopup::PopUpEtc));
    EXPECT_TRUE(log().contains("refused template"));
    // None of the refused calls may have added or removed an entry.
    EXPECT_EQ(PopUpTemplates::Kinds().size(), kEnregistres.size());
}

// A feature that starts after the manager registers its kinds; the manager
// finds them at show time. An unregistered kind is refused as before.
TEST_F(PopUpTemplatesTest, LateRegistrationIsShownAndUnregisteredRefused) {
    // First the refusal: with no template the request is dropped and no current request is left
    // behind.
    PopUpsManager::InstancierPopUp(requete(KindOfPopup::PopUpEtc));
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, nullptr);
    EXPECT_TRUE(log().contains("popupp non existant !"));

    ASSERT_TRUE(PopUpTemplates::Register(KindOfPopup::PopUpEtc, "PopUpTardive",
                                         [](GameObject& r) { ShellTemplates::BuildDialogue(r, true); }));
    // The same kind of request as the one refused above; only the registration has changed in
    // between.
    auto r = requete(KindOfPopup::PopUpEtc);
    PopUpsManager::InstancierPopUp(r);
    EXPECT_EQ(PopUpsManager::ActualPopUp_Data, r);
    ASSERT_NE(PopUpsManager::ActifPopUpPortrait.get(), nullptr);
    EXPECT_EQ(PopUpsManager::ActifPopUpPortrait->gameObject().name(), "PopUpTardive");
    // The full path shows that the manager placed the pop-up under its portrait canvas, and that
    // it is the same object as the active one.
    EXPECT_EQ(engine().find("GameController/goCanvasPopupsPortrait/PopUpTardive"),
              &PopUpsManager::ActifPopUpPortrait->gameObject());
}

TEST_F(PopUpTemplatesTest, SecondRegistrationReplacesTheFirst) {
    const auto bati = [](GameObject& r) { ShellTemplates::BuildDialogue(r, false); };
    // Video already has a template from start-up, so even this first call replaces one.
    ASSERT_TRUE(PopUpTemplates::Register(KindOfPopup::Video, "Premier", bati));
    // The template argument names the record type. The first call gave none, so getting a
    // DataPopUp_Dialog below proves that the record was replaced along with the name.
    ASSERT_TRUE(PopUpTemplates::Register<DataPopUp_Dialog>(KindOfPopup::Video, "Second", bati));
    EXPECT_EQ(PopUpTemplates::Name(KindOfPopup::Video), "Second");
    auto r = PopUpTemplates::NewRequest(KindOfPopup::Video);
    ASSERT_NE(std::dynamic_pointer_cast<DataPopUp_Dialog>(r), nullptr);
    EXPECT_EQ(r->ID, KindOfPopup::Video);
    const auto kinds = PopUpTemplates::Kinds();
    // A replacement must not list the kind a second time. A set would hide that, hence the count
    // on the raw list.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), KindOfPopup::Video), 1);
}

}  // namespace
