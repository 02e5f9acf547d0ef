#pragma once
#include <memory>
#include <string>

#include "app/ImageLoader.h"
#include "platform/Callback.h"
#include "platform/Json.h"
#include "platform/Trackable.h"

class ImagesLoader;

// One Facebook user as the game knows it, with its avatar loaded on demand.
// Records are shared (AmiFBPtr): the profile cache, the friend list and the
// views hold the same record.
class AmiFB : public platform::Trackable {
public:
    AmiFB() = default;
    ~AmiFB();
    AmiFB(std::string idfb, std::string nom, std::string urlImage, std::string sexe, bool invitable, bool isError);

    bool isError = false;
    std::string url_image;  // empty when the user has no picture
    std::string nom;
    std::string idfb;
    std::string sexe;
    bool invitable = false;
    ImageLoader::OnComplete onCompleteLoading;
    TexturePtr texture;

    // A graph answer about a user; values that are not texts leave their field empty.
    static std::shared_ptr<AmiFB> FromObject(const platform::Json& user, bool invitable);
    // A user's name as the rich-text labels may show it: no "<" left to open a tag.
    static std::string SansBalises(std::string nom);
    // The record of a user whose graph query failed.
    static std::shared_ptr<AmiFB> FromErreurFB(const std::string& id);

    // The avatar: at once when loaded (a texture a view destroyed counts as
    // absent) or when there is no picture (null), else after its download
    // through the shared pool (null on failure). One listener: the last wins.
    void LoadImage(ImageLoader::OnComplete onComplete);
    void RemoveOnImageLoaded(const ImageLoader::OnComplete& onComplete);
    void Dispose();

    // Tests only: the shared pool let go.
    static void ResetForTesting();

private:
    void imageRecue(const TexturePtr& t);
    void retirerChargements();
    // Created on the first avatar asked and kept for the run (never torn down
    // among the other statics at exit); its completions are bound to the
    // records, so one that goes away is never called back.
    static ImagesLoader* _imagesLoader;
};

using AmiFBPtr = std::shared_ptr<AmiFB>;
