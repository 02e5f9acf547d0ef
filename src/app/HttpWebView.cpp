/*
 * Shows simple web pages without a browser engine: a page is fetched over HTTP, its HTML becomes
 * rich text in a scrolling label, and its first form becomes entry fields with a send button. Load
 * and EnvoyerFormulaire start requests and share pending_, so one runs at a time; their
 * completions store the body, title and form, then redraw. The parsed page is kept apart from the
 * scene objects, so it can arrive before the page is built and is drawn once it is. Taps on links
 * go through SuivreLien, which sends a message, opens the address outside or loads it here.
 */
#include "app/HttpWebView.h"

#include <algorithm>
#include <cctype>

#include "foundation/HTML2TMP.h"
#include "foundation/Logger.h"
#include "net/EncodageURL.h"
#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/BoutonBase.h"
#include "ui/BoutonColors.h"
#include "ui/LiensExternes.h"
#include "ui/SceneBuilding.h"
#include "ui/TexteLinks.h"

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::RichTextLabel;

namespace {

constexpr float MARGE = 36;           // canvas units between the page's edge and its text
constexpr const char* COULEUR_LIENS = "#1A5FB4";

// Changes bytes one by one and keeps the length, so a position found in the lowered copy is valid
// in the original. The parsers below rely on this: they search the copy and cut values from the
// original to keep their case. The unsigned char matters because tolower is undefined for negative
// values, which UTF-8 bytes can give.
std::string lower(std::string_view s) {
    std::string r(s);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return r;
}

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

bool finitParSaut(const std::string& s) { return s.size() >= 4 && s.compare(s.size() - 4, 4, "<br>") == 0; }

// The opening and closing markup of a kept element; dropped elements have none.
struct Rendu {
    const char* nom;
    const char* ouvre;
    const char* ferme;
};
// Looked up by exact lower-case name. An element missing here writes no markup of its own, but its
// text is still shown.
constexpr Rendu RENDUS[] = {
    {"h1", "<size=150%><b>", "</b></size>"},
    {"h2", "<size=125%><b>", "</b></size>"},
    {"h3", "<b>", "</b>"},
    // The page's text is bold already: strong words stand out by colour.
    {"b", "<color=#9A4A12>", "</color>"},
    {"strong", "<color=#9A4A12>", "</color>"},
    {"i", "<i>", "</i>"},
    {"em", "<i>", "</i>"},
    {"u", "<u>", "</u>"},
    {"br", "<br>", "<br>"},
    {"li", "\xE2\x80\xA2 ", ""},
    {"ul", "", "<br>"},
    {"ol", "", "<br>"},
};

// Elements whose content is never shown.
// A form's fields are drawn as entry fields below the text.
bool cache(const std::string& nom) {
    // TexteRiche jumps from the opening tag of such an element past its closing one; when the
    // closing tag is missing, the rest of the page is dropped.
    return nom == "script" || nom == "style" || nom == "head" || nom == "title" || nom == "form";
}
// Elements that end a paragraph.
bool bloc(const std::string& nom) {
    return nom == "p" || nom == "div" || nom == "section" || nom == "article" || nom == "header" ||
           nom == "footer" || nom == "table" || nom == "tr" || nom == "h1" || nom == "h2" || nom == "h3";
}

// Brings the text to exactly one blank line, however many blocks open or close in a row: text
// without a break gets two, text ending in one gets a second, text ending in two is left alone.
// Empty text stays empty, so a page does not start with a gap. The length test guards the
// subtraction of 8.
void paragraphe(std::string& out) {
    if (out.empty()) return;
    if (!finitParSaut(out)) out += "<br>";
    const std::size_t n = out.size();
    if (n < 8 || out.compare(n - 8, 8, "<br><br>") != 0) out += "<br>";
}

}  // namespace

// The request's completion, the link handler and the send button are all bound to this object, so
// the request is aborted and the page destroyed before it goes.
HttpWebView::~HttpWebView() {
    if (pending_ && http_) http_->abort(pending_);
    if (auto* p = page_.get()) p->engine().destroy(p);
}

