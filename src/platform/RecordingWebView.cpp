/*
 * Plays both sides of a web view: calls from the program are logged, and the page's replies are
 * passed straight to the base class's On... handlers, before the call returns.
 */
#include "platform/RecordingWebView.h"

namespace platform {

void RecordingWebView::Load(const std::string& url) {
    url_ = url;
    loads.push_back(url);
}

void RecordingWebView::EvaluateJavaScript(const std::string& script) {
    scripts.push_back(script);
    // A script with no taught answer still finishes, with an empty result.
    const auto it = answers.find(script);
    OnEvalJavaScriptFinished(it == answers.end() ? std::string() : it->second);
}

void RecordingWebView::FinishLoad(bool success, const std::string& error) { OnLoadComplete(success, error); }

void RecordingWebView::SendMessage(const std::string& path, std::map<std::string, std::string> args) {
    SendMessageFrom(url_, path, std::move(args));
}

void RecordingWebView::SendMessageFrom(const std::string& pageUrl, const std::string& path,
                                       std::map<std::string, std::string> args) {
    OnReceivedMessage(WebViewMessage{path, std::move(args), pageUrl});
}

}  // namespace platform
