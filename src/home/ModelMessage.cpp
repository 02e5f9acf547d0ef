#include "home/ModelMessage.h"

#include "foundation/ExtensionsDico.h"
#include "platform/JsonAccess.h"

using Utilities::ExtensionsDico;

ModelMessage ModelMessage::FromObject(const platform::Json& o) {
    ModelMessage m;
    m.num_message = ExtensionsDico::GetInt(&o, "num_message", 0);
    m.sujet = ExtensionsDico::GetString(&o, "sujet", "");
    m.lu = ExtensionsDico::GetInt(&o, "lu", 0);
    if (platform::jsonMember(&o, "value")) m.value = ExtensionsDico::GetString(&o, "value", "");
    m.datas = o;
    return m;
}
