/*
 * Builds user records from graph answers and brings their avatars through one image pool shared by
 * all records. A request stores its listener and queues the url with imageRecue bound to the
 * record; imageRecue then keeps the texture and calls the listener. AvatarsCharges hears when a
 * loaded picture is asked again, arrives or is dropped, because it ranks records by last use and
 * may clear the texture of older ones.
 */
#include "social/AmiFB.h"

#include "app/ImagesLoader.h"
#include "social/AvatarsCharges.h"
#include "foundation/Texte.h"

ImagesLoader* AmiFB::_imagesLoader = nullptr;

namespace {
constexpr int kQueuesAvatars = 5;

// A present value that is not a text is an unreadable field: left empty.
std::string texteDe(const platform::Json& o, const char* cle) {
    if (!o.is_object() || !o.contains(cle) || !o[cle].is_string()) return {};
    return o[cle].get<std::string>();
}
}  // namespace

AmiFB::AmiFB(std::string idfb_, std::string nom_, std::string urlImage, std::string sexe_, bool invitable_,
             bool isError_)
    : isError(isError_),
      url_image(std::move(urlImage)),
      nom(std::move(nom_)),
      idfb(std::move(idfb_)),
      sexe(std::move(sexe_)),
      invitable(invitable_) {}

std::shared_ptr<AmiFB> AmiFB::FromObject(const platform::Json& user, bool invitable) {
    std::string url;
    if (user.is_object() && user.contains("picture") && user["picture"].is_object()) {
        const auto& p = user["picture"];
        if (p.contains("data") && p["data"].is_object()) url = texteDe(p["data"], "url");
    }
    std::string sexe = texteDe(user, "gender");
    if (sexe.empty()) sexe = "male";
    // The tags are neutralised last, on the finished name, so nothing the name formatting does
    // comes after it.
    const std::string nom =
        SansBalises(Texte::ToNom(texteDe(user, "first_name") + " " + texteDe(user, "last_name"), true));
    return std::make_shared<AmiFB>(texteDe(user, "id"), nom, url, sexe, invitable, false);
}

std::string AmiFB::SansBalises(std::string nom) {
    // "‹" (U+2039) stands for "<": a name is drawn by rich-text labels, where
    // "<" would open a tag.
    std::string out;
    out.reserve(nom.size());
    // Going byte by byte is enough in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so none can equal "<". Each "<" grows from one byte to three.
    for (char c : nom) out += c == '<' ? std::string("\xE2\x80\xB9") : std::string(1, c);
    return out;
}

std::shared_ptr<AmiFB> AmiFB::FromErreurFB(const std::string& id) {
    return std::make_shared<AmiFB>(id, "", "", "male", false, true);
}

void AmiFB::LoadImage(ImageLoader::OnComplete onComplete) {
    if (texture && !texture->destroyed()) {
        AvatarsCharges::Utilise(*this);
        if (onComplete) onComplete(texture);
        return;
    }
    if (url_image.empty()) {
        if (onComplete) onComplete(nullptr);
        return;
    }
    onCompleteLoading = std::move(onComplete);
    if (!_imagesLoader) _imagesLoader = new ImagesLoader(kQueuesAvatars);
    // Any request this record still has queued goes first, so a repeated call leaves one download
    // and one answer.
    retirerChargements();
    _imagesLoader->AddToLoad(url_image, ImageLoader::OnComplete::bind<&AmiFB::imageRecue>(this), {}, false, false,
                             true);
}

void AmiFB::imageRecue(const TexturePtr& t) {
    // The queue hands a blank 1 x 1 picture for a failed download: no avatar.
    const bool echec = !t || (t->width() == 1 && t->height() == 1 && t->name().empty());
    texture = echec ? nullptr : t;
    // Must follow the assignment: the budget is counted from the texture's size, and a null
    // texture simply takes the record off the list.
    AvatarsCharges::Utilise(*this);
    if (onCompleteLoading) onCompleteLoading(texture);
}

void AmiFB::retirerChargements() {
    if (_imagesLoader) _imagesLoader->Remove(ImageLoader::OnComplete::bind<&AmiFB::imageRecue>(this));
}

void AmiFB::RemoveOnImageLoaded(const ImageLoader::OnComplete& onComplete) {
    // A view may only withdraw its own listener; if another has replaced it since, the download
    // goes on for that one.
    if (!onCompleteLoading || !(onCompleteLoading == onComplete)) return;
    onCompleteLoading = {};
    retirerChargements();
}

void AmiFB::Dispose() {
    onCompleteLoading = {};
    retirerChargements();
    AvatarsCharges::Oublie(*this);
    texture = nullptr;
}

// The avatar list holds plain pointers to records, so a record has to leave it before its memory
// goes.
AmiFB::~AmiFB() { AvatarsCharges::Oublie(*this); }

void AmiFB::ResetForTesting() {
    delete _imagesLoader;
    _imagesLoader = nullptr;
}
