// The manager's frame in this process, without a screen: the records of
// the main program fed to it one by one, what it sends back, which view it
// shows, where it stands, and what it does with commands and keys.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <set>
#include <map>
#include <string>
#include <vector>

#include "PeerLink/dde_records.h"
#include "draw/draw.h"
#include "library_cells.h"
#include "library_modules.h"
#include "library_painter.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "libmanager_resources.h"
#include "manager_exchange.h"
#include "manager_frame.h"
#include "manager_state.h"
#include "mode_dispatcher.h"
#include "module_registry.h"
#include "partexchange/library_records.h"
#include "platform/accel.h"
#include "platform/raster_surface.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace frame_test {

namespace {

using libmanager::CManagerFrame;
using libmanager::State;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Makes the parent folders of a file path and leaves out the file itself, as the loop ends at the
// last slash. For "/tmp/a/t" it tries "/tmp", then "/tmp/a". Results of mkdir are ignored because
// a folder that exists already is fine; a real failure shows when the file is written.
void MakeFolders(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        ::mkdir(path.substr(0, at).c_str(), 0700);
    }
}

// The drawing table korvo hands over at every library request: `groups`
// groups at 1:100 and `layers` layers, `damage` applied before writing.
void WriteTable(int groups, int layers, const std::function<void(GROUP_REC*)>& damage = nullptr) {
    // The table borrows these vectors through raw pointers, so they have to stay alive until
    // WriteTableFile returns.
    std::vector<GROUP_REC> g(static_cast<size_t>(groups));
    std::vector<LAYER_REC> l(static_cast<size_t>(layers));
    for (GROUP_REC& r : g) r.scale_x = r.scale_y = 0.01;
    if (damage) damage(g.data());
    _TABLE table;
    // Zeroed whole, so that header fields the test does not set reach the file as zeros and not as
    // stack contents.
    std::memset(&table, 0, sizeof table);
    table.head.groups = static_cast<int16_t>(groups);
    table.head.layers = static_cast<int16_t>(layers);
    table.group = g.data();
    table.layer = l.data();
    const std::string path = libmanager::HandOverFile(kTableHandOverFile);
    MakeFolders(path);
    std::string why;
    ASSERT_TRUE(library_records::WriteTableFile(path, table, &why)) << why;
}

// Keeps the four header fields of a sent record and drops the payload, so that a test can compare
// a whole sequence of sends with one list. The stream operator below makes a mismatch readable in
// the test output.
struct Sent {
    int32_t length, command, code, kind;
    bool operator==(const Sent& o) const {
        return length == o.length && command == o.command && code == o.code && kind == o.kind;
    }
};
std::ostream& operator<<(std::ostream& out, const Sent& s) {
    return out << "{" << s.length << ", " << s.command << ", " << s.code << ", " << s.kind << "}";
}

DDE_BUF Record(int32_t command, int32_t code, int32_t kind) { return DdeRecord(command, code, kind); }

// Builds a well-formed symbol record that a test can then spoil. The block starts with an empty
// name, angle 0 and a terminated path; `fill` runs before the copy, so its changes reach the
// payload, while the record's own length and header stay valid unless the caller alters them
// afterwards.
DDE_BUF SymbolBlock(int32_t command, const std::function<void(SYMBOL_PARAM*)>& fill) {
    SYMBOL_PARAM params{};
    std::strcpy(params.file_path, "/tmp/obj_str.zem");
    fill(&params);
    DDE_BUF record = DdeRecord(command, 0, kDdeKindEvent);
    record.length = kSymbolRecordLength;
    std::memcpy(record.payload, &params, sizeof params);
    return record;
}

// Runs the real frame in the test's process. Records go in through TakeRecord and replies are
// caught by the on_send hook, so both directions are visible without a second process. The
// manager's state is process-wide, hence the reset before each test and the destruction of the
// windows after it.
class ManagerFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&libmanager_resources);
        State() = libmanager::ManagerState{};
        // Set after the state is reset, which would drop the hook, and before the frame exists, so
        // that no send of the start-up takes another way.
        State().on_send = [this](const DDE_BUF& r) { sent.push_back({r.length, r.command, r.code, r.kind}); };
        WriteTable(3, 4);
        frame = std::make_unique<CManagerFrame>(91);
        ASSERT_TRUE(frame->CreateFrame());
        // In one process the main program's work buffer cannot be attached
        // a second time; the attach itself is the process test's.
        State().work_buffer = true;
        // Whatever the start-up sent is dropped; the expectations count from the first record of
        // the test.
        sent.clear();
    }
    void TearDown() override {
        // The hook captures this fixture, so it is removed before the frame is destroyed and
        // before the fixture itself goes.
        State().on_send = nullptr;
        frame.reset();
        DestroyAllWindows();
        UnregisterResourceModule(&libmanager_resources);
    }
    void Take(const DDE_BUF& record) { frame->TakeRecord(record); }
    bool Shown() const { return frame->IsWindowVisible() != FALSE; }
    // SendMessage returns after the command is handled, so a test may check its effects on the
    // next line without pumping messages.
    void Command(UINT id) { frame->SendMessage(WM_COMMAND, id, 0); }
    // The two window counts serve to notice views or cells made twice: they must be equal before
    // and after repeated switches.
    size_t FrameChildren() const { return GetChildWindows(frame->m_hWnd).size(); }
    size_t FormChildren(CFormView& view) const { return GetChildWindows(view.GetForm()->m_hWnd).size(); }

    std::unique_ptr<CManagerFrame> frame;
    std::vector<Sent> sent;
};

// The 3 groups and 4 layers written in SetUp do not show here, since no library request has been
// taken yet. Index 1023 is the last entry of each table, so checking it shows that the set-up ran
// to the end.
TEST_F(ManagerFrameTest, ItStartsHiddenWithTheLibraryViewAndNoCellsAndEveryGroupAndLayerShown) {
    EXPECT_FALSE(Shown());
    ASSERT_NE(CZemInfo::_tbl, nullptr) << "the drawing state's tables are made";
    EXPECT_EQ(CZemInfo::_tbl->head.groups, 1024);
    EXPECT_EQ(CZemInfo::_tbl->head.layers, 1024);
    EXPECT_EQ(CZemInfo::_tbl->group[1023].flags, 1);
    EXPECT_EQ(CZemInfo::_tbl->layer[1023].state, 1);
    EXPECT_EQ(CZemInfo::_tbl->group[7].scale_x, 1.0);
    EXPECT_EQ(frame->GetActiveView(), &frame->LibraryView());
    EXPECT_FALSE(libmanager::Cells().made);
}

