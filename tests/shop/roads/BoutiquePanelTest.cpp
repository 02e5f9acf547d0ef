// The shop panel's own parts: the legal text for eligible players and the
// scroll down to it, the pack pictures, and the refresh the root controller
// asks for after a language or sound change.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/roads/NavigationFixture.h"
#include "app/WWWLoader.h"
#include "home/ModelProfil.h"
#include "home/ModelPopups.h"
#include "net/ModelJoueur.h"
#include "net/ParamServeur.h"
#include "platform/GameObject.h"
#include "platform/ImageCodec.h"
#include "platform/PixelImage.h"
#include "platform/PersistentData.h"
#include "platform/RecordingHttpClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollRect.h"
#include "shop/BoutiqueLayout.h"
#include "shop/BoutiqueView.h"
#include "shop/ComportementBoutique.h"
#include "shop/ModelPaiements.h"
#include "shop/OffreFric.h"
#include "support/ScratchDir.h"

namespace {

// The body is cut out of the page whatever the case and attributes of its tag, so the title "T"
// never reaches the text. Runs of spaces and line breaks shrink to one space, entities are
// decoded, a heading turns bold and two breaks separate the blocks. Text with no body tag goes
// through as it is, a body that is never closed runs to the end, and an empty page gives an empty
// text.
TEST(TexteLegal, AWholePageBecomesItsBodyAsRichText) {
    struct Cas {
        const char* html;
        const char* texte;
    };
    for (const Cas& c : {
             Cas{"<!doctype html>\n<html><head><title>T</title></head>\n<BODY class=\"x\">\n<h1>Terms</h1>\n"
                 "<p>One  line\n two.</p>\n<p>Last &amp; end.</p>\n</body></html>",
                 "<b>Terms</b><br><br>One line two.<br><br>Last & end."},
             Cas{"Plain text, no page", "Plain text, no page"},
             Cas{"<body>unterminated", "unterminated"},
             Cas{"", ""},
         })
        EXPECT_EQ(BoutiqueView::TexteLegalDepuisHtml(c.html), c.texte) << c.html;
    // A link has to lose its anchor tag and keep a visible mark: the blue #0000FC in the rich text
    // takes the tag's place.
    const std::string lien = BoutiqueView::TexteLegalDepuisHtml("<p>See <a href=\"https://h/r\">rules</a>.</p>");
    EXPECT_NE(lien.find("#0000FC"), std::string::npos) << lien;
    EXPECT_EQ(lien.find("<a "), std::string::npos) << lien;
}

// The language lands inside a URL path, so the function returns an optional address and gives none
// unless the code is exactly two lowercase letters.
TEST(TexteLegal, TheAddressTakesOnlyATwoLetterLanguage) {
    // The template is a static shared by the whole test program. The old value is put back at the
    // end, and that line is reached even after a failed check because EXPECT does not leave the
    // test.
    const std::string avant = ParamServeur::URL_TXT_LEGAL_BOUTIQUE;
    ParamServeur::URL_TXT_LEGAL_BOUTIQUE = "https://h/pages/legal_{lang}.html";
    EXPECT_EQ(BoutiqueView::AdresseTexteLegal("en"), "https://h/pages/legal_en.html");
    // The refused values cover the empty code, one or three letters, upper case, and path or
    // escape characters that would change the address instead of filling in {lang}.
    for (const char* l : {"", "e", "EN", "eng", "../", "e/", "%2e"}) EXPECT_FALSE(BoutiqueView::AdresseTexteLegal(l)) << l;
    // With no template configured there is no address, even for a language that is otherwise
    // valid.
    ParamServeur::URL_TXT_LEGAL_BOUTIQUE = "";
    EXPECT_FALSE(BoutiqueView::AdresseTexteLegal("en"));
    ParamServeur::URL_TXT_LEGAL_BOUTIQUE = avant;
}

// The panel on the shell's boot objects, its downloads through a recording client.
class BoutiquePanelTest : public NavigationFixture {
protected:
    // The order matters here: the folder, the recording client, the legal address and the resets
    // of the static models come before Instancier, so nothing the new panel does at start can
    // reach the network or see data from an earlier test.
    BoutiquePanelTest() {
        dossier_ = testing_support::ScratchDir("zf-boutique");
        // Finished downloads leave a copy on disk that is used instead of a new request. A
        // leftover from an earlier run would therefore make the request counts below too low, so
        // the folder is emptied first.
        std::filesystem::remove_all(dossier_);
        std::filesystem::create_directories(dossier_);
        platform::PersistentData::setFolder(dossier_.string());
        http_ = std::make_shared<platform::RecordingHttpClient>();
        WWWLoader::SetHttpClient(http_);
        // Both addresses are statics that the tests overwrite. They are kept here for the
        // destructor to put back.
        urlLegal_ = ParamServeur::URL_TXT_LEGAL_BOUTIQUE;
        urlImages_ = ParamServeur::URL_IMAGES_PAIEMENTS;
        ParamServeur::URL_TXT_LEGAL_BOUTIQUE = "https://h/pages/legal_{lang}.html";
        ComportementBoutique::ResetForTesting();
        BoutiqueLayout::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        ModelJoueur::Langue = "en";
        ModelProfil::typeEligible = 0;
        ComportementBoutique::InstallHooks();
        vue = BoutiqueView::Instancier(engine());
        layout = vue->gameObject().getComponent<BoutiqueLayout>();
        frame();
    }
    // This body runs before the base class destructor, so the engine still exists and can destroy
    // the panel. The panel is looked up through Instance rather than vue, so that one already gone
    // is skipped.
    ~BoutiquePanelTest() override {
        if (auto* v = BoutiqueView::Instance.get()) engine().destroyImmediate(&v->gameObject());
        ComportementBoutique::ResetForTesting();
        BoutiqueLayout::ResetForTesting();
        ModelPaiements::Reset();
        ModelPopups::Reset();
        ModelProfil::typeEligible = 0;
        ParamServeur::URL_TXT_LEGAL_BOUTIQUE = urlLegal_;
        ParamServeur::URL_IMAGES_PAIEMENTS = urlImages_;
        WWWLoader::SetHttpClient(nullptr);
        platform::PersistentData::resetFolder();
        // The overload taking an error code does not throw on a file system error. An exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dossier_, ec);
    }
    // The client is polled ahead of the engine frame, so a reply queued before the call can be
    // handled within that same frame.
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            http_->poll();
            frames(1);
        }
    }
    // Answers the most recent request, so at least one must have been recorded, and the one meant
    // must be the last. The ASSERT leaves this helper but not the calling test, which goes on to
    // its own checks.
    void repondre(const std::string& body) {
        platform::HttpResponse r;
        r.outcome = platform::HttpOutcome::Completed;
        r.status = 200;
        r.body = body;
        ASSERT_TRUE(http_->reply(http_->last()->id, r));
        frame(2);
    }
    // A failed download may be tried again, and each attempt is a new request in flight. The loop
    // keeps failing them until a frame passes with none left.
    void echouer() {
        platform::HttpResponse r;
        r.outcome = platform::HttpOutcome::Failed;
        r.error = "connection refused";
        while (http_->inFlight() > 0) {
            http_->replyAll(r);
            frame();
        }
    }
    // Counts over the whole history, answered requests included, by adding each comparison as 0 or
    // 1. The part chosen sets the scope: "legal_" counts every language together, "legal_fr.html"
    // just the French page.
    std::size_t requetesVers(const std::string& part) const {
        std::size_t n = 0;
        for (const auto& r : http_->requests()) n += r.request.url.find(part) != std::string::npos;
        return n;
    }
    // Answers every picture asked for with a failure, through all its attempts.
    void echouerImages() {
        platform::HttpResponse r;
        r.outcome = platform::HttpOutcome::Completed;
        r.status = 404;
        // Attempts can be spaced out in time, leaving moments with nothing in flight, so an empty
        // queue is no sign that the retries are over. A fixed 40 rounds of 0.3 seconds gives them
        // about 12 seconds of engine time instead.
        for (int i = 0; i < 40; ++i) {
            if (http_->inFlight() > 0) http_->replyAll(r);
            frame();
            run(0.3);
        }
    }
    // The picture is 40 by 30, and a test recognises it later by that width.
    void repondreImage() {
        auto png = platform::encodePng(platform::PixelImage(40, 30, {200, 40, 90, 255}));
        ASSERT_TRUE(png);
        repondre(*png);
    }
    // Fills the model without drawing anything: the caller must still show or refresh the panel.
    // packs(2) gives packs of 100 and 200 gems with the pictures pack_0.jpg and pack_1.jpg.
    void packs(int n) {
        ParamServeur::URL_IMAGES_PAIEMENTS = "https://h/packs/{id}.jpg";
        ModelPaiements::paiements.clear();
        for (int i = 0; i < n; ++i) {
            auto p = std::make_shared<ModelPaiement>();
            p->gem_payant = 100 * (i + 1);
            p->image = "https://h/packs/pack_" + std::to_string(i) + ".jpg";
            ModelPaiements::paiements.push_back(p);
        }
    }
    // The index is not checked, so it must stay below the number of tiles the panel holds.
    OffreFric& tuile(int i) { return *vue->offres_fric[static_cast<std::size_t>(i)]; }
    // Reads the object's own flag and not its parents', so a glyph still counts as shown while the
    // whole panel is hidden. A null reference counts as not shown.
    static bool montre(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }
    // Compared with the panel's height below: equal heights mean there is nothing to scroll to.
    float hauteurContenu() const { return layout->ScrollContent->sizeDelta().y; }
    float hauteurPanneau() const { return layout->container->rect().height; }

    // The engine owns the panel. This pointer and layout are plain views of it and end with it.
    BoutiqueView* vue = nullptr;
    BoutiqueLayout* layout = nullptr;
    std::shared_ptr<platform::RecordingHttpClient> http_;

