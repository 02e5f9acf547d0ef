// Text handling of the server protocol on arbitrary bytes: the cipher round trip
// over both alphabets, Base64, form bodies, the form dump and address parsing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/AdresseWeb.h"
#include "net/Base64.h"
#include "net/ControllerExternalData.h"
#include "net/Formulaire.h"
#include "net/Utf16.h"
#include "net/Vigenere.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view entree(reinterpret_cast<const char*>(data), size);
    const auto coupe = entree.find('\0');
    const std::string_view cle = coupe == std::string_view::npos ? std::string_view("00000000") : entree.substr(0, coupe);
    const std::string_view texte = coupe == std::string_view::npos ? entree : entree.substr(coupe + 1);

    // Malformed UTF-8 reads as U+FFFD; from then on the round trip is exact.
    const std::string normal = Utf16::VersUtf8(Utf16::DepuisUtf8(texte));
    for (bool limite : {false, true}) {
        const std::string chiffre = Vigenere::CrypteVigenere(texte, cle, limite);
        if (!cle.empty() && Vigenere::DecrypteVigenere(chiffre, cle, limite) != normal) std::abort();
    }
    if (Base64::Decrypt(Base64::Encrypt(texte)) != std::string(texte)) std::abort();
    Base64::Decrypt(texte);

    Formulaire f;
    f.AddField(std::string(cle), std::string(texte));
    const auto champs = Formulaire::DecodeURL(f.EncodeURL());
    if (champs.size() > 1) std::abort();
    ControllerExternalData::FormDataToString(texte, static_cast<std::int32_t>(size));
    AdresseWeb::Analyser(texte);
    AdresseWeb::EstLoopback(texte);
    return 0;
}
