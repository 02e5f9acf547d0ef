#pragma once
#include <string>

#include "home/ProfilPage1.h"
#include "home/ProfilPage2.h"
#include "home/ProfilPage3.h"
#include "platform/Callback.h"

// The client side of the profile requests: each operation sends one PROFIL
// request and hands its result, read from the reply's code, to the one pending
// callback of that operation (a new request replaces it).
class ActionsProfil {
public:
    enum class EtatValidationPage1 { SUCCESS, SUCCESS_AND_EMAIL, ERREUR_NOM, ERREUR_PRENOM, ERREUR_MAIL_EXISTE, ERREUR_MAIL_INVALIDE, ERREUR };
    enum class EtatValidationPage2 { SUCCESS, ERREUR_ADRESSE, ERREUR_CP, ERREUR_VILLE, ERREUR_PAYS, ERREUR_TEL, ERREUR };
    enum class EtatValidationPage3 { SUCCESS, SUCCESS_ET_BONUS, ERREUR_DATE, ERREUR_GENRE, ERREUR };
    enum class EtatValidationMail { SUCCESS, FAIL };
    enum class EtatChangerMotDePasse { SUCCESS, NON_AUTORISE, ERREUR_TAILLE, ERREUR_CHAR, ERREUR_COMMUN, ERREUR_GROSSIER };

    static inline platform::Delegate<EtatValidationPage1> AfterValidationPage1;
    static inline platform::Delegate<EtatValidationPage2> AfterValidationPage2;
    static inline platform::Delegate<EtatValidationPage3> AfterValidationPage3;
    static inline platform::Delegate<EtatValidationMail> AfterValiderEmail;
    static inline platform::Delegate<EtatChangerMotDePasse> AfterChangerMotDePasse;

    static void ValidePage1(const ProfilPage1& data, platform::Delegate<EtatValidationPage1> callback);
    static void ValidePage2(const ProfilPage2& data, platform::Delegate<EtatValidationPage2> callback);
    static void ValidePage3(const ProfilPage3& data, platform::Delegate<EtatValidationPage3> callback);
    static void ValiderEmail(platform::Delegate<EtatValidationMail> callback);
    static void ChangerMotDePasse(const std::string& pass, platform::Delegate<EtatChangerMotDePasse> callback);

    // The reply's code (ModelProfil::majCas, ModelProfil::mail_sent) as each result.
    static EtatValidationPage1 EtatPage1(int cas, bool mailEnvoye);
    static EtatValidationPage2 EtatPage2(int cas);
    static EtatValidationPage3 EtatPage3(int cas);
    static EtatValidationMail EtatMail(int cas);
    static EtatChangerMotDePasse EtatMotDePasse(int cas);

    // The result steps, run once the PROFIL reply has been read.
    static void RetourValidationPage1();
    static void RetourValidationPage2();
    static void RetourValidationPage3();
    static void RetourValiderEmail();
    static void RetourChangerMotDePasse();

    static void ResetForTesting();
};
