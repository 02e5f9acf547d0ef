// The news carousel on a manual clock (the server clock moved with the
// frames): the order of the cards, the skipped promotions, the turn at a
// promotion's end, the slide's direction and the taps on a card.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "home/CarouselNotifs.h"
#include "home/ModelNotif.h"
#include "home/ModelNotifs.h"
#include "home/Notification.h"
#include "net/ExternalURLs.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "foundation/Texte.h"
#include "ui/SceneBuilding.h"

using platform::GameObject;
using platform::ui::Transform;

namespace {

// Whole seconds, and small enough for 32 bits (the limit is 2,147,483,647), with room for the
// offsets the tests add.
constexpr std::int32_t T0 = 1'800'000'000;

// The picture is marked as loaded, so the card can be shown without waiting for a download.
std::shared_ptr<ModelNotif> carte(const std::string& lien, int titre = ModelTexte::NEWS_TITRE_NIVEAUX) {
    auto n = std::make_shared<ModelNotif>();
    n->titre = titre;
    n->texte = ModelTexte::NEWS_TEXTE_NIVEAUX;
    n->urlLink = lien;
    n->imageLoaded = true;
    return n;
}
// Already running for a minute at T0 and ending resteSecondes after it. The end is fixed on T0,
// not on the moment of the call, so a promotion created later in a test has less time left.
std::shared_ptr<ModelNotif> promo(int resteSecondes, int texte = ModelTexte::NEWS_TEXTE_PROMO) {
    auto n = carte("flash::buy", ModelTexte::NEWS_TITRE_PROMO);
    n->promo = true;
    n->texte = texte;
    n->from = T0 - 60;
    n->to = T0 + resteSecondes;
    return n;
}

class CarouselNotifsTest : public NavigationFixture {
protected:
    CarouselNotifsTest() {
        platform::Clock::setSeconds(T0);
        ModelPrincipal::_deltaTime = 0;
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        navigateur_ = ExternalURLs::OuvrirNavigateur;
        // The hook is a plain function pointer, so the lambda cannot capture the fixture. The
        // addresses go to a static list instead, which is cleared here because it outlives each
        // test.
        ExternalURLs::OuvrirNavigateur = [](const std::string& u) { navigateur().push_back(u); };
        navigateur().clear();
        ShellServices::Get().AfficherBoutique = [this](platform::Callback, bool) { ++boutiques; };
    }
    ~CarouselNotifsTest() override {
        // The carousel goes before the cards are reset, and one frame lets the destruction take
        // effect. A test that has destroyed it itself sets racine to null so that this is not done
        // twice.
        if (racine) engine().destroy(racine);
        frames(1);
        ModelNotifs::Reset();
        ModelJoueur::NewMail = 0;
        ExternalURLs::OuvrirNavigateur = navigateur_;
        platform::Clock::useSystem();
        LocaleParser::SetLocale({}, "");
    }
    static std::vector<std::string>& navigateur() {
        static std::vector<std::string> v;
        return v;
    }
    // The list must be in the model before the carousel is built, and the interval is set before
    // its first frames run. The reference returned is good only until racine is destroyed.
    CarouselNotifs& construire(std::vector<std::shared_ptr<ModelNotif>> liste, float intervalle = 15) {
        ModelNotifs::notifications = std::move(liste);
        racine = GameObject::Create("Ecran");
        racine->addComponent<platform::ui::Canvas>();
        GameObject* c = SceneBuilding::rect(racine, "carousel_notifs", {440, 170}, {});
        CarouselNotifs::Construire(*c);
        auto* carrousel = c->getComponent<CarouselNotifs>();
        carrousel->_interval = intervalle;
        frames(2);
        return *carrousel;
    }
    // Seconds of play: the frames and the server clock move together.
    void avancer(double secondes) {
        // The added half rounds to the nearest count: 1.2 / 0.05 may come out just under 24, and
        // the cast alone would then drop a frame.
        const int n = static_cast<int>(secondes / 0.05 + 0.5);
        for (int i = 0; i < n; ++i) {
            t += 0.05;
            // The clock moves before the frame, so the frame sees the new time. It takes whole
            // seconds: at t = 1.2 it reads T0 + 1, and only t keeps the fraction from one call to
            // the next.
            platform::Clock::setSeconds(T0 + static_cast<std::int64_t>(t));
            engine().step(0.05);
        }
    }
    // The card on screen: the one object shown between two turns.
    static Notification* visible(const CarouselNotifs& c) {
        const bool un = c.groupe1->activeSelf(), deux = c.groupe2->activeSelf();
        // Both objects are active during a slide and neither is when there is nothing to show. In
        // both cases no single card is on screen, hence null.
        if (un == deux) return nullptr;
        return (un ? c.groupe1 : c.groupe2)->getComponent<Notification>();
    }
    // Cards are compared by address with those of the list, so two cards with equal contents are
    // still told apart.
    static const ModelNotif* montree(const CarouselNotifs& c) {
        Notification* n = visible(c);
        return n ? n->notif.get() : nullptr;
    }
    static const ModelNotif* liste(std::size_t i) { return (*ModelNotifs::notifications)[i].get(); }
    static float x(const platform::Ref<GameObject>& o) { return Transform::of(*o).localPosition().x; }

