#pragma once

// What the symbol commands' tests share: a block of one line placed in the
// drawing, and a manager's reply handed to the module as the command
// handler hands it over.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "objects/object_command.h"
#include "objset/objset.h"
#include "shared/tests/command_surface_fixture.h"

namespace symbol_tests {

// A block "name" of one line from its base point `at` 20 mm along x,
// placed there; the pairing word of its insertion.
inline int32_t PlaceBlock(const char* name, DPT at) {
    OBJECT o{};
    std::strcpy(o.head.name, name);
    o.head.x_scale = o.head.y_scale = 1;
    o.head.colour = -1;
    o.head.point = at;
    std::vector<LINE> lines{Ln(0, at.x, at.y, at.x + 20, at.y)};
    o.counts.line_count = 1;
    o.lines = lines.data();
    LINK link{};
    link.head = o.head;
    EXPECT_EQ(CObjectList().MakeObject(&link, &o), 1);
    return CObjectList::insert[CObjectList::No - 1].head.obj_no;
}

// What the module does with the record the main program received.
inline int Answer(const DDE_BUF& r) {
    CObjectCommand m;
    m.record = r;
    return m.OnManagerReply();
}

}  // namespace symbol_tests
