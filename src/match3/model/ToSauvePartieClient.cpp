#include "match3/model/ToSauvePartieClient.h"

#include "match3/model/LevelLinks.h"

namespace {
platform::Json texteOuNull(const std::optional<std::string>& t) {
    return t ? platform::Json(*t) : platform::Json(nullptr);
}
}  // namespace

platform::Json ToSauvePartieClient::toDico() const {
    platform::Json d = platform::Json::object();
    d["etat"] = etat;
    d["move"] = move;
    d["final_move"] = final_move;
    d["score"] = texteOuNull(score);
    if (plan) {
        platform::Json rows = platform::Json::array();
        for (const auto& row : *plan) {
            platform::Json r = platform::Json::array();
            for (const auto& code : row) r.push_back(code);
            rows.push_back(std::move(r));
        }
        d["plan"] = std::move(rows);
    } else {
        d["plan"] = nullptr;
    }
    d["cdsi"] = texteOuNull(cdsi);
    d["cdsi_o"] = texteOuNull(cdsi_o);
    d["gid"] = LevelLinks::GameId;
    return d;
}

std::string ToSauvePartieClient::EcrireJson(const platform::Json& dico) {
    // ensure_ascii gives exactly the escapes the server expects: the short
    // forms for quote, backslash and \b \f \n \r \t, \u00xx for the other
    // control characters and DEL, and UTF-16 units for the rest. Text that is
    // not valid UTF-8 is replaced rather than thrown.
    return dico.dump(-1, ' ', true, platform::Json::error_handler_t::replace);
}
