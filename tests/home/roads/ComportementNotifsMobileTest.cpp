#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/roads/NavigationFixture.h"
#include "foundation/SetTimeout.h"
#include "home/ComportementNotifsMobile.h"
#include "net/ModelPrincipal.h"
#include "net/PHP_PopupNotifs.h"
#include "platform/DeviceProfile.h"
#include "platform/DeviceServices.h"
#include "platform/StandInDeviceServices.h"
#include "support/DialogTaps.h"

using platform::Callback;
using platform::DeviceProfile;

namespace {
class ComportementNotifsMobileTest : public NavigationFixture {
protected:
    ComportementNotifsMobileTest() {
        ComportementNotifsMobile::ResetForTesting();
        platform::DeviceEventLog::Clear();
        // No loading screen over the pop-ups: taps reach them.
        ScreenLoader::HideLoader(false);
    }
    ~ComportementNotifsMobileTest() override {
        ComportementNotifsMobile::ResetForTesting();
        platform::StandInDeviceServices::DropPending();
        platform::DeviceServices::Reset();
        ModelPrincipal::must_show_popup_notif = false;
    }
    // Must come before the dialog is answered, since the registration that follows uses the device
    // installed here.
    void Appareil(DeviceProfile::Outcome issue, double delai = 0, bool permis = true) {
        DeviceProfile p;
        p.push.outcome = issue;
        p.push.delay = delai;
        p.pushAllowed = permis;
        platform::StandInDeviceServices::Install(p);
    }
    void Jouer() {
        ComportementNotifsMobile::AfficheDemandeNotif(Callback::lambda([this] { ++niveaux; }));
    }
    // Taps the shown dialog's button i (0 yes, 1 no) on screen.
    void Repondre(std::size_t i) {
        auto d = std::dynamic_pointer_cast<DataPopUp_Dialog>(PopUpsManager::ActualPopUp_Data);
        ASSERT_TRUE(d && d->boutons && d->boutons->size() == 2);
        ASSERT_TRUE(testing_support::answerDialog(i, [this] { frames(1); }));
    }
    // (service, notif_id or "<absent>") of every POPUP_NOTIFS handed to the exchange.
    std::vector<std::string> Envois() const {
        std::vector<std::string> out;
        for (const auto& r : remis) {
            if (r->num_action != ActionsServeur::POPUP_NOTIFS) continue;
            const auto f = r->ToForm(0);
            const auto* id = f.Valeur("notif_id");
            // A missing notif_id and an empty one read differently: "1:<absent>" has no such
            // field, while "2:" sends it with no value, as when registration fails.
            out.push_back(*f.Valeur("service") + ":" + (id ? *id : "<absent>"));
        }
        return out;
    }
    int niveaux = 0;
};
}  // namespace

TEST_F(ComportementNotifsMobileTest, WithoutTheLoginFlagPlayGoesStraightOn) {
    Jouer();
    EXPECT_EQ(niveaux, 1);
    EXPECT_TRUE(Envois().empty());
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide);
}

TEST_F(ComportementNotifsMobileTest, YesRegistersReportsAndThenOpensTheLevel) {
    Appareil(DeviceProfile::Outcome::Success, 0.5);
    ModelPrincipal::must_show_popup_notif = true;
    Jouer();
    EXPECT_EQ(kindAffiche(), KindOfPopup::Dialogue);
    EXPECT_FALSE(ModelPrincipal::must_show_popup_notif);
    Jouer();  // a second Play while the question waits
    Repondre(0);
    EXPECT_EQ(prefs.GetInt("NOTIFS_OUI", 0), 1);
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    // The push service has not been started yet: that waits for the reply to this first request.
    EXPECT_EQ(Envois(), (std::vector<std::string>{"1:<absent>"}));
    repondre();
    EXPECT_EQ(platform::DeviceEventLog::Count("push.init"), 1u);
    // Passes the 0.5 s the device takes to register.
    run(0.6);
    EXPECT_EQ(Envois(), (std::vector<std::string>{"1:<absent>", "2:local-push-token"}));
    EXPECT_EQ(niveaux, 0) << "the level waits for the registration's reply";
    repondre();
    EXPECT_EQ(niveaux, 1) << "once, though Play was tapped twice";
    EXPECT_FALSE(ScreenLoader::OverlayShown());

    // A later registration reports the new id and runs nothing else.
    platform::DeviceServices::Push().OnRegistration("local", "new-token");
    EXPECT_EQ(Envois().back(), "2:new-token");
    repondre();
    EXPECT_EQ(niveaux, 1);
    // Goes past the 10 s limit on the wait for registration. Were it still armed, a fourth request
    // would appear.
    run(11);
    EXPECT_EQ(Envois().size(), 3u) << "the time limit was disarmed";

    // The flag was cleared when the question was shown, so this Play opens the level directly.
    Jouer();
    EXPECT_EQ(niveaux, 2) << "asked once per login";
}

