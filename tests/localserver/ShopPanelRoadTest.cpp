// The shop panel against the local server: the pack pictures of INIT's
// pattern and, for an eligible player only, the legal page in his language,
// fetched once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "boot/AppBoot.h"
#include "app/GameController.h"
#include "app/PopUpsManager.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ShellTemplates.h"
#include "home/ModelPopups.h"
#include "home/ModelProfil.h"
#include "support/road/RoadFixture.h"
#include "net/ModelJoueur.h"
#include "net/Settings.h"
#include "platform/DeviceServices.h"
#include "platform/FakeStore.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "shop/Boutique.h"
#include "shop/BoutiqueLayout.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/ModelPaiements.h"
#include "shop/OffreFric.h"

namespace localserver::testing {
namespace {

// Opens the shop panel directly against a local server and checks what it downloads: a picture for
// each pack, and a legal text that depends on the player's eligibility and language. The fixture
// prepares the server, the store and the scene, and clears the static shop state before and after
// each test. The tests set typeEligible after StartUp, so that their value is the one in force
// when the panel opens. What the panel shows is read from vue, while demandes tells from the
// server's request list what was really fetched.
class ShopPanelRoadTest : public RoadFixture {
protected:
    ShopPanelRoadTest() : RoadFixture("device-shop-panel") {
        ServerOptions options;
        options.quiet = true;
        options.dataDir = scratch("shop-panel-data");
        startServer(options);
        connectClient();
        Boutique::ResetForTesting();
        ComportementBoutique::ResetForTesting();
        BoutiqueLayout::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        PopUpsManager::ResetForTesting();
        ScreenLoader::ResetForTesting();
        GameController::ResetForTesting();
        platform::FakeStore::Options o;
        o.key = std::string(Settings::CLE_RECUS_MAGASIN);
        store = std::make_shared<platform::FakeStore>(std::move(o));
        platform::DeviceServices::InstallStore(store);
        AppBoot::RegisterScenes(engine());
        ShellTemplates::BuildLoadingScene(engine());
        ComportementBoutique::InstallHooks();
        vue = BoutiqueView::Instancier(engine());
        frame();
        GameController::InitCanceled = false;
    }
    ~ShopPanelRoadTest() override {
        PopUpsManager::CloseAllPopUp();
        Boutique::ResetForTesting();
        ComportementBoutique::ResetForTesting();
        BoutiqueLayout::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        // The eligibility is static, so it is put back to 0 or the next test would start with an
        // eligible player.
        ModelProfil::typeEligible = 0;
        PopUpsManager::ResetForTesting();
        ScreenLoader::ResetForTesting();
        GameController::ResetForTesting();
        platform::DeviceServices::Reset();
        store.reset();
        ShellServices::Reset();
    }
    bool attendre(const std::function<bool()>& c, double secondes = 10) {
        return pumpUntil(c, 0.02, static_cast<int>(secondes / 0.02));
    }
    // Counts the requests whose path contains part; each comparison adds 0 or 1. A shorter part
    // matches more: legal_boutique covers all the languages, legal_boutique_en.html just one.
    std::size_t demandes(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& r : server->requests()) n += r.path.find(part) != std::string::npos;
        return n;
    }
    std::shared_ptr<platform::FakeStore> store;
    BoutiqueView* vue = nullptr;
};

TEST_F(ShopPanelRoadTest, EveryPackShowsTheServersPictureAndAPlayerNotEligibleGetsNoLegalText) {
    ASSERT_TRUE(started);
    StartUp();
    ModelProfil::typeEligible = 0;
    ComportementBoutique::AfficherBoutique({}, true);
    ASSERT_TRUE(attendre([] { return BoutiqueView::IsShow(); }));
    ASSERT_EQ(ModelPaiements::paiements.size(), 6u);
    // The panel can be shown before its pictures have arrived, so the test waits until no pack is
    // left without a sprite.
    ASSERT_TRUE(attendre([this] {
        for (auto& f : vue->offres_fric)
            if (!f->image_paiement->sprite()) return false;
        return true;
    }));
    // Packs are numbered from 1 in the addresses: index 0 expects pack_1.jpg and index 5 expects
    // pack_6.jpg. With its picture in place, a pack must have its glyphe hidden.
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NE(ModelPaiements::paiements[i]->image.find("images/paiements/pack_" + std::to_string(i + 1) + ".jpg"),
                  std::string::npos);
        EXPECT_GT(vue->offres_fric[i]->image_paiement->sprite()->texture()->width(), 1) << i;
        EXPECT_FALSE(vue->offres_fric[i]->glyphe->activeSelf()) << i;
    }
    // Checked last, once the pictures have come, so a legal request sent during the opening would
    // have had time to be listed.
    EXPECT_EQ(demandes("legal_boutique"), 0u);
}

TEST_F(ShopPanelRoadTest, AnEligiblePlayerGetsTheLegalPageOfHisLanguageOnce) {
    ASSERT_TRUE(started);
    StartUp();
    ModelProfil::typeEligible = 1;
    ModelJoueur::Langue = "en";
    ComportementBoutique::AfficherBoutique({}, true);
    ASSERT_TRUE(attendre([] { return BoutiqueView::IsShow(); }));
    ASSERT_TRUE(attendre([this] { return !vue->texte_legal->text().empty(); }));
    // rfind from position 0 can match only at the start, so this requires the text to begin with
    // the title, with no page markup before it.
    EXPECT_EQ(vue->texte_legal->text().rfind("<b>Shop terms</b>", 0), 0u) << vue->texte_legal->text();
    EXPECT_EQ(vue->texte_legal->text().find("<html"), std::string::npos);
    BoutiqueView::Hide();
    // 40 frames, 0.8 seconds, let the panel finish closing, so the wait below sees the new opening
    // and not the old one.
    for (int i = 0; i < 40; ++i) frame(0.02);
    ComportementBoutique::AfficherBoutique({}, true);
    ASSERT_TRUE(attendre([] { return BoutiqueView::IsShow(); }));
    EXPECT_EQ(demandes("legal_boutique_en.html"), 1u) << "once per language";
    ModelJoueur::Langue = "fr";
    BoutiqueView::UpdateBoutique();
    // The label may still hold the English text, so waiting for it to be non-empty would end too
    // early; a word of the French page is awaited instead.
    ASSERT_TRUE(attendre([this] { return vue->texte_legal->text().find("Conditions") != std::string::npos; }));
    EXPECT_EQ(demandes("legal_boutique_fr.html"), 1u);
    // Langue is static and the destructor does not assign it, so the test puts it back itself.
    ModelJoueur::Langue = "en";
}

}  // namespace
}  // namespace localserver::testing