private:
    std::filesystem::path dossier_;
    std::string urlLegal_, urlImages_;
};

TEST_F(BoutiquePanelTest, TheLegalTextIsFetchedOnlyForEligiblePlayersOncePerLanguage) {
    BoutiqueView::UpdateBoutique();
    frame();
    EXPECT_EQ(requetesVers("legal_"), 0u) << "not eligible";
    EXPECT_FALSE(layout->GroupLegal->gameObject().activeSelf());

    ModelProfil::typeEligible = 1;
    // Two refreshes run before any reply, so a request still in flight must hold back a second one
    // just as an arrived text does.
    BoutiqueView::UpdateBoutique();
    BoutiqueView::UpdateBoutique();
    ASSERT_EQ(requetesVers("legal_en.html"), 1u);
    repondre("<html><body><h1>Shop terms</h1><p>Gems have no cash value.</p></body></html>");
    EXPECT_EQ(vue->texte_legal->text(), "<b>Shop terms</b><br><br>Gems have no cash value.");
    BoutiqueView::UpdateBoutique();
    EXPECT_EQ(requetesVers("legal_"), 1u) << "once per language";

    // A new language opens the way for one new request, while the English text stays on screen
    // until the French one arrives.
    ModelJoueur::Langue = "fr";
    BoutiqueView::UpdateBoutique();
    BoutiqueView::UpdateBoutique();
    EXPECT_EQ(requetesVers("legal_fr.html"), 1u);
    echouer();
    EXPECT_EQ(vue->texte_legal->text(), "<b>Shop terms</b><br><br>Gems have no cash value.")
        << "a failure keeps the text shown";
    // echouer may have failed several attempts, so the count can be above one by now. The next
    // check compares with this number and not with a fixed one.
    const auto essais = requetesVers("legal_fr.html");
    BoutiqueView::UpdateBoutique();
    EXPECT_EQ(requetesVers("legal_fr.html"), essais + 1) << "a failed language is asked again at the next refresh";

    // This code gets no address from AdresseTexteLegal, so the refresh must send nothing at all.
    ModelJoueur::Langue = "x/";
    BoutiqueView::UpdateBoutique();
    EXPECT_EQ(requetesVers("legal_x"), 0u);
    ModelJoueur::Langue = "en";
}