// The right edge is checked and not the left one, which would depend on the frame's width. The
// notice is sent first because the request places the frame from the position stored then.
TEST_F(ManagerFrameTest, APositionNoticeThenALibraryRequestPutsTheFrameAtTheMainWindowsTopRight) {
    DDE_BUF place = Record(kDdePositionNoticeCommand, 0, kDdeKindEvent);
    place.length = kPositionNoticeLength;
    const WND_POS pos{kCornerTopRight, 0, 0, 1024, 768};
    std::memcpy(place.payload, &pos, sizeof pos);
    Take(place);
    EXPECT_EQ(State().last_record, 0) << "the notice is no request";
    // A call request has 947 as its code; the manager confirms it with the mode notice of kind 22,
    // the one record expected here.
    Take(Record(700, 947, 5));
    CRect at;
    frame->GetWindowRect(&at);
    EXPECT_EQ(at.right, 1024);
    EXPECT_EQ(at.top, 0);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(sent, (std::vector<Sent>{{16, 700, 947, 22}}));
}

// Registering takes two records: kind 5 announces the request and leaves the frame hidden, kind 6
// says that the figures lie in the hand-over file. The file written here is no drawing, so the
// test also fixes what happens on a failed read: the frame still appears, the file is still
// deleted and the guide strip gives the reason.
TEST_F(ManagerFrameTest, ARegisterRequestStaysHiddenAndTheHandedOverFiguresShowTheFrameAndAreDeleted) {
    Take(Record(701, 946, 5));
    EXPECT_FALSE(Shown());
    EXPECT_EQ(frame->GetActiveView(), &frame->LibraryView());
    EXPECT_EQ(State().request_code, 946);
    EXPECT_EQ(sent, (std::vector<Sent>{{16, 701, 946, 22}}));
    const std::string part = libmanager::HandOverFile(kLibraryPartFile);
    FILE* file = std::fopen(part.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("not a drawing", file);
    std::fclose(file);
    Take(Record(701, 0, 6));
    EXPECT_TRUE(Shown());
    EXPECT_NE(access(part.c_str(), F_OK), 0) << "the hand-over file is deleted after reading";
    EXPECT_NE(libmanager::LastToldText().find("library.zem: "), std::string::npos)
        << "the guide strip names the file and why: " << libmanager::LastToldText();
}

// The counts are taken once the windows exist: the form's after the first library request, the
// frame's after both views have been shown. Even rounds ask for 700 and odd ones for 704, so round
// 49 leaves the object view active and the closing 702 is one more real switch.
TEST_F(ManagerFrameTest, FiftySwitchesBetweenTheFamiliesLeaveOneViewOfEachAndOneSetOfCells) {
    Take(Record(700, 947, 5));
    const size_t libraryWindows = FormChildren(frame->LibraryView());
    Take(Record(703, 0, 5));
    EXPECT_EQ(frame->GetActiveView(), &frame->ObjectView());
    EXPECT_FALSE(frame->LibraryView().IsWindowVisible());
    const size_t frameWindows = FrameChildren();
    for (int i = 0; i < 50; ++i) {
        Take(i % 2 == 0 ? Record(700, 947, 5) : Record(704, 0, 5));
        // A record of no family between them switches nothing in.
        Take(Record(100, 0, 5));
    }
    EXPECT_EQ(frame->GetActiveView(), &frame->ObjectView());
    Take(Record(702, 40, 5));
    EXPECT_EQ(frame->GetActiveView(), &frame->LibraryView());
    EXPECT_EQ(FrameChildren(), frameWindows);
    EXPECT_EQ(FormChildren(frame->LibraryView()), libraryWindows);
    ASSERT_NE(frame->GetActiveDocument(), nullptr);
    // The frame holds both views, but the document lists just one, so a switch must detach the old
    // view as it attaches the new one.
    EXPECT_EQ(frame->GetActiveDocument()->GetViews().size(), 1u);
    EXPECT_TRUE(libmanager::Cells().cells[0].IsWindowVisible());
}

// Requests 703 and 705 share the object view, so the pointer must stay the same while the symbol
// mode changes to 956.
TEST_F(ManagerFrameTest, ARequestOfTheSameFamilySwitchesNoView) {
    Take(Record(703, 0, 5));
    CView* shown = frame->GetActiveView();
    Take(Record(705, 0, 5));
    EXPECT_EQ(frame->GetActiveView(), shown);
    EXPECT_EQ(State().symbol_mode, 956);
}

// Display mode 44 is the nine cells and 43 the one large window. Under a library request the
// drawing takes or swallows the command and nothing is sent; under a symbol request the command
// returns as a record of kind 14. Whether the frame then hides depends on the id: 100 hides it,
// 337 does not.
TEST_F(ManagerFrameTest, CommandsAreTakenByTheLibraryDrawingOrHandedBackByFamily) {
    struct Case {
        const char* what;
        std::vector<DDE_BUF> before;
        int display;
        UINT id;
        std::vector<Sent> sent;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"331 in nine cells is swallowed", {Record(700, 947, 5)}, 44, 331, {}, true},
        {"208 in the one window starts in the drawing", {Record(700, 947, 5)}, 43, 208, {}, true},
        {"100 under a symbol request goes back and hides", {Record(703, 0, 5)}, 43, 100, {{16, 100, 0, 14}}, false},
        {"337 under a symbol request goes back, the frame stays", {Record(703, 0, 5)}, 43, 337,
         {{16, 337, 0, 14}}, true},
        {"the last record's own id is ignored", {Record(703, 0, 5)}, 43, 703, {}, true},
    };
    for (const Case& c : cases) {
        for (const DDE_BUF& r : c.before) Take(r);
        libmanager::SetDisplayMode(c.display);
        // No command may be left running from the case before, and the frame is shown again below
        // because a relayed command may have hidden it.
        CWorkList::data.mode = 0;
        sent.clear();
        frame->ShowWindow(SW_SHOW);
        // This case tests the relay's own comparison with the last record, so it calls
        // RelayCommand directly and does not go through WM_COMMAND.
        if (c.id == 703) {
            frame->RelayCommand(c.id);
        } else {
            Command(c.id);
        }
        EXPECT_EQ(sent, c.sent) << c.what;
        EXPECT_EQ(Shown(), c.shown) << c.what;
    }
    Take(Record(700, 947, 5));
    libmanager::SetDisplayMode(43);
    // The strip is emptied first, so text found after the command must come from the command.
    libmanager::TellUser("");
    Command(208);
    EXPECT_EQ(CWorkList::data.mode, 208) << "the line deformation is the library drawing's current command";
    EXPECT_FALSE(libmanager::LastToldText().empty()) << "its guide is in the strip";
    // The popup's base point ends the running command.
    libmanager::Cells().cells[0].SendMessage(WM_COMMAND, 39, 0);
    EXPECT_EQ(CWorkList::data.mode, 0);
}

