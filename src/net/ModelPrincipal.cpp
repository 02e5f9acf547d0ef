#include "net/ModelPrincipal.h"

#include <random>

#include "net/ModelJoueur.h"
#include "net/Vigenere.h"
#include "platform/Random.h"

std::string ModelPrincipal::game_id;
std::int32_t ModelPrincipal::UID_ADD = 0;

void ModelPrincipal::Init() {
    // Seeded from the system's entropy: two clients started in the same second
    // must not share an id.
    std::random_device rd;
    platform::Rng rng((std::uint64_t(rd()) << 32) ^ rd() ^ platform::Random::clockSeed());
    game_id = std::to_string(rng.range(1, 1999999999));
    ModelJoueur::Init();
}

std::string ModelPrincipal::GetIDJ() { return GetIDJ_Crypt(ModelJoueur::IDJoueur); }

std::string ModelPrincipal::GetIDJ_Crypt(std::int32_t numero) {
    // Wrapping addition, as 32-bit arithmetic gives it.
    const auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(numero) + static_cast<std::uint32_t>(UID_ADD));
    const std::string chiffres = std::to_string(v);
    std::string s;
    for (std::size_t i = 0; i < chiffres.size(); ++i) {
        s += chiffres[i];
        if (i % 3 == 2 && i + 1 < chiffres.size()) s += '-';
    }
    // A number of fewer than three characters gives as many check letters as it has.
    std::string controle = Vigenere::CrypteVigenere(s, s, true).substr(0, 3);
    for (char& c : controle)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return controle + "-" + s;
}
