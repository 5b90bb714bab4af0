// SXF drawings as a user meets them, through the whole program: a site
// plan of another CAD program in SFC and in P21 form opened with the import
// commands' file dialogs, dropped on the main window or named to a second
// start, its raster image found beside the file the user chose; an import
// or a save stopped with "中止" (and the SFC window's own abort button) in
// each of its phases; the drawing saved as P21 and SFC and opened again;
// the batch exports; a cut-off file refused with the reader's reason. Each
// case runs in a process of its own.
#include <unistd.h>

#include <QPushButton>
#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "RasterPort/RasterPort.h"
#include "SxfPort/P21Port.h"
#include "SxfPort/SfcPort.h"
#include "SxfPort/SxfPortBase.h"
#include "bitmapset/bitmapset.h"
#include "dialogs/batch_convert_dlg.h"
#include "converter_steps.h"
#include "end_to_end_fixture.h"
#include "import_export.h"
#include "platform/progress.h"
#include "qt_file_dialog_steps.h"
#include "sxfcommon/sxf_forms.h"

namespace {

using namespace converter_steps;
using namespace qt_file_dialog_steps;

std::string Rec(const std::string& body) { return "\r\n/*SXF\r\n" + body + "\r\nSXF*/\r\n"; }

// A site plan as another CAD program writes it in SFC form (CP932): an A3
// sheet, a red frame of four lines on the layer "外形", a blue circle and
// arc and a green closed polyline on "設備", and the raster image
// `image` (a plain name beside the file) on a frame from (250,150) to
// (350,220), placed as its composite figure.
std::string SiteSfc(const std::string& image = "site.tif") {
    std::string t =
        "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION(('SCADEC level2 feature_mode'),\r\n'2;1');\r\n"
        "FILE_NAME('site.sfc','2024-4-1T9:5:0',(''),(''),'OTHER_LIB$$3.0','OTHER CAD','');\r\n"
        "FILE_SCHEMA(('ASSOCIATIVE_DRAUGHTING'));\r\nENDSEC;\r\nDATA;\r\n";
    int n = 0;
    const auto add = [&](const std::string& feature) { t += Rec("#" + std::to_string(n += 10) + " = " + feature); };
    add("pre_defined_colour_feature(\\'red\\')");
    add("pre_defined_colour_feature(\\'green\\')");
    add("pre_defined_colour_feature(\\'blue\\')");
    add("pre_defined_font_feature(\\'continuous\\')");
    add("width_feature('0.250000')");
    // The image's frame: bottom left, top left, top right, bottom right and
    // back, as the image's corners.
    add("polyline_feature('1','4','1','3','5','(250.000000,250.000000,350.000000,350.000000,250.000000)',"
        "'(150.000000,220.000000,220.000000,150.000000,150.000000)')");
    add("sfig_org_feature(\\'$$RASTER$$" + image + "\\','3')");
    add("line_feature('1','2','1','3','20.000000','20.000000','400.000000','20.000000')");
    add("line_feature('1','2','1','3','400.000000','20.000000','400.000000','277.000000')");
    add("line_feature('1','2','1','3','400.000000','277.000000','20.000000','277.000000')");
    add("line_feature('1','2','1','3','20.000000','277.000000','20.000000','20.000000')");
    add("circle_feature('2','4','1','3','120.000000','140.000000','50.000000')");
    add("arc_feature('2','4','1','3','280.000000','80.000000','40.000000','0','0.00000000000000',"
        "'180.00000000000000')");
    add("polyline_feature('2','3','1','3','4','(60.000000,180.000000,180.000000,60.000000)',"
        "'(230.000000,230.000000,260.000000,230.000000)')");
    add("sfig_locate_feature('1',\\'$$RASTER$$" + image +
        "\\','0.000000','0.000000','0.00000000000000','1.00000000000000','1.00000000000000')");
    add("drawing_sheet_feature(\\'配置図\\','3','1','420','297')");
    add("layer_feature(\\'外形\\','1')");
    add("layer_feature(\\'設備\\','1')");
    return t + "\r\nENDSEC;\r\nEND-ISO-10303-21;\r\n";
}

// The same drawing in P21 form, put out by our library from the SFC text.
std::string P21Of(const std::string& sfc) {
    sxfcommon::Drawing d;
    std::string why;
    if (!sxfcommon::ReadSfcDrawing(sxfcommon::ReadSxfText(sfc), &d, &why)) return std::string();
    std::string text;
    sxfcommon::TextSink sink = sxfcommon::TextSink::ToString(&text);
    std::unique_ptr<sxfcommon::FormWriter> w = sxfcommon::NewP21FormWriter(&sink);
    sxfcommon::SxfHeader header;
    header.form = sxfcommon::SxfForm::kP21;
    header.fileName = "site.p21";
    if (!w->Begin(header)) return std::string();
    for (int type = 1; type <= 7; ++type) {
        for (const sxfcommon::TableEntry& e : d.tables[type])
            std::visit([&](const auto& record) { w->WriteTable(type, &record); }, e.record);
    }
    for (const sxfcommon::Assembly& a : d.assemblies) {
        const void* record = a.type == sxfcommon::kSxfAssemblySheet    ? static_cast<const void*>(&a.sheet)
                             : a.type == sxfcommon::kSxfAssemblyFigure ? static_cast<const void*>(&a.figure)
                                                                        : static_cast<const void*>(&a.curve);
        w->OpenAssembly(a.type, record);
        for (const sxfcommon::Feature& f : a.features) w->WriteFeature(f);
    }
    return w->Finish() ? text : std::string();
}

// The site's raster image as a TIFF at `path`: 8 x 4 pixels of 24 bits in
// stripes of yellow and magenta, which the paint shows inside its frame.
bool PutImage(const std::string& path) {
    constexpr int kWidth = 8, kHeight = 4, kRow = kWidth * 3;
    std::vector<uint8_t> pixels(kRow * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &pixels[static_cast<size_t>(y * kRow + x * 3)];
            const bool yellow = (x / 2) % 2 == 0;
            p[0] = yellow ? 0 : 255;  // blue, green, red
            p[1] = yellow ? 255 : 0;
            p[2] = 255;
        }
    }
    BMPDATA b{};
    b.file_header.bfType = 0x4D42;
    b.info_header.biSize = sizeof b.info_header;
    b.info_header.biWidth = kWidth;
    b.info_header.biHeight = kHeight;
    b.info_header.biPlanes = 1;
    b.info_header.biBitCount = 24;
    b.info_header.biCompression = BI_RGB;
    b.info_header.biSizeImage = static_cast<DWORD>(pixels.size());
    b.pixels = pixels.data();
    CRasterPort port(&b, pixels.size());
    return port.WriteFile(path.c_str()) == 1;
}

