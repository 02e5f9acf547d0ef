/*
 * Adds the share type to the plain base form, 0 unless set.
 */
#include "net/PHP_FB_Feed.h"

Formulaire PHP_FB_Feed::ToForm(std::int32_t old_xml) const {
    Formulaire f = PHP_Base::ToForm(old_xml);
    f.AddField("type", type);
    return f;
}