TEST_F(BoutiquePanelTest, AnEligiblePanelScrollsDownToTheMeasuredLegalText) {
    ModelProfil::typeEligible = 1;
    // No refresh is called: the layout notices the change of typeEligible by itself within these
    // frames.
    frame(2);
    EXPECT_TRUE(layout->GroupLegal->gameObject().activeSelf());
    EXPECT_TRUE(layout->ScrollableView->vertical());
    EXPECT_FLOAT_EQ(layout->GroupeFidelite->sizeDelta().y, BoutiqueLayout::HAUTEUR_GROUPE_FIDELITE_AVEC_LEGAL);
    EXPECT_FALSE(BoutiqueLayout::MesureEnAttente()) << "an empty text is not measured again and again";
    EXPECT_FLOAT_EQ(hauteurContenu(), hauteurPanneau());

    // The refresh sends the legal request, which is then the last one recorded, as repondre needs.
    // No pack is loaded, so no picture request can come after it.
    BoutiqueView::UpdateBoutique();
    std::string longTexte = "<body>";
    for (int i = 0; i < 30; ++i) longTexte += "<p>Paragraph " + std::to_string(i) + " of the shop's terms.</p>";
    repondre(longTexte + "</body>");
    frame(2);
    const float h = vue->texte_legal->preferredHeight();
    EXPECT_GT(h, BoutiqueLayout::HAUTEUR_LEGAL_MIN);
    // The legal text adds its own height to a full panel. A text 1200 high under a panel 800 high,
    // for example, gives a content of 2000.
    EXPECT_FLOAT_EQ(hauteurContenu(), h + hauteurPanneau());

    // Scrolled down, then opened again: the panel starts at its top.
    layout->ScrollableView->setVerticalNormalizedPosition(0);
    frame();
    // Position 1 is the top and 0 the bottom. Checking that the panel really stayed low proves
    // that the return to 1 below comes from Show.
    EXPECT_LT(layout->ScrollableView->verticalNormalizedPosition(), 0.5f);
    BoutiqueView::Show();
    frame(2);
    EXPECT_NEAR(layout->ScrollableView->verticalNormalizedPosition(), 1, 1e-3);

    // No longer eligible: no legal block, no scroll, the content back to the panel.
    layout->ScrollableView->setVerticalNormalizedPosition(0);
    ModelProfil::typeEligible = 0;
    frame(2);
    EXPECT_FALSE(layout->GroupLegal->gameObject().activeSelf());
    EXPECT_FALSE(layout->ScrollableView->vertical());
    EXPECT_FLOAT_EQ(layout->GroupeFidelite->sizeDelta().y, BoutiqueLayout::HAUTEUR_GROUPE_FIDELITE_SANS_LEGAL);
    EXPECT_FLOAT_EQ(hauteurContenu(), hauteurPanneau());
}

