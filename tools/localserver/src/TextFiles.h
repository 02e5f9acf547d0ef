#pragma once
#include <set>
#include <string>
#include <string_view>

namespace localserver {

// The ids a text file defines ("<|>texte" then "id=..." records).
std::set<int> textIdsIn(std::string_view file);

// The text given to an id a file lacks, in the file's language (English for
// an unknown one): a short sentence saying that text is still to come, with its
// number for the developer ("This text (no. 2306) is coming soon.").
std::string standInText(std::string_view langue, int id);

// The file with a record added for every id the client uses that it lacks, so
// no screen ever shows "NOT DEFINED" or an id's name: each added text is the
// stand-in sentence of the language.
std::string completeTextFile(std::string file, std::string_view langue = "en");

}  // namespace localserver
