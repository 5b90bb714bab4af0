// The object view in this process, without a screen: the symbol requests
// of the main program fed to the frame, a drawing of placed objects loaded
// into the tree, the preview over frame 956 painted for the chosen object,
// and the two decisions, plain and with an angle typed into its dialog.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PeerLink/dde_records.h"
#include "ZemFile/ZemFile.h"
#include "draw/draw.h"
#include "golden_image.h"
#include "libmanager/libmanager_core_resources.h"
#include "libmanager/open_file_dlg.h"
#include "libmanager_resources.h"
#include "listcommon/test_drawing.h"
#include "manager_frame.h"
#include "manager_state.h"
#include "object_preview.h"
#include "objset/objset.h"
#include "partexchange/library_records.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/raster_surface.h"
#include "platform/treeview.h"
#include "platform/ui.h"
#include "platform/wnd_backend.h"
#include "symbol_angle_dlg.h"
#include "viewset/viewset.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

namespace object_view_test {

namespace {

using libmanager::CManagerFrame;
using libmanager::State;
using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A field of a packed record, by value.
template <typename T>
T Val(T value) {
    return value;
}

DDE_BUF Record(int32_t command, int32_t code, int32_t kind) { return DdeRecord(command, code, kind); }

DDE_BUF SymbolBlock(int32_t command, const SYMBOL_PARAM& params) {
    DDE_BUF record = DdeRecord(command, 0, kDdeKindEvent);
    record.length = kSymbolRecordLength;
    std::memcpy(record.payload, &params, sizeof params);
    return record;
}

SYMBOL_PARAM Block(const std::string& path, int32_t source = kSymbolFromDrawing) {
    SYMBOL_PARAM p{};
    p.source = source;
    std::strncpy(p.file_path, path.c_str(), sizeof p.file_path - 1);
    std::strncpy(p.exchange_path, path.c_str(), sizeof p.exchange_path - 1);
    p.angle = kSymbolNoAngle;
    return p;
}

OBJ_PARAM Head(const char* name, int32_t reg, DPT at) {
    OBJ_PARAM h{};
    std::strncpy(h.name, name, sizeof h.name - 1);
    h.reg_no = reg;
    h.group = h.layer = h.line_kind = h.line_width = -1;
    h.colour = -1;
    h.point = at;
    h.x_scale = h.y_scale = 1;
    return h;
}

// A master named `name`: a 60 x 30 frame in red with a blue circle in it,
// one line across it in white and one in black (one of them is always in
// the background colour), drawn about its insertion point (x, y).
int32_t Master(const char* name, double x, double y) {
    std::vector<LINE> lines = {MakeLine(0, x, y, x + 60, y),           MakeLine(0, x + 60, y, x + 60, y + 30),
                               MakeLine(0, x + 60, y + 30, x, y + 30), MakeLine(0, x, y + 30, x, y),
                               MakeLine(0, x + 5, y + 5, x + 55, y + 5), MakeLine(0, x + 5, y + 25, x + 55, y + 25)};
    // Solid lines (kind 1 is dotted).
    for (LINE& l : lines) l.header.line_kind = 0;
    for (size_t i = 0; i < 4; ++i) lines[i].header.colour = static_cast<int32_t>(kRed);
    lines[4].header.colour = static_cast<int32_t>(kWhite);
    lines[5].header.colour = static_cast<int32_t>(kBlack);
    CIRL circle = MakeCircle(0, x + 30, y + 15, 10);
    circle.header.colour = static_cast<int32_t>(kBlue);
    circle.header.line_kind = 0;
    OBJECT o{};
    o.head = Head(name, 0, DPT{x, y});
    o.counts.line_count = static_cast<int32_t>(lines.size());
    o.counts.circle_count = 1;
    o.lines = lines.data();
    o.circles = &circle;
    EXPECT_EQ(CObjectList().AddMaster(&o), 1);
    return o.head.reg_no;
}

void Place(int32_t reg, const char* name, DPT at) {
    LINK link{};
    link.head = Head(name, reg, at);
    ASSERT_EQ(CObjectList().AddObject(&link), 1);
}

void MakeFolders(const std::string& path) {
    for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
        ::mkdir(path.substr(0, at).c_str(), 0700);
    }
}

// How many pixels of `image` have colour `c`.
int PixelsOf(const QImage& image, COLORREF c) {
    const QRgb want = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (want & 0xFFFFFF) ? 1 : 0;
    }
    return n;
}

class ObjectViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterResourceModule(&libmanager_resources);
        State() = libmanager::ManagerState{};
        State().on_send = [this](const DDE_BUF& r) { sent.push_back(r); };
        frame = std::make_unique<CManagerFrame>(93);
        ASSERT_TRUE(frame->CreateFrame());
        State().work_buffer = true;
        SetMessageBeepHook([this](UINT) { ++beeps; });
        folder = listcommon::testing::TestFolder("objects");
        // The main program's save takes in its layer sets of the home folder.
        std::string layerSets;
        ASSERT_TRUE(HomePath(kLayerSetFile, &layerSets));
        MakeFolders(layerSets);
        LAYSET_HEAD none{};
        CFile out(layerSets.c_str(), CFile::modeCreate | CFile::modeWrite);
        out.Write(&none, sizeof none);
        sent.clear();
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        ClearDialogAnswers();
        State().on_send = nullptr;
        CObjectList().FreeMemory();
        frame.reset();
        DestroyAllWindows();
        UnregisterResourceModule(&libmanager_resources);
    }

    // A drawing of the main program with a door and a cupboard placed far
    // from the origin, written as the main program hands it over.
    std::string WriteObjects() {
        const int32_t door = Master("door", 0, 0);
        const int32_t cupboard = Master("cupboard", 100, 0);
        Place(door, "door", DPT{0, 0});
        Place(cupboard, "cupboard", DPT{5000, 3000});
        const std::string path = folder + "/obj_str.zem";
        WriteDrawing(path);
        CObjectList().FreeMemory();
        return path;
    }
    // The live drawing saved as the main program saves it: the manager's
    // own table holds more groups than a drawing file takes.
    static void WriteDrawing(const std::string& path) {
        _TABLE* table = CZemInfo::_tbl;
        const int16_t groups = table->head.groups;
        const int16_t layers = table->head.layers;
        table->head.groups = 4;
        table->head.layers = 1;
        EXPECT_EQ(CZemFile().WriteFile(path.c_str(), "Korvo-3D-Vr5.0", table), 1)
            << "why: " << static_cast<int>(CZemFile::LastFileError());
        table->head.groups = groups;
        table->head.layers = layers;
    }
    // Symbol call (703) on that drawing: the request, then the block.
    void CallObjects(const std::string& path, int32_t source = kSymbolFromDrawing) {
        frame->TakeRecord(Record(kCmdSymbolCall, 0, kDdeKindRequest));
        frame->TakeRecord(SymbolBlock(kCmdSymbolCall, Block(path, source)));
    }
    // Another drawing file holding one placed object `name`.
    std::string WriteFileOf(const char* name) {
        Place(Master(name, 0, 0), name, DPT{0, 0});
        const std::string path = folder + "/" + name + ".zem";
        WriteDrawing(path);
        CObjectList().FreeMemory();
        return path;
    }
    // The names of the tree's top items, in order.
    std::vector<std::string> Roots() {
        std::vector<std::string> names;
        for (HTREEITEM item = Tree().GetRootItem(); item != nullptr; item = Tree().GetNextSiblingItem(item)) {
            names.push_back(static_cast<std::string>(Tree().GetItemText(item)));
        }
        return names;
    }
    // Control `id` of the view clicked, typed into or chosen from, as the
    // user does it: the control's own notice reaches the view.
    void Click(int id) { frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
    void Type(int id, const std::string& text) { frame->ObjectView().GetDlgItem(id)->SetWindowText(text.c_str()); }
    void ChooseMode(int item) {
        CWnd* list = frame->ObjectView().GetDlgItem(1001);
        list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(item));
        frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(1001, CBN_SELCHANGE),
                                        static_cast<LPARAM>(list->m_hWnd));
    }
    bool Enabled(int id) { return frame->ObjectView().GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    bool Checked(int id) { return frame->ObjectView().GetDlgItem(id)->SendMessage(BM_GETCHECK) == BST_CHECKED; }
    CTreeCtrl& Tree() { return *static_cast<CTreeCtrl*>(frame->ObjectView().GetDlgItem(1061)); }
    // The root item named `name` chosen as the user clicks it.
    void Choose(const char* name) {
        for (HTREEITEM item = Tree().GetRootItem(); item != nullptr; item = Tree().GetNextSiblingItem(item)) {
            if (Tree().GetItemText(item) == name) {
                ASSERT_TRUE(Tree().SelectItem(item));
                return;
            }
        }
        FAIL() << "no item " << name;
    }
    libmanager::CObjectPreviewWnd& Preview() { return libmanager::ObjectPreview(); }
    // What the preview paints now, on pixels of its size.
    QImage Painted() {
        CRect client;
        Preview().GetClientRect(&client);
        CRasterSurface raster(client.Width(), client.Height());
        CDC dc(&raster);
        Preview().Draw(&dc);
        return raster.Image().copy();
    }
    bool Shown() const { return frame->IsWindowVisible() != FALSE; }
    SYMBOL_PARAM SentBlock(size_t i) const {
        SYMBOL_PARAM p{};
        std::memcpy(&p, sent[i].payload, sizeof p);
        return p;
    }

    std::unique_ptr<CManagerFrame> frame;
    std::vector<DDE_BUF> sent;
    std::string folder;
    int beeps = 0;
};

