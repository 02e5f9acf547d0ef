#pragma once
#include <string>

// A Facebook profile as the graph interface answers it; error when it could
// not be read.
struct AmiFB {
    std::string id;
    std::string first_name;
    std::string name;
    std::string last_name;
    std::string picture;
    std::string gender;
    std::string locale;
    bool error = true;
};
