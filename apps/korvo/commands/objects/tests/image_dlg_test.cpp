// The image dialog 262 offscreen: the controls each command leaves usable,
// the group and layer lists, images inserted from BMP, JPEG, TIFF, PSD and
// PCX files, from 16- and 32-bit BMP files, from SANE's test backend and
// from the clipboard, the refusals (damaged, deep and oversized images,
// which never leave an old image to be inserted under a new name), an
// exchange file that cannot be written, the saves of 707, the cancel, and
// the preview fitted into its frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QImage>

#include "RasterPort/RasterPort.h"
#include "app_dialog_fixture.h"
#include "combo_text_checks.h"
#include "imagekit/imagekit.h"
#include "listcommon/test_drawing.h"
#include "objects/image_dlg.h"
#include "objects/image_exchange.h"
#include "platform/clipboard.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/home.h"
#include "platform/raster_surface.h"
#include "shared/tests/dialog_golden.h"
#include "zeminfo/zeminfo.h"

namespace {

namespace fs = std::filesystem;
using image_exchange::ExchangeImage;
using image_exchange::Refusal;

// The record's fields, copied: DDE_BUF is packed.
struct Sent {
    // The defaults tell a short record from a full one: the delivery in SetUp fills group, layer
    // and path only for a record with a payload, so a cancel leaves both indexes at -1 and the
    // path empty.
    int length = 0, command = 0, code = 0, kind = 0;
    int group = -1, layer = -1;
    std::string path;
};

// Rows are padded to a multiple of four bytes. Six pixels of 24 bits are 144 bits, (144 + 31) / 32
// = 5 words, so 20 bytes, of which 18 hold pixels. The width is widened before the multiplication
// so that a large image cannot overflow 32 bits.
uint64_t RowBytes(int bits, int32_t width) { return (static_cast<uint64_t>(width) * bits + 31) / 32 * 4; }

// A 24-bit image with its own buffers, each pixel's colour told by its
// place, written through the raster port in any of its formats.
struct Picture {
    // The record holds raw pointers into the two vectors. Pass a Picture by reference: the record
    // of a copy would still point into the original's buffers. The resolution, in pixels per
    // metre, is the same both ways, and 0 means that none is given.
    Picture(int32_t width, int32_t height, int32_t perMetre = 0)
        : palette(256), pixels(RowBytes(24, width) * height + 4) {
        // The record was zeroed by its own initializer before this body runs, so header fields not
        // set here stay 0.
        record.palette = palette.data();
        record.pixels = pixels.data();
        record.file_header.bfType = 0x4D42;
        record.info_header.biSize = 40;
        record.info_header.biWidth = width;
        record.info_header.biHeight = height;
        record.info_header.biPlanes = 1;
        record.info_header.biBitCount = 24;
        record.info_header.biXPelsPerMeter = perMetre;
        record.info_header.biYPelsPerMeter = perMetre;
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x) {
                // Each pixel is stored blue, green, red. Blue tells the column and green the row,
                // so mirrored, swapped or shifted pixels show up. The values wrap at a byte:
                // column 7 gives 280, stored as 24, so in large pictures colours repeat.
                uint8_t* p = pixels.data() + RowBytes(24, width) * y + 3 * x;
                p[0] = static_cast<uint8_t>(40 * x);
                p[1] = static_cast<uint8_t>(60 * y);
                p[2] = 200;
            }
    }
    // An empty record whose rows may take `capacity` bytes, to read into.
    explicit Picture(size_t capacity) : palette(256), pixels(capacity) {
        record.palette = palette.data();
        record.pixels = pixels.data();
    }
    // The size of the pixel buffer is handed over as the room for rows, so this object must have
    // been made with enough capacity for the file. A return value other than 1 counts as failure.
    bool Read(const std::string& path) {
        return CRasterPort(&record, pixels.size()).ReadFile(path.c_str()) == 1;
    }
    bool Write(const std::string& path) {
        return CRasterPort(&record, pixels.size()).WriteFile(path.c_str()) == 1;
    }
    std::vector<RGBQUAD> palette;
    std::vector<uint8_t> pixels;
    // Declared after the vectors it points into, and zeroed for both constructors.
    BMPDATA record{};
};

// The rows of a written 24-bit image, without what pads them.
std::vector<uint8_t> Rows(const uint8_t* pixels, int32_t width, int32_t height) {
    // Padding bytes carry no picture and may differ between two equal images, so they are dropped
    // before a comparison. A row 6 pixels wide gives its first 18 bytes of 20.
    std::vector<uint8_t> rows;
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = pixels + RowBytes(24, width) * y;
        rows.insert(rows.end(), row, row + 3 * width);
    }
    return rows;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // the dialog opens it. An existing file of the name is replaced.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Writes the lowest bytes of v, least significant first, as BMP headers store numbers. With v = 66
// and 4 bytes the result is 42 00 00 00 in hex. The vector is not enlarged: at + bytes must lie
// within it.
void Put(std::vector<uint8_t>* f, size_t at, uint32_t v, int bytes) {
    for (int k = 0; k < bytes; ++k) (*f)[at + k] = static_cast<uint8_t>(v >> (8 * k));
}