    GameObject* racine = nullptr;
    double t = 0;
    int boutiques = 0;
    void (*navigateur_)(const std::string&) = nullptr;
};

}  // namespace

TEST_F(CarouselNotifsTest, TheFirstCardIsTheListsFirstAndTheyTurnInOrder) {
    CarouselNotifs& c = construire({carte("https://a"), carte("https://b"), carte("https://c")});
    avancer(1.2);
    EXPECT_EQ(montree(c), liste(0));
    // 14.7 s in all, just short of the 15 s interval; the 2 s that follow reach 16.7 s, past the
    // turn and its slide.
    avancer(13.5);
    EXPECT_EQ(montree(c), liste(0)) << "a card stays 15 s";
    avancer(2);
    EXPECT_EQ(montree(c), liste(1));
    avancer(16);
    EXPECT_EQ(montree(c), liste(2));
    avancer(16);
    EXPECT_EQ(montree(c), liste(0)) << "the list wraps";
}

TEST_F(CarouselNotifsTest, InactivePromotionsAreSkippedAndAloneLeaveTheCarouselStill) {
    {
        CarouselNotifs& c = construire({promo(10), carte("https://a"), promo(12)});
        avancer(1.2);
        EXPECT_EQ(montree(c), liste(1));
        avancer(16);
        EXPECT_EQ(montree(c), liste(1)) << "the same card again, the promotions skipped";
        engine().destroy(racine);
        racine = nullptr;
        frames(1);
    }
    // t goes on from the first carousel, so the clock already reads T0 + 17 and both promotions,
    // ending at 10 and 15 s, are over when this one is built.
    CarouselNotifs& c = construire({promo(10), promo(15)});
    avancer(40);
    // With no card to show, the carousel must neither become ready nor move its two objects from
    // their place.
    EXPECT_FALSE(c.notif_ready);
    EXPECT_FALSE(c.groupe1->activeSelf());
    EXPECT_FALSE(c.groupe2->activeSelf());
    EXPECT_EQ(x(c.groupe1), 0);
    EXPECT_EQ(x(c.groupe2), 0);
}

// With a 60 s interval, a promotion ending 30 s in turns the carousel then.
TEST_F(CarouselNotifsTest, APromotionEndingWhileShownTurnsTheCarouselAtItsEnd) {
    CarouselNotifs& c = construire({promo(30), carte("https://b")}, 60);
    avancer(1.2);
    ASSERT_EQ(montree(c), liste(0));
    // 29.2 s in all, just before the promotion ends at 30 s. The next 4 s reach 33.2 s, where only
    // that end can explain a turn, the interval being 60 s.
    avancer(28);
    EXPECT_EQ(montree(c), liste(0));
    avancer(4);
    EXPECT_EQ(montree(c), liste(1)) << "turned at the promotion's end, long before 60 s";
}

TEST_F(CarouselNotifsTest, ASingleCardReentersFromTheRight) {
    CarouselNotifs& c = construire({carte("https://a")});
    avancer(1.2);
    // Kept to tell the two objects apart later: with one card, both carry the same notification
    // and only the object changes.
    GameObject* premier = &visible(c)->gameObject();
    ASSERT_EQ(montree(c), liste(0));
    avancer(14.0);
    // The turn: the other object carries the same card in from the right.
    while (!(c.groupe1->activeSelf() && c.groupe2->activeSelf())) avancer(0.05);
    GameObject* entrant = premier == c.groupe1.get() ? c.groupe2.get() : c.groupe1.get();
    EXPECT_NE(entrant, premier);
    EXPECT_EQ(entrant->getComponent<Notification>()->notif.get(), liste(0));
    const float depart = Transform::of(*entrant).localPosition().x;
    // The carousel is 440 wide, so the start lies beyond its own width.
    EXPECT_GT(depart, 440) << "off to the right";
    // Catches the slide halfway, with the new object still right of its place and the old one
    // already left of it. After 0.6 s more the new one must rest exactly at 0.
    avancer(0.5);
    EXPECT_GT(Transform::of(*entrant).localPosition().x, 0);
    EXPECT_LT(Transform::of(*premier).localPosition().x, 0) << "the old one leaves to the left";
    avancer(0.6);
    EXPECT_EQ(Transform::of(*entrant).localPosition().x, 0);
    EXPECT_FALSE(premier->activeSelf());
}

