/*
 * Shows one web page at a time over the game and passes its messages back. Installer plugs these
 * functions into ComportementsPlateforme. Each opening goes through ouvrir, which creates the web
 * view on demand, places it and loads the address; OnWebViewLoadComplete then connects the page's
 * callbacks. DoCloseIFrame hides the view, resets the state and runs what was put off until
 * closing. The state is shared by all pages: typeActu decides how messages and closing are
 * handled, and pageOuverte_ is the address that messages are checked against.
 */
#include "app/ComportementsIFramesMobile.h"

#include <algorithm>
#include <cmath>

#include "app/ComportementsPlateforme.h"
#include "app/GameController.h"
#include "app/IframeZN.h"
#include "app/ScreenLoader.h"
#include "app/ShellServices.h"
#include "app/ViewManager.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/Logger.h"
#include "foundation/SetTimeout.h"
#include "net/AdresseWeb.h"
#include "net/ExternalURLs.h"
#include "net/ParamServeur.h"
#include "platform/AspectRatioKeeper.h"
#include "platform/DeviceInfo.h"
#include "platform/Json.h"
#include "platform/ui/RectTransform.h"

using platform::Callback;
using platform::WebViewInsets;

namespace {
constexpr const char* PARAMETRES = "isTavraMobile=1&hideClose=1";

// The facade's view of the pages.
class PagesWeb final : public IPagesWeb {
public:
    void AfficheIFrame(const std::string& url, int width, int height) override {
        ComportementsIFramesMobile::AfficheIFrame(url, width, height);
    }
    void CloseIFrame(bool clear) override { ComportementsIFramesMobile::CloseIFrame(clear); }
    void AfficheProfil() override { ComportementsIFramesMobile::AfficheProfil(); }
    void AfficheEcrireMessage(Callback onClose) override {
        ComportementsIFramesMobile::AfficheEcrireMessage(std::move(onClose));
    }
};
}  // namespace

bool ComportementsIFramesMobile::HasIframe() { return ComportementsPlateforme::HasIframe; }

void ComportementsIFramesMobile::Installer() {
    // Static, so the pointer handed over stays valid after this function returns.
    static PagesWeb pages;
    ComportementsPlateforme::SetPagesWeb(&pages);
}

// Inserts the parameters before any fragment, because a browser does not send the part after '#'
// to the server. "page?a=1#top" becomes "page?a=1&isTavraMobile=1&hideClose=1#top"; without a '?'
// the first separator is '?' instead of '&'.
std::string ComportementsIFramesMobile::AvecParametres(const std::string& url) {
    const auto diese = url.find('#');
    std::string avant = url.substr(0, diese);
    const std::string fragment = diese == std::string::npos ? "" : url.substr(diese);
    avant += (avant.find('?') == std::string::npos ? "?" : "&");
    avant += PARAMETRES;
    return avant + fragment;
}

// Scheme, host and port must all be equal, while the path is ignored, so moving between pages of
// one site still matches. An address that cannot be parsed matches nothing.
bool ComportementsIFramesMobile::MemeOrigine(const std::string& a, const std::string& b) {
    const auto x = AdresseWeb::Analyser(a), y = AdresseWeb::Analyser(b);
    return x && y && x->schema == y->schema && x->hote == y->hote && x->port == y->port;
}

void ComportementsIFramesMobile::CreateIFrame() {
    if (!_Iframe) _Iframe = ScreenLoader::GetIframe();
    if (!_Iframe) return;
    // The view closed last is released here and not in DoCloseIFrame, which may be running inside
    // one of that view's own callbacks.
    ferme_.reset();
    _webView = platform::WebView::Create();
    if (!_webView) return;
    _webView->SetHost(&_Iframe->gameObject());
    _webView->SetBackgroundColor(0x000000FF);
    _webView->SetBackButtonEnabled(false);
}

// The requested width and height are ignored: the insets alone decide the page's size.
void ComportementsIFramesMobile::AfficheIFrame(const std::string& url, int, int) { ouvrir(url, FrameType::STD); }

