#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "match3/model/InfosOld.h"
#include "match3/model/ModelItemM3.h"
#include "match3/model/NivAffiche.h"
#include "platform/Json.h"
#include "platform/MaskedValue.h"
#include "platform/Random.h"

// A plan of cells kept with the size it was taken at, so a later change of
// the board size can never make it read out of bounds.
struct PlanASauver {
    int lignes = 0;
    int colonnes = 0;
    std::vector<ItemRef> cases;  // row-major, cell (i, j) at i * colonnes + j
};

// The state of the match-3 level being played. Process-wide: the match-3
// replies overwrite it (FromObject), the board runtime writes the moves and the
// score back, and the save record is built from it.
class ModelPartieMatch3 {
public:
    // Refusal result of FromObject: the reply does not hold a usable level.
    static constexpr int LECTURE_REFUSEE = 2;  // the protocol's ACTION_NON_VALIDE (checked in FromMatch3)

    // Settings: the board sizes a reply may carry.
    static inline int TAILLE_PLATEAU_MIN = 2;
    static inline int TAILLE_PLATEAU_MAX = 20;
    // Settings: the colour counts new pieces may be drawn from.
    static inline int COULEURS_MIN = 2;
    static inline int COULEURS_MAX = 6;

    static inline int MustShowVideo = 0;
    static inline int GemParVideo = 0;
    static constexpr int MAX_LEVELS = 14;
    static inline std::vector<std::string> levels_names;
    // The integrity pair of the save; absent until the first validation.
    static inline std::optional<std::string> cdsi;
    static inline std::optional<std::string> cdsi_o;
    static inline int niveau_max = 0;
    static inline int niveau_max_contest = 0;
    static inline bool partie_dispo = false;
    static inline std::string partie_etat;
    static inline bool autorise = false;
    static inline int lignes = 0;
    static inline int colonnes = 0;
    static inline int niveau = 0;
    static inline int round = 0;
    static inline int round_max = 0;
    // The level plan, row-major; the records are shared with the board cells.
    static inline std::vector<ItemRef> plan;
    static inline int achat = 0;
    static inline int nbCouleurSky = 2;
    static inline int pourcChampi = 0;
    static inline float progressJelly = 0;
    static inline float progressPetrol = 0;
    static inline int casesRemainJelly = 0;
    static inline int bonus_multiplicateur = 0;
    static inline int bonus_fin = 0;
    static inline int bonus_jauge = 0;
    static inline int bonus_temps_max = 0;
    static inline int achat_coup_prix = 0;
    static inline int achat_coup_bonus_super = 0;
    static inline int achat_coup_bonus_mega = 0;
    static inline int achat_coup_num = 0;
    static inline int viesRecues = 0;
    static inline std::vector<std::string> viesDemande;
    static inline int tuto = 0;
    static inline int popupRanking = 0;
    static inline std::vector<int> palierCompliments;
    static inline std::optional<InfosOld> infos_old;
    static inline std::optional<InfosOld> infos_new;
    static inline bool autorisation_achat = false;
    static inline std::optional<NivAffiche> niv_affiche;
    static inline int feed = -1;
    static inline bool objectif_gagne = false;
    static inline std::vector<int> liste_rounds = std::vector<int>(15, 0);
    // Draws the piece colours and the masking numbers of the score string;
    // made once, seeded from the clock.
    static inline std::optional<platform::Rng> _random;
    // The board as it stood at the last validation; absent after Clear.
    static inline std::optional<PlanASauver> _planToSave;

    // Moves left and score, kept masked in memory. Writing the score renews
    // the score string.
    static int Move() { return masqueMove.get(); }
    static void SetMove(int v) { masqueMove.set(v); }
    static int Score() { return masqueScore.get(); }
    static void SetScore(int v);
    // "" until the score is first written (the save then writes null).
    static std::string ScoreString() { return masqueScoreString ? masqueScoreString->get() : std::string(); }
    static bool HasScoreString() { return masqueScoreString.has_value(); }
    static void SetMovesToSave(int v) { masqueMovesToSave.set(v); }
    static int MovesToSave() { return masqueMovesToSave.get(); }

    // Fills the model from one "service_m3" object. The reply is read whole
    // before anything changes: 0 when it was applied, LECTURE_REFUSEE (with a
    // log line, the model untouched) when a value is unreadable or a board
    // load does not carry a complete plan of an allowed size.
    static int FromObject(const platform::Json& service_m3);

    // Takes the settled board as the plan to save, with the moves left and
    // their integrity pair. Every slot of a lignes x colonnes plan must hold a
    // record; otherwise nothing changes and false is returned.
    static bool ValideAction(const std::vector<ItemRef>& plan);
    // The same for a board grid addressed (line, column): flattened row-major,
    // the records shared, not copied, on the way to the flat form.
    template <class G>
        requires requires(const G& g) {
            { g.rows() } -> std::convertible_to<int>;
            { g.cols() } -> std::convertible_to<int>;
            { g.at(0, 0) } -> std::convertible_to<ItemRef>;
        }
    static bool ValideAction(const G& grille) {
        std::vector<ItemRef> flat;
        flat.reserve(static_cast<std::size_t>(grille.rows() > 0 ? grille.rows() : 0) *
                     static_cast<std::size_t>(grille.cols() > 0 ? grille.cols() : 0));
        for (int i = 0; i < grille.rows(); ++i)
            for (int j = 0; j < grille.cols(); ++j) flat.push_back(grille.at(i, j));
        return ValideAction(flat);
    }

    static int GetRoundMax(int niv);
    // The colour of a new piece: 1 (mushroom) with pourcChampi percent, else a
    // gift colour 2..nbCouleurSky, evenly.
    static int GetPieceRandom();
    // The colour for one draw r in 0..99 and u in [0, 1); GetPieceRandom's rule.
    static int CouleurPourTirage(int r, double u);

    // The plan to save as cell codes, lignes lists of colonnes texts, top line
    // first; nothing while no plan to save is held.
    static std::optional<std::vector<std::vector<std::string>>> PlanServeur();
    // The save record text sent as partie_client.
    static std::string ToServiceSave(const std::string& etat, int moves);

    // The lost-game replay.
    static bool Apply_infos_old();
    static void Apply_infos_new();
    static void Valide_infos_old();

    // Forgets the plan to save.
    static void Clear();
    // Every member back to its class set-up value (a fresh run).
    static void ResetToDefaults();
    // Reseeds the level's own generator (the refill colours), so that headless
    // runs repeat.
    static void SeedRandom(std::uint64_t seed) { _random.emplace(seed); }

private:
    static void ensureRandom();
    static std::string preuveClaire(int moves);

    static inline platform::MaskedInt masqueScore;
    static inline std::optional<platform::MaskedText> masqueScoreString;
    static inline platform::MaskedInt masqueMove;
    static inline platform::MaskedInt masqueMovesToSave;
};