// A BMP file of 16 or 32 bits: 3 x 2 pixels given as 0x00RRGGBB from the
// top row, plain rows or 5-6-5 bit fields behind a 40-byte header.
std::vector<uint8_t> WideBmp(int bits, bool fields, bool topDown = false) {
    // From the top row down. The test of 16- and 32-bit images repeats this table as its expected
    // colours, so the two must be changed together.
    const uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}};
    const int32_t width = 3, height = 2;
    const size_t row = RowBytes(bits, width);
    // The file header takes 14 bytes and the info header 40. With bit fields three masks of 4
    // bytes follow, so the pixels start at 66 instead of 54.
    const size_t offset = 54 + (fields ? 12 : 0);
    std::vector<uint8_t> f(offset + row * height, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put(&f, 2, static_cast<uint32_t>(f.size()), 4);
    Put(&f, 10, static_cast<uint32_t>(offset), 4);
    Put(&f, 14, 40, 4);
    Put(&f, 18, width, 4);
    // A negative height marks rows stored from the top down. The cast keeps the two's complement
    // bits, so -2 is written as FE FF FF FF.
    Put(&f, 22, static_cast<uint32_t>(topDown ? -height : height), 4);
    Put(&f, 26, 1, 2);
    Put(&f, 28, static_cast<uint32_t>(bits), 2);
    // The compression field: 0 is plain rows, 3 says that the channel masks stand after the
    // header.
    Put(&f, 30, fields ? 3 : 0, 4);
    if (fields) {
        // Red, green and blue masks for 5, 6 and 5 bits.
        Put(&f, 54, 0xF800, 4);
        Put(&f, 58, 0x07E0, 4);
        Put(&f, 62, 0x001F, 4);
    }
    for (int32_t top = 0; top < height; ++top) {
        // In a bottom-up file the top row comes last: with two rows, top = 0 lands in stored row
        // 1.
        const size_t at = offset + row * (topDown ? top : height - 1 - top);
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t c = colours[top][x];
            const uint32_t r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
            if (bits == 32) Put(&f, at + 4 * x, 0xAA000000u | c, 4);  // the alpha byte is dropped
            else if (fields) Put(&f, at + 2 * x, (r >> 3) << 11 | (g >> 2) << 5 | b >> 3, 2);
            else Put(&f, at + 2 * x, (r >> 3) << 10 | (g >> 3) << 5 | b >> 3, 2);
        }
    }
    return f;
}

