// Every pop-up of the home screen, the mailbox, the level prompts, the shop
// and the cave, on the booted game: shown, then left by a player's tap on its
// way out, so none of them keeps a player stuck.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <string>

#include "app/roads/NavigationFixture.h"
#include "app/PopUpTemplates.h"
#include "app/PopUpsManager.h"
#include "app/ResetSteps.h"
#include "cave/CaveScenes.h"
#include "cave/DataPopUp_Migration.h"
#include "platform/GameObject.h"
#include "platform/ui/Input.h"
#include "shop/BoutiqueView.h"
#include "shop/PopUp_PasAssezDeGems.h"

namespace {

using platform::GameObject;

// The way out of each kind, under its pop-up's object: its close button unless
// it has none (taps in turn, split by ";"); the pre-cave pop-up is asked for
// with its close, as the locked cave asks for it, and the migration question
// with its answers.
struct Sortie {
    const char* nom;
    KindOfPopup kind;
    const char* bouton;
};
const Sortie kSorties[] = {
    {"Messagerie", KindOfPopup::Messagerie, "BoutonClose"},
    {"LectureMessage", KindOfPopup::LectureMessage, "BoutonClose"},
    {"Settings", KindOfPopup::Settings, "BoutonClose"},
    {"Plus_De_Coups", KindOfPopup::Plus_De_Coups, "BoutonClose"},
    {"PopUpAchatVie", KindOfPopup::PopUpAchatVie, "BoutonClose"},
    {"Activer_Objectif_From_Play", KindOfPopup::Activer_Objectif_From_Play, "BoutonNon"},
    {"CollecteInactive", KindOfPopup::CollecteInactive, "BoutonNon"},
    {"TirelireGagnee", KindOfPopup::TirelireGagnee, "BoutonContinuer"},
    {"Vies_Recues", KindOfPopup::Vies_Recues, "BoutonClose"},
    {"Aide3", KindOfPopup::Aide3, "BoutonClose"},
    {"AchatReussit", KindOfPopup::AchatReussit, "BoutonClose"},
    {"WelcomeAndFreeOffers", KindOfPopup::WelcomeAndFreeOffers, "BoutonRefus"},
    {"Video", KindOfPopup::Video, "OffreBoutique/Bouton"},
    {"PasAssezDeGems", KindOfPopup::PasAssezDeGems, "BoutonClose"},
    {"PreCaverne", KindOfPopup::PreCaverne, "BoutonClose"},
    {"MigrationCaverne", KindOfPopup::MigrationCaverne, "ChkNon/Boite;BoutonNon"},
};

class PopUpWaysOutTest : public NavigationFixture, public ::testing::WithParamInterface<Sortie> {
protected:
    PopUpWaysOutTest() {
        PopUp_PasAssezDeGems::Register();
        CaveScenes::Register();
        CaveScenes::RegisterPopUps();
        BoutiqueView::Instancier(engine());
        // Over the home screen, as in the game: the loading screen has gone.
        montrer(Scenes::Home);
    }
    ~PopUpWaysOutTest() override { ResetSteps::Reset(); }
    void tap(const GameObject& o) { platform::ui::Input::tap(platform::ui::Input::screenPointOf(o)); }
};

TEST_P(PopUpWaysOutTest, IsLeftByATapOnItsWayOut) {
    const Sortie& c = GetParam();
    ASSERT_TRUE(PopUpTemplates::Has(c.kind));
    auto r = PopUpTemplates::NewRequest(c.kind);
    ASSERT_NE(r, nullptr);
    r->forceAffichage = true;
    if (c.kind == KindOfPopup::PreCaverne) r->showClose = true;
    if (auto m = std::dynamic_pointer_cast<DataPopUp_Migration>(r)) {
        m->onOui = platform::Callback::lambda([] {});
        m->onNon = platform::Callback::lambda([] {});
    }
    PopUpsManager::InstancierPopUp(r);
    run(1);
    ASSERT_EQ(PopUpsManager::ActualPopUp_Data, r);
    auto* p = PopUpsManager::ActifPopUpPortrait.get();
    ASSERT_NE(p, nullptr);
    std::string taps = c.bouton;
    for (std::size_t debut = 0; debut <= taps.size();) {
        const std::size_t fin = std::min(taps.find(';', debut), taps.size());
        const std::string nom = taps.substr(debut, fin - debut);
        GameObject* bouton = p->gameObject().findChild(nom);
        ASSERT_NE(bouton, nullptr) << nom;
        ASSERT_TRUE(bouton->activeInHierarchy()) << nom;
        tap(*bouton);
        run(0.2);
        debut = fin + 1;
    }
    run(1.3);
    EXPECT_NE(PopUpsManager::ActualPopUp_Data, r) << "still on screen";
    EXPECT_FALSE(p->isShow);
    // The video offer's shop button leads into the shop, whose close comes back.
    if (BoutiqueView::IsShow()) {
        GameObject* fermer = engine().find("BoutiqueView/Panneau/BoutonClose");
        ASSERT_NE(fermer, nullptr);
        tap(*fermer);
        run(1);
        EXPECT_FALSE(BoutiqueView::IsShow());
    }
}

INSTANTIATE_TEST_SUITE_P(HomeMailLevelShopAndCave, PopUpWaysOutTest, ::testing::ValuesIn(kSorties),
                         [](const ::testing::TestParamInfo<Sortie>& i) { return std::string(i.param.nom); });

}  // namespace
