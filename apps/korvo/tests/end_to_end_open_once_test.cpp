// An open collects its drawing into the display list once and paints the
// window once, whichever format the drawing came in: a second collection
// or paint of a large drawing is as long again as the first, and nothing
// in the window shows it. Each case runs in a process of its own.
#include "DxfPort/DxfPort.h"
#include "SxfPort/SxfPortBase.h"
#include "converter_steps.h"
#include "end_to_end_fixture.h"
#include "viewset/viewset.h"

namespace end_to_end_open_once_test {

namespace {

using converter_steps::ChooseInFileDialog;
using converter_steps::PumpFor;

struct Format {
    const char* name;
    int save;           // the command that writes the live drawing in it; 0 for the native file
    const char* typed;  // what the user types into the save dialog, after the folder
    const char* file;   // the file it writes
    int open;           // the command that opens it; 0 for a second start given the file
};

// Each foreign file under a name of its own: they all convert into CHGFILE
// under their names, and a drawing already open is not opened again.
constexpr Format kFormats[] = {
    {"native", 0, "", "plan.zem", 0},
    {"JWC", 369, "plan-jwc.jwc", "plan-jwc.jwc", 368},
    {"DXF", 366, "plan-dxf.dxf", "plan-dxf.dxf", 365},
    {"P21", 373, "plan-p21", "plan-p21.p21", 372},
    {"SFC", 375, "plan-sfc", "plan-sfc.sfc", 374},
};

class OpenOnceEndToEnd : public ConvertingEndToEnd {};

// A drawing of lines and circles saved in every format the program writes,
// then each file opened as a user opens it (the native one named to a
// second start, the others through their import command's file dialog):
// one collection and one paint per open, the drawing in the window it
// opened. A maximised window grows after it was made: its resize must not
// collect and paint the drawing a second time.
TEST_F(OpenOnceEndToEnd, EachFormatOpensWithOneCollectionAndOnePaint) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    std::vector<LINE> lines;
    for (int i = 0; i < 4; ++i) lines.push_back(listcommon::testing::MakeLine(0, -100, -60.0 + 40 * i, 100, -20.0 * i));
    const std::vector<CIRL> circles = {listcommon::testing::MakeCircle(0, 50, 20, 30)};
    zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t n, LINE* r) { store.SaveLine(n, r); },
                                [&] { store.EofLine(); });
    zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t n, CIRL* r) { store.SaveCircle(n, r); },
                                [&] { store.EofCircle(); });
    Write("plan");
    for (const Format& f : kFormats) {
        if (f.save == 0) continue;
        SCOPED_TRACE(f.name);
        const std::string written = folder + f.file;
        ChooseInFileDialog(frame, f.save, folder + f.typed);
        ASSERT_TRUE(PumpFor(60, [&] {
            return FileExists(written.c_str()) && !CDxfPort::Converting() && !CSxfPortBase::Converting();
        }));
        Pump();
    }
    boxes.clear();

    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        const int windows = CZemInfo::b_mdi.count;
        const CDisplayList::Tally before = CDisplayList::tally;
        if (f.open == 0) {
            const std::string messages = HomeDir() + "second_start_messages.txt";
            ASSERT_EQ(RunProgram(KORVO_EXECUTABLE, {QString::fromStdString(folder + f.file)}, messages), 0);
        } else {
            ChooseInFileDialog(frame, f.open, folder + f.file);
        }
        ASSERT_TRUE(PumpFor(60, [&] { return CZemInfo::b_mdi.count == windows + 1; }))
            << (boxes.empty() ? std::string("no window opened") : boxes.front());
        Pump();
        EXPECT_TRUE(boxes.empty()) << boxes.front();
        EXPECT_EQ(LiveLines(), 4);
        EXPECT_EQ(CSingleList::data.pos.count[kSingleCircles], 1);
        EXPECT_EQ(CDisplayList::tally.builds - before.builds, 1) << "collections of the display list";
        EXPECT_EQ(CDisplayList::tally.paints - before.paints, 1) << "paints of the window";
        boxes.clear();
    }
}

}  // namespace

}  // namespace end_to_end_open_once_test
