/*
 * Checks that a group of auto-sized labels shares the largest font size that fits them all, within
 * their range. The fixture registers three labels with one group on the canvas; the test changes
 * texts and visibility, runs a frame, then reads the sizes shown. A frame must pass after each
 * change, since the group works out the common size during the update.
 */
#include "ui/TailleCommune.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/EngineFixture.h"

using namespace platform;
using namespace platform::ui;

namespace {

// Fixed metrics: at size s a letter is s/2 wide; each label's box is 100 x 60.
class TailleCommuneTest : public testing_support::EngineFixture {
protected:
    TailleCommuneTest() {
        RichTextLabel::setShaper(nullptr);
        UiSystem::of(engine()).setScreenSize(768, 1024);
        GameObject* c = engine().createObject("Canvas");
        c->addComponent<Canvas>();
        c->addComponent<CanvasScaler>();
        groupe = c->addComponent<TailleCommune>();
        for (int i = 0; i < 3; ++i) {
            GameObject* o = engine().createObject("Label" + std::to_string(i), c);
            RectTransform::of(*o).setSizeDelta({100, 60});
            auto* l = o->addComponent<RichTextLabel>();
            l->setAutoSize(true);
            l->setWordWrap(false);
            l->setFontSizeRange(10, 40);
            groupe->Ajouter(l);
            labels.push_back(l);
        }
    }
    TailleCommune* groupe = nullptr;
    std::vector<RichTextLabel*> labels;
};

}  // namespace

TEST_F(TailleCommuneTest, ShownLabelsTakeTheSmallestSizeAndGrowBackWhenItGoes) {
    labels[0]->setText("OK");          // 40 alone
    // Ten letters of s/2 fill the 100-wide box at s = 20; five would fit at 40, which is also the
    // top of the range.
    labels[1]->setText("abcdefghij");  // 20 alone
    labels[2]->setText("abcde");       // 40 alone
    frames(1);
    EXPECT_FLOAT_EQ(groupe->Taille(), 20);
    for (auto* l : labels) EXPECT_FLOAT_EQ(l->shownFontSize(), 20) << l->text();
    // The long label hidden: the others take their own size again.
    labels[1]->gameObject().SetActive(false);
    frames(1);
    EXPECT_FLOAT_EQ(labels[0]->shownFontSize(), 40);
    EXPECT_FLOAT_EQ(labels[2]->shownFontSize(), 40);
    labels[1]->gameObject().SetActive(true);
    // Eight letters give 8 x s/2 = 100, so s = 25.
    labels[1]->setText("abcdefgh");  // 25 alone
    frames(1);
    for (auto* l : labels) EXPECT_FLOAT_EQ(l->shownFontSize(), 25) << l->text();
    // The common size is imposed through the upper bound, which drops from 40 to 25 while the
    // lower bound stays. The labels grew back to 40 earlier, so the original bound has to survive
    // this.
    EXPECT_FLOAT_EQ(labels[0]->fontSizeMin(), 10);
    EXPECT_FLOAT_EQ(labels[0]->fontSizeMax(), 25);
}
