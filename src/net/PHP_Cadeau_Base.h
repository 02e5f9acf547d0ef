#pragma once
#include <string>
#include <string_view>

#include "net/PHP_Base.h"

// A gift of the cave: showing it, or spending PP on it.
class PHP_Cadeau_Base : public PHP_Base {
public:
    static constexpr std::string_view CAS_AFFICHE = "affiche_cadeau";
    static constexpr std::string_view CAS_BUY_PIECE = "buy_piece";
    static constexpr std::string_view CAS_UPGRADE_MAP = "upgrade_map";

    PHP_Cadeau_Base() : PHP_Base(ActionsServeur::CAVERNE) {}

    std::string cas;
    std::string onglet_choisi = "pp";
    int position = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
