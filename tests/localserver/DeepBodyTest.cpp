// A body nesting 75,000 arrays once crashed the server (the decoded value is
// copied and written recursively). Documents nested past the bound are refused
// while decoding, whatever their size, and the server goes on answering.
#include "support/road/LocalServerFixture.h"
#include "net/ControllerExternalData.h"
#include "net/PHP_Match3_Init.h"
#include "net/PHP_Match3_SauveLight.h"
#include "net/PHP_SharedObject.h"
#include "net/Vigenere.h"

using namespace localserver::testing;
using platform::Json;

namespace {
std::string imbrique(std::size_t n) { return std::string(n, '[') + std::string(n, ']'); }
}  // namespace

TEST_F(LocalServerTest, ADeeplyNestedBodyIsRefusedAndTheServerStaysUp) {
    login(true);

    PHP_SharedObject enorme;
    enorme.data = "{\"a\":" + imbrique(75000) + "}";
    auto trop = sendRaw(enorme);
    ASSERT_TRUE(trop);
    EXPECT_EQ(trop->status, 200);  // read whole (under the body bound), refused by the decoder, nothing stored

    // 1,000 levels is still far past the decoder's bound.
    const std::string profond = imbrique(1000);
    PHP_Match3_SauveLight save;
    save.partie_client = "{\"plan\":" + profond + "}";
    EXPECT_EQ(send(save)["service_m3_light"]["status"], 0);

    PHP_SharedObject prefs;
    prefs.data = "{\"a\":" + profond + "}";
    EXPECT_TRUE(send(prefs).contains("shared_objects"));

    // A ciphered payload nested that deep cannot be read at all.
    PHP_Match3_Init display;
    Fields fields;
    const auto form = display.ToForm(oldXml_);
    for (const auto& c : form.Champs()) {
        if (c.nom != "cr_datas") {
            fields.emplace_back(c.nom, c.valeur);
            continue;
        }
        const std::string payload = "{\"uid\":\"" + uid_ + "\",\"session\":\"" + PHP_Base::static_session.value_or("") +
                                    "\",\"cas\":" + profond + "}";
        fields.emplace_back("cr_datas",
                            Vigenere::CrypteVigenere(payload, ControllerExternalData::GetSecureKey(oldXml_), false));
    }
    auto refused = post(pathOf(ActionsServeur::MATCH3), fields);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->body, "WRONG DATAS XML");

    // Still up, and the player's level still answers.
    PHP_Match3_Init again;
    auto m = send(again);
    EXPECT_EQ(m["service_m3"]["xml_id"], again.xml_id);
    EXPECT_EQ(m["service_m3"]["partie"]["etat"], "en_cours");
}
