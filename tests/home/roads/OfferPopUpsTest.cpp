// The offer pop-ups on the shell's boot objects: the promotion's countdown,
// its picture wait and its follow-ups; the welcome pack's one answer; the
// video offer's choices and learn-more links.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LocaleParser.h"
#include "app/roads/NavigationFixture.h"
#include "app/TextesHorsLigne.h"
#include "app/WWWLoader.h"
#include "home/ModelPopups.h"
#include "home/PopUp_Video.h"
#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "net/ModelTexte.h"
#include "platform/Clock.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/UiSystem.h"
#include "shop/Boutique.h"
#include "shop/ComportementBoutique.h"
#include "shop/DataPopUp_WelcomeAndFreeOffer.h"
#include "shop/PopUp_PromoOffer.h"
#include "shop/PopUp_WelcomeAndFreeOffer.h"
#include "support/DialogTaps.h"
#include "support/ScratchDir.h"

namespace {

using platform::Callback;

// The fixed "now" of these tests, in seconds. With an hour added it is still below 2,147,483,647,
// so the casts to int32 in promotion() lose nothing.
constexpr std::int64_t kMaintenant = 1'800'000'000;

// Puts the shell on the home screen with a fixed clock, a recording HTTP client, a scratch data
// folder and the offline English texts. Almost all of this is static state shared by the whole
// process, so whatever the constructor sets and a later test could see, the destructor puts back.
class OfferPopUpsTest : public NavigationFixture {
protected:
    OfferPopUpsTest() {
        dossier_ = testing_support::ScratchDir("zf-offres");
        // Removes what an interrupted run may have left, so that each test starts with an empty
        // folder.
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
        platform::PersistentData::setFolder(dossier_.string());
        http_ = std::make_shared<platform::RecordingHttpClient>();
        WWWLoader::SetHttpClient(http_);
        platform::Clock::setSeconds(kMaintenant);
        ModelPrincipal::_deltaTime = 0;
        ModelJoueur::Langue = "en";
        ModelPopups::Reset();
        Boutique::ResetForTesting();
        ComportementBoutique::ResetForTesting();
        LocaleParser::SetLocale(LocaleParser::Parse(TextesHorsLigne::Fichier("en")), "");
        // The texts were set by hand just above, so the controller is told they are loaded before
        // the home screen is shown.
        GameController::_txtLoaded = true;
        montrer(Scenes::Home);
    }
    ~OfferPopUpsTest() override {
        // The pop-ups go first, while the models, texts and HTTP client they were built on are
        // still in place.
        PopUpsManager::CloseAllPopUp();
        ModelPopups::Reset();
        Boutique::ResetForTesting();
        ComportementBoutique::ResetForTesting();
        LocaleParser::SetLocale({}, "");
        WWWLoader::SetHttpClient(nullptr);
        platform::PersistentData::resetFolder();
        platform::Clock::useSystem();
        std::error_code ec;
        // The error_code form does not throw on a file system error, which matters in a
        // destructor.
        std::filesystem::remove_all(dossier_, ec);
    }
    // A tap where the object stands on screen, then a frame.
    void taper(const platform::GameObject& o) {
        platform::ui::Input::tap(platform::ui::Input::screenPointOf(o));
        frame();
    }
    // One step of a sixtieth of a second, enough for a tap to be handled but far too short for a
    // pop-up to open or close.
    void frame() { run(1.0 / 60, 1.0 / 60); }
    // A tap on the label's link, at a point of it that a finger reaches first.
    bool taperLien(platform::ui::RichTextLabel& label) {
        // Where the link falls depends on how the text is laid out, so the label is scanned on a
        // grid of 4 units, starting 2 units inside its edge. A point counts only if it lies on a
        // link and the label is the first object hit there, so a link covered by something else is
        // not tapped. Returns false when no point qualifies.
        const auto r = label.rectTransform().worldRect();
        for (float y = r.y + 2; y < r.yMax(); y += 4)
            for (float x = r.x + 2; x < r.xMax(); x += 4) {
                const auto hits = platform::ui::UiSystem::of(engine()).raycastAll({x, y});
                if (label.linkAtScreenPoint({x, y}) < 0 || hits.empty() || hits.front().gameObject != &label.gameObject())
                    continue;
                platform::ui::Input::tap({x, y});
                frame();
                return true;
            }
        return false;
    }
    // Only fills the model: the promotion began 100 seconds ago and ends in the given number of
    // seconds. The test then chooses how it is shown, by the start-up pop-ups or by
    // AffichePopupPromotion.
    static void promotion(std::int64_t secondes) {
        ModelPopupCommercial p;
        p.type = "promo_offer";
        p.from = static_cast<std::int32_t>(kMaintenant - 100);
        p.to = static_cast<std::int32_t>(kMaintenant + secondes);
        p.url = "http://127.0.0.1:1/promo/offre";
        ModelPopups::PopupCommercial = p;
    }
    // Null when nothing is shown or when the pop-up on screen is of another kind.
    static PopUp_PromoOffer* promo() { return dynamic_cast<PopUp_PromoOffer*>(PopUpsManager::ActifPopUpPortrait.get()); }
    // The picture arrives and the pop-up pops.
    void image() {
        auto* p = promo();
        ASSERT_TRUE(p);
        // Calls the download's completion directly, as the recording client has no picture to
        // give. The run that follows leaves time for the opening animation, after which the
        // buttons can be used.
        p->ImageLoadComplete(platform::ui::Texture::create(8, 8, "promo"));
        run(0.7);
    }
    // The counter is held by reference, so it must still exist when the pop-up runs the callback.
    Callback compteur(int& n) {
        return Callback::lambda([&n] { ++n; });
    }
    std::shared_ptr<platform::RecordingHttpClient> http_;
    std::filesystem::path dossier_;
};

TEST_F(OfferPopUpsTest, ThePromotionWaitsForItsPictureBehindTheOverlay) {
    promotion(3600);
    ViewManager::AffichePopupPromotion({}, false);
    // The picture has been asked for but not received, so the pop-up exists without being shown
    // and the overlay stays.
    run(0.5);
    auto* p = promo();
    ASSERT_TRUE(p);
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    EXPECT_FALSE(p->isShow);
    ASSERT_NE(http_->last(), nullptr);
    // The address is the promotion's url followed by an underscore, the player's language and the
    // extension: "offre" becomes "offre_en.jpg".
    EXPECT_EQ(http_->last()->request.url, "http://127.0.0.1:1/promo/offre_en.jpg");
    image();
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_TRUE(p->PopupReady());
    EXPECT_EQ(p->txtAchat->text(), ModelTexte::GetTexte(ModelTexte::PROMO_BOUTON_ACHAT).value_or("?"));
}

TEST_F(OfferPopUpsTest, TheCountdownTurnsYellowUnderAMinuteAndThePromotionHidesUnderSixSeconds) {
    struct Cas {
        std::int64_t secondes;
        bool jaune;
    };
    // One case on each side of the minute.
    for (const Cas& c : {Cas{61, false}, Cas{59, true}}) {
        // One second more than the case needs, because the clock is moved on by one second once
        // the pop-up is up. For the first case the end is at now + 62, and at now + 1 there are 61
        // seconds left, so the text is also shown to follow the clock.
        promotion(c.secondes + 1);
        ViewManager::AffichePopupPromotion({}, false);
        run(0.2);
        image();
        platform::Clock::setSeconds(kMaintenant + 1);
        run(0.1);
        auto* p = promo();
        ASSERT_TRUE(p && p->PopupReady()) << c.secondes;
        EXPECT_EQ(p->txt_reste->text(), PopUp_PromoOffer::TexteReste(c.secondes)) << c.secondes;
        const auto couleur = p->txt_reste->color();
        // White and yellow differ in their blue part, so a low blue means yellow.
        EXPECT_EQ(couleur.b < 0.5f, c.jaune) << c.secondes;
        PopUpsManager::CloseAllPopUp();
        // Back to the start for the next case, whose end is also counted from kMaintenant.
        platform::Clock::setSeconds(kMaintenant);
        run(0.1);
    }
    int apres = 0;
    promotion(3600);
    ViewManager::AffichePopupPromotion(compteur(apres), false);
    run(0.2);
    image();
    // Five seconds before the end, just under the limit of six at which the promotion hides by
    // itself.
    platform::Clock::setSeconds(kMaintenant + 3600 - 5);
    run(0.6);
    EXPECT_NE(kindAffiche(), KindOfPopup::PromoOffers);
    EXPECT_EQ(apres, 1) << "gone without opening the shop, its follow-up runs";
}

TEST_F(OfferPopUpsTest, AStalledPictureReleasesTheOverlayAndRunsTheFollowUpOnce) {
    int apres = 0;
    promotion(3600);
    // With true, a promotion that was seen and refused leads to the shop. This one is never seen,
    // so its follow-up runs instead.
    ViewManager::AffichePopupPromotion(compteur(apres), true);
    run(1);
    EXPECT_TRUE(ScreenLoader::OverlayShown());
    // Goes past the longest wait for a picture. The request is never answered, so only this time
    // limit can release the overlay.
    run(PopUp_PromoOffer::ATTENTE_IMAGE_MAX + 1);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_NE(kindAffiche(), KindOfPopup::PromoOffers);
    EXPECT_EQ(apres, 1);
    EXPECT_EQ(nb(ActionsServeur::GET_PAIEMENT_MOBILE), 0u) << "unseen, it opens no shop";
    // More time after the close, to show that the follow-up does not run again.
    run(2);
    EXPECT_EQ(apres, 1);
}

TEST_F(OfferPopUpsTest, NoPictureAtAllClosesThePromotionUnseen) {
    int apres = 0;
    promotion(3600);
    ViewManager::AffichePopupPromotion(compteur(apres), false);
    run(0.2);
    ASSERT_TRUE(promo());
    // A null texture stands for a failed download. The promotion then closes at once, without
    // waiting for ATTENTE_IMAGE_MAX.
    promo()->ImageLoadComplete(nullptr);
    run(0.6);
    EXPECT_FALSE(ScreenLoader::OverlayShown());
    EXPECT_EQ(apres, 1);
}

TEST_F(OfferPopUpsTest, RefusingTheStartUpPromotionOnlyClosesItAndBuyingOpensTheShop) {
    promotion(3600);
    ViewManager::AfficheStartupPopups();
    run(0.2);
    image();
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_PromoOffer>(&PopUp_PromoOffer::btn_refus, [this] { frame(); }));
    // A second tap while the pop-up is closing. It is still the active one, since only a frame or
    // so has passed, and the tap must add nothing.
    taper(*promo()->btn_refus);
    run(0.6);
    EXPECT_NE(kindAffiche(), KindOfPopup::PromoOffers);
    // The payment request is the sign that the shop was opened, here and in the tests around.
    EXPECT_EQ(nb(ActionsServeur::GET_PAIEMENT_MOBILE), 0u);

