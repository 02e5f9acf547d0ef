#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/TypeFeed.h"

// One share post, and the tokens the last share won.
class ModelFBFeed {
public:
    // Tokens won by the last share: 0 before each report and after the reward.
    static inline std::int32_t gain_jetons = 0;

    TypeFeed type = TypeFeed::AUCUN;
    std::string name;
    std::string caption = "Zanfora";
    std::string description;
    std::string picture;
    std::string message;
    int id = 0;  // the row of the texts: the type, at most the last one
    std::string reference;

    // The share page's address with the post in its query, every value encoded.
    std::string link() const;

    // The post of that type with the pairs put in; a type past the last one
    // takes the last one's texts and picture.
    static ModelFBFeed FromType(TypeFeed type, const std::vector<std::string>& replace,
                                const std::vector<std::string>& by);
    static std::string TypeToString(TypeFeed type);
};
