#include <gtest/gtest.h>

#include <string>

#include "cave/ModelPreCaverne.h"
#include "net/roads/ReplyFixture.h"

using nettest::ReplyFixture;

namespace {

class ModelPreCaverneTest : public ReplyFixture {
protected:
    static std::int32_t Winners(const std::string& datas) {
        return Dispatch(ActionsServeur::PRE_CAVERNE,
                        R"({"pre_caverne":{"xml_id":5)" + (datas.empty() ? "" : ",\"datas\":" + datas) + "}}");
    }
    static std::int32_t Tickets(const std::string& datas) {
        return Dispatch(ActionsServeur::LIVRAISON_TICKETS,
                        R"({"ticket":{"x":5)" + (datas.empty() ? "" : ",\"datas\":" + datas) + "}}");
    }
};

TEST_F(ModelPreCaverneTest, ReadsABlockOfWinners) {
    EXPECT_EQ(Winners(R"({"startActu":60,"total":95,"prix_total":"1234.5","data":[
        {"name":"Tablet","url":"http://127.0.0.1/a.png","id_gagnant":"77","prix":129.99},
        {},
        7]})"),
              0);
    EXPECT_EQ(ModelPreCaverne::start, 30);
    EXPECT_EQ(ModelPreCaverne::total, 95);
    EXPECT_FLOAT_EQ(ModelPreCaverne::prix_total, 1234.5f);
    ASSERT_EQ(ModelPreCaverne::Count(), 3);
    auto g = ModelPreCaverne::At(0);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->name, "Tablet");
    EXPECT_EQ(g->id_gagnant, 77);
    EXPECT_FLOAT_EQ(g->prix, 129.99f);
    // Defaults for an empty winner and for an element that is not an object,
    // which keeps its place so the indexes stay the server's.
    EXPECT_EQ(ModelPreCaverne::At(1)->id_gagnant, 0);
    EXPECT_EQ(ModelPreCaverne::At(2)->name, "");
    EXPECT_FALSE(ModelPreCaverne::At(3));
    EXPECT_FALSE(ModelPreCaverne::At(-1));
}

TEST_F(ModelPreCaverneTest, DefaultsWithoutDatasAndWithoutList) {
    EXPECT_EQ(Winners(R"({"startActu":30,"total":4,"data":[{"id_gagnant":1}]})"), 0);
    // A reply without "datas" changes nothing; a ticket delivery neither.
    EXPECT_EQ(Winners(""), 0);
    EXPECT_EQ(Tickets(""), 0);
    EXPECT_EQ(ModelPreCaverne::total, 4);
    EXPECT_EQ(ModelPreCaverne::Count(), 1);
    // "datas" without a list clears the winners; a missing startActu means the first block.
    EXPECT_EQ(Tickets(R"({"total":9})"), 0);
    EXPECT_EQ(ModelPreCaverne::start, 0);
    EXPECT_EQ(ModelPreCaverne::total, 9);
    EXPECT_FALSE(ModelPreCaverne::liste_gagnants);
    EXPECT_EQ(ModelPreCaverne::Count(), 0);
}

TEST_F(ModelPreCaverneTest, AnUnreadableValueRefusesTheWholeReply) {
    EXPECT_EQ(Winners(R"({"startActu":30,"total":4,"data":[{"id_gagnant":1}]})"), 0);
    EXPECT_NE(Winners(R"({"startActu":60,"total":8,"data":[{"id_gagnant":"x"}]})"), 0);
    EXPECT_EQ(ModelPreCaverne::start, 0);
    EXPECT_EQ(ModelPreCaverne::total, 4);
    EXPECT_EQ(ModelPreCaverne::At(0)->id_gagnant, 1);
}

// A copy taken before a delivery replaces the list still reads whole.
TEST_F(ModelPreCaverneTest, CopiesOutliveANewList) {
    EXPECT_EQ(Winners(R"({"data":[{"name":"Drone","id_gagnant":3}]})"), 0);
    auto copie = ModelPreCaverne::At(0);
    EXPECT_EQ(Tickets(R"({"data":[{"name":"Bike","id_gagnant":4}]})"), 0);
    ASSERT_TRUE(copie);
    EXPECT_EQ(copie->name, "Drone");
    EXPECT_EQ(ModelPreCaverne::At(0)->name, "Bike");
}

}  // namespace