// The colour of a 24-bit exchange image's pixel `top` rows from the top.
uint32_t ColourAt(const ExchangeImage& image, int32_t x, int32_t top) {
    // Exchange rows run from the bottom up, so the top row is at height - 1. The bytes are blue,
    // green, red and are put together as 0x00RRGGBB, the form of the colour tables. It works for
    // 24-bit images only, hence the check of the depth before its use.
    const uint8_t* p = image.pixels.data() + image.layout.rowBytes * (image.layout.height - 1 - top) + 3 * x;
    return uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

// True when the shell command ends with status 0. A program that is not installed also gives
// false, which is how the TIFF test finds out whether it can run.
bool Made(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Gives each test a dialog over a small table of two groups and three layers, and catches what
// would leave it: records go to `sent`, beeps are counted, and message and file boxes are answered
// by the fixture. Settings that outlive a test are kept in SetUp and put back in TearDown.
class ImageDlgTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        SetMessageBeepHook([this](UINT) { ++beeps; });
        SetMessageBoxHook({});  // the boxes are kept for Messages() instead of shown
        ClearCommonDialogAnswers();
        ClearCommonDialogRecords();
        // Kept before the next line changes it. The setting is global, and other tests in the same
        // process would otherwise inherit the small buffer.
        kept_buffer_ = CZemInfo::b_mode.image_buffer_mb;
        CZemInfo::b_mode.image_buffer_mb = 1;  // 1,000,000 bytes of rows
        CZemInfo zem;  // the tables exist once an object was made
        _TABLE* t = CZemInfo::_tbl;
        // The head is kept before the drawing below is set up, because that and the layer count
        // change it.
        kept_head_ = t->head;
        listcommon::testing::UsePlainDrawing(2);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        std::snprintf(t->group[0].name, sizeof t->group[0].name, "%s", "A");
        std::snprintf(t->group[1].name, sizeof t->group[1].name, "%s", "平面");
        // The scales are chosen to show as round fractions in the group list: 0.01 as 1/100, and
        // 0.02 and 0.05 as 1/50 and 1/20, which also tells the two axes apart.
        listcommon::testing::SetGroupScales(0, 0.01, 0.01);
        listcommon::testing::SetGroupScales(1, 0.02, 0.05);
        t->head.layers = 3;
        for (int i = 0; i < 3; ++i) std::memset(&t->layer[i], 0, sizeof t->layer[i]);
        std::snprintf(t->layer[2].name, sizeof t->layer[2].name, "%s", "壁");
        // Stands in for the module that receives the dialog's records. Each is copied at once into
        // `sent`, so the tests do not depend on how long the dialog keeps its buffer.
        dlg.SetDelivery([this](DDE_BUF* r) {
            Sent s;
            s.length = r->length;
            s.command = r->command;
            s.code = r->code;
            s.kind = r->kind;
            // A cancel is 16 bytes long and has no payload. An insert adds the group and layer, 4
            // bytes each, and then the path, so only a record longer than 24 has all three to
            // read.
            if (s.length > 24) {
                std::memcpy(&s.group, r->payload, 4);
                std::memcpy(&s.layer, r->payload + 4, 4);
                // The path is read up to its terminating zero, which the record's length includes.
                s.path = std::string(r->payload + 8);
            }
            sent.push_back(s);
            return 1;
        });
        folder = listcommon::testing::TestFolder("image_dlg") + "/";
        exchange = image_exchange::PrivateTempImagePath("image");
        // Removes a file as well as a folder: one test puts a folder in this place. A leftover
        // image would otherwise pass for one that the dialog had just written.
        fs::remove_all(exchange);
        EmptyTheClipboard();
    }
    void TearDown() override {
        // The window goes first, while the table and the members used by the delivery still exist.
        // Members declared after dlg are destroyed before it, so this is not left to its
        // destructor.
        if (dlg.Made()) dlg.DestroyWindow();
        EmptyTheClipboard();
        fs::remove_all(exchange);
        CZemInfo::_tbl->head = kept_head_;
        CZemInfo::b_mode.image_buffer_mb = kept_buffer_;
        ClearCommonDialogAnswers();
        // The hook captures this fixture, so it must be gone before the fixture is.
        SetMessageBeepHook(nullptr);
        SetMessageBoxHook({});
        AppDialogTest::TearDown();
    }

    static void EmptyTheClipboard() {
        if (OpenClipboard(0)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }
    // The clipboard given a bitmap of the size, each pixel's colour told by
    // its place.
    static PixelImage PutOnClipboard(int width, int height) {
        // The returned pixels run row by row from the top, so pixel (x, y) is pixels[y * width +
        // x]. The tests compare files against them, turning the rows over where a file is
        // bottom-up.
        PixelImage image;
        image.width = width;
        image.height = height;
        // The remainder keeps each channel within a byte: column 9 gives 270, stored as 14. The
        // constant blue of 99 differs from red and green at the first pixel, so swapped channels
        // are noticed.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) image.pixels.push_back(RGB(30 * x % 256, 50 * y % 256, 99));
        const HBITMAP bitmap = CreateBitmapFromPixels(image);
        EXPECT_NE(bitmap, 0u);
        EXPECT_TRUE(OpenClipboard(0));
        EmptyClipboard();
        EXPECT_NE(SetClipboardData(CF_BITMAP, bitmap), 0u);
        CloseClipboard();
        DeleteObject(bitmap);
        return image;
    }

    void Choose(int id, int index) {
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        pick.index = index;
        // Like the other ASSERT lines in void helpers, this leaves only the helper. The test
        // itself goes on and is marked as failed.
        ASSERT_TRUE(ApplyControlInput(dlg.GetDlgItem(id)->GetSafeHwnd(), pick)) << id;
    }
    // The file button, answered with `path` (or cancelled).
    void OpenFile(const std::string& path, bool ok = true) {
        FileDialogAnswer answer;
        answer.ok = ok;
        answer.paths = {path};
        // The answer has to be queued before the button is pressed, because the press opens the
        // file dialog and takes it.
        AnswerNextFileDialog(answer);
        ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kFile));
    }
    // After OK of 706: the one record sent and the exchange file it names.
    ExchangeImage Inserted() {
        ExchangeImage image;
        EXPECT_EQ(sent.size(), 1u);
        // Without a record there is nothing to read. The empty image lets the caller's own
        // comparisons fail instead of reading past the end of `sent`.
        if (sent.empty()) return image;
        EXPECT_EQ(sent[0].path, exchange);
        // The limit equals the buffer of 1 that SetUp chose. A test with a larger buffer has to
        // read the file itself. Callers that insert several times clear `sent` before each OK,
        // since one record is expected here.
        EXPECT_EQ(image_exchange::ReadExchangeFile(sent[0].path.c_str(), 1000000, &image), Refusal::kNone);
        return image;
    }
    bool Enabled(int id) const { return DialogItemEnabled(dlg, id); }
    bool Shown() const { return dlg.IsWindowVisible() != FALSE; }
    // The dialog is left without an image to insert.
    void ExpectRefused(const char* what, int beepsBefore) {
        // Exactly one beep is expected, so the count has to be taken right before the refused
        // action. A second beep fails as well as none.
        EXPECT_EQ(beeps, beepsBefore + 1) << what;
        EXPECT_EQ(dlg.ImageFlag(), 0) << what;
        EXPECT_STREQ(dlg.Path(), "") << what;
        EXPECT_FALSE(Enabled(CImageDlg::kOk)) << what;
    }

    CImageDlg dlg;
    std::vector<Sent> sent;
    int beeps = 0;
    std::string folder;
    std::string exchange;

private:
    uint8_t kept_buffer_ = 0;
    TABLE_HEAD kept_head_{};
};

