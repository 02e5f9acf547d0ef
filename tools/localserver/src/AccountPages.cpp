/*
 * Builds the account pages as HTML strings: the profile form, the message form, their answers and
 * the page for a visitor without a session. Nothing is kept between calls: each page looks up its
 * words with mots(), opens with head() and appends its own body and closing tags. The text of
 * ProfileRefusal or MessageRefusal fits the erreur of the matching form, which shows it above the
 * fields. Records, typed fields, errors and addresses pass through Escape, while the constant
 * words of kMots are mostly written in as they are.
 */
#include "AccountPages.h"

#include "HtmlEscape.h"

#include "net/EncodageURL.h"

namespace localserver {

namespace {

// An empty string counts as blank too, since the search then finds nothing. Only spaces and tabs
// are skipped, so a line break counts as content.
bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

// Leaves body open, so each caller has to end with the closing body and html tags. The three
// arguments go in unescaped: titre and fermeture come from constants, and extra is markup whose
// values the caller has already escaped.
std::string head(const std::string& titre, const std::string& fermeture, const std::string& extra = "") {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"stub-close-answer\" content=\"" +
           fermeture + "\">" + extra + "<title>" + titre + "</title></head><body>";
}

// The pages' words in the four languages of the game's text tables.
struct Mots {
    // kMots fills these members by position and they are nearly all plain strings, so a new or
    // moved member needs the same change in all four entries. A swapped pair would still compile
    // and show the wrong words.
    const char* langue;
    const char* profil;
    const char* profilIntro;
    const char* champs[8];  // in the order of kProfileFields
    const char* enregistrer;
    const char* sansPrenom;
    const char* sansNom;
    const char* sansEmail;
    const char* profilEnregistre;
    const char* profilAJour;
    const char* retourJeu;
    const char* ecrire;
    const char* ecrireIntro;
    const char* sujet;
    const char* message;
    const char* envoyer;
    const char* tropCourt;
    const char* envoye;
    const char* envoyeTexte;
    const char* retourMessagerie;
    const char* horsJeu;
};

// English has to stay first, because mots() falls back to entry 0.
constexpr Mots kMots[] = {
    {"en", "My profile", "Your name and address let us send you the gifts you win.",
     {"First name", "Last name", "E-mail", "Address", "Address (more)", "Postcode", "Town", "Mobile phone"}, "Save",
     "Please give your first name.", "Please give your last name.", "Please give a valid e-mail address.",
     "Profile saved", "Thank you, your profile is up to date.", "Back to the game", "Write to us",
     "Our team answers in your mailbox.", "Subject", "Your message", "Send",
     "Please write a subject of 4 characters and a message of 10 at least.", "Message sent",
     "Thank you, we have your message. The answer will come to your mailbox.", "Back to the mailbox",
     "Open this page from the game to use it."},
    {"fr", "Mon profil", "Vos nom et adresse nous permettent de vous envoyer les cadeaux que vous gagnez.",
     {"Prénom", "Nom", "E-mail", "Adresse", "Complément d'adresse", "Code postal", "Ville", "Téléphone mobile"},
     "Enregistrer", "Merci d'indiquer votre prénom.", "Merci d'indiquer votre nom.",
     "Merci d'indiquer une adresse e-mail valide.", "Profil enregistré", "Merci, votre profil est à jour.",
     "Retour au jeu", "Nous écrire", "Notre équipe vous répond dans votre messagerie.", "Sujet", "Votre message",
     "Envoyer", "Merci d'écrire un sujet de 4 caractères et un message de 10 au moins.", "Message envoyé",
     "Merci, nous avons bien reçu votre message. La réponse arrivera dans votre messagerie.",
     "Retour à la messagerie", "Ouvrez cette page depuis le jeu pour l'utiliser."},
    {"de", "Mein Profil", "Mit deinem Namen und deiner Adresse können wir dir die gewonnenen Geschenke schicken.",
     {"Vorname", "Nachname", "E-Mail", "Adresse", "Adresszusatz", "Postleitzahl", "Ort", "Handynummer"}, "Speichern",
     "Bitte gib deinen Vornamen an.", "Bitte gib deinen Nachnamen an.", "Bitte gib eine gültige E-Mail-Adresse an.",
     "Profil gespeichert", "Danke, dein Profil ist auf dem neuesten Stand.", "Zurück zum Spiel", "Schreib uns",
     "Unser Team antwortet in deinem Postfach.", "Betreff", "Deine Nachricht", "Senden",
     "Bitte schreib einen Betreff mit mindestens 4 Zeichen und eine Nachricht mit mindestens 10.",
     "Nachricht gesendet", "Danke, wir haben deine Nachricht erhalten. Die Antwort kommt in dein Postfach.",
     "Zurück zum Postfach", "Öffne diese Seite im Spiel, um sie zu nutzen."},
    {"it", "Il mio profilo", "Nome e indirizzo ci permettono di inviarti i regali che vinci.",
     {"Nome", "Cognome", "E-mail", "Indirizzo", "Indirizzo (altro)", "CAP", "Città", "Cellulare"}, "Salva",
     "Indica il tuo nome.", "Indica il tuo cognome.", "Indica un indirizzo e-mail valido.", "Profilo salvato",
     "Grazie, il tuo profilo è aggiornato.", "Torna al gioco", "Scrivici",
     "Il nostro team ti risponde nella tua casella di posta.", "Oggetto", "Il tuo messaggio", "Invia",
     "Scrivi un oggetto di almeno 4 caratteri e un messaggio di almeno 10.", "Messaggio inviato",
     "Grazie, abbiamo ricevuto il tuo messaggio. La risposta arriverà nella tua casella di posta.",
     "Torna alla posta", "Apri questa pagina dal gioco per usarla."},
};

// A language the pages are not written in reads them in English.
const Mots& mots(const std::string& langue) {
    // The code must match exactly: "fr" finds French, but "FR" or "fr-FR" falls through to
    // English.
    for (const auto& m : kMots)
        if (langue == m.langue) return m;
    return kMots[0];
}

// Input types by field index, in step with kProfileFields and Mots::champs: index 2 is "email" in
// this table, "email" in the field names and "E-mail" in the English words.
constexpr const char* kTypes[8] = {"text", "text", "email", "text", "text", "text", "text", "text"};

// A missing key and a value that is not a string both give "", so a postcode stored as a number
// shows as an empty field.
std::string valeur(const platform::Json& fiche, const char* k) {
    const auto it = fiche.find(k);
    return it != fiche.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Each name is both the key read from the record and the name of the posted input. ProfileRefusal
// looks up "prenom", "nom" and "email" by literal, so renaming one here means changing it there as
// well.
const char* const AccountPages::kProfileFields[8] = {"prenom", "nom", "email", "adresse_1",
                                                    "adresse_2", "cp", "ville", "tel_mobile"};

std::string AccountPages::Escape(const std::string& s) { return HtmlEscape(s); }

// The form posts to action, and each input carries the record's current value, so fields left
// untouched are sent back along with the edited ones.
std::string AccountPages::ProfileForm(const platform::Json& fiche, const std::string& action, const std::string& erreur,
                                      const std::string& langue) {
    const Mots& m = mots(langue);
    std::string h = head(m.profil, "close_profil") + "<h1>" + m.profil + "</h1>";
    h += std::string("<p>") + m.profilIntro + "</p>";
    if (!erreur.empty()) h += "<p><b>" + Escape(erreur) + "</b></p>";
    h += "<form method=\"post\" action=\"" + Escape(action) + "\">";
    for (std::size_t i = 0; i < 8; ++i) {
        const char* nom = kProfileFields[i];
        // valeur() searches an object, hence the test first: a record that is not an object gives
        // eight empty inputs.
        h += std::string("<input type=\"") + kTypes[i] + "\" name=\"" + nom + "\" title=\"" + m.champs[i] +
             "\" value=\"" + Escape(fiche.is_object() ? valeur(fiche, nom) : std::string()) + "\">";
    }
    h += std::string("<button type=\"submit\">") + m.enregistrer + "</button></form></body></html>";
    return h;
}

// Checks run in the form's order and the first failure is the one reported. Address, postcode,
// town and phone are optional and are not looked at.
std::string AccountPages::ProfileRefusal(const Champs& champs, const std::string& langue) {
    const Mots& m = mots(langue);
    // A field that was not posted reads as "", so it is refused just like one left empty.
    const auto v = [&](const char* k) {
        const auto it = champs.find(k);
        return it == champs.end() ? std::string() : it->second;
    };
    if (blank(v("prenom"))) return m.sansPrenom;
    if (blank(v("nom"))) return m.sansNom;
    // Only the presence of an @ is asked for: "a@b" passes and "a.b" is refused.
    if (v("email").find('@') == std::string::npos) return m.sansEmail;
    return "";
}

std::string AccountPages::ProfileSaved(const platform::Json& maj, int bonus, const std::string& langue) {
    const Mots& m = mots(langue);
    platform::Json donnees{{"maj", maj}};
    // With a bonus of 5 the game receives "bonus_recu": 5 beside "maj"; with 0 or less the key is
    // left out altogether.
    if (bonus > 0) donnees["bonus_recu"] = bonus;
    const std::string data = donnees.dump();
    // Two layers of encoding are needed: the URL encoding keeps the JSON's quotes and braces from
    // breaking the query, then Escape makes the whole link fit inside the meta tag's attribute.
    const std::string lien = "zanfora://valider?data=" + EncodageURL::Encoder(data);
    // The refresh has no delay, so the game gets the data without a click. The link in the body
    // carries no data and only leads back to the game.
    return head(m.profilEnregistre, "close_profil",
                "<meta http-equiv=\"refresh\" content=\"0; url=" + Escape(lien) + "\">") +
           "<h1>" + m.profilEnregistre + "</h1><p>" + m.profilAJour + "</p><p><a href=\"zanfora://fermer\">" +
           m.retourJeu + "</a></p></body></html>";
}

// champs refills the form with what the player typed, so a refused message is not lost; an empty
// map gives an empty form.
std::string AccountPages::MessageForm(const std::string& action, const Champs& champs, const std::string& erreur,
                                      const std::string& langue) {
    const Mots& m = mots(langue);
    const auto v = [&](const char* k) {
        const auto it = champs.find(k);
        return it == champs.end() ? std::string() : it->second;
    };
    std::string h = head(m.ecrire, "close_messagerie") + "<h1>" + m.ecrire + "</h1>";
    h += std::string("<p>") + m.ecrireIntro + "</p>";
    if (!erreur.empty()) h += "<p><b>" + Escape(erreur) + "</b></p>";
    h += "<form method=\"post\" action=\"" + Escape(action) + "\">";
    h += std::string("<input type=\"text\" name=\"sujet\" title=\"") + m.sujet + "\" value=\"" + Escape(v("sujet")) +
         "\">";
    // A textarea holds its value between its tags, not in an attribute. Escape keeps a typed
    // closing tag from ending the field early.
    h += std::string("<textarea name=\"message\" title=\"") + m.message + "\">" + Escape(v("message")) + "</textarea>";
    h += std::string("<button type=\"submit\">") + m.envoyer + "</button></form></body></html>";
    return h;
}

// Makes no check itself: the caller decides that the message is too short. The minimums of 4 and
// 10 appear here only inside the kMots sentences, so those must follow any change of the limits.
std::string AccountPages::MessageRefusal(const std::string& langue) { return mots(langue).tropCourt; }

// Unlike ProfileSaved this page has no refresh: the player returns to the mailbox through the
// link.
std::string AccountPages::MessageSent(const std::string& langue) {
    const Mots& m = mots(langue);
    return head(m.envoye, "close_messagerie") + "<h1>" + m.envoye + "</h1><p>" + m.envoyeTexte +
           "</p><p><a href=\"zanfora://closeSendMessage\">" + m.retourMessagerie + "</a></p></body></html>";
}

// profil chooses both the title and the close answer, so the page closes like the form it stands
// in for.
std::string AccountPages::SignedOut(bool profil, const std::string& langue) {
    const Mots& m = mots(langue);
    const std::string titre = profil ? m.profil : m.ecrire;
    return head(titre, profil ? "close_profil" : "close_messagerie") + "<h1>" + Escape(titre) + "</h1><p>" + m.horsJeu +
           "</p></body></html>";
}

}  // namespace localserver
