#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Callback.h"

namespace platform {

class GameObject;

// Screen pixels left free around the page.
struct WebViewInsets {
    int top = 0, left = 0, bottom = 0, right = 0;
    bool operator==(const WebViewInsets&) const = default;
};

// A URL-scheme message sent by a page: its path, its arguments, and the address
// of the page that sent it (so the game can tell its own pages from others).
struct WebViewMessage {
    std::string path;
    std::map<std::string, std::string> args;
    std::string pageUrl;
};

// The in-app web view: shows a page over the game within insets, evaluates
// script in it and reports each result, and passes on the page's messages.
// Handlers run on the frame loop.
class WebView {
public:
    virtual ~WebView() = default;

    virtual void SetBackgroundColor(unsigned rgba) = 0;
    virtual void SetBackButtonEnabled(bool enabled) = 0;
    virtual void CleanCache() = 0;
    // Followed links leave for the device browser instead of loading in the view.
    virtual void SetOpenLinksInExternalBrowser(bool external) = 0;
    virtual void SetInsets(const WebViewInsets& insets) = 0;
    virtual void Load(const std::string& url) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void EvaluateJavaScript(const std::string& script) = 0;
    virtual void AddJavaScript(const std::string& function) = 0;
    // The scene object the view belongs to. A view the game draws itself
    // builds its page there, within the insets; a native view ignores it.
    virtual void SetHost(GameObject* host) { (void)host; }
    // The address of the page shown now ("" before any load).
    virtual std::string Url() const = 0;

    Delegate<bool, const std::string&> OnLoadComplete;  // success, error text
    Delegate<const WebViewMessage&> OnReceivedMessage;
    Delegate<const std::string&> OnEvalJavaScriptFinished;
    // Asked when the page wants to close the view; the handler sets the answer
    // (it starts true).
    Delegate<bool&> OnShouldClose;

    // Builds the view of this platform; the player installs it, tests install a
    // recording one. Without a factory no page can be shown.
    using Factory = std::function<std::unique_ptr<WebView>()>;
    static void SetFactory(Factory factory);
    static std::unique_ptr<WebView> Create();
};

}  // namespace platform
