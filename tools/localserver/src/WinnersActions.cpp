/*
 * Serves a list of winners, read once from a fixture, in blocks of BLOC entries. Both actions wrap
 * the same block: one starts where the request says, the other sends the first block only when the
 * fixture turns it on. Unlike the token requests, the fixture is required, and load must succeed
 * before there are winners to send.
 */
#include "WinnersActions.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace localserver {

using platform::Json;

WinnersActions::WinnersActions(BaseUrl baseUrl) : baseUrl_(std::move(baseUrl)) {}

bool WinnersActions::load(const std::string& folder, std::string* error) {
    std::ifstream in(folder + "/winners.json", std::ios::binary);
    if (!in) {
        if (error) *error = "missing fixture " + folder + "/winners.json";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::parseJson(text.str());
    if (!doc || !doc->is_object() || !(*doc)["gagnants"].is_array()) {
        if (error) *error = "malformed fixture " + folder + "/winners.json";
        return false;
    }
    winners_ = (*doc)["gagnants"];
    const Json& p = (*doc)["prix_total"];
    prixTotal_ = p.is_number() ? p.get<double>() : 0;
    const Json& t = (*doc)["ticket_datas"];
    ticketDatas_ = t.is_boolean() && t.get<bool>();
    return true;
}

Json WinnersActions::block(long long start) const {
    const long long total = static_cast<long long>(winners_.size());
    // A start past the end becomes total, which gives an empty block rather than an error: with 25
    // winners, a start of 40 yields no data and a total of 25.
    const long long debut = std::clamp<long long>(start, 0, total);
    const long long fin = std::min(total, debut + BLOC);
    Json data = Json::array();
    const std::string base = baseUrl_ ? baseUrl_() : std::string();
    for (long long i = debut; i < fin; ++i) {
        Json w = winners_[static_cast<std::size_t>(i)];
        // An entry that is not an object becomes an empty one, so the url can be set and the
        // positions stay aligned with the list.
        if (!w.is_object()) w = Json::object();
        // Each winner's picture is one of the server's generated images.
        w["url"] = base + "images/gagnant_" + std::to_string(i) + ".png";
        data.push_back(std::move(w));
    }
    // startActu moves by a full BLOC even when the block is short, so on the last block it can
    // exceed total.
    return {{"startActu", debut + BLOC}, {"total", total}, {"prix_total", prixTotal_}, {"data", std::move(data)}};
}

ActionReply WinnersActions::preCaverne(const ActionRequest& request) const {
    ActionReply r;
    r.serviceKey = "pre_caverne";
    r.idKey = "xml_id";
    // The showcase asks from -1: it scrolls the first block.
    const long long start = request.integer("start").value_or(0);
    r.body["pre_caverne"] = {{"xml_id", request.xmlId}, {"datas", block(start < 0 ? 0 : start)}};
    return r;
}

ActionReply WinnersActions::livraisonTickets(const ActionRequest& request) const {
    ActionReply r;
    r.serviceKey = "ticket";
    r.idKey = "x";
    r.body["ticket"] = {{"x", request.xmlId}};
    // Without the fixture's flag the "datas" key is absent, not empty.
    if (ticketDatas_) r.body["ticket"]["datas"] = block(0);
    return r;
}

}  // namespace localserver