TEST(ObjectPreviewPaper, IsATenthLargerThanTheExtentInWholeMillimetres) {
    struct Case {
        double width, height;
        int32_t paper_width, paper_height;
    };
    const Case cases[] = {
        {100, 45, 110, 50},   // 49.5 rounds up
        {-100, -45, 110, 50}, // corners either way round
        {10.3, 10.4, 11, 11},
        {0, 20, 0, 22},
    };
    for (const Case& c : cases) {
        const libmanager::PreviewPaper paper = libmanager::PreviewPaperFor(c.width, c.height);
        EXPECT_EQ(paper.width, c.paper_width) << c.width << " x " << c.height;
        EXPECT_EQ(paper.height, c.paper_height) << c.width << " x " << c.height;
    }
}

TEST_F(ObjectViewTest, ThePreviewLiesOverFrame956AndTheDrawingStateDrawsIntoItWhileTheViewIsShown) {
    frame->TakeRecord(Record(kCmdSymbolCall, 0, kDdeKindRequest));
    ASSERT_NE(Preview().m_hWnd, kNoWindow);
    RECT frame956{};
    ASSERT_TRUE(frame->ObjectView().GetItemRect(956, &frame956));
    CRect at;
    Preview().GetWindowRect(&at);
    frame->ObjectView().GetForm()->ScreenToClient(&at);
    EXPECT_EQ(at, CRect(frame956));
    EXPECT_FALSE(frame->ObjectView().GetDlgItem(956)->IsWindowVisible()) << "the frame itself is hidden";
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.window), Preview().m_hWnd);
    // A library request takes the drawing state back to its cells, the
    // next symbol request gives it to the preview again.
    const std::string table = libmanager::HandOverFile(kTableHandOverFile);
    MakeFolders(table);
    _TABLE small{};
    std::vector<GROUP_REC> groups(1);
    std::vector<LAYER_REC> layers(1);
    groups[0].scale_x = groups[0].scale_y = 1;
    small.head.groups = small.head.layers = 1;
    small.group = groups.data();
    small.layer = layers.data();
    std::string why;
    ASSERT_TRUE(library_records::WriteTableFile(table, small, &why)) << why;
    frame->TakeRecord(Record(kCmdLibraryCall, kLibraryModeCall, kDdeKindRequest));
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.window), libmanager::Cells().cells[0].m_hWnd);
    frame->TakeRecord(Record(kCmdSymbolRefer, 0, kDdeKindRequest));
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.window), Preview().m_hWnd);
}

