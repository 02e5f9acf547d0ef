/*
 * Defines the two cipher alphabets and the checks that tell whether a pair can serve, along with
 * the loopback switch and the attribution key lookup. ProblemesAlphabets gathers every problem
 * instead of stopping at the first, so VerifierAuDemarrage can log them all in one start. Taking
 * the alphabets as parameters lets the same checks run on pairs other than the built-in one.
 */
#include "net/Settings.h"

#include <atomic>
#include <cstdlib>
#include <unordered_set>

#include "platform/Log.h"

namespace {
// Printable ASCII, six signs and the Latin-1 letters, in the order of the protocol.
constexpr char16_t kComplet[] = u"Tk9jfE\u00F1WnUt\u00C8M;\u00D9\u00DEs\u00CAid\u00EA\u00FA\u00E6%N\u00F7\u00D4a\u00FB\")!.\u00FD\u00C3}I46\u00F0\u00EC \u00C7\u00C0\u00A3w/l\u00E3(z\u00CF\u00F2\u00A5\u00DA\u00D3O\u00C9\u00E4\u00F9#^V|v*\u00D5=\u00E2\u00A1\u00EB\u00DB\u00FEH\u00EDp\u00D2GF\u00FC\u00E7CQ\u00FF2-{\u00CCh,\u00CDX\u00F3'\u00C6D5\u00CBrA[L3PS@\u00A6\u00C2\u00DC&7\u00F4_\u00E0\u00D8\u00D1+\u00EE\u00E9J\u00F5mcx\u00A2:\u00E8q\u00DFB\u00C5e]$\u00E1y\u00D6\u00F6\u00DD\u00D70K\u00D0\u00CEu\u00F8Rb<\u00A4\u00E5Z\u00C1o\\8`\u00C4gY>~\u00EF1?";
// Digits, capitals and lower-case letters but "l" and "o", in the order of the protocol.
constexpr char16_t kLimite[] = u"7k2yGRpFeNOhiXrQT4ngIPDu3mH0CdYqf1sjxbAK8wzv9cZtW5VUMSa6JBLE";

// Atomic, so that one thread may set the switch while another reads it.
std::atomic<bool> gHttpLoopback{false};

// Refuses control characters, the byte order mark and its swapped form, U+FFFF, and surrogates,
// since a surrogate standing alone has no valid UTF-8 form.
bool uniteAbimee(char16_t u) {
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFEFF || u == 0xFFFE ||
           u == 0xFFFF;
}

std::string nomUnite(char16_t u) {
    static const char* hex = "0123456789ABCDEF";
    std::string s = "U+";
    // Takes four bits at a time from the highest, leading zeros kept: 0x00F1 gives "U+00F1".
    for (int shift = 12; shift >= 0; shift -= 4) s += hex[(u >> shift) & 0xF];
    return s;
}

void verifierUn(std::u16string_view a, std::size_t taille, const char* nom, std::vector<std::string>& out) {
    if (a.size() != taille)
        out.push_back(std::string(nom) + ": " + std::to_string(a.size()) + " symbols instead of " + std::to_string(taille));
    // Each unit after its first occurrence is reported, so a symbol present three times gives two
    // messages. A wrong size does not prevent these checks.
    std::unordered_set<char16_t> vus;
    for (char16_t u : a) {
        if (uniteAbimee(u)) out.push_back(std::string(nom) + ": unit " + nomUnite(u) + " does not survive transport");
        if (!vus.insert(u).second) out.push_back(std::string(nom) + ": unit " + nomUnite(u) + " appears twice");
    }
}

bool contient(std::u16string_view a, char16_t u) { return a.find(u) != std::u16string_view::npos; }
}  // namespace

// The literal's closing zero is part of the array but not a symbol, hence the minus one: 60
// symbols take 61 units, or 122 bytes, and 122 / 2 - 1 gives 60.
const std::u16string_view Settings::ALPHABET_COMPLET{kComplet, sizeof(kComplet) / sizeof(char16_t) - 1};
const std::u16string_view Settings::ALPHABET_LIMITE{kLimite, sizeof(kLimite) / sizeof(char16_t) - 1};

bool Settings::AutoriserHttpLoopback() { return gHttpLoopback.load(); }
void Settings::SetAutoriserHttpLoopback(bool autoriser) { gHttpLoopback.store(autoriser); }

std::vector<std::string> Settings::ProblemesAlphabets(std::u16string_view complet, std::u16string_view limite) {
    std::vector<std::string> out;
    verifierUn(complet, TAILLE_ALPHABET_COMPLET, "full alphabet", out);
    verifierUn(limite, TAILLE_ALPHABET_LIMITE, "limited alphabet", out);
    if (!contient(complet, u'{')) out.push_back("full alphabet: no \"{\"");
    // The empty test must come first, as complet[0] may not be read on an empty view.
    if (!complet.empty() && complet[0] >= u'0' && complet[0] <= u'9')
        out.push_back("full alphabet: a digit comes first, so some keys would leave \"{\" in place");
    for (char16_t c = u'0'; c <= u'9'; ++c)
        if (!contient(complet, c)) out.push_back("full alphabet: digit " + std::string(1, char(c)) + " missing");
    for (char16_t c = u'0'; c <= u'9'; ++c)
        if (!contient(limite, c)) out.push_back("limited alphabet: digit " + std::string(1, char(c)) + " missing");
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        if (!contient(limite, c)) out.push_back("limited alphabet: letter " + std::string(1, char(c)) + " missing");
    return out;
}

bool Settings::VerifierAuDemarrage() {
    auto problemes = ProblemesAlphabets(ALPHABET_COMPLET, ALPHABET_LIMITE);
    for (const auto& p : problemes) platform::logLine(platform::LogLevel::Error, "[Settings] " + p);
    return problemes.empty();
}

std::string Settings::CleAttribution() {
    // A variable set to an empty text counts as unset. The text is copied into the returned
    // string, so later changes to the environment do not touch it.
    if (const char* cle = std::getenv("ZF_ATTRIBUTION_KEY"); cle && *cle) return cle;
    return "qJ7vXk2mT9pLw4sRn8hZcB";  // a stand-in until the real key is configured
}