// The two ways of cancelling differ in the command they carry. After a 702 request the close box
// answers with 702, the last record, while Esc answers with 700. Both hide the window and keep it,
// as the same frame must serve the next request.
TEST_F(ManagerFrameTest, TheCloseBoxAndEscCancelAndOnlyHide) {
    Take(Record(702, 40, 5));
    sent.clear();
    frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(sent, (std::vector<Sent>{{16, 702, 323, 6}})) << "the frame's own cancel carries the last record";
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(IsWindow(frame->m_hWnd));
    // Esc is the library view's cancel, which always carries 700.
    frame->ShowWindow(SW_SHOW);
    sent.clear();
    // The key is posted to the name field and then dispatched, so it passes through the
    // accelerator table as a typed key does. Sending the command itself would leave that
    // translation untested.
    PostKeyInput(frame->LibraryView().GetDlgItem(1021)->m_hWnd, VK_ESCAPE, 0);
    DispatchPendingMessages();
    EXPECT_EQ(sent, (std::vector<Sent>{{16, 700, 323, 6}}));
    EXPECT_FALSE(Shown());
    // In the object view the cancel carries the command of its mode.
    Take(Record(704, 0, 5));
    sent.clear();
    Command(kDdeCodeCancel);
    EXPECT_EQ(sent, (std::vector<Sent>{{16, 704, 323, 6}}));
}

TEST_F(ManagerFrameTest, HomeIsAKeyOfTheLibraryRequestsOnly) {
    // Gives the command bound to plain Home, or 0 when there is none. The first
    // CopyAcceleratorTable call, with a null buffer, returns the number of entries; the second
    // fills the vector sized from it. Entries with Shift, Ctrl or Alt fail the exact FVIRTKEY
    // comparison.
    auto homeCommand = [this]() {
        const HACCEL keys = frame->GetAccelTable();
        std::vector<ResAccel> entries(static_cast<size_t>(CopyAcceleratorTable(keys, nullptr, 0)));
        CopyAcceleratorTable(keys, entries.data(), static_cast<int>(entries.size()));
        for (const ResAccel& e : entries) {
            if (e.key == VK_HOME && e.fVirt == FVIRTKEY) return static_cast<int>(e.cmd);
        }
        return 0;
    };
    EXPECT_EQ(homeCommand(), 0);
    Take(Record(700, 947, 5));
    EXPECT_EQ(homeCommand(), 328);
    // Going back to a symbol request must take the key away again, not just leave it off at the
    // start.
    Take(Record(703, 0, 5));
    EXPECT_EQ(homeCommand(), 0);
}

// Three decides are compared. Under 703 the name is empty, so nothing goes out; under 705 the
// block goes without a name; under 704 the view supplies a default name, so the decide pressed in
// the view sends the full record of length 1162 with code 902.
TEST_F(ManagerFrameTest, ADecideOfTheSymbolSideSendsTheBlockOnlyWhenThereIsOne) {
    Take(Record(703, 0, 5));
    sent.clear();
    Take(Record(703, 902, 23));
    EXPECT_TRUE(sent.empty()) << "the block was cleared when the record arrived";
    Take(Record(705, 0, 5));
    sent.clear();
    Take(Record(705, 901, 23));
    EXPECT_EQ(sent, (std::vector<Sent>{{1162, 705, 901, 6}}));
    // A block with a name handed over, then decided in the view.
    Take(Record(704, 0, 5));
    Take(SymbolBlock(704, [](SYMBOL_PARAM* p) { p->angle = kSymbolNoAngle; }));
    EXPECT_STREQ(State().symbol.name, "新しいオブジェクト");
    sent.clear();
    Command(kDdeCodeDecide);
    EXPECT_EQ(sent, (std::vector<Sent>{{1162, 704, 902, 6}}));
    EXPECT_FALSE(Shown());
}

// The test starts from a served 703 request, and after each damaged record the last record and the
// active view must still be those of 703. The cancel carries the command of the refused record
// instead, so the main program can tell which request failed.
TEST_F(ManagerFrameTest, DamagedRecordsAndTablesAreAnsweredWithTheCancelAndChangeNothing) {
    Take(Record(703, 0, 5));
    const int32_t last = State().last_record;
    CView* view = frame->GetActiveView();
    struct Case {
        const char* what;
        std::function<DDE_BUF()> record;
        std::function<void()> before;
        Sent cancel;
    };
    const std::vector<Case> cases = {
        {"a name without its NUL",
         [] { return SymbolBlock(703, [](SYMBOL_PARAM* p) { std::memset(p->name, 'x', sizeof p->name); }); },
         nullptr, {16, 703, 323, 6}},
        {"a path without its NUL",
         [] { return SymbolBlock(705, [](SYMBOL_PARAM* p) { std::memset(p->file_path, 'p', sizeof p->file_path); }); },
         nullptr, {16, 705, 323, 6}},
        {"a NaN angle", [] { return SymbolBlock(703, [](SYMBOL_PARAM* p) { p->angle = kNaN; }); }, nullptr,
         {16, 703, 323, 6}},
        {"a symbol block of the wrong length",
         [] {
             // The block itself is valid; only the announced length is wrong, so the refusal must
             // come from the length check.
             DDE_BUF r = SymbolBlock(703, [](SYMBOL_PARAM*) {});
             r.length = 1000;
             return r;
         },
         nullptr, {16, 703, 323, 6}},
        {"a library request with a foreign mode", [] { return Record(700, 946, 5); }, nullptr, {16, 700, 323, 6}},
        {"a table with a NaN group scale", [] { return Record(700, 947, 5); },
         [] { WriteTable(3, 4, [](GROUP_REC* g) { g[1].scale_x = kNaN; }); }, {16, 700, 323, 6}},
        {"a table of 5,000 layers", [] { return Record(702, 40, 5); }, [] { WriteTable(3, 5000); },
         {16, 702, 323, 6}},
        {"no table", [] { return Record(700, 947, 5); },
         [] { ::unlink(libmanager::HandOverFile(kTableHandOverFile).c_str()); }, {16, 700, 323, 6}},
    };
    for (const Case& c : cases) {
        // The damage to the table file comes before the record, because the request is what makes
        // the manager read it.
        if (c.before) c.before();
        libmanager::TellUser("");
        sent.clear();
        Take(c.record());
        EXPECT_EQ(sent, (std::vector<Sent>{c.cancel})) << c.what;
        EXPECT_FALSE(libmanager::LastToldText().empty()) << c.what << ": the guide strip says why";
        EXPECT_EQ(State().last_record, last) << c.what;
        EXPECT_EQ(frame->GetActiveView(), view) << c.what;
        // Puts a good table back, so that a spoiled or deleted file does not become the reason for
        // the next refusal.
        WriteTable(3, 4);
    }
}