TEST_F(CarouselNotifsTest, RemainingTimeIsRefilledOnlyWhenTheTextShowsIt) {
    // Both promotions last an hour, so neither ends during the test. The second uses a text that
    // does not show the remaining time.
    CarouselNotifs& c = construire({promo(3600), promo(3600, ModelTexte::NEWS_TEXTE_NIVEAUX)}, 20);
    avancer(1.2);
    auto* n = visible(c);
    ASSERT_EQ(n->notif.get(), liste(0));
    const std::string avant = n->texte->text();
    EXPECT_NE(avant.find(Texte::ToCoCTime(n->last_rest, 2)), std::string::npos) << avant;
    EXPECT_EQ(avant.find("{reste}"), std::string::npos);
    const int reste = n->last_rest;
    avancer(2);
    EXPECT_LT(n->last_rest, reste) << "refilled each second";
    avancer(20);
    auto* m = visible(c);
    ASSERT_EQ(m->notif.get(), liste(1));
    const int figé = m->last_rest;
    avancer(3);
    EXPECT_EQ(m->last_rest, figé) << "a text without the time is left alone";
    // A card shown past its end says 0, never a negative time.
    m->notif->to = T0 - 100;
    m->UpdateDatas();
    // The clock reads T0 + 26 by then, so the plain difference would be -126.
    EXPECT_EQ(m->last_rest, 0);
}

TEST_F(CarouselNotifsTest, ATextIdTheTableLacksShowsNothingAndIsLogged) {
    auto inconnue = carte("https://a", 999999);
    inconnue->texte = 999998;
    CarouselNotifs& c = construire({inconnue});
    avancer(1.2);
    auto* n = visible(c);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->texte->text().find("NOT DEFINED"), std::string::npos) << n->texte->text();
    EXPECT_EQ(n->texte->text().find("999999"), std::string::npos) << n->texte->text();
    EXPECT_GE(lignes("the table lacks: 999999"), 1u);
    EXPECT_GE(lignes("the table lacks: 999998"), 1u);
    // The table goes on giving its marker for an unknown id, so it is the card that must keep it
    // off the screen.
    EXPECT_EQ(ModelTexte::GetTexte(999999), "NOT DEFINED 999999") << "the table's own marker stays";
}

TEST_F(CarouselNotifsTest, TapsRunTheCardsLinkOnlyWithoutUnreadMail) {
    CarouselNotifs& c = construire({carte("https://news.example/a"), carte("javascript:alert(1)"), promo(3600)});
    avancer(1.2);
    platform::ui::PointerEventData e;
    // Looks up the visible card at each tap. It must not be called during a slide, when visible()
    // gives null; the 16 s steps below land between two turns.
    auto taper = [&] { visible(c)->OnPointerClick(e); };
    ModelJoueur::NewMail = 1;
    taper();
    EXPECT_TRUE(navigateur().empty()) << "unread mail locks the cards";
    ModelJoueur::NewMail = 0;
    taper();
    EXPECT_EQ(navigateur(), std::vector<std::string>{"https://news.example/a"});
    avancer(16);
    taper();
    EXPECT_EQ(navigateur().size(), 1u) << "a scheme other than http or https never leaves";
    avancer(16);
    ASSERT_TRUE(liste(2)->promo);
    taper();
    EXPECT_EQ(boutiques, 1) << "a promotion opens the shop";
}

TEST_F(CarouselNotifsTest, ADestroyedCarouselLeavesNoCallbackOnTheCards) {
    // A card whose picture is still to come, so that the carousel has to register a callback on
    // it.
    auto enAttente = carte("https://a");
    enAttente->imageLoaded = false;
    enAttente->urlImage = "http://127.0.0.1:9/news.png";
    CarouselNotifs& c = construire({promo(3600), enAttente});
    avancer(1.2);
    ASSERT_EQ(montree(c), liste(0));
    EXPECT_FALSE(liste(0)->PromoCompleteCallbacks.empty());
    EXPECT_FALSE(liste(1)->ChargementImageCallbacks.empty()) << "the next card's picture is awaited";
    engine().destroy(racine);
    racine = nullptr;
    frames(1);
    // The cards stay in the model after the carousel is gone, so a callback left on them would
    // later call into a destroyed object.
    EXPECT_TRUE(liste(0)->PromoCompleteCallbacks.empty());
    EXPECT_TRUE(liste(1)->ChargementImageCallbacks.empty());
}
