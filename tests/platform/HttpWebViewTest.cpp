/*
 * Checks a web view with a recording client in place of the network. Replies are handed to the
 * client by request id, and the view reports loads and script results through delegates that write
 * into one journal. The static tag and meta scans are also run directly on strings, complete and
 * cut short.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/HttpWebView.h"
#include "platform/RecordingHttpClient.h"

namespace {

using platform::HttpWebView;

TEST(HttpWebViewTest, PageScansWithoutRegex) {
    const std::string page =
        R"(<html><head><TITLE>Profil</TITLE><meta charset="utf-8"><meta name="stub-close-answer" content="close_profil"></head></html>)";
    // The page spells the tag in capitals and the lookup in small letters, so tag names must match
    // whatever their case.
    EXPECT_EQ(HttpWebView::TagText(page, "title"), "Profil");
    EXPECT_EQ(HttpWebView::MetaContent(page, "stub-close-answer"), "close_profil");
    EXPECT_EQ(HttpWebView::MetaContent(page, "absent"), "");
    // Texts that end too early, down to the empty one, must give an empty string.
    for (const char* casse : {"<title>sans fin", "<title", "<meta name=\"close-answer\" content=\"x", ""}) {
        EXPECT_EQ(HttpWebView::TagText(casse, "title"), "") << casse;
        EXPECT_EQ(HttpWebView::MetaContent(casse, "stub-close-answer"), "") << casse;
    }
}

TEST(HttpWebViewTest, LoadFollowsTheHttpResultAndAnswersThePageScripts) {
    auto http = std::make_shared<platform::RecordingHttpClient>();
    // Both callbacks append to the same list, so the last comparison checks the order of loads and
    // scripts as well as their content.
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
    // Each script call must report back: the title with its prefix, then the meta content of the
    // page, then an empty result for a script that has nothing to return.
    v.EvaluateJavaScript("getTitle();");
    v.EvaluateJavaScript("closeme();");
    v.EvaluateJavaScript("screenRotated();");
    v.Load("http://127.0.0.1:1/absent");
    // Only the status changes and the outcome stays Completed, so the failure must come from the
    // 404 itself.
    r.status = 404;
    http->reply(http->last()->id, r);
    http->poll();
    EXPECT_EQ(j.lignes, (std::vector<std::string>{"ok", "js:title:::Messages", "js:close_messagerie", "js:",
                                                  "echec:HTTP 404"}));
}

}  // namespace