// Clicks the push button `text` of the shown top-level window `caption`
// (UTF-8: u8 literals, the others are CP932), as the user does; false when there is none. The window layer
// hosts each control in a widget that carries the control's text.
bool ClickButtonOf(const QString& caption, const QString& text) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top->windowTitle() != caption) continue;
        for (QWidget* host : top->findChildren<QWidget*>()) {
            if (host->windowTitle() != text) continue;
            for (QPushButton* button : host->findChildren<QPushButton*>()) {
                button->click();
                return true;
            }
        }
    }
    return false;
}

class SxfEndToEnd : public ConvertingEndToEnd {
protected:
    // The site plan at folder/`name` (".sfc" or ".p21"), its TIFF beside it.
    std::string SiteFile(const std::string& name) {
        const std::string path = folder + name;
        const std::string sfc = SiteSfc();
        PutFile(path, path.substr(path.size() - 4) == ".p21" ? P21Of(sfc) : sfc);
        EXPECT_TRUE(PutImage(folder + "site.tif"));
        return path;
    }
    static std::string Chgfile(const std::string& name) { return HomeDir() + "CHGFILE/" + name; }
    static int Count(int kind) { return CSingleList::data.pos.count[kind]; }
    // Nothing of a conversion left in TEMP: no copy of the file, no work folder.
    static void ExpectNoWorkFiles() {
        for (const std::string& name : NamesIn(HomeDir() + "TEMP")) {
            EXPECT_EQ(name.rfind("sxf-", 0), std::string::npos) << name << ": a work folder is left";
            EXPECT_EQ(name.rfind("site.", 0), std::string::npos) << name << ": the copy is left";
        }
    }