    // The promotion is still in the model after the refusal, so the same call shows it again.
    ViewManager::AfficheStartupPopups();
    run(0.2);
    image();
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_PromoOffer>(&PopUp_PromoOffer::btn_achat, [this] { frame(); }));
    taper(*promo()->btn_achat);
    EXPECT_EQ(nb(ActionsServeur::GET_PAIEMENT_MOBILE), 0u) << "the shop opens after the pop-up";
    run(0.6);
    // Two taps on the buy button, but a single request, sent once the pop-up has gone.
    EXPECT_EQ(nb(ActionsServeur::GET_PAIEMENT_MOBILE), 1u);
}

TEST_F(OfferPopUpsTest, TheShopsPromotionOpensTheShopOnRefusalToo) {
    int apres = 0;
    promotion(3600);
    // The true is what changes a refusal: it opens the shop, and the follow-up is left out, where
    // the start-up promotion above just closes.
    ViewManager::AffichePopupPromotion(compteur(apres), true);
    run(0.2);
    image();
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_PromoOffer>(&PopUp_PromoOffer::btn_refus, [this] { frame(); }));
    run(0.6);
    EXPECT_EQ(nb(ActionsServeur::GET_PAIEMENT_MOBILE), 1u);
    EXPECT_EQ(apres, 0);
}

