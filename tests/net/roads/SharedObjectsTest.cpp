/*
 * Checks the dictionary of player values that goes to the server in grouped requests, and the
 * sound switches kept in the preferences. Tests change values through the setters, advance time
 * with simulated frames, then decode the requests collected in remis to see what left and when. A
 * delayed send needs frames to run, so a test calls secondes() before it expects one.
 */
#include "net/SharedObjects.h"

#include <gtest/gtest.h>

#include "net/PHP_SharedObject.h"
#include "ReplyFixture.h"

using nettest::ReplyFixture;

namespace {

class SharedObjectsTest : public ReplyFixture {
protected:
    // The dictionaries sent so far, decoded from the requests handed to the exchange.
    std::vector<platform::Json> envoyes() const {
        std::vector<platform::Json> out;
        for (const auto& e : remis) {
            auto* r = dynamic_cast<PHP_SharedObject*>(e.action.get());
            EXPECT_NE(r, nullptr);
            // This holds for a forced flush too: Flush(true) skips the one-second wait, yet its
            // request carries no send-now flag.
            EXPECT_FALSE(e.forcenow);
            if (r) out.push_back(J(r->data));
        }
        return out;
    }
    void secondes(double s) { frames(static_cast<int>(s * 10 + 0.5), 0.1); }
};

}  // namespace

// Changes close together make one request, a second after the last one.
TEST_F(SharedObjectsTest, GroupedFlushSendsOneRequestForManyChanges) {
    int transport = 0;
    // This callback has to fill remis itself, because envoyes() reads nothing else; transport
    // counts the calls beside it.
    ControllerExternalData::OnActionQueued = platform::Callback::lambda([&] {
        ++transport;
        remis.push_back(ControllerExternalData::_queue.back());
    });
    SharedObjects::SetOpenKDO(3);
    secondes(0.5);
    SharedObjects::SetOpenFB(7);
    // By now 1.4 s have passed since the first change but only 0.9 s since the second, which
    // restarted the wait. The next 0.2 s bring that to 1.1 s and the request leaves.
    secondes(0.9);
    EXPECT_TRUE(envoyes().empty()) << "still within a second of the last change";
    secondes(0.2);
    ASSERT_EQ(envoyes().size(), 1u);
    EXPECT_EQ(envoyes()[0], J(R"({"OpenKDO":3,"OpenFB":7})"));
    EXPECT_EQ(transport, 1);
    secondes(5);
    EXPECT_EQ(envoyes().size(), 1u);
    // A forced flush leaves at once and takes the pending one with it.
    SharedObjects::Setinvitable_page(2);
    SharedObjects::Flush(true);
    ASSERT_EQ(envoyes().size(), 2u);
    EXPECT_EQ(envoyes()[1]["invitable_page"], 2);
    secondes(3);
    EXPECT_EQ(envoyes().size(), 2u);
}

TEST_F(SharedObjectsTest, NamedValuesReadZeroWhenMissing) {
    EXPECT_EQ(SharedObjects::OpenKDO(), 0);
    EXPECT_EQ(SharedObjects::GetData("OpenKDO"), nullptr);
    SharedObjects::FromLogin(J(R"({"OpenFB":"9","invitable_update":[1]})"));
    EXPECT_EQ(SharedObjects::OpenFB(), 9);
    EXPECT_EQ(SharedObjects::OpenKDO(), 0);
    EXPECT_EQ(SharedObjects::invitable_update(), 0) << "a value of another kind reads as unset";
}

TEST_F(SharedObjectsTest, LoginDictionaryFromItsText) {
    SharedObjects::FromLogin(J(R"({"datas":"{\"OpenKDO\":4}"})"));
    EXPECT_EQ(SharedObjects::OpenKDO(), 4);
    // Broken text, a text that holds a list, and a number: each one also removes the dictionary
    // loaded just before, so OpenKDO 4 does not survive.
    for (const char* mauvais : {R"({"datas":"{pas du json"})", R"({"datas":"[1,2]"})", R"({"datas":12})"}) {
        SCOPED_TRACE(mauvais);
        SharedObjects::FromLogin(J(mauvais));
        EXPECT_FALSE(SharedObjects::data.has_value());
    }
    // The next change starts an empty dictionary and sends that one value.
    SharedObjects::SetOpenKDO(1);
    secondes(1.1);
    ASSERT_EQ(envoyes().size(), 1u);
    EXPECT_EQ(envoyes()[0], J(R"({"OpenKDO":1})"));
}

TEST_F(SharedObjectsTest, SoundSwitchesAreOnUnlessSavedExactlyFalse) {
    for (const char* texte : {"False", "", "0", "true"}) {
        prefs.SetString("EtatSon", texte);
        EXPECT_TRUE(SharedObjects::EtatSon()) << texte;
    }
    prefs.SetString("EtatSon", "false");
    EXPECT_FALSE(SharedObjects::EtatSon());
    EXPECT_TRUE(SharedObjects::EtatMusic());

    // Setting stamps the time, even without a change.
    ModelPrincipal::_deltaTime = 500;
    // With an offset of 500 s, a stamp taken from the device clock would miss by far more than the
    // 2 s allowed, so the stamp has to follow the server time.
    SharedObjects::SetEtatMusic(true);
    EXPECT_NEAR(SharedObjects::LastSoundUpdate(), ModelPrincipal::GetTimeStamp(), 2);
    EXPECT_EQ(prefs.GetString("EtatMusic", ""), "true");
}

TEST_F(SharedObjectsTest, LoginTurnsSwitchesBackOnAfterNineDays) {
    const std::int32_t now = ModelPrincipal::GetTimeStamp();
    struct Cas {
        std::int32_t age;
        bool rallume;
    };
    // Time that passes during the test only makes the stamp older. The case that must stay off
    // therefore keeps 60 s of room below the limit, while 5 s above it are enough for the other.
    for (const Cas c : {Cas{SharedObjects::DUREE_RAPPEL_SON + 5, true}, Cas{SharedObjects::DUREE_RAPPEL_SON - 60, false}}) {
        SCOPED_TRACE(c.age);
        prefs.SetString("EtatSon", "false");
        prefs.SetString("EtatMusic", "false");
        prefs.SetInt("LastSoundUpdate", now - c.age);
        SharedObjects::FromLogin(J("{}"));
        EXPECT_EQ(SharedObjects::EtatSon(), c.rallume);
        EXPECT_EQ(SharedObjects::EtatMusic(), c.rallume);
    }
}

TEST_F(SharedObjectsTest, NothingIsSentBeforeTheLoginOrWhileDisconnected) {
    ControllerExternalData::LoginReady = false;
    SharedObjects::SetOpenKDO(1);
    secondes(1.5);
    EXPECT_TRUE(envoyes().empty());
    EXPECT_TRUE(log().contains("dropped SHARED_OBJECT"));
    ControllerExternalData::LoginReady = true;
    ControllerExternalData::SetIsDeco(true);
    SharedObjects::Flush(true);
    EXPECT_TRUE(envoyes().empty());
}