void ComportementsIFramesMobile::AfficheProfil() {
    forceClearCache = true;
    ouvrir(ExternalURLs::replaceInURL(ParamServeur::URL_FRAME_PROFIL), FrameType::PROFIL);
}

void ComportementsIFramesMobile::AfficheEcrireMessage(Callback onClose) {
    onMessageClosed = std::move(onClose);
    forceClearCache = true;
    ouvrir(ExternalURLs::replaceInURL(ParamServeur::URL_FRAME_MESSAGERIE), FrameType::MESSAGES);
}

void ComportementsIFramesMobile::ouvrir(const std::string& url, FrameType type) {
    if (!_webView || !_Iframe) CreateIFrame();
    if (!_webView || !_Iframe) {
        Logger::LogWarning("[ComportementsIFramesMobile] no web view or frame on this platform");
        return;
    }
    const std::string adresse = AvecParametres(url);
    _webView->OnLoadComplete = platform::Delegate<bool, const std::string&>::bindStatic<&OnWebViewLoadComplete>();
    // Until the load completes, CloseIFrame closes directly instead of asking the page's script.
    pageLoaded = false;
    _Iframe->SetTexte("");
    _Iframe->ShowBoutonHaut();
    ScreenLoader::ShowIframe();
    _webView->SetInsets(InsetsDroits());
    // The cache is cleaned for the first page opened, and again for each profile or message page.
    if (forceClearCache || firstFrame) {
        firstFrame = false;
        _webView->CleanCache();
    }
    pageOuverte_ = adresse;
    _webView->Show();
    ComportementsPlateforme::HasIframe = true;
    GameController::StopInactivityCheck();
    GameController::IFrameOpened();
    typeActu = type;
    // Loaded last, so that the callback, typeActu and pageOuverte_ are in place before the page
    // can report anything.
    _webView->Load(adresse);
}

// Converts the 70-unit button bar into screen pixels. With a frame 768 wide on a 1536-pixel screen
// the ratio is 0.5 and the bar takes 140 pixels. If either width is zero or less it returns 70,
// which avoids a division by zero.
int ComportementsIFramesMobile::barrePixels() {
    const auto& d = platform::Device::info();
    float largeurCadre = static_cast<float>(d.screenWidth);
    if (auto r = ScreenLoader::GetIframeRect()) largeurCadre = r->rect().width;
    if (largeurCadre <= 0 || d.screenWidth <= 0) return 70;
    return static_cast<int>(70.f / (largeurCadre / static_cast<float>(d.screenWidth)));
}

// Portrait insets: the margins around the usable area, with the bar added to the first one. A
// 1080x1920 screen with 1080x1620 usable has a vertical margin of 150, so a 70-pixel bar gives
// {220, 0, 150, 0}.
WebViewInsets ComportementsIFramesMobile::InsetsDroits() {
    const auto& d = platform::Device::info();
    const auto fit = platform::AspectRatioKeeper::instance().current();
    if (fit.notched) return {fit.notchInset + 55, 0, 0, 0};
    const int mv = (d.screenHeight - fit.usableHeight) / 2, mh = (d.screenWidth - fit.usableWidth) / 2;
    return {mv + barrePixels(), mh, mv, mh};
}

// Landscape insets: the bar counts in the last one instead of the first. The same screen and bar
// give {150, 0, 150, 70}.
WebViewInsets ComportementsIFramesMobile::InsetsCouches() {
    const auto& d = platform::Device::info();
    const auto fit = platform::AspectRatioKeeper::instance().current();
    if (fit.notched) return {fit.notchInset, 0, fit.notchInset, barrePixels()};
    const int mv = (d.screenHeight - fit.usableHeight) / 2, mh = (d.screenWidth - fit.usableWidth) / 2;
    return {mv, mh, mv, mh + barrePixels()};
}

