// The image commands through the whole program, with the image dialog as
// the user works it: an image file inserted, placed and stretched; a
// rectangle of the window copied to the clipboard and inserted from there;
// and a rectangle saved in every file type, read back equal to the window.
// Each case runs in a process of its own, with a home of its own.
#include "objects_end_to_end.h"

#include <QComboBox>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "RasterPort/RasterPort.h"
#include "objects/image_command_register.h"
#include "objects/image_dlg.h"
#include "platform/clipboard.h"

namespace {

// A 24-bit BMP file of `w` by `h` pixels, one millimetre a pixel, in four
// coloured quarters.
bool WriteQuarters(const std::string& path, int w, int h) {
    const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    std::vector<uint8_t> pixels(row * static_cast<size_t>(h), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Rows run bottom-up: y 0 is the bottom row.
            const bool right = x >= w / 2, top = y >= h / 2;
            const uint8_t bgr[4][3] = {{0, 0, 255}, {0, 200, 0}, {255, 0, 0}, {0, 200, 200}};
            const uint8_t* c = bgr[(top ? 2 : 0) + (right ? 1 : 0)];
            std::memcpy(&pixels[static_cast<size_t>(y) * row + static_cast<size_t>(x) * 3], c, 3);
        }
    }
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    file.bfOffBits = 54;
    file.bfSize = static_cast<DWORD>(54 + pixels.size());
    BITMAPINFOHEADER info{};
    info.biSize = 40;
    info.biWidth = w;
    info.biHeight = h;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(pixels.size());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    bool ok = std::fwrite(&file, sizeof file, 1, f) == 1 && std::fwrite(&info, sizeof info, 1, f) == 1 &&
              std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
    return std::fclose(f) == 0 && ok;
}

// The pixels of an image file read back as RGB rows from the top; empty
// when it cannot be read.
QImage ReadBack(const std::string& path) {
    std::vector<uint8_t> pixels(8000000);
    std::vector<RGBQUAD> palette(256);
    BMPDATA record{};
    record.pixels = pixels.data();
    record.palette = palette.data();
    CRasterPort port(&record, pixels.size());
    if (port.ReadFile(path.c_str()) != 1) return QImage();
    const BITMAPINFOHEADER info = record.info_header;
    if (info.biBitCount != 24) return QImage();
    const int w = info.biWidth, h = info.biHeight;
    const size_t row = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        const uint8_t* r = pixels.data() + static_cast<size_t>(h - 1 - y) * row;
        for (int x = 0; x < w; ++x) image.setPixel(x, y, qRgb(r[3 * x + 2], r[3 * x + 1], r[3 * x]));
    }
    return image;
}

int NotWhite(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    return n;
}

class ImagesEndToEnd : public ObjectsEndToEnd {
protected:
    ImagesEndToEnd() : ObjectsEndToEnd([] { InstallImageCommand(); }) {}

    void TearDown() override {
        if (ImageDialog().Made()) ImageDialog().DestroyWindow();
        ObjectsEndToEnd::TearDown();
    }

    // The file dialog the button `id` of the image dialog opens, the name
    // typed and Enter pressed.
    static void ChooseFileBy(int id, const std::string& path) {
        AnswerNextFileDialog(path);
        ClickButton(ImageDialog(), id);
    }
    // Item `index` of the file type list chosen as the user chooses it.
    static bool ChooseType(int index) {
        QWidget* control = Control(ImageDialog(), CImageDlg::kFileType);
        auto* box = control != nullptr ? qobject_cast<QComboBox*>(control) : nullptr;
        if (box == nullptr && control != nullptr) box = control->findChild<QComboBox*>();
        if (box == nullptr) return false;
        box->setCurrentIndex(index);
        box->activated(index);
        Pump();
        return true;
    }
    // The pixels a rectangle from a to b takes: from the smaller corner, as
    // wide and high as the corners lie apart.
    static QRect Spanned(QPoint a, QPoint b) {
        return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
    }
    static BMPDATA Image(int i) { return CBitmapList::data[i]; }
    static DPT Corner(int i, int k) {
        const BMPDATA b = CBitmapList::data[i];
        return b.corners[k];
    }
    // The clipboard's image as the window layer holds it.
    static QImage Clipboard() {
        PixelImage image;
        if (!OpenClipboard(kNoWindow)) return QImage();
        const HBITMAP held = GetClipboardData(CF_BITMAP);
        const bool got = held != 0 && GetBitmapPixels(held, &image);
        CloseClipboard();
        if (!got) return QImage();
        QImage out(image.width, image.height, QImage::Format_RGB32);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x) {
                const COLORREF c = image.pixels[static_cast<size_t>(y) * image.width + x];
                out.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return out;
    }
};

