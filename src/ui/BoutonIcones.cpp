/*
 * Publishes one holder's icon table as a static copy and looks sprites up in it by index. The
 * first holder to wake registers itself and fills the table; later ones leave it alone.
 */
#include "ui/BoutonIcones.h"

#include "foundation/Logger.h"
#include "platform/ui/Sprite.h"

void BoutonIcones::Awake() {
    if (instance_) return;
    instance_ = this;
    InitFromRuntime();
}

void BoutonIcones::InitFromRuntime() {
    if (IsInit || !instance_) return;
    IsInit = true;
    s_textures_icones = instance_->textures_icones;
}

void BoutonIcones::ResetForTesting() {
    IsInit = false;
    s_textures_icones.clear();
    instance_ = nullptr;
}

std::shared_ptr<platform::ui::Sprite> BoutonIcones::GetButtonIcone(int icone) {
    // Asking before publication is answered quietly, whereas a bad index is logged.
    if (!IsInit) return nullptr;
    // NONE is -1 and would be logged here, so BoutonBase handles it before asking.
    if (icone < 0 || static_cast<std::size_t>(icone) >= s_textures_icones.size()) {
        Logger::LogError("[BoutonIcones] GetButtonIcone hors limites", icone);
        return nullptr;
    }
    return s_textures_icones[static_cast<std::size_t>(icone)];
}
