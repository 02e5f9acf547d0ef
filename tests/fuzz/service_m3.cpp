// Feeds arbitrary "service_m3" objects to the match-3 reply readers, then
// builds the save record and draws pieces, checking the model stays coherent.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "match3/model/EtatPartie.h"
#include "match3/model/ModelChampisM3.h"
#include "match3/model/ModelObjectifM3.h"
#include "match3/model/ModelPartieMatch3.h"
#include "match3/model/ModelViesM3.h"
#include "net/ModelPrincipal.h"
#include "platform/Json.h"
#include "platform/Log.h"

namespace {

class NullSink final : public platform::LogSink {
public:
    void write(platform::LogLevel, std::string_view) override {}
};

void check(bool ok) {
    if (!ok) std::abort();
}

// A loaded level to start from, so refused replies have something to keep.
const char* kStart = R"({"cas":"creer","cadenas":["a","b","c","d","e","f","g","h","i","j"],
  "partie":{"etat":"en_cours","ligne":2,"colonne":3,"coup":12,"score":5,
  "plan":[["121","131","141"],["251","612","521"]]}})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static NullSink sink;
    platform::setLogSink(&sink);
    ModelPrincipal::game_id = "123456789";

    using M = ModelPartieMatch3;
    M::ResetToDefaults();
    M::_random.emplace(7);
    ModelViesM3::ResetToDefaults();
    ModelChampisM3::ResetToDefaults();
    ModelObjectifM3::ResetToDefaults();
    check(M::FromObject(*platform::parseJson(kStart)) == 0);

    auto reply = platform::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    const auto before = M::ToServiceSave(EtatPartie::EnCours, -1);
    const int r = M::FromObject(*reply);
    if (r != 0) check(M::ToServiceSave(EtatPartie::EnCours, -1) == before);
    ModelViesM3::FromObject(*reply);
    ModelChampisM3::FromObject(*reply);
    ModelObjectifM3::FromObject(*reply);

    // The board size and the plan always agree, and every cell holds a record.
    check(M::lignes >= M::TAILLE_PLATEAU_MIN && M::lignes <= M::TAILLE_PLATEAU_MAX);
    check(M::colonnes >= M::TAILLE_PLATEAU_MIN && M::colonnes <= M::TAILLE_PLATEAU_MAX);
    check(M::plan.size() == static_cast<std::size_t>(M::lignes * M::colonnes));
    for (const auto& c : M::plan) check(c != nullptr);

    // The save record is valid JSON whose plan holds three-digit codes.
    auto save = platform::parseJson(M::ToServiceSave(EtatPartie::Gagne, -1));
    check(save && save->is_object());
    const auto& plan = (*save)["plan"];
    check(plan.is_array());
    for (const auto& row : plan)
        for (const auto& code : row) check(code.is_string() && code.get_ref<const std::string&>().size() == 3);

    for (int i = 0; i < 4; ++i) {
        const int c = M::GetPieceRandom();
        check(c >= 1 && c <= M::COULEURS_MAX);
    }
    M::GetRoundMax(M::niveau);
    return 0;
}
