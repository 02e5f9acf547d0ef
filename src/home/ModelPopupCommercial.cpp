#include "home/ModelPopupCommercial.h"

#include "foundation/EcrituresDifferees.h"
#include "foundation/ExtensionsDico.h"
#include "platform/JsonAccess.h"

using Utilities::EcrituresDifferees;
using Utilities::ExtensionsDico;

ModelPopupCommercial ModelPopupCommercial::FromObject(const platform::Json& o) {
    ModelPopupCommercial p;
    if (const auto* v = platform::jsonMember(&o, "type")) p.type = EcrituresDifferees::TexteStrict(*v, "type");
    p.from = ExtensionsDico::GetInt(&o, "from", 0);
    p.to = ExtensionsDico::GetInt(&o, "to", 0);
    if (const auto* v = platform::jsonMember(&o, "url")) p.url = EcrituresDifferees::TexteStrict(*v, "url");
    p.reste = ExtensionsDico::GetInt(&o, "reste", 0);
    return p;
}
