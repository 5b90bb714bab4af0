// DXF files as a user meets them, through the whole program: a drawing of
// another CAD program opened with the import command's file dialog,
// dropped on the main window or named to a second start, an import
// stopped with "中止" or refused for a damaged file, the live drawing saved
// as DXF and checked by an independent reader, the batch export over
// drawings of which one is damaged, and an export into a folder that
// cannot take the file. Each case runs in a process of its own.
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>

#include <QPainter>

#include "DxfPort/DxfPort.h"
#include "ZemFile/ZemFile.h"
#include "dialogs/batch_convert_dlg.h"
#include "converter_steps.h"
#include "end_to_end_fixture.h"
#include "mounted_folder.h"
#include "import_export.h"
#include "platform/dialog.h"
#include "platform/progress.h"
#include "qt_file_dialog_steps.h"

namespace {

using namespace converter_steps;
using namespace qt_file_dialog_steps;

// A DXF text as a peer writes it: each group a right-aligned code and its
// value, lines ended by CR LF.
class DxfText {
public:
    DxfText& operator()(int code, const std::string& value) {
        char head[16];
        std::snprintf(head, sizeof head, "%3d\r\n", code);
        text_ += head;
        text_ += value;
        text_ += "\r\n";
        return *this;
    }
    DxfText& operator()(int code, double value) {
        char number[64];
        std::snprintf(number, sizeof number, "%.6f", value);
        return (*this)(code, std::string(number));
    }
    DxfText& Point(int code, double x, double y) { return (*this)(code, x)(code + 10, y)(code + 20, 0.0); }
    DxfText& Line(const char* layer, double x1, double y1, double x2, double y2) {
        return (*this)(0, "LINE")(8, layer).Point(10, x1, y1).Point(11, x2, y2);
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// An R2000 drawing of another CAD program: a frame of lines, a circle and
// an arc on a red layer; a closed polyline with a round end and a Japanese
// title on a blue one; a block of a cross in a circle inserted twice, once
// scaled and turned. `extraLines` more lines fill a grid layer.
std::string PeerDxf(int extraLines = 0) {
    DxfText d;
    d(0, "SECTION")(2, "HEADER");
    d(9, "$ACADVER")(1, "AC1015");
    d(9, "$DWGCODEPAGE")(3, "ANSI_932");
    d(9, "$INSUNITS")(70, "4");
    d(9, "$EXTMIN").Point(10, 0, 0);
    d(9, "$EXTMAX").Point(10, 400, 280);
    d(9, "$LIMMIN")(10, 0.0)(20, 0.0);
    d(9, "$LIMMAX")(10, 420.0)(20, 297.0);
    d(0, "ENDSEC");

    d(0, "SECTION")(2, "TABLES");
    d(0, "TABLE")(2, "LTYPE")(70, "1");
    d(0, "LTYPE")(2, "CONTINUOUS")(70, "0")(3, "Solid line")(72, "65")(73, "0")(40, 0.0);
    d(0, "ENDTAB");
    d(0, "TABLE")(2, "LAYER")(70, "4");
    d(0, "LAYER")(2, "0")(70, "0")(62, "7")(6, "CONTINUOUS");
    d(0, "LAYER")(2, "WALLS")(70, "0")(62, "1")(6, "CONTINUOUS");
    d(0, "LAYER")(2, "NOTES")(70, "0")(62, "5")(6, "CONTINUOUS");
    d(0, "LAYER")(2, "GRID")(70, "0")(62, "3")(6, "CONTINUOUS");
    d(0, "ENDTAB");
    d(0, "ENDSEC");

    d(0, "SECTION")(2, "BLOCKS");
    d(0, "BLOCK")(8, "0")(2, "MARK")(70, "0").Point(10, 0, 0)(3, "MARK");
    d.Line("0", -8, 0, 8, 0);
    d.Line("0", 0, -8, 0, 8);
    d(0, "CIRCLE")(8, "0").Point(10, 0, 0)(40, 5.0);
    d(0, "ENDBLK")(8, "0");
    d(0, "ENDSEC");

    d(0, "SECTION")(2, "ENTITIES");
    d.Line("WALLS", 20, 20, 380, 20);
    d.Line("WALLS", 380, 20, 380, 260);
    d.Line("WALLS", 380, 260, 20, 260);
    d.Line("WALLS", 20, 260, 20, 20);
    d(0, "CIRCLE")(8, "WALLS").Point(10, 120, 140)(40, 50.0);
    d(0, "ARC")(8, "WALLS").Point(10, 280, 140)(40, 60.0)(50, 0.0)(51, 180.0);
    d(0, "LWPOLYLINE")(8, "NOTES")(90, "4")(70, "1");
    d(10, 200.0)(20, 40.0)(42, 0.0);
    d(10, 260.0)(20, 40.0)(42, 1.0);
    d(10, 260.0)(20, 80.0)(42, 0.0);
    d(10, 200.0)(20, 80.0)(42, 0.0);
    d(0, "TEXT")(8, "NOTES").Point(10, 40, 230)(40, 12.0)(1, "平面図 1/100");
    d(0, "INSERT")(8, "WALLS")(2, "MARK").Point(10, 60, 60);
    d(0, "INSERT")(8, "NOTES")(2, "MARK").Point(10, 340, 60)(41, 2.0)(42, 2.0)(50, 45.0);
    for (int i = 0; i < extraLines; ++i) {
        const double x = 20 + 360.0 * (i % 1000) / 1000;
        d.Line("GRID", x, 20, x, 260);
    }
    d(0, "ENDSEC");
    d(0, "EOF");
    return d.Text();
}

// The first paint of the peer's drawing with the box of its title covered
// in magenta (`title` gets the box): the title's glyphs depend on the
// fonts the system finds, the rest of the paint does not. The box is
// placed by the red frame of the drawing around it.
QImage WithoutTitle(const QImage& painted, QRect* title) {
    QImage image = painted.convertToFormat(QImage::Format_RGB32);
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & 0xFFFFFF) != 0xFF0000) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    *title = QRect();
    if (right < 0) return image;
    const int w = right - left;
    const int h = bottom - top;
    *title = QRect(left + w / 40, top + h / 20, w * 2 / 5, h / 8);
    QPainter(&image).fillRect(*title, Qt::magenta);
    return image;
}

// The pixels of `box` that are not the background's white.
int InkIn(const QImage& painted, const QRect& box) {
    const QImage image = painted.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
    }
    return n;
}