    // The window of the site plan as its conversion opened it: its path,
    // layers, figures, the image from beside the user's file, first paint.
    void ExpectSiteShown() {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(LivePath(), Chgfile("site"));
        EXPECT_EQ(Caption(LiveFrame()), Chgfile("site"));
        ASSERT_GE(CZemInfo::_tbl->head.layers, 2);
        EXPECT_STREQ(CZemInfo::_tbl->layer[0].name, "外形");
        EXPECT_STREQ(CZemInfo::_tbl->layer[1].name, "設備");
        EXPECT_EQ(LiveLines(), 4) << "the frame";
        EXPECT_EQ(Count(kSingleCircles), 2) << "the circle and the arc";
        EXPECT_EQ(CBitmapList::No, 1) << "the image beside the user's file";
        ExpectNoWorkFiles();
        const QImage painted = CQtWindowLayer::WindowPixels(LiveWindow());
        EXPECT_TRUE(korvo_testing::MatchesGoldenImage(painted, KORVO_GOLDEN_DIR "/sxf_first_paint.png"));
    }

    // Imports `path` with the command `id` and waits for its window.
    void ImportAndWait(CMainFrame* frame, int id, const std::string& path) {
        const int windows = CZemInfo::b_mdi.count;
        ChooseInFileDialog(frame, id, path);
        ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
        Pump();
    }
};

// 374: the SFC file converts into CHGFILE under its own name and opens in
// a window of its own, painted as the golden image shows it (the red frame,
// the blue circle and arc, the green polyline, the striped image), with
// the layers of the file.
TEST_F(SxfEndToEnd, SfcImportOpensTheDrawingWithItsLayersAndTheImageBesideTheFile) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    ImportAndWait(frame, 374, SiteFile("site.sfc"));
    ExpectSiteShown();
}

// 372: the same drawing in P21 form opens the same way and paints alike.
TEST_F(SxfEndToEnd, P21ImportOpensTheSameDrawing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const std::string p21 = SiteFile("site.p21");
    ASSERT_NE(FileBytesOf(p21), "");
    ImportAndWait(frame, 372, p21);
    ExpectSiteShown();
}

// A ".sfc" dropped on the main window opens through the same copy.
TEST_F(SxfEndToEnd, DroppedSfcOpensConvertedIntoChgfile) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int windows = CZemInfo::b_mdi.count;
    DropFiles(frame, {SiteFile("site.sfc")});
    ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    ExpectSiteShown();
}

// A ".p21" named on the command line of a second start is handed over to
// the running program, which opens it the same way.
TEST_F(SxfEndToEnd, P21HandedOverByASecondStartOpensConvertedIntoChgfile) {
    ASSERT_NE(StartWithNewDrawing(), nullptr);
    const int windows = CZemInfo::b_mdi.count;
    const std::string messages = HomeDir() + "second_start_messages.txt";
    ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {QString::fromStdString(SiteFile("site.p21"))}, messages), 0);
    ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    EXPECT_EQ(FileBytesOf(messages), "");
    ExpectSiteShown();
}