// 706: a file chosen in the dialog, placed by a click (one undo step, undone
// and redone twice), painted as its golden image; then 709 drags its
// bottom-right corner so that it grows by a half about its top-left corner.
TEST_F(ImagesEndToEnd, AnImageFileIsInsertedPlacedAndStretched) {
    QWidget* drawing = StartDrawing();
    ASSERT_NE(drawing, nullptr);
    const std::string file = HomeDir() + "quarters.bmp";
    ASSERT_TRUE(WriteQuarters(file, 40, 20));
    const objects_e2e::Contents before = objects_e2e::Contents::Now();

    Choose(706);
    ASSERT_TRUE(ImageDialog().Made());
    ASSERT_TRUE(ControlEnabled(ImageDialog(), CImageDlg::kFile));
    ChooseFileBy(CImageDlg::kFile, file);
    ASSERT_EQ(ImageDialog().ImageFlag(), 1) << ImageDialog().Path();
    ClickButton(ImageDialog(), CImageDlg::kOk);
    ASSERT_EQ(ImageState().step, ImageModuleState::kInsertFollows);
    const DPT at = B(-100, 50);
    Click(drawing, Pixel(at));
    ASSERT_EQ(CBitmapList::No, 1);
    EXPECT_NEAR(Corner(0, 0).x, at.x, u_);
    EXPECT_NEAR(Corner(0, 0).y, at.y, u_);
    EXPECT_NEAR(Corner(0, 2).x - Corner(0, 0).x, 40, 1e-9);  // one millimetre a pixel
    EXPECT_NEAR(Corner(0, 0).y - Corner(0, 2).y, 20, 1e-9);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);
    const objects_e2e::Contents placed = objects_e2e::Contents::Now();
    Esc(drawing);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(Repainted(drawing), KORVO_COMMAND_GOLDEN_DIR "/image_insert.png"));
    UndoRedoTwice(drawing, 1, before, placed);

    Choose(709);
    const DPT c1 = Corner(0, 0), c3 = Corner(0, 2);
    Click(drawing, Pixel(DPT{(c1.x + c3.x) / 2, (c1.y + c3.y) / 2}));
    ASSERT_EQ(ImageState().step, ImageModuleState::kPickCorner);
    Click(drawing, Pixel(c3));
    ASSERT_EQ(ImageState().step, ImageModuleState::kDragCorner);
    Click(drawing, Pixel(DPT{c3.x + 20, c3.y}));
    EXPECT_EQ(ImageState().step, ImageModuleState::kPickImage);
    EXPECT_NEAR(Corner(0, 0).x, c1.x, 1e-9);
    EXPECT_NEAR(Corner(0, 0).y, c1.y, 1e-9);
    const double grown = Corner(0, 2).x - Corner(0, 0).x;
    EXPECT_NEAR(grown, 60, 2 * u_);
    EXPECT_NEAR(Corner(0, 0).y - Corner(0, 2).y, grown / 2, 1e-9);  // the ratio kept
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);  // the stretch records no step
}