TEST_F(ObjectViewTest, AnObjectPlacedFarFromTheOriginIsShownCentredOnAPaperATenthLarger) {
    CallObjects(WriteObjects());
    Choose("cupboard");
    EXPECT_STREQ(State().symbol.name, "cupboard");
    ASSERT_EQ(CObjectList::No, 1) << "the chosen placement expanded alone";
    const DPT lo = frame->ObjectView().ExtentLow();
    const DPT hi = frame->ObjectView().ExtentHigh();
    EXPECT_NEAR(hi.x - lo.x, 60, 1e-9);
    EXPECT_NEAR(hi.y - lo.y, 30, 1e-9);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_width), 66);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.paper_height), 33);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.scroll_bars), 0);
    EXPECT_EQ(Val(CZemInfo::_tbl->group[3].scale_x), 1.0);
    // The extent's middle, where the data lie now, under the preview's middle.
    PTDT middle{};
    middle.x = (lo.x + hi.x) / 2;
    middle.y = (lo.y + hi.y) / 2;
    PTDT shown = middle;
    CZemInfo().BasToDspPoint(&middle, &shown);
    CRect client;
    Preview().GetClientRect(&client);
    EXPECT_NEAR(shown.x, client.Width() / 2.0, 1.0);
    EXPECT_NEAR(shown.y, client.Height() / 2.0, 1.0);
    // The data themselves moved: the placement's insertion point with them.
    DPT lower{}, upper{};
    CZemFile().GetOutsideRect(&lower, &upper);
    EXPECT_NEAR(lower.x, lo.x, 1e-9);
    EXPECT_NEAR(Val(CObjectList::data[0].head.point.x), lo.x, 1e-9);
}

// The chosen object as the preview paints it on both backgrounds: the
// frame fitted into the window, the figure of the background colour drawn
// in the other one, and the red mark at the insertion point (the frame's
// lower left corner). tests/golden/README.md tells how to make them anew.
TEST_F(ObjectViewTest, TheChosenObjectsPreviewMatchesItsGoldenImagesOnWhiteAndOnBlack) {
    CallObjects(WriteObjects());
    Choose("cupboard");
    const QImage white = Painted();
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(white, QStringLiteral(LIBMANAGER_GOLDEN_DIR "/preview_white.png")));
    frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(1019, BN_CLICKED), 0);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.background), 0);
    const QImage black = Painted();
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(black, QStringLiteral(LIBMANAGER_GOLDEN_DIR "/preview_black.png")));
    // Both lines across the frame show on both: none in its background.
    EXPECT_GT(PixelsOf(white, kBlack), 100);
    EXPECT_GT(PixelsOf(black, kWhite), 100);
    frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(1018, BN_CLICKED), 0);
    EXPECT_EQ(Val(CZemInfo::_tbl->head.drawing.background), 1);
}

TEST_F(ObjectViewTest, TheRedMarkShowsOnlyWithAPlacedObject) {
    CallObjects(WriteObjects());
    EXPECT_EQ(PixelsOf(Painted(), kRed), 0) << "nothing chosen, nothing shown";
    Choose("door");
    const int withMark = PixelsOf(Painted(), kRed);
    EXPECT_GT(withMark, 0);
    // The same figures as plain figures of a selection to register: the
    // frame's red lines stay, the mark goes.
    CObjectList().FreeMemory();
    std::vector<LINE> lines = {MakeLine(0, 0, 0, 60, 0), MakeLine(0, 60, 0, 60, 30), MakeLine(0, 60, 30, 0, 30),
                               MakeLine(0, 0, 30, 0, 0)};
    zemfile_test::DrawingFile store;
    store.EmptyDrawing();
    for (LINE& l : lines) {
        l.header.colour = static_cast<int32_t>(kRed);
        l.header.line_kind = 0;
    }
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                                [&] { store.EofLine(); });
    const std::string path = folder + "/selection.zem";
    WriteDrawing(path);
    store.EmptyDrawing();
    frame->TakeRecord(Record(kCmdSymbolRegister, 0, kDdeKindRequest));
    frame->TakeRecord(SymbolBlock(kCmdSymbolRegister, Block(path)));
    ASSERT_EQ(CObjectList::No, 0);
    const QImage plain = Painted();
    const int redLines = PixelsOf(plain, kRed);
    EXPECT_GT(redLines, 0) << "the selection is shown";
    // The mark is a red symbol of its own: with it the picture holds more red.
    EXPECT_LT(redLines, withMark);
}

