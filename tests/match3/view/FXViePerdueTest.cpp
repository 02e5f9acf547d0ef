// A life lost on the level screen: the heart pops and goes, the lives-left
// message says how many are left, and its end validates the loss.
#include <gtest/gtest.h>

#include <string>

#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/BoardState.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3Scene.h"
#include "platform/AudioBackend.h"
#include "platform/Engine.h"
#include "platform/ui/RichTextLabel.h"
#include "support/EngineFixture.h"

namespace {

using platform::GameObject;

class FXViePerdueTest : public testing_support::EngineFixture {
protected:
    FXViePerdueTest() {
        platform::setAudio(&audio);
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        ModelPartieMatch3::ResetToDefaults();
        Match3Scene::Build(engine());
        frames(1);
    }
    ~FXViePerdueTest() override {
        for (const char* r : {"Match3", "Canvas", "Canvas x2", "Main Camera"})
            if (GameObject* o = engine().find(r)) engine().destroyImmediate(o);
        BoardState::ResetAtScreenStart();
        ControllerM3::ResetForTesting();
        ActionsServeurM3::ResetToDefaults();
        ModelPartieMatch3::ResetToDefaults();
        ModelViesM3::ResetToDefaults();
        platform::setAudio(nullptr);
    }
    GameObject* fx(const char* name) { return engine().find(std::string("Canvas/Match3_portrait/fx/") + name); }

    platform::NullAudioBackend audio;
};

TEST_F(FXViePerdueTest, TheHeartGivesWayToTheLivesLeftMessageWhoseEndValidatesTheLoss) {
    struct Cas {
        int vies;
        const char* texte;
    };
    const Cas cas[] = {{4, "4 lives left"}, {2, "2 lives left"}, {1, "1 life left"}, {0, "No lives left"}};
    for (const auto& c : cas) {
        SCOPED_TRACE(c.vies);
        ControllerM3::LooseTransition = false;
        ModelViesM3::SetDispo(c.vies);
        ControllerM3::InstancierPerteVie();
        frames(30);  // 0.5 s: the heart shows, play is paused
        ASSERT_TRUE(fx("stCoeurPerdu"));
        EXPECT_TRUE(ControllerM3::InPause);
        EXPECT_FALSE(fx("stMessageViesRestantes"));
        frames(60);  // 1.5 s: the heart gone, the message up
        EXPECT_FALSE(fx("stCoeurPerdu"));
        GameObject* m = fx("stMessageViesRestantes");
        ASSERT_TRUE(m);
        EXPECT_EQ(m->getComponent<platform::ui::RichTextLabel>()->text(), c.texte);
        EXPECT_FALSE(ControllerM3::LooseTransition);
        frames(96);  // 3.1 s: the message gone, the loss validated
        EXPECT_FALSE(fx("stMessageViesRestantes"));
        EXPECT_TRUE(ControllerM3::LooseTransition);
        frames(90);  // 3 s after the label showed (about 4.5 s in all): play input back
        EXPECT_FALSE(ControllerM3::InPause);
        frames(150);  // past the way to the next level
    }
}

}  // namespace