// Covers 42 pairs, six commands with seven kinds. Kinds 14 and 22 are refused in both families;
// they are the kinds the manager itself sends. Kind 7 is served under library requests alone.
TEST_F(ManagerFrameTest, EveryKindIsServedOrRefusedInEachMode) {
    struct Kind {
        int32_t kind, code;
        bool library, symbol;  // served by the family
    };
    const Kind kinds[] = {
        {5, 0, true, true},   {6, 0, true, true},   {7, 947, true, false}, {14, 0, false, false},
        {17, 340, true, true}, {22, 947, false, false}, {23, 902, true, true},
    };
    for (int32_t command = 700; command <= 705; ++command) {
        const bool library = command <= 702;
        for (const Kind& k : kinds) {
            // A fresh request before each kind puts the manager into the command's mode, so the
            // result does not depend on what the previous kind did.
            Take(Record(command, library ? library_records::ModeOfCommand(command) : 0, 5));
            DDE_BUF record = Record(command, k.code, k.kind);
            if (k.kind == 5) record.code = library ? library_records::ModeOfCommand(command) : 0;
            // On the symbol side kind 6 must bring a valid block. With a bare record the refusal
            // would be due to the length and would say nothing about the kind.
            if (!library && k.kind == 6) record = SymbolBlock(command, [](SYMBOL_PARAM*) {});
            sent.clear();
            Take(record);
            const bool served = library ? k.library : k.symbol;
            // Looks for the cancel among all the sends and allows others, since a served record
            // may be answered with a notice.
            const bool cancelled = std::find(sent.begin(), sent.end(), Sent{16, command, 323, 6}) != sent.end();
            EXPECT_EQ(cancelled, !served) << "command " << command << " kind " << k.kind;
        }
    }
}

// The missing buffer blocks just the library side. The symbol request that follows the refused 700
// must still switch the view and show the frame, so the refusal may not leave the manager in a
// half-changed state.
TEST_F(ManagerFrameTest, WithoutTheWorkBufferLibraryRequestsAreCancelledAndSymbolsStillServed) {
    State().work_buffer = false;
    Take(Record(700, 947, 5));
    EXPECT_EQ(sent, (std::vector<Sent>{{16, 700, 323, 6}}));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(libmanager::LastToldText().empty());
    sent.clear();
    Take(Record(703, 0, 5));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(frame->GetActiveView(), &frame->ObjectView());
    EXPECT_TRUE(Shown());
}

// The display list's own filling and walking, as its builder uses them.
struct CDisplayFill : CDisplayList {
    using CDisplayList::EofLine;
    using CDisplayList::EofWord;
    using CDisplayList::NextLine;
    using CDisplayList::SaveLine;
    using CDisplayList::SaveWord;
};

// The painter on a recording surface: the library drawing's display list as
// the cell shows it.
class LibraryPainterTest : public ManagerFrameTest {
protected:
    // These counts are static and outlive the fixture; left non-zero, they would give the next
    // test a drawing it never made.
    void TearDown() override {
        CSingleList::data.pos.count[1] = 0;
        CDisplayList::data.count[kDspLines] = 0;
        CDisplayList::data.count[kDspTexts] = 0;
        ManagerFrameTest::TearDown();
    }
    // One stored line and one text, shown as display records.
    void ShowLineAndText(COLORREF lineColour) {
        // Fills the lists in the order their writers need: page and window back to the start, the
        // record saved at position 1, the count raised, then the Eof call to close the list. The
        // same steps are made for the line and for the text.
        CDisplayFill list;
        LINE line{};
        line.header.colour = static_cast<int32_t>(lineColour);
        line.x1 = 10;
        line.y1 = 10;
        line.x2 = 90;
        line.y2 = 40;
        S_WORD word{};
        word.header.colour = static_cast<int32_t>(RGB(0, 0, 255));
        std::strcpy(word.text, "部品");
        word.c1 = DPT{20, 60};
        word.c2 = DPT{60, 60};
        word.c3 = DPT{60, 48};
        word.c4 = DPT{20, 48};
        word.height = 12;
        word.width = 6;
        CDisplayList::data.count[kDspLines] = 0;
        CDisplayList::data.window[kDspLines] = 0;
        CDisplayList::data.page[kDspLines] = 0;
        list.SaveLine(1, &line);
        CDisplayList::data.count[kDspLines] = 1;
        list.EofLine();
        CDisplayList::data.count[kDspTexts] = 0;
        CDisplayList::data.window[kDspTexts] = 0;
        CDisplayList::data.page[kDspTexts] = 0;
        list.SaveWord(1, &word);
        CDisplayList::data.count[kDspTexts] = 1;
        list.EofWord();
        // The line goes into the display list alone, so the store's count is raised by hand to
        // keep the drawing from passing as empty.
        CSingleList::data.pos.count[1] = 1;
    }
};

// A base point is set on purpose: it alone would give the painter something to draw, yet the
// surface's log must stay empty and the result must be 0. The painter has no window here and draws
// into the given device context.
TEST_F(LibraryPainterTest, AnEmptyDrawingPaintsNothingNotEvenTheBasePoint) {
    State().library.point_set = 1;
    CRecordingSurface surface(300, 200);
    CDC dc(&surface);
    libmanager::CLibraryPainter painter(nullptr);
    EXPECT_EQ(painter.PaintDisplayList(&dc), 0);
    EXPECT_TRUE(surface.Log().empty());
}

// The line gets the background colour and would be invisible as stored. The painter swaps in
// CDraw::AgColor and writes it back to the display record, which is why the test walks the list
// again after painting.
TEST_F(LibraryPainterTest, TextsComeFirstAndALineInTheBackgroundColourTakesTheAccentColourForGood) {
    ShowLineAndText(CDraw::BkColor);
    CRecordingSurface surface(300, 200);
    CDC dc(&surface);
    libmanager::CLibraryPainter painter(nullptr);
    ASSERT_EQ(painter.PaintDisplayList(&dc), 1);
    long text = -1, line = -1;
    for (size_t i = 0; i < surface.Log().size(); ++i) {
        const auto& p = surface.Log()[i];
        if (p.kind == CRecordingSurface::Kind::Text && text < 0) text = static_cast<long>(i);
        if (p.kind == CRecordingSurface::Kind::Polyline && line < 0) {
            line = static_cast<long>(i);
            EXPECT_EQ(p.colour, CDraw::AgColor);
        }
    }
    // Both positions start at -1 for "not found". Without these two checks a missing text would
    // satisfy the comparison of the order.
    ASSERT_GE(text, 0);
    ASSERT_GE(line, 0);
    EXPECT_LT(text, line);
    // The display list keeps the colour it was drawn in.
    CDisplayList::data.window[kDspLines] = 0;
    CDisplayList::data.page[kDspLines] = 0;
    CDisplayFill walk;
    const int slot = walk.NextLine();
    EXPECT_EQ(static_cast<COLORREF>(CDisplayList::data.line[slot].header.colour), CDraw::AgColor);
}

