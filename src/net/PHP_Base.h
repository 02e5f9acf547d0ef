#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "net/ActionsServeur.h"
#include "net/Formulaire.h"
#include "platform/Callback.h"
#include "platform/Json.h"

// A request to the game server, bound to one action. The exchange service gives
// it its id, running number and client id when it leaves the queue, asks it for
// its form at every post and runs its callbacks after an accepted reply.
//
// INIT, DAILY_BONUS, DECO and LIVRAISON_TICKETS are sent as plain PHP_Base;
// every other request is a subclass that adds its own fields.
class PHP_Base {
public:
    explicit PHP_Base(ActionsServeur action);
    virtual ~PHP_Base() = default;

    std::string version_client;
    std::string plateforme;
    ActionsServeur num_action;
    platform::Delegate<const platform::Json&> callback_data;  // first, with the decoded reply
    platform::Callback callback_empty;                         // second
    std::int32_t xml_id = 0;
    std::string uid;
    std::int32_t lid = 0;
    // The session of the INIT reply when the request was built; a later one does
    // not reach requests already built.
    std::optional<std::string> session;

    static std::optional<std::string> static_session;

    // The form to post. `old_xml` is the id whose key ciphers the payload of a
    // ciphered request; plain forms ignore it. Built anew at every post.
    virtual Formulaire ToForm(std::int32_t old_xml) const;

protected:
    // The six keys every ciphered payload starts with ("session" null when unset).
    platform::Json DicoCommun() const;
    // Four fields in the clear, then the payload ciphered with the key of `old_xml`.
    Formulaire FormulaireCrypte(const platform::Json& dico, std::int32_t old_xml) const;
    // The payload of `dico` as it travels in "cr_datas".
    static std::string Crypter(const platform::Json& dico, std::int32_t old_xml);
};
