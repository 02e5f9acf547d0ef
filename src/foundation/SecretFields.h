#pragma once
#include <array>
#include <string>
#include <string_view>

#include "platform/Json.h"

// The one list of what counts as a secret in a log or a report: a field whose
// name holds one of these words (any case) carries a token, a password, a
// receipt, a session or the ciphered payload that holds them all. The logger,
// the request forms, the exchange's reports and the local server all ask here.
class SecretFields {
public:
    static constexpr std::array<std::string_view, 7> kWords = {"token",   "pass",    "mdp",     "receipt",
                                                               "session", "secret",  "cr_datas"};
    static constexpr std::string_view kMask = "***";

    static bool IsSecretName(std::string_view name);
    // Masks the value of every "name=value" or "name": "value" pair of a free
    // text whose name is a secret name.
    static std::string MaskText(std::string_view text);
    // Replaces, at any depth, the value of every member with a secret name by
    // `mask`, and masks the secret pairs of every other text.
    static void MaskJson(platform::Json& value, std::string_view mask = kMask);
};
