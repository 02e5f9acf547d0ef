#include "ProtocolCodec.h"

namespace localserver {

// The client's cipher is not part of the build yet: ciphered forms are refused
// and replies go out as plain JSON, which the client accepts for every action.
std::optional<std::string> decipherPayload(std::string_view, long long) { return std::nullopt; }
std::string cipherReply(std::string_view body, long long) { return std::string(body); }
bool cipherLinked() { return false; }

}  // namespace localserver
