/*
 * Checks the button from its wake-up to its destruction: click listeners, skin and icon layout,
 * hover, press and blinking. Tests build a button on an inactive object, configure it, then
 * activate it, and drive it by calling the pointer handlers directly. Sprites are named after
 * their table index, so a name shows which entry was applied. The colour, size and icon tables are
 * static, so the fixture resets them on both sides of a test; a test that needs skins publishes
 * them before making its button.
 */
#include "ui/BoutonBase.h"

#include <stdexcept>

#include "UiKitFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"

namespace {
using namespace uikit_test;

class BoutonBaseTest : public UiKitFixture {
protected:
    BoutonBaseTest() {
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
    }
    ~BoutonBaseTest() override {
        BoutonColors::ResetForTesting();
        BoutonIcones::ResetForTesting();
    }
    static std::shared_ptr<Sprite> sprite(const std::string& name) {
        return Sprite::create(Texture::create(4, 4), {0, 0, 4, 4}, {0.5f, 0.5f}, 100, {}, name);
    }
    // The holder is filled while inactive, because activating it is what publishes its tables.
    // Each sprite's name ends in its index, as in up5 or icon3, and sizes is indexed by the
    // button's taille.
    void publishTables(std::vector<float> sizes = {0.5f, 1, 2}) {
        GameObject* o = inactive("holders", nullptr);
        auto* colors = o->addComponent<BoutonColors>();
        for (int c = 0; c < BoutonColors::kColorCount; ++c) {
            colors->textures_up.push_back(sprite("up" + std::to_string(c)));
            colors->textures_over.push_back(sprite("over" + std::to_string(c)));
            colors->textures_down.push_back(sprite("down" + std::to_string(c)));
            colors->textures_disabled.push_back(sprite("off" + std::to_string(c)));
        }
        colors->buttons_sizes = std::move(sizes);
        auto* icons = o->addComponent<BoutonIcones>();
        for (int i = 0; i < BoutonIcones::kIconCount; ++i) icons->textures_icones.push_back(sprite("icon" + std::to_string(i)));
        o->SetActive(true);
    }
    // A 100 x 40 button built like its template; configure runs before it wakes.
    BoutonBase* makeButton(const std::function<void(BoutonBase&)>& configure = {}, bool withChildren = true) {
        // Built inactive so that the parts are wired and configure has run by the time SetActive
        // wakes the button. Without children the references stay unset and the button does not
        // wake, which is the not-ready case.
        GameObject* canvas = makeCanvas();
        GameObject* o = inactive("bouton", canvas, {100, 40});
        auto* skin = makeImage("image", o);
        rt(&skin->gameObject()).setAnchors({0, 0}, {1, 1});
        auto* shadowImg = makeImage("shadow", o);
        rt(&shadowImg->gameObject()).setAnchors({0, 0}, {1, 1});
        auto* iconImg = makeImage("icon", o);
        // Anchored to the middle of the left edge, so the icon's anchored x is measured from the
        // left side of the 100 wide button.
        rt(&iconImg->gameObject()).setAnchors({0, 0.5f}, {0, 0.5f});
        GameObject* label = makeRect("text", o);
        rt(label).setAnchors({0, 0}, {1, 1});
        label->addComponent<RichTextLabel>();
        GameObject* zone = makeRect("zone", o);
        auto* button = o->addComponent<Button>();
        button->setTargetGraphic(skin);
        button->setTransition(Selectable::Transition::SpriteSwap);
        auto* b = o->addComponent<BoutonBase>();
        if (withChildren) {
            b->image = &skin->gameObject();
            b->icon = &iconImg->gameObject();
            b->text = label;
            b->click_zone = zone;
        }
        b->shadowImg = shadowImg;
        b->shadow = &rt(&shadowImg->gameObject());
        if (configure) configure(*b);
        o->SetActive(true);
        return b;
    }
    PointerEventData e;
    // The calls in the order they came, shared by the recorders: a plain call adds the recorder's
    // name, a call with an id adds name:id.
    std::vector<std::string> journal;
};

TEST_F(BoutonBaseTest, ClickCallsPlainListenersThenIdListenersWithoutDuplicates) {
    BoutonBase* b = makeButton([](BoutonBase& x) { x.ID = 7; });
    Recorder r1(journal, "a"), r2(journal, "b");
    // Registered first yet expected last: plain listeners run before those that take the ID,
    // whatever the order of adding.
    b->AddClickListener(platform::Delegate<int>::bind<&Recorder::WithId>(&r1));
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r1));
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r2));
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r1));  // same target and method
    b->OnPointerClick(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a:7"}));
    journal.clear();
    // Takes away the plain listener alone; the same recorder's ID listener still answers, giving b
    // then a:7.
    b->RemoveClickListener(platform::Callback::bind<&Recorder::Plain>(&r1));
    b->OnPointerClick(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a:7"}));
    journal.clear();
    b->RemoveClickListeners();
    b->OnPointerClick(e);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BoutonBaseTest, ListenersChangedDuringAClickCountFromTheNextClick) {
    BoutonBase* b = makeButton();
    Recorder late(journal, "late");
    platform::Callback self;
    // Held in a variable so that the lambda can hand the very same delegate to
    // RemoveClickListener.
    self = platform::Callback::lambda([&] {
        journal.push_back("self");
        b->RemoveClickListener(self);
        b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&late));
    });
    b->AddClickListener(self);
    b->OnPointerClick(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"self"}));
    // The journal is not cleared between the clicks: late is the second click's only entry, since
    // self removed itself during the first.
    b->OnPointerClick(e);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "late"}));
}

