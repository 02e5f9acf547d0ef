#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cave/TexteMultiLangue.h"
#include "platform/Json.h"

// One gift of the cave, as the server last described it. A reply may carry
// any subset of its keys: a refresh changes only the fields it names.
class ModelCadeauCaverne {
public:
    static constexpr std::string_view ETAT_NORMAL = "locked";
    static constexpr std::string_view ETAT_OUVERT = "opened";
    static constexpr std::string_view ETAT_ATTENTE_DOCUMENTS = "won_awaiting";
    static constexpr std::string_view ETAT_DOC_OK = "won_validated";
    static constexpr std::string_view ETAT_ENVOYE = "won_sent";

    std::int32_t type = 0;  // 0: a gem gift; any other value: a real gift
    TexteMultiLangue name;
    TexteMultiLangue info;
    float prix = 0;              // the gift's value in dollars: its full gauge
    std::int32_t pp_prix = 0;    // PP that unlock it
    std::int32_t position = 0;   // the key by which requests name the gift
    std::int32_t unlock = 0;     // dollars already in the gauge
    std::string etat;
    std::int32_t time = 0;       // version of the picture
    std::string url;
    std::int32_t nb_gems = 0;

    // The values of one gift object, read before anything is written.
    struct Lecture {
        std::optional<std::int32_t> type, pp_prix, position, unlock, time, nb_gems;
        std::optional<TexteMultiLangue> name, info;
        std::optional<float> prix;
        std::optional<std::string> etat, url;
    };
    // Throws ConversionError on a value that does not convert.
    static Lecture Lire(const platform::Json& o);
    void Appliquer(const Lecture& l);

    ModelCadeauCaverne() = default;
    explicit ModelCadeauCaverne(const platform::Json& o) { FromObject(o); }
    void FromObject(const platform::Json& o) { Appliquer(Lire(o)); }

    bool EstVirtuel() const { return type == 0; }
    // The picture to download: a gem gift's address as it is; a real gift's
    // with "{type}" as "puzzle", the picture version before ".png"/".jpg", and
    // the server's remote picture base swapped for the local one. Empty
    // without an address.
    std::string GetURL() const;
};