TEST_F(ImageDlgTest, EachCommandLeavesItsOwnControlsUsableAndTheListsNameGroupsAndLayers) {
    // Before the first Prepare there is no window, and Show answers 0 instead of making one.
    EXPECT_EQ(dlg.Show(1), 0) << "no window yet";
    struct Case {
        int command;
        bool sources, type, lists, ok, cancel;
    } cases[] = {
        {706, true, true, true, false, true},
        {707, false, true, false, true, true},
        {706, true, true, true, false, true},  // back again after 707
    };
    // The same dialog object goes through all three rows. The third shows that what 707 greyed is
    // given back, which a fresh dialog would not reveal.
    for (const Case& c : cases) {
        ASSERT_EQ(dlg.Prepare(c.command), 1);
        EXPECT_EQ(dlg.Command(), c.command);
        for (int id : {CImageDlg::kFile, CImageDlg::kTwain, CImageDlg::kClipboard})
            EXPECT_EQ(Enabled(id), c.sources) << c.command << " " << id;
        EXPECT_EQ(Enabled(CImageDlg::kFileType), c.type) << c.command;
        EXPECT_EQ(Enabled(CImageDlg::kGroups), c.lists) << c.command;
        EXPECT_EQ(Enabled(CImageDlg::kLayers), c.lists) << c.command;
        EXPECT_EQ(Enabled(CImageDlg::kOk), c.ok) << c.command;
        EXPECT_EQ(Enabled(CImageDlg::kCancelButton), c.cancel) << c.command;
        EXPECT_FALSE(Shown()) << "the module shows it";
    }
    EXPECT_EQ(dlg.Show(1), 1);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dlg.Show(2), 1);
    EXPECT_TRUE(Shown()) << "other values change nothing";
    EXPECT_EQ(dlg.Show(0), 1);
    EXPECT_FALSE(Shown());

    auto items = [this](int id) {
        std::vector<std::string> texts;
        auto* combo = dynamic_cast<CComboBox*>(dlg.GetDlgItem(id));
        for (int k = 0; k < combo->GetCount(); ++k) {
            std::string text;
            combo->GetLBText(k, text);
            texts.push_back(text);
        }
        // EXPECT is used because an ASSERT returns without a value and does not compile in a
        // lambda that returns one.
        EXPECT_EQ(combo->GetCurSel(), 0) << id;
        return texts;
    };
    EXPECT_EQ(items(CImageDlg::kFileType),
              (std::vector<std::string>{"BMPﾌｧｲﾙ (*.bmp)", "JPGﾌｧｲﾙ (*.jpg)", "TIFﾌｧｲﾙ (*.tif)", "PSDﾌｧｲﾙ (*.psd)",
                                        "PCXﾌｧｲﾙ (*.pcx)"}));
    // An entry is the index, the name, and the two scales as fractions. In the layer list below,
    // layers without a name still show their index, followed by the space.
    EXPECT_EQ(items(CImageDlg::kGroups), (std::vector<std::string>{"0 A  1/100 1/100", "1 平面  1/50 1/20"}));
    EXPECT_EQ(items(CImageDlg::kLayers), (std::vector<std::string>{"0 ", "1 ", "2 壁"}));
    EXPECT_STREQ(dlg.Extension(), "bmp");
}

TEST_F(ImageDlgTest, AnImageFileOfEveryFormatGoesToTheModuleAsAnExchangeFileWithItsGroupAndLayer) {
    struct Case {
        const char* file;
        int type;         // chosen in list 266
        int32_t perMetre;  // written into the file
        bool exact;       // lossless: the rows come back as written
    } cases[] = {
        {"plain.bmp", 0, 0, true},
        {"metric.bmp", 0, 2000, true},
        {"photo.jpg", 1, 0, false},
        {"scan.tif", 2, 4000, true},
        {"layers.psd", 3, 0, true},
        {"paint.pcx", 4, 0, true},
        {"chosen-as-jpg.bmp", 1, 0, true},  // the name's ending decides the format, not the list
    };
    ASSERT_EQ(dlg.Prepare(706), 1);
    dlg.Show(1);
    // Chosen once, before the loop. Each pass calls Prepare again, and the records must still
    // carry group 1 and layer 2.
    Choose(CImageDlg::kGroups, 1);
    Choose(CImageDlg::kLayers, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = folder + c.file;
        Picture picture(6, 4, c.perMetre);
        ASSERT_TRUE(picture.Write(path));
        ASSERT_EQ(dlg.Prepare(706), 1);
        dlg.Show(1);
        Choose(CImageDlg::kFileType, c.type);
        EXPECT_STREQ(dlg.Extension(), CImageDlg::kTypeEndings[c.type]);
        // The records are emptied so that entry 0 belongs to the press that follows.
        ClearCommonDialogRecords();
        OpenFile(path);
        ASSERT_EQ(CommonDialogRecords().size(), 1u);
        const CommonDialogRecord opened = CommonDialogRecords()[0];
        EXPECT_TRUE(opened.open);
        EXPECT_EQ(opened.defExt, CImageDlg::kTypeEndings[c.type]);
        EXPECT_EQ(opened.fileName, std::string("*.") + CImageDlg::kTypeEndings[c.type]);
        ASSERT_EQ(opened.filters.size(), 1u);
        EXPECT_EQ(opened.filters[0].description, CImageDlg::kTypeNames[c.type]);
        EXPECT_EQ(opened.filters[0].patterns, std::vector<std::string>{opened.fileName});
        EXPECT_EQ(dlg.ImageFlag(), 1);
        EXPECT_EQ(std::string(dlg.Path()), path);
        EXPECT_TRUE(Enabled(CImageDlg::kOk));

        sent.clear();
        ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
        EXPECT_FALSE(Shown()) << "hidden at once";
        ASSERT_EQ(sent.size(), 1u);
        // 16 bytes of head, 8 for group and layer, the path and its terminating zero make 25 plus
        // the path's length.
        EXPECT_EQ(sent[0].length, 25 + static_cast<int>(exchange.size()));
        EXPECT_EQ(sent[0].command, 706);
        EXPECT_EQ(sent[0].code, 902);
        EXPECT_EQ(sent[0].kind, 6);
        EXPECT_EQ(sent[0].group, 1) << "the choices stay from one insert to the next";
        EXPECT_EQ(sent[0].layer, 2);
        const ExchangeImage image = Inserted();
        EXPECT_EQ(image.layout.bits, 24);
        EXPECT_EQ(image.layout.width, 6);
        EXPECT_EQ(image.layout.height, 4);
        // The size placed follows the file's resolution as the reader gives it.
        Picture back(size_t{1000000});
        ASSERT_TRUE(back.Read(path));
        // The unary plus makes a plain value of the header field, since EXPECT_EQ takes its
        // arguments by reference.
        EXPECT_EQ(+image.infoHeader.biXPelsPerMeter, +back.record.info_header.biXPelsPerMeter);
        DPT corners[4];
        image_exchange::PlacedCorners(image.infoHeader, corners);
        // Six pixels at 2000 per metre are 6 * 1000 / 2000 = 3 units wide. Without a resolution
        // each pixel is one unit, so 6.
        const double across = c.perMetre > 0 && back.record.info_header.biXPelsPerMeter > 0
                                  ? 6 * 1000.0 / back.record.info_header.biXPelsPerMeter
                                  : 6.0;
        EXPECT_DOUBLE_EQ(corners[1].x, across);
        // The value above comes from the same reader as the dialog's. If that reader lost the
        // resolution, both sides would be 6 and agree; the fixed number catches this.
        if (std::string(c.file) == "metric.bmp") {
            EXPECT_DOUBLE_EQ(corners[1].x, 3.0);
        }
        if (c.exact) {
            EXPECT_EQ(Rows(image.pixels.data(), 6, 4), Rows(picture.pixels.data(), 6, 4));
        }
    }
}