// Why an independent reader's checks did not run.
constexpr const char* kNoEzdxf =
    "ezdxf is not installed for /usr/bin/python3 (Debian's python3-ezdxf): its audit was skipped";
bool EzdxfThere() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// ezdxf's audit of a DXF file and the entities of its model space, as
// "errors=N" and "TYPE=n" lines; empty when ezdxf could not read it.

std::map<std::string, int> EzdxfReport(const std::string& dxf) {
    const std::string script = HomeDir() + "audit.py";
    const std::string report = HomeDir() + "audit.txt";
    std::ofstream(script) << "import sys, collections, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "auditor = doc.audit()\n"
                             "counts = collections.Counter(e.dxftype() for e in doc.modelspace())\n"
                             "with open(sys.argv[2], 'w') as out:\n"
                             "    out.write('errors %d\\n' % len(auditor.errors))\n"
                             "    for e in auditor.errors: out.write('error-%s 1\\n' % e.code)\n"
                             "    for k, v in sorted(counts.items()): out.write('%s %d\\n' % (k, v))\n";
    std::map<std::string, int> counts;
    const std::string command = "/usr/bin/python3 " + script + " '" + dxf + "' " + report;
    if (std::system(command.c_str()) != 0) return counts;
    std::ifstream in(report);
    std::string name;
    int n = 0;
    while (in >> name >> n) counts[name] = n;
    return counts;
}

class DxfEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        // The batch export's dialog template, as the program registers it.
        RegisterResourceModule(&korvo_dialogs_a);
    }
    void TearDown() override {
        UnregisterResourceModule(&korvo_dialogs_a);
        SetProgressCancelRule({});
        // The objects of a converted drawing live in memory of their own.
        store.EmptyDrawing();
        EndToEnd::TearDown();
    }
    // The peer's drawing at folder/`name`.dxf.
    std::string PeerFile(const std::string& name, int extraLines = 0) {
        const std::string path = folder + name + ".dxf";
        PutFile(path, PeerDxf(extraLines));
        return path;
    }
    static std::string Chgfile(const std::string& name) { return HomeDir() + "CHGFILE/" + name; }
    static int Circles() { return CSingleList::data.pos.count[kSingleCircles]; }

    // The window of the peer's drawing as its conversion opened it: its
    // path, caption, figures and first paint.
    void ExpectPeerDrawingShown(const std::string& name) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(LivePath(), Chgfile(name));
        EXPECT_EQ(Caption(LiveFrame()), Chgfile(name));
        EXPECT_TRUE(FileExists((Chgfile(name) + ".zem").c_str()));
        EXPECT_EQ(LiveLines(), 4) << "the frame; the polyline and the block are objects";
        EXPECT_EQ(Circles(), 2) << "the circle and the arc";
        const QImage painted = CQtWindowLayer::WindowPixels(LiveWindow());
        QRect title;
        const QImage compared = WithoutTitle(painted, &title);
        ASSERT_FALSE(title.isEmpty()) << "no red frame painted";
        EXPECT_GT(InkIn(painted, title), 30) << "the title is painted";
        EXPECT_TRUE(korvo_testing::MatchesGoldenImage(compared, KORVO_GOLDEN_DIR "/dxf_first_paint.png"));
    }
};

// The import command's file dialog: the peer's drawing converts into
// CHGFILE under its own name and opens in a window of its own, painted as
// the golden image shows it (the red frame, circle and arc, the blue
// polyline with its round end and title, the two inserted marks).
TEST_F(DxfEndToEnd, ImportOpensAPeersDrawingConvertedIntoChgfile) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int windows = CZemInfo::b_mdi.count;
    const std::string peer = PeerFile("peer-plan");
    ChooseInFileDialog(frame, 365, peer);
    ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    ExpectPeerDrawingShown("peer-plan");
}

// A ".dxf" dropped on the main window opens the same way.
TEST_F(DxfEndToEnd, DroppedDxfOpensConvertedIntoChgfile) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int windows = CZemInfo::b_mdi.count;
    DropFiles(frame, {PeerFile("peer-plan")});
    ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    ExpectPeerDrawingShown("peer-plan");
}

// A ".dxf" named on the command line of a second start is handed over to
// the running program, which opens it the same way.
TEST_F(DxfEndToEnd, DxfHandedOverByASecondStartOpensConvertedIntoChgfile) {
    ASSERT_NE(StartWithNewDrawing(), nullptr);
    const int windows = CZemInfo::b_mdi.count;
    const std::string messages = HomeDir() + "second_start_messages.txt";
    ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {QString::fromStdString(PeerFile("peer-plan"))}, messages), 0);
    ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    EXPECT_EQ(FileBytesOf(messages), "");
    ExpectPeerDrawingShown("peer-plan");
}

// "中止" pressed while the entities convert: no drawing is written into
// CHGFILE and no window opens; the drawing open before is unchanged, stays
// the live one and paints as before.
TEST_F(DxfEndToEnd, CancelledImportLeavesNoFileAndThePreviousDrawingLive) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(5);
    LiveFrame()->Invalidate();
    Pump();
    const QImage before = CQtWindowLayer::WindowPixels(LiveWindow());
    const std::string path = LivePath();
    const int windows = CZemInfo::b_mdi.count;

    bool pressed = false;
    SetProgressCancelRule([&pressed](const ProgressModel& m) {
        pressed = pressed || (m.message == "データを変換中" && m.pos >= 100);
        return pressed;
    });
    ChooseInFileDialog(frame, 365, PeerFile("big", 40000));
    ASSERT_TRUE(PumpFor(120, [&] { return pressed && !CDxfPort::Converting(); }));
    Pump();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_GE(beeps, 1) << "the cancel beeps";
    EXPECT_EQ(CZemInfo::b_mdi.count, windows);
    EXPECT_FALSE(FileExists((Chgfile("big") + ".zem").c_str()));
    EXPECT_EQ(NamesIn(HomeDir() + "CHGFILE"), std::vector<std::string>{});
    EXPECT_EQ(LivePath(), path);
    EXPECT_EQ(LiveLines(), 5);
    LiveFrame()->Invalidate();
    Pump();
    EXPECT_EQ(korvo_testing::DifferingPixels(CQtWindowLayer::WindowPixels(LiveWindow()), before), 0);
}

