/*
 * Checks text components that react to taps, time or missing glyphs, plus the filter on addresses
 * opened outside the game. Link tests send a tap through the input layer and see whether it
 * reaches a listener or the navigation service. The blink test samples a colour after each step,
 * and the fallback test follows which of two text objects is active. Link taps and text changes
 * are read only after a frame has run.
 */
#include "ui/TexteClignote.h"
#include "ui/TexteLinks.h"
#include "ui/TextNatifIfNoGlyphPresent.h"

#include "UiKitFixture.h"
#include "platform/DeviceInfo.h"
#include "platform/ui/Input.h"
#include "ui/LiensExternes.h"

namespace {
using namespace uikit_test;

class TexteLinksTest : public UiKitFixture {
protected:
    TexteLinksTest() {
        // The lambda captures this fixture; the base class destructor resets the services, so it
        // does not outlive the test.
        UiKitServices::Get().AfficheLink = [this](const std::string& id) { opened.push_back(id); };
        GameObject* o = inactive("texte", makeCanvas(), {400, 100});
        label = o->addComponent<RichTextLabel>();
        label->setText("<link=aide_m3>click</link> plain words");
        links = o->addComponent<TexteLinks>();
        o->SetActive(true);
    }
    // A tap as a touch gives it: no pointer move before it.
    void clickAt(Vec2 p) {
        Input::tap(p);
        frames(1);
    }
    void OnLink(const std::string& id, const std::string& text) { got.push_back(id + "|" + text); }
    struct Target : platform::Trackable {
        TexteLinksTest* t;
        explicit Target(TexteLinksTest* x) : t(x) {}
        void Link(const std::string& id, const std::string& text) { t->OnLink(id, text); }
    } target{this};
    TexteLinks::OnLinkClicked listener() { return TexteLinks::OnLinkClicked::bind<&Target::Link>(&target); }

