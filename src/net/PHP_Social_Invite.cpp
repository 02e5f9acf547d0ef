/*
 * Adds type 1, case "invite" and invite_recu; PHP_Vie_Invite sends type 0.
 */
#include "net/PHP_Social_Invite.h"

Formulaire PHP_Social_Invite::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("type", 1);
    f.AddField("cas", "invite");
    f.AddField("invite_recu", invite_recu);
    return f;
}
