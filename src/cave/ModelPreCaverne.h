#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/ImageLoader.h"
#include "cave/ModelGagnant.h"
#include "net/PHP_PreCaverne.h"
#include "foundation/EcrituresDifferees.h"
#include "platform/Json.h"

class ImagesLoader;

// The gift cave's winners, read block by block: the winners list and the
// showcase read the block at hand. Ticket deliveries may carry a block too.
class ModelPreCaverne {
public:
    // Winners asked for per request, the size of a block.
    static constexpr int COUNT_BY_REQUEST = PHP_PreCaverne::COUNT_BY_REQUEST;
    // Picture queues of the winners' pool.
    static constexpr int FILES_IMAGES = 6;

    // Index of the block's first winner.
    static inline std::int32_t start = 0;
    static inline std::int32_t total = 0;
    // Value of every gift won, in dollars.
    static inline float prix_total = 0;
    // The block at hand; none when the reply had no list.
    static inline std::optional<std::vector<ModelGagnant>> liste_gagnants;

    // Reads "datas" of the object; nothing when it is absent or not an object.
    static void FromService(const platform::Json& service);
    static void LireService(const platform::Json& service, Utilities::EcrituresDifferees& ecritures);

    // The winners in the block (0 without a list).
    static int Count() { return liste_gagnants ? static_cast<int>(liste_gagnants->size()) : 0; }
    // A copy of the winner at that place in the block; none out of range.
    static std::optional<ModelGagnant> At(int index);

    // Winners' pictures: never kept on disk, started at once.
    static void LoadImage(const std::string& url, ImageLoader::OnComplete onComplete);
    static void CancelLoad(const ImageLoader::OnComplete& onComplete);
    static ImagesLoader& imgloader();

    static void Reset();
};
