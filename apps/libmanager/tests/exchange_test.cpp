// The manager's records and decisions as plain functions: which view a
// request needs, the call result's angle, the symbol reply, the commands it
// hands back to the main program and where its frame goes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "manager_exchange.h"
#include "platform/resource.h"
#include "libmanager_resources.h"

namespace exchange_test {

// A packed record's field as a value (no reference to a misaligned field).
template <typename T>
T V(T value) {
    return value;
}

using namespace libmanager;

// The requests form two families, 700 to 702 and 703 to 705. A last record outside both, such as
// 0, -999, 100 or 706, counts as no family, so the next request needs a switch whichever view it
// wants.
TEST(LibmanagerExchange, AViewSwitchIsNeededOnlyBetweenFamilies) {
    struct Case {
        int32_t last, request, needs;
    };
    const Case cases[] = {
        {700, 702, 0}, {702, 700, 0}, {703, 705, 0}, {700, 703, 1}, {705, 701, 1},
        {0, 700, 1},   {0, 703, 1},   {-999, 700, 1}, {100, 703, 1}, {706, 705, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NeedsViewSwitch(c.last, c.request), c.needs) << c.last << " " << c.request;
}

// The fields go through V because EXPECT_EQ binds its arguments by reference, which a packed field
// does not allow.
TEST(LibmanagerExchange, ThePlacementBlockStartsAsTheMainProgramExpects) {
    const B_LIBRARY start = LibraryStart();
    EXPECT_EQ(V(start.point_set), 0);
    EXPECT_EQ(V(start.to_group), 1);
    EXPECT_EQ(V(start.to_layer), 1);
    EXPECT_EQ(V(start.by_size), 0);
    EXPECT_EQ(V(start.by_scale), 1);
    EXPECT_EQ(V(start.cell), 960);
    EXPECT_EQ(V(start.scale_x), 1.0);
    EXPECT_EQ(V(start.scale_y), 1.0);
    EXPECT_EQ(start.folder[0], '\0');
}

// The mode picks the command of the reply: 947 gives 703, 946 gives 704 and 956 gives 705. An
// empty name is refused in the first two modes, while 956 passes without one.
TEST(LibmanagerExchange, ASymbolReplyNeedsANameOutsideReference) {
    SYMBOL_PARAM params{};
    DDE_BUF record{};
    EXPECT_FALSE(SymbolReply(947, 902, params, &record));
    EXPECT_FALSE(SymbolReply(946, 902, params, &record));
    ASSERT_TRUE(SymbolReply(956, 901, params, &record));
    EXPECT_EQ(record.length, 1162);
    EXPECT_EQ(record.command, 705);
    EXPECT_EQ(record.code, 901);
    EXPECT_EQ(record.kind, 6);
    std::strcpy(params.name, "door");
    ASSERT_TRUE(SymbolReply(946, 902, params, &record));
    EXPECT_EQ(record.command, 704);
    SYMBOL_PARAM sent;
    // Copied into an aligned local before its fields are read, since the payload need not be
    // aligned for SYMBOL_PARAM.
    std::memcpy(&sent, record.payload, sizeof sent);
    EXPECT_STREQ(sent.name, "door");
    ASSERT_TRUE(SymbolReply(947, 902, params, &record));
    EXPECT_EQ(record.command, 703);
}

TEST(LibmanagerExchange, ExactlyTheMainProgramsCommandsAreHandedBackAmongThemEveryKeyOfTheFrame) {
    int relayed = 0;
    // The total over 3,001 ids catches an id added to or dropped from the relayed set even when
    // the lists below do not name it.
    for (int id = -1000; id <= 2000; ++id) relayed += IsRelayedCommand(id) ? 1 : 0;
    EXPECT_EQ(relayed, 119);
    // The frame's keys that are the main program's commands.
    for (int id : {100, 101, 103, 104, 250, 252, 254, 256, 303, 325, 326, 327, 328, 329, 330, 331, 332, 335, 336,
                   337, 338, 339, 352, 404, 422, 430, 500, 501, 502, 520}) {
        EXPECT_TRUE(IsRelayedCommand(id)) << id;
    }
    // The manager's own: cancel, decide, the requests.
    for (int id : {323, 902, 901, 700, 705, 102, 16, 17}) EXPECT_FALSE(IsRelayedCommand(id)) << id;
    // These are the edges of the ids that leave the frame shown; 333, 340, 352 and 361 in the next
    // loop lie one past an edge.
    for (int id : {325, 332, 335, 339, 350, 351, 360}) EXPECT_TRUE(KeepsFrameShown(id)) << id;
    for (int id : {100, 333, 340, 352, 361, 404}) EXPECT_FALSE(KeepsFrameShown(id)) << id;
}

// With a 300 by 200 frame in a 1024 by 768 area, the right-hand corners put its left edge at 724
// and the bottom ones put its top at 568.
TEST(LibmanagerExchange, TheFrameKeepsToTheCornerOfTheMainWindowsClientArea) {
    struct Case {
        int32_t corner;
        POINT at;
    };
    const Case cases[] = {
        {956, {0, 0}}, {957, {1024 - 300, 0}}, {958, {1024 - 300, 768 - 200}}, {959, {0, 768 - 200}},
    };
    for (const Case& c : cases) {
        POINT at{};
        ASSERT_TRUE(FramePlace(WND_POS{c.corner, 0, 0, 1024, 768}, 300, 200, &at)) << c.corner;
        EXPECT_EQ(at.x, c.at.x) << c.corner;
        EXPECT_EQ(at.y, c.at.y) << c.corner;
    }
    // Corner codes 0 and 960 lie outside 956 to 959; the call reports failure and must leave the
    // caller's point as it was.
    POINT untouched{7, 8};
    EXPECT_FALSE(FramePlace(WND_POS{0, 0, 0, 1024, 768}, 300, 200, &untouched));
    EXPECT_FALSE(FramePlace(WND_POS{960, 0, 0, 1024, 768}, 300, 200, &untouched));
    EXPECT_EQ(untouched.x, 7);
}

// A bare record is 16 long, header without payload. The relayed command travels in the command
// field with code 0, whereas the cancel and the two mode records keep the request there and use
// the code.
TEST(LibmanagerExchange, TheRepliesAreBareRecordsOfTheirKinds) {
    struct Case {
        DDE_BUF record;
        int32_t command, code, kind;
    };
    const Case cases[] = {
        {CancelRecord(701), 701, 323, 6},
        {RelayRecord(337), 337, 0, 14},
        {ModeNotice(702, 40), 702, 40, 22},
        {RegisterDone(701), 701, 946, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.record.length, 16);
        EXPECT_EQ(c.record.command, c.command);
        EXPECT_EQ(c.record.code, c.code);
        EXPECT_EQ(c.record.kind, c.kind);
    }
}

TEST(LibmanagerResources, TheFormsAreChildTemplatesAndTheKeysHoldEscAndF5) {
    RegisterResourceModule(&libmanager_resources);
    for (UINT id : {kLibraryForm, kObjectForm}) {
        const ResDialog* form = FindDialogResource(id);
        ASSERT_NE(form, nullptr) << id;
        EXPECT_NE(form->style & WS_CHILD, 0u) << id;
    }
    const ResAccelTable* keys = FindAcceleratorResource(kFrameKeys);
    ASSERT_NE(keys, nullptr);
    // Comparing the whole list checks three things at once: Esc gives 323, F5 gives 902, and
    // neither key has a second entry. The exact match on FVIRTKEY leaves out combinations with
    // Shift, Ctrl or Alt.
    std::vector<int> commands;
    for (uint32_t i = 0; i < keys->count; ++i) {
        const ResAccel& e = keys->entries[i];
        if (e.fVirt == FVIRTKEY && (e.key == VK_ESCAPE || e.key == VK_F1 + 4)) commands.push_back(e.cmd);
        // Home alone belongs to the library requests' table, made at run time.
        EXPECT_FALSE(keys->entries[i].key == VK_HOME && keys->entries[i].fVirt == FVIRTKEY);
    }
    EXPECT_EQ(commands, (std::vector<int>{323, 902}));
    UnregisterResourceModule(&libmanager_resources);
}

}  // namespace exchange_test