// The pan is the new position minus the old offset: the thumb at 120 from -30 pans 150. For a
// client of 400 a line step is 40 and a page step 200. From 450 a page would reach 650, so it
// stops at 500 and pans 50; from -480 a line stops at -500 and pans -20. At the end of scrolling
// 77.6 becomes 77, cut and not rounded.
TEST(LibraryCellScroll, AThumbPutsTheViewAtItAndArrowsStopAtTheRange) {
    struct Case {
        const char* what;
        UINT code;
        int thumb;
        double offset;
        double pan;
        int position;
        bool pans;
    };
    // A client 400 wide, the range -500..500.
    const Case cases[] = {
        {"thumb", SB_THUMBPOSITION, 120, -30, 150, 120, true},
        {"line towards the maximum", SB_LINEDOWN, 0, 0, 40, 40, true},
        {"line towards the minimum", SB_LINEUP, 0, 0, -40, -40, true},
        {"page towards the maximum", SB_PAGEDOWN, 0, 100, 200, 300, true},
        {"page past the maximum stops at it", SB_PAGEDOWN, 0, 450, 50, 500, true},
        {"line past the minimum stops at it", SB_LINEUP, 0, -480, -20, -500, true},
        {"end of scrolling only sets the bar", SB_ENDSCROLL, 0, 77.6, 0, 77, false},
    };
    for (const Case& c : cases) {
        const libmanager::ScrollStep step = libmanager::StepScrollBar(c.code, c.thumb, c.offset, 400, -500, 500);
        EXPECT_DOUBLE_EQ(step.pan, c.pan) << c.what;
        EXPECT_EQ(step.position, c.position) << c.what;
        EXPECT_EQ(step.pans, c.pans) << c.what;
    }
}

// The store's own filling, as the readers use it.
struct CStoreFill : CSingleList {
    using CSingleList::EofLine;
    using CSingleList::SaveLine;
};

// The editing commands in the one large cell, on the main program's work
// buffer (made here, in the test's process, where the frame then finds it
// mapped).
class LibraryEditTest : public ManagerFrameTest {
protected:
    void SetUp() override {
        // Comes before the base set-up, which creates the frame; made later, the buffer would not
        // be there when the frame looks for it.
        ASSERT_EQ(work.AllocateMemory("WorkList.90"), 1);
        ManagerFrameTest::SetUp();
        Take(Record(702, 40, 5));
        // The editing tests depend on the large window, since no command starts among the nine
        // cells.
        ASSERT_EQ(State().display_mode, 43);
        sent.clear();
    }
    void TearDown() override {
        // The store's count is cleared while the frame still exists, and the work buffer is freed
        // last because the frame uses it until it is destroyed.
        CSingleList::data.pos.count[1] = 0;
        ManagerFrameTest::TearDown();
        work.FreeMemory();
    }
    // One line of the library drawing (base mm), shown; its middle in the
    // cell's pixels.
    POINT PutLine(double x1, double y1, double x2, double y2) {
        // Replaces the stored drawing with this one line. The count is 0 and the page at its start
        // while the record is saved, then the count is raised and the list closed. The display
        // list is rebuilt from the store, and the pixel position is read back from there, so the
        // tests need no knowledge of the zoom. The middle is cut to whole pixels.
        LINE line{};
        line.header.id = 1;
        line.x1 = x1;
        line.y1 = y1;
        line.x2 = x2;
        line.y2 = y2;
        line.length = std::hypot(x2 - x1, y2 - y1);
        CStoreFill store;
        CSingleList::data.pos.count[1] = 0;
        CSingleList::data.pos.page[1] = CSingleList::data.pos.window[1] = 0;
        store.SaveLine(1, &line);
        CSingleList::data.pos.count[1] = 1;
        store.EofLine();
        // The standard view, as a handed-over drawing gets it.
        libmanager::CLibraryPainter(nullptr).ReMagnification(328);
        CDisplayFill walk;
        CDisplayList::data.window[kDspLines] = CDisplayList::data.page[kDspLines] = 0;
        const int slot = walk.NextLine();
        const LINE shown = CDisplayList::data.line[slot];
        return POINT{static_cast<LONG>((shown.x1 + shown.x2) / 2), static_cast<LONG>((shown.y1 + shown.y2) / 2)};
    }
    // Sends the three messages of a real click in their natural order. The move comes first so
    // that the cell knows the pointer's position before the button goes down.
    void Click(POINT at) {
        CWnd& cell = libmanager::Cells().cells[0];
        cell.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y));
        cell.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        cell.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    }

    CWorkList work;
};

// The click lands on the pixel that PutLine returned, so the delete has to find the line through
// the display list and then remove it from the store. Command 326 must bring it back, and both
// steps stay inside the manager.
TEST_F(LibraryEditTest, TheSingleDeleteTakesTheClickedLineOutOfTheLibraryDrawingAndUndoGivesItBack) {
    const POINT middle = PutLine(-40, 0, 40, 0);
    ASSERT_EQ(CDisplayList::data.count[kDspLines], 1);
    Command(404);
    EXPECT_EQ(CWorkList::data.mode, 404);
    Click(middle);
    EXPECT_EQ(CSingleList::data.pos.count[1], 0) << "at " << middle.x << "," << middle.y;
    EXPECT_EQ(sent, std::vector<Sent>{}) << "nothing of the edit goes to the main program";
    Command(326);
    EXPECT_EQ(CSingleList::data.pos.count[1], 1) << "undone";
}

TEST_F(LibraryEditTest, ACellsCaptionIsShownOnlyAmongTheNineCells) {
    // Nine cells are shown for a call (an edit keeps the one window).
    Take(Record(700, 947, 5));
    EXPECT_EQ(libmanager::ShowCellCaption("sink1.zem"), 0) << "one window: no captions";
    libmanager::SetDisplayMode(44);
    // The caption goes to the cell that is the current drawing window. Cell 4 writes to control
    // 24, and control 20, which belongs to cell 0, must stay empty. With the frame as drawing
    // window no cell matches and the call returns 0.
    CZemInfo::_tbl->head.drawing.window = libmanager::Cells().cells[4].m_hWnd;
    EXPECT_EQ(libmanager::ShowCellCaption("sink1.zem"), 1);
    EXPECT_EQ(DialogItemText(*frame->LibraryView().GetFormDialog(), 24), "sink1.zem");
    EXPECT_EQ(DialogItemText(*frame->LibraryView().GetFormDialog(), 20), "");
    CZemInfo::_tbl->head.drawing.window = frame->m_hWnd;
    EXPECT_EQ(libmanager::ShowCellCaption("x.zem"), 0) << "no cell is the drawing window";
    libmanager::SetDisplayMode(43);
}

