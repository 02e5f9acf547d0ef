// The level controller's screen entries the level screen calls, in their
// least form until the level controller's own land (merged from its branch).
#include "match3/runtime/ActionsServeurM3.h"
#include "match3/runtime/ControllerM3.h"
#include "match3/view/Match3ViewElements.h"

void ControllerM3::_init(Match3View*) {}
void ControllerM3::Init() { MyElements = std::make_shared<Match3ViewElements>(); }
void ControllerM3::start() {}
void ControllerM3::InstanciationNewLevelFX() {}
void ControllerM3::RankingNotInSequence(bool) {}
void ControllerM3::OnBeforeUnload() {}
void ActionsServeurM3::MajM3(platform::Callback after) { after(); }
