/*
 * Takes the invitation limits and amounts of a login reply into static fields. FromLogin hands
 * LireLogin to Prendre, and LireLogin assigns no field itself: it passes each one to the writer it
 * was given.
 */
#include "social/ModelFB.h"

#include "foundation/ExtensionsDico.h"

using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

void ModelFB::LireLogin(const platform::Json& login, EcrituresDifferees& w) {
    const platform::Json* fb = ExtensionsDico::GetDictionary(&login, "info_fb");
    // Limits and amounts of the invitations: an unreadable one keeps its value.
    w.EntierSiLisible(fb, "max_invites", max_invites);
    w.EntierSiLisible(fb, "reset_time", reset_time);
    w.EntierSiLisible(fb, "gem_offert_link_fb", gem_offert_link_fb);
    w.EntierSiLisible(fb, "fb_min_nj_invit", fb_min_nj_invit);
}

void ModelFB::FromLogin(const platform::Json& login) { Utilities::EcrituresDifferees::Prendre(login, &LireLogin); }

// Goes back to the values of the class initializers, so gem_offert_link_fb returns to 30 and not
// to 0.
void ModelFB::Reset() {
    max_invites = 0;
    reset_time = 0;
    gem_offert_link_fb = 30;
    fb_min_nj_invit = 0;
    cas_connection = 0;
    inviteFilter.clear();
}
