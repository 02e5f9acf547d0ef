#include "AccountPages.h"

#include "HtmlEscape.h"

#include "net/EncodageURL.h"

namespace localserver {

namespace {

bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

std::string head(const std::string& titre, const std::string& fermeture, const std::string& extra = "") {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"stub-close-answer\" content=\"" +
           fermeture + "\">" + extra + "<title>" + titre + "</title></head><body>";
}

struct Legende {
    const char* nom;
    const char* titre;
    const char* type;
};
constexpr Legende kLegendes[] = {
    {"prenom", "First name", "text"},         {"nom", "Last name", "text"},
    {"email", "E-mail", "email"},             {"adresse_1", "Address", "text"},
    {"adresse_2", "Address (more)", "text"}, {"cp", "Postcode", "text"},
    {"ville", "Town", "text"},                {"tel_mobile", "Mobile phone", "text"},
};

std::string valeur(const platform::Json& fiche, const char* k) {
    const auto it = fiche.find(k);
    return it != fiche.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const char* const AccountPages::kProfileFields[8] = {"prenom", "nom", "email", "adresse_1",
                                                    "adresse_2", "cp", "ville", "tel_mobile"};

std::string AccountPages::Escape(const std::string& s) { return HtmlEscape(s); }

std::string AccountPages::ProfileForm(const platform::Json& fiche, const std::string& action,
                                      const std::string& erreur) {
    std::string h = head("My profile", "close_profil") + "<h1>My profile</h1>";
    h += "<p>Your name and address let us send you the gifts you win.</p>";
    if (!erreur.empty()) h += "<p><b>" + Escape(erreur) + "</b></p>";
    h += "<form method=\"post\" action=\"" + Escape(action) + "\">";
    for (const auto& l : kLegendes)
        h += std::string("<input type=\"") + l.type + "\" name=\"" + l.nom + "\" title=\"" + l.titre + "\" value=\"" +
             Escape(fiche.is_object() ? valeur(fiche, l.nom) : std::string()) + "\">";
    h += "<button type=\"submit\">Save</button></form></body></html>";
    return h;
}

std::string AccountPages::ProfileRefusal(const Champs& champs) {
    const auto v = [&](const char* k) {
        const auto it = champs.find(k);
        return it == champs.end() ? std::string() : it->second;
    };
    if (blank(v("prenom"))) return "Please give your first name.";
    if (blank(v("nom"))) return "Please give your last name.";
    if (v("email").find('@') == std::string::npos) return "Please give a valid e-mail address.";
    return "";
}

std::string AccountPages::ProfileSaved(const platform::Json& maj) {
    const std::string data = platform::Json{{"maj", maj}}.dump();
    const std::string lien = "zanfora://valider?data=" + EncodageURL::Encoder(data);
    return head("Profile saved", "close_profil",
                "<meta http-equiv=\"refresh\" content=\"0; url=" + Escape(lien) + "\">") +
           "<h1>Profile saved</h1><p>Thank you, your profile is up to date.</p>"
           "<p><a href=\"zanfora://fermer\">Back to the game</a></p></body></html>";
}

std::string AccountPages::MessageForm(const std::string& action, const Champs& champs, const std::string& erreur) {
    const auto v = [&](const char* k) {
        const auto it = champs.find(k);
        return it == champs.end() ? std::string() : it->second;
    };
    std::string h = head("Write to us", "close_messagerie") + "<h1>Write to us</h1>";
    h += "<p>Our team answers in your mailbox.</p>";
    if (!erreur.empty()) h += "<p><b>" + Escape(erreur) + "</b></p>";
    h += "<form method=\"post\" action=\"" + Escape(action) + "\">";
    h += "<input type=\"text\" name=\"sujet\" title=\"Subject\" value=\"" + Escape(v("sujet")) + "\">";
    h += "<textarea name=\"message\" title=\"Your message\">" + Escape(v("message")) + "</textarea>";
    h += "<button type=\"submit\">Send</button></form></body></html>";
    return h;
}

std::string AccountPages::MessageSent() {
    return head("Message sent", "close_messagerie") +
           "<h1>Message sent</h1><p>Thank you, we have your message. The answer will come to your mailbox.</p>"
           "<p><a href=\"zanfora://closeSendMessage\">Back to the mailbox</a></p></body></html>";
}

std::string AccountPages::SignedOut(const std::string& titre, const std::string& fermeture) {
    return head(titre, fermeture) + "<h1>" + Escape(titre) +
           "</h1><p>Open this page from the game to use it.</p></body></html>";
}

}  // namespace localserver
