#include "SocialHubActions.h"

#include <algorithm>

#include "GameLogic.h"

namespace localserver {

using platform::Json;

Json SocialHubActions::payTable() {
    // Key order is the order the client lists the rows in.
    return Json::parse(R"({"1":{"gain":[1,3,10]},"2":{"gain":[5,15,50]},"3":{"gain":[1,2,3]},
        "4":{"gain":[50,150,500]},"5":{"gain":[0,0,1000]}})");
}

Json SocialHubActions::deltas(const Draw& d) {
    const Json table = payTable();
    int par[6] = {0, 0, 0, 0, 0, 0};
    for (int s : d)
        if (s >= 1 && s <= 5) ++par[s];
    auto paie = [&](int s) {
        if (par[s] == 0) return 0;
        const Json& g = table[std::to_string(s)]["gain"];
        return g[static_cast<std::size_t>(par[s] - 1)].get<int>();
    };
    // The gold pig pays only on three reels (its table says so too).
    const int tirelire = paie(4) + (par[5] == 3 ? paie(5) : 0);
    return {{"champi", paie(2)}, {"gem", paie(1)}, {"jeton", paie(3)}, {"tirelire", tirelire}};
}

SocialHubActions::Draw SocialHubActions::nextDraw() {
    std::uniform_int_distribution<int> symbole(1, 5);
    return {symbole(rng_), symbole(rng_), symbole(rng_)};
}

Json SocialHubActions::balances(const PlayerState& p, const Hub& hub) const {
    return {{"jeton", p.tokens},       {"tirelire", p.piggyBankCents}, {"gem", p.gems},
            {"champi", hub.champi},     {"champi_mort", hub.champiMort}};
}

int SocialHubActions::firstVisitTokens() const {
    const TokenRequests::Start& s = requests_.start();
    return capped(s.active && s.jetonsDepart ? *s.jetonsDepart : maxTokens);
}

void SocialHubActions::addLoginParts(Json& login) const {
    login["boutons"]["spin"] = 1;
    login["info_joueur"]["consommable"]["max_jetons"] = maxTokens;
}

Json SocialHubActions::answer(const ActionRequest& request, PlayerState& player, long long now) {
    auto [it, premiere] = hubs_.try_emplace(player.idj);
    Hub& hub = it->second;
    // A player's first visit of the run finds the machine filled, so a fresh
    // account can play.
    if (premiere && player.tokens <= 0) player.tokens = firstVisitTokens();
    if (hub.champi > 0 && hub.champiMort <= now) {
        hub.champi = 0;
        hub.champiMort = 0;
    }
    const std::string cas = request.text("cas");
    Json r = {{"xml_id", request.xmlId}, {"demande", cas}};
    if (cas == "jackpot_utilise" && player.tokens > 0) {
        std::optional<Draw> draw;
        if (!scripted_.empty()) {
            draw = scripted_.front();
            scripted_.pop_front();
        } else {
            draw = nextDraw();
        }
        --player.tokens;
        if (draw) {
            const Json d = deltas(*draw);
            r["tirage"] = {{"1", (*draw)[0]}, {"2", (*draw)[1]}, {"3", (*draw)[2]}};
            r["delta_joueur"] = d;
            player.gems += d["gem"].get<int>();
            player.tokens += d["jeton"].get<int>();
            player.piggyBankCents += d["tirelire"].get<int>();
            if (const int c = d["champi"].get<int>(); c > 0) {
                if (hub.champi == 0) hub.champiMort = now + champiLifeSeconds;
                hub.champi += c;
            }
        }
    }
    // Friends' requests: an answer and a collect change the tokens before the balances go out.
    if (cas == "repond")
        requests_.repond(player.idj, request.text("reponse_recu"), now, player.tokens, r);
    else if (cas == "jackpot_lu")
        requests_.jackpotLu(player.idj, now, player.tokens, r);
    else
        requests_.addTo(r, player.idj, now);
    player.tokens = capped(player.tokens);
    // A spin without a token draws nothing; the client never asks for one.
    r["data_joueur"] = balances(player, hub);
    r["param_jackpot"] = payTable();
    r["param_jeton_max"] = maxTokens;
    r["param_champi_destruction"] = champiLifeSeconds;
    r["etat_bouton"] = player.tokens > 0 ? 2 : 1;
    return r;
}

}  // namespace localserver
