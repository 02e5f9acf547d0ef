/*
 * Start records the world position once; each fixed step writes it back, undoing whatever moved
 * the object since.
 */
#include "match3/view/UshallnotMove.h"

#include "platform/GameObject.h"
#include "platform/ui/Transform.h"

void UshallnotMove::Start() {
    if (auto* t = gameObject().transformOrNull()) MyPos = t->position().xy();
}

void UshallnotMove::FixedUpdate() {
    if (auto* t = gameObject().transformOrNull()) t->setPosition({MyPos.x, MyPos.y, 0});
}
