/*
 * Adds the action to the base form, then only the fields that go with it; ACTION_FIN_CONCOURS
 * brings no extra field.
 */
#include "net/PHP_Ranking.h"

Formulaire PHP_Ranking::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("action", action);
    if (action == ACTION_INVITE) f.AddField("invite_recu", invite_recu);
    if (action == ACTION_COLLECTE_SOLO) f.AddField("bouton_demande", bouton_demande);
    if (action == ACTION_AFFICHE || action == ACTION_COLLECTE_AMI) f.AddField("liste_ami", liste_amis);
    return f;
}