class WelcomeTest : public OfferPopUpsTest {
protected:
    static PopUp_WelcomeAndFreeOffer* welcome() {
        return dynamic_cast<PopUp_WelcomeAndFreeOffer*>(PopUpsManager::ActifPopUpPortrait.get());
    }
    // Shows the welcome pack with one counter for buying and one for closing. The run is kept to
    // 0.3 seconds so that a test can still tap while the guard holds the close.
    void montrerWelcome(int& achats, int& fermes) {
        ModelPopupCommercial o;
        o.type = "welcome_offer";
        o.gain_base = 500;
        o.gain_promo = 250;
        o.reste = 2;
        PopUpsManager::InstancierPopUp(DataPopUp_WelcomeAndFreeOffer::FromWelcomeOffer(o, compteur(achats), compteur(fermes)));
        run(0.3);
    }
};

TEST_F(WelcomeTest, AChoiceWithinTheGuardRunsOnceAndClosesWhenTheGuardPasses) {
    int achats = 0, fermes = 0;
    montrerWelcome(achats, fermes);
    auto* p = welcome();
    ASSERT_TRUE(p && p->PopupReady());
    EXPECT_TRUE(p->groupe_welcome->activeSelf());
    EXPECT_FALSE(p->groupe_free->activeSelf());
    // All three taps fall within the guard. The first is taken and its action runs at once, then
    // the second purchase and the refusal are ignored because the one answer has been given.
    taper(*p->btn_achat);
    taper(*p->btn_achat);
    taper(*p->btn_refus);
    EXPECT_EQ(achats, 1);
    EXPECT_EQ(fermes, 0);
    EXPECT_TRUE(p->isShow) << "the guard holds the close";
    // Long enough for the guard to pass and for the delayed close to finish.
    run(0.8);
    EXPECT_NE(kindAffiche(), KindOfPopup::WelcomeAndFreeOffers);
    EXPECT_EQ(achats, 1);
}

