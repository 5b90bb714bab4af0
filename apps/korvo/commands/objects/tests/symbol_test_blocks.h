#pragma once

// What the symbol commands' tests share: a drawing ready to be written to
// and read from files, a block of one line placed in it, and a manager's
// reply handed to the module as the command handler hands it over.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "objects/object_command.h"
#include "objset/objset.h"
#include "platform/home.h"
#include "zeminfo/native_header.h"
#include "shared/tests/command_surface_fixture.h"

namespace symbol_tests {

// The pick fixture's drawing with the object module at rest in its first
// step, no block and no message shown, and the tables a drawing file's
// header writes and reads.
class SymbolTest : public CommandSurfaceTest {
protected:
    using CommandSurfaceTest::CommandSurfaceTest;

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ResetObjectState();
        ObjectState().state = 1;
        CObjectList().FreeMemory();
        ClearUiRecord();
        // The drawing table as a drawing's header writes it: fonts and pens.
        ASSERT_EQ(zem.AllocLocalMemory3(), 1);
        ASSERT_EQ(zem.AllocLocalMemory4(), 1);
        // The layer sets a drawing file takes in: none.
        const LAYSET_HEAD none{};
        std::ofstream(HomeDir() + "TEMP/LAY_PAGE.DAT", std::ios::binary)
            .write(reinterpret_cast<const char*>(&none), sizeof none);
    }
    void TearDown() override {
        work.ClearBuffer();
        CObjectList().FreeMemory();
        ResetObjectState();
        CommandSurfaceTest::TearDown();
    }
};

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

// The symbol following the cursor moved to window pixel (x, y), and placed
// there by a click when `click`.
inline void MoveSymbol(int x, int y, bool click) {
    CObjectCommand m;
    m.click_x = x;
    m.click_y = y;
    m.DragSymbol();
    if (click) m.PlaceSymbol();
}

// What the module does with the record the main program received.
inline int Answer(const DDE_BUF& r) {
    CObjectCommand m;
    m.record = r;
    return m.OnManagerReply();
}

}  // namespace symbol_tests
