/*
 * Adds the attribution fields to the plain form of PHP_Base, without a ciphered payload, so
 * old_xml has no effect.
 */
#include "net/PHP_AppsFlyerConversion.h"

Formulaire PHP_AppsFlyerConversion::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("cost_cents_USD", cost_cents_USD);
    f.AddField("campagne", campaign);
    f.AddField("media_source", media_source);
    f.AddField("raw", raw);
    f.AddField("deep_link", deep_link_fb);
    return f;
}
