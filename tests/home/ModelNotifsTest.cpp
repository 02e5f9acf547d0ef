/*
 * Checks how notification cards are read from a login reply, how their pictures are fetched and
 * how promotions end. FromLogin fills the static list ModelNotifs::notifications and queues
 * pictures in the shared imageLoader; a card then starts its own download and calls back those who
 * asked. A promotion's end is timed through SetTimeout, which the tests drive by advancing the
 * clock. A new login with a list replaces the cards and must leave no timer, download or callback
 * of the old ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/HomeModelsFixture.h"
#include "home/ModelNotifs.h"

using platform::Callback;
using platform::Json;

namespace {
class ModelNotifsTest : public hometest::HomeModelsFixture {
protected:
    // Gives a reference into the current list, so a login must have filled it first, and the
    // reference should not be used after a later login has replaced the cards.
    static ModelNotif& Carte(std::size_t i) { return *(*ModelNotifs::notifications)[i]; }
};

// Receiver for bound callbacks. The journal keeps the order of the calls, and two distinct methods
// let a test tell a callback registered twice from two different ones.
struct Compteur : platform::Trackable {
    std::vector<std::string> journal;
    void A() { journal.push_back("a"); }
    void B() { journal.push_back("b"); }
};
}  // namespace

TEST_F(ModelNotifsTest, PictureAddressTable) {
    // The last row needs both steps: the leading slashes gain the https scheme, then the notifs_sd
    // folder is swapped for notifs. The third row shows that an address with its own scheme is
    // left as it is.
    const struct {
        const char* urlImage;
        const char* attendu;
    } cas[] = {
        {"carte.jpg", "https://img.example/notifs/carte.jpg"},
        {"//cdn.example/x.jpg", "https://cdn.example/x.jpg"},
        {"http://cdn.example/x.jpg", "http://cdn.example/x.jpg"},
        {"https://img.example/notifs_sd/a.jpg", "https://img.example/notifs/a.jpg"},
        {"//img.example/notifs_sd/a.jpg", "https://img.example/notifs/a.jpg"},
    };
    for (const auto& c : cas) EXPECT_EQ(ModelNotif::CompleterUrlImage(c.urlImage), c.attendu) << c.urlImage;

    // A folder address that holds the other one does not loop for ever.
    ParamServeur::URL_IMAGES_NOTIFS_SD = "sd/";
    // The new folder contains the one searched for, so searching again from the start after a
    // replacement would match for ever. One pass turns the single sd/ into sd/sd/ and stops.
    ParamServeur::URL_IMAGES_NOTIFS = "sd/sd/";
    EXPECT_EQ(ModelNotif::CompleterUrlImage("//h/sd/a"), "https://h/sd/sd/a");
    ParamServeur::URL_IMAGES_NOTIFS_SD = "";
    EXPECT_EQ(ModelNotif::CompleterUrlImage("//h/a"), "https://h/a");
}

TEST_F(ModelNotifsTest, LoginReadsCardsInOrderAndQueuesTheirPictures) {
    // Four entries give three cards because the plain string is skipped. Types are mixed on
    // purpose: the title comes as text, the bonus as a number or as text, and the lists hold both.
    ModelNotifs::FromLogin(Json::parse(R"({"notif":[
        {"urlImage":"a.jpg","titre":"12","texte":13,"urlLink":"flash::buy","replaceFrom":["{x}",4],
         "replaceTo":["1",2],"from":1,"to":2,"promo":1},
        "not a card",
        {"titre":20,"promo":2,"bonus_email":30,"bonus_profil":40,"replaceFrom":["{y}"]},
        {"bonus_profil":"40"}]})"));
    ASSERT_TRUE(ModelNotifs::notifications);
    ASSERT_EQ(ModelNotifs::notifications->size(), 3u);
    const auto& a = Carte(0);
    EXPECT_EQ(a.urlImage, "https://img.example/notifs/a.jpg");
    EXPECT_EQ(a.titre, 12);
    EXPECT_EQ(a.texte, 13);
    EXPECT_EQ(a.urlLink, "flash::buy");
    EXPECT_EQ(a.urlTarget, "_blank");
    EXPECT_EQ(a.replaceFrom, (std::vector<std::string>{"{x}", "4"}));
    EXPECT_EQ(a.replaceTo, (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(a.promo);
    EXPECT_FALSE(Carte(1).promo) << "a promotion is the value 1 only";
    // The bonus replaces the card's own list: the "{y}" sent with this card is gone, and of the
    // two bonuses, 30 for the e-mail and 40 for the profile, the first is used.
    EXPECT_EQ(Carte(1).replaceFrom, (std::vector<std::string>{"{bonus_email}"})) << "the e-mail bonus wins";
    EXPECT_EQ(Carte(1).replaceTo, (std::vector<std::string>{"30"}));
    EXPECT_EQ(Carte(2).replaceFrom, (std::vector<std::string>{"{bonus_profil}"}));
    EXPECT_EQ(Carte(2).replaceTo, (std::vector<std::string>{"40"}));

    auto& q = ModelNotifs::imageLoader();
    ASSERT_EQ(q.InQueue(), 1) << "only cards with a picture queue one";
    EXPECT_EQ(q.queue[0].url, "https://img.example/notifs/a.jpg");
    EXPECT_FALSE(q.queue[0].saveToDisk);
    EXPECT_TRUE(q.queue[0].forceLoading);
    EXPECT_FALSE(q.IsLoading) << "the queue waits for a card to ask";

    // Without a list the cards stay.
    ModelNotifs::FromLogin(Json::parse(R"({"notif":{"titre":1}})"));
    EXPECT_EQ(ModelNotifs::notifications->size(), 3u);
}

TEST_F(ModelNotifsTest, PictureCallbacksRunOnceInOrder) {
    ModelNotifs::FromLogin(Json::parse(R"({"notif":[{"urlImage":"a.jpg"},{"urlImage":"b.jpg"},{}]})"));
    Compteur c;
    auto& b = Carte(1);
    // The same method on the same object is registered twice but will run once; B is a different
    // callback and is kept after it.
    b.LancerChargementImage(Callback::bind<&Compteur::A>(&c));
    b.LancerChargementImage(Callback::bind<&Compteur::A>(&c));
    b.LancerChargementImage(Callback::bind<&Compteur::B>(&c));
    // Card a was queued before b at login, yet b becomes the current item because it was the first
    // to be asked for.
    EXPECT_EQ(ModelNotifs::imageLoader().itemActu->url, "https://img.example/notifs/b.jpg") << "asked first, loaded first";
    EXPECT_TRUE(c.journal.empty());
    auto tex = platform::ui::Texture::create(1, 1);
    // Hands the picture over directly, so the order of the callbacks is tested without a real
    // download.
    b._ImageLoaded(tex);
    EXPECT_EQ(c.journal, (std::vector<std::string>{"a", "b"}));
    b.LancerChargementImage(Callback::bind<&Compteur::B>(&c));
    EXPECT_EQ(c.journal, (std::vector<std::string>{"a", "b", "b"})) << "a loaded card answers at once";
    Carte(2).LancerChargementImage(Callback::bind<&Compteur::A>(&c));
    EXPECT_EQ(c.journal.back(), "a") << "a card without a picture answers at once";
}

TEST_F(ModelNotifsTest, PromotionEndsOnTheServerClock) {
    // The end is set 10 s ahead of the fixture's clock, which gives the times used below.
    const auto fin = Now() + 10;
    ModelNotifs::FromLogin(Json::parse(R"({"notif":[{"promo":1,"to":)" + std::to_string(fin) + R"(},{"to":1}]})"));
    auto& p = Carte(0);
    EXPECT_FALSE(p.PromoIsActive()) << "10 s left is too little to show";
    Compteur c;
    p.AddOnPromoComplete(Callback::bind<&Compteur::A>(&c));
    p.AddOnPromoComplete(Callback::bind<&Compteur::A>(&c));
    EXPECT_EQ(SetTimeout::PendingCount(), 1u) << "one timer entry per card";
    // At 10.5 s the callback has not run yet; at 11.5 s it has. The end is therefore noticed
    // shortly after the date, not on it.
    Avancer(10.5);
    EXPECT_TRUE(c.journal.empty());
    Avancer(1);
    EXPECT_EQ(c.journal, (std::vector<std::string>{"a"}));
    EXPECT_EQ(SetTimeout::PendingCount(), 0u);
    // The clock now stands past the end, so a plain subtraction would give a negative number.
    EXPECT_EQ(p.TempsRestant(), 0) << "never below zero";

    Carte(1).AddOnPromoComplete(Callback::bind<&Compteur::B>(&c));
    EXPECT_EQ(c.journal.back(), "b") << "a card that is not a promotion ends at once";

    platform::Clock::setSeconds(fin - 100);  // 100 s before the end: active
    ModelNotifs::FromLogin(Json::parse(R"({"notif":[{"promo":1,"to":)" + std::to_string(fin) + "}]}"));
    EXPECT_TRUE(Carte(0).PromoIsActive());
}

TEST_F(ModelNotifsTest, ASecondLoginLeavesNothingOfTheOldCards) {
    ModelNotifs::FromLogin(Json::parse(R"({"notif":[{"urlImage":"a.jpg","promo":1,"to":)" +
                                       std::to_string(Now() + 60) + R"(},{"urlImage":"b.jpg"}]})"));
    Compteur c;
    // Copies the list's pointer so that the old card can still be examined after the second login
    // has replaced the list.
    auto ancienne = (*ModelNotifs::notifications)[0];
    ancienne->AddOnPromoComplete(Callback::bind<&Compteur::A>(&c));
    ancienne->LancerChargementImage(Callback::bind<&Compteur::B>(&c));
    // A weak pointer does not keep the texture alive. The inner block drops the test's own
    // reference, so expired() later tells whether the old card let go of its picture.
    std::weak_ptr<platform::ui::Texture> texture;
    {
        auto t = platform::ui::Texture::create(2, 2);
        texture = t;
        (*ModelNotifs::notifications)[1]->_ImageLoaded(t);
    }
    ASSERT_EQ(SetTimeout::PendingCount(), 1u);
    ASSERT_TRUE(ModelNotifs::imageLoader().loaderActu || ModelNotifs::imageLoader().IsLoading);

    ModelNotifs::FromLogin(Json::parse(R"({"notif":[{"urlImage":"c.jpg"}]})"));
    EXPECT_EQ(SetTimeout::PendingCount(), 0u) << "the old promotion timer is gone";
    auto& q = ModelNotifs::imageLoader();
    EXPECT_FALSE(q.loaderActu) << "the old download is stopped";
    ASSERT_EQ(q.InQueue(), 1);
    EXPECT_EQ(q.queue[0].url, "https://img.example/notifs/c.jpg");
    EXPECT_TRUE(texture.expired()) << "the old picture is freed";
    EXPECT_TRUE(ancienne->PromoCompleteCallbacks.empty());
    EXPECT_TRUE(ancienne->ChargementImageCallbacks.empty());
    // The old promotion ended after 60 s. Going 70 s ahead would make a surviving timer write "a"
    // in the journal.
    Avancer(70);
    EXPECT_TRUE(c.journal.empty());
}
