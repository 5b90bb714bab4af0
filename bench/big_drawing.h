// The large drawing of the open and save benchmarks: 5.0, 1,000,000 lines,
// 100,000 texts, 10,000 walls and 2,000 placed blocks, made once per run in
// the run's private home folder and saved there. A case holds the drawing
// in the stores only while it runs.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZemFile/ZemFile.h"
#include "bench_support.h"
#include "objset/objset.h"
#include "platform/home.h"
#include "wallset/wallset.h"
#include "zeminfo/native_header.h"
#include "zeminfo/zeminfo.h"

namespace big_drawing {

const int32_t kLines = bench::DrawingSize(1000000);
const int32_t kTexts = bench::DrawingSize(100000);
constexpr int kWalls = 10000;
constexpr int kPlacedBlocks = 2000;
constexpr const char* kStoreName = "ZemFileBench.1";

class Drawing : public CZemFile {
public:
    using CSingleList::EofLine;
    using CSingleList::EofWord;
    using CSingleList::SaveLine;
    using CSingleList::SaveWord;
};

inline std::string DrawingPath() { return HomeDir() + "TEMP/drawing.zem"; }

inline void AddLinesAndTexts(Drawing& drawing) {
    POS& pos = CSingleList::data.pos;
    for (int32_t i = 0; i < kLines; i += kPageRecords) {
        for (int k = 0; k < kPageRecords; ++k) {
            LINE& line = CSingleList::data.lines[k];
            line = bench::Line(i + k, 0, i + k + 10, 5);
            line.length = 11.18;
        }
        drawing.SaveLine(kPageRecords, CSingleList::data.lines);
        ++pos.page[kSingleLines];
    }
    pos.count[kSingleLines] = kLines;
    drawing.EofLine();
    for (int32_t i = 0; i < kTexts; i += kPageRecords) {
        for (int k = 0; k < kPageRecords; ++k) {
            S_WORD& word = CSingleList::data.words[k];
            word = S_WORD{};
            const double x = i + k;
            word.c1 = {x, 3};
            word.c2 = {x + 30, 3};
            word.c3 = {x + 30, 0};
            word.c4 = {x, 0};
            word.height = word.width = 3;
            std::snprintf(word.text, sizeof word.text, "text %d", static_cast<int>(i + k));
        }
        drawing.SaveWord(kPageRecords, CSingleList::data.words);
        ++pos.page[kSingleTexts];
    }
    pos.count[kSingleTexts] = kTexts;
    drawing.EofWord();
}

inline bool AddWalls() {
    for (int n = 0; n < kWalls; ++n) {
        const double x = n % 100 * 20.0, y = n / 100 * 20.0;
        B_WALL param{};
        std::strcpy(param.kind, "SRC");
        param.start = {x, y};
        param.end = {x + 10, y};
        param.thickness = 2;
        FRAME1 frame{};
        for (int side = 0; side < 2; ++side) {
            const double d = 1 + side * 0.5;
            frame.sides[side].lines[0] = bench::Line(x, y + d, x + 10, y + d);
            frame.sides[side].lines[1] = bench::Line(x, y - d, x + 10, y - d);
            frame.sides[side].lines[2] = bench::Line(x, y + d, x, y - d);
            frame.sides[side].lines[3] = bench::Line(x + 10, y + d, x + 10, y - d);
        }
        if (CWallList().MakeWall(&param, &frame) != 1) return false;
    }
    return true;
}

// A master of 20 lines and 4 circles, placed kPlacedBlocks times.
inline bool AddBlocks() {
    std::vector<LINE> lines;
    for (int k = 0; k < 20; ++k) lines.push_back(bench::Line(k, 0, k, 10));
    std::vector<CIRL> circles(4);
    for (int k = 0; k < 4; ++k) {
        circles[k].header.line_kind = 1;
        circles[k].x = 5 * k;
        circles[k].y = 5;
        circles[k].radius = 1;
    }
    OBJECT master{};
    std::strcpy(master.head.name, "UNIT");
    master.head.group = master.head.layer = master.head.line_kind = master.head.line_width = -1;
    master.head.colour = -1;
    master.head.x_scale = master.head.y_scale = 1;
    master.counts.line_count = 20;
    master.counts.circle_count = 4;
    master.lines = lines.data();
    master.circles = circles.data();
    if (CObjectList().AddMaster(&master) != 1) return false;
    for (int n = 0; n < kPlacedBlocks; ++n) {
        LINK link{};
        link.head = master.head;
        link.head.point = {n % 100 * 50.0, -1000 - n / 100 * 50.0};
        if (CObjectList().AddObject(&link) != 1) return false;
    }
    return true;
}

// The drawing, built and saved as DrawingPath() once per run, the store and
// the lists emptied again; false when it could not be had.
inline bool MakeDrawingFile() {
    static bool ready = false;
    if (ready) return true;
    bench::UsePrivateHome("korvo-zemfile");
    CZemInfo zem;
    if (!bench::WriteEmptyLayerSets()) return false;
    Drawing drawing;
    drawing.FreeMemory();
    if (drawing.AllocateMemory(kStoreName) == 1) {
        AddLinesAndTexts(drawing);
        if (!CSingleList::PagingFailed() && AddWalls() && AddBlocks()) {
            CZemInfo::b_mode.backup = 0;
            ready = drawing.WriteFile(DrawingPath().c_str(), kTag50, CZemInfo::_tbl) == 1;
        }
    }
    drawing.FreeMemory();
    return ready;
}

// The drawing file made and `drawing` read from it into a store sized as a
// fresh installation sizes it; false when it could not be had.
inline bool OpenDrawing(Drawing& drawing) {
    return MakeDrawingFile() && drawing.AllocateMemory(kStoreName) == 1 &&
           drawing.ReadFile(DrawingPath().c_str(), CZemInfo::_tbl) == 1;
}

}  // namespace big_drawing
