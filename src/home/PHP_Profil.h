#pragma once
#include <string>

#include "net/PHP_Base.h"
#include "home/ProfilPage1.h"
#include "home/ProfilPage2.h"
#include "home/ProfilPage3.h"

// The postal profile: reading it, validating a page, the e-mail check, a new password.
class PHP_Profil : public PHP_Base {
public:
    enum class ChoixProfil {
        GetProfiLEtpays = 1,
        ValiderMail = 5,
        GetProfilNormal = 6,
        ChangerPass = 8,
        ValidePage1 = 11,
        ValidePage2 = 12,
        ValidePage3 = 13,
    };
    PHP_Profil() : PHP_Base(ActionsServeur::PROFIL) {}

    ChoixProfil choix = ChoixProfil::GetProfilNormal;
    std::string pass;
    ProfilPage1 page1;
    ProfilPage2 page2;
    ProfilPage3 page3;

    Formulaire ToForm(std::int32_t old_xml) const override;
};
