/*
 * Tests the HTTP-backed web view in two layers. The static helpers are given markup or addresses
 * as plain strings and their results compared, covering tag and meta lookup, conversion to rich
 * text, link resolving and form reading. The view itself then runs against a recording HTTP
 * client: a test starts a load or a form send, answers the last request by hand, polls, and looks
 * at the text, fields, messages and browser openings that follow. Nothing reaches a network, so
 * the order is always request, reply, poll, then check.
 */
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "app/HttpWebView.h"
#include "platform/DeviceInfo.h"
#include "platform/RecordingHttpClient.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace {



TEST(HttpWebViewTest, PageScansWithoutRegex) {
    const std::string page =
        R"(<html><head><TITLE>Profil</TITLE><meta charset="utf-8"><meta name="stub-close-answer" content="close_profil"></head></html>)";
    // The page writes TITLE in capitals and the lookup asks for title, so tag names match without
    // regard to case.
    EXPECT_EQ(HttpWebView::TagText(page, "title"), "Profil");
    EXPECT_EQ(HttpWebView::MetaContent(page, "stub-close-answer"), "close_profil");
    EXPECT_EQ(HttpWebView::MetaContent(page, "absent"), "");
    // Markup that stops before its closing tag or quote yields an empty string, not the remainder
    // of the page.
    for (const char* casse : {"<title>sans fin", "<title", "<meta name=\"close-answer\" content=\"x", ""}) {
        EXPECT_EQ(HttpWebView::TagText(casse, "title"), "") << casse;
        EXPECT_EQ(HttpWebView::MetaContent(casse, "stub-close-answer"), "") << casse;
    }
}

TEST(HttpWebViewTest, LoadFollowsTheHttpResultAndAnswersThePageScripts) {
    auto http = std::make_shared<platform::RecordingHttpClient>();
    // Load results and script answers go into one list, so the final comparison also checks their
    // order across the two delegates.
    struct Journal : platform::Trackable {
        std::vector<std::string> lignes;
        void charge(bool ok, const std::string& e) { lignes.push_back(std::string(ok ? "ok" : "echec:") + e); }
        void script(const std::string& r) { lignes.push_back("js:" + r); }
    } j;
    HttpWebView v(http);
    v.OnLoadComplete = platform::Delegate<bool, const std::string&>::bind<&Journal::charge>(&j);
    v.OnEvalJavaScriptFinished = platform::Delegate<const std::string&>::bind<&Journal::script>(&j);
    v.Load("http://127.0.0.1:1/messages.php");
    ASSERT_NE(http->last(), nullptr);
    EXPECT_EQ(http->last()->request.url, "http://127.0.0.1:1/messages.php");
    platform::HttpResponse r;
    r.outcome = platform::HttpOutcome::Completed;
    r.status = 200;
    r.body = R"(<title>Messages</title><meta name="stub-close-answer" content="close_messagerie">)";
    http->reply(http->last()->id, r);
    http->poll();
    // The answers come from the loaded page: getTitle() gives its title behind a "title:::"
    // prefix, closeme() the content of its stub-close-answer meta, and screenRotated() an empty
    // string. Each call still produces one answer.
    v.EvaluateJavaScript("getTitle();");
    v.EvaluateJavaScript("closeme();");
    v.EvaluateJavaScript("screenRotated();");
    v.Load("http://127.0.0.1:1/absent");
    // The response is reused with its outcome still Completed and its body still filled, so the
    // status alone turns this load into a failure.
    r.status = 404;
    http->reply(http->last()->id, r);
    http->poll();
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"ok", "js:title:::Messages", "js:close_messagerie", "js:",
                                                  "echec:HTTP 404"}));
}

// One input and its expected output, shared by the rich text and link tables.
struct Cas {
    std::string entree;
    std::string sortie;
};

TEST(HttpWebViewTest, PageBodyBecomesRichText) {
    const std::string lien = "<link=\"aide_caverne.html\"><color=#1A5FB4><u>the cave</u></color></link>";
    // The rows pin down the conversion rules: runs of spaces and line breaks shrink to one space,
    // neighbouring blocks are parted by two breaks but list items by one, and head, style, script
    // and comments vanish. Unknown tags such as span drop out while their text stays. Input that
    // is cut short or has no body still gives its text, and a "<" that opens no tag is kept as it
    // is.
    const Cas cas[] = {
        {"<html><head><title>T</title><style>p{}</style></head><body><h1>Help</h1><p>Line  up\n three.</p></body>",
         "<size=150%><b>Help</b></size><br><br>Line up three."},
        {"<p>One</p><p>Two</p>", "One<br><br>Two"},
        {"<ul><li>a</li><li>b</li></ul>", "\xE2\x80\xA2 a<br>\xE2\x80\xA2 b"},
        {"<p>Go to <a href=\"aide_caverne.html\">the cave</a>, now</p>", "Go to " + lien + ", now"},
        {"a<br>b <strong>c</strong> <em>d</em>", "a<br>b<color=#9A4A12> c</color><i> d</i>"},
        {"<script>alert('x')</script>x<!-- y -->z <span>w</span>", "xz w"},
        {"Fish &amp; chips, caf&eacute;", "Fish & chips, caf\xC3\xA9"},
        {"no body at all", "no body at all"},
        {"<body><h2>cut", "<size=125%><b>cut"},
        {"1 < 2", "1 < 2"},
    };
    for (const auto& c : cas) EXPECT_EQ(HttpWebView::TexteRiche(c.entree), c.sortie) << c.entree;
}

