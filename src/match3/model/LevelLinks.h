#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Callback.h"
#include "platform/HookState.h"

// What the level model and the board rules share with the layers above them
// (the protocol, the shell, the level controller, its HUD and sounds), which
// they may not include. The values live here and the owners above name them
// as their own (ControllerM3::_isWin, ModelPrincipal::game_id, ...). Each step
// is handed down by its owner when its code is in the binary (a static
// registration in the owner's .cpp), so a binary without the owner leaves it a
// no-op; the level controller installs its own with the level's hooks.
struct LevelLinks {
    // The level controller's state, written by the board and the level model.
    static inline bool EstGagne = false;
    static inline bool BloqueSonExplosion = false;
    static inline bool FeedCombo7 = false;
    static inline bool FeedCombo8 = false;
    static inline bool FeedCombo9 = false;
    static inline int NouveauNiveau = 0;
    static inline bool MustShowLooseInit = false;
    static inline platform::Delegate<bool> UpdateMyView{};
    static inline platform::Callback JaugePartieComplete{};
    // The level HUD's flags the board sets.
    static inline bool HideMsg = false;
    static inline bool OnlyChampis = false;
    static inline float TotalCases = 0;
    // The board runtime's champi drop on a cell.
    static inline platform::Delegate<int, int> PoopMyChampi{};
    // The session: the game id and the piggy bank.
    static inline std::string GameId{};
    static inline std::int32_t Tirelire = 0;

    // Handed down by their owners.
    static inline platform::Callback ResetControleur{};       // the level controller's screen-start reset
    static inline platform::Delegate<int> JoueSon{};          // the level's sound player, by SonsMatch3 id
    static inline platform::Delegate<float> ApresChampisBoums{};  // the controller's step, after a delay
    static inline platform::Delegate<float> RelanceLeJeu{};       // the same
    static inline platform::Callback RafraichirVue{};         // the shell's refresh of the current screen
    static inline std::int32_t (*ServerTime)() = nullptr;      // the protocol's server clock
    // The protocol's payload cipher of the level's proof, keyed by the game id.
    static inline std::string (*Chiffre)(std::string_view texte, std::string_view cle) = nullptr;

    static std::int32_t Now() { return ServerTime ? ServerTime() : 0; }

    static platform::HookStates Hooks() {
        return {{"LevelLinks.ResetControleur", ResetControleur.isNull()},
                {"LevelLinks.JoueSon", JoueSon.isNull()},
                {"LevelLinks.ApresChampisBoums", ApresChampisBoums.isNull()},
                {"LevelLinks.RelanceLeJeu", RelanceLeJeu.isNull()},
                {"LevelLinks.RafraichirVue", RafraichirVue.isNull()},
                {"LevelLinks.ServerTime", ServerTime == nullptr},
                {"LevelLinks.Chiffre", Chiffre == nullptr}};
    }
};
