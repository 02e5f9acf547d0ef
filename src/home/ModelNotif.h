#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/ImageLoader.h"
#include "platform/Callback.h"
#include "platform/Json.h"
#include "platform/Trackable.h"

// One news card of the home carousel: its texts, link and picture, and for a
// promotion card the end of the promotion. Its timer entry and picture
// completion are bound to the record, so they die with it.
class ModelNotif : public platform::Trackable {
public:
    std::string urlImage;  // completed to a full address
    std::int32_t titre = 0;  // text ids
    std::int32_t texte = 0;
    std::string urlLink;  // an address or a "flash::" command
    std::string urlTarget = "_blank";
    std::vector<std::string> replaceFrom;
    std::vector<std::string> replaceTo;
    std::int32_t from = 0;  // server seconds
    std::int32_t to = 0;    // end of the promotion
    bool promo = false;
    TexturePtr texture;
    bool imageLoaded = false;
    std::vector<platform::Callback> ChargementImageCallbacks;
    std::vector<platform::Callback> PromoCompleteCallbacks;

    ModelNotif() = default;
    // Reads the card and queues its picture.
    explicit ModelNotif(const platform::Json& data);
    ~ModelNotif() override;

    // Reads the card (throws ConversionError on a value that does not convert)
    // and queues its picture.
    void FromObject(const platform::Json& data);
    // Reading only, for staged readers; QueueImage queues the picture later.
    void Lire(const platform::Json& data);
    void QueueImage();

    // onComplete runs once the picture is there: at once when it is, else after
    // the download, which goes to the front of the queue.
    void LancerChargementImage(const platform::Callback& onComplete);
    void RemoveChargementImageCallback(const platform::Callback& onComplete);
    void RemoveAllChargementCallbacks();

    // A promotion with more than 15 s left.
    bool PromoIsActive() const;
    // Seconds left of the promotion, never below 0 (for the "{reste}" text).
    std::int32_t TempsRestant() const;
    void AddOnPromoComplete(const platform::Callback& onComplete);
    void RemoveOnPromoComplete(const platform::Callback& onComplete);
    void RemoveAllOnPromoComplete();

    // The card is replaced: its timer, its queued picture and its waiting
    // callbacks are dropped and the picture freed.
    void Dispose();

    void _ImageLoaded(const TexturePtr& texture);
    void _CheckFinPromo();

    // The full picture address of a card's "urlImage".
    static std::string CompleterUrlImage(const std::string& urlImage);
};