// The old text and form are cleared before the request leaves, so a slow or failed load shows an
// empty page rather than the former one.
void HttpWebView::Load(const std::string& url) {
    RecordingWebView::Load(url);
    body_.clear();
    title_.clear();
    formulaire_ = {};
    afficherTexte();
    if (!http_) {
        OnLoadComplete(false, "no HTTP client");
        return;
    }
    // A new load replaces whatever request is running, a form being sent included.
    if (pending_) http_->abort(pending_);
    platform::HttpRequest req;
    req.url = url;
    pending_ = http_->send(std::move(req), platform::HttpCompletion::bind<&HttpWebView::loaded>(this));
}

// pending_ is cleared first: the request is over, and a listener of OnLoadComplete may start
// another load without aborting a finished one.
void HttpWebView::loaded(const platform::HttpResponse& r) {
    pending_ = 0;
    if (!r.ok()) {
        // The transport's own error text wins; without one the status is given, such as "HTTP
        // 404".
        OnLoadComplete(false, r.error.empty() ? "HTTP " + std::to_string(r.status) : r.error);
        return;
    }
    body_ = r.body;
    title_ = TagText(body_, "title");
    formulaire_ = LireFormulaire(body_);
    afficherTexte();
    // Listeners hear of the finished load before a message that the page itself may send through
    // its refresh.
    OnLoadComplete(true, "");
    rafraichissement();
}

// No script is run. The text is recorded and matched as a whole: a prepared answer comes first,
// then the two scripts known here, and any other script gets an empty answer. The reply goes out
// before this method returns.
void HttpWebView::EvaluateJavaScript(const std::string& script) {
    scripts.push_back(script);
    std::string answer;
    if (const auto it = answers.find(script); it != answers.end())
        answer = it->second;
    else if (script == "getTitle();")
        answer = "title:::" + title_;
    else if (script == "closeme();")
        answer = MetaContent(body_, "stub-close-answer");
    OnEvalJavaScriptFinished(answer);
}

// --- drawing

void HttpWebView::SetHost(GameObject* host) {
    RecordingWebView::SetHost(host);
    // The same host keeps its page, with the scroll position and the typed text.
    if (host_.get() == host) return;
    if (auto* p = page_.get()) p->engine().destroy(p);
    // construirePage does nothing while page_ is set, so it must be emptied before the rebuild
    // under the new host.
    page_ = nullptr;
    host_ = host;
    if (shown) construirePage();
}

void HttpWebView::SetInsets(const platform::WebViewInsets& i) {
    RecordingWebView::SetInsets(i);
    // Has no effect before the page is built; construirePage places the page itself from the
    // stored insets.
    placerPage();
}

void HttpWebView::Show() {
    RecordingWebView::Show();
    construirePage();
    if (auto* p = page_.get()) p->SetActive(true);
}

void HttpWebView::Hide() {
    RecordingWebView::Hide();
    // The objects are hidden, not destroyed, so what the player typed is still there at the next
    // Show.
    if (auto* p = page_.get()) p->SetActive(false);
}

// Builds the objects once per host, and calling it again is harmless while they exist. The tree is
// a clipped scroll area holding one column, with the text label above the form's zone.
void HttpWebView::construirePage() {
    GameObject* host = host_.get();
    if (!host || page_) return;
    GameObject* page = SceneBuilding::stretched(host, "PageWeb");
    SceneBuilding::addImage(page, "ui/white", SceneBuilding::rgb(250, 248, 242));
    page->addComponent<platform::ui::RectMask2D>();
    auto* scroll = page->addComponent<platform::ui::ScrollRect>();
    // The page's text, then its form, one under the other.
    GameObject* contenu = GameObject::Create("Contenu", page);
    auto& crt = RectTransform::of(*contenu);
    // The column hangs from the page's top edge and takes its width, less a margin on each side: a
    // page 600 units wide leaves 528 for the text. Its height comes from the fitter below.
    crt.setAnchors({0, 1}, {1, 1});
    crt.setPivot({0.5f, 1});
    crt.setSizeDelta({-2 * MARGE, 0});
    crt.setAnchoredPosition({0, -MARGE});
    auto* colonne = contenu->addComponent<platform::ui::VerticalLayoutGroup>();
    colonne->setSpacing(28);
    colonne->setChildForceExpandHeight(false);
    // The bottom margin is padding, so it counts in the column's height and can be scrolled to.
    colonne->setPadding({0, 0, 0, static_cast<int>(MARGE)});
    contenu->addComponent<platform::ui::ContentSizeFitter>()->setVerticalFit(
        platform::ui::ContentSizeFitter::FitMode::PreferredSize);
    GameObject* texteObj = GameObject::Create("Texte", contenu);
    RectTransform::of(*texteObj);
    auto* label = texteObj->addComponent<RichTextLabel>();
    label->setFontSize(30);
    label->setColor(SceneBuilding::rgb(45, 40, 35));
    label->setAlignment(platform::TextAlign::Left);
    label->setVerticalAlignment(platform::TextVerticalAlign::Top);
    // Without this the label would receive no taps and its links would be dead.
    label->setRaycastTarget(true);
    auto* liens = texteObj->addComponent<TexteLinks>();
    liens->AddOnLinkClicked(TexteLinks::OnLinkClicked::bind<&HttpWebView::lienClique>(this));
    scroll->setContent(&crt);
    scroll->setViewport(&RectTransform::of(*page));
    scroll->setHorizontal(false);
    scroll->setMovementType(platform::ui::ScrollRect::MovementType::Clamped);
    GameObject* formulaire = GameObject::Create("Formulaire", contenu);
    RectTransform::of(*formulaire);
    auto* lignes = formulaire->addComponent<platform::ui::VerticalLayoutGroup>();
    lignes->setSpacing(10);
    lignes->setChildForceExpandHeight(false);
    // Stays hidden until construireFormulaire finds a form in the page.
    formulaire->SetActive(false);
    formulaireObj_ = formulaire;
    page_ = page;
    texte_ = label;
    scroll_ = scroll;
    page->SetActive(shown);
    placerPage();
    // A page that arrived before these objects existed is drawn now from the stored body and form.
    afficherTexte();
}

