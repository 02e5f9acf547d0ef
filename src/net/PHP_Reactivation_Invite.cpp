/*
 * Sends a fixed type 2 and action "invite" to RANKING, which PHP_Ranking uses too.
 */
#include "net/PHP_Reactivation_Invite.h"

Formulaire PHP_Reactivation_Invite::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("type", 2);
    f.AddField("action", "invite");
    f.AddField("invite_recu", invite_recu);
    return f;
}