TEST_F(WelcomeTest, NoThanksRunsTheCloseActionOnce) {
    int achats = 0, fermes = 0;
    montrerWelcome(achats, fermes);
    // With the 0.3 seconds of montrerWelcome, the taps come about 0.8 seconds after the pop-up was
    // asked for, later than in the test above.
    run(0.5);
    taper(*welcome()->btn_refus);
    taper(*welcome()->btn_refus);
    run(0.6);
    EXPECT_EQ(fermes, 1);
    EXPECT_EQ(achats, 0);
}

TEST_F(WelcomeTest, TheFreeOfferShowsItsGemsAndItsTakeButtonTakesThemOnce) {
    // A small table of known texts replaces the offline ones before the pop-up is built, so the
    // checks can compare whole sentences. {nb} takes gain_base: 300 gives "300 free gems!".
    LocaleParser::SetLocale(LocaleParser::Parse("<|>texte\n1630={nb} free gems!\n<|>texte\n1631=Yours\n<|>texte\n1632=Take them\n<|>texte\n2208=No thanks\n"), "");
    int achats = 0, fermes = 0;
    ModelPopupCommercial o;
    o.type = "free_offer";
    o.gain_base = 300;
    PopUpsManager::InstancierPopUp(DataPopUp_WelcomeAndFreeOffer::FromFreeOffer(o, compteur(achats), compteur(fermes)));
    run(0.8);
    auto* p = welcome();
    ASSERT_TRUE(p && p->PopupReady());
    EXPECT_TRUE(p->groupe_free->activeSelf());
    EXPECT_FALSE(p->groupe_welcome->activeSelf());
    EXPECT_EQ(p->txt_titre->text(), "300 free gems!");
    EXPECT_EQ(p->txtAchat->text(), "Take them");
    // Worked out once, so that the second tap can land on the same spot without using p, whose
    // pop-up may have gone by then.
    const auto point = platform::ui::Input::screenPointOf(*p->btn_achat);
    platform::ui::Input::tap(point);
    run(0.1);
    platform::ui::Input::tap(point);
    run(0.6);
    EXPECT_EQ(achats, 1);
    EXPECT_EQ(fermes, 0);
    EXPECT_NE(kindAffiche(), KindOfPopup::WelcomeAndFreeOffers);
}

