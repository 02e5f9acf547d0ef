#include "match3/runtime/LevelHud.h"

namespace {

LevelHud& aucun() {
    static LevelHud rien;
    return rien;
}

LevelHud* installe = nullptr;

}  // namespace

LevelHud& LevelHud::Get() { return installe ? *installe : aucun(); }

void LevelHud::Install(LevelHud* hud) { installe = hud; }

platform::HookStates LevelHud::Hooks() { return {{"LevelHud", installe == nullptr}}; }
