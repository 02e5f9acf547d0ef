#pragma once
#include <string>
#include <vector>

#include "cave/AbsCaverneCadeau.h"
#include "platform/Callback.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Vector.h"

// The open cave's grid of gift tiles: 1 to 3 rows from the height the screen
// leaves between its markers, columns of 197, the scroll extent, and the
// spend's gauge flashes and unlocks in turn.
class CaverneCadeaux : public platform::Component {
public:
    using Modele = platform::GameObject* (*)(platform::GameObject*, const std::string&);

    static constexpr float HeightCadeau = 294;
    static constexpr float WidthCadeau = 182;
    static constexpr float EspacementEntreLesCadeaux = 15;
    static constexpr float offsetCadeaux = 92;
    static constexpr float TailleTitre = 115;
    static constexpr float SpacingIntervale = 345;
    static constexpr float YTitreInitial = -220.47f;
    static constexpr float YContentInitial = 179;
    // Seconds between two unlocks of one spend.
    static constexpr float DelaiEntreDeblocages = 2;

    std::vector<platform::Ref<AbsCaverneCadeau>> _cadeaux;
    Modele modeleReel = nullptr, modeleVirtuel = nullptr;
    platform::Ref<platform::GameObject> container;
    platform::Ref<platform::GameObject> AncreHaute, AncreBasse, AncrePig, ParentTest;
    platform::Ref<platform::GameObject> ScrollBar;
    static inline platform::Ref<CaverneCadeaux> Me;
    static inline int NBrangees = 1;
    static inline float Intervalle = 0;
    static inline int NB_ITEMS = 5;
    platform::Callback AllImgloaded;
    platform::Delegate<float> AllImgProgress;
    int nbLoaded = 0;

    // Rows for the height between the top and bottom markers: whole rows of
    // 345, 1 to 3.
    static int Rangs(float distance);
    // Where the tile k sits on that many rows.
    static platform::ui::Vec2 Position(int k, int rangs);
    // The width the scroll bar gets for n tiles.
    static float Etendue(int n, int rangs);

    void Init(platform::Callback allImgloaded, platform::Delegate<float> allImgProgress);
    void ReorganiseMesCadeaux();
    void TailleDispo();
    void TailleDispoReplacageEnY();
    void UpdateItems(int index);
    void _HideCadeaux();
    void _ShowCadeaux();
    void DisableAllBoutonsInCadeaux();
    void EnableAllBoutonsInCadeaux();
    void CloseAllPopUps();
    void FaisMoiMonFXDapparitionEnAlphaDeLoverlay(float total);
    void PlayAnimUnlocking();
    // The PP unlock of the catalogue gift at `index`: celebrated when the reply
    // left it unlocked, else its tile is only refreshed.
    void FaisMoiMonAnimUnlockingOnlyOne(int index);
    void ImgLoaded();
    // The tile showing that gift, or null.
    AbsCaverneCadeau* TuileDe(const ModelCadeauCaverne* g) const;

protected:
    void OnDestroy() override;

private:
    float yDans(platform::GameObject* o) const;
};