// A DXF file cut off in its ENTITIES after a group code, whose value is
// not in the file: the reader's reason, once, naming the user's file, and
// no window or CHGFILE drawing.
TEST_F(DxfEndToEnd, TruncatedDxfIsRefusedWithTheReadersReasonAndOpensNothing) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const int windows = CZemInfo::b_mdi.count;
    const std::string whole = PeerDxf();
    const std::string code = "\r\n  2\r\n";  // the block name's code of the first INSERT
    const size_t cut = whole.find(code, whole.find("INSERT", whole.find("ENTITIES"))) + code.size();
    const std::string damaged = folder + "cut.dxf";
    PutFile(damaged, whole.substr(0, cut));
    ChooseInFileDialog(frame, 365, damaged);
    ASSERT_TRUE(PumpFor(60, [&] { return !boxes.empty(); }));
    Pump();
    EXPECT_EQ(CZemInfo::b_mdi.count, windows);
    EXPECT_FALSE(FileExists((Chgfile("cut") + ".zem").c_str()));

    // The reason is the reader's own, as it gives it to any caller.
    ASSERT_EQ(boxes.size(), 1u);
    CDxfPort reader;
    EXPECT_EQ(reader.ReadFile(damaged.c_str(), (HomeDir() + "TEMP/cut.zem").c_str()), 0);
    EXPECT_FALSE(reader.Reason().empty());
    EXPECT_EQ(boxes[0], reader.Reason() + "\n" + damaged);
}

// The export command writes the live drawing as a DXF file that ezdxf
// audits clean with its figures in it, tells that the ellipse was left out,
// and opens again through the import with the same figures.
TEST_F(DxfEndToEnd, ExportWritesAFileAnIndependentReaderAuditsCleanAndThatOpensAgain) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    std::vector<LINE> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(listcommon::testing::MakeLine(0, -100, -60.0 + 40 * i, 100, -20.0 * i));
    const std::vector<CIRL> circles = {listcommon::testing::MakeCircle(0, 50, 20, 30),
                                       listcommon::testing::MakeCircle(0, -50, 20, 25, 0, 180)};
    DAEN ellipse{};
    ellipse.header.line_kind = 1;
    ellipse.x = 0;
    ellipse.y = -40;
    ellipse.axis_x = 40;
    ellipse.axis_y = 20;
    ellipse.start = 0;
    ellipse.end = 360;
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                                [&] { store.EofLine(); });
    zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                                [&] { store.EofCircle(); });
    zemfile_test::AppendToStore(kSingleEllipses, std::vector<DAEN>{ellipse},
                                [&](int32_t n, DAEN* r) { store.SaveEllipse(n, r); }, [&] { store.EofEllipse(); });

    const std::string dxf = folder + "saved.dxf";
    ChooseInFileDialog(frame, 366, dxf);
    ASSERT_TRUE(PumpFor(60, [&] { return !boxes.empty(); }));
    Pump();
    EXPECT_EQ(boxes, std::vector<std::string>{"楕円・楕円弧 1 個はDXFに書き出せないため省きました。"});
    ASSERT_TRUE(FileExists(dxf.c_str()));
    for (const std::string& name : NamesIn(HomeDir() + "TEMP")) {
        EXPECT_NE(name.rfind("_dxf", 0), 0u) << name << ": the live drawing's work copy is left";
    }

    if (std::system("command -v librecad >/dev/null 2>&1") == 0) {
        // dxf2pdf writes the PDF beside the drawing under its name; its "-o"
        // takes no value.
        const std::string pdf = folder + "saved.pdf";
        EXPECT_EQ(std::system(("librecad dxf2pdf '" + dxf + "' >/dev/null 2>&1").c_str()), 0);
        EXPECT_GT(FileBytesOf(pdf).size(), 0u);
    } else {
        std::cout << "LibreCAD is not installed: its dxf2pdf conversion was skipped\n";
    }

    // Back through the import: the same lines and circles in a window of
    // their own.
    boxes.clear();
    const int windows = CZemInfo::b_mdi.count;
    ChooseInFileDialog(frame, 365, dxf);
    ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }));
    Pump();
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(LivePath(), Chgfile("saved"));
    EXPECT_EQ(LiveLines(), 4);
    EXPECT_EQ(Circles(), 2);

    // Last, as it needs a reader of its own: the independent audit.
    if (!EzdxfThere()) GTEST_SKIP() << kNoEzdxf;
    const std::map<std::string, int> report = EzdxfReport(dxf);
    ASSERT_FALSE(report.empty()) << "ezdxf could not read " << dxf;
    EXPECT_EQ(report.at("errors"), 0);
    EXPECT_EQ(report.count("LINE") ? report.at("LINE") : 0, 4);
    EXPECT_EQ(report.count("CIRCLE") ? report.at("CIRCLE") : 0, 1);
    EXPECT_EQ(report.count("ARC") ? report.at("ARC") : 0, 1);
    EXPECT_EQ(report.count("ELLIPSE"), 0u);
}