TEST_F(BoutiquePanelTest, ALegalTextNotLaidOutYetIsMeasuredAgainNextFrame) {
    ModelProfil::typeEligible = 1;
    frame(2);
    // A text too small to have laid out a line yet.
    vue->texte_legal->setFontSize(4);
    vue->texte_legal->setText("Terms");
    // The text was set straight on the label, without a refresh, so the new measurement has to be
    // asked for by hand.
    BoutiqueLayout::MajScrollContentSize();
    frame(3);
    EXPECT_TRUE(BoutiqueLayout::MesureEnAttente()) << "measured again every frame";
    // Until a measurement succeeds the content keeps the panel's height, so nobody can scroll into
    // an empty area.
    EXPECT_FLOAT_EQ(hauteurContenu(), hauteurPanneau());
    // Only the font size changes here. The pending measurement must pick it up without another
    // call to MajScrollContentSize.
    vue->texte_legal->setFontSize(20);
    frame(2);
    EXPECT_FALSE(BoutiqueLayout::MesureEnAttente());
    EXPECT_GT(hauteurContenu(), hauteurPanneau());
}

TEST_F(BoutiquePanelTest, APackPictureReplacesTheGlyphOnceItHasCome) {
    packs(1);
    BoutiqueView::Show();
    frame(3);
    ASSERT_EQ(requetesVers("pack_0.jpg"), 1u);
    EXPECT_TRUE(montre(tuile(0).glyphe));
    EXPECT_FALSE(tuile(0).image_paiement->gameObject().activeSelf());
    // This refresh comes while the picture is still in flight. The one at the end of the test
    // covers the other case, a picture already drawn.
    BoutiqueView::UpdateBoutique();
    frame();
    EXPECT_EQ(requetesVers("pack_0.jpg"), 1u) << "asked for once";
    repondreImage();
    // Leaves time for the fade, since the alpha is checked against 1 below.
    run(0.5);
    auto* img = tuile(0).image_paiement.get();
    EXPECT_TRUE(img->gameObject().activeSelf());
    ASSERT_TRUE(img->sprite());
    EXPECT_EQ(img->sprite()->texture()->width(), 40);
    EXPECT_NEAR(img->color().a, 1, 1e-3) << "faded in";
    EXPECT_FALSE(montre(tuile(0).glyphe));
    BoutiqueView::UpdateBoutique();
    frame(3);
    EXPECT_EQ(requetesVers("pack_0.jpg"), 1u) << "an arrived picture is not asked for again";
}

