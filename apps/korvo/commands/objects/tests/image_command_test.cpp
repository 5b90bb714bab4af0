// The image module driven through its binding as the routers drive it: its
// ids, guides and dialog calls; the insert from the exchange file with its
// size from the resolution, its drag, its commit and undo step, and the
// records and files it refuses; the rectangles of 707 and 708 captured from
// the window's pixels onto the clipboard; and the corner stretch of 709.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "bitmapset/bitmapset.h"
#include "draw/draw.h"
#include "objects/image_command.h"
#include "platform/clipboard.h"
#include "platform/raster_surface.h"
#include "platform/wnd.h"
#include "shared/tests/command_surface_fixture.h"

namespace {

// Input goes into the bound module through start, mouse events, hand-built records and redraw, and
// results are read from four places: the `dialog` list filled by the hooks, the drawing log of
// `surface`, the record of beeps and message boxes, and the static bitmap list and work list.
// ImageCommandTest sets these up and restores them, since they outlive a single test.
// ImageCaptureTest adds a window with real pixels, because captures are compared pixel by pixel,
// and ImageStretchCommandTest adds one placed image of 100 by 50. Start must come before any other
// input: it begins the command and then empties the records, so a test sees only what its own
// steps caused.
constexpr HWND kWindow = 0x5f36;

// The bytes of an exchange file: the two headers, the palette and the rows.
struct ImageBytes {
    // The header is written as it stands, so a test can make it disagree with the palette and rows
    // that follow in order to describe a damaged file.
    BITMAPINFOHEADER info{};
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
    // Must not exceed the size of the whole file, since it is subtracted from an unsigned size.
    // With 1, a 24-bit image of 4 by 4 keeps 47 of its 48 row bytes.
    size_t cut = 0;  // bytes left off the end