// Checks both sides of the rule: with no command the right button opens the popup owned by the
// cell, with 404 running it opens none and the command goes on.
TEST_F(LibraryEditTest, TheRightButtonOpensTheCellsPopupOnlyWithNoCommandRunning) {
    Take(Record(700, 947, 5));
    CWnd& cell = libmanager::Cells().cells[0];
    cell.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 30));
    HWND owner = kNoWindow;
    const MenuTree* menu = OpenPopupMenu(&owner);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(owner, cell.m_hWnd);
    ASSERT_GE(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[0].id, 43u);
    EXPECT_NE(menu->items[0].flags & MF_CHECKED, 0u) << "one window is the mode shown";
    ASSERT_TRUE(ChoosePopupMenuItem(44));
    // The chosen item arrives as a posted command, so the mode changes once the pending messages
    // are dispatched.
    DispatchPendingMessages();
    EXPECT_EQ(State().display_mode, 44);
    EXPECT_TRUE(libmanager::Cells().cells[8].IsWindowVisible());

    libmanager::SetDisplayMode(43);
    Command(404);
    cell.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 30));
    EXPECT_EQ(OpenPopupMenu(), nullptr) << "a module of the library drawing opens no popup";
    EXPECT_EQ(CWorkList::data.mode, 404);
    // The view's menu button opens the cells' popup at cell 0's corner.
    libmanager::Cells().cells[0].SendMessage(WM_COMMAND, 39, 0);
    frame->LibraryView().SendMessage(WM_COMMAND, MAKEWPARAM(12, BN_CLICKED), 0);
    EXPECT_NE(OpenPopupMenu(), nullptr);
    // Reports the popup as closed, so that it does not stay open into the next test.
    NotifyPopupMenuEnded();
}


// The manager's table of its editing modules against korvo's own module
// table: the same class owns each id (to start it and, under its mode, to
// take the mouse), the manager offers every id korvo gives that class, and
// menu 128 offers exactly the table's ids.
TEST(LibraryModules, TheTableMatchesKorvosModuleTableAndTheCellsMenu) {
    // Three lists are compared: the manager's modules, the main program's registry and the menu.
    // An id added to one and forgotten in another fails here, with the module's name in the
    // message.
    int count = 0;
    const libmanager::LibraryModule* modules = libmanager::LibraryModules(&count);
    ASSERT_EQ(count, 14);
    std::set<int> tableIds;
    std::set<std::string> names;
    for (int m = 0; m < count; ++m) {
        const libmanager::LibraryModule& module = modules[m];
        names.insert(module.name);
        std::set<int> korvoIds;
        // The registry is asked for each id from 0 to 1999, because it answers who owns an id and
        // the test needs the reverse, the ids of one owner.
        for (int id = 0; id < 2000; ++id) {
            const char* owner = CModuleRegistry::OwnerName(id, ModuleRoute::kStart);
            if (owner != nullptr && std::strcmp(owner, module.name) == 0) korvoIds.insert(id);
        }
        const std::set<int> ids(module.begin(), module.end());
        EXPECT_EQ(ids, korvoIds) << module.name << ": the ids korvo starts it with";
        for (const int id : module) {
            const char* mode = CModuleRegistry::OwnerName(id, ModuleRoute::kMode);
            EXPECT_STREQ(mode, module.name) << id << ": the mouse under its mode";
            // Compares addresses, so the lookup must return the entry of this very table and not
            // an equal copy.
            EXPECT_EQ(libmanager::LibraryModuleOf(id), &module) << id;
            tableIds.insert(id);
        }
    }
    EXPECT_EQ(names.size(), 14u) << "fourteen modules, none twice";

    RegisterResourceModule(&libmanager_resources);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kCellMenu));
    std::set<int> menuIds;
    // A std::function, because the lambda has to call itself for nested popups. Items with id 0,
    // such as separators, are left out.
    std::function<void(CMenu*)> walk = [&](CMenu* popup) {
        for (UINT i = 0; i < popup->GetMenuItemCount(); ++i) {
            if (CMenu* sub = popup->GetSubMenu(static_cast<int>(i))) {
                walk(sub);
            } else if (popup->GetMenuItemID(static_cast<int>(i)) != 0) {
                menuIds.insert(static_cast<int>(popup->GetMenuItemID(static_cast<int>(i))));
            }
        }
    };
    walk(menu.GetSubMenu(0));
    // erase returns the number removed, so this line both proves that the popup offers its own
    // commands and takes them out before the rest is compared with the table.
    for (const int own : {43, 44, 39, 326, 327, 902, 943}) EXPECT_EQ(menuIds.erase(own), 1u) << own;
    EXPECT_EQ(menuIds, tableIds) << "the popup's editing items";
    UnregisterResourceModule(&libmanager_resources);
}

// Every editing id started in the large cell runs under the mode korvo's
// dispatcher gives it in a drawing window.
TEST_F(LibraryEditTest, EachEditingCommandRunsUnderTheModeKorvoGivesIt) {
    // A line is put into the drawing first, so the commands do not start on an empty one. For each
    // id the main program's dispatcher runs first and its resulting mode is kept as the expected
    // value; the cell then starts the same id.
    PutLine(-40, 0, 40, 0);
    int count = 0;
    const libmanager::LibraryModule* modules = libmanager::LibraryModules(&count);
    for (int m = 0; m < count; ++m) {
        for (const int id : modules[m]) {
            std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
            CModeDispatcher().StartCommand(id);
            const int korvoMode = CWorkList::data.mode;
            // Cleared again between the two starts, because a cell refuses the id of the command
            // already running and would return 0.
            std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
            EXPECT_EQ(libmanager::Cells().cells[0].StartCommand(id), 1) << id;
            EXPECT_EQ(CWorkList::data.mode, korvoMode) << id << " (" << modules[m].name << ")";
        }
    }
    std::memset(&CWorkList::data, 0, sizeof CWorkList::data);
}

