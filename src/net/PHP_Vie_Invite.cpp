/*
 * Adds type 0, case "invite" and invite_recu; PHP_Social_Invite sends type 1.
 */
#include "net/PHP_Vie_Invite.h"

Formulaire PHP_Vie_Invite::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("type", 0);
    f.AddField("cas", "invite");
    f.AddField("invite_recu", invite_recu);
    return f;
}