TEST_F(ImageDlgTest, SixteenAndThirtyTwoBitImagesGoOverAsTwentyFourBits) {
    const uint32_t expected[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFFFF, 0x000000, 0x808080}};
    struct Case {
        const char* what;
        int bits;
        bool fields, topDown;
        // A 5-bit channel keeps its top five bits (F8), a 6-bit one its top six (FC). White may
        // come back as 248 or 255 in a 5-bit channel, depending on how the low bits are filled,
        // and both pass under the mask.
        uint32_t mask;  // of the bits a channel keeps
    } cases[] = {
        {"32 bits with alpha", 32, false, false, 0xFFFFFF},
        {"32 bits top-down", 32, false, true, 0xFFFFFF},
        {"16 bits 5-5-5", 16, false, false, 0xF8F8F8},
        {"16 bits 5-6-5 fields", 16, true, false, 0xF8FCF8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = folder + "wide.bmp";
        WriteBytes(path, WideBmp(c.bits, c.fields, c.topDown));
        ASSERT_EQ(dlg.Prepare(706), 1);
        OpenFile(path);
        ASSERT_EQ(dlg.ImageFlag(), 1);
        sent.clear();
        ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
        const ExchangeImage image = Inserted();
        ASSERT_EQ(image.layout.bits, 24);
        for (int32_t top = 0; top < 2; ++top)
            for (int32_t x = 0; x < 3; ++x)
                EXPECT_EQ(ColourAt(image, x, top) & c.mask, expected[top][x] & c.mask) << x << "," << top;
    }
    // The skip comes after the BMP cases, so these have run in any case, and a failure among them
    // still counts.
    if (!Made("convert -version")) GTEST_SKIP() << "no ImageMagick for the RGBA TIFF";
    const std::string tiff = folder + "rgba.tif";
    // The path is quoted for the shell. The half transparent colour forces a fourth channel into
    // the file, which has to be gone in the 24-bit exchange image.
    ASSERT_TRUE(Made("convert -size 4x2 xc:'rgba(255,0,0,0.5)' -depth 8 -alpha on '" + tiff + "'"));
    ASSERT_EQ(dlg.Prepare(706), 1);
    OpenFile(tiff);
    sent.clear();
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
    const ExchangeImage image = Inserted();
    EXPECT_EQ(image.layout.bits, 24);
    EXPECT_EQ(image.layout.width, 4);
}

TEST_F(ImageDlgTest, AnImageItCannotTakeLeavesNoImageAndGreysOk) {
    std::vector<uint8_t> cut = WideBmp(32, false);
    // The file is 54 + 2 * 12 = 78 bytes. Without the last 5 the header is whole, but the second
    // stored row is incomplete.
    cut.resize(cut.size() - 5);
    WriteBytes(folder + "short32.bmp", cut);
    std::vector<uint8_t> twoBit = WideBmp(32, false);
    // Offset 28 is the depth field. Only the header changes, to a depth of 2 bits.
    Put(&twoBit, 28, 2, 2);
    WriteBytes(folder + "two-bit.bmp", twoBit);
    std::vector<uint8_t> compressed = WideBmp(32, false);
    Put(&compressed, 30, 4, 4);  // JPEG inside a BMP
    WriteBytes(folder + "compressed.bmp", compressed);
    WriteBytes(folder + "garbage.jpg", std::vector<uint8_t>(200, 0x5A));
    WriteBytes(folder + "picture.png", std::vector<uint8_t>(200, 0));
    Picture oversized(578, 577);  // 1,736 bytes a row: 1,001,672 bytes
    ASSERT_TRUE(oversized.Write(folder + "oversized.bmp"));
    std::vector<uint8_t> wide = WideBmp(32, false);
    Put(&wide, 18, 501, 4);  // 2,004 bytes a row, 500 rows would not fit
    Put(&wide, 22, 500, 4);
    // The file is made as long as its new header says, so that it is over the size limit and not
    // also cut short. At 24 bits the picture would need 1,504 * 500 = 752,000 bytes and fit; it is
    // the 32-bit rows that exceed the buffer.
    wide.resize(54 + 2004 * 500, 0);
    WriteBytes(folder + "oversized32.bmp", wide);
    const char* refused[] = {"missing.bmp", "short32.bmp", "two-bit.bmp", "compressed.bmp", "garbage.jpg",
                             "picture.png", "oversized.bmp", "oversized32.bmp"};

    Picture good(4, 3);
    ASSERT_TRUE(good.Write(folder + "good.bmp"));
    for (const char* file : refused) {
        ASSERT_EQ(dlg.Prepare(706), 1);
        dlg.Show(1);
        // A good image is loaded first in each pass, so that there is something which the refused
        // file must clear away.
        OpenFile(folder + "good.bmp");
        ASSERT_EQ(dlg.ImageFlag(), 1) << file;
        const int before = beeps;
        OpenFile(folder + file);
        ExpectRefused(file, before);
        // The press reports false because OK is greyed. `sent` is not emptied in this test, so it
        // must stay empty through all the files.
        EXPECT_FALSE(PressDialogButton(dlg, CImageDlg::kOk)) << "the old image is not inserted under the new name";
        EXPECT_TRUE(sent.empty()) << file;
    }

    // Exactly filling the buffer is taken.
    Picture filling(577, 577);  // 1,732 bytes a row: 999,364 bytes
    ASSERT_TRUE(filling.Write(folder + "filling.bmp"));
    ASSERT_EQ(dlg.Prepare(706), 1);
    OpenFile(folder + "filling.bmp");
    EXPECT_EQ(dlg.ImageFlag(), 1);
    EXPECT_TRUE(Enabled(CImageDlg::kOk));

    // A cancelled file dialog changes nothing.
    OpenFile(folder + "oversized.bmp", false);
    // The cancelled answer names a file that would be refused if it were read, so the unchanged
    // state shows that the path of a cancelled dialog is not used.
    EXPECT_EQ(dlg.ImageFlag(), 1);
    EXPECT_EQ(std::string(dlg.Path()), folder + "filling.bmp");
}