    // Joins the parts without gaps: file header, info header, palette, rows. Only the type field
    // of the file header is filled in, so its size and offset fields stay 0, and an image that is
    // accepted shows that the rows were found without them.
    std::vector<char> Bytes() const {
        BITMAPFILEHEADER file{};
        file.bfType = 0x4D42;
        std::vector<char> out(sizeof file + sizeof info);
        std::memcpy(out.data(), &file, sizeof file);
        std::memcpy(out.data() + sizeof file, &info, sizeof info);
        const char* p = reinterpret_cast<const char*>(palette.data());
        out.insert(out.end(), p, p + palette.size() * sizeof(RGBQUAD));
        out.insert(out.end(), pixels.begin(), pixels.end());
        out.resize(out.size() - cut);
        return out;
    }
};

// Fills in only what the tests vary. The colour count and the image size stay 0, and `ppm` goes to
// both axes, where 0 means that the file states no resolution.
BITMAPINFOHEADER Info(int bits, int32_t width, int32_t height, int32_t ppm = 0) {
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = static_cast<WORD>(bits);
    info.biCompression = BI_RGB;
    info.biXPelsPerMeter = ppm;
    info.biYPelsPerMeter = ppm;
    return info;
}

// A sound 24-bit image: rows of (w * 3) padded to 4.
ImageBytes Image24(int32_t width, int32_t height, int32_t ppm = 0) {
    ImageBytes b;
    b.info = Info(24, width, height, ppm);
    // Rounds each row up to a multiple of 4 bytes, as the bitmap format demands: 1 pixel gives 3
    // bytes and a row of 4, 4 pixels give exactly 12, and 5 pixels give 15 and a row of 16.
    const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    b.pixels.assign(row * static_cast<size_t>(height), 0x40);
    return b;
}

// Base of all the fixtures here. It replaces the dialog by hooks that write their calls to
// `dialog`, and offers helpers that speak either in window points (MoveTo, Click) or in base
// points (MoveBase, ClickBase). A derived fixture has to call this SetUp first, as Start needs the
// bound module and the hooks.
class ImageCommandTest : public CommandSurfaceTest {
protected:
    ImageCommandTest() : CommandSurfaceTest(kWindow, "/home/user/images.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        // The buffer size is a program-wide setting, so the old value is kept for TearDown. One
        // megabyte is small enough for a header of modest dimensions to go beyond it.
        saved_buffer_ = CZemInfo::b_mode.image_buffer_mb;
        CZemInfo::b_mode.image_buffer_mb = 1;
        ResetImageHooks();
        ImageCommandHooks& hooks = ImageHooks();
        // The hooks capture this fixture, so they must not outlive it; TearDown resets them for
        // that reason. Each returns 1 and leaves one entry, which lets tests check the order of
        // the calls as well as their number.
        hooks.prepare = [this](int id) {
            dialog.push_back("prepare " + std::to_string(id));
            return 1;
        };
        hooks.show = [this](int mode) {
            dialog.push_back(mode == 1 ? "show" : "hide");
            return 1;
        };
        hooks.show_with_clipboard = [this] {
            dialog.push_back("clipboard");
            return 1;
        };
        module = BindModule<CImageCommand>();
        // The process id in the name keeps test processes that run at the same time from
        // overwriting each other's file.
        path_ = ::testing::TempDir() + "image_command_test." + std::to_string(getpid()) + ".bmp";
        ClearUiRecord();
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        CZemInfo::b_mode.image_buffer_mb = saved_buffer_;
        std::remove(path_.c_str());
        // The list is static and is reached through a temporary object, so images placed by one
        // test would still be there in the next if they were not freed here.
        CBitmapList().FreeMemory();
        ResetImageHooks();
        // Closes a clipboard that a failed test may have left open, then empties it. The
        // right-click test of 708 counts on finding no image there at its end.
        CloseClipboard();
        if (OpenClipboard(kNoWindow)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    // Drops what the start itself recorded, such as the "prepare" and "show" entries, so later
    // checks of `dialog`, of the drawing log and of the beeps begin from nothing. A failed ASSERT
    // leaves only this helper; the test goes on.
    void Start(int id) {
        ASSERT_EQ(module.start(id), 1);
        dialog.clear();
        surface.Clear();
        ClearUiRecord();
    }
    // A move as the dispatcher makes it: the repaint flag cleared after it.
    void MoveTo(int x, int y) {
        Move(x, y);
        CZemInfo::f_dsp.repainted = 0;
    }

    // Replaces whatever the file held before. Tests that send several files therefore reuse one
    // path, and the last one written is what the next record will find.
    void WriteFile(const std::vector<char>& bytes) {
        FILE* f = std::fopen(path_.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
        std::fclose(f);
    }
    // The 902 record of the dialog for `path`, with `length` in place of the
    // record's own when not 0.
    int Insert(int32_t group, int32_t layer, const std::string& path, int32_t length = 0) {
        DDE_BUF r{};
        r.command = 706;
        r.code = 902;
        r.kind = 6;
        std::memcpy(r.payload, &group, 4);
        std::memcpy(r.payload + 4, &layer, 4);
        std::memcpy(r.payload + 8, path.c_str(), path.size() + 1);
        // The record's own length is 16 for its head, 8 for group and layer, then the path with
        // its NUL: a path of 10 characters gives 35. A shorter `length` leaves the bytes in the
        // payload but puts the NUL outside the record.
        r.length = length != 0 ? length : static_cast<int32_t>(16 + 8 + path.size() + 1);
        return module.on_command(&r);
    }
    // Returns the module's answer to the record, 1 when the image was taken and 0 when it was
    // refused.
    int InsertFile(const ImageBytes& image, int32_t group = 0, int32_t layer = 0) {
        WriteFile(image.Bytes());
        return Insert(group, layer, path_);
    }

    // Counts the images in the work buffer, the ones that follow the cursor, as opposed to
    // CBitmapList::No, which counts those placed in the drawing.
    static int BufferBitmaps() { return CWorkList::obj.num[kObjBitmap]; }
    static DPT Corner(int i, int k) {
        const BMPDATA b = CBitmapList::data[i];
        return b.corners[k];
    }
    // A placed image with its top-left corner at base (x, y), `w` by `h`.
    static void PlaceImage(double x, double y, double w, double h, int16_t group = 0) {
        BMPDATA b{};
        b.header.group = group;
        b.info_header = Info(24, 2, 2);
        std::vector<uint8_t> pixels(16, 0x80);
        b.pixels = pixels.data();
        // Corners run clockwise from the top left. Base y grows upwards, so the lower corners lie
        // at y - h: an image at (0, 0) of 100 by 50 has its third corner at (100, -50). The tests
        // call these corners c1 to c4, with indices 0 to 3.
        const DPT corners[4] = {{x, y}, {x + w, y}, {x + w, y - h}, {x, y - h}};
        std::memcpy(b.corners, corners, sizeof corners);
        ASSERT_EQ(CBitmapList().MakeBitmap(&b), 1);
    }
    // Window point of base point (x, y) at rate 1.
    static POINT W(double x, double y) {
        // The cast drops the half in y: base (100, -50) gives 198.5 and so window point (310,
        // 198), half a unit off. In x nothing is lost for whole numbers, which is why the stretch
        // tests can demand exact results from x alone.
        return POINT{static_cast<int>(x + 210), static_cast<int>(148.5 - y)};
    }
    // Moves before it clicks, as a real mouse would, so the module has already handled the
    // position as a move when the click arrives. Tests that count moves or outlines have to reckon
    // with it.
    void ClickBase(double x, double y) {
        const POINT p = W(x, y);
        MoveTo(p.x, p.y);
        Click(p.x, p.y);
    }
    void MoveBase(double x, double y) {
        const POINT p = W(x, y);
        MoveTo(p.x, p.y);
    }
    static int Messages() {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kMessageBox ? 1 : 0;
        return n;
    }

    std::vector<std::string> dialog;
    std::string path_;
    uint8_t saved_buffer_ = 0;
};

void ExpectPoint(DPT got, DPT want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}

// ---- The contract ----

TEST_F(ImageCommandTest, TakesItsFourIdsPreparesTheDialogAndShowsItFor706Only) {
    // The ids just outside the range on both sides and 0 must be declined, so that a router can
    // offer them to another module.
    for (int id : {705, 710, 0}) EXPECT_EQ(module.start(id), 0) << id;
    for (int id : {706, 707, 708, 709}) {
        dialog.clear();
        ASSERT_EQ(module.start(id), 1);
        EXPECT_EQ(CWorkList::data.mode, id);
        // The list fixes the order too: the dialog is prepared for the id first and only then
        // shown or hidden.
        const std::vector<std::string> want = {"prepare " + std::to_string(id), id == 706 ? "show" : "hide"};
        EXPECT_EQ(dialog, want) << id;
    }
    EXPECT_EQ(module.on_mouse(WM_LBUTTONUP, 0, 1, 1), 0);  // no other message
    EXPECT_EQ(SendRecord(706, 948), 1);           // any other code does nothing
    EXPECT_EQ(CWorkList::data.mode, 709);
    EXPECT_EQ(SendRecord(706, 323), 1);  // the dialog's cancel ends the command
    EXPECT_EQ(CWorkList::data.mode, 0);
}

TEST_F(ImageCommandTest, GuidesEachStepAndLeavesTheTextAloneWhereNoneApplies) {
    struct Case {
        int command;
        int step;
        const char* guide;
    };
    const Case cases[] = {
        {706, 1, "画像を選択し「ＯＫ」ボタンを押してください。"},
        {706, 2, "untouched"},
        {706, 3, "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。"},
        {707, 1, "図形を範囲指定で選んで下さい。"},
        {707, 2, "図形を範囲指定で選んで下さい。"},
        {707, 3, "ファイル名を付けて保存して下さい。"},
        {708, 2, "コピーする図形を範囲指定で選んで下さい。"},
        {709, 1, "画像を左クリックで選択して下さい。"},
        {709, 2, "ドラッグ基準点を左クリックで選択して下さい。"},
        {709, 3, "マウスカーソルを任意の位置まで移動し左クリックで位置決めして下さい。"},
    };
    for (const Case& c : cases) {
        // Sets the state directly instead of playing through each command, so steps can be checked
        // in any order. The guide has to depend on these two fields alone.
        ImageState().command = c.command;
        ImageState().step = c.step;
        // The marker text shows whether the module wrote at all: for step 2 of 706 it must
        // survive, although the call still returns 1.
        char text[200] = "untouched";
        EXPECT_EQ(module.get_guide(text), 1);
        EXPECT_STREQ(text, c.guide) << c.command << " step " << c.step;
    }
}

// ---- The insert ----

TEST_F(ImageCommandTest, AnImageIsSizedFromItsResolutionOrOneMillimetrePerPixel) {
    struct Case {
        const char* what;
        int32_t width, height, ppm;
        // The expected third corner in millimetres. With 2000 pixels per metre, 100 pixels are
        // 0.05 m or 50 mm and 50 pixels are 25 mm; y is negative because the image hangs down from
        // its first corner at the origin.
        DPT c3;
    };
    const Case cases[] = {
        {"no resolution", 100, 50, 0, {100, -50}},
        {"2000 pixels per metre", 100, 50, 2000, {50, -25}},
        {"one pixel", 1, 1, 0, {1, -1}},
    };
    for (const Case& c : cases) {
        Start(706);
        ASSERT_EQ(InsertFile(Image24(c.width, c.height, c.ppm)), 1) << c.what;
        // One image in every round, not one more each time: starting the command again drops the
        // image left in the buffer by the round before.
        ASSERT_EQ(BufferBitmaps(), 1) << c.what;
        const BMPDATA b = static_cast<const BMPDATA*>(CWorkList::obj.blk1[kObjBitmap])[0];
        ExpectPoint(b.corners[0], {0, 0}, c.what);
        ExpectPoint(b.corners[1], {c.c3.x, 0}, c.what);
        ExpectPoint(b.corners[2], c.c3, c.what);
        ExpectPoint(b.corners[3], {0, c.c3.y}, c.what);
        EXPECT_EQ(ImageState().step, ImageModuleState::kInsertFollows) << c.what;
    }
}

TEST_F(ImageCommandTest, TheImageFollowsTheCursorAndAClickPlacesItWithOneUndoStep) {
    Start(706);
    ASSERT_EQ(InsertFile(Image24(20, 10), 1, 3), 1);
    EXPECT_TRUE(surface.Log().empty());  // nothing drawn before the first move
    MoveTo(300, 100);
    // The drag image is the image's outline, inverted; the first drag
    // erases nothing.
    ASSERT_EQ(surface.Log().size(), 4u);
    // Inverting makes the outline its own eraser, as drawing the same line a second time restores
    // the pixels. This is what the next move relies on.
    for (const auto& p : surface.Log()) EXPECT_EQ(p.rop2, R2_NOT);
    const auto first = surface.Log();
    MoveTo(320, 110);
    // 4 lines from the first move, 4 that take that outline off and 4 for the new one. The old
    // lines must be repeated exactly, or traces would stay on the screen.
    ASSERT_EQ(surface.Log().size(), 12u);
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(surface.Log()[4 + k] == first[k]) << k;  // taken off again
    EXPECT_EQ(surface.XorLeft().size(), 4u);
    dialog.clear();
    // Clicks away from the last move at (320, 110) on purpose: the image must land where the click
    // is, not where its outline was last drawn.
    Click(250, 60);
    ASSERT_EQ(CBitmapList::No, 1);
    const BMPDATA placed = CBitmapList::data[0];
    const H_FIG head = placed.header;
    const int group = head.group, layer = head.layer;
    const int32_t id = head.id;
    EXPECT_EQ(group, 1);
    EXPECT_EQ(layer, 3);
    // Undo and redo find the image by this id, so it must not stay 0 once the list has taken the
    // image.
    EXPECT_NE(id, 0);
    ExpectPoint(Corner(0, 0), B(250, 60), "c1 at the click");
    ExpectPoint(Corner(0, 2), {B(250, 60).x + 20, B(250, 60).y - 10}, "c3");
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    EXPECT_EQ(BufferBitmaps(), 0);
    EXPECT_EQ(ImageState().step, ImageModuleState::kInsertDialog);
    EXPECT_TRUE(dialog.empty());  // the dialog stays hidden
    // A second image needs the dialog again: a click shows it.
    Click(250, 60);
    EXPECT_EQ(dialog, std::vector<std::string>{"show"});
    EXPECT_EQ(CBitmapList::No, 1);
    // The step knows the image by the id the list gave it: undone it goes,
    // done again it is back.
    CUndoStack undo;
    ASSERT_EQ(undo.Undo(), 1);
    EXPECT_EQ(CBitmapList::No, 0);
    ASSERT_EQ(undo.Redo(), 1);
    EXPECT_EQ(CBitmapList::No, 1);
}

TEST_F(ImageCommandTest, ARightClickWhileTheImageFollowsErasesItAndPlacesNothing) {
    Start(706);
    ASSERT_EQ(InsertFile(Image24(20, 10)), 1);
    MoveTo(300, 100);
    surface.Clear();
    RightClick(300, 100);
    ASSERT_FALSE(surface.Log().empty());
    // The right click erases by painting over the outline in the background colour instead of
    // inverting it, so these lines do not cancel out in the log as those of a move do.
    EXPECT_EQ(surface.Log()[0].rop2, R2_COPYPEN);  // painted in the background
    EXPECT_EQ(CBitmapList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(BufferBitmaps(), 0);
    EXPECT_EQ(ImageState().step, ImageModuleState::kInsertDialog);
    EXPECT_EQ(CWorkList::data.mode, 706);
    EXPECT_EQ(dialog, std::vector<std::string>{"hide"});
}

TEST_F(ImageCommandTest, DamagedRecordsAndFilesAreRefusedWithTheBufferEmpty) {
    const std::string missing = path_ + ".missing";
    struct Case {
        const char* what;
        // Either sends a raw record or writes a file first. The `file` helper captures its image
        // by value, so each case holds its own copy as it was when the table was built.
        std::function<int()> send;
        // Beeps and messages tell the refusals apart: a bad record beeps, a bad file brings up one
        // message box, and a file that does not exist gives neither from the module.
        int beeps;
        int messages;
    };
    auto file = [this](ImageBytes b) { return [this, b] { return InsertFile(b); }; };
    ImageBytes b32 = Image24(4, 4);
    b32.info.biBitCount = 32;
    ImageBytes b16 = Image24(4, 4);
    b16.info.biBitCount = 16;
    ImageBytes shortRows = Image24(4, 4);
    shortRows.cut = 1;
    ImageBytes shortPalette;
    shortPalette.info = Info(8, 4, 4);
    shortPalette.palette.assign(10, RGBQUAD{});
    ImageBytes wide = Image24(1000001, 1);
    // Keeps only 16 bytes of rows so that the file on disk stays small, while the header still
    // claims the full width.
    wide.pixels.resize(16);
    // Each row takes 3000 bytes, so 400 of them make 1,200,000, more than the 1,048,576 of the
    // buffer, although neither dimension is unusual by itself.
    ImageBytes rows = Image24(1000, 400);  // 1.2 MB of rows in a 1 MB buffer
    rows.pixels.resize(16);
    ImageBytes packed = Image24(4, 4);
    packed.info.biCompression = 1;
    ImageBytes noWidth = Image24(4, 4);
    noWidth.info.biWidth = 0;
    ImageBytes topDown = Image24(4, 4);
    topDown.info.biHeight = -4;
    const Case cases[] = {
        {"no NUL inside the record", [&] { return Insert(0, 0, path_, 16 + 8 + 3); }, 1, 0},
        {"no path at all", [&] { return Insert(0, 0, path_, 16 + 8); }, 1, 0},
        {"longer than the record", [&] { return Insert(0, 0, path_, 3000); }, 1, 0},
        {"group -1", [&] { return Insert(-1, 0, path_); }, 1, 0},
        {"group past the table", [&] { return Insert(CZemInfo::_tbl->head.groups, 0, path_); }, 1, 0},
        {"layer past the table", [&] { return Insert(0, CZemInfo::_tbl->head.layers, path_); }, 1, 0},
        {"a file that is not there", [&] { return Insert(0, 0, missing); }, 0, 0},
        {"32 bits", file(b32), 0, 1},
        {"16 bits", file(b16), 0, 1},
        {"rows cut short", file(shortRows), 0, 1},
        {"palette cut short", file(shortPalette), 0, 1},
        {"wider than the buffer", file(wide), 0, 1},
        {"rows beyond the buffer", file(rows), 0, 1},
        {"compressed rows", file(packed), 0, 1},
        {"no width", file(noWidth), 0, 1},
        {"top-down rows", file(topDown), 0, 1},
    };
    // A sound file lies at the path while the bad records are sent, so these can only be refused
    // for what the record itself says.
    WriteFile(Image24(4, 4).Bytes());
    for (const Case& c : cases) {
        Start(706);
        EXPECT_EQ(c.send(), 0) << c.what;
        EXPECT_EQ(Beeps(), c.beeps) << c.what;
        EXPECT_EQ(Messages(), c.messages) << c.what;
        EXPECT_EQ(BufferBitmaps(), 0) << c.what;
        EXPECT_EQ(ImageState().step, ImageModuleState::kInsertDialog) << c.what;
        // The case may have left a damaged file behind; the next one must start from a sound file
        // again.
        WriteFile(Image24(4, 4).Bytes());
    }
    // The sound file of the same record is taken.
    Start(706);
    EXPECT_EQ(Insert(0, 0, path_), 1);
    EXPECT_EQ(BufferBitmaps(), 1);
}

// The palette's size comes from the bit count, whatever the colour count
// says: the rows are found behind it.
TEST_F(ImageCommandTest, PaletteImagesAreReadByTheirBitCountNotTheirColourCount) {
    struct Case {
        int bits;
        size_t entries;
        // Five pixels need 5 bits, 20 bits or 5 bytes, that is 1, 3 or 5 bytes, which are padded
        // to 4, 4 and 8.
        size_t rowBytes;  // of 5 pixels
    };
    for (const Case& c : {Case{1, 2, 4}, Case{4, 16, 4}, Case{8, 256, 8}}) {
        ImageBytes b;
        b.info = Info(c.bits, 5, 3);
        b.info.biClrUsed = 7;  // not relied on
        b.palette.assign(c.entries, RGBQUAD{1, 2, 3, 0});
        // The first entry differs from the rest, so a palette read from the wrong place shows up
        // at once. The first and last row bytes checked below do the same for the rows: had the 7
        // colours been believed, palette bytes would appear there.
        b.palette.front() = RGBQUAD{9, 8, 7, 0};
        b.pixels.assign(c.rowBytes * 3, 0x11);
        Start(706);
        ASSERT_EQ(InsertFile(b), 1) << c.bits;
        MoveTo(300, 100);
        Click(300, 100);
        ASSERT_EQ(CBitmapList::No, 1) << c.bits;
        const BMPDATA placed = CBitmapList::data[0];
        EXPECT_EQ(placed.palette[0].rgbBlue, 9) << c.bits;
        EXPECT_EQ(placed.pixels[0], 0x11) << c.bits;
        EXPECT_EQ(placed.pixels[c.rowBytes * 3 - 1], 0x11) << c.bits;
        CBitmapList().FreeMemory();
    }
}

// ---- 707 and 708 ----

class ImageCaptureTest : public ImageCommandTest {
protected:
    void SetUp() override {
        ImageCommandTest::SetUp();
        ASSERT_TRUE(owner_.Create(nullptr, "drawing", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, 0));
        SetWindowSurface(owner_.GetSafeHwnd(), &raster_);
        // The drawing's window is pointed at this one, so the captures read from `raster_` and not
        // from the recording surface of the base fixture.
        CZemInfo::_tbl->head.drawing.window = owner_.GetSafeHwnd();
        // A picture whose every pixel differs from its neighbours.
        for (int y = 0; y < raster_.Height(); ++y)
            for (int x = 0; x < raster_.Width(); ++x) {
                GdiState s;
                // No two pixels of the 400 by 300 picture share a colour. Points 251 apart in x
                // have the same red, but their blue differs by 7 * 251 % 256 = 221. A capture
                // shifted by a single pixel therefore fails the comparison.
                raster_.SetPixel(x, y, RGB(x % 251, y % 241, (x * 7 + y * 3) % 256), s);
            }
    }
    void TearDown() override {
        // Takes the surface off while the window still has its handle; `raster_` is a member and
        // must not stay attached after the fixture ends.
        SetWindowSurface(owner_.GetSafeHwnd(), nullptr);
        ImageCommandTest::TearDown();
        owner_.DestroyWindow();
    }
    // The clipboard's image, or an empty one.
    static PixelImage Clipboard() {
        PixelImage image;
        if (!OpenClipboard(kNoWindow)) return image;
        const HBITMAP held = GetClipboardData(CF_BITMAP);
        // The handle belongs to the clipboard, so the pixels are copied out before it is closed
        // and the handle is not deleted here.
        if (held != 0) GetBitmapPixels(held, &image);
        CloseClipboard();
        return image;
    }
    // The window's pixels of the rectangle now.
    PixelImage Window(int left, int top, int width, int height) const {
        PixelImage image;
        image.width = width;
        image.height = height;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x) image.pixels.push_back(raster_.GetPixel(x, y));
        return image;
    }
    // Puts a 2 by 2 image of one colour there as a mark: if a later check still finds width 2 and
    // this colour, nothing has replaced it.
    static void PutOnClipboard(COLORREF colour) {
        PixelImage image;
        image.width = image.height = 2;
        image.pixels.assign(4, colour);
        const HBITMAP mine = CreateBitmapFromPixels(image);
        ASSERT_TRUE(OpenClipboard(kNoWindow));
        EmptyClipboard();
        SetClipboardData(CF_BITMAP, mine);
        CloseClipboard();
        DeleteObject(mine);
    }
    // The rectangle is made by two clicks, not by holding the button. The stop halfway forces an
    // outline to be drawn and taken off again before the second corner is set.
    void Drag(POINT from, POINT to) {
        MoveTo(from.x, from.y);
        Click(from.x, from.y);
        MoveTo((from.x + to.x) / 2, (from.y + to.y) / 2);
        MoveTo(to.x, to.y);
        Click(to.x, to.y);
    }

    CRasterSurface raster_{400, 300};
    CWnd owner_;
};

TEST_F(ImageCaptureTest, CopyPutsExactlyTheWindowsPixelsOnTheClipboardDraggedEitherWay) {
    struct Case {
        POINT from, to;
    };
    const Case cases[] = {{{40, 30}, {140, 90}}, {{140, 90}, {40, 30}}, {{140, 30}, {40, 90}}};
    std::vector<COLORREF> first;
    const PixelImage picture = Window(0, 0, 400, 300);
    for (const Case& c : cases) {
        Start(708);
        Drag(c.from, c.to);
        // The outline went without a trace: the window is the picture still.
        EXPECT_EQ(Window(0, 0, 400, 300).pixels, picture.pixels);
        const PixelImage got = Clipboard();
        // The far edges do not count: from 40 to 140 gives 100 columns and from 30 to 90 gives 60
        // rows. The three drags name the same rectangle from different corners, so the module has
        // to sort the corners.
        ASSERT_EQ(got.width, 100);
        ASSERT_EQ(got.height, 60);
        const PixelImage want = Window(40, 30, 100, 60);
        EXPECT_EQ(got.pixels, want.pixels);
        if (first.empty()) first = got.pixels;
        EXPECT_EQ(got.pixels, first);  // the same pixels whichever way
        EXPECT_EQ(ImageState().step, ImageModuleState::kAreaSpanned);
        EXPECT_EQ(CZemInfo::ms.state, 0);
        EXPECT_TRUE(dialog.empty());
    }
}

TEST_F(ImageCaptureTest, EachPairOfClicksReplacesTheClipboard) {
    Start(708);
    Drag({10, 10}, {30, 20});
    EXPECT_EQ(Clipboard().width, 20);
    // The step stays at kAreaSpanned after a copy, and the next click must be taken as a new first
    // corner, not as another end of the old rectangle.
    Drag({50, 50}, {60, 90});  // no right click between
    const PixelImage second = Clipboard();
    EXPECT_EQ(second.width, 10);
    EXPECT_EQ(second.height, 40);
    EXPECT_EQ(second.pixels, Window(50, 50, 10, 40).pixels);
}

TEST_F(ImageCaptureTest, SaveCapturesThenShowsTheDialogWithTheClipboard) {
    Start(707);
    Drag({20, 20}, {60, 50});
    EXPECT_EQ(ImageState().step, ImageModuleState::kSaveName);
    EXPECT_EQ(dialog, std::vector<std::string>{"clipboard"});
    const PixelImage got = Clipboard();
    EXPECT_EQ(got.width, 40);
    // The window is compared after the capture, so this also shows that no outline got into the
    // image.
    EXPECT_EQ(got.pixels, Window(20, 20, 40, 30).pixels);
    // A further click starts a new rectangle.
    Click(5, 5);
    EXPECT_EQ(ImageState().step, ImageModuleState::kAreaSpanned);
}

TEST_F(ImageCaptureTest, ARectangleThatGivesNoBitmapLeavesTheClipboardAlone) {
    for (int id : {707, 708}) {
        // No width, no height, and more pixels than a bitmap may have.
        for (POINT to : {POINT{30, 80}, POINT{90, 40}, POINT{30 + 20000, 40 + 20000}}) {
            // Renewed for each rectangle, so an earlier round cannot hide a clipboard that was
            // emptied or overwritten.
            PutOnClipboard(RGB(1, 2, 3));
            Start(id);
            Drag({30, 40}, to);
            const PixelImage held = Clipboard();
            ASSERT_EQ(held.width, 2) << id;
            EXPECT_EQ(held.pixels[0], RGB(1, 2, 3)) << id;
            EXPECT_EQ(Beeps(), 1) << id;
            EXPECT_EQ(CZemInfo::ms.state, 0) << id;
            EXPECT_TRUE(dialog.empty()) << id;  // 707 shows no stale clipboard
            // After a failure 707 goes back to waiting for a first corner and explains itself in a
            // message, while 708 ends in the same step as after a copy and only beeps.
            EXPECT_EQ(ImageState().step, id == 707 ? ImageModuleState::kAreaCorner : ImageModuleState::kAreaSpanned)
                << id;
            EXPECT_EQ(Messages(), id == 707 ? 1 : 0) << id;
        }
    }
}

TEST_F(ImageCaptureTest, ARightClickTakesTheRectangleOffAndForgetsTheCorner) {
    Start(708);
    MoveTo(20, 20);
    Click(20, 20);
    // Taken after the first corner is set but before any move, so it holds no outline and can
    // serve as the measure for what the right click leaves.
    const PixelImage picture = Window(0, 0, 400, 300);
    MoveTo(80, 60);
    RightClick(80, 60);
    EXPECT_EQ(Window(0, 0, 400, 300).pixels, picture.pixels) << "the outline went without a trace";
    EXPECT_EQ(ImageState().step, ImageModuleState::kAreaCorner);
    EXPECT_EQ(CZemInfo::ms.state, 0);
    MoveTo(90, 70);  // no corner: nothing is tracked
    EXPECT_EQ(CZemInfo::ms.state, 0);
    EXPECT_EQ(Clipboard().width, 0);
}

// ---- 709 ----

class ImageStretchCommandTest : public ImageCommandTest {
protected:
    void SetUp() override {
        ImageCommandTest::SetUp();
        PlaceImage(0, 0, 100, 50);
        Start(709);
    }
    // The image picked and corner k taken.
    void Take(int k) {
        // The corner is read from the list, not assumed, so the helper works for whatever size the
        // image has. The first click goes to the middle of the 100 by 50 image, well away from its
        // corners, and must select only.
        const DPT c = Corner(0, k);
        ClickBase(50, -25);
        ASSERT_EQ(ImageState().step, ImageModuleState::kPickCorner);
        ClickBase(c.x, c.y);
        ASSERT_EQ(ImageState().step, ImageModuleState::kDragCorner);
    }
};

TEST_F(ImageStretchCommandTest, EachCornerDraggedResizesTheImageAboutItsOppositeCorner) {
    struct Case {
        const char* what;
        int corner;
        double to_x;
        // The new width against the old gives one factor for both directions, measured from the
        // opposite corner, which stays put. For c1 dragged to x = 10, c3 at (100, -50) stays, the
        // width goes from 100 to 90, the height from 50 to 45, and c1 ends at (10, -5).
        DPT want[4];
    };
    const Case cases[] = {
        {"c1 right shrinks", 0, 10, {{10, -5}, {100, -5}, {100, -50}, {10, -50}}},
        {"c1 left grows", 0, -20, {{-20, 10}, {100, 10}, {100, -50}, {-20, -50}}},
        {"c2 left shrinks", 1, 80, {{0, -10}, {80, -10}, {80, -50}, {0, -50}}},
        {"c2 right grows", 1, 150, {{0, 25}, {150, 25}, {150, -50}, {0, -50}}},
        {"c3 right by a tenth", 2, 110, {{0, 0}, {110, 0}, {110, -55}, {0, -55}}},
        {"c3 left shrinks", 2, 50, {{0, 0}, {50, 0}, {50, -25}, {0, -25}}},
        {"c4 left grows", 3, -20, {{-20, 0}, {100, 0}, {100, -60}, {-20, -60}}},
        {"c4 right shrinks", 3, 40, {{40, 0}, {100, 0}, {100, -30}, {40, -30}}},
        {"c3 onto the opposite side", 2, 0, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (const Case& c : cases) {
        // Each case needs the image in its first size and at index 0, as the case before has
        // stretched it.
        CBitmapList().FreeMemory();
        PlaceImage(0, 0, 100, 50);
        Start(709);
        Take(c.corner);
        const DPT from = Corner(0, c.corner);
        // The move and the click use different y values, 7 above and 3 below the corner, and
        // neither may show in the result.
        MoveBase(c.to_x, from.y + 7);  // the cursor's y does not count
        ClickBase(c.to_x, from.y - 3);
        for (int k = 0; k < 4; ++k) ExpectPoint(Corner(0, k), c.want[k], std::string(c.what) + " corner " + std::to_string(k));
        EXPECT_EQ(ImageState().step, ImageModuleState::kPickImage) << c.what;
        EXPECT_EQ(CUndoStack::UndoSteps(), 0) << c.what;  // a stretch records no undo step
        EXPECT_TRUE(surface.XorLeft().empty()) << c.what;
    }
}

TEST_F(ImageStretchCommandTest, APositionPastTheOppositeSidesHoldsTheLastValidOne) {
    Take(2);
    MoveBase(120, 0);
    MoveBase(-30, 0);  // past c1: the outline stays at x = 120
    ClickBase(-40, 0);
    // At x = 120 the width is 1.2 times the old one, so the height becomes 60. The click at -40
    // confirms this size instead of being refused, because a valid position had been reached
    // before.
    ExpectPoint(Corner(0, 2), {120, -60}, "c3 of the last valid position");
    ExpectPoint(Corner(0, 0), {0, 0}, "c1 stays");
}

TEST_F(ImageStretchCommandTest, AClickBeforeAnyValidPositionBeepsAndChangesNothing) {
    Take(0);
    ClearUiRecord();
    // c1 may not go beyond the right side at x = 100. The move inside ClickBase is refused as
    // well, so there is no earlier position for the click to fall back on, and the corner stays
    // held.
    ClickBase(150, 0);  // past c2 at once
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(ImageState().step, ImageModuleState::kDragCorner);
    ExpectPoint(Corner(0, 0), {0, 0}, "c1");
    ExpectPoint(Corner(0, 2), {100, -50}, "c3");
}

TEST_F(ImageStretchCommandTest, AnImageWithoutWidthIsNeverStretched) {
    Take(0);
    // The image squeezed to a line while its corner is held.
    BMPDATA squeezed = CBitmapList::data[0];
    const DPT corners[4] = {{0, 0}, {0, 0}, {0, -50}, {0, -50}};
    std::memcpy(squeezed.corners, corners, sizeof corners);
    // Changes the image behind the command's back. With an old width of 0 the ratio of new to old
    // width has no value, so both the move and the click must be turned down.
    ASSERT_EQ(CBitmapList().Modify(0, &squeezed), 1);
    ClearUiRecord();
    MoveBase(10, 0);
    ClickBase(20, 0);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(ImageState().step, ImageModuleState::kDragCorner);
    for (int k = 0; k < 4; ++k) ExpectPoint(Corner(0, k), corners[k], "corner " + std::to_string(k));
}

TEST_F(ImageStretchCommandTest, ClicksAwayFromImagesAndCornersChangeNothing) {
    ClickBase(150, -25);
    EXPECT_EQ(ImageState().step, ImageModuleState::kFirstStep);
    ClickBase(50, -25);
    ASSERT_EQ(ImageState().step, ImageModuleState::kPickCorner);
    ClickBase(50, 0);  // on a side, not a corner
    EXPECT_EQ(ImageState().step, ImageModuleState::kPickCorner);
    // The point is 4 off in x and about as much in y, more than 5 in a straight line, so a reach
    // of 5 has to be taken along each axis separately.
    ClickBase(104, -46);  // within 5 of c3
    EXPECT_EQ(ImageState().step, ImageModuleState::kDragCorner);
}

TEST_F(ImageStretchCommandTest, OfTwoOverlappingImagesTheLowerIndexIsPicked) {
    PlaceImage(40, -10, 100, 50);
    // This point lies in both images, the first covering x 0 to 100 and y 0 to -50, the second x
    // 40 to 140 and y -10 to -60.
    ClickBase(60, -30);
    EXPECT_EQ(ImageState().selected, 0);
    ClickBase(0, 0);
    EXPECT_EQ(ImageState().step, ImageModuleState::kDragCorner);  // c1 of image 0
}

TEST_F(ImageStretchCommandTest, TheHoverOutlineFollowsTheCursorAndLeavesOnCancel) {
    MoveBase(50, -25);
    EXPECT_EQ(surface.XorLeft().size(), 4u);
    MoveBase(150, -25);  // off the image: the outline taken off
    EXPECT_TRUE(surface.XorLeft().empty());
    MoveBase(50, -25);
    RightClick(0, 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(ImageStretchCommandTest, ARightClickInStep2Or3LeavesTheImageAndTakesTheOutlineOff) {
    // Step 2 has a selected image with its marks, step 3 a corner in hand with a stretched
    // outline. Both must fall back to picking an image without ending the command.
    for (int step : {2, 3}) {
        Start(709);
        ClickBase(50, -25);
        if (step == 3) {
            ClickBase(100, -50);
            MoveBase(120, 0);
        }
        ASSERT_EQ(ImageState().step, step);
        surface.Clear();
        RightClick(0, 0);
        // The selection outline, or the rubber outline, painted in the
        // background.
        int painted = 0;
        // Counts only lines painted in the background colour; at least 4 are expected, one for
        // each side of the outline. Further lines, such as those for marks, are allowed.
        for (const auto& p : surface.Log())
            painted += p.kind == CRecordingSurface::Kind::Polyline && p.colour == CDraw::BkColor ? 1 : 0;
        EXPECT_GE(painted, 4) << step;
        EXPECT_EQ(ImageState().step, ImageModuleState::kPickImage) << step;
        ExpectPoint(Corner(0, 2), {100, -50}, "c3 unchanged");
        EXPECT_EQ(CWorkList::data.mode, 709) << step;
    }
}

TEST_F(ImageStretchCommandTest, ARepaintBringsTheMarksBackAndLeavesNoOutlineToErase) {
    ClickBase(50, -25);
    ASSERT_EQ(ImageState().step, ImageModuleState::kPickCorner);
    surface.Clear();
    // Stands for a repaint of the window, which wipes everything drawn on top of the picture. The
    // module reads this flag to learn that its marks and outlines are gone.
    CZemInfo::f_dsp.repainted = 1;
    module.redraw(nullptr);
    EXPECT_FALSE(surface.Log().empty());  // the selection marks again
    ClickBase(100, -50);
    ASSERT_EQ(ImageState().step, ImageModuleState::kDragCorner);
    MoveBase(110, 0);
    surface.Clear();
    CZemInfo::f_dsp.repainted = 1;
    module.redraw(nullptr);
    EXPECT_TRUE(surface.Log().empty());  // nothing drawn in step 3
    // The flag is still set during this move. Erasing the outline from x = 110 would draw it onto
    // the fresh screen and give 8 lines; only the 4 of the new outline may appear.
    Move(W(115, 0).x, W(115, 0).y);  // the fresh screen: nothing erased, one outline drawn
    EXPECT_EQ(surface.Log().size(), 4u);
}

}  // namespace
