#pragma once

#include "net/Formulaire.h"

// The third page of the postal profile: birth date and gender.
struct ProfilPage3 {
    int jour = 0;
    int mois = 0;
    int an = 0;
    int genre = 0;

    void AddToForm(Formulaire& form) const {
        form.AddField("choix", 4);
        form.AddField("jours", jour);  // the server's name for the day
        form.AddField("mois", mois);
        form.AddField("an", an);
        form.AddField("genre", genre);
    }
};
