// The winners' blocks of the local server, read by the client's own model.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/road/LocalServerFixture.h"
#include "cave/ModelPreCaverne.h"
#include "net/PHP_PreCaverne.h"

namespace localserver::testing {
namespace {

// Each case sends one PRE_CAVERNE request and checks its reply twice: as raw JSON, then through
// ModelPreCaverne, which reads the same object.
TEST_F(LocalServerTest, WinnersComeInBlocksOfThirty) {
    login(true);
    struct Cas {
        int start, gagnants;
        int startActu, premier, nombre;
    };
    // The showcase asks from -1 for the first block; a start past the end gives an empty block.
    for (const Cas& c : {Cas{-1, 1, 30, 0, 30}, Cas{0, 0, 30, 0, 30}, Cas{30, 0, 60, 30, 30}, Cas{90, 0, 120, 90, 10},
                         Cas{300, 0, 130, 100, 0}}) {
        SCOPED_TRACE(c.start);
        PHP_PreCaverne r;
        r.start = c.start;
        r.gagnants = c.gagnants;
        auto reply = send(r);
        const auto& d = reply["pre_caverne"]["datas"];
        EXPECT_EQ(reply["pre_caverne"]["xml_id"], r.xml_id);
        // startActu is where the following block would begin, the start served plus 30: -1 is
        // served as 0 and gives 30, while 90 gives 120 although only 10 rows are left. A start of
        // 300 is held at the total of 100 and gives 130.
        EXPECT_EQ(d["startActu"], c.startActu);
        EXPECT_EQ(d["total"], 100);
        EXPECT_GT(d["prix_total"].get<double>(), 1000);
        ASSERT_EQ(d["data"].size(), static_cast<std::size_t>(c.nombre));
        if (c.nombre) {
            EXPECT_EQ(d["data"][0]["id_gagnant"], 1200 - c.premier);
            // rfind from position 0 can match only at the very beginning, so 0 means that the
            // picture's address starts with this server's base address.
            EXPECT_EQ(d["data"][0]["url"].get<std::string>().rfind(baseUrl(), 0), 0u);
        }
        ModelPreCaverne::FromService(reply["pre_caverne"]);
        // Count follows the last reply alone: after the block of 30 the next case must give 10,
        // not 40.
        EXPECT_EQ(ModelPreCaverne::Count(), c.nombre);
    }
    ModelPreCaverne::Reset();
}

// Ticket deliveries leave the winners alone unless the fixture asks otherwise.
TEST_F(LocalServerTest, TicketDeliveriesCarryWinnersOnlyWhenTheFixtureSaysSo) {
    login(true);
    PHP_Base tickets(ActionsServeur::LIVRAISON_TICKETS);
    auto reply = send(tickets);
    EXPECT_EQ(reply["ticket"]["x"], tickets.xml_id);
    EXPECT_FALSE(reply["ticket"].contains("datas"));

    const auto dossier = std::filesystem::temp_directory_path() / ("zf-winners-fixtures-" + std::to_string(::getpid()));
    // A folder left under the same name would make the copy fail, since copying without an
    // overwrite option reports files that already exist.
    std::filesystem::remove_all(dossier);
    std::filesystem::copy(fixtures_, dossier, std::filesystem::copy_options::recursive);
    {
        std::ifstream in(dossier / "winners.json");
        auto doc = platform::Json::parse(in);
        doc["ticket_datas"] = true;
        // The temporary stream is closed at the end of this statement, so the changed file is
        // complete before the server restarts.
        std::ofstream(dossier / "winners.json") << doc.dump();
    }
    fixtures_ = dossier;
    restartServer();
    login(true);
    PHP_Base encore(ActionsServeur::LIVRAISON_TICKETS);
    reply = send(encore);
    EXPECT_EQ(reply["ticket"]["datas"]["startActu"], 30);
    EXPECT_EQ(reply["ticket"]["datas"]["data"].size(), 30u);
    std::filesystem::remove_all(dossier);
}

}  // namespace
}  // namespace localserver::testing
