/*
 * Pins down the form a server request posts, in its plain, ciphered and mixed layouts, as well as
 * the form encoding and the diagnostic dump. A request is built, given its ids, then turned into
 * fields by ToForm, whose argument selects the cipher key. The session is static state copied when
 * the request is constructed, so it has to be set beforehand. Field order is compared too, because
 * the expected lists are ordered.
 */
#include "net/PHP_Base.h"

#include <gtest/gtest.h>

#include <limits>

#include "net/ControllerExternalData.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_SyncGameService.h"
#include "net/Vigenere.h"

namespace {
using Champs = std::vector<Formulaire::Champ>;

class PHP_BaseTest : public ::testing::Test {
protected:
    // The session is shared by all requests, so one left behind by a test would add a field to the
    // next test's forms.
    void SetUp() override { PHP_Base::static_session.reset(); }
    void TearDown() override { PHP_Base::static_session.reset(); }

    template <class R>
    static R& identifier(R& r) {
        r.xml_id = 51234;
        r.uid = "1450021";
        r.lid = 17;
        return r;
    }
    // Reverses the payload cipher with the key derived from old_xml. That must be the id given to
    // ToForm, otherwise the result is not the JSON that went in. The form must hold cr_datas,
    // since the value is dereferenced unchecked.
    static std::string dechiffrer(const Formulaire& f, std::int32_t old_xml) {
        return Vigenere::DecrypteVigenere(*f.Valeur("cr_datas"), ControllerExternalData::GetSecureKey(old_xml), false);
    }
};
}  // namespace

TEST_F(PHP_BaseTest, PlainFormWithoutAndWithSession) {
    PHP_Base sans(ActionsServeur::DAILY_BONUS);
    // Without a session the plain form leaves the field out altogether; the ciphered form below
    // sends it empty instead.
    EXPECT_EQ(identifier(sans).ToForm(0).Champs(),
              (Champs{{"xml_id", "51234"}, {"uid", "1450021"}, {"lid", "17"}, {"version_client", "3.2"},
                      {"plateforme", "android"}}));

    PHP_Base::static_session = "s3ss";
    PHP_Base avec(ActionsServeur::LIVRAISON_TICKETS);
    EXPECT_EQ(identifier(avec).ToForm(0).Champs(),
              (Champs{{"xml_id", "51234"}, {"uid", "1450021"}, {"lid", "17"}, {"version_client", "3.2"},
                      {"plateforme", "android"}, {"session", "s3ss"}}));
    // A request keeps the session it was built with.
    PHP_Base::static_session = "other";
    EXPECT_EQ(*avec.ToForm(0).Valeur("session"), "s3ss");
    // The request built before the session was set still has none, although the static now holds a
    // value.
    EXPECT_FALSE(sans.ToForm(0).Contient("session"));
    EXPECT_EQ(avec.num_action, ActionsServeur::LIVRAISON_TICKETS);
}

TEST_F(PHP_BaseTest, CipheredFormDeciphersIntoTheExactPayload) {
    PHP_Match3_Init r;
    identifier(r);
    const Formulaire f = r.ToForm(0);
    // The request id and running number travel only inside the payload.
    EXPECT_EQ(f.Champs().size(), 5u);
    EXPECT_EQ(f.Champs()[0], (Formulaire::Champ{"uid", "1450021"}));
    EXPECT_EQ(f.Champs()[1], (Formulaire::Champ{"version_client", "3.2"}));
    EXPECT_EQ(f.Champs()[2], (Formulaire::Champ{"plateforme", "android"}));
    // A missing session appears in two ways here: an empty field outside the payload, and a JSON
    // null inside it.
    EXPECT_EQ(f.Champs()[3], (Formulaire::Champ{"session", ""}));
    EXPECT_EQ(f.Champs()[4].nom, "cr_datas");
    // Before any accepted reply the key is that of id 0.
    EXPECT_EQ(dechiffrer(f, 0),
              R"({"xml_id":51234,"lid":17,"uid":"1450021","version_client":"3.2","plateforme":"android",)"
              R"("session":null,"cas":"affiche","init":1})");
    // Deciphering with the key of another id gives a different text, so the key really depends on
    // the id.
    EXPECT_NE(dechiffrer(f, 1), dechiffrer(f, 0));

    // The quote in the session checks escaping: the outer field carries it raw, while the JSON
    // payload must write it as \".
    PHP_Base::static_session = "tok\"en";
    PHP_Match3_Init s;
    identifier(s);
    const Formulaire g = s.ToForm(98765432);
    EXPECT_EQ(*g.Valeur("session"), "tok\"en");
    EXPECT_EQ(dechiffrer(g, 98765432),
              R"({"xml_id":51234,"lid":17,"uid":"1450021","version_client":"3.2","plateforme":"android",)"
              R"("session":"tok\"en","cas":"affiche","init":1})");
}

