// What the attribute change's tests of single headers share: every header
// starts from the same old attributes, the change offers the same new ones,
// and each row of change flags (none, each alone, all) is checked against
// the attributes a header takes.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "select/attr_change_command.h"

namespace attr_change_rows {

// A figure's header with the old attributes.
inline H_FIG OldFigure(int32_t id) {
    H_FIG h{};
    h.id = id;
    h.group = 1;
    h.layer = 2;
    h.colour = 0x111111;
    h.line_kind = 3;
    h.line_width = 4;
    return h;
}
// A text's header with the old attributes.
inline H_WRD OldWord(int32_t id) {
    H_WRD h{};
    h.id = id;
    h.group = 1;
    h.layer = 2;
    h.colour = 0x111111;
    return h;
}

// The new attributes, those of `flags` marked to change.
inline ATTR_CHANGE Change(unsigned flags) {
    ATTR_CHANGE c{};
    c.header.group = 5;
    c.header.layer = 6;
    c.header.colour = 0x0000ff;
    c.header.line_kind = 7;
    c.header.line_width = 8;
    c.change_group = (flags & kAttrGroup) ? 1 : 0;
    c.change_layer = (flags & kAttrLayer) ? 1 : 0;
    c.change_colour = (flags & kAttrColour) ? 1 : 0;
    c.change_line_kind = (flags & kAttrLineKind) ? 1 : 0;
    c.change_line_width = (flags & kAttrLineWidth) ? 1 : 0;
    return c;
}

inline constexpr unsigned kFlagRows[] = {0, kAttrGroup, kAttrLayer, kAttrColour, kAttrLineKind, kAttrLineWidth, kAttrAll};

// A header under test, read after the change (a figure's or a text's), and
// the attributes it takes.
struct HeaderRule {
    std::string what;
    std::function<H_FIG()> fig;  // or
    std::function<H_WRD()> word;
    unsigned takes;
};

// The header of `rule` after change `c`: what it takes and `c` changes is
// new, the rest old. A text has no line kind or width.
inline void ExpectTaken(const HeaderRule& rule, const ATTR_CHANGE& c, const std::string& at) {
    const bool g = (rule.takes & kAttrGroup) && c.change_group == 1;
    const bool l = (rule.takes & kAttrLayer) && c.change_layer == 1;
    const bool col = (rule.takes & kAttrColour) && c.change_colour == 1;
    const bool k = (rule.takes & kAttrLineKind) && c.change_line_kind == 1;
    const bool w = (rule.takes & kAttrLineWidth) && c.change_line_width == 1;
    if (rule.fig) {
        const H_FIG h = rule.fig();
        EXPECT_EQ(+h.group, g ? 5 : 1) << at;
        EXPECT_EQ(+h.layer, l ? 6 : 2) << at;
        EXPECT_EQ(+h.colour, col ? 0x0000ff : 0x111111) << at;
        EXPECT_EQ(+h.line_kind, k ? 7 : 3) << at;
        EXPECT_EQ(+h.line_width, w ? 8 : 4) << at;
    } else {
        const H_WRD h = rule.word();
        EXPECT_EQ(+h.group, g ? 5 : 1) << at;
        EXPECT_EQ(+h.layer, l ? 6 : 2) << at;
        EXPECT_EQ(+h.colour, col ? 0x0000ff : 0x111111) << at;
    }
}

}  // namespace attr_change_rows
