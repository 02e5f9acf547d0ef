#pragma once
#include <string>

#include "net/Formulaire.h"

// The first page of the postal profile: name and e-mail, as the player typed them.
struct ProfilPage1 {
    std::string nom;
    std::string prenom;
    std::string email;

    void AddToForm(Formulaire& form) const {
        form.AddField("choix", 2);
        form.AddField("nom", nom);
        form.AddField("prenom", prenom);
        form.AddField("email", email);
    }
};
