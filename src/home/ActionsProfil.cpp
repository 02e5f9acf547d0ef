/*
 * Sends the profile requests and translates the numeric code of each reply into the enum of its
 * operation. An operation stores its callback first, then envoyer posts a request whose completion
 * is the matching Retour method. That method reads the code from ModelProfil, converts it and
 * releases the callback through rendre. All five operations read the same ModelProfil::majCas, so
 * a Retour method must run before another reply overwrites it.
 */
#include "home/ActionsProfil.h"

#include <memory>
#include <utility>

#include "home/ModelProfil.h"
#include "net/ControllerExternalData.h"
#include "home/PHP_Profil.h"

using platform::Callback;
using Choix = PHP_Profil::ChoixProfil;

namespace {
// The completion is a template argument, so each operation binds its own static method. remplir
// runs before this function returns, which is why the callers' lambdas may capture their arguments
// by reference.
template <auto Retour>
void envoyer(Choix choix, const auto& remplir) {
    auto r = std::make_shared<PHP_Profil>();
    r->choix = choix;
    remplir(*r);
    r->callback_empty = Callback::bindStatic<Retour>();
    ControllerExternalData::SendAction(std::move(r), false);
}
// Takes the pending callback, clears it, then calls it once.
template <class E>
void rendre(platform::Delegate<E>& attente, E etat) {
    // The slot is emptied before the call, so a callback may start the same operation again
    // without its new callback being wiped.
    auto cb = std::move(attente);
    attente = {};
    if (cb) cb(etat);
}
}  // namespace

void ActionsProfil::ValidePage1(const ProfilPage1& data, platform::Delegate<EtatValidationPage1> callback) {
    AfterValidationPage1 = std::move(callback);
    envoyer<&RetourValidationPage1>(Choix::ValidePage1, [&](PHP_Profil& r) { r.page1 = data; });
}
void ActionsProfil::ValidePage2(const ProfilPage2& data, platform::Delegate<EtatValidationPage2> callback) {
    AfterValidationPage2 = std::move(callback);
    envoyer<&RetourValidationPage2>(Choix::ValidePage2, [&](PHP_Profil& r) { r.page2 = data; });
}
void ActionsProfil::ValidePage3(const ProfilPage3& data, platform::Delegate<EtatValidationPage3> callback) {
    AfterValidationPage3 = std::move(callback);
    envoyer<&RetourValidationPage3>(Choix::ValidePage3, [&](PHP_Profil& r) { r.page3 = data; });
}
void ActionsProfil::ValiderEmail(platform::Delegate<EtatValidationMail> callback) {
    AfterValiderEmail = std::move(callback);
    envoyer<&RetourValiderEmail>(Choix::ValiderMail, [](PHP_Profil&) {});
}
void ActionsProfil::ChangerMotDePasse(const std::string& pass, platform::Delegate<EtatChangerMotDePasse> callback) {
    AfterChangerMotDePasse = std::move(callback);
    envoyer<&RetourChangerMotDePasse>(Choix::ChangerPass, [&](PHP_Profil& r) { r.pass = pass; });
}

// mailEnvoye counts only with code 0; an error code gives the same result whether or not a mail
// went out.
ActionsProfil::EtatValidationPage1 ActionsProfil::EtatPage1(int cas, bool mailEnvoye) {
    using E = EtatValidationPage1;
    switch (cas) {
        case 0: return mailEnvoye ? E::SUCCESS_AND_EMAIL : E::SUCCESS;
        case 1: return E::ERREUR_NOM;
        case 2: return E::ERREUR_PRENOM;
        case 3: return E::ERREUR_MAIL_EXISTE;
        case 4: return E::ERREUR_MAIL_INVALIDE;
        default: return E::ERREUR;
    }
}
ActionsProfil::EtatValidationPage2 ActionsProfil::EtatPage2(int cas) {
    // The cast needs the enumerators to stay in the order of the codes: 2 becomes ERREUR_CP. Codes
    // outside 0 to 5, negative ones included, become ERREUR.
    return cas >= 0 && cas <= 5 ? static_cast<EtatValidationPage2>(cas) : EtatValidationPage2::ERREUR;
}
// Codes and enumerators do not line up here, because SUCCESS_ET_BONUS holds value 1. Code 1 means
// ERREUR_DATE, whose value is 2, so a cast would give the wrong result.
ActionsProfil::EtatValidationPage3 ActionsProfil::EtatPage3(int cas) {
    using E = EtatValidationPage3;
    switch (cas) {
        case 0: return E::SUCCESS;
        case 1: return E::ERREUR_DATE;
        case 2: return E::ERREUR_GENRE;
        default: return E::ERREUR;
    }
}
ActionsProfil::EtatValidationMail ActionsProfil::EtatMail(int cas) {
    return cas == 0 ? EtatValidationMail::SUCCESS : EtatValidationMail::FAIL;
}
ActionsProfil::EtatChangerMotDePasse ActionsProfil::EtatMotDePasse(int cas) {
    if (cas == 0) return EtatChangerMotDePasse::SUCCESS;
    // Codes 7 to 10 map onto enumerators 2 to 5: 7 - 5 = 2 is ERREUR_TAILLE and 10 - 5 = 5 is
    // ERREUR_GROSSIER. Reordering the enum breaks this.
    if (cas >= 7 && cas <= 10) return static_cast<EtatChangerMotDePasse>(cas - 5);
    return EtatChangerMotDePasse::NON_AUTORISE;
}

void ActionsProfil::RetourValidationPage1() {
    rendre(AfterValidationPage1, EtatPage1(ModelProfil::majCas, ModelProfil::mail_sent));
}
void ActionsProfil::RetourValidationPage2() { rendre(AfterValidationPage2, EtatPage2(ModelProfil::majCas)); }
void ActionsProfil::RetourValidationPage3() { rendre(AfterValidationPage3, EtatPage3(ModelProfil::majCas)); }
void ActionsProfil::RetourValiderEmail() { rendre(AfterValiderEmail, EtatMail(ModelProfil::majCas)); }
void ActionsProfil::RetourChangerMotDePasse() { rendre(AfterChangerMotDePasse, EtatMotDePasse(ModelProfil::majCas)); }

// Drops the pending callbacks without calling them.
void ActionsProfil::ResetForTesting() {
    AfterValidationPage1 = {};
    AfterValidationPage2 = {};
    AfterValidationPage3 = {};
    AfterValiderEmail = {};
    AfterChangerMotDePasse = {};
}