// 708 puts exactly the window's pixels of the rectangle on the clipboard;
// 706 takes the clipboard's image and places it, one millimetre a pixel.
TEST_F(ImagesEndToEnd, ARectangleCopiedIsInsertedFromTheClipboard) {
    ASSERT_NE(StartDrawing(), nullptr);
    StoreLines({{-50, -30, 50, 30}, {-50, 30, 50, -30}, {0, -40, 0, 40}});
    QWidget* drawing = OpenWritten("lines");
    ASSERT_NE(drawing, nullptr);
    Repainted(drawing);

    Choose(708);
    const QPoint a = Pixel(DPT{30, 25}), b = Pixel(DPT{-30, -25});
    PickRectangle(drawing, a, b);  // from the top right to the bottom left
    const QImage copied = Clipboard();
    const QRect rect = Spanned(a, b);
    ASSERT_EQ(copied.size(), rect.size());
    const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow());
    EXPECT_EQ(korvo_testing::DifferingPixels(copied, shown.copy(rect)), 0);
    // The lines under the rectangle are there, not only the background.
    EXPECT_GT(NotWhite(copied), 0);

    Choose(706);
    ClickButton(ImageDialog(), CImageDlg::kClipboard);
    ASSERT_EQ(ImageDialog().ImageFlag(), 1);
    ClickButton(ImageDialog(), CImageDlg::kOk);
    ASSERT_EQ(ImageState().step, ImageModuleState::kInsertFollows);
    Click(drawing, Pixel(DPT{100, 0}));
    ASSERT_EQ(CBitmapList::No, 1);
    const BITMAPINFOHEADER info = Image(0).info_header;
    EXPECT_EQ(info.biWidth, copied.width());
    EXPECT_EQ(info.biHeight, copied.height());
    EXPECT_NEAR(Corner(0, 1).x - Corner(0, 0).x, copied.width(), 1e-9);
}

// 707 saves the rectangle in each file type; the lossless ones read back
// equal to the window's pixels, the JPEG close to them.
TEST_F(ImagesEndToEnd, ARectangleIsSavedInEveryFileTypeAndReadsBack) {
    ASSERT_NE(StartDrawing(), nullptr);
    StoreLines({{-50, -30, 50, 30}, {-50, 30, 50, -30}, {0, -40, 0, 40}});
    QWidget* drawing = OpenWritten("saved");
    ASSERT_NE(drawing, nullptr);
    Choose(707);
    for (int type = 0; type < CImageDlg::kTypeCount; ++type) {
        const QPoint a = Pixel(DPT{-30, 25}), b = Pixel(DPT{30, -25});
        PickRectangle(drawing, a, b);
        ASSERT_EQ(ImageState().step, ImageModuleState::kSaveName) << type;
        const QImage shown = CQtWindowLayer::WindowPixels(LiveWindow()).copy(Spanned(a, b));
        ASSERT_GT(NotWhite(shown), 0);  // the lines are inside
        ASSERT_TRUE(ChooseType(type)) << type;
        const std::string path = folder + "area." + CImageDlg::kTypeEndings[type];
        ChooseFileBy(CImageDlg::kOk, path);
        const QImage back = ReadBack(path);
        ASSERT_FALSE(back.isNull()) << path;
        ASSERT_EQ(back.size(), shown.size()) << path;
        if (type == 1) {
            // JPEG keeps the picture, not each pixel.
            int far = 0;
            for (int y = 0; y < back.height(); ++y)
                for (int x = 0; x < back.width(); ++x) {
                    const QRgb p = back.pixel(x, y), q = shown.pixel(x, y);
                    far += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                                   std::abs(qBlue(p) - qBlue(q)) > 96
                               ? 1
                               : 0;
                }
            EXPECT_LT(far, back.width() * back.height() / 20) << path;
        } else {
            EXPECT_EQ(korvo_testing::DifferingPixels(back, shown), 0) << path;
        }
    }
    EXPECT_EQ(CBitmapList::No, 0);  // nothing placed in the drawing
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

}  // namespace
