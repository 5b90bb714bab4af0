// The drawing named on the command line, which the start reads beside the
// main window's creation. Each case writes its drawing in a first run of the
// program, ends it, and starts the program again in this process with the
// drawing on the command line: the window, the store, the drawing table and
// the messages are those the open in the running program gives.
#include <cstddef>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "end_to_end_fixture.h"
#include "viewset/viewset.h"

namespace {

class CommandLineEndToEnd : public EndToEnd {
protected:
    // Ends the program, its windows and the stores with them.
    void EndTheProgram() {
        if (app.m_pMainWnd != nullptr) app.m_pMainWnd->DestroyWindow();
        app.m_pMainWnd = nullptr;
        app.ExitInstance();
        // What a new process starts from: no window records.
        for (BMDI_WND& record : CZemInfo::b_mdi.wnd) record.path[0] = '\0';
        CZemInfo::b_mdi.count = 0;
        boxes.clear();
    }

    // The settings' "windows open maximised", as the next start reads them.
    static void SetMaximisedSetting(uint8_t maximised) {
        std::string param;
        ASSERT_TRUE(HomePath("DATA\\init_param.dat", &param));
        std::string bytes = FileBytesOf(param);
        const size_t at = offsetof(TABLE_HEAD, drawing) + offsetof(DRAW_HEADER, maximised);
        ASSERT_GT(bytes.size(), at);
        bytes[at] = static_cast<char>(maximised);
        std::ofstream(param, std::ios::binary | std::ios::trunc) << bytes;
    }

    // What the open of the live drawing shows: the window's pixels, its
    // view, the display list's lines and how often it was collected and
    // painted.
    struct Shown {
        QImage pixels;
        RECT window{};
        MV_DSP move{};
        double f_dsp_x = 0, f_dsp_y = 0, x_rate = 0, y_rate = 0;
        std::vector<std::string> lines;
        long builds = 0;
        long paints = 0;
    };
    static Shown WhatIsShown(long builds_before, long paints_before) {
        Shown s;
        s.pixels = CQtWindowLayer::WindowPixels(LiveWindow());
        s.window = CZemInfo::WndRect;
        s.move = CZemInfo::Move;
        s.f_dsp_x = CZemInfo::f_dsp.x;
        s.f_dsp_y = CZemInfo::f_dsp.y;
        s.x_rate = CZemInfo::xRate[0];
        s.y_rate = CZemInfo::yRate[0];
        CDisplayList list;
        for (long i = 0; i < CDisplayList::data.count[kDspLines]; ++i) {
            LINE line{};
            if (list.GetLine(i, &line) != 1) break;
            s.lines.emplace_back(reinterpret_cast<const char*>(&line), sizeof line);
        }
        s.builds = CDisplayList::tally.builds - builds_before;
        s.paints = CDisplayList::tally.paints - paints_before;
        return s;
    }
};

// The drawing's header asks windows opened maximised where the settings do
// not (or the other way round): the new window follows the settings, as it
// does when the file is read after the window is made, and the table then
// holds what the file says.
TEST_F(CommandLineEndToEnd, TheDrawingOpensWithItsLinesInAWindowAsTheSettingsMakeIt) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    uint8_t& maximised = CZemInfo::_tbl->head.drawing.maximised;
    const uint8_t setting = maximised;
    maximised = setting == 1 ? 0 : 1;
    const std::string plan = Write("plan") + ".zem";
    maximised = setting;
    EndTheProgram();

    frame = Start({"korvo", plan.c_str()});
    ASSERT_NE(frame, nullptr);
    Pump();
    EXPECT_EQ(boxes, std::vector<std::string>{});
    ASSERT_EQ(CZemInfo::b_mdi.count, 1);
    EXPECT_EQ(LivePath(), folder + "plan");
    EXPECT_EQ(LiveLines(), 3);
    BOOL shownMaximised = FALSE;
    EXPECT_EQ(frame->MDIGetActive(&shownMaximised), LiveFrame());
    EXPECT_EQ(shownMaximised != FALSE, setting == 1);
    EXPECT_EQ(CZemInfo::_tbl->head.drawing.maximised, setting == 1 ? 0 : 1);
}

