#pragma once
#include <memory>
#include <string>

#include "platform/HttpClient.h"
#include "platform/RecordingWebView.h"
#include "platform/Trackable.h"

namespace platform {

// The desktop stand-in of the in-app web view: a load fetches the page through
// the HTTP client (success follows the HTTP result), keeps its text and title,
// and answers the page scripts the game calls: "getTitle();" gives
// "title:::" and the title, "closeme();" the content of the page's
// <meta name="stub-close-answer"> (the page's closing handshake); every other
// script answers "". Messages come from the scenario runner or from tests.
class HttpWebView : public RecordingWebView, public Trackable {
public:
    explicit HttpWebView(std::shared_ptr<HttpClient> http) : http_(std::move(http)) {}
    ~HttpWebView() override;

    void Load(const std::string& url) override;
    void EvaluateJavaScript(const std::string& script) override;

    const std::string& PageText() const { return body_; }
    const std::string& Title() const { return title_; }

    // The text between <tag ...> and </tag> (first one, "" when absent), and
    // the content of <meta name="name" content="...">; plain scans, no regex.
    static std::string TagText(const std::string& html, const std::string& tag);
    static std::string MetaContent(const std::string& html, const std::string& name);

private:
    void loaded(const HttpResponse& r);

    std::shared_ptr<HttpClient> http_;
    HttpRequestId pending_ = 0;
    std::string body_, title_;
};

}  // namespace platform
