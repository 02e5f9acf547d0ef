/*
 * Holds the running level's state and prepares what is saved from it. FromObject loads a reply,
 * SetScore and SetMove track play, and ValideAction freezes the settled board with its move count
 * and proof, which ToServiceSave later writes out. Apply_infos_old and Apply_infos_new swap a set
 * of values shared with the mushroom and lives models out and back. One lazily made generator
 * serves both the piece colours and the score string.
 */
#include "match3/model/ModelPartieMatch3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "foundation/Logger.h"
#include "match3/model/LectureServeur.h"
#include "match3/model/LectureServiceM3.h"
#include "match3/model/LevelLinks.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/model/ToSauvePartieClient.h"

namespace {

std::string hexMajuscule(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(v));
    return buf;
}

// A real in [0, 1): 53 random bits, never 1.
double reelDemiOuvert(platform::Rng& rng) { return static_cast<double>(rng.next() >> 11) * 0x1.0p-53; }

}  // namespace

// An existing generator is kept, so a seed given through SeedRandom beforehand stays in force.
void ModelPartieMatch3::ensureRandom() {
    if (!_random) _random.emplace(platform::Random::clockSeed());
}

void ModelPartieMatch3::SetScore(int v) {
    masqueScore.set(v);
    ensureRandom();
    const int a = _random->range(0, 9999999);
    const int b = _random->range(0, 9999999);
    // The decimal score sits between two random hexadecimal numbers: score 1200 with draws 255 and
    // 4096 gives "FF_1200_1000".
    masqueScoreString.emplace(hexMajuscule(a) + "_" + std::to_string(v) + "_" + hexMajuscule(b));
}

int ModelPartieMatch3::CouleurPourTirage(int r, double u) {
    if (r < pourcChampi) return ModelItemM3::Champi;
    // A count outside the colours a cell code can hold would give pieces with
    // no meaning (or a code of four digits).
    const int n = std::clamp(nbCouleurSky, COULEURS_MIN, COULEURS_MAX);
    // With five colours, u * 4 + 2 lies in [2, 6) and truncates to 2, 3, 4 or 5 with equal chance.
    // Since u never reaches 1, the result cannot exceed n.
    return static_cast<int>(std::trunc(u * (n - 1) + 2));
}

int ModelPartieMatch3::GetPieceRandom() {
    ensureRandom();
    const int r = _random->range(0, 100);
    // A mushroom returns before the second draw is taken. Drawing it anyway would shift the later
    // colours of a seeded run.
    if (r < pourcChampi) return ModelItemM3::Champi;
    return CouleurPourTirage(r, reelDemiOuvert(*_random));
}

int ModelPartieMatch3::GetRoundMax(int niv) {
    // Slot 0 is never handed out; a level below 1 or past the end of the list gives 0.
    if (niv < 1 || niv >= static_cast<int>(liste_rounds.size())) return 0;
    return liste_rounds[static_cast<std::size_t>(niv)];
}

std::string ModelPartieMatch3::preuveClaire(int moves) {
    // Each digit of the moves count picks one of the texts the server sent
    // with the level. A digit with no text (too short a list, or none) adds
    // nothing; a minus sign picks nothing.
    std::string out;
    // For 12 moves the result is levels_names[1] followed by levels_names[2].
    for (char c : std::to_string(moves)) {
        if (c < '0' || c > '9') continue;
        const auto d = static_cast<std::size_t>(c - '0');
        if (d < levels_names.size()) {
            out += levels_names[d];
        } else {
            Logger::LogWarning("[ModelPartieMatch3] ValideAction no cadenas text for digit", d);
        }
    }
    return out;
}

bool ModelPartieMatch3::ValideAction(const std::vector<ItemRef>& p) {
    // The product is formed in long long, so large dimensions cannot overflow int before the
    // comparison.
    const long long attendu = static_cast<long long>(lignes) * colonnes;
    const bool complet = lignes > 0 && colonnes > 0 && static_cast<long long>(p.size()) == attendu &&
                         std::all_of(p.begin(), p.end(), [](const ItemRef& r) { return r != nullptr; });
    if (!complet) {
        Logger::LogError("[ModelPartieMatch3] ValideAction plan does not fill the board", p.size(), lignes, colonnes);
        return false;
    }
    PlanASauver copie{lignes, colonnes, {}};
    copie.cases.reserve(p.size());
    // The incoming records are shared with the live board, so they are cloned; otherwise later
    // moves would alter the plan waiting to be saved.
    for (const auto& r : p) copie.cases.push_back(r->Clone());
    _planToSave = std::move(copie);

    // The count is read once, so the proof and MovesToSave describe the same number of moves.
    // Without a cipher installed, cdsi is an empty text rather than absent.
    const int m = Move();
    cdsi_o = preuveClaire(m);
    cdsi = LevelLinks::Chiffre ? LevelLinks::Chiffre(*cdsi_o, LevelLinks::GameId) : std::string();
    SetMovesToSave(m);
    return true;
}