// A drawing read beside the start shows as the open of the drawing in the
// running program shows it: the window, its view, its lines and its pixels
// come out the same, maximised or not, with the scroll bars and the
// background of the settings where the drawing's differ (the window is made
// before the read there). Either way the open collects and paints once.
TEST_F(CommandLineEndToEnd, TheDrawingReadBesideTheStartShowsWhatTheOpenInTheProgramShows) {
    struct Case {
        const char* name;
        uint8_t maximised;    // the settings'
        uint8_t scroll_bars;  // the drawing's
        uint8_t background;   // the drawing's: 1 white, 0 black
    };
    const std::vector<Case> cases = {
        {"maximised", 1, 1, 1},
        {"bare", 1, 0, 1},
        {"black", 1, 1, 0},
        {"normal", 0, 1, 1},
        {"normal-bare-black", 0, 0, 0},
    };
    ASSERT_NE(StartWithNewDrawing(), nullptr);
    // Lines across the paper and beyond the window's right edge.
    Lines(900);
    for (const Case& c : cases) {
        CZemInfo::_tbl->head.drawing.scroll_bars = c.scroll_bars;
        CZemInfo::_tbl->head.drawing.background = c.background;
        Write(c.name);
    }
    EndTheProgram();
    for (const Case& c : cases) {
        SetMaximisedSetting(c.maximised);
        ASSERT_NE(Start(), nullptr) << c.name;
        long builds = CDisplayList::tally.builds;
        long paints = CDisplayList::tally.paints;
        ASSERT_EQ(CMainFrame::OpenDrawing(folder.c_str(), c.name), 1) << c.name;
        Pump();
        const Shown inProgram = WhatIsShown(builds, paints);
        EndTheProgram();

        const std::string file = folder + c.name + ".zem";
        builds = CDisplayList::tally.builds;
        paints = CDisplayList::tally.paints;
        ASSERT_NE(Start({"korvo", file.c_str()}), nullptr) << c.name;
        Pump();
        ASSERT_EQ(CZemInfo::b_mdi.count, 1) << c.name;
        const Shown fromCommandLine = WhatIsShown(builds, paints);
        EXPECT_EQ(boxes, std::vector<std::string>{}) << c.name;
        EXPECT_EQ(korvo_testing::DifferingPixels(fromCommandLine.pixels, inProgram.pixels), 0) << c.name;
        EXPECT_EQ(fromCommandLine.pixels.size(), inProgram.pixels.size()) << c.name;
        EXPECT_EQ(std::memcmp(&fromCommandLine.window, &inProgram.window, sizeof(RECT)), 0) << c.name;
        EXPECT_EQ(fromCommandLine.move.x, inProgram.move.x) << c.name;
        EXPECT_EQ(fromCommandLine.move.y, inProgram.move.y) << c.name;
        EXPECT_EQ(fromCommandLine.f_dsp_x, inProgram.f_dsp_x) << c.name;
        EXPECT_EQ(fromCommandLine.f_dsp_y, inProgram.f_dsp_y) << c.name;
        EXPECT_EQ(fromCommandLine.x_rate, inProgram.x_rate) << c.name;
        EXPECT_EQ(fromCommandLine.y_rate, inProgram.y_rate) << c.name;
        EXPECT_FALSE(inProgram.lines.empty()) << c.name;
        EXPECT_EQ(fromCommandLine.lines, inProgram.lines) << c.name;
        EXPECT_EQ(fromCommandLine.builds, 1) << c.name;
        EXPECT_EQ(inProgram.builds, 1) << c.name;
        EXPECT_EQ(fromCommandLine.paints, 1) << c.name;
        EXPECT_EQ(inProgram.paints, 1) << c.name;
        EndTheProgram();
    }
}

// A file the reader refuses, or none: the message the open in the running
// program gives for it, no window, and an empty store.
TEST_F(CommandLineEndToEnd, ARefusedDrawingGivesTheMessageOfTheOpenInTheProgramAndNoWindow) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Lines(3);
    const std::string whole = FileBytesOf(Write("whole") + ".zem");
    struct Refused {
        const char* name;
        std::string bytes;  // none: no file
    };
    const std::vector<Refused> cases = {
        {"cut", whole.substr(0, whole.size() - 89)},
        {"header", whole.substr(0, 300)},
        {"foreign", std::string(400, 'x')},
        {"missing", std::string()},
    };
    std::vector<std::vector<std::string>> inProgram;
    for (const Refused& c : cases) {
        if (!c.bytes.empty()) std::ofstream(folder + c.name + ".zem", std::ios::binary) << c.bytes;
        boxes.clear();
        EXPECT_EQ(CMainFrame::OpenDrawing(folder.c_str(), c.name), 0) << c.name;
        inProgram.push_back(boxes);
        EXPECT_EQ(inProgram.back().size(), 1u) << c.name;
    }
    EndTheProgram();

    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string file = folder + cases[i].name + ".zem";
        frame = Start({"korvo", file.c_str()});
        ASSERT_NE(frame, nullptr) << cases[i].name;
        Pump();
        EXPECT_EQ(boxes, inProgram[i]) << cases[i].name;
        EXPECT_EQ(CZemInfo::b_mdi.count, 0) << cases[i].name;
        EXPECT_EQ(LiveLines(), 0) << cases[i].name;
        // The next open reads a whole drawing as ever.
        EXPECT_EQ(CMainFrame::OpenDrawing(folder.c_str(), "whole"), 1) << cases[i].name;
        EXPECT_EQ(LiveLines(), 3) << cases[i].name;
        EndTheProgram();
    }
}

}  // namespace