TEST_F(BoutonBaseTest, AFailingListenerEndsThatClickAndADeadTargetIsSkipped) {
    BoutonBase* b = makeButton();
    Recorder after(journal, "after");
    b->AddClickListener(platform::Callback::lambda([] { throw std::runtime_error("boom"); }));
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&after));
    // The exception leaves OnPointerClick, and the listener registered behind the failing one is
    // not reached.
    EXPECT_THROW(b->OnPointerClick(e), std::runtime_error);
    EXPECT_TRUE(journal.empty());
    BoutonBase* other = makeButton();
    {
        // The recorder dies at the end of this scope while its listener is still registered, so
        // the click that follows meets a dead target.
        Recorder gone(journal, "gone");
        other->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&gone));
    }
    other->OnPointerClick(e);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BoutonBaseTest, DisabledOrNotReadyButtonsCallNobody) {
    BoutonBase* b = makeButton();
    Recorder r(journal, "r");
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    // On an active object the switch is passed on to the toolkit's Button as well.
    b->setEnabled(false);
    EXPECT_FALSE(b->gameObject().getComponent<Button>()->interactable());
    b->OnPointerClick(e);
    b->OnPointerEnter(e);  // a disabled button still answers hover
    EXPECT_NEAR(b->gameObject().transformOrNull()->localScale().x, 1.02f, 1e-5);
    EXPECT_TRUE(journal.empty());

    // Without its parts the button never woke, so unlike the disabled one it ignores hover as well
    // as clicks.
    BoutonBase* broken = makeButton({}, false);
    EXPECT_FALSE(broken->IsAwake());
    broken->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    broken->OnPointerClick(e);
    broken->OnPointerEnter(e);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(broken->IsOver());
}

