#pragma once
#include <array>
#include <string_view>

// The built-in text files, one per language of the game, read at launch before
// the server's file arrives: the texts the start-up can show without network
// (loading screen, connection and server error dialogs, inactivity).
class TextesHorsLigne {
public:
    static constexpr std::array<std::string_view, 4> LANGUES{"fr", "en", "de", "it"};
    // Start-up text ids every built-in file holds.
    static constexpr std::array<int, 25> IDS_DEMARRAGE{1395, 304,  2352, 2353, 2354, 2213, 63,   1541, 2212,
                                                       69,   2074, 2073, 2075, 61,   62,   2215, 2216, 2217,
                                                       2214, 68,   50,   51,   1453, 1454, 1455};

    // The file of a language; English for any other.
    static std::string_view Fichier(std::string_view langue);
};
