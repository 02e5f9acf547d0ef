#pragma once
#include <memory>
#include <string>

#include "platform/Callback.h"
#include "platform/Ref.h"
#include "platform/WebView.h"

class IframeZN;

// The game's web pages (help, rules, the profile form, the write-a-message
// form) shown over the current screen in the in-app web view, below the frame's
// title bar. One page at a time; it tells the root controller while a page is
// open (the pause and inactivity rules) and talks to the page through a few
// scripts and URL-scheme messages. Messages are taken only from pages on the
// host of the page the game opened. Process-wide state.
class ComportementsIFramesMobile {
public:
    enum class FrameType { STD = 0, PROFIL = 1, MESSAGES = 2, AUCUN = 3 };

    static inline FrameType typeActu = FrameType::AUCUN;
    // Run once after a MESSAGES page has closed.
    static inline platform::Callback onMessageClosed;
    static inline bool forceClearCache = false;
    static inline bool firstFrame = true;
    static inline bool pageLoaded = false;

    // From the opening of a page to its closing (the platform facade's mark).
    static bool HasIframe();
    // Hands the page operations to the platform facade, through which the
    // game reaches them.
    static void Installer();

    // Any framed page (the size is not used here: the page fills the frame).
    static void AfficheIFrame(const std::string& url, int width = 0, int height = 0);
    static void AfficheProfil();
    static void AfficheEcrireMessage(platform::Callback onClose);
    // A close request; clear closes at once and forgets onMessageClosed. A
    // loaded profile or message page is asked to close itself first.
    static void CloseIFrame(bool clear);

    // The view of the open page (null when none).
    static platform::WebView* WebView() { return _webView.get(); }

    // The page address with the game's parameters, put before any fragment.
    static std::string AvecParametres(const std::string& url);
    // Same scheme, host and port.
    static bool MemeOrigine(const std::string& a, const std::string& b);

    // The insets of the page under the title bar, in screen pixels.
    static platform::WebViewInsets InsetsDroits();
    static platform::WebViewInsets InsetsCouches();

    static void ResetForTesting();

private:
    static void CreateIFrame();
    static void ouvrir(const std::string& url, FrameType type);
    static void OnWebViewLoadComplete(bool success, const std::string& error);
    static void OnWebViewReceivedMessage(const platform::WebViewMessage& message);
    static void OnWebViewEvalJavaScriptFinished(const std::string& result);
    static void OnWebViewClose(bool& answer);
    static void OnProfilReceivedMessage(const platform::WebViewMessage& message);
    static void TryGetPageName();
    static void DoCloseIFrame();
    static void detacher();
    static int barrePixels();

    // The gems the profile page granted, shown when its frame closes.
    static inline int gemmesALaFermeture_ = 0;
    static constexpr int kGemmesMax = 1'000'000;
    static inline platform::Ref<IframeZN> _Iframe;
    static inline std::unique_ptr<platform::WebView> _webView;
    // A closed view lives on until the next opening: its handler may be on the
    // stack when the page's answer closes the frame.
    static inline std::unique_ptr<platform::WebView> ferme_;
    static inline std::string pageOuverte_;
};