TEST_F(ImageDlgTest, AnExchangeFileThatCannotBeWrittenSendsNothingAndKeepsTheDialog) {
    Picture picture(4, 3);
    ASSERT_TRUE(picture.Write(folder + "good.bmp"));
    // A folder stands where the file should go.
    fs::create_directories(exchange);
    // With a file inside, the folder can be neither removed as an empty one nor replaced by a
    // rename, so the write fails whichever way it is tried.
    std::ofstream(exchange + "/inside") << "x";
    ASSERT_EQ(dlg.Prepare(706), 1);
    dlg.Show(1);
    OpenFile(folder + "good.bmp");
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
    EXPECT_TRUE(sent.empty()) << "the module would read a stale image";
    EXPECT_EQ(Messages(), std::vector<std::string>{image_exchange::RefusalMessage(Refusal::kCannotWrite)});
    EXPECT_TRUE(Shown());
    EXPECT_EQ(dlg.ImageFlag(), 1);
    EXPECT_TRUE(Enabled(CImageDlg::kOk)) << "the user may try again";

    // With the folder gone, OK works on the image still held, without opening it again. Inserted()
    // expects a single record, which also confirms that the failed attempt sent none.
    fs::remove_all(exchange);
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
    EXPECT_EQ(Inserted().layout.width, 4);
}

TEST_F(ImageDlgTest, TheClipboardsImageBecomesAPrivateTwentyFourBitBmpUnlessItIsMissingOrTooLarge) {
    ASSERT_EQ(dlg.Prepare(706), 1);
    dlg.Show(1);
    int before = beeps;
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kClipboard));
    ExpectRefused("an empty clipboard", before);

    const PixelImage put = PutOnClipboard(5, 3);
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kClipboard));
    EXPECT_EQ(dlg.ImageFlag(), 1);
    EXPECT_TRUE(Enabled(CImageDlg::kOk));
    const std::string selected = image_exchange::PrivateTempImagePath("img_selected");
    EXPECT_EQ(std::string(dlg.Path()), selected);
    // The process number in the name keeps two running programs from writing over each other's
    // image.
    EXPECT_NE(selected.find("." + std::to_string(getpid()) + ".bmp"), std::string::npos);
    // A plain bottom-up BMP file the raster reader takes, of exactly those pixels.
    Picture back(size_t{1000000});
    ASSERT_TRUE(back.Read(selected));
    EXPECT_EQ(+back.record.info_header.biBitCount, 24);
    EXPECT_EQ(+back.record.info_header.biXPelsPerMeter, 0) << "placed one unit a pixel";
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            // The file's rows are bottom-up and 16 bytes long, 15 of them pixels, so row y from
            // the top is stored row 2 - y. The bytes are blue, green, red, so they are handed to
            // RGB in reverse.
            const uint8_t* p = back.pixels.data() + RowBytes(24, 5) * (2 - y) + 3 * x;
            EXPECT_EQ(RGB(p[2], p[1], p[0]), put.pixels[y * 5 + x]) << x << "," << y;
        }
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
    EXPECT_EQ(Inserted().layout.width, 5);

    // Larger than the preview buffer: refused, the record left alone.
    ASSERT_EQ(dlg.Prepare(706), 1);
    dlg.Show(1);
    // 578 pixels of 24 bits take 1,736 bytes a row, and 577 rows make 1,001,672 bytes, just over
    // the 1,000,000 allowed.
    PutOnClipboard(578, 577);
    before = beeps;
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kClipboard));
    ExpectRefused("too large", before);
    // The width is still that of the image taken before, so the refusal came before the header was
    // overwritten.
    EXPECT_EQ(+dlg.Record().info_header.biWidth, 5);
    EXPECT_EQ(dlg.TakeClipboardImage(), 0);
}

