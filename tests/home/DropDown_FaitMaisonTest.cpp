#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "home/DropDown_FaitMaison.h"
#include "platform/ui/Input.h"
#include "platform/ui/UiTestSupport.h"

namespace {

using platform::ui::Input;

class DropDownFaitMaisonTest : public ui_test::UiFixture {
protected:
    DropDown_FaitMaison* liste(const std::vector<std::string>& options) {
        auto* box = makeImage("dd", makeCanvas(), {200, 40}, {0, 200});
        auto* dd = box->gameObject().addComponent<DropDown_FaitMaison>();
        dd->addOptions(options);
        frames(1);
        return dd;
    }
};

TEST_F(DropDownFaitMaisonTest, AHeldLetterChoosesTheFirstOptionOfThatCapital) {
    struct Cas {
        std::vector<std::string> touches;
        int attendu;
    };
    const std::vector<std::string> options{"", "Alpha", "Avril", "Bravo", "bravo minuscule", "Zulu"};
    const std::vector<Cas> table{
        {{"b"}, 3},       // B: the third option that begins with a letter
        {{"a"}, 1},       // A: the first of the two
        {{"z"}, 5},
        {{"c"}, 2},       // no option begins with C: the value stays
        {{"b", "a"}, 1},  // A comes first from A to Z
        {{"x", "z"}, 2},  // X matches nothing and decides: nothing changes
        {{}, 2},
    };
    auto* dd = liste(options);
    dd->setValue(2);
    dd->show();
    frames(1);
    ASSERT_TRUE(dd->isExpanded());
    for (const auto& c : table) {
        SCOPED_TRACE(c.attendu);
        dd->setValueWithoutNotify(2);
        for (const auto& t : c.touches) Input::setKeyHeld(t, true);
        frames(1);
        for (const auto& t : c.touches) Input::setKeyHeld(t, false);
        EXPECT_EQ(dd->value(), c.attendu);
    }
    // Closed, a held letter does nothing.
    dd->hide();
    dd->setValueWithoutNotify(0);
    Input::setKeyHeld("b", true);
    frames(1);
    Input::setKeyHeld("b", false);
    EXPECT_EQ(dd->value(), 0);
}

}  // namespace