// The id 943 swaps the running command with the one before it. After 404 and 208 it starts 404,
// and a second 943 starts 208 again. A repeated 404 is ignored and leaves no earlier command, so
// 943 then ends at 0. Command 39 takes a place in this history, which is why 208 comes back after
// it.
TEST_F(LibraryEditTest, BackToThePreviousCommandStartsWhatRanBeforeTheRunningOne) {
    struct Case {
        const char* what;
        std::vector<int> ids;  // from the cells' popup, in order
        int running;
    };
    const Case cases[] = {
        {"943 before any command clears the work state", {943}, 0},
        {"943 starts the command before", {404, 208, 943}, 404},
        {"943 twice goes back and forth", {404, 208, 943, 943}, 208},
        {"the running command's own id is ignored, so nothing ran before", {404, 404, 943}, 0},
        {"picking it again after another command restarts it", {404, 208, 404}, 404},
        {"the base point's clear counts as a command", {208, 39, 943}, 208},
    };
    CWnd& cell = libmanager::Cells().cells[0];
    for (const Case& c : cases) {
        // A new request: no command of the last one runs on.
        Take(Record(702, 40, 5));
        ASSERT_EQ(CWorkList::data.mode, 0) << c.what;
        for (int id : c.ids) cell.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
        EXPECT_EQ(CWorkList::data.mode, c.running) << c.what;
    }
    // The return value tells the caller whether the cell took the id: 1 for the first start, 0 for
    // the repeat.
    EXPECT_EQ(libmanager::Cells().cells[0].StartCommand(404), 1);
    EXPECT_EQ(libmanager::Cells().cells[0].StartCommand(404), 0) << "the running command's id is handed on";
    // Among the nine cells no command starts.
    Take(Record(700, 947, 5));
    ASSERT_EQ(libmanager::SetDisplayMode(44), 1);
    EXPECT_EQ(libmanager::Cells().cells[0].StartCommand(208), 0);
    EXPECT_EQ(libmanager::Cells().cells[0].StartCommand(943), 0);
    EXPECT_EQ(CWorkList::data.mode, 0);
    libmanager::SetDisplayMode(43);
}

// A called part's base point, taken by a click in the one large window
// while no command runs.
TEST_F(LibraryEditTest, ACallsClickWithNoCommandTakesTheSnappedBasePointAndTheNextClickReplacesIt) {
    // A call request is needed here; under an edit the same click takes no base point.
    Take(Record(700, 947, 5));
    ASSERT_EQ(State().display_mode, 43);
    const POINT middle = PutLine(-40, 0, 40, 0);
    ASSERT_EQ(State().library.point_set, 0);
    sent.clear();
    ASSERT_EQ(CWorkList::data.mode, 0);
    ASSERT_EQ(State().request_id, 700);
    // Every snap is on, as a library drawing's load sets them.
    const B_SNAP snaps = CZemInfo::b_snap;
    // The old settings are put back at the end of the test, as b_snap is static and shared with
    // later tests.
    CZemInfo::b_snap = B_SNAP{1, 1, 1, 1, 1};
    // Near the line's middle, a few pixels off: the snap takes the middle.
    Click(POINT{middle.x + 2, middle.y + 1});
    EXPECT_EQ(State().library.point_set, 1);
    // The line runs from -40 to 40, so its middle is 0, 0. The click was two pixels right and one
    // below, so a result this close to zero proves the snap; the bare click position would differ.
    EXPECT_NEAR(State().library.point.x, 0, 1e-6);
    EXPECT_NEAR(State().library.point.y, 0, 1e-6);
    EXPECT_EQ(libmanager::LastToldText(), "基準点を選択");
    EXPECT_EQ(CSingleList::data.pos.count[1], 1) << "the drawing is not edited";
    EXPECT_EQ(sent, std::vector<Sent>{}) << "nothing goes to the main program before the decide";
    // The line's right end, picked next, replaces it.
    CDisplayList::data.window[kDspLines] = CDisplayList::data.page[kDspLines] = 0;
    LINE shown{};
    {
        CDisplayFill walk;
        shown = CDisplayList::data.line[walk.NextLine()];
    }
    Click(POINT{static_cast<LONG>(shown.x2) - 1, static_cast<LONG>(shown.y2) + 1});
    EXPECT_EQ(State().library.point_set, 1);
    // One pixel off the right end must still give exactly 40, the end's coordinate, and must
    // overwrite the middle taken before.
    EXPECT_NEAR(State().library.point.x, 40, 1e-6);
    EXPECT_NEAR(State().library.point.y, 0, 1e-6);
    CZemInfo::b_snap = snaps;
}

// Each case breaks one condition for taking a base point: there must be something drawn, no
// command may run, and the request must be a call. In the last two a line lies right under the
// click, so it is not a missing figure that prevents the point.
TEST_F(LibraryEditTest, NoBasePointIsTakenOnAnEmptyDrawingWithACommandRunningOrOutsideACall) {
    struct Case {
        const char* what;
        DDE_BUF request;
        bool line;
        UINT command;  // 0: none
    };
    const Case cases[] = {
        {"an empty drawing", Record(700, 947, 5), false, 0},
        {"a command running", Record(700, 947, 5), true, 209},
        {"an edit", Record(702, 40, 5), true, 0},
    };
    for (const Case& c : cases) {
        Take(c.request);
        // The case before may have left its line in the store and in the display list, and both
        // counts have to be zero for the drawing to be empty.
        CSingleList::data.pos.count[1] = 0;
        CDisplayList::data.count[kDspLines] = 0;
        const POINT middle = c.line ? PutLine(-40, 0, 40, 0) : POINT{50, 50};
        if (c.command != 0) Command(c.command);
        Click(middle);
        EXPECT_EQ(State().library.point_set, 0) << c.what;
        // The command's pending point goes with it, as a new request's reset does.
        if (c.command != 0) libmanager::Cells().cells[0].StartCommand(39);
        // Resets the shared mouse state, so that a click left half-way by one case does not carry
        // into the next.
        CZemInfo::ms.state = 0;
    }
}

// Nine cells of a call, four of them showing files, each cell's pixels on
// a surface of its own.
class NineCellChoiceTest : public LibraryEditTest {
protected:
    // The surfaces are attached after the switch to nine cells, since their size is taken from
    // each cell's client area in that mode. Cells 0 to 3 get the paths "p0.zem" to "p3.zem" and
    // the rest an empty one, which gives the tests cells with and without a file.
    void SetUp() override {
        LibraryEditTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        Take(Record(700, 947, 5));
        ASSERT_EQ(libmanager::SetDisplayMode(44), 1);
        for (size_t i = 0; i < 9; ++i) {
            libmanager::CLibraryCellWnd& cell = libmanager::Cells().cells[i];
            cell.path = i < 4 ? "p" + std::to_string(i) + ".zem" : std::string();
            CRect client;
            cell.GetClientRect(&client);
            surfaces.push_back(std::make_unique<CRasterSurface>(client.Width(), client.Height()));
            // The surface bound before is kept, so that TearDown can return it to the window.
            bound.push_back(GetWindowSurface(cell.m_hWnd));
            SetWindowSurface(cell.m_hWnd, surfaces.back().get());
        }
    }
    void TearDown() override {
        // The windows outlive the fixture's own surfaces for a while, so the old ones are bound
        // again before these are destroyed. The loop runs over `bound` and not over nine, which
        // also fits a set-up that stopped early.
        for (size_t i = 0; i < bound.size(); ++i) SetWindowSurface(libmanager::Cells().cells[i].m_hWnd, bound[i]);
        libmanager::SetDisplayMode(43);
        // The hook captures this fixture and counts in its `beeps`, so it has to go before the
        // fixture does.
        SetMessageBeepHook(nullptr);
        LibraryEditTest::TearDown();
    }
    void Press(size_t i, UINT message, WPARAM keys) {
        libmanager::Cells().cells[i].SendMessage(message, keys, MAKELPARAM(20, 20));
    }
    // The colour of cell i's top-left pixel, where its frame lies.
    QRgb Corner(size_t i) const { return surfaces[i]->Image().pixel(0, 0) & 0xFFFFFF; }
    std::string Chosen() const { return State().library.name; }
    std::string NameField() const { return DialogItemText(*frame->LibraryView().GetFormDialog(), 1021); }

