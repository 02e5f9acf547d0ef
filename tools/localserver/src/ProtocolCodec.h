#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace localserver {

// The client's own payload cipher, seen from the server side: a ciphered
// request's "cr_datas" is keyed by an earlier request id, a ciphered reply by
// the request's own id. Nothing when the text does not decipher into a JSON object.
std::optional<std::string> decipherPayload(std::string_view crDatas, long long keyId);
std::string cipherReply(std::string_view body, long long keyId);
// False while the client's cipher is not linked in; ciphered forms then cannot be read.
bool cipherLinked();

}  // namespace localserver