void HttpWebView::placerPage() {
    GameObject* page = page_.get();
    if (!page) return;
    // Insets are screen pixels; the page lives in canvas units.
    float echelle = 1;
    // With a scale of 2, an inset of 120 pixels becomes 60 units. The lower bound keeps a canvas
    // whose scale is still zero from causing a division by zero.
    if (auto* c = platform::ui::Canvas::of(*page)) echelle = std::max(0.01f, c->scaleFactor());
    auto& rt = RectTransform::of(*page);
    rt.setAnchors({0, 0}, {1, 1});
    rt.setOffsetMin({insets.left / echelle, insets.bottom / echelle});
    rt.setOffsetMax({-insets.right / echelle, -insets.top / echelle});
}

// Redraws text and form from the stored page. The fields are made anew with the page's own values,
// so anything typed is lost: call it for a new page, not for a mere change of layout.
void HttpWebView::afficherTexte() {
    auto* label = texte_.get();
    if (!label) return;
    label->setText(body_.empty() ? std::string() : TexteRiche(body_));
    construireFormulaire();
    if (auto* s = scroll_.get()) s->setVerticalNormalizedPosition(1);  // a new page starts at its top
}

std::string HttpWebView::TexteAffiche() const { return texte_ ? texte_->text() : std::string(); }

// --- form

namespace {

bool nomChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// A field's text is plain text: its angle brackets decoded too.
std::string texteBrut(std::string_view s) {
    std::string r;
    r.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        if (s.compare(i, 4, "&lt;") == 0) {
            r += '<';
            i += 4;
        } else if (s.compare(i, 4, "&gt;") == 0) {
            r += '>';
            i += 4;
        } else {
            r += s[i++];
        }
    }
    return HTML2TMP::DecodeHtmlChars(r);
}

}  // namespace

// Reads one attribute from the text of a single tag. The name must be given in lower case, while
// the tag may use any case. The first match wins, and a missing attribute gives the same empty
// string as one without a value.
std::string HttpWebView::Attribut(std::string_view balise, std::string_view nom) {
    const std::string l = lower(balise);
    std::size_t i = 0;
    // Past the tag's own name.
    while (i < l.size() && l[i] != ' ' && !blanc(l[i]) && l[i] != '>') ++i;
    while (i < l.size() && l[i] != '>') {
        while (i < l.size() && (blanc(l[i]) || l[i] == '/')) ++i;
        const std::size_t debut = i;
        while (i < l.size() && nomChar(l[i])) ++i;
        // A character that cannot start a name is stepped over; without this step the loop would
        // stay on it for ever.
        if (i == debut) {
            ++i;
            continue;
        }
        const std::string_view cle = std::string_view(l).substr(debut, i - debut);
        while (i < l.size() && blanc(l[i])) ++i;
        std::string valeur;
        if (i < l.size() && l[i] == '=') {
            ++i;
            while (i < l.size() && blanc(l[i])) ++i;
            if (i < l.size() && (l[i] == '"' || l[i] == '\'')) {
                const char q = l[i++];
                const auto fin = l.find(q, i);
                // A quote left open takes the rest of the tag as its value.
                const std::size_t f = fin == std::string::npos ? l.size() : fin;
                valeur = std::string(balise.substr(i, f - i));
                i = f + 1;
            } else {
                // An unquoted value runs to the next blank or closing bracket, so the slashes of a
                // path stay in it.
                const std::size_t d = i;
                while (i < l.size() && !blanc(l[i]) && l[i] != '>') ++i;
                valeur = std::string(balise.substr(d, i - d));
            }
        }
        // Compared once the value has been read past, so words inside a value are not taken for
        // attributes: in title="name=x" name="y", asking for name gives y.
        if (cle == nom) return texteBrut(valeur);
    }
    return "";
}