void ComportementsIFramesMobile::OnWebViewLoadComplete(bool success, const std::string& error) {
    pageLoaded = true;
    if (!success) {
        Logger::LogWarning("[ComportementsIFramesMobile] page not loaded", error);
        // A failed load closes with clear set, so a waiting onMessageClosed is dropped and not
        // run.
        CloseIFrame(true);
        return;
    }
    if (!_webView) return;
    _webView->SetOpenLinksInExternalBrowser(typeActu == FrameType::PROFIL || typeActu == FrameType::MESSAGES);
    _webView->OnLoadComplete = {};
    _webView->OnReceivedMessage =
        platform::Delegate<const platform::WebViewMessage&>::bindStatic<&OnWebViewReceivedMessage>();
    _webView->OnEvalJavaScriptFinished =
        platform::Delegate<const std::string&>::bindStatic<&OnWebViewEvalJavaScriptFinished>();
    _webView->OnShouldClose = platform::Delegate<bool&>::bindStatic<&OnWebViewClose>();
    _webView->EvaluateJavaScript("screenRotated();");
    // Tested again because the script's result may arrive during the call and close the page,
    // which empties _webView.
    if (!_webView) return;
    _webView->AddJavaScript("function getTitle(){return 'title:::'+document.title;}");
    SetTimeout::Add(Callback::bindStatic<&TryGetPageName>(), 0.2f);
}

void ComportementsIFramesMobile::TryGetPageName() {
    if (_webView) _webView->EvaluateJavaScript("getTitle();");
}

// Refuses the view's own request to close, so that a page goes away through DoCloseIFrame, which
// also restores the game's state.
void ComportementsIFramesMobile::OnWebViewClose(bool& answer) { answer = false; }

// Receives what the page's scripts return. "rotate_screen" switches the frame to its landscape
// layout, and a result starting with "title:::" is the answer to TryGetPageName. The two close
// answers count only for their own page type, so one cannot close the other's page.
void ComportementsIFramesMobile::OnWebViewEvalJavaScriptFinished(const std::string& result) {
    Logger::LogError("webview eval js complete", result);
    if (result == "rotate_screen") {
        if (!_webView || !_Iframe) return;
        _Iframe->ShowBoutonBas();
        _webView->SetInsets(InsetsCouches());
        if (auto r = ScreenLoader::GetIframeRect()) _Iframe->SetFrameRect(r->rect());
        _webView->EvaluateJavaScript("forceResize();");
    } else if (result.rfind("title:::", 0) == 0) {
        Logger::LogError("title::" + result);
    } else if ((result == "close_profil" && typeActu == FrameType::PROFIL) ||
               (result == "close_messagerie" && typeActu == FrameType::MESSAGES)) {
        DoCloseIFrame();
    }
}

void ComportementsIFramesMobile::OnWebViewReceivedMessage(const platform::WebViewMessage& message) {
    // A followed link may lead anywhere; only the game's page speaks for it.
    if (!MemeOrigine(message.pageUrl, pageOuverte_)) {
        Logger::LogWarning("[ComportementsIFramesMobile] message from another site dropped", message.path);
        return;
    }
    switch (typeActu) {
        // An ordinary page's message is handled as a deep link into the game.
        case FrameType::STD: ViewManager::HandleDeepLink(message.path, message.args); break;
        case FrameType::PROFIL: OnProfilReceivedMessage(message); break;
        case FrameType::MESSAGES:
            if (message.path == "closeSendMessage") DoCloseIFrame();
            break;
        case FrameType::AUCUN: break;
    }
}

