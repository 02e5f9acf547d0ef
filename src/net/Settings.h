#pragma once
#include <string>
#include <string_view>
#include <vector>

// Values of the build that the game and the local game server share. Plain C++
// with no engine dependency, so both link this same unit.
struct Settings {
    // Root of the game's web site; relative endpoints and page paths go behind it.
    static constexpr std::string_view URL_BASE = "https://www.zanfora.example/";

    // Paths under URL_BASE that exist before the INIT reply names the others.
    static constexpr std::string_view CHEMIN_INIT = "coinFacebook/services/tavra/init_tavra.php";
    static constexpr std::string_view CHEMIN_PING = "coinFacebook/services/ping.php";
    static constexpr std::string_view CHEMIN_LOG_ERREURS = "coinFacebook/services/log_errors_from_game.php";

    // Sent as "plateforme" by every request.
    static constexpr std::string_view PLATEFORME = "android";

    // Bounds on what a server may send. A body over its bound is refused while
    // it arrives (a compressed one counted after decoding); a reply nested
    // deeper is refused while it is decoded (the game's replies are shallow).
    static constexpr std::size_t TAILLE_MAX_REPONSE = 4u * 1024 * 1024;           // exchange and ping replies
    static constexpr std::size_t TAILLE_MAX_TELECHARGEMENT = 32u * 1024 * 1024;   // one downloaded file
    static constexpr std::size_t PROFONDEUR_MAX_REPONSE = 32;
    // Bytes of a refused body that an error report quotes.
    static constexpr std::size_t TAILLE_MAX_CITATION = 2048;

    // The two alphabets of the payload cipher, one UTF-16 unit per symbol. The
    // server deciphers with the same lists, so changing either breaks the protocol.
    static const std::u16string_view ALPHABET_COMPLET;  // 165 symbols
    static const std::u16string_view ALPHABET_LIMITE;   // 60 symbols
    static constexpr std::size_t TAILLE_ALPHABET_COMPLET = 165;
    static constexpr std::size_t TAILLE_ALPHABET_LIMITE = 60;

    // The key the desktop stand-in store signs its receipts with, and the local
    // server checks them with. A test key: it protects nothing.
    static constexpr std::string_view CLE_RECUS_MAGASIN = "zanfora-fake-store-test-key";

    // The attribution service's developer key: ZF_ATTRIBUTION_KEY when set, else
    // the build's value. Never logged.
    static std::string CleAttribution();

    // Plain http to a loopback address (the local game server). Off in the game.
    static bool AutoriserHttpLoopback();
    static void SetAutoriserHttpLoopback(bool autoriser);

    // Problems of a pair of alphabets, empty when they can serve: sizes, distinct
    // symbols, no unit that UTF-8 transport would damage, "{" in the full one and
    // no digit first (a ciphered JSON text must never start with "{"), digits and
    // capitals in the limited one (the player number's check letters).
    static std::vector<std::string> ProblemesAlphabets(std::u16string_view complet, std::u16string_view limite);

    // Checks the built-in alphabets; logs each problem at error level and answers
    // whether there were none. The application calls it once at start-up.
    static bool VerifierAuDemarrage();
};
