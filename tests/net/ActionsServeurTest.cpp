/*
 * Checks the numbers, names and ciphering flags of the server actions, the numbers of two result
 * codes, and the version string derived from the application's. A table fixes the known actions
 * one by one, then a sweep over the whole range catches what the table leaves out.
 */
#include "net/ActionsServeur.h"

#include <gtest/gtest.h>

#include "net/ControllerExternalData.h"
#include "net/RetourServeur.h"

TEST(ActionsServeur, ValuesNamesAndCipheredActions) {
    struct Cas {
        int valeur;
        const char* nom;
        bool cryptee;
    };
    const Cas cas[] = {
        {0, "INIT", false},          {1, "LOGIN", false},         {2, "MATCH3", true},
        {3, "CAVERNE", true},        {6, "DECO", false},          {8, "VALIDE_PAIEMENT_MOBILE", true},
        {9, "ACHAT_FIDELITE", true}, {10, "CHANGE_LANGE", false}, {27, "ERROR_LOGGER", false},
        {29, "LOGIN_V2", false},     {30, "SYNC_GS", true},       {31, "ERROR_LOGGER_2", false},
        {32, "SERVICE_M3_SAVE_EN_COURS", true}, {33, "SERVICE_VIDEOS_M3", true},
    };
    for (const auto& c : cas) {
        const auto a = ActionDepuisNumero(c.valeur);
        ASSERT_TRUE(a.has_value()) << c.valeur;
        EXPECT_EQ(NomAction(*a), c.nom);
        EXPECT_EQ(ControllerExternalData::EstCryptee(*a), c.cryptee) << c.nom;
    }
    // The table holds seven ciphered actions, so a total of 7 over the whole range shows that no
    // action outside it is ciphered.
    int cryptees = 0;
    for (int i = 0; i < NB_ACTIONS_SERVEUR; ++i) {
        EXPECT_FALSE(NomAction(static_cast<ActionsServeur>(i)).empty()) << i;
        cryptees += ControllerExternalData::EstCryptee(static_cast<ActionsServeur>(i));
    }
    EXPECT_EQ(cryptees, 7);
    EXPECT_FALSE(ActionDepuisNumero(34).has_value());
    EXPECT_FALSE(ActionDepuisNumero(-1).has_value());
    // A cast does no range check, so the name lookup itself must answer an out-of-range value with
    // an empty name.
    EXPECT_EQ(NomAction(static_cast<ActionsServeur>(40)), "");
    EXPECT_EQ(static_cast<int>(RetourServeur::SITE_DECO), 9);
    EXPECT_EQ(static_cast<int>(RetourServeur::WRONG_XML), 4);
}

TEST(ControllerExternalData, ClientVersionKeepsTwoNumbers) {
    EXPECT_EQ(ControllerExternalData::VersionDepuisApplication("3.4.1"), "3.4");
    EXPECT_EQ(ControllerExternalData::VersionDepuisApplication("3.4"), "3.4");
    EXPECT_EQ(ControllerExternalData::VersionDepuisApplication("1.2.3.4"), "1.2.3");
    EXPECT_EQ(ControllerExternalData::VersionDepuisApplication("7"), "7");
    EXPECT_EQ(ControllerExternalData::VERSION_CLIENT, "3.2");
    EXPECT_EQ(ControllerExternalData::PLATEFORME_CLIENT, "android");
}
