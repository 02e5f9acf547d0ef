/*
 * A page load becomes one HTTP request: Load forgets the old page, aborts the request still in
 * flight and sends another, whose response arrives in loaded. That fills body_ and title_, which
 * EvaluateJavaScript reads for its built-in answers, so until a load succeeds the title and the
 * meta content are empty. Failure and success both end in OnLoadComplete, and a script's answer is
 * handed over before EvaluateJavaScript returns.
 */
#include "platform/HttpWebView.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

HttpWebView::~HttpWebView() {
    // The completion is bound to this object, so a request still pending must not outlive it.
    if (pending_ && http_) http_->abort(pending_);
}

void HttpWebView::Load(const std::string& url) {
    RecordingWebView::Load(url);
    body_.clear();
    title_.clear();
    if (!http_) {
        OnLoadComplete(false, "no HTTP client");
        return;
    }
    if (pending_) http_->abort(pending_);
    HttpRequest req;
    req.url = url;
    pending_ = http_->send(std::move(req), HttpCompletion::bind<&HttpWebView::loaded>(this));
}

void HttpWebView::loaded(const HttpResponse& r) {
    pending_ = 0;
    if (!r.ok()) {
        OnLoadComplete(false, r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
        return;
    }
    body_ = r.body;
    title_ = TagText(body_, "title");
    OnLoadComplete(true, "");
}

void HttpWebView::EvaluateJavaScript(const std::string& script) {
    scripts.push_back(script);
    std::string answer;
    // Entries in answers come first, so they override even the two scripts handled below.
    if (const auto it = answers.find(script); it != answers.end())
        answer = it->second;
    else if (script == "getTitle();")
        answer = "title:::" + title_;
    else if (script == "closeme();")
        answer = MetaContent(body_, "stub-close-answer");
    OnEvalJavaScriptFinished(answer);
}

std::string HttpWebView::TagText(const std::string& html, const std::string& tag) {
    // Lowercasing keeps the length, so offsets found in the copy cut the original: with '>' at 6
    // and the closing tag at 9, the result is the 2 characters from 7.
    const std::string l = lower(html);
    auto a = l.find("<" + tag);
    if (a == std::string::npos) return "";
    a = l.find('>', a);
    if (a == std::string::npos) return "";
    const auto b = l.find("</" + tag, a + 1);
    if (b == std::string::npos) return "";
    return html.substr(a + 1, b - a - 1);
}

std::string HttpWebView::MetaContent(const std::string& html, const std::string& name) {
    const std::string l = lower(html);
    // Searched in the lowercased page, so name must itself be lower case to match.
    const std::string cle = "name=\"" + name + "\"";
    for (auto p = l.find("<meta"); p != std::string::npos; p = l.find("<meta", p + 1)) {
        const auto fin = l.find('>', p);
        if (fin == std::string::npos) return "";
        const auto n = l.find(cle, p);
        // A match past fin belongs to a later tag, so the walk goes on to the next one.
        if (n == std::string::npos || n > fin) continue;
        const auto c = l.find("content=\"", p);
        if (c == std::string::npos || c > fin) return "";
        const auto debut = c + 9;
        const auto q = html.find('"', debut);
        if (q == std::string::npos || q > fin) return "";
        return html.substr(debut, q - debut);
    }
    return "";
}

}  // namespace platform
