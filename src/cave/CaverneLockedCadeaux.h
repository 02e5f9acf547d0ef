#pragma once
#include <vector>

#include "app/ImagesLoader.h"
#include "cave/CaverneLockCadeau.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"

// The locked cave's endless carousel of the real gifts: the strip is laid out
// twice in a row, so the wrap from the last gift back to the first is seamless.
// It owns the cave's shared picture pool, which every cave screen loads through.
class CaverneLockedCadeaux : public platform::Component {
public:
    static constexpr float SPACING = 210;
    // Tiles per second the carousel moves.
    static constexpr float VITESSE = 0.5f;

    // The cave's shared pool of 5 picture queues, made on first use.
    static ImagesLoader& imageLoader();

    std::vector<platform::Ref<CaverneLockCadeau>> _cadeaux;
    platform::Ref<platform::GameObject> container;
    bool running = false;
    static inline std::vector<platform::Ref<CaverneLockCadeau>> _cadeauxst;
    platform::Callback AllImgloaded;
    platform::Delegate<float> AllImgProgress;
    int nbLoaded = 0;
    // The number of real gifts shown.
    static inline int NB_ITEMS = 5;

    // Builds the tiles of the catalogue's real gifts. allImgloaded runs once,
    // when half of them (whole half) have their picture; at once when that is 0.
    void Init(platform::Callback allImgloaded, platform::Delegate<float> allImgProgress);
    void ImgLoaded();
    void UpdateItems();
    void SetPosition(float p);
    float position() const { return _pos; }
    void ResetPosition() { SetPosition(0); }
    static void CloseAllIB();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void peutEtrePret();
    float _pos = 0;
};