// "中止" in the P21 window, and the SFC window's own abort button 1005,
// pressed in each phase of the reading (the SXF file into work files, the
// work files into the native file): no drawing in CHGFILE, no window, no
// work file, nothing told; the drawing open before stays live and paints
// as before.
TEST_F(SxfEndToEnd, ImportStoppedInEitherPhaseLeavesNothingAndThePreviousDrawingLive) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(5);
    LiveFrame()->Invalidate();
    Pump();
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    const std::string path = LivePath();
    const int windows = CZemInfo::b_mdi.count;
    struct Row {
        const char* file;
        int command;
        int range;  // 6: the first phase, 20: the second
        int pos;
    };
    for (const Row& row : {Row{"site.p21", 372, 6, 3}, Row{"site.p21", 372, 20, 10}, Row{"site.sfc", 374, 6, 3},
                           Row{"site.sfc", 374, 20, 10}}) {
        SCOPED_TRACE(std::string(row.file) + " at " + std::to_string(row.pos) + "/" + std::to_string(row.range));
        boxes.clear();
        const bool sfc = row.command == 374;
        bool pressed = false;
        SetProgressCancelRule([&pressed, row, sfc](const ProgressModel& m) {
            if (pressed || m.range != row.range || m.pos != row.pos) return false;
            pressed = true;
            if (!sfc) return true;  // "中止"
            // The SFC window's own abort button, clicked.
            EXPECT_TRUE(ClickButtonOf(QString::fromUtf8(u8"ＳＦＣ変換"), QString::fromUtf8(u8"中止")));
            return false;
        });
        ChooseInFileDialog(frame, row.command, SiteFile(row.file));
        ASSERT_TRUE(PumpFor(60, [&] { return pressed && !CSxfPortBase::Converting(); }));
        Pump();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(CZemInfo::b_mdi.count, windows);
        EXPECT_EQ(NamesIn(HomeDir() + "CHGFILE"), std::vector<std::string>{});
        ExpectNoWorkFiles();
        EXPECT_EQ(LivePath(), path);
        EXPECT_EQ(LiveLines(), 5);
    }
    SetProgressCancelRule({});
    LiveFrame()->Invalidate();
    Pump();
    EXPECT_EQ(korvo_testing::DifferingPixels(CQtWindowLayer::WindowPixels(LiveWindow()), before), 0);
}

// 373 and 375: the site plan, opened, saved as P21 and as SFC; each file
// has its TIFF beside it and opens again through the import with the same
// layers, figures and image.
TEST_F(SxfEndToEnd, SaveAsP21AndSfcWritesFilesThatOpenAgainWithTheirImage) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    ImportAndWait(frame, 374, SiteFile("site.sfc"));
    const std::string out = HomeDir() + "out/";
    CreateDirectories(out.c_str());
    struct Row {
        int save;
        int open;
        const char* stem;
        const char* ending;
    };
    for (const Row& row : {Row{373, 372, "saved-p21", ".p21"}, Row{375, 374, "saved-sfc", ".sfc"}}) {
        SCOPED_TRACE(row.stem);
        boxes.clear();
        // The site plan's window is the live one for each save.
        ASSERT_EQ(LivePath(), Chgfile("site"));
        ChooseInFileDialog(frame, row.save, out + row.stem);
        const std::string saved = out + row.stem + row.ending;
        ASSERT_TRUE(PumpFor(60, [&] { return FileExists(saved.c_str()) && !CSxfPortBase::Converting(); }));
        Pump();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_TRUE(FileExists((out + row.stem + ".tif").c_str())) << "the TIFF beside the file";
        ExpectNoWorkFiles();

        // Back through the import, from a folder of its own so that nothing
        // but the saved files can give the image.
        const int windows = CZemInfo::b_mdi.count;
        ChooseInFileDialog(frame, row.open, saved);
        ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
        Pump();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(LivePath(), Chgfile(row.stem));
        ASSERT_GE(CZemInfo::_tbl->head.layers, 2);
        EXPECT_STREQ(CZemInfo::_tbl->layer[0].name, "外形");
        EXPECT_STREQ(CZemInfo::_tbl->layer[1].name, "設備");
        EXPECT_EQ(LiveLines(), 4);
        EXPECT_EQ(Count(kSingleCircles), 2);
        EXPECT_EQ(CBitmapList::No, 1);
        // The site plan's window again, for the next save.
        CMainFrame::OpenDrawing(Chgfile("").c_str(), "site");
        Pump();
    }
}

// "中止" in the P21 window and the SFC window's abort button while the
// live drawing is written: no file in the target folder (neither the SXF
// file nor its TIFF, nor a temporary), no work file, nothing told, the
// drawing still live.
TEST_F(SxfEndToEnd, SaveStoppedLeavesNoFileAndTheDrawingLive) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    ImportAndWait(frame, 374, SiteFile("site.sfc"));
    const std::string out = HomeDir() + "out/";
    CreateDirectories(out.c_str());
    for (const int command : {373, 375}) {
        SCOPED_TRACE(command);
        boxes.clear();
        const bool sfc = command == 375;
        bool pressed = false;
        SetProgressCancelRule([&pressed, sfc](const ProgressModel& m) {
            if (pressed || m.range != 10 || m.pos != 3) return false;
            pressed = true;
            if (!sfc) return true;
            EXPECT_TRUE(ClickButtonOf(QString::fromUtf8(u8"ＳＦＣ変換"), QString::fromUtf8(u8"中止")));
            return false;
        });
        ChooseInFileDialog(frame, command, out + "stopped");
        ASSERT_TRUE(PumpFor(60, [&] { return pressed && !CSxfPortBase::Converting(); }));
        Pump();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(NamesIn(out), std::vector<std::string>{});
        ExpectNoWorkFiles();
        EXPECT_EQ(LivePath(), Chgfile("site"));
        EXPECT_EQ(LiveLines(), 4);
    }
}

