#pragma once
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"
#include "ui/BoutonBase.h"

namespace localserver::testing {

// A list row's label as laid out: a name or a number on one line (a sentence
// may wrap inside its box), no wider or taller than its box, and its box
// inside the row.
inline void expectLabelInsideRow(platform::ui::RichTextLabel& l, platform::GameObject& row) {
    SCOPED_TRACE(l.gameObject().path() + " \"" + l.layout().plainText + "\"");
    const auto& rt = platform::ui::RectTransform::of(l.gameObject());
    const platform::ui::Rect box = rt.rect(), world = rt.worldRect();
    const platform::ui::Rect frame = platform::ui::RectTransform::of(row).worldRect();
    if (!l.wordWrap()) {
        EXPECT_EQ(l.layout().lines.size(), 1u) << "one line";
    }
    EXPECT_LE(l.preferredWidth(), box.width + 0.5f);
    EXPECT_LE(l.preferredHeight(), box.height + 0.5f);
    EXPECT_GE(world.x, frame.x - 0.5f);
    EXPECT_LE(world.x + world.width, frame.x + frame.width + 0.5f);
    EXPECT_GE(world.y, frame.y - 0.5f);
    EXPECT_LE(world.yMax(), frame.yMax() + 0.5f);
    // Clear of the row's shown buttons, other than its own.
    for (BoutonBase* b : row.getComponentsInChildren<BoutonBase>()) {
        if (!b->gameObject().activeInHierarchy() || l.gameObject().isChildOf(&b->gameObject())) continue;
        const platform::ui::Rect r = platform::ui::RectTransform::of(b->gameObject()).worldRect();
        const bool apart = world.x + world.width <= r.x + 0.5f || r.x + r.width <= world.x + 0.5f ||
                           world.yMax() <= r.y + 0.5f || r.yMax() <= world.y + 0.5f;
        EXPECT_TRUE(apart) << "under the button " << b->gameObject().path();
    }
}

}  // namespace localserver::testing