    // A screen point over the word click. The point at x = 500 used later has the same height but
    // falls on the plain words.
    static constexpr Vec2 kOnLink{200, 545};
    RichTextLabel* label = nullptr;
    TexteLinks* links = nullptr;
    std::vector<std::string> opened, got;
};

TEST_F(TexteLinksTest, WithoutListenerTheLinkGoesToTheNavigation) {
    ASSERT_EQ(label->linkAtScreenPoint(kOnLink), 0);
    clickAt(kOnLink);
    EXPECT_EQ(opened, (std::vector<std::string>{"aide_m3"}));
    // The selection does not outlast the tap.
    EXPECT_EQ(links->SelectedLink(), -1);
}

TEST_F(TexteLinksTest, ListenersOnlyOnceEachAndNothingOutsideALink) {
    links->AddOnLinkClicked(listener());
    // The second add of an equal delegate has no effect: one tap gives one record. A listener also
    // takes the place of the navigation, so opened stays empty.
    links->AddOnLinkClicked(listener());
    clickAt(kOnLink);
    EXPECT_EQ(got, (std::vector<std::string>{"aide_m3|click"}));
    EXPECT_TRUE(opened.empty());
    clickAt({500, 545});  // plain words
    clickAt({10, 10});    // outside the rect
    EXPECT_EQ(got.size(), 1u);
    // With no listener left, the next tap goes to the navigation again.
    links->RemoveAllOnLinkClicked();
    clickAt(kOnLink);
    EXPECT_EQ(opened.size(), 1u);
}

TEST(LiensExternes, OnlyWebAddressesLeaveTheGame) {
    platform::Device::reset();
    LiensExternes::Ouvrir("https://zanfora.example/aide");
    LiensExternes::Ouvrir("javascript:alert(1)");
    // Starting with the letters http is not enough; the whole scheme has to match.
    LiensExternes::Ouvrir("httpfoo:bar");
    LiensExternes::Ouvrir("file:///etc/passwd");
    // The event: prefix is taken off and the rest must pass the same test, so this one is dropped
    // while the http one below opens without its prefix.
    LiensExternes::Ouvrir("event:js:go");
    LiensExternes::Ouvrir("event:http://zanfora.example/x");
    EXPECT_EQ(platform::Device::openedUrls(),
              (std::vector<std::string>{"https://zanfora.example/aide", "http://zanfora.example/x"}));
    // A subdomain counts as the game's host, but the name must end the host and follow a dot or
    // stand alone. A user part before the @ is not taken for the host, and the scheme must be a
    // web one.
    EXPECT_TRUE(LiensExternes::EstHoteDuJeu("https://www.zanfora.example/p?x", {"zanfora.example"}));
    EXPECT_FALSE(LiensExternes::EstHoteDuJeu("https://zanfora.example.evil.test/", {"zanfora.example"}));
    EXPECT_FALSE(LiensExternes::EstHoteDuJeu("https://user@evilzanfora.example/", {"zanfora.example"}));
    EXPECT_FALSE(LiensExternes::EstHoteDuJeu("ftp://zanfora.example/", {"zanfora.example"}));
    platform::Device::reset();
}

class TexteClignoteTest : public UiKitFixture {};

TEST_F(TexteClignoteTest, EachColourStaysItsOwnDelay) {
    GameObject* o = inactive("blink", makeCanvas());
    auto* l = o->addComponent<RichTextLabel>();
    l->setColor(Color::black());
    auto* c = o->addComponent<TexteClignote>();
    c->delai1 = 0.5f;
    c->delai2 = 0.3f;
    c->color1 = {255, 0, 0, 255};
    c->color2 = {0, 0, 255, 255};
    o->SetActive(true);
    std::string seen;
    for (int i = 0; i < 20; ++i) {
        // Slightly over 0.1 s, so that rounding cannot leave a delay just short of its end: three
        // steps make 0.3003 s and complete delai2.
        engine().step(0.1001);
        seen += l->color() == Color::black() ? 'k' : l->color().r > 0.5f ? '1' : '2';
    }
    // Its own colour for delai2 first, then color1 for 0.5 s and color2 for 0.3 s.
    EXPECT_EQ(seen, "kk111112221111122211");
}

class GlyphFallbackTest : public UiKitFixture {};

TEST_F(GlyphFallbackTest, SwitchesToTheNativeTextAndBack) {
    GameObject* canvas = makeCanvas();
    GameObject* before = makeRect("before", canvas);
    GameObject* richObj = makeRect("nom", canvas);
    auto* rich = richObj->addComponent<RichTextLabel>();
    // The watcher sits on its own object, so it keeps updating while the rich label's object is
    // inactive.
    GameObject* watcher = makeRect("watcher", canvas);
    auto* w = watcher->addComponent<TextNatifIfNoGlyphPresent>();
    w->tmp_texte = rich;
    rich->setText("Zoé");
    frames(1);
    // The native text is created only once a text needs it.
    EXPECT_EQ(w->Natif(), nullptr);
    rich->setText("名前");
    frames(1);
    ASSERT_NE(w->Natif(), nullptr);
    GameObject& natif = w->Natif()->gameObject();
    EXPECT_EQ(natif.name(), "nom_natif");
    // The native object takes the rich label's place among the siblings and pushes it from 1 to 2,
    // so the drawing order around them is kept.
    EXPECT_EQ(natif.siblingIndex(), 1);
    EXPECT_EQ(richObj->siblingIndex(), 2);
    EXPECT_EQ(before->siblingIndex(), 0);
    EXPECT_EQ(w->Natif()->text(), "名前");
    EXPECT_FALSE(richObj->activeSelf());
    frames(2);  // the same text: nothing toggles
    EXPECT_TRUE(natif.activeSelf());
    // Set on a label whose object is inactive; the watcher still sees the new text, swaps the two
    // back and empties the native one.
    rich->setText("Zoé");
    frames(1);
    EXPECT_TRUE(richObj->activeSelf());
    EXPECT_FALSE(natif.activeSelf());
    EXPECT_EQ(w->Natif()->text(), "");
}

}  // namespace
