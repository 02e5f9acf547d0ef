#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/Json.h"

// The save record of a level before it becomes the partie_client text.
struct ToSauvePartieClient {
    std::string etat;
    int move = 0;
    int final_move = 0;
    std::optional<std::string> score;  // absent before the first score write
    // lignes lists of colonnes cell codes, top line first; absent while no
    // plan to save is held (written as null).
    std::optional<std::vector<std::vector<std::string>>> plan;
    std::optional<std::string> cdsi;
    std::optional<std::string> cdsi_o;

    // The fields under their keys in the record's order, gid (the run's game
    // id) added last.
    platform::Json toDico() const;

    // The record text: compact, keys in order, every character outside the
    // printable ASCII range escaped as \u and four lower-case hex digits
    // (UTF-16 units, so a character beyond U+FFFF gives a surrogate pair).
    static std::string EcrireJson(const platform::Json& dico);
};