// Handles the data first and the "fermer" path last, so a message carrying both a bonus and
// "fermer" shows the gain in the same call. A "fail" closes the page, resets the game and skips
// the rest.
void ComportementsIFramesMobile::OnProfilReceivedMessage(const platform::WebViewMessage& message) {
    if (const auto it = message.args.find("data"); it != message.args.end()) {
        if (it->second == "fail") {
            DoCloseIFrame();
            GameController::ResetGameFromError(RetourServeur::ACTION_NON_VALIDE);
            return;
        }
        const auto datas = platform::parseJson(it->second);
        if (datas && datas->is_object()) {
            const int bonus = Utilities::ExtensionsDico::GetInt(&*datas, "bonus_recu", -1);
            // Played once the frame closes: over the page the player would never see it.
            if (bonus > 0) {
                const int b = std::min(bonus, kGemmesMax);
                // Adds without passing the cap or overflowing, by making room for b first. If the
                // cap were 100, with 80 held and 30 received, this gives min(80, 70) + 30 = 100.
                gemmesALaFermeture_ = std::min(gemmesALaFermeture_, kGemmesMax - b) + b;
            }
            ShellServices::Get().FromProfilHTMLValide(*datas);
        }
    }
    if (message.path == "fermer") DoCloseIFrame();
}

// With clear, closes at once and forgets the message callback. Without it, a loaded profile or
// message page is asked to close itself through closeme(); its "close_profil" or
// "close_messagerie" result then leads to DoCloseIFrame.
void ComportementsIFramesMobile::CloseIFrame(bool clear) {
    if (clear) {
        onMessageClosed = {};
        DoCloseIFrame();
        return;
    }
    if (!pageLoaded) {
        DoCloseIFrame();
        return;
    }
    switch (typeActu) {
        case FrameType::PROFIL:
        case FrameType::MESSAGES:
            if (_webView) _webView->EvaluateJavaScript("closeme();");
            break;
        case FrameType::STD: DoCloseIFrame(); break;
        case FrameType::AUCUN: break;
    }
}

// Needs a non-null _webView. Once its callbacks are cleared, a hidden page can no longer reach the
// handlers here.
void ComportementsIFramesMobile::detacher() {
    _webView->OnLoadComplete = {};
    _webView->OnReceivedMessage = {};
    _webView->OnEvalJavaScriptFinished = {};
    _webView->OnShouldClose = {};
}

void ComportementsIFramesMobile::DoCloseIFrame() {
    // Cancels a title request still waiting, which could otherwise reach a page opened within its
    // 0.2 s delay.
    SetTimeout::Remove(Callback::bindStatic<&TryGetPageName>());
    if (_webView) {
        _webView->Hide();
        detacher();
        ferme_ = std::move(_webView);
    }
    ScreenLoader::HideIframe();
    // Remembered so that closing twice restarts the inactivity check and announces the closing
    // just once.
    const bool etaitOuverte = ComportementsPlateforme::HasIframe;
    ComportementsPlateforme::HasIframe = false;
    if (etaitOuverte) {
        GameController::StartInactivityCheck();
        GameController::IFrameClosed();
    }
    // Copied before the reset: the steps below need the type, yet the shared state must already be
    // cleared when they run, since a callback may open another page.
    const FrameType type = typeActu;
    forceClearCache = false;
    typeActu = FrameType::AUCUN;
    pageOuverte_.clear();
    if (type == FrameType::PROFIL && gemmesALaFermeture_ > 0) {
        const int gemmes = gemmesALaFermeture_;
        gemmesALaFermeture_ = 0;
        ShellServices::Get().AnimeGainGems("+ " + std::to_string(gemmes));
    }
    if (type == FrameType::MESSAGES && onMessageClosed) {
        // Moved to a local and cleared before the call, so the callback can open a new message
        // page with its own onMessageClosed.
        const Callback apres = std::move(onMessageClosed);
        onMessageClosed = {};
        apres();
    }
}

// Puts the state back without running callbacks or telling the game controller. With firstFrame
// true again, the next page opened cleans the cache.
void ComportementsIFramesMobile::ResetForTesting() {
    _webView.reset();
    _Iframe = nullptr;
    ferme_.reset();
    typeActu = FrameType::AUCUN;
    onMessageClosed = {};
    forceClearCache = false;
    firstFrame = true;
    pageLoaded = false;
    pageOuverte_.clear();
    gemmesALaFermeture_ = 0;
    ComportementsPlateforme::HasIframe = false;
}
