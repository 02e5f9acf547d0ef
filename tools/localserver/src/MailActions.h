#pragma once
#include <map>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/Json.h"

namespace localserver {

struct ActionRequest;

// The in-game mailbox of each player, this run only: the fixture's mails (when
// home.json's "mail" switch is on) with their read marks, and the mails the
// players sent. Not thread-safe: GameLogic calls it under its lock.
class MailActions {
public:
    struct Mail {
        int id = 0;
        std::string sujet, contenu, heure;
        bool lu = false;
        bool corpsDansListe = true;  // the list reply carries the body
        platform::Json brut;         // fields the list row carries as written, odd kinds included
    };
    struct Envoi {
        long long idj = 0;
        std::string sujet, message;
    };

    explicit MailActions(const Fixtures& fixtures) : fixtures_(fixtures) {}

    // GET_MESSAGES into its service object: choix 1 the list, 2 one body, 3 the
    // read mark; every reply carries "maj"."nouveau_mail". Returns a log line.
    std::string getMessages(long long idj, const ActionRequest& request, platform::Json& service);
    // SEND_MESSAGES: the mail is kept and "etat"."autorise" says whether it was taken.
    std::string sendMessage(long long idj, const ActionRequest& request, platform::Json& service);
    int unread(long long idj);
    const std::vector<Envoi>& sent() const { return sent_; }

private:
    std::vector<Mail>& boite(long long idj);
    const Fixtures& fixtures_;
    std::map<long long, std::vector<Mail>> boites_;
    std::vector<Envoi> sent_;
};

}  // namespace localserver
