#include "app/DataPopUp_Video.h"

#include "net/ModelTexte.h"

DataPopUp_Video::DataPopUp_Video() {
    ID = KindOfPopup::Video;
    showClose = false;
    closeWithOverlay = false;
    titre = ModelTexte::GetTexte(3375).value_or("");
    texte = ModelTexte::GetTexte(3376).value_or("");
    DialogButton video;
    video.texte = ModelTexte::GetTexte(3379).value_or("");
    video.color = BoutonColors::VERT;
    DialogButton boutique;
    boutique.texte = ModelTexte::GetTexte(3381).value_or("");
    boutons = std::vector<DialogButton>{video, boutique};
}

void DataPopUp_Video::LierActions() {
    if (!boutons || boutons->size() < 2) return;
    (*boutons)[0].action = action_video;
    (*boutons)[1].action = action_boutique;
}
