#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

// The opening every reply parser shares: find the service object of the
// action, check and store the echoed request id.
class ServiceReponse {
public:
    // The service object under `cle`, or null with `code` set: 2 when the key
    // is missing or does not hold an object; 1 when `cleId` (or one of
    // `clesRequises`) is missing, or, with refuseIdNonPositif, when the id is
    // below 1. Otherwise the id is stored in ModelPrincipal::xml_id and `code`
    // is 0. An id that does not convert throws ConversionError.
    static const platform::Json* Ouvrir(const platform::Json& reponse, std::string_view cle, std::string_view cleId,
                                        bool refuseIdNonPositif, std::int32_t& code,
                                        std::initializer_list<std::string_view> clesRequises = {});

    // Ouvrir, then the service object read whole by a model reader and applied:
    // the parsers that hand their object to one reader.
    static std::int32_t Transmettre(const platform::Json& reponse, std::string_view cle, std::string_view cleId,
                                    bool refuseIdNonPositif, Utilities::EcrituresDifferees::Lecteur lire);
};
