#include "match3/view/MessageDansVitre.h"

#include <string>

#include "match3/model/ModelPartieMatch3.h"
#include "net/ModelTexte.h"

void MessageDansVitre::UpdateMesTextes() {
    const int niveau = ModelPartieMatch3::niveau;
    if (Lvl) {
        std::string t = ModelTexte::GetTexte(1358).value_or(std::string());
        const std::string cle = "{niveau}";
        if (auto at = t.find(cle); at != std::string::npos) t.replace(at, cle.size(), std::to_string(niveau));
        Lvl->setText(t);
    }
    if (Avancement) {
        const int R = ModelPartieMatch3::GetRoundMax(niveau);
        const std::string r = std::to_string(ModelPartieMatch3::round);
        Avancement->setText(R <= 0 ? r : r + "/" + std::to_string(R));
    }
    if (CoupsRestants) CoupsRestants->setText(std::to_string(std::max(0, ModelPartieMatch3::Move())));
}