TEST_F(ObjectViewTest, TheAngleDialogSendsTheDegreesReadLastInRadians) {
    struct Case {
        const char* what;
        std::vector<const char*> typed;
        double radians;
    };
    const Case cases[] = {
        {"45", {"45"}, 0.78539816339745},
        {"12.3 is read as a float first", {"12.3"}, 12.300000190734863 / 180 * 3.1415926535898},
        {"nothing typed: the 0 it opens with", {}, 0.0},
        {"a text that is no number keeps the last one", {"30", "3", "abc"}, 3 / 180.0 * 3.1415926535898},
        {"not a number either", {"-90", "nan", "inf", ""}, -90 / 180.0 * 3.1415926535898},
        {"a number with text after it", {"60deg"}, 60 / 180.0 * 3.1415926535898},
    };
    const std::string path = WriteObjects();
    for (const Case& c : cases) {
        CallObjects(path);
        Choose("door");
        sent.clear();
        std::string opened;
        AnswerNextDialog(libmanager::CSymbolAngleDlg::kTemplate, [&](CDialog& d) {
            opened = DialogItemText(d, libmanager::CSymbolAngleDlg::kAngleEdit);
            for (const char* text : c.typed) ASSERT_TRUE(SetDialogEditText(d, libmanager::CSymbolAngleDlg::kAngleEdit, text));
            ASSERT_TRUE(PressDialogButton(d, IDOK));
        });
        frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(1017, BN_CLICKED), 0);
        EXPECT_EQ(PendingDialogAnswers(), 0) << c.what;
        EXPECT_EQ(opened, "0") << c.what;
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].length, 1162) << c.what;
        EXPECT_EQ(sent[0].command, kCmdSymbolCall) << c.what;
        EXPECT_EQ(sent[0].code, kDdeCodeDecide) << c.what;
        EXPECT_EQ(sent[0].kind, kDdeKindEvent) << c.what;
        EXPECT_STREQ(SentBlock(0).name, "door") << c.what;
        EXPECT_NEAR(SentBlock(0).angle, c.radians, 1e-14) << c.what;
        EXPECT_FALSE(Shown()) << c.what;
    }
}

TEST_F(ObjectViewTest, TheAngleDialogsCancelSendsNothingAndKeepsTheViewAsItWas) {
    CallObjects(WriteObjects());
    Choose("door");
    frame->ShowWindow(SW_SHOW);
    sent.clear();
    AnswerNextDialog(libmanager::CSymbolAngleDlg::kTemplate, [](CDialog& d) {
        ASSERT_TRUE(SetDialogEditText(d, libmanager::CSymbolAngleDlg::kAngleEdit, "45"));
        ASSERT_TRUE(PressDialogButton(d, IDCANCEL));
    });
    frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(1017, BN_CLICKED), 0);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(CObjectList::No, 1) << "the chosen object is still loaded";
    EXPECT_DOUBLE_EQ(Val(State().symbol.angle), kSymbolNoAngle);
}

TEST_F(ObjectViewTest, TheAngleButtonTakesInputOnlyInCallMode) {
    const std::string path = WriteObjects();
    struct Case {
        int32_t command;
        bool angle, name, sources;
    };
    const Case cases[] = {{kCmdSymbolCall, true, false, true},
                          {kCmdSymbolRegister, false, true, true},
                          {kCmdSymbolRefer, false, false, false}};
    for (const Case& c : cases) {
        frame->TakeRecord(Record(c.command, 0, kDdeKindRequest));
        frame->TakeRecord(SymbolBlock(c.command, Block(path)));
        CFormView& view = frame->ObjectView();
        EXPECT_EQ(view.GetDlgItem(1017)->IsWindowEnabled() != FALSE, c.angle) << c.command;
        EXPECT_EQ(view.GetDlgItem(1020)->IsWindowEnabled() != FALSE, c.name) << c.command;
        EXPECT_EQ(view.GetDlgItem(1006)->IsWindowEnabled() != FALSE, c.sources) << c.command;
        EXPECT_FALSE(view.GetDlgItem(1021)->IsWindowEnabled()) << c.command << ": internal data";
    }
}

