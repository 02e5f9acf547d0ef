/*
 * Adds the payment id, receipt, currency code and price to the common fields; the price stays a
 * JSON number.
 */
#include "net/PHP_ValidePaiement.h"

platform::Json PHP_ValidePaiement::toDico() const {
    platform::Json d = DicoCommun();
    d["id_paiement"] = id_paiement;
    d["receipt"] = receipt;
    d["code_devise"] = code_devise;
    d["prix_devise"] = prix_devise;
    return d;
}

Formulaire PHP_ValidePaiement::ToForm(std::int32_t old_xml) const {
    return FormulaireCrypte(toDico(), old_xml);
}
