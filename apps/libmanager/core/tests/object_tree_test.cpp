// The symbol view's data side: a drawing's placements read by symbol mode
// into a tree, each object listed once, nested objects under their
// parents, files of other versions and damaged files refused, and the
// chosen object expanded for the preview.
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "libmanager/object_tree.h"
#include "library_fixture.h"
#include "objset/objset.h"
#include "platform/ui.h"
#include "wallset/wallset.h"

namespace libmanager_test {
namespace {

using libmanager::CObjectTree;
using libmanager::ObjectTreeNode;
using listcommon::testing::MakeLine;

// A master of one line named `name`; its registration number.
int32_t Master(const char* name, double x) {
    // The line sits on the stack and the record only points at it, so it has to outlive the
    // AddMaster call below.
    LINE line = MakeLine(0, x, 0, x + 10, 0);
    OBJECT o{};
    // The record starts zeroed and one byte is held back from the copy, so a name too long for the
    // field is cut but still ends in a zero.
    std::strncpy(o.head.name, name, sizeof o.head.name - 1);
    o.head.group = o.head.layer = o.head.line_kind = o.head.line_width = -1;
    o.head.colour = -1;
    o.head.point = {x, 0};
    o.head.x_scale = o.head.y_scale = 1;
    o.counts.line_count = 1;
    o.lines = &line;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has one
    // to give. AddMaster writes the registration number into the record it is handed, and the
    // return below reads it from there.
    EXPECT_EQ(CObjectList().AddMaster(&o), 1);
    return o.head.reg_no;
}

// A placement's head, also used for the heads nested in its levels. `nest` is the key that ties a
// head to one in the level above; Place passes 0 for the top head. Heads all stand at y = 50 and
// differ in x only.
OBJ_PARAM HeadOf(int32_t reg, const char* name, int32_t nest, double x) {
    OBJ_PARAM h{};
    std::strncpy(h.name, name, sizeof h.name - 1);
    h.reg_no = reg;
    h.nest_no = nest;
    h.group = h.layer = h.line_kind = h.line_width = -1;
    h.colour = -1;
    h.point = {x, 50};
    h.x_scale = h.y_scale = 1;
    return h;
}

// Places master `reg` at x with the nested levels given.
void Place(int32_t reg, const char* name, double x, std::vector<std::vector<OBJ_PARAM>> levels = {}) {
    std::vector<NEST_LEVEL> table;
    // By reference, since the table keeps bare pointers into these vectors. A copy made for each
    // round would die with the round and leave the table pointing at freed heads. `levels` itself
    // is a parameter and lives until AddObject has returned.
    for (std::vector<OBJ_PARAM>& heads : levels) {
        table.push_back(NEST_LEVEL{static_cast<int32_t>(heads.size()), heads.data()});
    }
    LINK link{};
    link.head = HeadOf(reg, name, 0, x);
    link.level_count = static_cast<int32_t>(table.size());
    link.levels = table.empty() ? nullptr : table.data();
    // A failure here leaves Place only, not the test that called it; the count at the end of
    // BuildSymbols shows a placement that did not get in.
    ASSERT_EQ(CObjectList().AddObject(&link), 1);
}

// One text per node, in node order. Only the direct parent is put in front, so the knob in the
// cupboard's handle reads "handle/knob", not "cupboard/handle/knob".
std::vector<std::string> NodeTexts(const CObjectTree& tree) {
    std::vector<std::string> texts;
    for (const ObjectTreeNode& n : tree.Nodes()) {
        texts.push_back(n.parent < 0 ? n.name : tree.Nodes()[static_cast<size_t>(n.parent)].name + "/" + n.name);
    }
    return texts;
}

// Index of the first node with that name, or -1. Choose takes -1 as "none chosen" and picks the
// first placement, so a misspelt name passed straight on would still choose something.
int NodeNamed(const CObjectTree& tree, const std::string& name) {
    for (size_t i = 0; i < tree.Nodes().size(); ++i) {
        if (tree.Nodes()[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

class ObjectTreeTest : public LibraryDrawingTest {
protected:
    void SetUp() override {
        LibraryDrawingTest::SetUp();
        // Messages are recorded across tests, and one test below counts them, so each starts from
        // an empty record.
        ClearUiRecord();
        folder_ = listcommon::testing::TestFolder("symbols");
    }
    void TearDown() override {
        // The tree is a member and is destroyed only after TearDown has ended. Releasing it here
        // gives up its placements while the store and the base fixture are still in place.
        tree.Release();
        CObjectList().FreeMemory();
        LibraryDrawingTest::TearDown();
    }

    // A door placed three times, an object the main program named
    // "UnNamed", and a cupboard nesting a shelf and a handle, the handle a
    // knob (same nesting key) and a stray object whose key the level above
    // does not hold.
    void BuildSymbols() {
        const int32_t door = Master("door", 0);
        const int32_t unnamed = Master("UnNamed3", 20);
        const int32_t cupboard = Master("cupboard", 40);
        const int32_t shelf = Master("shelf", 60);
        const int32_t handle = Master("handle", 80);
        const int32_t knob = Master("knob", 100);
        const int32_t stray = Master("stray", 120);
        for (double x : {0.0, 200.0, 400.0}) Place(door, "door", x);
        Place(unnamed, "UnNamed3", 600);
        // The outer list holds levels, the inner ones heads. Knob carries key 2 and so belongs to
        // the handle, key 2 one level up; key 9 matches neither 1 nor 2.
        Place(cupboard, "cupboard", 800,
              {{HeadOf(shelf, "shelf", 1, 810), HeadOf(handle, "handle", 2, 820)},
               {HeadOf(knob, "knob", 2, 821), HeadOf(stray, "stray", 9, 830)}});
        // Three doors, the unnamed object and the cupboard. Nested heads are part of their
        // placement and do not count.
        ASSERT_EQ(CObjectList::No, 5);
    }
    // Writes the whole store as it stands at the call, so a test must build first and save before
    // it frees anything or loads a tree.
    std::string Save(const char* name, const char* tag = "Korvo-3D-Vr5.0") {
        const std::string path = folder_ + "/" + name;
        EXPECT_EQ(CZemFile().WriteFile(path.c_str(), tag, CZemInfo::_tbl), 1);
        return path;
    }

    CObjectTree tree;
    std::string folder_;
};

TEST(SymbolModes, FollowTheSymbolCommands) {
    EXPECT_EQ(libmanager::SymbolModeOf(703), 947);
    EXPECT_EQ(libmanager::SymbolModeOf(704), 946);
    EXPECT_EQ(libmanager::SymbolModeOf(705), 956);
    EXPECT_EQ(libmanager::SymbolModeOf(700), 0);
}

TEST_F(ObjectTreeTest, EachObjectIsListedOnceWithItsNestedObjectsUnderTheirParents) {
    BuildSymbols();
    const std::string path = Save("symbols.zem");
    // Emptied so that whatever the checks find was read from the file.
    CObjectList().FreeMemory();
    const CObjectTree::LoadResult loaded = tree.Load(libmanager::kSymbolModeCall, path);
    ASSERT_EQ(loaded.result, 1);
    ASSERT_TRUE(loaded.filled) << loaded.reason;
    // Six nodes from five placements: the three doors fold into one, UnNamed3 is left out, and the
    // stray hangs under the handle beside the knob.
    EXPECT_EQ(NodeTexts(tree), (std::vector<std::string>{"door", "cupboard", "cupboard/shelf", "cupboard/handle",
                                                          "handle/knob", "handle/stray"}));
    // Only the masters stay in the store; the placements are the tree's.
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(CObjectList::no_mstr, 7);
    // Placements, not nodes: the repeated doors and the unnamed object still count here.
    EXPECT_EQ(tree.Records(), 5);
}

TEST_F(ObjectTreeTest, ChoosingANestedObjectExpandsItsWholePlacementAndNamesIt) {
    BuildSymbols();
    const std::string path = Save("symbols.zem");
    CObjectList().FreeMemory();
    ASSERT_TRUE(tree.Load(libmanager::kSymbolModeRefer, path).filled);
    SYMBOL_PARAM block{};
    ASSERT_TRUE(tree.Choose(NodeNamed(tree, "knob"), &block));
    // The knob was chosen, but the block names the outermost object of the placement that holds
    // it.
    EXPECT_STREQ(block.name, "cupboard");
    ASSERT_EQ(CObjectList::No, 1);
    EXPECT_EQ(Val(block.number), Val(CObjectList::data[0].head.obj_no));
    EXPECT_STREQ(CObjectList::data[0].head.name, "cupboard");
    // The cupboard, its shelf, handle, knob and stray: five lines.
    EXPECT_EQ(Val(CObjectList::data[0].counts.line_count), 5);
    // None chosen: the first placement; again one placed object.
    ASSERT_TRUE(tree.Choose(-1, &block));
    EXPECT_STREQ(block.name, "door");
    EXPECT_EQ(CObjectList::No, 1);
    // A node of no placement leaves the block.
    EXPECT_FALSE(tree.Choose(99, &block));
    EXPECT_STREQ(block.name, "door");
}

TEST_F(ObjectTreeTest, OnlyTheReadableVersionsAreLoaded) {
    BuildSymbols();
    const struct {
        const char* tag;
        bool read;
    } cases[] = {{"Korvo-3D-Vr5.0", true},   {"Korvo-2D-Vr4.0", true},  {"Korvo-2D-Vr3.56", true},
                 {"Korvo-2D-Vr2.0", false}};
    std::vector<std::string> paths;
    // All files are written before the first load, because loading takes the placements out of the
    // store and a later save would lack them.
    for (const auto& c : cases) paths.push_back(Save((std::string(c.tag) + ".zem").c_str(), c.tag));
    // The refused version comes last on purpose: the six nodes checked in its branch are those
    // left by the load before it.
    for (size_t i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(cases[i].tag);
        ClearUiRecord();
        const CObjectTree::LoadResult loaded = tree.Load(libmanager::kSymbolModeCall, paths[i]);
        EXPECT_EQ(loaded.filled, cases[i].read) << loaded.reason;
        if (cases[i].read) {
            // Nodes run door, cupboard, shelf, handle, knob, stray, which puts the knob at index
            // 4.
            EXPECT_EQ(NodeNamed(tree, "knob"), 4);
            EXPECT_TRUE(UiRecord().empty());
        } else {
            ASSERT_EQ(UiRecord().size(), 1u);
            EXPECT_EQ(UiRecord()[0].text, libmanager::kObjectVersionMessage);
            // The tree keeps its items, without placements behind them.
            EXPECT_EQ(tree.Nodes().size(), 6u);
            SYMBOL_PARAM block{};
            EXPECT_FALSE(tree.Choose(0, &block));
        }
    }
}

TEST_F(ObjectTreeTest, AFileWithAServicePackMarkIsReadAndADamagedOneLoadsNothing) {
    BuildSymbols();
    const std::string path = Save("symbols.zem");
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::string marked = bytes;
    // The tag has 14 characters at offsets 0 to 13 and its zero at 14, so the mark starts at 15.
    // Three bytes replace three, which leaves everything behind them at its offset.
    marked.replace(15, 3, "SP4");  // behind the tag's zero
    std::ofstream(folder_ + "/marked.zem", std::ios::binary) << marked;
    // Both streams are temporaries, closed at the end of their statement, so the files are
    // complete before Load opens them.
    std::ofstream(folder_ + "/cut.zem", std::ios::binary) << bytes.substr(0, bytes.size() - 200);

    EXPECT_TRUE(tree.Load(libmanager::kSymbolModeCall, folder_ + "/marked.zem").filled);
    const CObjectTree::LoadResult cut = tree.Load(libmanager::kSymbolModeCall, folder_ + "/cut.zem");
    // A damaged file gives result 1 with `filled` false and a reason, while a missing one gives
    // result 0. The zero records below also show that the placements of the marked file, loaded
    // just before, are gone.
    EXPECT_EQ(cut.result, 1);
    EXPECT_FALSE(cut.filled);
    EXPECT_FALSE(cut.reason.empty());
    EXPECT_EQ(tree.Records(), 0);
    EXPECT_EQ(CObjectList::No, 0);

    const CObjectTree::LoadResult missing = tree.Load(libmanager::kSymbolModeCall, folder_ + "/none.zem");
    EXPECT_EQ(missing.result, 0);
}

TEST_F(ObjectTreeTest, RegisterModeShowsTheNewObjectWithWhatItWillNest) {
    const int32_t door = Master("door", 0);
    const int32_t knob = Master("knob", 20);
    const int32_t selection = Master("", 40);
    // Door and knob share one level here, so they become siblings directly under the new object.
    Place(selection, "", 0, {{HeadOf(door, "door", 1, 0), HeadOf(knob, "knob", 2, 20)}});
    B_WALL wall{};
    wall.start = {0, 300};
    wall.end = {10, 300};
    wall.thickness = 2;
    FRAME1 frame = zemfile_test::StraightFrame(0, 300);
    ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
    const std::string path = Save("register.zem");
    CObjectList().FreeMemory();
    CWallList().FreeMemory();

    ASSERT_TRUE(tree.Load(libmanager::kSymbolModeRegister, path).filled);
    EXPECT_EQ(NodeTexts(tree),
              (std::vector<std::string>{libmanager::kNewObjectName, std::string(libmanager::kNewObjectName) + "/door",
                                        std::string(libmanager::kNewObjectName) + "/knob"}));
    // The selection stays in the store; walls a block cannot hold are gone.
    EXPECT_EQ(CObjectList::No, 1);
    EXPECT_EQ(CWallList::No, 0);
    SYMBOL_PARAM block{};
    // Node 1 exists, it is the door, yet nothing can be chosen in register mode.
    EXPECT_FALSE(tree.Choose(1, &block));

    // A selection of no placed object: the new object alone.
    CObjectList().FreeMemory();
    AddLines({MakeLine(0, 0, 0, 5, 5)});
    const std::string plain = Save("plain.zem");
    ASSERT_TRUE(tree.Load(libmanager::kSymbolModeRegister, plain).filled);
    EXPECT_EQ(NodeTexts(tree), std::vector<std::string>{libmanager::kNewObjectName});
    // No path: nothing read, no failure.
    const CObjectTree::LoadResult none = tree.Load(libmanager::kSymbolModeRegister, "");
    EXPECT_EQ(none.result, 1);
    EXPECT_FALSE(none.filled);
}

}  // namespace
}  // namespace libmanager_test

namespace libmanager_test {
namespace {

TEST_F(ObjectTreeTest, TheTreeControlShowsTheNodesAndGivesBackTheChosenOne) {
    BuildSymbols();
    const std::string path = Save("symbols.zem");
    CObjectList().FreeMemory();
    ASSERT_TRUE(tree.Load(libmanager::kSymbolModeCall, path).filled);
    CTreeCtrl control;
    // A leftover item that filling must clear: with it there would be three roots, not two.
    control.InsertItem("left from before");
    libmanager::FillTreeControl(control, tree.Nodes());
    // ASSERT, because the lines below index the roots.
    ASSERT_EQ(control.Roots().size(), 2u);
    EXPECT_EQ(control.GetItemText(control.Roots()[0]), "door");
    HTREEITEM cupboard = control.Roots()[1];
    EXPECT_TRUE(control.IsExpanded(cupboard));
    HTREEITEM shelf = control.GetChildItem(cupboard);
    HTREEITEM handle = control.GetNextSiblingItem(shelf);
    EXPECT_EQ(control.GetItemText(handle), "handle");
    HTREEITEM knob = control.GetChildItem(handle);
    EXPECT_EQ(control.GetItemText(control.GetNextSiblingItem(knob)), "stray");
    // The way back from an item to its node index, the number Choose takes. No item gives -1,
    // which Choose reads as none chosen.
    EXPECT_EQ(libmanager::NodeOfItem(control, knob), NodeNamed(tree, "knob"));
    EXPECT_EQ(libmanager::NodeOfItem(control, nullptr), -1);
}

}  // namespace
}  // namespace libmanager_test