    std::vector<std::unique_ptr<CRasterSurface>> surfaces;
    std::vector<CSurface*> bound;
    int beeps = 0;
};

// A choice shows in three places that must agree: the name in the library block, the text of the
// name field and the red frame around the cell. Cell 6 has no path, so a press there must leave
// all of it with cell 2.
TEST_F(NineCellChoiceTest, AClickChoosesTheCellsFileAndMovesTheFrameToIt) {
    const QRgb red = qRgb(255, 0, 0) & 0xFFFFFF;
    const QRgb white = qRgb(255, 255, 255) & 0xFFFFFF;
    Press(1, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(Chosen(), "p1.zem");
    EXPECT_EQ(NameField(), "p1.zem");
    EXPECT_EQ(Corner(1), red);
    Press(2, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(Chosen(), "p2.zem");
    EXPECT_EQ(NameField(), "p2.zem");
    EXPECT_EQ(Corner(2), red);
    EXPECT_EQ(Corner(1), white) << "the frame left the cell chosen before";
    EXPECT_EQ(CWorkList::data.mode, 0) << "no command started";
    // A cell without a file changes nothing.
    Press(6, WM_LBUTTONDOWN, MK_LBUTTON);
    EXPECT_EQ(Chosen(), "p2.zem");
    EXPECT_EQ(Corner(2), red);
    // The right button chooses too, then opens the cells' popup with the
    // nine cells checked.
    Press(3, WM_RBUTTONDOWN, MK_RBUTTON);
    EXPECT_EQ(Chosen(), "p3.zem");
    const MenuTree* menu = OpenPopupMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->items.size(), 2u);
    EXPECT_NE(menu->items[1].flags & MF_CHECKED, 0u);
    EXPECT_EQ(menu->items[0].flags & MF_CHECKED, 0u);
    NotifyPopupMenuEnded();
}

// 黒 and 白 of the browser turn the nine cells' pictures to the chosen
// background with the drawings' lines in the other colour; a picture taken
// on black shows its black lines in white.
TEST_F(NineCellChoiceTest, WhiteAndBlackTurnTheCellsAndTheirLinesStayVisible) {
    const QRgb white = qRgb(255, 255, 255) & 0xFFFFFF;
    const QRgb black = 0;
    // The cell's commonest colour and how many pixels have the other one.
    const auto look = [&](size_t i) {
        // Paints the cell and counts its pixels by colour. Two pixels on each side are skipped,
        // because the selection frame lies there and would be taken for part of the picture. The
        // result is the commonest colour together with the number of pixels in pure black or pure
        // white, whichever it is not; blended shades count for neither.
        libmanager::Cells().cells[i].SendMessage(WM_PAINT, 0, 0);
        const QImage image = surfaces[i]->Image();
        std::map<QRgb, int> count;
        for (int y = 2; y < image.height() - 2; ++y) {
            for (int x = 2; x < image.width() - 2; ++x) ++count[image.pixel(x, y) & 0xFFFFFF];
        }
        QRgb most = 0;
        int n = 0;
        for (const auto& [colour, k] : count) {
            if (k > n) n = k, most = colour;
        }
        return std::make_pair(most, count[most == white ? black : white]);
    };
    PutLine(0, 0, 40, 20);
    // Cells 0 and 1 take their pictures on white and cell 2 takes its own later on black. The
    // switch back to white therefore tests a picture from each background, and more than 10 pixels
    // of the other colour show that the line did not vanish into it.
    for (size_t i : {0u, 1u}) libmanager::Cells().cells[i].TakePicture();
    EXPECT_EQ(look(0).first, white);
    EXPECT_GT(look(0).second, 10) << "the line, black on white";

    frame->LibraryView().SendMessage(WM_COMMAND, 34, 0);  // 黒
    for (size_t i : {0u, 1u}) {
        EXPECT_EQ(look(i).first, black) << i;
        EXPECT_GT(look(i).second, 10) << "cell " << i << ": the line, white on black";
    }
    libmanager::Cells().cells[2].TakePicture();
    EXPECT_EQ(look(2).first, black);
    EXPECT_GT(look(2).second, 10) << "a picture taken on black shows its line";

    frame->LibraryView().SendMessage(WM_COMMAND, 33, 0);  // 白
    for (size_t i : {0u, 1u, 2u}) {
        EXPECT_EQ(look(i).first, white) << i;
        EXPECT_GT(look(i).second, 10) << "cell " << i << ": the line, black on white again";
    }
}

// Cell 4 has no file and still switches to the large window, so the double click does not depend
// on a choice. The second one, on cell 0, goes back to nine cells.
TEST_F(NineCellChoiceTest, ADoubleClickSwitchesTheModeAndRegisterOrEditOnlyBeepAtNineCells) {
    Press(4, WM_LBUTTONDBLCLK, MK_LBUTTON);
    EXPECT_EQ(State().display_mode, 43);
    Press(0, WM_LBUTTONDBLCLK, MK_LBUTTON);
    EXPECT_EQ(State().display_mode, 44);
    EXPECT_EQ(beeps, 0);
    for (const DDE_BUF& request : {Record(702, 40, 5), Record(701, 946, 5)}) {
        Take(request);
        ASSERT_EQ(State().display_mode, 43);
        // The popup's command for nine cells is sent directly. Register and edit keep the one
        // window and answer with a beep, which makes two beeps for the two requests.
        libmanager::Cells().cells[0].SendMessage(WM_COMMAND, 44, 0);
        EXPECT_EQ(State().display_mode, 43) << request.command;
        EXPECT_FALSE(libmanager::Cells().cells[8].IsWindowVisible()) << request.command;
    }
    EXPECT_EQ(beeps, 2);
}

}  // namespace

}  // namespace frame_test
