/*
 * Carries one action text and the data of several actions at once; ToForm sends only what the
 * chosen action uses.
 */
#pragma once
#include <string>
#include <string_view>

#include "net/PHP_Base.h"

// The cup contest: the rankings, the end of a contest, invitations and collections.
class PHP_Ranking : public PHP_Base {
public:
    static constexpr std::string_view ACTION_AFFICHE = "affiche";
    static constexpr std::string_view ACTION_FIN_CONCOURS = "fin_concours";
    static constexpr std::string_view ACTION_INVITE = "invite";
    static constexpr std::string_view ACTION_COLLECTE_AMI = "collecte_ami";
    static constexpr std::string_view ACTION_COLLECTE_SOLO = "collecte_individuelle";

    PHP_Ranking() : PHP_Base(ActionsServeur::RANKING) {}

    // Empty until the caller sets it; ToForm compares it with the constants above.
    std::string action;
    // Sent for ACTION_AFFICHE and ACTION_COLLECTE_AMI, under the key "liste_ami".
    std::string liste_amis;
    std::string invite_recu;
    int bouton_demande = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
