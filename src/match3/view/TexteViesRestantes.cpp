#include "match3/view/TexteViesRestantes.h"

#include <string>

#include "foundation/SetTimeout.h"
#include "match3/model/ModelViesM3.h"
#include "match3/runtime/ControllerM3.h"
#include "net/ModelTexte.h"
#include "platform/GameObject.h"
#include "platform/ui/RichTextLabel.h"

void TexteViesRestantes::Start() {
    const int n = ModelViesM3::Dispo();
    std::string t;
    // Every count of two or more says how many: a label left as built would show no count at all.
    if (n >= 2) {
        t = ModelTexte::GetTexte(ModelTexte::MATCH3_VIES_RESTANTES).value_or("");
        for (std::size_t p = t.find("{nb}"); p != std::string::npos; p = t.find("{nb}"))
            t.replace(p, 4, std::to_string(n));
    } else if (n == 1) {
        t = ModelTexte::GetTexte(ModelTexte::MATCH3_UNE_VIE_RESTANTE).value_or("");
    } else {
        t = ModelTexte::GetTexte(ModelTexte::MATCH3_PLUS_DE_VIE).value_or("");
    }
    if (auto* l = gameObject().getComponent<platform::ui::RichTextLabel>()) l->setText(t);
    // Outlives the message (gone after about 1.45 s): bound to no object.
    SetTimeout::Add(platform::Callback::bindStatic<&TexteViesRestantes::reprise>(), DelaiReprise);
}

void TexteViesRestantes::reprise() { ControllerM3::StopPause(); }
