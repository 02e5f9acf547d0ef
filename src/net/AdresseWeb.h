#pragma once
#include <optional>
#include <string>
#include <string_view>

// The parts of an absolute address that the safety rules look at.
struct AdresseWeb {
    std::string schema;  // in lower case: "https", "http", ...
    std::string hote;    // in lower case, an IPv6 address without its brackets
    int port = -1;       // -1 when the address names none

    // Nothing for an address without a scheme and a host.
    static std::optional<AdresseWeb> Analyser(std::string_view url);

    // "localhost", 127.0.0.0/8 and ::1.
    static bool EstLoopback(std::string_view hote);

    // Whether the game may talk to this address: https anywhere (certificates are
    // checked by the transport), plain http only to a loopback host and only
    // while the setting for the local game server is on.
    static bool PermisePourEchange(std::string_view url);

    // Whether the address is on the game's own site (the host of
    // ParamServeur::URL_BASE) and may be talked to.
    static bool EstDuJeu(std::string_view url);
};
