#include "cave/ModelOffrePP.h"

#include "foundation/ExtensionsDico.h"

using Utilities::ExtensionsDico;

bool ModelOffrePP::EstEntreeValide(const platform::Json& o) {
    return o.is_object() && !o.empty() && o.contains("num") && o.contains("prix_tirelire") &&
           o.contains("prix_couronne") && o.contains("pp");
}

ModelOffrePP ModelOffrePP::FromObject(const platform::Json& o) {
    ModelOffrePP r;
    r.num = ExtensionsDico::GetInt(&o, "num", 0);
    r.prix_tirelire = ExtensionsDico::GetInt(&o, "prix_tirelire", 0);
    r.prix_couronne = ExtensionsDico::GetInt(&o, "prix_couronne", 0);
    r.pp = ExtensionsDico::GetInt(&o, "pp", 0);
    return r;
}