// Reads the page's first form; later ones are ignored. Without a form, or with an opening tag cut
// short, the result is left as built by default. Fields keep the page's order, which is also the
// order they are drawn and sent in.
HttpWebView::Formulaire HttpWebView::LireFormulaire(const std::string& html) {
    Formulaire f;
    const std::string l = lower(html);
    const auto debut = l.find("<form");
    if (debut == std::string::npos) return f;
    const auto ouverture = l.find('>', debut);
    if (ouverture == std::string::npos) return f;
    const std::string_view texte(html);
    // Both ends are included, hence the + 1: the piece runs from the opening bracket to the
    // closing one.
    const auto balise = [&](std::size_t a, std::size_t b) { return texte.substr(a, b - a + 1); };
    f.present = true;
    f.action = Attribut(balise(debut, ouverture), "action");
    f.methode = lower(Attribut(balise(debut, ouverture), "method"));
    // A missing or unknown method counts as get, the default in HTML.
    if (f.methode != "post") f.methode = "get";
    auto fin = l.find("</form", ouverture);
    // A form that is not closed runs to the end of the page.
    if (fin == std::string::npos) fin = l.size();
    for (std::size_t i = l.find('<', ouverture); i != std::string::npos && i < fin; i = l.find('<', i + 1)) {
        const auto g = l.find('>', i);
        if (g == std::string::npos || g > fin) break;
        const std::string_view b = balise(i, g);
        // Matches the whole element name: the character after it must not be able to continue a
        // name, so "inputs" does not pass for "input". Closing tags fail because a slash follows
        // their bracket.
        const auto est = [&](const char* nom) {
            const std::size_t n = std::char_traits<char>::length(nom);
            return l.compare(i + 1, n, nom) == 0 && i + 1 + n < l.size() && !nomChar(l[i + 1 + n]);
        };
        const auto legende = [&](const Champ& c) {
            // The label shown above a field is its title, else its placeholder, else its name.
            std::string t = Attribut(b, "title");
            if (t.empty()) t = Attribut(b, "placeholder");
            return t.empty() ? c.nom : t;
        };
        if (est("input")) {
            const std::string type = lower(Attribut(b, "type"));
            // A submit input gives the button its text and is not sent as a field. If several are
            // present, the last one read wins.
            if (type == "submit") {
                f.envoyer = Attribut(b, "value");
                continue;
            }
            Champ c;
            c.nom = Attribut(b, "name");
            // A field without a name cannot be sent, so it is not drawn either.
            if (c.nom.empty()) continue;
            c.valeur = Attribut(b, "value");
            // A type not listed here, or none at all, becomes a plain one-line field.
            c.genre = type == "hidden"   ? Champ::Genre::Cache
                      : type == "email"  ? Champ::Genre::Courriel
                      : type == "number" ? Champ::Genre::Nombre
                                         : Champ::Genre::Ligne;
            c.legende = legende(c);
            f.champs.push_back(std::move(c));
        } else if (est("textarea")) {
            Champ c;
            c.nom = Attribut(b, "name");
            const auto e = l.find("</textarea", g);
            const std::size_t f2 = e == std::string::npos || e > fin ? fin : e;
            c.valeur = texteBrut(texte.substr(g + 1, f2 - g - 1));
            c.genre = Champ::Genre::Zone;
            c.legende = legende(c);
            if (!c.nom.empty()) f.champs.push_back(std::move(c));
            // Scanning resumes at the closing tag, so markup inside the text area's content is not
            // read as more fields.
            i = f2;
        } else if (est("button")) {
            const auto e = l.find("</button", g);
            const std::size_t f2 = e == std::string::npos || e > fin ? fin : e;
            f.envoyer = texteBrut(texte.substr(g + 1, f2 - g - 1));
            i = f2;
        }
    }
    return f;
}