// A button built live (added to an active object, its parts wired after)
// wakes at its start: its label shows and it answers clicks.
TEST_F(BoutonBaseTest, AButtonWiredAfterItWasAddedWakesAtItsStart) {
    GameObject* canvas = makeCanvas();
    GameObject* o = makeRect("bouton", canvas);
    // The object is already active, so the component is added before any part is wired and cannot
    // be ready yet.
    auto* b = o->addComponent<BoutonBase>();
    EXPECT_FALSE(b->IsAwake());
    auto* skin = makeImage("image", o);
    GameObject* label = makeRect("text", o);
    label->addComponent<RichTextLabel>();
    b->image = &skin->gameObject();
    b->icon = &makeImage("icon", o)->gameObject();
    b->text = label;
    b->click_zone = makeRect("zone", o);
    // Given before the button is awake: the text has to be kept and shown on the label after the
    // start.
    b->SetText("Non");
    Recorder r(journal, "r");
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    frames(1);
    ASSERT_TRUE(b->IsAwake());
    ASSERT_TRUE(b->Texte());
    EXPECT_EQ(b->Texte()->text(), "Non");
    b->OnPointerClick(e);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(BoutonBaseTest, EnabledWrittenWhileInactiveLeavesTheToolkitSwitch) {
    BoutonBase* b = makeButton();
    // Deactivated first, so the write below changes the button's own flag and leaves interactable
    // as it was.
    b->gameObject().SetActive(false);
    b->setEnabled(false);
    EXPECT_TRUE(b->gameObject().getComponent<Button>()->interactable());
    EXPECT_FALSE(b->enabled());
}

TEST_F(BoutonBaseTest, ReadinessStoresColourSizeAndIconUntilWakeUp) {
    publishTables();
    // These calls come before the wake-up, so they are stored and applied when the object is
    // activated.
    BoutonBase* b = makeButton([](BoutonBase& x) {
        x.taille = BoutonColors::BIG;
        x.SetColor(BoutonColors::ROSE);  // a colour alone keeps the template's size
        x.SetIcone(BoutonIcones::GEM);
        x.SetText("waiting");
    });
    EXPECT_TRUE(b->IsAwake());
    EXPECT_EQ(b->color, BoutonColors::ROSE);
    EXPECT_EQ(b->taille, BoutonColors::BIG);
    auto* skin = b->image->getComponent<Image>();
    EXPECT_EQ(skin->sprite()->name(), "up5");
    // BIG selects the first entry of the published sizes, 0.5, on all three axes.
    expectNear(skin->rectTransform().localScale(), {0.5f, 0.5f, 0.5f});
    EXPECT_EQ(b->icon->getComponent<Image>()->sprite()->name(), "icon3");
    // The label's text is read after a frame has run, while the sprites above are in place at the
    // wake-up itself.
    frames(1);
    EXPECT_EQ(b->Texte()->text(), "waiting");
    // Ready: a colour change keeps the size.
    b->SetColor(BoutonColors::VERT);
    EXPECT_EQ(b->taille, BoutonColors::BIG);
    EXPECT_EQ(skin->sprite()->name(), "up4");
    auto st = b->gameObject().getComponent<Button>()->spriteState();
    EXPECT_EQ(st.pressedSprite->name(), "down4");
    EXPECT_EQ(st.disabledSprite->name(), "off4");
}

TEST_F(BoutonBaseTest, SkinGeometryFromTheSizeFactorAndTheClickZone) {
    publishTables();
    BoutonBase* b = makeButton([](BoutonBase& x) { x.taille = BoutonColors::BIG; });  // k = 0.5
    auto& skin = rt(b->image.get());
    // The skin is drawn at scale 0.5, so it must be laid out at 200 x 80 to cover the 100 x 40
    // button. That is 100 more in width and 40 more in height, split evenly: 50 on the left and
    // right, 20 above and below.
    expectNear(skin.offsetMin(), {-50, -20});
    expectNear(skin.offsetMax(), {50, 20});
    auto& shadowRect = rt(&b->shadowImg->gameObject());
    // The skin's offsets moved by 3 at the bottom and 3 on the right, so the shadow shows on those
    // two sides.
    expectNear(shadowRect.offsetMin(), {-50, -23});
    expectNear(shadowRect.offsetMax(), {53, 20});
    // With no size of its own the zone takes the button's; tailleZoneDeClick replaces it below.
    expectNear(rt(b->click_zone.get()).sizeDelta(), {100, 40});
    b->tailleZoneDeClick = {150, 60};
    b->SetColor(b->color);  // nothing changed, the zone is sized all the same
    expectNear(rt(b->click_zone.get()).sizeDelta(), {150, 60});
}

TEST_F(BoutonBaseTest, OutOfRangeSkinIndexesAndAZeroFactorAreGuarded) {
    publishTables({0, 1, 2});
    BoutonBase* b = makeButton([](BoutonBase& x) { x.taille = BoutonColors::BIG; });
    auto& skin = rt(b->image.get());
    // A factor of 0 is replaced by 1 and logged. The skin then needs no extra room, hence the zero
    // offsets.
    expectNear(skin.localScale(), {1, 1, 1});
    expectNear(skin.offsetMin(), {0, 0});
    EXPECT_TRUE(log().contains("facteur de taille nul"));
    const auto before = b->image->getComponent<Image>()->sprite();
    // The tables hold 7 colours, so 9 is past their end; the next call has a valid colour but no
    // defined size. Either one leaves the sprite untouched.
    BoutonColors::SetButtonColor(b->gameObject(), *b->image->getComponent<Image>(), 9, BoutonColors::SMALL);
    BoutonColors::SetButtonColor(b->gameObject(), *b->image->getComponent<Image>(), 1, BoutonColors::UNDEFINED);
    EXPECT_EQ(b->image->getComponent<Image>()->sprite(), before);
    EXPECT_TRUE(log().contains("SetButtonColor hors limites"));
    // The last valid icon is 29, so 30 is the first index past the end.
    EXPECT_EQ(BoutonIcones::GetButtonIcone(30), nullptr);
    EXPECT_EQ(BoutonIcones::GetButtonIcone(-1), nullptr);
}

TEST_F(BoutonBaseTest, IconLayoutOnEitherSideAndAlone) {
    publishTables();
    struct Case {
        bool right, noText;
        float x;
        // An icon on the left is centred at 20, on the right at 100 - 20 = 80, and alone at 50.
        // Moving it to the other side swaps the first and third margins; hiding the text leaves
        // the margins as for the left.
        std::array<float, 4> margins;
    } cases[] = {{false, false, 20, {30, 0, 10, 0}}, {true, false, 80, {10, 0, 30, 0}}, {false, true, 50, {30, 0, 10, 0}}};
    for (const Case& c : cases) {
        BoutonBase* b = makeButton([&](BoutonBase& x) {
            x.iconeADroite = c.right;
            x.no_text = c.noText;
            x.icone = BoutonIcones::PLAY;
        });
        auto& icon = rt(b->icon.get());
        // 0.6 of the button's 100 x 40 on each side.
        expectNear(icon.sizeDelta(), {60, 24});
        EXPECT_FLOAT_EQ(icon.anchoredPosition().x, c.x);
        EXPECT_EQ(b->LabelMargins(), c.margins);
        EXPECT_EQ(b->text->activeSelf(), !c.noText);
    }
    // Without an icon its object is hidden and the label gets the full width.
    BoutonBase* none = makeButton();
    EXPECT_FALSE(none->icon->activeSelf());
    EXPECT_EQ(none->LabelMargins(), (std::array<float, 4>{0, 0, 0, 0}));
}

TEST_F(BoutonBaseTest, SetNoTextKeepsTheLastRequest) {
    publishTables();
    BoutonBase* b = makeButton([](BoutonBase& x) { x.icone = BoutonIcones::PLAY; });
    // Two opposite requests in a row: the later one decides no_text. The call after them, with the
    // default second argument, shows in the layout at once, hiding the label and centring the
    // icon.
    b->SetNoText(true, false);
    b->SetNoText(false, false);
    EXPECT_FALSE(b->no_text);
    b->SetNoText(true);
    EXPECT_FALSE(b->text->activeSelf());
    EXPECT_FLOAT_EQ(rt(b->icon.get()).anchoredPosition().x, 50);
}

TEST_F(BoutonBaseTest, HoverPressAndShadow) {
    BoutonBase* b = makeButton();
    int cursor = 0;
    UiKitServices::Get().ShowHandCursor = [&] { ++cursor; };
    UiKitServices::Get().RemoveHandCursor = [&] { --cursor; };
    auto& shadowRect = rt(&b->shadowImg->gameObject());
    const Vec2 min0 = shadowRect.offsetMin(), max0 = shadowRect.offsetMax();
    auto scale = [&] { return b->gameObject().transformOrNull()->localScale().x; };
    b->OnPointerEnter(e);
    // A second enter without an exit must not ask for the cursor again, or the single exit below
    // would leave the count at 1.
    b->OnPointerEnter(e);
    EXPECT_EQ(cursor, 1);
    EXPECT_NEAR(scale(), 1.02f, 1e-5);
    // Hover stretches the shadow by 1 downwards and 1 to the right; pressing takes that back, and
    // releasing over the button restores it.
    expectNear(shadowRect.offsetMin(), min0 - Vec2{0, 1});
    expectNear(shadowRect.offsetMax(), max0 + Vec2{1, 0});
    b->OnPointerDown(e);
    EXPECT_NEAR(scale(), 0.98f, 1e-5);
    expectNear(shadowRect.offsetMin(), min0);
    b->OnPointerUp(e);
    EXPECT_NEAR(scale(), 1.02f, 1e-5);
    EXPECT_TRUE(b->IsShadowOver());
    b->OnPointerExit(e);
    EXPECT_EQ(cursor, 0);
    EXPECT_NEAR(scale(), 1, 1e-5);
    expectNear(shadowRect.offsetMax(), max0);
}

TEST_F(BoutonBaseTest, BlinkingAlternatesFasterUnderThePointerAndStopsOnItsColour) {
    publishTables();
    BoutonBase* b = makeButton([](BoutonBase& x) { x.color = BoutonColors::BLEU; });
    b->SetClignote(true);
    EXPECT_EQ(b->_clignoteColors, (std::vector<int>{BoutonColors::BLEU, BoutonColors::ROUGE}));
    // Asking again while blinking must not add the pair of colours a second time.
    b->SetClignote(true);
    EXPECT_EQ(b->_clignoteColors.size(), 2u);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        engine().step(0.1001);  // the float period 0.1f is a hair above 0.1
        shown.push_back(b->AppliedColor());
    }
    EXPECT_EQ(shown, (std::vector<int>{BoutonColors::ROUGE, BoutonColors::BLEU, BoutonColors::ROUGE, BoutonColors::BLEU}));
    // Blinking changes the applied colour only; the button's own colour stays, which is what
    // stopping returns to.
    EXPECT_EQ(b->color, BoutonColors::BLEU);
    b->OnPointerEnter(e);
    // The period under the pointer is 0.1 / 1.2, about 0.083 s, so 0.09 s is enough for a change
    // here but would be too short without hover.
    engine().step(0.09);  // above 0.1 / 1.2
    EXPECT_EQ(b->AppliedColor(), BoutonColors::ROUGE);
    EXPECT_FALSE(b->IsShadowOver());  // the skin put the shadow back
    b->SetClignote(false);
    EXPECT_EQ(b->AppliedColor(), BoutonColors::BLEU);
    // Longer than a period, so a blink still running would have changed the colour.
    engine().step(0.2);
    EXPECT_EQ(b->AppliedColor(), BoutonColors::BLEU);
}