TEST_F(ImageDlgTest, SavingTheCaptureWritesEachFormatAndAFailureOrCancelKeepsTheDialog) {
    // Filled once for all five formats: each pass takes the same bitmap again, so saving must not
    // use it up.
    const PixelImage put = PutOnClipboard(6, 4);
    for (int type = 0; type < CImageDlg::kTypeCount; ++type) {
        SCOPED_TRACE(CImageDlg::kTypeEndings[type]);
        ASSERT_EQ(dlg.Prepare(707), 1);
        ASSERT_EQ(dlg.ShowWithClipboard(), 1);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(dlg.ImageFlag(), 1);
        Choose(CImageDlg::kFileType, type);
        const std::string path = folder + "saved." + CImageDlg::kTypeEndings[type];
        // A file left by an earlier run could otherwise be read back and hide a save that wrote
        // nothing.
        fs::remove(path);
        ClearCommonDialogRecords();
        FileDialogAnswer answer;
        answer.paths = {path};
        AnswerNextFileDialog(answer);
        ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
        ASSERT_EQ(CommonDialogRecords().size(), 1u);
        EXPECT_FALSE(CommonDialogRecords()[0].open);
        EXPECT_NE(CommonDialogRecords()[0].flags & OFN_OVERWRITEPROMPT, 0u);
        EXPECT_FALSE(Shown());
        // A save ends inside the dialog. Unlike an insert, it sends no record to the module.
        EXPECT_TRUE(sent.empty());
        Picture back(size_t{1000000});
        ASSERT_TRUE(back.Read(path));
        ASSERT_EQ(+back.record.info_header.biWidth, 6);
        ASSERT_EQ(+back.record.info_header.biHeight, 4);
        if (type == 1) continue;  // JPEG keeps the size, not the exact pixels
        ASSERT_EQ(+back.record.info_header.biBitCount, 24);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                const uint8_t* p = back.pixels.data() + RowBytes(24, 6) * (3 - y) + 3 * x;
                EXPECT_EQ(RGB(p[2], p[1], p[0]), put.pixels[y * 6 + x]) << x << "," << y;
            }
    }

    // Cancelled: open with the same preview.
    ASSERT_EQ(dlg.Prepare(707), 1);
    dlg.ShowWithClipboard();
    const std::string preview = dlg.Path();
    FileDialogAnswer cancel;
    cancel.ok = false;
    AnswerNextFileDialog(cancel);
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
    EXPECT_TRUE(Shown());
    EXPECT_EQ(std::string(dlg.Path()), preview);
    EXPECT_EQ(dlg.ImageFlag(), 1);

    // Not written: said, and the dialog stays for another name.
    const std::string nowhere = folder + "missing-folder/saved.bmp";
    FileDialogAnswer failing;
    failing.paths = {nowhere};
    AnswerNextFileDialog(failing);
    // Earlier messages are dropped, so that the count of one below belongs to this press.
    ClearUiRecord();
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
    EXPECT_TRUE(Shown());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(nowhere), std::string::npos);
    EXPECT_EQ(std::string(dlg.Path()), preview);

    // Nothing captured: nothing to save.
    EmptyTheClipboard();
    ASSERT_EQ(dlg.Prepare(707), 1);
    dlg.ShowWithClipboard();
    EXPECT_FALSE(Enabled(CImageDlg::kOk));
    EXPECT_EQ(dlg.ImageFlag(), 0);
}

TEST_F(ImageDlgTest, TheCancelButtonEndsEitherCommandWithTheInsertsIdAndHides) {
    // Both commands must give the same record, with 706 as its command even when the dialog was
    // prepared for 707.
    for (int command : {706, 707}) {
        sent.clear();
        ASSERT_EQ(dlg.Prepare(command), 1);
        dlg.Show(1);
        ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kCancelButton));
        ASSERT_EQ(sent.size(), 1u) << command;
        EXPECT_EQ(sent[0].length, 16);
        EXPECT_EQ(sent[0].command, 706);
        EXPECT_EQ(sent[0].code, 323);
        EXPECT_EQ(sent[0].kind, 6);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(ImageDlgTest, ScanningTakesSanesTestImageAndACancelledScanSaysSo) {
    const std::string sane = folder + "sane";
    fs::create_directories(sane);
    // SANE reads the names of the backends to load from this file. Naming only its test backend
    // keeps the result independent of scanners attached to the machine.
    std::ofstream(sane + "/dll.conf") << "test\n";
    setenv("SANE_CONFIG_DIR", sane.c_str(), 1);
    // A default device set in the user's environment could otherwise be chosen instead of the test
    // scanner.
    unsetenv("SANE_DEFAULT_DEVICE");
    CZemInfo::b_mode.image_buffer_mb = 8;  // the test scanner's page
    ASSERT_EQ(dlg.Prepare(706), 1);
    dlg.Show(1);
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kTwain));
    ASSERT_EQ(dlg.ImageFlag(), 1) << (Messages().empty() ? "" : Messages()[0]);
    std::string twain;
    ASSERT_TRUE(HomePath("TEMP\\twain.bmp", &twain));
    EXPECT_EQ(std::string(dlg.Path()), twain);
    EXPECT_TRUE(Enabled(CImageDlg::kOk));
    const int32_t width = dlg.Record().info_header.biWidth;
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kOk));
    ASSERT_EQ(sent.size(), 1u);
    ExchangeImage image;
    // Read directly and not through Inserted(), whose limit of 1,000,000 bytes belongs to the
    // smaller buffer. This one matches the 8 set above.
    ASSERT_EQ(image_exchange::ReadExchangeFile(sent[0].path.c_str(), 8000000, &image), Refusal::kNone);
    EXPECT_EQ(image.layout.width, width);
    EXPECT_EQ(image.layout.bits, 24);

    // The chooser cancelled: the message, and the image chosen before stays.
    ASSERT_EQ(dlg.Prepare(706), 1);
    Picture picture(4, 3);
    ASSERT_TRUE(picture.Write(folder + "good.bmp"));
    OpenFile(folder + "good.bmp");
    // A choice of -1 stands for the user closing the list of scanners. The chooser is global, so
    // it is reset right after the press.
    IKScanSetChooser([](HWND, const std::vector<IKScanDevice>&) { return -1; });
    ClearUiRecord();
    ASSERT_TRUE(PressDialogButton(dlg, CImageDlg::kTwain));
    IKScanSetChooser(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"ＴＷＡＩＮからの読み込みに失敗しました。"});
    EXPECT_EQ(dlg.ImageFlag(), 1);
    EXPECT_EQ(std::string(dlg.Path()), folder + "good.bmp");
    unsetenv("SANE_CONFIG_DIR");
}

