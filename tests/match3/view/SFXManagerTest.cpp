/*
 * Drives the sound-effects player against an audio backend that records its calls, then reads back
 * which clip went out, at what volume, or that nothing did. The manager's state is static, so each
 * test starts from a reset and creates a manager on an object named "Loading" when it needs one.
 * Volume changes are checked on Match3SFX as well, because the fixture ties it to this player.
 */
#include <gtest/gtest.h>

#include "app/SFXManager.h"
#include "match3/view/Match3SFX.h"
#include "platform/AudioBackend.h"
#include "platform/GameObject.h"
#include "support/EngineFixture.h"

namespace {

class SFXManagerTest : public testing_support::EngineFixture {
protected:
    SFXManagerTest() {
        platform::setAudio(&audio);
        SFXManager::ResetForTesting();
        // The level's player follows this volume once the boot has tied them.
        Match3SFX::InstallHooks();
    }
    // The object goes while the backend is still installed, and the backend is withdrawn last
    // because the audio member dies after this body. The volume and the callback are static, so
    // they are put back by hand for the next test.
    ~SFXManagerTest() override {
        if (auto* o = engine().find("Loading")) engine().destroyImmediate(o);
        SFXManager::ResetForTesting();
        Match3SFX::SetVolume(1);
        SFXManager::VolumeSuivi = {};
        platform::setAudio(nullptr);
    }
    void creer() { platform::GameObject::Create("Loading")->addComponent<SFXManager>(SFXManager::ClipsGeneres()); }
    // Filters the whole history since the test began, so indexes keep counting across several
    // plays, and preparing a clip does not count as a sound.
    std::vector<platform::NullAudioBackend::Call> sons() const {
        std::vector<platform::NullAudioBackend::Call> v;
        for (const auto& c : audio.calls)
            if (c.op == "sound") v.push_back(c);
        return v;
    }
    platform::NullAudioBackend audio;
};

TEST_F(SFXManagerTest, PlaysByIdAtTheSwitchedVolume) {
    SFXManager::PlayFX(SFXManager::SonsSFX::BoutonSTD);
    EXPECT_TRUE(sons().empty()) << "no manager yet";
    creer();
    SFXManager::PlayFX(SFXManager::SonsSFX::BoutonSTD);
    SFXManager::PlayFX(SFXManager::SonsSFX::Complimente3);
    ASSERT_EQ(sons().size(), 2u);
    EXPECT_NEAR(sons()[0].value, 0.4f, 1e-6) << "before the login, effects play at 0.4";
    EXPECT_NE(sons()[0].clip, sons()[1].clip);

    SFXManager::SetVolume(0);
    SFXManager::PlayFX(SFXManager::SonsSFX::PopupSTD);
    ASSERT_EQ(sons().size(), 3u);
    EXPECT_EQ(sons()[2].value, 0.f) << "the switch off plays inaudibly";
    EXPECT_EQ(Match3SFX::Volume(), 0.f);

    SFXManager::SetVolume(1);
    EXPECT_NEAR(SFXManager::Volume(), 0.4f, 1e-6);
    // 0.16 is 0.4 times 0.4: the level's player applies the factor again to the 0.4 it follows.
    EXPECT_NEAR(Match3SFX::Volume(), 0.16f, 1e-6);
}

TEST_F(SFXManagerTest, EveryClipIsDecodedWhenTheManagerStartsNotAtItsFirstPlay) {
    auto clips = SFXManager::ClipsGeneres();
    // Without this check, clips already decoded beforehand would make the later expectation pass
    // for nothing.
    for (const auto& c : clips) ASSERT_FALSE(audio.prepared(c->id()));
    platform::GameObject::Create("Loading")->addComponent<SFXManager>(clips);
    for (const auto& c : clips) EXPECT_TRUE(audio.prepared(c->id())) << c->name();
    EXPECT_TRUE(sons().empty());
}

TEST_F(SFXManagerTest, NoneAndOutOfRangeIdsPlayNothing) {
    // A manager exists here, so the silence comes from the ids and not from its absence.
    creer();
    SFXManager::PlayFX(SFXManager::SonsSFX::None);
    SFXManager::PlayFX(static_cast<SFXManager::SonsSFX>(31));
    SFXManager::PlayFX(static_cast<SFXManager::SonsSFX>(-7));
    EXPECT_TRUE(sons().empty());
}

TEST_F(SFXManagerTest, TablesOutliveTheManager) {
    creer();
    SFXManager::SetVolume(0.5f);
    engine().destroyImmediate(engine().find("Loading"));
    SFXManager::PlayFX(SFXManager::SonsSFX::AchatOK);
    EXPECT_TRUE(sons().empty());
    // A later manager keeps the first one's clips and gets the current volume.
    platform::GameObject::Create("Loading")->addComponent<SFXManager>();
    SFXManager::PlayFX(SFXManager::SonsSFX::AchatOK);
    ASSERT_EQ(sons().size(), 1u);
    // 0.5 set before the first manager went, times the 0.4 factor, gives 0.2.
    EXPECT_NEAR(sons()[0].value, 0.2f, 1e-6);
}

}  // namespace
