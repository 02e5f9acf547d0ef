#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/WebView.h"

namespace platform {

// A web view that shows nothing: it records what it was asked, answers the
// scripts it was taught, and lets a test (or a scenario) finish the load and
// send messages as the page would.
class RecordingWebView : public WebView {
public:

    void SetBackgroundColor(unsigned rgba) override { background = rgba; }
    void SetBackButtonEnabled(bool enabled) override { backButton = enabled; }
    void CleanCache() override { ++cacheCleanings; }
    void SetOpenLinksInExternalBrowser(bool external) override { linksExternal = external; }
    void SetInsets(const WebViewInsets& i) override { insets = i; }
    void Load(const std::string& url) override;
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void EvaluateJavaScript(const std::string& script) override;
    void AddJavaScript(const std::string& function) override { functions.push_back(function); }
    std::string Url() const override { return url_; }
    void SetHost(GameObject* h) override { host = h; }

    // --- as the page
    void FinishLoad(bool success, const std::string& error = "");
    // A message from the page now shown, or from another address.
    void SendMessage(const std::string& path, std::map<std::string, std::string> args = {});
    void SendMessageFrom(const std::string& pageUrl, const std::string& path,
                         std::map<std::string, std::string> args = {});
    // The page moves to another address (a followed link).
    void Navigate(const std::string& url) { url_ = url; }

    // The result of a script, given at once when it is evaluated.
    std::map<std::string, std::string> answers;

    // --- what was asked
    unsigned background = 0;
    bool backButton = true;
    int cacheCleanings = 0;
    bool linksExternal = false;
    WebViewInsets insets;
    Ref<GameObject> host;
    bool shown = false;
    std::vector<std::string> loads;
    std::vector<std::string> scripts;
    std::vector<std::string> functions;

protected:
    std::string url_;
};

}  // namespace platform
