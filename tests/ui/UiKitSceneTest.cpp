/*
 * Renders the complete widget scene offscreen and checks it by its pixels and by its reaction to a
 * tap. The fixture resets the shared services, colours and icons, then builds the scene, provided
 * the player started. Each test first runs 60 frames so that the widgets have settled. Label texts
 * then serve as the evidence that gestures, timer and buttons work.
 */
#include "ui/UiKitScene.h"

#include <gtest/gtest.h>

#include "foundation/Texte.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "support/OffscreenPlayerFixture.h"
#include "ui/BoutonBase.h"
#include "ui/Timer.h"
#include "ui/UiKitServices.h"

using namespace platform;

namespace {

class UiKitSceneRender : public testing_support::OffscreenPlayerFixture {
protected:
    UiKitSceneRender() {
        UiKitServices::Reset();
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
        if (started) scene = UiKitScene::build(engine());
    }
    ~UiKitSceneRender() override {
        // The lookup is static, so it is cleared here to keep it from leaking into later tests.
        Texte::SetTextLookup(nullptr);
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
    }
    UiKitScene* scene = nullptr;
};

}  // namespace

TEST_F(UiKitSceneRender, EveryShownLabelHasTextPixelsInItsRect) {
    ASSERT_TRUE(started && scene);
    run(60);
    std::vector<ui::RichTextLabel*> shown;
    for (auto* l : scene->labels)
        if (l->gameObject().activeInHierarchy() && !l->text().empty()) shown.push_back(l);
    // Keeps the pixel loop from passing on an empty or nearly empty list.
    ASSERT_GE(shown.size(), 20u);
    // Blinking and colour tweens change pixels by themselves: compare one frame
    // with and without the labels, nothing stepped in between.
    PixelImage frame = drawFrame();
    for (auto* l : shown) l->setEnabled(false);
    PixelImage bare = drawFrame();
    for (auto* l : shown) l->setEnabled(true);
    for (auto* l : shown) {
        RectI r = windowRect(l->gameObject());
        // Only pixels inside the label's own rect count, so a neighbour's text cannot stand in for
        // a missing one.
        EXPECT_GT(differing(frame, bare, r), 30) << l->gameObject().path() << " \"" << l->text() << "\"";
    }
}

TEST_F(UiKitSceneRender, ButtonsAreReadyTheSwipeIsReportedAndATapReachesTheListener) {
    ASSERT_TRUE(started && scene);
    run(60);
    ASSERT_GE(scene->boutons.size(), 11u);
    for (auto* b : scene->boutons) EXPECT_TRUE(b->IsAwake()) << b->gameObject().name();
    EXPECT_EQ(scene->swipeStatus->text(), "Dernier geste : vers la droite");
    // A minute unit followed by a space means that another unit comes after it.
    EXPECT_NE(scene->timer->texte->text().find("m "), std::string::npos) << scene->timer->texte->text();
    ui::Input::tap(ui::Input::screenPointOf(scene->boutons[3]->gameObject()));
    run(2);
    EXPECT_EQ(scene->status->text(), "Bouton 3 touche");
}