TEST_F(ObjectViewTest, DecideSendsTheBlockWithoutAnAngleReleasesWhatWasLoadedAndHides) {
    CallObjects(WriteObjects());
    Choose("cupboard");
    ASSERT_GT(CDisplayList::data.count[kDspLines], 0);
    sent.clear();
    frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(902, BN_CLICKED), 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, kDdeCodeDecide);
    EXPECT_STREQ(SentBlock(0).name, "cupboard");
    EXPECT_DOUBLE_EQ(SentBlock(0).angle, kSymbolNoAngle);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(CObjectList::No, 0);
    EXPECT_EQ(CDisplayList::data.count[kDspLines], 0);
}

TEST_F(ObjectViewTest, ACallFromAFileThatIsGoneOnlyBeepsAndTheWindowStays) {
    const std::string path = WriteObjects();
    CallObjects(path, kSymbolFromFile);
    Choose("door");
    ASSERT_EQ(::unlink(path.c_str()), 0);
    frame->ShowWindow(SW_SHOW);
    sent.clear();
    frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(902, BN_CLICKED), 0);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Shown());
    // The angle's decision is checked the same way.
    AnswerNextDialog(libmanager::CSymbolAngleDlg::kTemplate, [](CDialog& d) { ASSERT_TRUE(PressDialogButton(d, IDOK)); });
    frame->ObjectView().SendMessage(WM_COMMAND, MAKEWPARAM(1017, BN_CLICKED), 0);
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(sent.empty());
}

// The mode list asks the main program for the mode chosen, each choice as
// a decided block of the mode's own command.
TEST_F(ObjectViewTest, EachModeChosenInTheListIsSentAsABlockOfThatModesCommand) {
    const std::string path = WriteObjects();
    struct Case {
        int item;
        int32_t command;  // of the block sent
        const char* sent_name;
        const char* name_after;  // the block's name afterwards
        int32_t mode;
        bool shown;  // a call keeps the window
        int placed;  // placed objects left in the store: the register lets them go
    };
    const Case cases[] = {
        {0, kCmdSymbolCall, "データ要求", "", kLibraryModeCall, true, 1},
        {1, kCmdSymbolRegister, "シンボル", "シンボル", kLibraryModeRegister, false, 0},
        {2, kCmdSymbolRefer, "", "", libmanager::kSymbolModeRefer, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CallObjects(path);
        Choose("door");
        ASSERT_EQ(CObjectList::No, 1);
        frame->ShowWindow(SW_SHOW);
        if (c.item == 2) std::memset(State().symbol.name, 0, sizeof State().symbol.name);
        sent.clear();
        ChooseMode(c.item);
        ASSERT_EQ(sent.size(), 1u) << "a reference is sent even without a name";
        EXPECT_EQ(sent[0].command, c.command);
        EXPECT_EQ(sent[0].code, kDdeCodeDecide);
        EXPECT_STREQ(SentBlock(0).name, c.sent_name);
        EXPECT_STREQ(State().symbol.name, c.name_after);
        EXPECT_EQ(State().symbol_mode, c.mode);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(CObjectList::No, c.placed);
    }
}

// The data source: the main program's drawing or another file, whose path
// every edit reloads in a call; a path naming no file keeps the tree.
TEST_F(ObjectViewTest, AnotherFilesPathReloadsTheTreeAtEveryEditAndTheDrawingsOwnDataComeBack) {
    const std::string drawing = WriteObjects();
    const std::string other = WriteFileOf("sink");
    CallObjects(drawing);
    ASSERT_EQ(Roots(), (std::vector<std::string>{"door", "cupboard"}));
    EXPECT_FALSE(Enabled(1021));
    EXPECT_FALSE(Enabled(1016));

    Click(1007);
    EXPECT_TRUE(Checked(1007));
    EXPECT_FALSE(Checked(1006));
    EXPECT_TRUE(Enabled(1021));
    EXPECT_TRUE(Enabled(1016));
    EXPECT_EQ(Val(State().symbol.source), kSymbolFromFile);

    // Typed a character at a time: a partial path leaves the tree.
    Type(1021, other.substr(0, other.size() - 4));
    EXPECT_EQ(Roots(), (std::vector<std::string>{"door", "cupboard"}));
    Type(1021, other);
    EXPECT_EQ(Roots(), std::vector<std::string>{"sink"});
    EXPECT_STREQ(State().symbol.file_path, other.c_str());
    EXPECT_STREQ(State().symbol.register_path, other.c_str());
    EXPECT_STREQ(State().symbol.exchange_path, drawing.c_str()) << "the drawing's own path is kept";

    // The decision names the other file.
    Choose("sink");
    sent.clear();
    Click(902);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Val(SentBlock(0).source), kSymbolFromFile);
    EXPECT_STREQ(SentBlock(0).file_path, other.c_str());
    EXPECT_STREQ(SentBlock(0).name, "sink");

    Click(1006);
    EXPECT_TRUE(Checked(1006));
    EXPECT_FALSE(Checked(1007));
    EXPECT_FALSE(Enabled(1021));
    EXPECT_FALSE(Enabled(1016));
    EXPECT_EQ(Val(State().symbol.source), kSymbolFromDrawing);
    EXPECT_STREQ(State().symbol.file_path, drawing.c_str());
    EXPECT_EQ(Roots(), (std::vector<std::string>{"door", "cupboard"}));
}

