// The pack pictures the local server generates behind INIT's "{id}" address.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "support/road/LocalServerFixture.h"
#include "platform/ImageCodec.h"

namespace {
using localserver::testing::LocalServerTest;

// Fetches the first two pack pictures over plain HTTP, decodes them and checks that each is a real
// image, that the two differ, and that an unknown pack name gives 404.
TEST_F(LocalServerTest, EachPackHasAPictureOfItsOwnAndAnAbsentOneIsMissing) {
    httplib::Client client("127.0.0.1", server_->port());
    std::string corps[2];
    for (int i = 0; i < 2; ++i) {
        const std::string chemin = "/images/paiements/pack_" + std::to_string(i + 1) + ".jpg";
        auto res = client.Get(chemin.c_str());
        ASSERT_TRUE(res) << chemin;
        EXPECT_EQ(res->status, 200) << chemin;
        const auto* octets = reinterpret_cast<const std::uint8_t*>(res->body.data());
        // The span only points into the reply's body, so res has to stay alive while the picture
        // is decoded.
        auto image = platform::decodeImage(std::span<const std::uint8_t>(octets, res->body.size()));
        ASSERT_TRUE(image) << chemin;
        EXPECT_GT(image->width(), 1);
        corps[i] = res->body;
    }
    EXPECT_NE(corps[0], corps[1]);
    auto absente = client.Get("/images/paiements/absent_pack.jpg");
    ASSERT_TRUE(absente);
    EXPECT_EQ(absente->status, 404);
}

}  // namespace