// Rebuilds the rows from formulaire_ and fills saisies_ in step with its fields; the two lists are
// matched by index when a field is looked up or sent.
void HttpWebView::construireFormulaire() {
    GameObject* zone = formulaireObj_.get();
    if (!zone) return;
    // The old rows go at the frame's end: out of the layout and of the taps now.
    for (std::size_t k = zone->childCount(); k-- > 0;)
        if (GameObject* enfant = zone->child(k)) {
            enfant->SetActive(false);
            // The old row exists until the frame ends; without a name it cannot be mistaken for a
            // new row of the same name.
            enfant->setName("");
            zone->engine().destroy(enfant);
        }
    saisies_.clear();
    envoyer_ = nullptr;
    zone->SetActive(formulaire_.present);
    if (!formulaire_.present) return;
    const auto hauteur = [](GameObject* o, float h) {
        o->addComponent<platform::ui::LayoutElement>()->setPreferredHeight(h);
    };
    for (const auto& c : formulaire_.champs) {
        if (c.genre == Champ::Genre::Cache) {
            // A hidden field has no row but takes an empty slot, which keeps the following indexes
            // aligned.
            saisies_.emplace_back();
            continue;
        }
        GameObject* legende = GameObject::Create("Legende_" + c.nom, zone);
        auto* l = legende->addComponent<RichTextLabel>();
        l->setFontSize(24);
        l->setColor(SceneBuilding::rgb(90, 80, 70));
        l->setAlignment(platform::TextAlign::Left);
        l->setText(c.legende);
        const bool zoneTexte = c.genre == Champ::Genre::Zone;
        GameObject* champ = GameObject::Create("Champ_" + c.nom, zone);
        RectTransform::of(*champ);
        hauteur(champ, zoneTexte ? 200.f : 64.f);
        SceneBuilding::addImage(champ, "ui/white", SceneBuilding::rgb(232, 226, 214));
        GameObject* saisieObj = SceneBuilding::stretched(champ, "Texte");
        SceneBuilding::inset(saisieObj, 16, 8);
        auto* saisie = saisieObj->addComponent<RichTextLabel>();
        saisie->setFontSize(28);
        saisie->setColor(SceneBuilding::rgb(45, 40, 35));
        saisie->setAlignment(platform::TextAlign::Left);
        saisie->setVerticalAlignment(zoneTexte ? platform::TextVerticalAlign::Top : platform::TextVerticalAlign::Middle);
        saisie->setWordWrap(zoneTexte);
        // The text lies over the field's background, so it must let taps through to the field
        // beneath.
        saisie->setRaycastTarget(false);
        auto* field = champ->addComponent<platform::ui::InputField>();
        field->setTextComponent(saisie);
        using CT = platform::ui::InputField::ContentType;
        field->setContentType(c.genre == Champ::Genre::Courriel ? CT::EmailAddress
                              : c.genre == Champ::Genre::Nombre ? CT::IntegerNumber
                                                                : CT::Standard);
        field->setLineType(zoneTexte ? platform::ui::InputField::LineType::MultiLineNewline
                                     : platform::ui::InputField::LineType::SingleLine);
        field->setCharacterLimit(zoneTexte ? 2000 : 120);
        field->setTextWithoutNotify(c.valeur);
        saisies_.emplace_back(field);
    }
    GameObject* ligne = GameObject::Create("LigneEnvoyer", zone);
    RectTransform::of(*ligne);
    hauteur(ligne, 100);
    BoutonBase* bouton =
        SceneBuilding::colouredButton(ligne, "BoutonEnvoyer", {320, 84}, {0, -8}, BoutonColors::VERT);
    bouton->SetText(formulaire_.envoyer.empty() ? std::string("OK") : formulaire_.envoyer);
    bouton->AddClickListener(platform::Callback::bind<&HttpWebView::EnvoyerFormulaire>(this));
    envoyer_ = &bouton->gameObject();
}

