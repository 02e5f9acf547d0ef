/*
 * Checks how the home screen's sliding menu opens, closes and limits its buttons, depending on
 * whether unread mail waits. The fixture builds the panel and its buttons by hand, and the tests
 * then set the mail count, call UpdateMenu and ShowMenu, and click. Results are read from the
 * static fold flag, the pop-up shown and the requests sent to the server. Engine time matters,
 * because a click on the overlay is ignored for the first 0.3 s of a slide.
 */
#include <gtest/gtest.h>

#include "app/roads/NavigationFixture.h"
#include "home/MenuHome.h"
#include "home/ScreenGoingSide.h"
#include "net/ModelJoueur.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

using platform::GameObject;

namespace {
class MenuHomeTest : public NavigationFixture {
protected:
    MenuHomeTest() {
        ecran = GameObject::Create("ui_paysage");
        platform::ui::RectTransform::of(*ecran).setSizeDelta({768, 1024});
        panneau = ecran->addComponent<ScreenGoingSide>();
        GameObject* o = GameObject::Create("MenuDefilant");
        panneau->Menu = o;
        // The component is added while its button fields are still empty; they are filled below,
        // and Init is called only once all are set.
        menu = o->addComponent<MenuHome>();
        // A skinned button as the scene builds it: woken once its parts are set.
        auto bouton = [o](const char* n) {
            GameObject* b = GameObject::Create(n, o);
            b->SetActive(false);
            auto* bb = b->addComponent<BoutonBase>();
            bb->image = GameObject::Create("Image", b);
            bb->icon = GameObject::Create("Icon", b);
            bb->text = GameObject::Create("Text", b);
            bb->text->addComponent<platform::ui::RichTextLabel>();
            bb->click_zone = GameObject::Create("ClickZone", b);
            b->SetActive(true);
            return b;
        };
        menu->GO_boutonBoutique = bouton("Boutique");
        menu->GO_boutonProfil = bouton("Profil");
        menu->GO_boutonReglages = bouton("Reglages");
        menu->GO_boutonMessages = bouton("Messages");
        menu->GO_boutonCadeaux = bouton("Cadeaux");
        menu->GO_boutonVIP = bouton("VIP");
        menu->GO_boutonDeco = bouton("Deco");
        // These two carry a plain Button instead of a BoutonBase, so tests must press them with
        // ClicSimple; Clic would find no component to call.
        for (auto* champ : {&menu->GO_boutonClose, &menu->GO_overlay}) {
            GameObject* b = GameObject::Create("Simple", o);
            b->addComponent<platform::ui::Button>();
            *champ = b;
        }
        menu->Init();
        frames(1);
        run(0.4);
    }
    // The mail count is static and outlives the fixture, so it is put back to zero for the next
    // test.
    ~MenuHomeTest() override { ModelJoueur::NewMail = 0; }
    // Calls the button's handler directly, with no screen position or hit test, so a disabled
    // button has to refuse the click itself.
    static void Clic(const platform::Ref<GameObject>& o) {
        platform::ui::PointerEventData e;
        o->getComponent<BoutonBase>()->OnPointerClick(e);
    }
    static void ClicSimple(const platform::Ref<GameObject>& o) { o->getComponent<platform::ui::Button>()->onClick().invoke(); }

    GameObject* ecran = nullptr;
    ScreenGoingSide* panneau = nullptr;
    MenuHome* menu = nullptr;
};
}  // namespace

TEST_F(MenuHomeTest, UnreadMailLeavesOnlyTheWayToTheMailbox) {
    ModelJoueur::NewMail = 1;
    menu->UpdateMenu();
    menu->ShowMenu();
    ASSERT_TRUE(ScreenGoingSide::bDeplie);
    EXPECT_FALSE(menu->GO_boutonClose->activeSelf()) << "no close button";
    // Waits past the 0.3 s guard, so that the overlay's refusal below can only come from the
    // unread mail.
    run(0.4);
    ClicSimple(menu->GO_overlay);
    EXPECT_TRUE(ScreenGoingSide::bDeplie) << "the overlay does not close it";
    Clic(menu->GO_boutonBoutique);
    Clic(menu->GO_boutonReglages);
    EXPECT_TRUE(remis.empty());
    EXPECT_EQ(kindAffiche(), KindOfPopup::Vide) << "the other buttons are disabled";
    EXPECT_TRUE(menu->GO_boutonMessages->getComponent<BoutonBase>()->_mustClignote);
    Clic(menu->GO_boutonMessages);
    EXPECT_EQ(nb(ActionsServeur::GET_MESSAGES), 1u) << "the mailbox opens";
    EXPECT_FALSE(ScreenGoingSide::bDeplie) << "and the menu slides back";
}

TEST_F(MenuHomeTest, WithoutMailTheOverlayClosesAfterTheGuard) {
    menu->UpdateMenu();
    menu->ShowMenu();
    ASSERT_TRUE(ScreenGoingSide::bDeplie);
    EXPECT_TRUE(menu->GO_boutonClose->activeSelf());
    EXPECT_FALSE(menu->GO_boutonVIP->activeSelf());
    // The first click comes 0.2 s after the slide starts and is ignored; the second, at about 0.4
    // s, is past the guard and closes the menu.
    run(0.2);
    ClicSimple(menu->GO_overlay);
    EXPECT_TRUE(ScreenGoingSide::bDeplie) << "within 0.3 s of the slide";
    run(0.2);
    ClicSimple(menu->GO_overlay);
    EXPECT_FALSE(ScreenGoingSide::bDeplie);
    // The flag drops at once, but the menu object is switched off only after the slide, hence the
    // wait.
    run(1);
    EXPECT_FALSE(panneau->Menu->activeSelf());

    menu->ShowMenu();
    run(0.4);
    Clic(menu->GO_boutonReglages);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Settings) << "enabled without mail";
    EXPECT_FALSE(ScreenGoingSide::bDeplie) << "and it closes the menu";
}