TEST_F(ObjectViewTest, OutsideACallTheSourceOnlyChangesThePathAndLoadsNothing) {
    const std::string drawing = WriteObjects();
    const std::string other = WriteFileOf("sink");
    frame->TakeRecord(Record(kCmdSymbolRegister, 0, kDdeKindRequest));
    frame->TakeRecord(SymbolBlock(kCmdSymbolRegister, Block(drawing)));
    const std::vector<std::string> before = Roots();
    Click(1007);
    Type(1021, other);
    EXPECT_STREQ(State().symbol.file_path, other.c_str()) << "the register adds to that file";
    EXPECT_EQ(Roots(), before);
}

// "参照": the file picked in the file dialog becomes the path, and the
// tree lists its objects; a cancel there changes nothing.
TEST_F(ObjectViewTest, TheFileBrowsedForBecomesThePathAndListsItsObjects) {
    RegisterResourceModule(&libmanager_core_resources);
    const std::string drawing = WriteObjects();
    const std::string other = WriteFileOf("sink");
    CallObjects(drawing);
    Click(1007);
    // The dialog opens in the working folder.
    char here[4096] = {};
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(::chdir(folder.c_str()), 0);
    std::vector<std::string> listed;
    AnswerNextDialog(libmanager::COpenFiledlg::kTemplate, [](CDialog& d) { ASSERT_TRUE(PressDialogButton(d, IDCANCEL)); });
    Click(1016);
    EXPECT_EQ(Roots(), (std::vector<std::string>{"door", "cupboard"}));
    AnswerNextDialog(libmanager::COpenFiledlg::kTemplate, [&](CDialog& d) {
        auto* list = static_cast<CListBox*>(d.GetDlgItem(kFileListId));
        for (int i = 0; i < list->GetCount(); ++i) {
            std::string text;
            list->GetText(i, text);
            listed.push_back(text);
            if (text == "sink.zem") list->SetCurSel(i);
        }
        d.SendMessage(WM_COMMAND, MAKEWPARAM(kFileListId, LBN_SELCHANGE), static_cast<LPARAM>(list->m_hWnd));
        ASSERT_TRUE(PressDialogButton(d, IDOK));
    });
    Click(1016);
    ASSERT_EQ(::chdir(here), 0);
    UnregisterResourceModule(&libmanager_core_resources);
    for (const std::string& name : listed) EXPECT_EQ(name.substr(name.size() - 4), ".zem") << "drawing files only";
    char shown[kSymbolPathSize] = {};
    frame->ObjectView().GetDlgItem(1021)->GetWindowText(shown, static_cast<int>(sizeof shown));
    EXPECT_EQ(std::string(shown), other);
    EXPECT_STREQ(State().symbol.file_path, other.c_str());
    EXPECT_EQ(Roots(), std::vector<std::string>{"sink"});
}

}  // namespace

}  // namespace object_view_test
