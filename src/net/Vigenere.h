#pragma once
#include <string>
#include <string_view>
#include <vector>

// The payload cipher of the ciphered server actions: a Vigenère cipher over the
// two alphabets of the build (Settings), applied to each 16-bit unit of the text.
// A unit outside the alphabet is copied and still uses up a key position, so the
// server and the client stay in step whatever the text holds. Obfuscation only:
// the keys travel with the requests.
//
// The alphabet is an argument of each call (`limite` true: the limited one)
// rather than a process-wide switch, so calls may run side by side.
class Vigenere {
public:
    static std::string CrypteVigenere(std::string_view chaine, std::string_view cle, bool limite);
    static std::string DecrypteVigenere(std::string_view chaine, std::string_view cle, bool limite);

    // The same on 16-bit units.
    static std::u16string Crypte(std::u16string_view chaine, std::u16string_view cle, bool limite);
    static std::u16string Decrypte(std::u16string_view chaine, std::u16string_view cle, bool limite);

    // Position of each key unit in the alphabet; a unit outside it counts as 1.
    static std::vector<int> GetCleCodage(std::u16string_view cle, bool limite);
    // One unit moved `decale` places along the alphabet (either way, any
    // distance); a unit outside it comes back unchanged.
    static char16_t GetCharDecale(char16_t carac, int decale, bool limite);
};