// Gives the entry field of a name, the first one if the name is repeated. Null for an unknown
// name, for a hidden field, and as long as the page has not been built.
platform::ui::InputField* HttpWebView::Saisie(const std::string& nom) const {
    for (std::size_t k = 0; k < formulaire_.champs.size() && k < saisies_.size(); ++k)
        if (formulaire_.champs[k].nom == nom) return saisies_[k].get();
    return nullptr;
}

void HttpWebView::EnvoyerFormulaire() {
    // While a request runs the button does nothing, so a double tap sends the form once.
    if (!formulaire_.present || !http_ || pending_) return;
    platform::HttpRequest req;
    // A form without an action is sent to the page's own address.
    const std::string action = formulaire_.action.empty() ? url_ : Resoudre(url_, formulaire_.action);
    for (std::size_t k = 0; k < formulaire_.champs.size(); ++k) {
        const auto& c = formulaire_.champs[k];
        auto* saisie = k < saisies_.size() ? saisies_[k].get() : nullptr;
        // A field that has no entry box, hidden or not yet drawn, sends the value read from the
        // page.
        req.form.push_back({c.nom, saisie ? saisie->text() : c.valeur});
    }
    if (formulaire_.methode == "post") {
        req.method = platform::HttpMethod::PostForm;
        req.url = action;
    } else {
        std::string requete;
        for (const auto& f : req.form)
            requete += (requete.empty() ? "" : "&") + EncodageURL::Encoder(f.name) + "=" + EncodageURL::Encoder(f.value);
        req.form.clear();
        const std::string sans = action.substr(0, action.find_first_of("?#"));
        req.url = sans + "?" + requete;
    }
    if (!LiensExternes::EstOuvrable(req.url)) {
        Logger::LogWarning("[HttpWebView] form not sent", req.url);
        return;
    }
    // Copied before the request is moved away on the next line; the answer is shown under this
    // address.
    urlEnvoi_ = req.url;
    pending_ = http_->send(std::move(req), platform::HttpCompletion::bind<&HttpWebView::formulaireRecu>(this));
}

// Unlike loaded, it does not call OnLoadComplete, neither on success nor on failure. A good answer
// takes the place of the page and its form.
void HttpWebView::formulaireRecu(const platform::HttpResponse& r) {
    pending_ = 0;
    if (!r.ok()) {
        // The page and what the player typed stay as they were.
        Logger::LogWarning("[HttpWebView] form answer not received", r.error.empty() ? std::to_string(r.status) : r.error);
        return;
    }
    Navigate(urlEnvoi_);
    body_ = r.body;
    title_ = TagText(body_, "title");
    formulaire_ = LireFormulaire(body_);
    afficherTexte();
    rafraichissement();
}

// A page that refreshes at once to a message address sends that message.
void HttpWebView::rafraichissement() {
    const std::string l = lower(body_);
    for (auto p = l.find("<meta"); p != std::string::npos; p = l.find("<meta", p + 1)) {
        const auto fin = l.find('>', p);
        if (fin == std::string::npos) return;
        const std::string_view balise = std::string_view(body_).substr(p, fin - p + 1);
        // Other meta tags are passed over; the first refresh tag settles the matter, whether or
        // not it leads to a message.
        if (lower(Attribut(balise, "http-equiv")) != "refresh") continue;
        const std::string contenu = Attribut(balise, "content");
        // Found in a lowered copy and cut from the original, so "URL=" works too and the message
        // keeps its case.
        const auto u = lower(contenu).find("url=");
        if (u == std::string::npos) return;
        std::string cible = contenu.substr(u + 4);
        while (!cible.empty() && blanc(cible.front())) cible.erase(0, 1);
        // A refresh towards an ordinary address is not followed; the page stays as it is.
        if (lower(cible).rfind(SCHEMA_MESSAGES, 0) == 0) envoyerMessage(cible);
        return;
    }
}

// --- links

void HttpWebView::lienClique(const std::string& id, const std::string&) { SuivreLien(id); }

// The order of the tests matters. Message links are taken out first, so they are not judged as web
// addresses or requested. The others are made absolute before the check, so a relative link is
// judged by the address it really leads to.
void HttpWebView::SuivreLien(const std::string& href) {
    if (href.empty() || href.front() == '#') return;  // the same page
    if (lower(href).rfind(SCHEMA_MESSAGES, 0) == 0) {
        envoyerMessage(href);
        return;
    }
    const std::string adresse = Resoudre(url_, href);
    if (!LiensExternes::EstOuvrable(adresse)) {
        Logger::LogWarning("[HttpWebView] link not followed", href);
        return;
    }
    // The page stays in place when links open outside; otherwise the target is loaded here and
    // replaces it.
    if (linksExternal) {
        LiensExternes::Ouvrir(adresse);
        return;
    }
    Load(adresse);
}

