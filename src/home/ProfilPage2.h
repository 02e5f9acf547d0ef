/*
 * Holds the postal address and phone fields and writes them into a form for the server.
 */
#pragma once
#include <string>

#include "net/Formulaire.h"

// The second page of the postal profile: the address and phone numbers.
struct ProfilPage2 {
    std::string adresse_1;
    std::string adresse_2;
    std::string cp;
    std::string ville;
    int pays = 0;
    std::string tel_fixe;
    std::string tel_mobile;

    void AddToForm(Formulaire& form) const {
        // The three profile pages send 2, 3 and 4 here, which tells this form from its neighbours.
        form.AddField("choix", 3);
        form.AddField("adresse_1", adresse_1);
        form.AddField("adresse_2", adresse_2);
        form.AddField("cp", cp);
        form.AddField("ville", ville);
        form.AddField("pays", pays);
        form.AddField("tel_fixe", tel_fixe);
        form.AddField("tel_mobile", tel_mobile);
    }
};
