/*
 * Builds a share post from a feed type and turns it into a link. FromType picks a row of texts and
 * a picture by the type's number and fills in the replacement pairs; link() then puts the stored
 * fields into a query string. The text tables, the addresses and the player's id are globals read
 * at the time of each call, so they must be loaded before.
 */
#include "social/ModelFBFeed.h"

#include <algorithm>

#include "foundation/Texte.h"
#include "net/ModelJoueur.h"
#include "net/ModelTexte.h"
#include "net/ParamServeur.h"

namespace {

// A negative id stands for a row without text, and an id for which GetTexte returns nothing also
// starts from an empty text.
std::string texteFeed(int id, const std::vector<std::string>& replace, const std::vector<std::string>& by) {
    if (id < 0) return "";
    return Texte::ReplaceFeed(ModelTexte::GetTexte(id).value_or(""), replace, by, true);
}

}  // namespace

std::string ModelFBFeed::TypeToString(TypeFeed type) {
    switch (type) {
        case TypeFeed::FEED_HI_SCORE: return "Hi_Score";
        case TypeFeed::FEED_GAIN_TIRELIRE: return "Gain_Tirelire";
        case TypeFeed::FEED_GAIN_CADEAU: return "Gain_Cadeau";
        case TypeFeed::FEED_AMI_SINCERE: return "Ami_Sincere";
        case TypeFeed::FEED_ACTIVATION_VIP: return "Activation_VIP";
        case TypeFeed::FEED_COMBO_7: return "Mega_Combo_1";
        case TypeFeed::FEED_COMBO_8: return "Mega_Combo_2";
        case TypeFeed::FEED_COMBO_9: return "Mega_Combo_3";
        case TypeFeed::AUCUN: return "TYPE_INCONNU_AUCUN";
    }
    // A value with no case above keeps its number in the name, so that it can still be told apart.
    return "TYPE_INCONNU_" + std::to_string(static_cast<int>(type));
}

ModelFBFeed ModelFBFeed::FromType(TypeFeed type, const std::vector<std::string>& replace,
                                  const std::vector<std::string>& by) {
    const int dernier = static_cast<int>(ModelTexte::FACEBOOK_FEEDS_NAMES.size()) - 1;
    // With 8 rows, type 12 gives row 7 and a negative type gives row 0. Only the texts and the
    // picture follow this limit: f.type and f.reference keep the type that was asked for.
    const int row = std::clamp(static_cast<int>(type), 0, dernier);
    ModelFBFeed f;
    f.type = type;
    f.id = row;
    f.reference = TypeToString(type);
    f.name = texteFeed(ModelTexte::FACEBOOK_FEEDS_NAMES[row], replace, by);
    f.description = texteFeed(ModelTexte::FACEBOOK_FEEDS_DESCRIPTIONS[row], replace, by);
    // The list's first entry is the base address, the others one picture a row;
    // without a list there is no picture.
    const auto& images = ParamServeur::URL_IMAGES_FEED;
    if (images.size() >= 2) {
        // With a base and three pictures, rows 0 and 1 both take entry 1, row 3 takes entry 3 and
        // row 7 stays at entry 3. Entry 0 is the base and is never chosen.
        const std::size_t r = std::min<std::size_t>(static_cast<std::size_t>(std::max(row, 1)), images.size() - 1);
        std::vector<std::string> codes;
        // The replacements go into an address here, so they are encoded; the texts above take them
        // raw.
        for (const auto& v : by) codes.push_back(Texte::URLEncode(v));
        // A base relative to the game server is the server's, as for its other addresses.
        const std::string base = images[0].empty() ? images[0] : ParamServeur::AvecPrefixe(images[0]);
        f.picture = Texte::ReplaceFeed(base + images[r], replace, codes, true);
    }
    return f;
}

std::string ModelFBFeed::link() const {
    const std::string base =
        ParamServeur::URL_FB_FEED.empty() ? std::string() : ParamServeur::AvecPrefixe(ParamServeur::URL_FB_FEED);
    // A configured address that already has a query is continued with "&", since a second "?"
    // would not start a new one.
    std::string s = base + (base.find('?') == std::string::npos ? "?" : "&");
    s += "cpidfb=" + Texte::URLEncode(ModelJoueur::IDFB);
    s += "&type=" + Texte::URLEncode(reference);
    s += "&name=" + Texte::URLEncode(name);
    // The picture is itself an address whose replacements are already encoded. It is encoded once
    // more as a whole, or its own "&" would end this parameter early.
    s += "&picture=" + Texte::URLEncode(picture);
    s += "&caption=" + Texte::URLEncode(caption);
    s += "&description=" + Texte::URLEncode(description);
    return s;
}