TEST_F(BoutonBaseTest, DestroyedButtonDropsItsListeners) {
    BoutonBase* b = makeButton();
    Recorder r(journal, "r");
    b->AddClickListener(platform::Callback::bind<&Recorder::Plain>(&r));
    // Follows the component's life, so it can be tested after the destruction where the raw
    // pointer could not.
    Ref<BoutonBase> ref(b);
    engine().destroyImmediate(&b->gameObject());
    EXPECT_FALSE(ref);
}

TEST_F(BoutonBaseTest, HoldersPublishOnceAndTheTablesOutliveTheHolder) {
    publishTables();
    EXPECT_TRUE(BoutonColors::IsInit);
    GameObject* second = inactive("second", nullptr);
    auto* colors = second->addComponent<BoutonColors>();
    colors->buttons_sizes = {9, 9, 9};
    // Activated after the first holder has published, so its sizes of 9 are ignored and the first
    // entry stays 0.5.
    second->SetActive(true);
    EXPECT_FLOAT_EQ(BoutonColors::s_buttons_sizes[0], 0.5f);
    // The static tables keep the sprites themselves, so names can still be read once the holder is
    // gone.
    engine().destroyImmediate(engine().find("holders"));
    EXPECT_EQ(BoutonColors::s_textures_up.size(), 7u);
    EXPECT_EQ(BoutonColors::s_textures_up[2]->name(), "up2");
    EXPECT_EQ(BoutonIcones::GetButtonIcone(BoutonIcones::COURONNE)->name(), "icon29");
}

}  // namespace