std::optional<std::vector<std::vector<std::string>>> ModelPartieMatch3::PlanServeur() {
    if (!_planToSave) return std::nullopt;
    // The size the plan was taken at, not the one in force: a reply may have
    // changed the board size since.
    const PlanASauver& s = *_planToSave;
    std::vector<std::vector<std::string>> out(static_cast<std::size_t>(s.lignes));
    for (int i = 0; i < s.lignes; ++i) {
        auto& row = out[static_cast<std::size_t>(i)];
        row.reserve(static_cast<std::size_t>(s.colonnes));
        for (int j = 0; j < s.colonnes; ++j) {
            const ModelItemM3& r = *s.cases[static_cast<std::size_t>(i) * s.colonnes + j];
            // A dead piece is saved as an empty cell on the same ground: a dead "251" becomes
            // "200".
            row.push_back(r.isDead ? std::to_string(r.case_type) + "00" : r.Code());
        }
    }
    return out;
}

std::string ModelPartieMatch3::ToServiceSave(const std::string& etat, int moves) {
    ToSauvePartieClient rec;
    rec.etat = etat;
    // move is the count frozen by the last ValideAction, whereas final_move is the caller's own
    // figure.
    rec.move = MovesToSave();
    rec.final_move = moves;
    if (HasScoreString()) rec.score = ScoreString();
    rec.plan = PlanServeur();
    rec.cdsi = cdsi;
    rec.cdsi_o = cdsi_o;
    return ToSauvePartieClient::EcrireJson(rec.toDico());
}

bool ModelPartieMatch3::Apply_infos_old() {
    if (!infos_old || plan.empty()) return false;
    if (!infos_new) infos_new.emplace();
    InfosOld& o = *infos_old;
    InfosOld& n = *infos_new;
    // Each live value is stored in infos_new before the old one replaces it. A second call before
    // Apply_infos_new or Valide_infos_old would overwrite the stored new values with the restored
    // old ones.
    n.champi_actif = ModelChampisM3::actif;
    ModelChampisM3::actif = o.champi_actif;
    n.vie_quant = ModelViesM3::_dispo;
    ModelViesM3::_dispo = o.vie_quant;
    n.vie_next = ModelViesM3::prochain;
    ModelViesM3::prochain = o.vie_next;
    n.niveau = niveau;
    niveau = o.niveau;
    n.round = round;
    round = o.round;
    return true;
}

void ModelPartieMatch3::Apply_infos_new() {
    // Without infos_old nothing was swapped out, so the live values stay; the flag and both
    // records are still cleared below.
    if (infos_old) {
        partie_dispo = false;
        // infos_new exists whenever infos_old does; a blank one stands in otherwise.
        const InfosOld n = infos_new.value_or(InfosOld{});
        ModelChampisM3::actif = n.champi_actif;
        ModelViesM3::_dispo = n.vie_quant;
        ModelViesM3::prochain = n.vie_next;
        niveau = n.niveau;
        round = n.round;
        LevelLinks::NouveauNiveau = niveau;
    }
    LevelLinks::MustShowLooseInit = false;
    infos_old.reset();
    infos_new.reset();
}

void ModelPartieMatch3::Valide_infos_old() {
    infos_old.reset();
    infos_new.reset();
}

// Only the plan goes; the proof pair and the saved move count remain.
void ModelPartieMatch3::Clear() { _planToSave.reset(); }

void ModelPartieMatch3::ResetToDefaults() {
    MustShowVideo = 0;
    GemParVideo = 0;
    levels_names.clear();
    cdsi.reset();
    cdsi_o.reset();
    niveau_max = 0;
    niveau_max_contest = 0;
    partie_dispo = false;
    partie_etat.clear();
    autorise = false;
    lignes = 0;
    colonnes = 0;
    // Writing the mask directly, not through SetScore, leaves the score string absent and creates
    // no generator.
    masqueScore.set(0);
    masqueScoreString.reset();
    masqueMove.set(0);
    niveau = 0;
    round = 0;
    round_max = 0;
    plan.clear();
    achat = 0;
    nbCouleurSky = 2;
    pourcChampi = 0;
    progressJelly = 0;
    progressPetrol = 0;
    casesRemainJelly = 0;
    bonus_multiplicateur = 0;
    bonus_fin = 0;
    bonus_jauge = 0;
    bonus_temps_max = 0;
    achat_coup_prix = 0;
    achat_coup_bonus_super = 0;
    achat_coup_bonus_mega = 0;
    achat_coup_num = 0;
    viesRecues = 0;
    viesDemande.clear();
    tuto = 0;
    popupRanking = 0;
    palierCompliments.clear();
    infos_old.reset();
    infos_new.reset();
    masqueMovesToSave.set(0);
    autorisation_achat = false;
    niv_affiche.reset();
    feed = -1;
    objectif_gagne = false;
    liste_rounds.assign(15, 0);
    // This also discards a seed set by SeedRandom, so a repeatable run must seed after the reset.
    _random.reset();
    _planToSave.reset();
}

int ModelPartieMatch3::FromObject(const platform::Json& service_m3) {
    LectureServiceM3 lecture;
    try {
        lecture = LectureServiceM3::Lire(service_m3);
    } catch (const std::exception& e) {
        return LectureServeur::refus("[ModelPartieMatch3] FromObject", e);
    }
    // Reached only once the whole reply has been read, so a refused reply does not even create the
    // generator.
    ensureRandom();
    lecture.Appliquer();
    return 0;
}