TEST(HttpWebViewTest, LinksReadAgainstTheirPage) {
    // The base carries a port, a query and a fragment to show what each kind of link keeps. A bare
    // name replaces aide.html and drops the query, "/index.html" keeps only scheme, host and port,
    // "?p=2" keeps the whole path, and "//cdn.test/x" keeps just the scheme.
    const std::string base = "http://127.0.0.1:8/pages/aide.html?isTavraMobile=1&hideClose=1#haut";
    const Cas cas[] = {
        {"aide_m3.html", "http://127.0.0.1:8/pages/aide_m3.html"},
        {"/index.html", "http://127.0.0.1:8/index.html"},
        {"?p=2", "http://127.0.0.1:8/pages/aide.html?p=2"},
        {"//cdn.test/x", "http://cdn.test/x"},
        {"https://zanfora.example/contact", "https://zanfora.example/contact"},
    };
    for (const auto& c : cas) EXPECT_EQ(HttpWebView::Resoudre(base, c.entree), c.sortie) << c.entree;
    // A base without a path needs a slash put between host and name.
    EXPECT_EQ(HttpWebView::Resoudre("http://h.test", "a.html"), "http://h.test/a.html");
}

TEST(HttpWebViewTest, AFormsFieldsAreReadInPageOrder) {
    // The sample mixes upper and lower case tags, and double, single and missing quotes around
    // attributes, with entities in the action, a value and the textarea's text.
    const auto f = HttpWebView::LireFormulaire(
        R"(<p>x</p><FORM method="POST" action='profil.html?session=a&amp;b'><input type="hidden" name="k" value="7">)"
        R"(<input name="ville" title="Town" value="L&eacute;on"><input type=email name=email placeholder="E-mail">)"
        R"(<input type="text" value="no name"><textarea name="message" title="Message">Hi &lt;3</textarea>)"
        R"(<button type="submit">Save</button></form><input name="outside">)");
    ASSERT_TRUE(f.present);
    EXPECT_EQ(f.methode, "post");
    EXPECT_EQ(f.action, "profil.html?session=a&b");
    EXPECT_EQ(f.envoyer, "Save");
    using G = HttpWebView::Champ::Genre;
    ASSERT_EQ(f.champs.size(), 4u) << "a field without a name and one outside the form are not sent";
    // The caption is the title or the placeholder where the field has one, and otherwise falls
    // back to the name, as for k.
    const std::vector<std::tuple<std::string, std::string, std::string, G>> attendus{
        {"k", "k", "7", G::Cache},
        {"ville", "Town", "L\xC3\xA9on", G::Ligne},
        {"email", "E-mail", "", G::Courriel},
        {"message", "Message", "Hi <3", G::Zone}};
    for (std::size_t k = 0; k < attendus.size(); ++k) {
        const auto& [nom, legende, valeur, genre] = attendus[k];
        EXPECT_EQ(f.champs[k].nom, nom);
        EXPECT_EQ(f.champs[k].legende, legende);
        EXPECT_EQ(f.champs[k].valeur, valeur);
        EXPECT_EQ(f.champs[k].genre, genre) << nom;
    }
    EXPECT_FALSE(HttpWebView::LireFormulaire("<p>no form</p>").present);
    // Without a closing tag the form runs to the end of the input, so its field still counts.
    EXPECT_EQ(HttpWebView::LireFormulaire("<form><input name=a>").champs.size(), 1u) << "an unclosed form";
    // A form that names no method is sent as get; one that does has it lowercased, as with POST
    // above.
    EXPECT_EQ(HttpWebView::LireFormulaire("<form action=x").methode, "get");
}