// The dialog of 706 previewing a picture twice as wide as high: it fills
// the frame's width and stands centred in its height.
TEST_F(ImageDlgTest, TheDialogLooksAsItsGoldenImage) {
    Picture picture(40, 20);
    ASSERT_TRUE(picture.Write(folder + "wide.bmp"));
    ASSERT_EQ(dlg.Prepare(706), 1);
    dlg.Show(1);
    OpenFile(folder + "wide.bmp");
    // The preview has to be loaded before this picture is taken, since it is part of what is
    // compared.
    const QImage got = settings_golden::Settled(dlg);
    ASSERT_FALSE(got.isNull());
    const QString golden = QStringLiteral(KORVO_COMMAND_GOLDEN_DIR "/image_dlg.png");
    EXPECT_TRUE(settings_golden::Matches(got, golden, settings_golden::ControlRects(dlg)));
}

// Every file format, coordinate group and layer shows whole in its closed
// list.
TEST_F(ImageDlgTest, EveryEntryOfItsListsShowsWhole) {
    ASSERT_EQ(dlg.Prepare(706), 1);
    dlg.Show(1);
    // The result lists the entries that do not fit, so an empty text means that none is cut.
    EXPECT_EQ(CutComboEntries(dlg), "");
}

TEST(ImagePreview, TheImageFillsTheFramesWidthCentredOrItsHeightAtTheLeft) {
    struct Case {
        const char* what;
        int32_t width, height;
        DPT c1, c2, c3;
    } cases[] = {
        // Frame 100 x 60 from (10, 20).
        {"wider", 200, 60, {10, 35}, {110, 35}, {110, 5}},
        {"taller", 50, 120, {10, 20}, {35, 20}, {35, -40}},
        {"the frame's own shape", 50, 30, {10, 20}, {110, 20}, {110, -40}},
    };
    const RECT frame{10, 20, 110, 80};
    for (const Case& c : cases) {
        DPT corners[4];
        CImageDlg::PreviewCorners(frame, c.width, c.height, corners);
        EXPECT_DOUBLE_EQ(corners[0].x, c.c1.x) << c.what;
        EXPECT_DOUBLE_EQ(corners[0].y, c.c1.y) << c.what;
        EXPECT_DOUBLE_EQ(corners[1].x, c.c2.x) << c.what;
        EXPECT_DOUBLE_EQ(corners[1].y, c.c2.y) << c.what;
        EXPECT_DOUBLE_EQ(corners[2].x, c.c3.x) << c.what;
        EXPECT_DOUBLE_EQ(corners[2].y, c.c3.y) << c.what;
        // The fourth corner completes the rectangle: the x of the first and the y of the third.
        EXPECT_DOUBLE_EQ(corners[3].x, c.c1.x) << c.what;
        EXPECT_DOUBLE_EQ(corners[3].y, c.c3.y) << c.what;
    }

    // Drawn from corner 1 down by the distances: a red and a blue pixel
    // become two squares of 50, centred in the frame's height.
    uint8_t pixels[8] = {0, 0, 255, 255, 0, 0, 0, 0};
    BMPDATA record{};
    record.pixels = pixels;
    record.info_header.biSize = 40;
    record.info_header.biWidth = 2;
    record.info_header.biHeight = 1;
    record.info_header.biPlanes = 1;
    record.info_header.biBitCount = 24;
    CRasterSurface raster(200, 100);
    CDC dc(&raster);
    CImageDlg::PaintPreview(&dc, record, frame);
    // The picture covers x 10 to 110 and y 25 to 75, with the colours meeting at x = 60. Were the
    // corner heights used directly as screen rows, it would run upwards from 25 and miss row 50.
    EXPECT_EQ(raster.GetPixel(30, 50), RGB(255, 0, 0));
    EXPECT_EQ(raster.GetPixel(90, 50), RGB(0, 0, 255));
    // Just inside the upper left corner at (10, 25). Together with the white points at rows 23 and
    // 77, this pins the centring to within a few pixels.
    EXPECT_EQ(raster.GetPixel(11, 26), RGB(255, 0, 0));
    EXPECT_EQ(raster.GetPixel(50, 23), RGB(255, 255, 255)) << "above the image";
    EXPECT_EQ(raster.GetPixel(50, 77), RGB(255, 255, 255)) << "below it";
    EXPECT_EQ(raster.GetPixel(5, 50), RGB(255, 255, 255)) << "left of the frame";
}

}  // namespace