// The link must start with SCHEMA_MESSAGES, in any case, as both callers check; that many
// characters are cut off unseen. What follows is a path and a query: "close/?id=7&x" gives the
// path "close" with id set to "7" and x set to an empty string.
void HttpWebView::envoyerMessage(const std::string& lien) {
    std::string reste = lien.substr(SCHEMA_MESSAGES.size());
    std::map<std::string, std::string> args;
    std::string chemin = reste;
    if (const auto q = reste.find('?'); q != std::string::npos) {
        chemin = reste.substr(0, q);
        std::string_view requete(reste);
        requete.remove_prefix(q + 1);
        while (!requete.empty()) {
            const auto et = requete.find('&');
            const std::string_view paire = requete.substr(0, et);
            const auto egal = paire.find('=');
            // Pairs are split before they are decoded, so an encoded "&" or "=" remains part of
            // its key or value. Pairs with an empty key are dropped, and a repeated key keeps its
            // last value.
            const std::string cle = EncodageURL::Decoder(paire.substr(0, egal));
            if (!cle.empty())
                args[cle] = egal == std::string_view::npos ? "" : EncodageURL::Decoder(paire.substr(egal + 1));
            if (et == std::string_view::npos) break;
            requete.remove_prefix(et + 1);
        }
    }
    while (!chemin.empty() && chemin.back() == '/') chemin.pop_back();
    // Trailing slashes were removed before this decoding, so an encoded slash at the end of the
    // path survives.
    SendMessageFrom(url_, EncodageURL::Decoder(chemin), std::move(args));
}

// Makes an address absolute from the page it stands in. href must not be empty, since its first
// character is read; the callers deal with the empty case before coming here.
std::string HttpWebView::Resoudre(const std::string& base, const std::string& href) {
    // An address with its own scheme ("https:", "javascript:", ...) stands as it is.
    std::size_t n = 0;
    while (n < href.size() && (std::isalnum(static_cast<unsigned char>(href[n])) || href[n] == '+' ||
                               href[n] == '-' || href[n] == '.'))
        ++n;
    // The scan stops at the first character a scheme cannot hold, so "img/a:b" stops at its slash
    // and is treated as relative.
    if (n > 0 && n < href.size() && href[n] == ':' && std::isalpha(static_cast<unsigned char>(href[0]))) return href;
    const auto schema = base.find("://");
    if (schema == std::string::npos) return href;
    const auto debutChemin = base.find_first_of("/?#", schema + 3);
    const std::string origine = base.substr(0, debutChemin);
    std::string chemin = debutChemin == std::string::npos ? "/" : base.substr(debutChemin);
    chemin = chemin.substr(0, chemin.find_first_of("?#"));
    if (chemin.empty()) chemin = "/";
    if (href.rfind("//", 0) == 0) return base.substr(0, schema + 1) + href;
    if (href.front() == '/') return origine + href;
    if (href.front() == '?') return origine + chemin + href;
    return origine + chemin.substr(0, chemin.rfind('/') + 1) + href;
}

// --- page text

