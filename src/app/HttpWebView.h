#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/RecordingWebView.h"
#include "platform/Ref.h"
#include "platform/Trackable.h"

namespace platform::ui {
class RichTextLabel;
class ScrollRect;
}  // namespace platform::ui

// The desktop's in-app web view. A load fetches the page through the HTTP
// client (success follows the HTTP result) and, once a host object is given,
// draws the page's text on it within the insets: a white scrollable page whose
// HTML goes through the foundation's conversion into rich text. A followed
// link loads inside the view, or leaves for the browser through the external
// link rules when links are to open outside; a link of the game's message
// scheme ("zanfora://path?key=value") is a message from the page. The page
// scripts the game calls are answered from the page: "getTitle();" gives
// "title:::" and the title, "closeme();" the content of the page's
// <meta name="stub-close-answer"> (its closing handshake); other scripts "".
class HttpWebView : public platform::RecordingWebView, public platform::Trackable {
public:
    static constexpr std::string_view SCHEMA_MESSAGES = "zanfora://";

    explicit HttpWebView(std::shared_ptr<platform::HttpClient> http) : http_(std::move(http)) {}
    ~HttpWebView() override;

    void Load(const std::string& url) override;
    void EvaluateJavaScript(const std::string& script) override;
    void SetHost(platform::GameObject* host) override;
    void SetInsets(const platform::WebViewInsets& insets) override;
    void Show() override;
    void Hide() override;

    const std::string& PageText() const { return body_; }
    const std::string& Title() const { return title_; }
    // The drawn page (null until shown on a host) and the rich text it shows.
    platform::GameObject* Page() const { return page_.get(); }
    std::string TexteAffiche() const;

    // A followed link, as a click on it in the page.
    void SuivreLien(const std::string& href);

    // The text between <tag ...> and </tag> (first one, "" when absent), and
    // the content of <meta name="name" content="...">; plain scans, no regex.
    static std::string TagText(const std::string& html, const std::string& tag);
    static std::string MetaContent(const std::string& html, const std::string& name);
    // The page's body as rich text: headings, paragraphs, lists, emphasis and
    // links kept; scripts, styles and other elements dropped; white space
    // folded as a browser does. One linear pass before the HTML conversion.
    static std::string TexteRiche(std::string_view html);
    // href read against the address of the page it is on.
    static std::string Resoudre(const std::string& base, const std::string& href);

private:
    void loaded(const platform::HttpResponse& r);
    void construirePage();
    void placerPage();
    void afficherTexte();
    void lienClique(const std::string& id, const std::string& text);
    void envoyerMessage(const std::string& lien);

    std::shared_ptr<platform::HttpClient> http_;
    platform::HttpRequestId pending_ = 0;
    std::string body_, title_;
    platform::Ref<platform::GameObject> host_, page_;
    platform::Ref<platform::ui::RichTextLabel> texte_;
    platform::Ref<platform::ui::ScrollRect> scroll_;
};
