#pragma once
#include <set>
#include <string>
#include <string_view>

namespace localserver {

// The ids a text file defines ("<|>texte" then "id=..." records).
std::set<int> textIdsIn(std::string_view file);

// The file with a record added for every id the client uses that it lacks, so
// no screen ever shows "NOT DEFINED". The added texts are the id's name made
// readable ("POPUP_DECO_TITRE" gives "Popup deco titre"), or "Text <id>".
std::string completeTextFile(std::string file);

}  // namespace localserver
