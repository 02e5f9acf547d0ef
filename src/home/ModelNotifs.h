#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "app/ImageLoader.h"
#include "foundation/EcrituresDifferees.h"
#include "home/ModelNotif.h"
#include "platform/Json.h"

// The news cards of the home carousel, from the login reply, and the picture
// queue they share (started when a card first asks for its picture).
class ModelNotifs {
public:
    static inline std::optional<std::vector<std::shared_ptr<ModelNotif>>> notifications;

    // The cards' own picture queue, made on first use, without overall callbacks.
    static ImageLoader& imageLoader();

    // The login object's "notif" list: one card per object entry, in order.
    // Absent or not a list keeps the cards. Replaced cards lose their timers,
    // queued pictures and textures.
    static void FromLogin(const platform::Json& data);
    static void LireLogin(const platform::Json& login, Utilities::EcrituresDifferees& ecritures);

    static void Reset();

private:
    static void remplacer(std::optional<std::vector<std::shared_ptr<ModelNotif>>> cartes);
    // Made once and kept for the run (as the text queue is), so no download
    // object is torn down after the services it uses at exit.
    static inline ImageLoader* imageLoader_ = nullptr;
};
