#include "app/LocaleParser.h"

#include <algorithm>
#include <charconv>

#include "app/GameController.h"
#include "foundation/HTML2TMP.h"
#include "foundation/SetTimeout.h"
#include "foundation/Texte.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"
#include "net/RetourServeur.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

void remplacer(std::string& s, std::string_view quoi, std::string_view par) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    for (std::size_t p; (p = s.find(quoi, i)) != std::string::npos; i = p + quoi.size()) {
        out.append(s, i, p - i);
        out.append(par);
    }
    out.append(s, i, std::string::npos);
    s = std::move(out);
}

bool blanc(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// An integer with an optional sign and white space around it.
std::optional<int> lireCle(std::string cle) {
    remplacer(cle, "\r", "");
    remplacer(cle, "\n", "");
    remplacer(cle, LocaleParser::_startKey, "");
    std::size_t a = 0, b = cle.size();
    while (a < b && blanc(cle[a])) ++a;
    while (b > a && blanc(cle[b - 1])) --b;
    if (a < b && cle[a] == '+') ++a;
    if (a == b) return std::nullopt;
    int v = 0;
    const auto r = std::from_chars(cle.data() + a, cle.data() + b, v);
    if (r.ec != std::errc() || r.ptr != cle.data() + b) return std::nullopt;
    return v;
}

// One segment into the table; a segment that is no record is skipped.
void lireSegment(std::string_view segment, std::map<int, std::string>& table) {
    while (!segment.empty() && (segment.back() == '\r' || segment.back() == '\n')) segment.remove_suffix(1);
    const auto egal = segment.find('=');
    if (egal == std::string_view::npos) return;
    const auto cle = lireCle(std::string(segment.substr(0, egal)));
    if (!cle) return;
    std::string valeur(segment.substr(egal + 1));
    remplacer(valeur, "\r\n", "<br>");
    remplacer(valeur, "\r", "<br>");
    remplacer(valeur, "\n", "<br>");
    table[*cle] = HTML2TMP::FromHtmlToTMPMarkup(valeur);
}

// The scan over a text: calls f(segment) for each segment in file order.
class Scanner {
public:
    explicit Scanner(std::string_view raw) : data_(std::string(raw) + std::string(LocaleParser::_startKey) + "\r\n#") {
        pos_ = data_.find(LocaleParser::_startKey);
    }
    // The next segment, or nothing when no further marker closes one.
    std::optional<std::string_view> next() {
        if (pos_ == std::string::npos) return std::nullopt;
        const std::size_t debut = pos_ + LocaleParser::_startKey.size();
        if (debut > data_.size()) return std::nullopt;
        const auto a = data_.find(LocaleParser::_startKey, debut);
        const auto b = data_.find(LocaleParser::_commentKey, debut);
        const auto fin = std::min(a, b);
        if (fin == std::string::npos) {
            pos_ = fin;
            return std::nullopt;
        }
        pos_ = fin;
        return std::string_view(data_).substr(debut, fin - debut);
    }

private:
    std::string data_;
    std::size_t pos_;
};

std::string texteDuTableau(int id) { return ModelTexte::GetTexte(id).value_or(std::string()); }

}  // namespace

void LocaleParser::Awake() {
    if (Instance && Instance != this) {
        platform::Engine::current().destroy(&gameObject());
        return;
    }
    Instance = this;
    // Foundation's formatters read their words through the text table.
    Texte::SetTextLookup(&texteDuTableau);
}

void LocaleParser::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::map<int, std::string> LocaleParser::Parse(std::string_view rawData) {
    std::map<int, std::string> table;
    Scanner scan(rawData);
    while (auto seg = scan.next()) lireSegment(*seg, table);
    return table;
}

// One read in progress: its scan and how many segments it has read.
struct LocaleParser::Lecture {
    explicit Lecture(std::string_view raw) : scan(raw) {}
    Scanner scan;
    int segments = 0;
    // Reads up to one frame's worth; true once no further marker is found.
    bool etape(std::map<int, std::string>* table) {
        for (int i = 0; i < LocaleParser::SEGMENTS_PAR_FRAME; ++i) {
            auto seg = scan.next();
            if (!seg) return true;
            ++segments;
            if (table) lireSegment(*seg, *table);
        }
        return false;
    }
};

void LocaleParser::ParseLocaleStep(const std::shared_ptr<Lecture>& lecture) {
    // Each read writes into the table in force at the moment.
    if (!lecture->etape(_textes.get())) {
        // The rest on the next frame, as long as the parser's object lives.
        SetTimeout::Add(platform::Callback::lambda(Instance, [lecture] { ParseLocaleStep(lecture); }), 0.f);
        return;
    }
    _callLocaleChanged();
}

void LocaleParser::lancerLecture(std::string raw) {
    if (!platform::Engine::currentOrNull()) {
        // No frame loop: read all at once.
        _textes = std::make_shared<std::map<int, std::string>>(Parse(raw));
        _callLocaleChanged();
        return;
    }
    // The table is replaced at once, before any record is read.
    _textes = std::make_shared<std::map<int, std::string>>();
    ParseLocaleStep(std::make_shared<Lecture>(raw));
}

void LocaleParser::LoadLocaleSTR(std::string datas) { lancerLecture(std::move(datas)); }

void LocaleParser::LoadLocale(const std::string& url, bool force) {
    if (!force && url == _url) return;
    _url_loading = url.find("http") != std::string::npos ? url : ParamServeur::URL_BASE + url;
    if (!txtLoader) txtLoader = new RawLoader();
    const auto fin = RawLoader::OnComplete::bindStatic<&LocaleParser::TxtLoadComplete>();
    txtLoader->Remove(fin);
    txtLoader->AddToLoad(_url_loading, fin, {}, true, false, true);
}

void LocaleParser::TxtLoadComplete(const std::optional<std::string>& texte) {
    if (!texte) {
        GameController::ResetGameFromError(RetourServeur::DECO);
        return;
    }
    _url = _url_loading;
    lancerLecture(*texte);
}

void LocaleParser::SetLocale(std::map<int, std::string> textes, std::string url) {
    _textes = std::make_shared<std::map<int, std::string>>(std::move(textes));
    _url = std::move(url);
    // A table set before the parser's object wakes (tools, offscreen screens)
    // still gives the formatters their unit words.
    Texte::SetTextLookup(&texteDuTableau);
    _callLocaleChanged();
}

std::optional<std::string> LocaleParser::GetText(int index) { return TableTextes::Texte(index); }

void LocaleParser::AddListener(const platform::Callback& callback) { callbacks.push_back(callback); }

void LocaleParser::RemoveListener(const platform::Callback& callback) {
    if (auto it = std::find(callbacks.begin(), callbacks.end(), callback); it != callbacks.end()) callbacks.erase(it);
}

void LocaleParser::RemoveListeners() { callbacks.clear(); }

void LocaleParser::_callLocaleChanged() {
    // Listeners added or removed during the calls count from the next time.
    std::vector<platform::Callback> instantane;
    for (const auto& c : callbacks)
        if (c.alive()) instantane.push_back(c);
    for (const auto& c : instantane) c();
}

void LocaleParser::ResetForTesting() {
    delete txtLoader;
    txtLoader = nullptr;
    _url_loading.clear();
    callbacks.clear();
    _textes.reset();
    _url.clear();
}
