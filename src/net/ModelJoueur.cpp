#include "net/ModelJoueur.h"

std::string ModelJoueur::UID;
std::string ModelJoueur::SocialPlatform_ID;
std::string ModelJoueur::IDFB;
std::string ModelJoueur::LangFB = "en";
std::int32_t ModelJoueur::IDJoueur = 0;
std::string ModelJoueur::Langue;

void ModelJoueur::Init() {
    UID.clear();
    SocialPlatform_ID.clear();
    IDFB.clear();
    LangFB = "en";
    IDJoueur = 0;
}