TEST_F(ComportementNotifsMobileTest, YesOutcomesTable) {
    const struct {
        const char* nom;
        DeviceProfile::Outcome issue;
        bool permis;
        double attente;
        const char* cas2;
    } cas[] = {
        {"service fails to start", DeviceProfile::Outcome::Failure, true, 0, "2:"},
        {"notifications refused", DeviceProfile::Outcome::Success, false, 0, "2:"},
        {"service never answers", DeviceProfile::Outcome::NoAnswer, true, 10.1, "2:"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        // The cases share one fixture, so the requests and the level count start again from zero
        // for each.
        remis.clear();
        niveaux = 0;
        Appareil(c.issue, 0, c.permis);
        ModelPrincipal::must_show_popup_notif = true;
        Jouer();
        Repondre(0);
        repondre();
        if (c.attente > 0) {
            run(9.5);
            EXPECT_EQ(Envois().size(), 1u) << "still waiting at 9.5 s";
            // Brings the wait to 10.1 s, just past the limit, so the second request can only come
            // from the time limit.
            run(c.attente - 9.5);
        }
        ASSERT_EQ(Envois().size(), 2u);
        EXPECT_EQ(Envois()[1], c.cas2);
        repondre();
        EXPECT_EQ(niveaux, 1);
        EXPECT_FALSE(ScreenLoader::OverlayShown());
        PopUpsManager::CloseAllPopUp();
        run(1);
    }
}

TEST_F(ComportementNotifsMobileTest, NoSendsOneRequestAndOpensTheLevelAtOnce) {
    ModelPrincipal::must_show_popup_notif = true;
    Jouer();
    Repondre(1);
    EXPECT_EQ(Envois(), (std::vector<std::string>{"1:<absent>"}));
    EXPECT_EQ(niveaux, 1);
    // The yes is the only answer that is saved, so the preference still reads its default of 0.
    EXPECT_EQ(prefs.GetInt("NOTIFS_OUI", 0), 0);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
}

TEST_F(ComportementNotifsMobileTest, TappedNotificationNeedsAType) {
    std::vector<std::string> types;
    ComportementNotifsMobile::HandleType =
        platform::Delegate<const std::string&>::lambda([&types](const std::string& t) { types.push_back(t); });
    // Without a "type" entry the notification is ignored, so only the second one reaches the
    // handler.
    ComportementNotifsMobile::NotifClicked({{"other", "bonus"}});
    ComportementNotifsMobile::NotifClicked({{"type", "promo"}});
    EXPECT_EQ(types, (std::vector<std::string>{"promo"}));
    // The handler the yes branch registers with the push service routes the same way.
    ModelPrincipal::must_show_popup_notif = true;
    Jouer();
    Repondre(0);
    // The click handler is registered with the push service once this reply has come, so the click
    // has to follow it.
    repondre();
    platform::DeviceServices::Push().OnNotificationClicked({{"type", "bonus"}});
    EXPECT_EQ(types, (std::vector<std::string>{"promo", "bonus"}));
}
