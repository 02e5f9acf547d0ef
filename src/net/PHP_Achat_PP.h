#pragma once
#include <string>
#include <string_view>

#include "net/PHP_Base.h"

// The PP exchange: showing it, or buying one of its items.
class PHP_Achat_PP : public PHP_Base {
public:
    static constexpr std::string_view ACHAT_PP_INIT = "affiche_popup_nain";
    static constexpr std::string_view ACHAT_PP_ACHAT = "achete_popup_nain";

    PHP_Achat_PP() : PHP_Base(ActionsServeur::CAVERNE) {}

    std::string cas;
    int choix = 0;

    Formulaire ToForm(std::int32_t old_xml) const override;
    platform::Json toDico() const;
};