class HttpWebViewPageTest : public testing_support::EngineFixture {
protected:
    HttpWebViewPageTest() {
        platform::Device::reset();
        // The opener captures this fixture, so the destructor has to clear it before the fixture
        // is gone.
        platform::Device::setUrlOpener([this](const std::string& u) { ouverts.push_back(u); });
        hote = engine().createObject("Cadre");
        hote->addComponent<platform::ui::Canvas>();
        hote->addComponent<platform::ui::CanvasScaler>()->setMatchWidthOrHeight(1);
        http = std::make_shared<platform::RecordingHttpClient>();
        vue = std::make_unique<HttpWebView>(http);
        vue->OnReceivedMessage = platform::Delegate<const platform::WebViewMessage&>::lambda(
            &cible, [this](const platform::WebViewMessage& m) { messages.push_back(m); });
    }
    ~HttpWebViewPageTest() override {
        // The view goes first, while the host, the message list and the delegate's owner it may
        // still reach are alive. A test that has already reset it loses nothing, since a second
        // reset does nothing.
        vue.reset();
        platform::Device::setUrlOpener(nullptr);
        platform::Device::reset();
    }
    // Answers the latest request with a 200, so a load or a form send must come before it. The two
    // frames let the page settle before a test measures or taps it.
    void repondre(const std::string& corps) {
        platform::HttpResponse r;
        r.outcome = platform::HttpOutcome::Completed;
        r.status = 200;
        r.body = corps;
        http->reply(http->last()->id, r);
        http->poll();
        frames(2);
    }

    platform::GameObject* hote = nullptr;
    std::shared_ptr<platform::RecordingHttpClient> http;
    std::unique_ptr<HttpWebView> vue;
    platform::Trackable cible;
    std::vector<platform::WebViewMessage> messages;
    std::vector<std::string> ouverts;
};

// The page is drawn on its host within the insets, follows its links inside
// the view, sends the game's messages, and is gone with the view.
TEST_F(HttpWebViewPageTest, DrawnOnItsHostWithinTheInsetsAndFollowsItsLinks) {
    vue->SetHost(hote);
    vue->SetInsets({70, 0, 0, 0});
    vue->Show();
    // Showing the view creates the page object, even before anything is loaded.
    ASSERT_NE(vue->Page(), nullptr);
    EXPECT_EQ(vue->Page()->parent(), hote);
    vue->Load("http://127.0.0.1:8/pages/aide.html?isTavraMobile=1");
    repondre("<title>Help</title><body><h1>Help</h1><p>See <a href='aide_m3.html'>levels</a>.</p></body>");
    EXPECT_NE(vue->TexteAffiche().find("<b>Help</b>"), std::string::npos);
    const auto cadre = platform::ui::RectTransform::of(*hote).rect();
    const auto page = platform::ui::RectTransform::of(*vue->Page()).rect();
    EXPECT_FLOAT_EQ(page.width, cadre.width);
    // The inset is in screen pixels and the rect in canvas units, hence the division: at a scale
    // factor of 2, 70 pixels would take 35 units off the height. The width stays whole because the
    // other insets are zero.
    EXPECT_NEAR(page.height, cadre.height - 70 / platform::ui::Canvas::of(*hote)->scaleFactor(), 0.5f);

    // The name is resolved against the page now loaded, and the page it leads to becomes the
    // current one, which the message below reports as its pageUrl.
    vue->SuivreLien("aide_m3.html");
    EXPECT_EQ(http->last()->request.url, "http://127.0.0.1:8/pages/aide_m3.html");
    repondre("<body><p>Levels</p></body>");
    EXPECT_EQ(vue->TexteAffiche(), "Levels");

    // An address in the game's own scheme becomes a message: the part after "//" is the path, and
    // the query is split into arguments and decoded, so "a%20b" arrives as "a b".
    vue->SuivreLien("zanfora://goAideM3?from=aide&t=a%20b");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].path, "goAideM3");
    EXPECT_EQ(messages[0].args, (std::map<std::string, std::string>{{"from", "aide"}, {"t", "a b"}}));
    EXPECT_EQ(messages[0].pageUrl, "http://127.0.0.1:8/pages/aide_m3.html");

    // The count is taken first so that the three links below can be shown to cause no request;
    // script, file and fragment links do not reach the browser either.
    const auto requetes = http->requests().size();
    vue->SuivreLien("javascript:alert(1)");
    vue->SuivreLien("file:///etc/passwd");
    vue->SuivreLien("#haut");
    EXPECT_EQ(http->requests().size(), requetes);
    EXPECT_TRUE(ouverts.empty());

    // Profile and mail pages send their links to the device's browser.
    vue->SetOpenLinksInExternalBrowser(true);
    vue->SuivreLien("https://zanfora.example/contact");
    EXPECT_EQ(ouverts, (std::vector<std::string>{"https://zanfora.example/contact"}));
    EXPECT_EQ(http->requests().size(), requetes);

    // A page longer than the frame scrolls under the wheel.
    std::string longue = "<body>";
    for (int i = 0; i < 80; ++i) longue += "<p>Paragraph " + std::to_string(i) + "</p>";
    vue->Load("http://127.0.0.1:8/pages/longue.html");
    repondre(longue + "</body>");
    // The page's first child holds the content and is what moves, while the page keeps the frame's
    // size.
    auto& contenu = platform::ui::RectTransform::of(*vue->Page()->child(0));
    EXPECT_GT(contenu.rect().height, page.height);
    const float avant = contenu.anchoredPosition().y;
    // The pointer has to be over the page before the wheel turns. A negative step scrolls down,
    // which raises the content's y.
    platform::ui::Input::pointerMove({384, 500});
    platform::ui::Input::scroll({0, -5});
    frames(3);
    EXPECT_GT(contenu.anchoredPosition().y, avant);

    vue->Hide();
    EXPECT_FALSE(vue->Page()->activeSelf());
    // Hiding only deactivates the page. The Ref follows the object without keeping it alive, so it
    // reads empty once the view's end has taken the page away.
    platform::Ref<platform::GameObject> page2 = vue->Page();
    vue.reset();
    frames(1);
    EXPECT_FALSE(page2);
}

