/*
 * Checks how server codes become results for the profile's operations, first as plain tables, then
 * through round trips to a scripted server. A round trip sets the PROFIL reply with Repondre,
 * starts an operation with a delegate made by Noter, and pumps until that delegate has recorded
 * its answer. The order of the round trips matters: the e-mail step gets a reply without a code
 * and reports the one left by the page 3 step before it. That kept state is also why the fixture
 * resets ActionsProfil around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/ActionsProfil.h"
#include "home/ModelProfil.h"
#include "net/roads/EchangeFixture.h"

using A = ActionsProfil;

namespace {
class ActionsProfilTest : public nettest::EchangeFixture {
protected:
    ActionsProfilTest() { A::ResetForTesting(); }
    ~ActionsProfilTest() override { A::ResetForTesting(); }
    // The next PROFIL reply carries this "maj".
    void Repondre(const std::string& maj) {
        // The reply is built per request so that it carries back the xml_id just received.
        server.setDefault(path(ActionsServeur::PROFIL), S::computed([maj](const S::Seen& s) {
            return R"({"profil":{"xml_id":)" + field(s, "xml_id") + R"(,"maj":)" + maj + "}}";
        }));
    }
    template <class E>
    static platform::Delegate<E> Noter(std::vector<int>& out) {
        // The delegate keeps a reference to out, so the vector must outlive the request. A
        // repeated answer would add a second entry.
        return platform::Delegate<E>::lambda([&out](E e) { out.push_back(static_cast<int>(e)); });
    }
};
}  // namespace

TEST_F(ActionsProfilTest, ResultTables) {
    for (int cas = -1; cas <= 11; ++cas) {
        SCOPED_TRACE(cas);
        // Codes 1 to 4 move up by one, since result 1 is kept for success with the e-mail sent: 3
        // gives 4, while -1 and 5 both give 6.
        const int p1 = cas == 0 ? 0 : (cas >= 1 && cas <= 4 ? cas + 1 : 6);
        EXPECT_EQ(static_cast<int>(A::EtatPage1(cas, false)), p1);
        EXPECT_EQ(static_cast<int>(A::EtatPage2(cas)), cas >= 0 && cas <= 5 ? cas : 6);
        EXPECT_EQ(static_cast<int>(A::EtatPage3(cas)), cas == 0 ? 0 : cas == 1 ? 2 : cas == 2 ? 3 : 4)
            << "the bonus success is never given";
        EXPECT_EQ(static_cast<int>(A::EtatMail(cas)), cas == 0 ? 0 : 1);
        // Codes 7 to 10 map to 2 to 5, so 8 gives 3; other non-zero codes give 1.
        EXPECT_EQ(static_cast<int>(A::EtatMotDePasse(cas)), cas == 0 ? 0 : (cas >= 7 && cas <= 10 ? cas - 5 : 1));
    }
    EXPECT_EQ(A::EtatPage1(0, true), A::EtatValidationPage1::SUCCESS_AND_EMAIL);
}

TEST_F(ActionsProfilTest, EachOperationSendsItsFormAndAnswersOnce) {
    std::vector<int> r1, r3, rm, rp;
    Repondre(R"({"cas":0,"mail_sent":true})");
    A::ValidePage1({"Doe", "Ann", "ann@example.org"}, Noter<A::EtatValidationPage1>(r1));
    ASSERT_TRUE(pumpUntil([&] { return !r1.empty(); }));
    EXPECT_EQ(r1, (std::vector<int>{1})) << "success with the e-mail sent";
    auto vu = server.requests(path(ActionsServeur::PROFIL));
    ASSERT_EQ(vu.size(), 1u);
    EXPECT_EQ(field(vu[0], "choix"), "2");
    EXPECT_EQ(field(vu[0], "email"), "ann@example.org");
    EXPECT_EQ(field(vu[0], "pass"), "<absent>");

    Repondre(R"({"cas":1})");
    A::ValidePage3({7, 11, 1990, 1}, Noter<A::EtatValidationPage3>(r3));
    ASSERT_TRUE(pumpUntil([&] { return !r3.empty(); }));
    EXPECT_EQ(r3, (std::vector<int>{static_cast<int>(A::EtatValidationPage3::ERREUR_DATE)}));
    EXPECT_EQ(field(server.requests(path(ActionsServeur::PROFIL)).back(), "jours"), "7");

    Repondre(R"({"nom":"x"})");
    A::ValiderEmail(Noter<A::EtatValidationMail>(rm));
    ASSERT_TRUE(pumpUntil([&] { return !rm.empty(); }));
    EXPECT_EQ(rm, (std::vector<int>{1})) << "no code: the last one (1) stands";
    EXPECT_EQ(field(server.requests(path(ActionsServeur::PROFIL)).back(), "choix"), "5");

    const std::string secret = "Tr0ub4dor&3";
    Repondre(R"({"cas":8})");
    A::ChangerMotDePasse(secret, Noter<A::EtatChangerMotDePasse>(rp));
    ASSERT_TRUE(pumpUntil([&] { return !rp.empty(); }));
    EXPECT_EQ(rp, (std::vector<int>{static_cast<int>(A::EtatChangerMotDePasse::ERREUR_CHAR)}));
    const auto last = server.requests(path(ActionsServeur::PROFIL)).back();
    EXPECT_EQ(field(last, "choix"), "8");
    EXPECT_EQ(field(last, "pass"), secret);
    for (const auto& e : log().entries) {
        EXPECT_EQ(e.line.find(secret), std::string::npos) << e.line;
        EXPECT_EQ(e.line.find("ann@example.org"), std::string::npos) << e.line;
    }

    // Leaves time for a late second answer to come in before the answers are counted.
    settle();
    EXPECT_EQ(r1.size() + r3.size() + rm.size() + rp.size(), 4u) << "one answer per request";
    EXPECT_TRUE(resets.empty());
}