// The batch export over three drawings of which one is damaged: two DXF
// files, the damaged drawing named at the end, the live drawing back.
TEST_F(DxfEndToEnd, BatchExportWritesTheReadableDrawingsAndNamesTheDamagedOne) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    Write("a");
    Lines(6);
    Write("b");
    PutFile(folder + "bad.zem", "Korvo-3D-Vr5.0 but nothing of a drawing");
    Lines(2);
    const std::string out = HomeDir() + "out/";
    CreateDirectories(out.c_str());

    AnswerNextDialog(CExchangeFiles::kTemplate, [&](CDialog& dialog) {
        static_cast<CFileDialog&>(dialog).GoToFolder(folder);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kAddAllId));
        static_cast<CFileDialog&>(dialog).GoToFolder(out);
        EXPECT_TRUE(PressDialogButton(dialog, CExchangeFiles::kChangeTargetId));
        EXPECT_TRUE(PressDialogButton(dialog, IDOK));
    });
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 379));
    ASSERT_TRUE(PumpFor(120, [&] { return !boxes.empty(); }));
    Pump();
    EXPECT_EQ(PendingDialogAnswers(), 0);
    EXPECT_EQ(NamesIn(out), (std::vector<std::string>{"a.dxf", "b.dxf"}));
    EXPECT_EQ(boxes, std::vector<std::string>{"1" + std::string(CExchangeFiles::kNotConvertedMessage) + "\n" + folder +
                                              "bad.zem"});
    EXPECT_EQ(LiveLines(), 2) << "the live drawing is back";
    if (!EzdxfThere()) GTEST_SKIP() << kNoEzdxf;
    for (const auto& [name, lines] : {std::pair<const char*, int>{"a.dxf", 3}, {"b.dxf", 6}}) {
        SCOPED_TRACE(name);
        const std::map<std::string, int> report = EzdxfReport(out + name);
        ASSERT_FALSE(report.empty());
        EXPECT_EQ(report.at("errors"), 0);
        EXPECT_EQ(report.count("LINE") ? report.at("LINE") : 0, lines);
    }
}

// An export into a folder that cannot take the file, read-only or full:
// the user is told the file and why, nothing is left there, and the writer
// answered 0.
TEST_F(DxfEndToEnd, ExportIntoAReadOnlyOrFullFolderIsToldAndLeavesNoFile) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(400);
    std::vector<int> results;
    const DrawingConverters::Reader write = Converters().dxf_from_native;
    Converters().dxf_from_native = [&results, write](const char* native, const char* dxf) {
        results.push_back(write(native, dxf));
        return results.back();
    };
    struct Row {
        const char* name;
        const char* options;
        bool readOnly;
    };
    for (const Row& row : {Row{"read-only", "size=1m", true}, Row{"full", "size=64k", false}}) {
        SCOPED_TRACE(row.name);
        const std::string place = HomeDir() + row.name + "/";
        MountedFolder mounted(place, row.options, row.readOnly);
        if (!mounted.Mounted()) GTEST_SKIP() << mounted.Why();
        std::vector<std::string> names;
        if (!row.readOnly) {
            // What is left of the disk, filled.
            std::ofstream filler(place + "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
            }
            names = {"filler"};
        }
        boxes.clear();
        results.clear();
        const std::string dxf = place + "plan.dxf";
        ChooseInFileDialog(frame, 366, dxf);
        ASSERT_TRUE(PumpFor(60, [&] { return !boxes.empty(); }));
        Pump();
        EXPECT_EQ(results, std::vector<int>{0});
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].rfind(std::string(CZemFile::kSaveFailedMessage) + "\n" + dxf, 0), 0u) << boxes[0];
        EXPECT_GT(boxes[0].size(), std::strlen(CZemFile::kSaveFailedMessage) + 1 + dxf.size() + 1)
            << "the writer's reason follows";
        EXPECT_EQ(NamesIn(place), names);
        EXPECT_EQ(LiveLines(), 400);
        if (!row.readOnly) std::remove((place + "filler").c_str());
    }
}

}  // namespace
