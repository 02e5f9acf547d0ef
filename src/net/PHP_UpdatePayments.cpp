/*
 * Adds liste to the base form under the key "payment_ids".
 */
#include "net/PHP_UpdatePayments.h"

Formulaire PHP_UpdatePayments::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("payment_ids", liste);
    return f;
}
