/*
 * Handles two match-3 replies. The full one is read by the level, lives, mushroom and objective
 * models, then by this code for the timings, contest and wallet, with the writes held in one queue
 * until the end. The light one carries a status and perhaps a mushroom time, and is written
 * straight to the statics. ResultServiceLight links the two: a light reply stores its status there
 * and a full reply puts it back to 1.
 */
#include "net/FromMatch3.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "match3/model/LectureServiceM3.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ActionsServeurM3.h"
#include "net/ModelJoueur.h"
#include "net/RetourServeur.h"
#include "net/ServiceReponse.h"
#include "platform/Log.h"
#include "social/ModelRanking.h"
#include "platform/JsonAccess.h"

// The level model has its own constant for a refused reading; the build stops if it drifts from
// the server result code.
static_assert(ModelPartieMatch3::LECTURE_REFUSEE == static_cast<int>(RetourServeur::ACTION_NON_VALIDE));

using platform::Json;
using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

namespace {

// Each group is optional, and a missing one queues nothing. The "attente" of "champi" goes to the
// objective model, while that of "vie" goes to the lives model.
void lireParam(const Json* param, EcrituresDifferees& w) {
    if (!param) return;
    if (const Json* c = ExtensionsDico::GetDictionary(param, "champi")) {
        w.Entier(c, "destruction", ModelChampisM3::destruction);
        w.Entier(c, "attente", ModelObjectifM3::attente);
    }
    if (const Json* v = ExtensionsDico::GetDictionary(param, "vie")) {
        w.Entier(v, "attente", ModelViesM3::attente);
        w.Entier(v, "cout", ModelViesM3::cout);
    }
    w.Entier(ExtensionsDico::GetDictionary(param, "bonus"), "destruction", ModelPartieMatch3::bonus_temps_max);
    // Spelled so by the server.
    if (const Json* cc = ExtensionsDico::GetDictionary(param, "cagotte_concours")) {
        // "fin_concours" wins when both spellings are present; "fin" is only looked up in its
        // absence.
        const Json* fin = platform::jsonMember(cc, "fin_concours");
        if (!fin) fin = platform::jsonMember(cc, "fin");
        if (fin) w.Ajouter([n = TypeFromServer::GetInt(fin)] { ModelRanking::Setfin_concours(n); });
        w.Entier(cc, "cagnotte", ModelRanking::cagnotte);
    }
}

}  // namespace

std::int32_t FromMatch3::PaseDatas(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "service_m3", "xml_id", true, code);
    if (!s) return code;
    EcrituresDifferees w;
    // Clears a refusal left by an earlier light save.
    w.Ajouter([] { ResultServiceLight = 1; });

    const Json* tmax = platform::jsonMember(s, "temps_max");
    const Json* tmin = platform::jsonMember(s, "temps_min");
    // The two intervals are taken as a pair: with only one present, neither changes.
    if (tmax && tmin) {
        w.Ajouter([a = TypeFromServer::GetInt(tmax), b = TypeFromServer::GetInt(tmin)] {
            ActionsServeurM3::SetFORCE_SAVE_TIME(a);
            ActionsServeurM3::SetGROUP_SAVE_TIME(b);
        });
    }

    // The level readers read the whole object before anything is written.
    LectureServiceM3::Lire(*s);
    // The lambda keeps a pointer into the reply, which is valid because Appliquer runs before this
    // method returns. A refusal at this stage is only logged and does not alter the result code.
    w.Ajouter([s] {
        if (ModelPartieMatch3::FromObject(*s) != 0)
            platform::logLine(platform::LogLevel::Error, "[FromMatch3] the level refused a reply it had read");
    });
    // Lire runs now, while the lambda is built, and Appliquer runs later with its result. A
    // reading problem in any of these three models therefore comes up before the queue is applied.
    w.Ajouter([l = ModelViesM3::Lire(*s)] { ModelViesM3::Appliquer(l); });
    w.Ajouter([l = ModelChampisM3::Lire(*s)] { ModelChampisM3::Appliquer(l); });
    w.Ajouter([l = ModelObjectifM3::Lire(*s)] { ModelObjectifM3::Appliquer(l); });

    // Queued after the models' own writes, since it sets fields of the same lives, mushroom and
    // objective models.
    lireParam(ExtensionsDico::GetDictionary(s, "param"), w);

    if (const Json* cap = ExtensionsDico::GetDictionary(s, "capital")) {
        w.Entier(cap, "gem", ModelJoueur::NbGems);
        if (const Json* cup = ExtensionsDico::GetDictionary(cap, "cup")) {
            w.Entier(cup, "total", ModelRanking::coupes);
            w.Entier(cup, "gagne", ModelRanking::coupes_gagne);
        }
    }
    // "social" (the friends' requests and lives received) is the level reader's.
    w.Entier(s, "acces_caverne", ModelJoueur::AccesCaverne);

    w.Appliquer();
    return 0;
}

std::int32_t FromMatch3::PaseDatas_Light(const Json& jsonobject) {
    std::int32_t code = 0;
    const Json* s = ServiceReponse::Ouvrir(jsonobject, "service_m3_light", "xml_id", true, code);
    if (!s) return code;
    const std::int32_t status = ExtensionsDico::GetInt(s, "status", 0);
    // The mushroom time counts only with status 1; with any other status the field is ignored even
    // if present.
    const Json* mort = status == 1 ? platform::jsonMember(s, "champi_mort") : nullptr;
    const std::int32_t nextMort = mort ? TypeFromServer::GetInt(mort) : 0;
    // Both numbers are converted before either static is written, so the status and the time
    // change together.
    ResultServiceLight = status;
    if (mort) ModelChampisM3::next_mort = nextMort;
    // A refused light save is told by its status, not by the result code.
    return 0;
}
