/*
 * Serves each player a mailbox held in memory and takes the mails players write. Every access goes
 * through boite, which creates and fills the box on first use, so a reply and an unread count
 * start from the same mails. getMessages lists, opens or marks mails and then adds the fresh
 * unread count; sendMessage checks lengths and stores what passes. Read marks live in the box and
 * do not go back to the fixtures.
 */
#include "MailActions.h"

#include "GameLogic.h"
#include "platform/Utf8.h"

namespace localserver {

using platform::Json;

namespace {
// Counts decoded characters, not bytes, so an accented letter weighs one: "été" is 3 although it
// takes 5 bytes in UTF-8. The loop relies on decode to move pos forward.
std::size_t caracteres(const std::string& s) {
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < s.size(); ++n) platform::utf8::decode(s, pos);
    return n;
}

bool drapeau(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

std::vector<MailActions::Mail>& MailActions::boite(long long idj) {
    auto [it, nouvelle] = boites_.try_emplace(idj);
    // An existing box is returned as it stands, even an empty one, so read marks last and the
    // mails are not added twice.
    if (!nouvelle) return it->second;
    // A player's mailbox is filled once, on first use, from the fixture's mails.
    if (fixtures_.home().value("mail", 0) <= 0) return it->second;
    const Json& mails = fixtures_.mail().value("mails", Json::array());
    if (!mails.is_array()) return it->second;
    int id = 100;
    for (const auto& m : mails) {
        if (!m.is_object()) continue;
        Mail mail;
        // Numbers start at 101 and follow the fixture's order; an entry that is not an object uses
        // up no number.
        mail.id = ++id;
        const auto texte = [&m](const char* k) {
            const auto f = m.find(k);
            return f != m.end() && f->is_string() ? f->get<std::string>() : std::string();
        };
        mail.sujet = texte("sujet");
        mail.contenu = texte("contenu");
        mail.heure = texte("heure_gain");
        const auto etat = m.find("etat");
        // Only the integer 0 means read. A missing or odd value leaves the mail unread.
        mail.lu = etat != m.end() && etat->is_number_integer() && etat->get<long long>() == 0;
        const auto dansListe = m.find("corps_dans_liste");
        // The body is in the list unless the field is explicitly false.
        mail.corpsDansListe = dansListe == m.end() || !dansListe->is_boolean() || dansListe->get<bool>();
        if (const auto b = m.find("brut"); b != m.end() && b->is_object()) mail.brut = *b;
        it->second.push_back(std::move(mail));
    }
    return it->second;
}

int MailActions::unread(long long idj) {
    int n = 0;
    for (const auto& m : boite(idj)) n += m.lu ? 0 : 1;
    return n;
}

// A missing "choix" means 1, and a value other than 2 or 3 gives the list as well. Choices 2 and 3
// with an unknown id change nothing and return only the unread count. Opening a body does not mark
// it as read; that takes choice 3.
std::string MailActions::getMessages(long long idj, const ActionRequest& request, Json& service) {
    auto& mails = boite(idj);
    const int choix = static_cast<int>(request.integer("choix").value_or(1));
    const long long id = request.integer("id").value_or(0);
    Mail* mail = nullptr;
    for (auto& m : mails)
        if (m.id == id) mail = &m;
    const Json& options = fixtures_.mail();
    if (choix == 2 && mail) {
        // The switches serve the faulty bodies a real server may send.
        const bool vide = drapeau(options, "corps_vide");
        const bool autre = drapeau(options, "corps_autre_id");
        // With the second switch on, a request for mail 101 is answered under number 1101.
        service["message"] = {{"num_message", autre ? mail->id + 1000 : mail->id},
                              {"value", vide ? std::string() : mail->contenu}};
    } else if (choix == 3 && mail) {
        mail->lu = true;
    } else if (choix != 2 && choix != 3) {
        Json liste = Json::array();
        int num = 0;
        for (const auto& m : mails) {
            Json row = {{"num_message", m.id},
                        {"num", ++num},
                        {"sujet", m.sujet},
                        {"contenu", m.corpsDansListe ? m.contenu : std::string()},
                        {"etat", m.lu ? 0 : 1},
                        {"heure_gain", m.heure}};
            if (m.brut.is_object())
                for (auto it = m.brut.begin(); it != m.brut.end(); ++it) row[it.key()] = it.value();
            liste.push_back(std::move(row));
        }
        service["liste"] = std::move(liste);
    }
    // Counted after the branches, so a mail just marked as read is already left out.
    service["maj"] = {{"nouveau_mail", unread(idj)}};
    return "GET_MESSAGES choix " + std::to_string(choix) + (choix == 1 ? "" : " id " + std::to_string(id)) +
           " unread " + std::to_string(unread(idj));
}

std::string MailActions::sendMessage(long long idj, const ActionRequest& request, Json& service) {
    const std::string sujet = request.text("sujet"), message = request.text("message");
    // The subject needs at least 4 characters and the message 10; a refused mail is not stored.
    const bool pris = caracteres(sujet) >= 4 && caracteres(message) >= 10;
    if (pris) sent_.push_back({idj, sujet, message});
    service["etat"] = {{"autorise", pris ? "1" : "0"}};
    // What the player wrote stays out of the log.
    return std::string("SEND_MESSAGES ") + (pris ? "taken" : "refused");
}

}  // namespace localserver
