/*
 * Gives the level-model tests a known starting point and tools to compare the model with text. The
 * model is held in statics that outlive a test, so the constructor resets them and the destructor
 * puts the game id back. planJson turns rows of codes into the JSON form of a plan, planRows reads
 * the model's plan back in the same row form, and dumpModel flattens the model into one string for
 * before-and-after checks.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameController.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "match3/rules/UtilM3.h"
#include "match3/runtime/ControllerM3.h"
#include "net/ModelJoueur.h"
#include "net/ModelPrincipal.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace m3test {

// Fresh level-model statics, a fixed game id and a seeded generator per test,
// with the log captured.
class ModelM3Fixture : public ::testing::Test {
protected:
    ModelM3Fixture() {
        ModelPartieMatch3::ResetToDefaults();
        // Seeded after the reset, so that whatever the reset does to the generator, each test
        // starts from the same sequence.
        ModelPartieMatch3::_random.emplace(1234);
        ModelViesM3::ResetToDefaults();
        ModelChampisM3::ResetToDefaults();
        ModelObjectifM3::ResetToDefaults();
        ModelJoueur::Tirelire = 0;
        ControllerM3::NouveauNiveau = 0;
        ControllerM3::_mustShowLooseInit = false;
        // UtilM3 holds a board size of its own beside the one in ModelPartieMatch3, so it is
        // cleared separately.
        UtilM3::lignes = 0;
        UtilM3::colonnes = 0;
        savedGameId_ = ModelPrincipal::game_id;
        // ModelPartieMatch3Test uses this same text as the cipher key and as the "gid" of the save
        // record, so the two must change together.
        ModelPrincipal::game_id = "123456789";
    }
    ~ModelM3Fixture() override {
        ModelPrincipal::game_id = savedGameId_;
        ModelPartieMatch3::ResetToDefaults();
    }

    static platform::Json json(const std::string& text) {
        auto j = platform::parseJson(text);
        // A helper that returns a value cannot use ASSERT_TRUE, so bad text records a failure and
        // the test goes on with a default Json.
        EXPECT_TRUE(j.has_value()) << text;
        return j ? *j : platform::Json();
    }

    // Rows of codes separated by blanks, top line first.
    static platform::Json planJson(const std::vector<std::string>& rows) {
        platform::Json p = platform::Json::array();
        for (const auto& row : rows) {
            platform::Json r = platform::Json::array();
            std::size_t i = 0;
            while (i < row.size()) {
                std::size_t e = row.find(' ', i);
                // The last code has no blank after it. For "121 131", e is 3, then the row's
                // length 7, and i ends at 8. Doubled blanks give e == i and add no empty code.
                if (e == std::string::npos) e = row.size();
                if (e > i) r.push_back(row.substr(i, e - i));
                i = e + 1;
            }
            p.push_back(r);
        }
        return p;
    }

    // The level plan as rows of codes, for comparing with planJson's input.
    static std::vector<std::string> planRows() {
        std::vector<std::string> out;
        for (int i = 0; i < ModelPartieMatch3::lignes; ++i) {
            std::string row;
            for (int j = 0; j < ModelPartieMatch3::colonnes; ++j) {
                if (j) row += ' ';
                row += ModelPartieMatch3::plan[static_cast<std::size_t>(i * ModelPartieMatch3::colonnes + j)]->Code();
            }
            out.push_back(row);
        }
        return out;
    }

    // Every member a reply may write, as one text: equal texts mean an
    // unchanged model.
    static std::string dumpModel() {
        using M = ModelPartieMatch3;
        platform::Json d;
        d["video"] = M::MustShowVideo;
        d["names"] = M::levels_names;
        // An unset optional is written as JSON null, which keeps it distinct from an empty text.
        d["cdsi"] = M::cdsi ? platform::Json(*M::cdsi) : platform::Json();
        d["cdsi_o"] = M::cdsi_o ? platform::Json(*M::cdsi_o) : platform::Json();
        d["nmax"] = {M::niveau_max, M::niveau_max_contest};
        d["etat"] = {M::partie_dispo, M::partie_etat, M::autorise};
        d["size"] = {M::lignes, M::colonnes};
        // SetScore draws a new ScoreString at each write, so even writing the same score again
        // changes the dump. Move is the running count, MovesToSave the one kept at the last
        // validation.
        d["score"] = {M::Score(), M::ScoreString(), M::Move(), M::MovesToSave()};
        d["niv"] = {M::niveau, M::round, M::round_max};
        std::vector<std::string> codes;
        for (const auto& r : M::plan) codes.push_back(r ? r->Code() : "null");
        d["plan"] = codes;
        auto ps = M::PlanServeur();
        d["save"] = ps ? platform::Json(*ps) : platform::Json();
        d["sky"] = {M::achat, M::nbCouleurSky, M::pourcChampi};
        d["bonus"] = {M::bonus_multiplicateur, M::bonus_fin, M::bonus_jauge};
        d["offre"] = {M::achat_coup_prix, M::achat_coup_bonus_super, M::achat_coup_bonus_mega, M::achat_coup_num};
        d["social"] = {M::viesRecues, M::viesDemande};
        d["misc"] = {M::tuto, M::popupRanking, M::feed, M::objectif_gagne, M::autorisation_achat};
        d["paliers"] = M::palierCompliments;
        d["rounds"] = M::liste_rounds;
        d["old"] = M::infos_old ? platform::Json({M::infos_old->niveau, M::infos_old->round, M::infos_old->vie_quant})
                                : platform::Json();
        d["aff"] = M::niv_affiche ? platform::Json({M::niv_affiche->niveau, M::niv_affiche->round,
                                                    M::niv_affiche->round_max})
                                  : platform::Json();
        d["vies"] = {ModelViesM3::_dispo, ModelViesM3::prochain, ModelViesM3::max};
        d["champi"] = {ModelChampisM3::quantite, ModelChampisM3::actif, ModelChampisM3::next_actif,
                       ModelChampisM3::next_mort, ModelChampisM3::cout, ModelChampisM3::destruction};
        d["objectif"] = {ModelObjectifM3::num, ModelObjectifM3::reward, ModelObjectifM3::champi,
                         ModelObjectifM3::gagne, ModelObjectifM3::achat_complement, ModelJoueur::Tirelire};
        return d.dump();
    }

    platform::CapturingLogSink& log() { return capture_.sink; }

private:
    // Being a member, the capture begins before the constructor body and ends after the destructor
    // body, so messages logged by the resets are caught too.
    platform::ScopedLogCapture capture_;
    std::string savedGameId_;
};

}  // namespace m3test
