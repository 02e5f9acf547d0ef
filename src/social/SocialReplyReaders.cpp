/*
 * Connects the social features to the network layer: Register ties server actions to the functions
 * that read their replies, adds readers for the social parts of the login and level replies, and
 * lists the models to reset with the session. The one reader written here, concoursDuNiveau,
 * passes its values to the deferred writer w. Register has to run before such a reply arrives for
 * its reader to be found.
 */
#include "social/SocialReplyReaders.h"

#include "foundation/ExtensionsDico.h"
#include "foundation/TypeFromServer.h"
#include "net/ReplyReaders.h"
#include "net/SessionResets.h"
#include "platform/JsonAccess.h"
#include "social/FromConnectFBMobile.h"
#include "social/FromFBFeed.h"
#include "social/FromFBVie.h"
#include "social/FromRanking.h"
#include "social/FromSocial.h"
#include "social/ModelFB.h"
#include "social/ModelRanking.h"
#include "social/ModelSocial.h"

using platform::Json;
using Utilities::ExtensionsDico;
using Utilities::TypeFromServer;

namespace {

// The level reply's contest pot and end, and the player's cups.
void concoursDuNiveau(const Json& s, Utilities::EcrituresDifferees& w) {
    const Json* param = ExtensionsDico::GetDictionary(&s, "param");
    // Spelled so by the server.
    if (const Json* cc = param ? ExtensionsDico::GetDictionary(param, "cagotte_concours") : nullptr) {
        // The longer key wins when both are present; with neither, the model keeps the end it has.
        const Json* fin = platform::jsonMember(cc, "fin_concours");
        if (!fin) fin = platform::jsonMember(cc, "fin");
        // Converted now and captured by value, so the later write does not depend on the reply's
        // JSON.
        if (fin) w.Ajouter([n = TypeFromServer::GetInt(fin)] { ModelRanking::Setfin_concours(n); });
        w.Entier(cc, "cagnotte", ModelRanking::cagnotte);
    }
    // Read apart from the pot: a reply with only one of the two blocks updates only that one.
    const Json* cap = ExtensionsDico::GetDictionary(&s, "capital");
    if (const Json* cup = cap ? ExtensionsDico::GetDictionary(cap, "cup") : nullptr) {
        w.Entier(cup, "total", ModelRanking::coupes);
        w.Entier(cup, "gagne", ModelRanking::coupes_gagne);
    }
}

}  // namespace

void SocialReplyReaders::Register() {
    using A = ActionsServeur;
    using P = ReplyReaders::Part;
    using S = SessionResets::Step;
    using platform::Callback;
    ReplyReaders::Register(A::SOCIAL, &FromSocial::PaseDatas);
    ReplyReaders::Register(A::FB_VIE, &FromFBVie::PaseDatas);
    ReplyReaders::Register(A::RANKING, &FromRanking::PaseDatas);
    ReplyReaders::Register(A::CONNECT_FB_MOBILE, &FromConnectFBMobile::PaseDatas);
    ReplyReaders::Register(A::FB_FEED, &FromFBFeed::PaseDatas);
    ReplyReaders::RegisterPart(P::Login_Social, &ModelSocial::LireLogin);
    ReplyReaders::RegisterPart(P::Login_FB, &ModelFB::LireLogin);
    ReplyReaders::RegisterPart(P::Match3_Ranking, &concoursDuNiveau);
    SessionResets::Register(S::ModelSocial, Callback::bindStatic<&ModelSocial::Reset>());
    SessionResets::Register(S::ModelFB, Callback::bindStatic<&ModelFB::Reset>());
    SessionResets::Register(S::ModelRanking, Callback::bindStatic<&ModelRanking::Reset>());
}