TEST_F(BoutiquePanelTest, AMissingPictureKeepsTheGlyphAndIsNotAskedForAgainWhileShown) {
    packs(2);
    BoutiqueView::Show();
    frame(3);
    // Unlike the legal text, which is asked for again at the next refresh after a failure, a
    // picture that ran out of attempts stays given up while the panel is open.
    echouerImages();
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(montre(tuile(i).glyphe)) << i;
        EXPECT_FALSE(tuile(i).image_paiement->gameObject().activeSelf()) << i;
        EXPECT_FALSE(tuile(i).image_paiement->sprite()) << i;
    }
    // Taken once all the retries are over and counted over every address, so any new request at
    // all would break the equality.
    const auto avant = http_->requests().size();
    BoutiqueView::UpdateBoutique();
    frame(3);
    EXPECT_EQ(http_->requests().size(), avant);
}

TEST_F(BoutiquePanelTest, APictureArrivingAfterThePanelHidDrawsNothing) {
    packs(1);
    BoutiqueView::Show();
    frame(3);
    ASSERT_EQ(requetesVers("pack_0.jpg"), 1u);
    // The panel closes with the request still in flight, and the run lets the closing finish
    // before IsShow is read.
    BoutiqueView::Hide();
    run(0.6);
    EXPECT_FALSE(BoutiqueView::IsShow());
    auto png = platform::encodePng(platform::PixelImage(40, 30, {200, 40, 90, 255}));
    ASSERT_TRUE(png);
    platform::HttpResponse r;
    r.outcome = platform::HttpOutcome::Completed;
    r.status = 200;
    r.body = *png;
    http_->replyAll(r);
    frame(3);
    EXPECT_FALSE(tuile(0).image_paiement->gameObject().activeSelf());
    EXPECT_FALSE(tuile(0).image_paiement->sprite());
    EXPECT_TRUE(montre(tuile(0).glyphe));
    // The next opening asks again and shows it, from the disk copy the
    // finished download left.
    BoutiqueView::Show();
    frame(3);
    // The count is still 1 although the picture is now drawn, which shows that it came from the
    // disk and not from a second download.
    EXPECT_EQ(requetesVers("pack_0.jpg"), 1u);
    EXPECT_TRUE(tuile(0).image_paiement->sprite());
    EXPECT_FALSE(montre(tuile(0).glyphe));
}

TEST_F(BoutiquePanelTest, ALanguageOrSoundChangeRedrawsOnlyAPanelOnScreen) {
    packs(1);
    ModelPaiements::paiements[0]->prix = "0,99 €";
    BoutiqueView::Show();
    run(0.6);
    // Changing the model does not touch the tile, so the new price can appear only through a
    // redraw.
    ModelPaiements::paiements[0]->prix = "$0.99";
    GameController::ToggleSound();
    // No frame runs between the switch and this check, so the redraw must happen inside the call
    // itself.
    EXPECT_EQ(tuile(0).txt_prix->text(), "$0.99") << "the sound switch redraws it";
    // The second switch puts the sound setting back as it was, since it outlives this panel.
    GameController::ToggleSound();
    BoutiqueView::Hide();
    run(0.6);
    ModelPaiements::paiements[0]->prix = "0,99 CHF";
    GameController::UpdateView();
    // The tile keeps the dollar price from its last redraw although the model already says CHF.
    EXPECT_EQ(tuile(0).txt_prix->text(), "$0.99") << "a hidden panel waits for its next opening";
}

}  // namespace