// 381 and 382 over three drawings of which one is damaged: two files each,
// the damaged drawing named at the end, the live drawing back.
TEST_F(SxfEndToEnd, BatchExportWritesTheReadableDrawingsAndNamesTheDamagedOne) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    Write("a");
    Lines(6);
    Write("b");
    PutFile(folder + "bad.zem", "Korvo-3D-Vr5.0 but nothing of a drawing");
    Lines(2);
    for (const auto& [command, ending] : {std::pair<int, const char*>{381, ".p21"}, {382, ".sfc"}}) {
        SCOPED_TRACE(command);
        boxes.clear();
        const std::string out = HomeDir() + "out" + std::to_string(command) + "/";
        CreateDirectories(out.c_str());
        AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
            static_cast<CFileDialog&>(dialog).GoToFolder(folder);
            EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddAllId));
            static_cast<CFileDialog&>(dialog).GoToFolder(out);
            EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kChangeTargetId));
            EXPECT_TRUE(PressDialogButton(dialog, IDOK));
        });
        ASSERT_TRUE(ChooseMenuBarItem(*frame, command));
        ASSERT_TRUE(PumpFor(120, [&] { return !boxes.empty(); }));
        Pump();
        EXPECT_EQ(PendingDialogAnswers(), 0);
        EXPECT_EQ(NamesIn(out), (std::vector<std::string>{std::string("a") + ending, std::string("b") + ending}));
        EXPECT_EQ(boxes, std::vector<std::string>{"1" + std::string(CExchangeFiles::kNotConvertedMessage) + "\n" +
                                                  folder + "bad.zem"});
        EXPECT_EQ(LiveLines(), 2) << "the live drawing is back";
        // Each file holds its drawing's lines, and our reader takes it again.
        for (const auto& [name, lines] : {std::pair<const char*, int>{"a", 3}, {"b", 6}}) {
            SCOPED_TRACE(name);
            const std::string text = FileBytesOf(out + name + ending);
            const std::string line = command == 381 ? "=LINE(" : "line_feature(";
            int found = 0;
            for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++found;
            EXPECT_EQ(found, lines);
            CSfcPort sfc;
            CP21Port p21;
            CSxfPortBase& reader = command == 381 ? static_cast<CSxfPortBase&>(p21) : sfc;
            const std::string again = HomeDir() + "TEMP/again.zem";
            EXPECT_EQ(reader.ReadFile((out + name + ending).c_str(), again.c_str()), 1) << reader.Reason();
            std::remove(again.c_str());
        }
    }
}

// An SFC file cut off inside a record: the reader's reason, once, naming
// the user's file (not the copy the converter reads in TEMP under the same
// name), and no window or CHGFILE drawing.
TEST_F(SxfEndToEnd, TruncatedSfcIsRefusedWithTheReadersReasonAndOpensNothing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int windows = CZemInfo::b_mdi.count;
    const std::string whole = SiteSfc();
    const std::string damaged = folder + "cut.sfc";
    PutFile(damaged, whole.substr(0, whole.find("circle_feature") + 20));
    ChooseInFileDialog(frame, 374, damaged);
    ASSERT_TRUE(PumpFor(60, [&] { return !boxes.empty(); }));
    Pump();
    EXPECT_EQ(CZemInfo::b_mdi.count, windows);
    EXPECT_EQ(NamesIn(HomeDir() + "CHGFILE"), std::vector<std::string>{});
    ExpectNoWorkFiles();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(damaged), std::string::npos) << boxes[0];
    EXPECT_EQ(boxes[0].find(HomeDir() + "TEMP"), std::string::npos) << boxes[0];
}

}  // namespace
