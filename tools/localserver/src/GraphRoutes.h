#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "platform/Json.h"

namespace localserver {

struct GraphReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The social network's graph as the client's SDK stand-in reaches it, under
// "graph/": the profile "me", its friends, a user by id, the received app
// requests (also those the players send each other) and their deletion, the revocation of permissions, and the users'
// avatars. Users, tokens, friends and requests come from fixtures/social.json
// (optional), which may also name a range of generated users (no token, no
// friends) for the players the game server's lists name; a user is never her
// own friend; deletions last for the server's run. A user's
// "generated_friends" (or setGeneratedFriends for every user) adds that many
// of the generated users to her friends, the range growing to hold them.
// Thread-safe.
class GraphRoutes {
public:
    bool load(const std::filesystem::path& fixtures, std::string* error);

    // method "GET", "POST" (with "method" = "delete" for a deletion) or
    // "DELETE"; path after "graph/"; params from the query or the form;
    // authorization the request's header; base the server's own address.
    GraphReply handle(const std::string& method, const std::string& path,
                      const std::map<std::string, std::string>& params, const std::string& authorization,
                      const std::string& base);

    // The user a token belongs to.
    std::optional<std::string> userOfToken(const std::string& token) const;
    // From now on every user has the first n generated users as friends too
    // (at most MAX_AMIS_GENERES), whatever her fixture says; -1 goes back to the fixture's.
    void setGeneratedFriends(long long n);
    static constexpr long long MAX_AMIS_GENERES = 5000;
    static constexpr long long PREMIER_GENERE = 7700000001;

    // Received requests still held for a user.
    std::set<std::string> requestsOf(const std::string& user) const;

private:
    platform::Json profil(const std::string& id, const std::string& fields, const std::string& base) const;
    // A user of the fixture or of its generated range.
    bool known(const std::string& id) const;
    platform::Json user(const std::string& id) const;

    platform::Json users_ = platform::Json::object();
    std::map<std::string, std::set<std::string>> requests_;  // user -> request ids
    std::map<std::string, std::string> senders_;               // sent request id -> its sender
    long long nextRequest_ = 2000000001;
    long long amisGeneres(const platform::Json& u) const;
    void couvrir(long long n);

    long long generatedFirst_ = 0, generatedCount_ = 0;
    long long amisGeneres_ = -1;
    mutable std::mutex mutex_;
};

}  // namespace localserver