class VideoTest : public OfferPopUpsTest {
protected:
    static PopUp_Video* video() { return dynamic_cast<PopUp_Video*>(PopUpsManager::ActifPopUpPortrait.get()); }
    // The two counters stand for starting the video and opening the shop. The run lets the offer
    // finish opening before a test taps it.
    void montrerVideo(int& videos, int& boutiques) {
        auto d = std::make_shared<DataPopUp_Video>();
        d->action_video = compteur(videos);
        d->action_boutique = compteur(boutiques);
        PopUpsManager::InstancierPopUp(d);
        run(0.7);
    }
};

TEST_F(VideoTest, ItsTextsGiveTheGemsOfAVideo) {
    // Set before the offer is shown, as its texts are filled with this number. It is static, so
    // the test puts it back to 0 at the end.
    ModelPartieMatch3::GemParVideo = 3;
    int v = 0, b = 0;
    montrerVideo(v, b);
    auto* p = video();
    ASSERT_TRUE(p);
    EXPECT_NE(p->texte_video_2->text().find('3'), std::string::npos) << p->texte_video_2->text();
    EXPECT_EQ(p->titre->text(), ModelTexte::GetTexte(ModelTexte::VIDEO_TITRE).value_or("?"));
    ModelPartieMatch3::GemParVideo = 0;
}

TEST_F(VideoTest, ALearnMoreLinkThenTheVideoButtonStartsTheVideoOnce) {
    int v = 0, b = 0;
    montrerVideo(v, b);
    // The link takes the offer away and shows an explanation in a dialogue. Neither of the offer's
    // actions may run on this way out.
    ASSERT_TRUE(taperLien(*video()->texte_video_savoirplus));
    run(0.7);
    EXPECT_EQ(kindAffiche(), KindOfPopup::Dialogue);
    EXPECT_EQ(texteAffiche(), ModelTexte::GetTexte(ModelTexte::VIDEO_EXPLICATION_VIDEO).value_or("?"));
    ASSERT_TRUE(testing_support::tapPopUpClose([this] { frame(); }));
    // Covers both the closing of the dialogue and the return of the offer.
    run(1.2);
    ASSERT_EQ(kindAffiche(), KindOfPopup::Video) << "the offer comes back";
    // video() is asked again after the return instead of keeping a pointer from before the
    // dialogue, since the offer may be a new object.
    EXPECT_FALSE(video()->linkClicked);
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_Video>(&PopUp_Video::btn_video, [this] { frame(); }));
    // The other button is tapped while the offer is closing. The video was chosen first, so the
    // shop action must not run.
    taper(*video()->btn_boutique);
    // This also shows that leaving by the link earlier did not start the video.
    EXPECT_EQ(v, 0) << "the action waits for the pop-up to go";
    run(0.6);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(b, 0);
    EXPECT_NE(kindAffiche(), KindOfPopup::Video);
}

TEST_F(VideoTest, TheShopButtonRunsTheShopAction) {
    int v = 0, b = 0;
    montrerVideo(v, b);
    ASSERT_TRUE(testing_support::tapPopUpPart<PopUp_Video>(&PopUp_Video::btn_boutique, [this] { frame(); }));
    // The action runs only once the pop-up has gone, so the count is read after the close.
    run(0.6);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(v, 0);
}

}  // namespace