// The page's form: typed into through the event system, sent by its button
// as a post of every field, the answer shown in its place; an answer that
// refreshes to a message address sends the message; a failed send keeps what
// was typed.
TEST_F(HttpWebViewPageTest, AFormIsTypedIntoAndSentByItsButton) {
    vue->SetHost(hote);
    vue->Show();
    vue->Load("http://127.0.0.1:8/pages/profil.html?session=s1");
    repondre(R"(<title>Profile</title><body><h1>My profile</h1><form method="post" action="profil.html?session=s1">)"
             R"(<input type="hidden" name="k" value="7"><input name="ville" title="Town" value="Lyon">)"
             R"(<button>Save</button></form></body>)");
    // The displayed text leaves out the form: fields and button are separate objects, reached by
    // field name and through BoutonEnvoyer.
    EXPECT_EQ(vue->TexteAffiche(), "<size=150%><b>My profile</b></size>");
    auto* ville = vue->Saisie("ville");
    ASSERT_NE(ville, nullptr);
    EXPECT_EQ(ville->text(), "Lyon");
    EXPECT_EQ(vue->Saisie("k"), nullptr) << "a hidden field is not drawn";
    ASSERT_NE(vue->BoutonEnvoyer(), nullptr);
    // The tap has to give the field focus before any key is sent, since keys go to the focused
    // field.
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(ville->gameObject()));
    frames(2);
    ASSERT_TRUE(ville->isFocused());
    // Typing goes on from the end of the value: "Lyon" loses its last letter to give "Lyo", then
    // "n 3" makes "Lyon 3".
    platform::ui::Input::pressKey("backspace");
    platform::ui::Input::typeText("n 3");
    frames(1);
    EXPECT_EQ(ville->text(), "Lyon 3");

    const auto avant = http->requests().size();
    platform::ui::Input::tap(platform::ui::Input::screenPointOf(*vue->BoutonEnvoyer()));
    frames(2);
    ASSERT_EQ(http->requests().size(), avant + 1);
    const auto& envoi = http->last()->request;
    EXPECT_EQ(envoi.method, platform::HttpMethod::PostForm);
    EXPECT_EQ(envoi.url, "http://127.0.0.1:8/pages/profil.html?session=s1");
    // The hidden field is sent although it is not drawn, and the order is that of the page.
    ASSERT_EQ(envoi.form.size(), 2u);
    EXPECT_EQ(envoi.form[0].name, "k");
    EXPECT_EQ(envoi.form[0].value, "7");
    EXPECT_EQ(envoi.form[1].name, "ville");
    EXPECT_EQ(envoi.form[1].value, "Lyon 3");

    platform::HttpResponse echec;
    echec.outcome = platform::HttpOutcome::Failed;
    // The failed reply must leave the form standing, because the next send starts from those same
    // fields.
    http->reply(http->last()->id, echec);
    http->poll();
    frames(1);
    ASSERT_NE(vue->Saisie("ville"), nullptr);
    EXPECT_EQ(vue->Saisie("ville")->text(), "Lyon 3") << "nothing typed is lost";

    // Sends again without the button, this time with an answer that replaces the form.
    vue->EnvoyerFormulaire();
    repondre(R"(<head><meta http-equiv="Refresh" content="0; url=zanfora://valider?data=%7B%22maj%22%3A1%7D"></head>)"
             R"(<body><p>Saved</p></body>)");
    EXPECT_EQ(vue->TexteAffiche(), "Saved");
    EXPECT_EQ(vue->Saisie("ville"), nullptr) << "the answer has no form";
    // The refresh address is delivered as a message and not loaded, so the view stays on the
    // address the form was sent to.
    EXPECT_EQ(vue->Url(), "http://127.0.0.1:8/pages/profil.html?session=s1");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].path, "valider");
    // The data argument arrives percent-decoded, as the JSON text itself.
    EXPECT_EQ(messages[0].args.at("data"), "{\"maj\":1}");
}

}  // namespace
