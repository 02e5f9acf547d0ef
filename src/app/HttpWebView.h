#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/GameObject.h"
#include "platform/HttpClient.h"
#include "platform/RecordingWebView.h"
#include "platform/Ref.h"
#include "platform/Trackable.h"

namespace platform::ui {
class InputField;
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
// The page's first <form> is drawn below its text as entry fields (a field's
// caption is its title, else its placeholder, else its name) and a send
// button that posts (or gets) the fields to the form's action and shows the
// answer; a page that refreshes at once to a message address sends that
// message as it shows.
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

    // A page's form: its fields in page order (hidden ones included).
    struct Champ {
        enum class Genre { Cache, Ligne, Courriel, Nombre, Zone };
        std::string nom, legende, valeur;
        Genre genre = Genre::Ligne;
    };
    struct Formulaire {
        bool present = false;
        std::string action, methode = "get", envoyer;
        std::vector<Champ> champs;
    };
    static Formulaire LireFormulaire(const std::string& html);
    // The value of attribute nom in an opening tag's text ("" when absent).
    static std::string Attribut(std::string_view balise, std::string_view nom);
    // The drawn form's entry field of that name (null when none).
    platform::ui::InputField* Saisie(const std::string& nom) const;
    platform::GameObject* BoutonEnvoyer() const { return envoyer_.get(); }
    // Sends the form with what its fields hold, as its button does.
    void EnvoyerFormulaire();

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
    void construireFormulaire();
    void formulaireRecu(const platform::HttpResponse& r);
    void rafraichissement();
    void lienClique(const std::string& id, const std::string& text);
    void envoyerMessage(const std::string& lien);

    std::shared_ptr<platform::HttpClient> http_;
    platform::HttpRequestId pending_ = 0;
    std::string body_, title_;
    platform::Ref<platform::GameObject> host_, page_;
    platform::Ref<platform::ui::RichTextLabel> texte_;
    platform::Ref<platform::ui::ScrollRect> scroll_;
    platform::Ref<platform::GameObject> formulaireObj_, envoyer_;
    Formulaire formulaire_;
    std::vector<platform::Ref<platform::ui::InputField>> saisies_;  // one per field, null for hidden ones
    std::string urlEnvoi_;
};