std::string HttpWebView::TexteRiche(std::string_view html) {
    // Walks the body once, copying text, swapping known tags for label markup and skipping the
    // rest. Positions are shared between html and this lowered copy. Without a body tag the whole
    // input is read.
    const std::string l = lower(html);
    std::size_t debut = 0, fin = html.size();
    if (const auto b = l.find("<body"); b != std::string::npos) {
        const auto g = l.find('>', b);
        debut = g == std::string::npos ? html.size() : g + 1;
        if (const auto e = l.find("</body", debut); e != std::string::npos) fin = e;
    }
    std::string out;
    bool espace = false;
    for (std::size_t i = debut; i < fin;) {
        const char c = html[i];
        if (c != '<') {
            if (blanc(c)) {
                // Blanks are only noted here and written as one space before the next character,
                // so runs shrink to one and none appears at the start of the text or right after a
                // break.
                espace = true;
            } else {
                if (espace && !out.empty() && !finitParSaut(out)) out += ' ';
                espace = false;
                out += c;
            }
            ++i;
            continue;
        }
        if (l.compare(i, 4, "<!--") == 0) {
            const auto e = l.find("-->", i + 4);
            // An unclosed comment hides the rest of the page.
            i = e == std::string::npos ? fin : e + 3;
            continue;
        }
        std::size_t j = i + 1;
        const bool fermante = j < fin && html[j] == '/';
        if (fermante) ++j;
        std::size_t k = j;
        while (k < fin && std::isalnum(static_cast<unsigned char>(html[k]))) ++k;
        if (k == j) {  // not a tag: a lone "<"
            if (espace && !out.empty() && !finitParSaut(out)) out += ' ';
            espace = false;
            out += c;
            ++i;
            continue;
        }
        const std::string nom = l.substr(j, k - j);
        const auto g = l.find('>', k);
        const std::size_t apres = g == std::string::npos ? fin : g + 1;
        if (!fermante && cache(nom)) {
            // Starts after the opening tag and skips everything up to the end of the closing one,
            // nested tags included.
            const auto e = l.find("</" + nom, apres);
            const auto g2 = e == std::string::npos ? std::string::npos : l.find('>', e);
            i = g2 == std::string::npos ? fin : g2 + 1;
            continue;
        }
        if (nom == "a") {
            // Kept as it stands: the HTML conversion turns it into a link, its
            // underline starting at its first word.
            if (espace && !out.empty() && !finitParSaut(out) && !fermante) out += ' ';
            // A space pending at a closing link tag is kept and written after it, so the underline
            // does not run on under the space.
            if (!fermante) espace = false;
            out.append(html.substr(i, apres - i));
            i = apres;
            continue;
        }
        // A pending space is written before the next word, inside the tag: the
        // text layout narrows a space that ends a styled run.
        if (bloc(nom) && !fermante) paragraphe(out);
        // An item starts on its own line, unless it comes first or a break is already there.
        if (nom == "li" && !fermante && !out.empty() && !finitParSaut(out)) out += "<br>";
        for (const auto& r : RENDUS)
            if (nom == r.nom) {
                out += fermante ? r.ferme : r.ouvre;
                break;
            }
        // Closing markup is written before the paragraph break, just as the break before a block
        // precedes its opening markup; the breaks thus stay outside the styled run.
        if (bloc(nom) && fermante) paragraphe(out);
        if (bloc(nom) || nom == "br" || nom == "li") espace = false;
        i = apres;
    }
    while (finitParSaut(out)) out.resize(out.size() - 4);
    // Entities are decoded last, so the characters they produce are not read as tags by the
    // conversion.
    return HTML2TMP::DecodeHtmlChars(HTML2TMP::FromHtmlToTMPMarkup(out, COULEUR_LIENS));
}

// Gives the raw text between the first such tag and its closing tag, in its original case and with
// entities left encoded. A missing or unclosed tag gives an empty string.
std::string HttpWebView::TagText(const std::string& html, const std::string& tag) {
    const std::string l = lower(html);
    auto a = l.find("<" + tag);
    if (a == std::string::npos) return "";
    a = l.find('>', a);
    if (a == std::string::npos) return "";
    const auto b = l.find("</" + tag, a + 1);
    if (b == std::string::npos) return "";
    return html.substr(a + 1, b - a - 1);
}

// The name must be given in lower case, as it is sought in the lowered page, and the attributes
// must be written with double quotes. Their order in the tag does not matter.
std::string HttpWebView::MetaContent(const std::string& html, const std::string& name) {
    const std::string l = lower(html);
    const std::string cle = "name=\"" + name + "\"";
    for (auto p = l.find("<meta"); p != std::string::npos; p = l.find("<meta", p + 1)) {
        const auto fin = l.find('>', p);
        if (fin == std::string::npos) return "";
        const auto n = l.find(cle, p);
        // A match beyond this tag's end belongs to a later tag, so the search moves on.
        if (n == std::string::npos || n > fin) continue;
        const auto c = l.find("content=\"", p);
        if (c == std::string::npos || c > fin) return "";
        // Nine is the length of the text searched for just above, up to and including its quote.
        const auto debut = c + 9;
        const auto q = html.find('"', debut);
        if (q == std::string::npos || q > fin) return "";
        return html.substr(debut, q - debut);
    }
    return "";
}
