/*
 * Checks how a text file becomes the table of numbered texts, and how loading one drives readiness
 * and the change of language. The first tests hand strings straight to the parser. The others go
 * through ControllerChargement and LocaleParser: a language change builds a URL, the test answers
 * the request, frames read the body and then the listeners run. The loading state is static, so
 * the fixture resets it before and after each test, and frames must run before a result is
 * checked.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/ControllerChargement.h"
#include "app/GameController.h"
#include "app/LocaleParser.h"
#include "app/TextesHorsLigne.h"
#include "foundation/Texte.h"
#include "net/ControllerExternalData.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/PHP_ChangeLangue.h"
#include "net/ParamServeur.h"
#include "platform/GameObject.h"

namespace {

using Table = std::map<int, std::string>;

TEST(LocaleParserFormat, RecordsCommentsAndLineEnds) {
    struct Cas {
        const char* nom;
        std::string texte;
        // Compared as a whole, so an extra record fails the case as surely as a lost one. The keys
        // are int: 99999999999 does not fit in 32 bits, and its record must vanish without
        // stopping the next.
        Table attendu;
    };
    // The comment cases fit one rule: ## and the six characters after it are dropped, then reading
    // goes on. In the short comment those six are the line end and "<|>te", so the marker is
    // broken and record 2 is lost. In the long one they are " a lon"; the rest, "g comment", has
    // no = and is skipped, and the next marker is whole. In "##123456 42=hidden" the digits go and
    // 42 is read as a record.
    const Cas cas[] = {
        {"no marker", "1=a\n2=b", {}},
        {"before the first marker is ignored", "9=x\n<|>texte\n1=a", {{1, "a"}}},
        {"last record needs no closing marker", "<|>texte1=a<|>texte2=b", {{1, "a"}, {2, "b"}}},
        {"empty text", "<|>texte\n5=", {{5, ""}}},
        {"blanks around the key, leading blank kept", "<|>texte\r\n  7 = hi", {{7, " hi"}}},
        {"signed key", "<|>texte\n-3=m<|>texte\n+4=p", {{-3, "m"}, {4, "p"}}},
        {"only the first = separates", "<|>texte\n8=a=b", {{8, "a=b"}}},
        {"three lines with CR LF", "<|>texte\r\n9=l1\r\nl2\r\nl3\r\n\r\n", {{9, "l1<br>l2<br>l3"}}},
        {"CR and LF alone", "<|>texte\n9=a\rb\nc", {{9, "a<br>b<br>c"}}},
        {"a ## cuts the text", "<|>texte\n10=a ## comment here\n<|>texte\n11=b", {{10, "a "}, {11, "b"}}},
        {"short comment swallows the next record", "<|>texte\n1=a\n##\n<|>texte\n2=b", {{1, "a"}}},
        {"long comment loses nothing", "<|>texte\n1=a\n## a long comment\n<|>texte\n2=b", {{1, "a"}, {2, "b"}}},
        {"comment holding id=text after 6 chars", "<|>texte\n1=a\n##123456 42=hidden", {{1, "a"}, {42, "hidden"}}},
        {"no = and bad keys are skipped", "<|>texte\nnothing<|>texte\nx1=a<|>texte\n1 2=b<|>texte\n3=c", {{3, "c"}}},
        {"the later duplicate wins", "<|>texte\n1=old<|>texte\n1=new", {{1, "new"}}},
        {"huge key is skipped", "<|>texte\n99999999999=z<|>texte\n2=y", {{2, "y"}}},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_EQ(LocaleParser::Parse(c.texte), c.attendu);
    }
}

// The built-in files go through the same parser as a downloaded one, so a broken marker or key in
// them shows up here as an absent id.
TEST(LocaleParserFormat, BuiltInFilesHoldTheStartUpIds) {
    for (auto langue : TextesHorsLigne::LANGUES) {
        SCOPED_TRACE(std::string(langue));
        const auto table = LocaleParser::Parse(TextesHorsLigne::Fichier(langue));
        for (int id : TextesHorsLigne::IDS_DEMARRAGE) EXPECT_TRUE(table.count(id)) << id;
        // at() throws on an absent id, which fails the test too. Text 1395 must come out with a
        // line break in it.
        EXPECT_NE(table.at(1395).find("<br>"), std::string::npos);
    }
    EXPECT_EQ(TextesHorsLigne::Fichier("es"), TextesHorsLigne::Fichier("en"));
    // Two different texts for the same id show that the language really picks the file, instead of
    // one default serving both.
    EXPECT_NE(LocaleParser::Parse(TextesHorsLigne::Fichier("fr")).at(304),
              LocaleParser::Parse(TextesHorsLigne::Fichier("de")).at(304));
}

class TextesTest : public AppFixture {
protected:
    TextesTest() {
        LocaleParser::ResetForTesting();
        ControllerChargement::ResetForTesting();
        ParamServeur::RestaurerValeursIntegrees();
        ParamServeur::SetURLBase("http://srv/");
        ParamServeur::URL_TEXTES = "textes/";
        ModelJoueur::Langue = "fr";
        ControllerExternalData::Clear();
        ControllerExternalData::LoginReady = true;
        // Reads the back of the queue, so it relies on the action being appended before the
        // callback runs. It captures this, which is why the destructor clears the hook.
        ControllerExternalData::OnActionQueued = platform::Callback::lambda(
            [this] { envoyees.push_back(ControllerExternalData::_queue.back().action->num_action); });
        GameController::OnResetGameFromError = platform::Delegate<RetourServeur>::lambda([this](RetourServeur r) {
            resets.push_back(r);
        });
        auto* o = platform::GameObject::Create("Loading");
        LocaleParser* p = o->addComponent<LocaleParser>();
        ControllerChargement* c = o->addComponent<ControllerChargement>();
        (void)p;
        (void)c;
    }
    ~TextesTest() override {
        ControllerExternalData::OnActionQueued = {};
        ControllerExternalData::Clear();
        ControllerExternalData::LoginReady = false;
        GameController::OnResetGameFromError = {};
        LocaleParser::ResetForTesting();
        ControllerChargement::ResetForTesting();
        // The lookup is shared with Texte and would outlive the fixture, so it is taken out with
        // the rest.
        Texte::SetTextLookup(nullptr);
    }
    std::vector<RetourServeur> resets;
    std::vector<ActionsServeur> envoyees;
};

TEST_F(TextesTest, LookupBeforeAndAfterAReadSpreadOverFrames) {
    // Before a first read an id gives an empty text, not the NOT DEFINED mark that an unknown id
    // gets once a table exists.
    EXPECT_EQ(ModelTexte::GetTexte(1), std::optional<std::string>(""));
    std::string gros;
    // 450 records are more than one pass reads: id 5 is there on return from LoadLocaleSTR, id 300
    // after one frame, and the listener runs after the second.
    for (int i = 0; i < 450; ++i) gros += "<|>texte\n" + std::to_string(i) + "=t" + std::to_string(i) + "\n";
    int lus = 0;
    LocaleParser::AddListener(platform::Callback::lambda([&] { ++lus; }));
    LocaleParser::LoadLocaleSTR(gros);
    EXPECT_EQ(ModelTexte::GetTexte(5), std::optional<std::string>("t5"));
    EXPECT_EQ(ModelTexte::GetTexte(300), std::optional<std::string>("NOT DEFINED 300")) << "not read yet";
    EXPECT_EQ(lus, 0);
    frame(1);
    EXPECT_EQ(ModelTexte::GetTexte(300), std::optional<std::string>("t300"));
    EXPECT_EQ(lus, 0);
    frame(1);
    EXPECT_EQ(lus, 1);
    EXPECT_EQ(ModelTexte::GetTexte(449), std::optional<std::string>("t449"));
    // A negative id gives no value at all, while an unknown positive one gives a visible
    // placeholder.
    EXPECT_EQ(ModelTexte::GetTexte(-1), std::nullopt);
    EXPECT_EQ(ModelTexte::GetTexte(9999), std::optional<std::string>("NOT DEFINED 9999"));
    // Foundation reads the same table.
    EXPECT_EQ(Texte::ToCoCTime(90061, 1).empty(), false);
}

TEST_F(TextesTest, OfflineTextsThenTheServerFile) {
    int apres = 0;
    ControllerChargement::PreloadOfflineTexts(std::string(TextesHorsLigne::Fichier("de")),
                                              platform::Callback::lambda([&] { ++apres; }));
    frame();
    EXPECT_EQ(apres, 1);
    EXPECT_EQ(ModelTexte::GetTexte(2217), std::optional<std::string>("Erneut versuchen"));
    EXPECT_FALSE(ControllerChargement::MinReady()) << "built-in texts do not make the texts ready";
    // The built-in texts came from a string, so no address is recorded as loaded.
    EXPECT_EQ(LocaleParser::Url(), "");

    int prets = 0;
    ControllerChargement::OnMinReady(platform::Callback::lambda([&] { ++prets; }));
    // The second argument forces the load even for the current language; the third, maj, decides
    // whether the server is told.
    ControllerChargement::ChangeLangue("en", true, false);
    ASSERT_EQ(nbRequetes(), 1u);
    EXPECT_EQ(http_->last()->request.url, "http://srv/textes/en.txt");
    EXPECT_TRUE(envoyees.empty()) << "no request without maj";
    EXPECT_EQ(ModelJoueur::Langue, "en");
    repondre("<|>texte\n304=Loading from server");
    frame();
    EXPECT_EQ(prets, 1);
    EXPECT_TRUE(ControllerChargement::MinReady());
    EXPECT_TRUE(ControllerChargement::isLocaleloaded);
    EXPECT_EQ(apres, 1) << "only the latest reader is told";
    EXPECT_EQ(ModelTexte::GetTexte(304), std::optional<std::string>("Loading from server"));
    EXPECT_EQ(LocaleParser::Url(), "http://srv/textes/en.txt");

    // Ready now: called at once, not stored.
    ControllerChargement::OnMinReady(platform::Callback::lambda([&] { ++prets; }));
    EXPECT_EQ(prets, 2);
    // The waiting callback was dropped once it had run, and the late one was never stored.
    EXPECT_EQ(ControllerChargement::MinReadyEventCount(), 0u);
}

TEST_F(TextesTest, SameLanguageWithoutForceDoesNothing) {
    // maj is true here, yet the server is not told: the early return for an unchanged language
    // comes before that step.
    ControllerChargement::ChangeLangue("fr", false, true);
    EXPECT_EQ(nbRequetes(), 0u);
    EXPECT_TRUE(envoyees.empty());
    EXPECT_EQ(lignes("ChangeLangue"), 0u);

    // A language that is not the game's never names a file.
    ControllerChargement::ChangeLangue("../x", true, true);
    // Neither force nor maj gets an unknown language through, so "../x" never becomes part of a
    // URL and the current language stays.
    EXPECT_EQ(nbRequetes(), 0u);
    EXPECT_EQ(ModelJoueur::Langue, "fr");
}

TEST_F(TextesTest, LanguageChangeDuringADownloadReadsOnlyTheNewest) {
    int changements = 0;
    ControllerChargement::AddLangueOK(platform::Callback::lambda([&] { ++changements; }));
    ControllerChargement::ChangeLangue("de", false, true);
    ASSERT_EQ(nbRequetes(), 1u);
    // Kept because the answer must go to this request after a second language has been asked for.
    const auto premier = http_->last()->id;
    EXPECT_EQ(envoyees, std::vector<ActionsServeur>{ActionsServeur::CHANGE_LANGE}) << "maj tells the server at once";
    ControllerChargement::ChangeLangue("it", false, false);
    EXPECT_EQ(envoyees.size(), 1u);
    // The first download goes on, unheard; the second waits behind it.
    platform::HttpResponse r;
    r.outcome = platform::HttpOutcome::Completed;
    r.status = 200;
    r.body = "<|>texte\n1=de";
    http_->reply(premier, r);
    // Gives the finished download time to be discarded and the waiting one time to start.
    frame(2);
    EXPECT_EQ(changements, 0);
    ASSERT_EQ(nbRequetes(), 2u);
    EXPECT_EQ(http_->last()->request.url, "http://srv/textes/it.txt");
    repondre("<|>texte\n1=it");
    frame();
    EXPECT_EQ(changements, 1);
    EXPECT_EQ(ModelTexte::GetTexte(1), std::optional<std::string>("it"));
    EXPECT_EQ(lignes("LocaleLoaded"), 1u);

    // Forced again, the same file is read again from the cache.
    ControllerChargement::ChangeLangue("it", true, false);
    // Forcing a reload takes readiness away at once, before the file has been read again.
    EXPECT_FALSE(ControllerChargement::MinReady());
    frame(3);
    EXPECT_EQ(nbRequetes(), 2u);
    EXPECT_EQ(changements, 2);
    EXPECT_TRUE(ControllerChargement::MinReady());
}

TEST_F(TextesTest, LoadLocaleRules) {
    int lus = 0;
    LocaleParser::AddListener(platform::Callback::lambda([&] { ++lus; }));
    LocaleParser::LoadLocale("http://cdn/t/fr.txt", false);
    repondre("<|>texte\n1=a");
    frame();
    EXPECT_EQ(lus, 1);
    LocaleParser::LoadLocale("http://cdn/t/fr.txt", false);
    frame(2);
    EXPECT_EQ(lus, 1) << "the file last loaded is not read again";
    EXPECT_EQ(nbRequetes(), 1u);
    // The request is left unanswered, since the address being loaded is all that is checked. This
    // one does not begin with "http" and still gets no base put in front.
    LocaleParser::LoadLocale("x/http/fr.txt", false);
    EXPECT_EQ(LocaleParser::UrlLoading(), "x/http/fr.txt") << "\"http\" anywhere keeps the URL as it is";
}

TEST_F(TextesTest, FailedDownloadResetsAsALostConnection) {
    LocaleParser::LoadLocaleSTR("<|>texte\n1=kept");
    frame();
    ControllerChargement::ChangeLangue("en", true, false);
    // Four failures in a row are needed before the download is given up. The reset then comes
    // once, and the old table stays usable while readiness stays false.
    for (int i = 0; i < 4; ++i) echouer();
    frame();
    EXPECT_EQ(resets, std::vector<RetourServeur>{RetourServeur::DECO});
    EXPECT_EQ(ModelTexte::GetTexte(1), std::optional<std::string>("kept"));
    EXPECT_FALSE(ControllerChargement::MinReady());
}

TEST_F(TextesTest, ListenersAndWaitingCallbacks) {
    std::vector<int> ordre;
    platform::Callback a = platform::Callback::lambda([&] { ordre.push_back(1); });
    platform::Callback b = platform::Callback::lambda([&] { ordre.push_back(2); });
    LocaleParser::AddListener(a);
    LocaleParser::AddListener(b);
    LocaleParser::AddListener(a);
    // The list is a, b, a. Removing a takes out its first entry and leaves b, a, hence the order 2
    // then 1.
    LocaleParser::RemoveListener(a);
    LocaleParser::SetLocale({{1, "x"}}, "u");
    EXPECT_EQ(ordre, (std::vector<int>{2, 1}));

    int n = 0;
    platform::Callback w = platform::Callback::lambda([&] { ++n; });
    ControllerChargement::AddMinReadyEvent(w);
    ControllerChargement::RemoveMinReadyEvent(w);
    // Removing a callback that is no longer there must do nothing.
    ControllerChargement::RemoveMinReadyEvent(w);
    ControllerChargement::OnMinReady(w);
    ControllerChargement::SetMinReady(false);
    EXPECT_EQ(n, 0);
    // The first switch to ready runs the waiting callback and empties the list, so the second
    // finds nothing to run and n stays 1.
    ControllerChargement::SetMinReady(true);
    ControllerChargement::SetMinReady(true);
    EXPECT_EQ(n, 1);

    // A refresh subscribed twice runs once per change.
    int refresh = 0;
    platform::Callback r = platform::Callback::lambda([&] { ++refresh; });
    ControllerChargement::AddLangueOK(r);
    ControllerChargement::AddLangueOK(r);
    ControllerChargement::LocaleLoaded();
    EXPECT_EQ(refresh, 1);
}

}  // namespace