TEST_F(PHP_BaseTest, PostingAgainBuildsTheSameForm) {
    PHP_Match3_Init r;
    identifier(r);
    // The cipher adds nothing random, so the same request with the same key id gives identical
    // fields and can be posted again as it was.
    EXPECT_EQ(r.ToForm(777).Champs(), r.ToForm(777).Champs());
    // Only a new id named by the server changes the id and the key.
    const auto avant = r.ToForm(777);
    r.xml_id = 60000;
    // Two things differ here: the xml_id inside the payload and the key, which now comes from
    // 60000 instead of 777.
    EXPECT_NE(*r.ToForm(60000).Valeur("cr_datas"), *avant.Valeur("cr_datas"));
}

TEST_F(PHP_BaseTest, MixedFormCarriesThePlainFieldsAndThePayload) {
    PHP_SyncGameService r;
    identifier(r);
    r.gsid = "g-42";
    r.service_id = 1;
    const Formulaire f = r.ToForm(31);
    // Here xml_id and lid travel in the clear as well as inside the payload, and the session
    // appears in the payload alone.
    ASSERT_EQ(f.Champs().size(), 6u);
    const char* noms[] = {"xml_id", "uid", "lid", "version_client", "plateforme", "cr_datas"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(f.Champs()[i].nom, noms[i]);
    EXPECT_EQ(dechiffrer(f, 31),
              R"({"xml_id":51234,"lid":17,"uid":"1450021","version_client":"3.2","plateforme":"android",)"
              R"("session":null,"id_game_center":"g-42","service_demande":1})");
}

TEST_F(PHP_BaseTest, FormBodyIsUrlEncodedUtf8) {
    Formulaire f;
    f.AddField("a b", "x&y=z/é+");
    f.AddField("n", -42);
    f.AddField("vide", "");
    // A space becomes "+", so a real plus has to be written %2B. The accented letter is escaped as
    // its two UTF-8 bytes, C3 and A9.
    EXPECT_EQ(f.EncodeURL(), "a+b=x%26y%3Dz%2F%C3%A9%2B&n=-42&vide=");
    Formulaire bornes;
    // The smallest 64-bit value has no positive counterpart, so code that negates before printing
    // would overflow on it.
    bornes.AddField("min", std::numeric_limits<std::int64_t>::min());
    bornes.AddField("max", std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(bornes.EncodeURL(), "min=-9223372036854775808&max=2147483647");
    EXPECT_EQ(Formulaire::DecodeURL(f.EncodeURL()), f.Champs());
    // Decoding is lenient: the leading "?" and the empty pair are dropped, the bad escape %zz
    // stays as written, "y" without "=" gets an empty value, and %41 in a name becomes A.
    EXPECT_EQ(Formulaire::DecodeURL("?x=%zz&&y&%41=1"),
              (Champs{{"x", "%zz"}, {"y", ""}, {"A", "1"}}));
}

TEST_F(PHP_BaseTest, DiagnosticDumpRedactsSecrets) {
    PHP_Base::static_session = "SECRET-SESSION";
    PHP_Base plain(ActionsServeur::LOGIN);
    // The session field joins the added token as a second secret, so the search for "SECRET"
    // covers both.
    Formulaire f = identifier(plain).ToForm(0);
    f.AddField("token", "SECRET-TOKEN");
    f.AddField("device_id", "dev-1");
    const std::string dump = ControllerExternalData::FormDataToString(f.EncodeURL(), 0);
    EXPECT_EQ(dump.find("SECRET"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"device_id\": \"dev-1\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"token\": \"<redacted>\""), std::string::npos) << dump;

    PHP_Match3_Init c;
    identifier(c);
    // The dump needs the id used by ToForm, here 5, to decipher the payload and list its fields.
    const std::string dumpCrypte = ControllerExternalData::FormDataToString(c.ToForm(5).EncodeURL(), 5);
    EXPECT_EQ(dumpCrypte.find("SECRET"), std::string::npos) << dumpCrypte;
    EXPECT_NE(dumpCrypte.find("\"decrypted_datas\""), std::string::npos) << dumpCrypte;
    EXPECT_NE(dumpCrypte.find("\"cas\": \"affiche\""), std::string::npos) << dumpCrypte;
    EXPECT_NE(dumpCrypte.find("\"cr_datas\": \"<redacted>\""), std::string::npos) << dumpCrypte;
}
