// The DXF writers as a whole: the sections in their order, the INSERTs of
// the blocks, the single figures kind by kind, the progress window, and a
// file that appears only when it was written to its end (a cancel, a failed
// write, a refused target or a failing source leave the previous file).
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_write_file.h"
#include "DxfPort/DxfPort.h"
#include "platform/clock.h"
#include "platform/progress.h"
#include "platform/ui.h"
#include "zemfiletest/drawing_fixture.h"

namespace dxfport {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* l : lines) text.append(l).append("\r\n");
    return text;
}

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void PutText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

H_FIG Head(int16_t layer = 0, int32_t colour = 0xFF) {
    H_FIG h{};
    h.layer = layer;
    h.colour = colour;
    return h;
}

LINE MakeLine(double x1, double y1, double x2, double y2) {
    LINE l{};
    l.header = Head();
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    return l;
}

CIRL MakeCircle(double x, double y, double r) {
    CIRL c{};
    c.header = Head();
    c.x = x;
    c.y = y;
    c.radius = r;
    return c;
}

S_WORD MakeText(const char* text, double x, double y, uint8_t flags = 0) {
    S_WORD w{};
    w.header.flags = flags;
    w.header.colour = 0xFF;
    const double n = static_cast<double>(std::strlen(text));
    w.c1 = {x, y + 3};
    w.c2 = {x + 3 * n, y + 3};
    w.c3 = {x + 3 * n, y};
    w.c4 = {x, y};
    w.height = 3;
    w.width = 3;
    std::strncpy(w.text, text, sizeof w.text - 1);
    return w;
}

// A drawing held in vectors, standing in for the two sources: every kind
// the single-figure pass reads, and a failure wherever a test wants one.
class FakeDrawing : public DxfDrawingSource {
public:
    FakeDrawing() {
        GROUP_REC g{};
        g.flags = 0x01;
        g.scale_x = g.scale_y = 1;
        groups.push_back(g);
        for (const char* name : {"", "WALL"}) {
            LAYER_REC l{};
            l.state = 1;
            std::strncpy(l.name, name, sizeof l.name - 1);
            layers.push_back(l);
        }
    }

    std::vector<GROUP_REC> groups;
    std::vector<LAYER_REC> layers;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;
    std::vector<DAEN> ellipses;
    std::vector<S_WORD> texts;
    std::vector<PILLAR> pillars;
    std::vector<WALL> walls;
    std::vector<OPEN> openings;
    std::vector<STAIR> stairs;
    std::vector<KUTAI> bodies;
    std::vector<MTEXT> mtexts;
    int images = 0;
    // The visit that fails ("ReadTable", "Walls", ...) and how often the
    // visits ran before it does.
    std::string failAt;
    int visitsBeforeFailing = 0;
    static constexpr const char* kDamaged = "図面ファイルが壊れています。";

    bool ReadTable(_TABLE* table) override {
        if (Failing("ReadTable")) return false;
        table->head = TABLE_HEAD{};
        table->head.groups = static_cast<int16_t>(groups.size());
        table->head.layers = static_cast<int16_t>(layers.size());
        std::memcpy(static_cast<void*>(table->group), groups.data(), groups.size() * sizeof(GROUP_REC));
        std::memcpy(static_cast<void*>(table->layer), layers.data(), layers.size() * sizeof(LAYER_REC));
        return true;
    }
    bool Points(const DxfVisit<PTDT>& v) override { return Walk("Points", points, v); }
    bool Lines(const DxfVisit<LINE>& v) override { return Walk("Lines", lines, v); }
    bool Circles(const DxfVisit<CIRL>& v) override { return Walk("Circles", circles, v); }
    bool Ellipses(const DxfVisit<DAEN>& v) override { return Walk("Ellipses", ellipses, v); }
    bool Texts(const DxfVisit<S_WORD>& v) override { return Walk("Texts", texts, v); }
    bool Grids(const DxfVisit<STREET>&) override { return true; }
    bool Steels(const DxfVisit<STEEL>&) override { return true; }
    bool ArcObjects(const DxfVisit<ARCOBJ>&) override { return true; }
    bool Signs(const DxfVisit<SIGN>&) override { return true; }
    bool Hatchings(const DxfVisit<HATCH>&) override { return true; }
    bool PlacedObjects(const DxfVisit<OBJECT>&) override { return true; }
    bool Measures(const DxfVisit<MEASURE>&) override { return true; }
    bool Splines(const DxfVisit<SPLN>&) override { return true; }
    bool Polylines(const DxfVisit<POLY>&) override { return true; }
    bool Labels(const DxfVisit<LABEL>&) override { return true; }
    bool Balloons(const DxfVisit<BALLOON>&) override { return true; }
    bool Contours(const DxfVisit<CONTOUR>&) override { return true; }
    bool Surveys(const DxfVisit<SURVEY>&) override { return true; }
    bool CrossSections(const DxfVisit<SECTION>&) override { return true; }
    bool PaperFrames(const DxfVisit<PAPER_FRAME>&) override { return true; }
    bool Rebars(const DxfVisit<RCBONE>&) override { return true; }
    bool RebarDimensions(const DxfVisit<RCBMSR>&) override { return true; }
    bool RebarMarks(const DxfVisit<RCBSIGN>&) override { return true; }
    bool Clothoids(const DxfVisit<CLOSOID>&) override { return true; }
    bool Roads(const DxfVisit<ROAD>&) override { return true; }
    bool Pillars(const DxfVisit<PILLAR>& v) override { return Walk("Pillars", pillars, v); }
    bool Walls(const DxfVisit<WALL>& v) override { return Walk("Walls", walls, v); }
    bool Openings(const DxfVisit<OPEN>& v) override { return Walk("Openings", openings, v); }
    bool Stairs(const DxfVisit<STAIR>& v) override { return Walk("Stairs", stairs, v); }
    bool Bodies(const DxfVisit<KUTAI>& v) override { return Walk("Bodies", bodies, v); }
    bool MultiTexts(const DxfVisit<MTEXT>& v) override { return Walk("MultiTexts", mtexts, v); }
    bool CountImages(int* count) override {
        if (Failing("CountImages")) return false;
        *count = images;
        return true;
    }
    bool Saved() const override { return false; }

private:
    bool Failing(const std::string& name) {
        if (failAt != name) return false;
        if (visitsBeforeFailing-- > 0) return false;
        Fail(kDamaged);
        return true;
    }
    template <typename Record>
    bool Walk(const char* name, const std::vector<Record>& records, const DxfVisit<Record>& visit) {
        if (Failing(name)) return false;
        for (const Record& r : records) {
            if (!visit(r)) return false;
        }
        return true;
    }
};

// A BLOCKS section standing in for the blocks writer: empty, and reporting
// the blocks a test gives as written.
DxfBlocksWriter GivenBlocks(std::vector<DxfWrittenBlock> given = {}) {
    return [given](DxfEntityOut& dxf, DxfDrawingSource&, const std::function<bool()>&,
                   std::vector<DxfWrittenBlock>* blocks) {
        dxf.out.Group(" 0", "SECTION");
        dxf.out.Group(" 2", "BLOCKS");
        dxf.out.Group(" 0", "ENDSEC");
        *blocks = given;
        return dxf.out.ok() ? 1 : 0;
    };
}

DxfWrittenBlock Block(DxfBlockKind kind, int index, const char* name, double x, double y, bool inserted = true) {
    DxfWrittenBlock b;
    b.kind = kind;
    b.index = index;
    b.name = name;
    b.base = {x, y};
    b.inserted = inserted;
    return b;
}

std::string Insert(const char* name, const char* x, const char* y, bool z = true) {
    std::string text = Lines({" 0", "INSERT", " 8", "0", " 2", name, " 10", x, " 20", y});
    if (z) text += Lines({" 30", "0.0"});
    return text;
}

const std::string kEnd = Lines({" 0", "ENDSEC", " 0", "EOF"});

// Every state the progress window went through, as a test reads it.
struct ProgressLog {
    std::vector<ProgressModel> states;
    std::function<bool(const ProgressModel&)> cancelWhen;
    DWORD ticks = 1000;
    // Each change moves the clock on, so every pump of the writer passes
    // and a cancel is seen at the next record; a frozen clock lets only the
    // first pump pass.
    explicit ProgressLog(bool frozen = false) {
        SetTickCountForTesting(ticks);
        SetProgressCancelRule([this, frozen](const ProgressModel& m) {
            states.push_back(m);
            if (!frozen) SetTickCountForTesting(ticks += 100);
            return cancelWhen && cancelWhen(m);
        });
    }
    ~ProgressLog() {
        SetProgressCancelRule({});
        SetTickCountForTesting(std::nullopt);
    }
    // The (message, position) steps, each once.
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const ProgressModel& m : states) {
            const std::string step = m.message + " " + std::to_string(m.pos) + "/" + std::to_string(m.range);
            if (steps.empty() || steps.back() != step) steps.push_back(step);
        }
        return steps;
    }
};

class DxfWriteFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearUiRecord();
        folder_ = listcommon::testing::TestFolder("dxf_write_file") + "/" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { ClearUiRecord(); }

    std::string PathOf(const std::string& name) const { return folder_ + "/" + name; }

    int Write(FakeDrawing& drawing, const std::string& path, DxfBlocksWriter blocks = GivenBlocks()) {
        DxfWriteRequest request;
        request.source = &drawing;
        request.dxfPath = path.c_str();
        request.shownPath = shown_.empty() ? path.c_str() : shown_.c_str();
        request.table = port_.b_tbl;
        request.buffer = CDxfPort::b_dxf;
        request.capacity = sizeof CDxfPort::b_dxf;
        request.blocks = std::move(blocks);
        return DxfWriteDrawing(request, &result_);
    }

    // The text of the ENTITIES section between its head and its end, the
    // file checked to end as a DXF file must.
    static std::string Entities(const std::string& file) {
        const std::string head = Lines({" 0", "SECTION", " 2", "ENTITIES"});
        const size_t at = file.find(head);
        EXPECT_NE(at, std::string::npos);
        EXPECT_GE(file.size(), kEnd.size());
        if (at == std::string::npos || file.size() < kEnd.size()) return std::string();
        EXPECT_EQ(file.substr(file.size() - kEnd.size()), kEnd);
        return file.substr(at + head.size(), file.size() - kEnd.size() - at - head.size());
    }

    // What the single-figure writers give for a figure on the fake table.
    template <typename Convert>
    std::string Converted(Convert convert) {
        FakeDrawing table;
        _TABLE tbl{};
        tbl.head.groups = static_cast<int16_t>(table.groups.size());
        tbl.head.layers = static_cast<int16_t>(table.layers.size());
        tbl.group = table.groups.data();
        tbl.layer = table.layers.data();
        const std::vector<std::string> names = DxfLayerNames(tbl);
        std::string text;
        std::vector<char> buffer(kDxfPieceBytes);
        CDxfOut out(buffer.data(), buffer.size(), [&text](const char* d, size_t n) {
            text.append(d, n);
            return true;
        });
        DxfEntityOut dxf{out, tbl, names};
        convert(dxf);
        out.Flush();
        return text;
    }
    std::string Entity(const LINE& l) {
        return Converted([&](DxfEntityOut& d) { Line_ZemdtToDxfdt(d, &l); });
    }
    std::string Entity(const CIRL& c) {
        return Converted([&](DxfEntityOut& d) { Cirl_ZemdtToDxfdt(d, &c); });
    }
    std::string Entity(const S_WORD& w) {
        return Converted([&](DxfEntityOut& d) { Word_ZemdtToDxfdt(d, &w); });
    }
    std::string Entity(const PTDT& p) {
        return Converted([&](DxfEntityOut& d) { Ptdt_ZemdtToDxfdt(d, &p); });
    }

    int Beeps() const {
        int n = 0;
        for (const UiRecordEntry& e : UiRecord()) n += e.kind == UiRecordEntry::Kind::kBeep;
        return n;
    }

    CDxfPort port_;
    DxfWriteResult result_;
    std::string shown_;
    std::string folder_;
};

// The HEADER and TABLES the fake table gives, with every line type.
std::string HeaderAndTables(FakeDrawing& drawing) {
    _TABLE tbl{};
    tbl.head.groups = static_cast<int16_t>(drawing.groups.size());
    tbl.head.layers = static_cast<int16_t>(drawing.layers.size());
    tbl.group = drawing.groups.data();
    tbl.layer = drawing.layers.data();
    std::string text;
    std::vector<char> buffer(kDxfPieceBytes);
    CDxfOut out(buffer.data(), buffer.size(), [&text](const char* d, size_t n) {
        text.append(d, n);
        return true;
    });
    DxfWriteHeader(out, tbl);
    DxfWriteTables(out, kDxfContinuous | kDxfDot | kDxfDashDot | kDxfDivide | kDxfHidden | kDxfPhantom,
                   DxfLayerNames(tbl));
    return text;
}

TEST_F(DxfWriteFileTest, EmptyDrawingGivesTheFourSectionsAndTheEnd) {
    FakeDrawing drawing;
    const std::string path = PathOf("empty.dxf");
    ProgressLog log;
    ASSERT_EQ(Write(drawing, path), 1);
    EXPECT_EQ(Slurp(path), HeaderAndTables(drawing) +
                               Lines({" 0", "SECTION", " 2", "BLOCKS", " 0", "ENDSEC", " 0", "SECTION", " 2",
                                      "ENTITIES", " 0", "ENDSEC", " 0", "EOF"}));
    EXPECT_EQ(result_.reason, "");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"empty.dxf"}) << "no spool or temporary is left";
    EXPECT_EQ(log.Steps(), (std::vector<std::string>{
                               " 0/100", " 0/7", "HEADERを設定 0/7", "HEADERを設定 1/7", "TABLESを設定 1/7",
                               "TABLESを設定 2/7", "BLOCKSを設定 2/7", "BLOCKSを設定 3/7", "ENTITIESを設定 3/7",
                               "ENTITIESを設定 4/7", "複合図形を設定 4/7", "複合図形を設定 5/7",
                               "シングルデータを設定 5/7", "シングルデータを設定 6/7", "シングルデータを設定 7/7",
                               "シングルデータを設定 0/0", "データを変換中 0/0", "変換終了 0/0"}))
        << ::testing::PrintToString(log.Steps());
}

// The INSERTs name the blocks as written, at their base points, in the
// ENTITIES order of kinds (which is not the BLOCKS order: architectural
// objects before steel), a kind's blocks in their written order; a
// painted hatching has no INSERT, a placed object's has no z.
TEST_F(DxfWriteFileTest, InsertsPlaceEveryWrittenBlockInTheOrderOfKinds) {
    const std::vector<DxfWrittenBlock> blocks = {
        Block(DxfBlockKind::kWord, 1, "WORD_1", 1, 2),
        Block(DxfBlockKind::kStreet, 0, "STREET_0", -500, -400.25),
        Block(DxfBlockKind::kSteel, 0, "STEEL_0", 300, 300),
        Block(DxfBlockKind::kArcObj, 0, "ARCOBJ_0", 0.1234567, 500),
        Block(DxfBlockKind::kHatch, 0, "HATCH_0", 210, 510),
        Block(DxfBlockKind::kHatch, 1, "HATCH_1", 0, 0, false),
        Block(DxfBlockKind::kHatch, 2, "HATCH_2", 5, 5),
        Block(DxfBlockKind::kObject, 0, "B1_0", 300, 500),
        Block(DxfBlockKind::kObject, 1, "B1_1", 350, 500),
        Block(DxfBlockKind::kRoad, 0, "ROAD_0", 0, 1100),
        Block(DxfBlockKind::kRoad, 1, "ROAD_1", 1e7, -1e-7),
        Block(DxfBlockKind::kClothoid, 0, "CLSD_0", 0, 1000),
        Block(DxfBlockKind::kSign, 0, "SIGN_0", std::nan(""), 0),
    };
    FakeDrawing drawing;
    const std::string path = PathOf("inserts.dxf");
    ASSERT_EQ(Write(drawing, path, GivenBlocks(blocks)), 1);
    EXPECT_EQ(Entities(Slurp(path)), Insert("WORD_1", "1.000000", "2.000000") +
                                         Insert("STREET_0", "-500.000000", "-400.250000") +
                                         Insert("ARCOBJ_0", "0.123457", "500.000000") +
                                         Insert("STEEL_0", "300.000000", "300.000000") +
                                         Insert("HATCH_0", "210.000000", "510.000000") +
                                         Insert("HATCH_2", "5.000000", "5.000000") +
                                         Insert("B1_0", "300.000000", "500.000000", false) +
                                         Insert("B1_1", "350.000000", "500.000000", false) +
                                         Insert("CLSD_0", "0.000000", "1000.000000") +
                                         Insert("ROAD_0", "0.000000", "1100.000000") +
                                         Insert("ROAD_1", "10000000.000000", "-0.000000"));
    EXPECT_EQ(result_.unwritable, 1) << "a base point that is no number places nothing";
}

// The single figures after the INSERTs, kind by kind: points, lines (the
// store's, then those of pillars, walls, openings with their sill, stairs
// and bodies), circles in the same order, texts without decoration, then
// the lines of the multi-line texts.
TEST_F(DxfWriteFileTest, SingleFiguresFollowKindByKindWithTheElementsAfterTheStore) {
    FakeDrawing drawing;
    PTDT point{};
    point.header = Head();
    point.x = 7;
    point.y = 8;
    point.size = 2;
    drawing.points = {point};
    drawing.lines = {MakeLine(0, 0, 10, 0), MakeLine(0, 1, 10, 1)};
    drawing.circles = {MakeCircle(50, 50, 5)};
    drawing.pillars.resize(1);
    drawing.pillars[0].line_count = 1;
    drawing.pillars[0].lines[0] = MakeLine(100, 0, 110, 0);
    drawing.pillars[0].circle_count = 1;
    drawing.pillars[0].circles[0] = MakeCircle(105, 5, 1);
    drawing.walls.resize(1);
    drawing.walls[0].line_count = 2;
    drawing.walls[0].lines[0] = MakeLine(200, 0, 210, 0);
    drawing.walls[0].lines[1] = MakeLine(200, 2, 210, 2);
    drawing.walls[0].circle_count = 1;
    drawing.walls[0].circles[0] = MakeCircle(200, 0, 2);
    drawing.walls[0].circles[0].start = 0;
    drawing.walls[0].circles[0].end = kPi / 2;
    drawing.openings.resize(2);
    drawing.openings[0].param.sill = 0;  // shows nothing
    drawing.openings[0].line_count = 1;
    drawing.openings[0].lines[0] = MakeLine(-1, -1, -2, -2);
    drawing.openings[0].circle_count = 1;
    drawing.openings[0].circles[0] = MakeCircle(-1, -1, 1);
    drawing.openings[1].param.sill = 1;
    drawing.openings[1].line_count = 1;
    drawing.openings[1].lines[0] = MakeLine(300, 0, 305, 0);
    std::vector<LINE> stairLines = {MakeLine(400, 0, 420, 0)};
    std::vector<CIRL> stairCircles = {MakeCircle(410, 10, 3)};
    STAIR stair{};
    stair.line_count = 1;
    stair.lines = stairLines.data();
    stair.circle_count = 1;
    stair.circles = stairCircles.data();
    drawing.stairs = {stair};
    drawing.bodies.resize(1);
    drawing.bodies[0].line_count = 1;
    drawing.bodies[0].lines[0] = MakeLine(500, 0, 520, 0);
    // A count beyond the record's slots is read no further than they go.
    drawing.bodies[0].circle_count = 100000;
    for (int i = 0; i < kElementFigures; ++i) drawing.bodies[0].circles[i] = MakeCircle(500 + i, 0, 1);
    drawing.texts = {MakeText("A", 0, 100), MakeText("B", 0, 110, kTextFrame), MakeText("C", 0, 120)};
    char body[] = "one\r\ntwo\r\nthree";
    MTEXT mtext{};
    mtext.head.header.colour = 0xFF;
    mtext.head.header.flags = kTextFrame;  // no block: every line is written all the same
    mtext.head.c1 = {600, 520};
    mtext.head.c2 = {630, 520};
    mtext.head.c3 = {630, 500};
    mtext.head.c4 = {600, 500};
    mtext.head.height = 3;
    mtext.head.width = 3;
    mtext.head.text_bytes = sizeof body - 1;
    mtext.text = body;
    drawing.mtexts = {mtext};

    const std::string path = PathOf("figures.dxf");
    ASSERT_EQ(Write(drawing, path, GivenBlocks({Block(DxfBlockKind::kWord, 1, "WORD_1", 0, 113)})), 1);

    std::string expected = Insert("WORD_1", "0.000000", "113.000000") + Entity(point);
    for (const LINE& l : drawing.lines) expected += Entity(l);
    expected += Entity(drawing.pillars[0].lines[0]) + Entity(drawing.walls[0].lines[0]) +
                Entity(drawing.walls[0].lines[1]) + Entity(drawing.openings[1].lines[0]) + Entity(stairLines[0]) +
                Entity(drawing.bodies[0].lines[0]);
    expected += Entity(drawing.circles[0]) + Entity(drawing.pillars[0].circles[0]) +
                Entity(drawing.walls[0].circles[0]) + Entity(stairCircles[0]);
    for (int i = 0; i < kElementFigures; ++i) expected += Entity(drawing.bodies[0].circles[i]);
    expected += Entity(drawing.texts[0]) + Entity(drawing.texts[2]);
    const CMtextList mtexts;
    ASSERT_EQ(mtexts.GetLineno(&mtext), 3);
    for (int j = 0; j < 3; ++j) {
        S_WORD line{};
        ASSERT_EQ(mtexts.GetStext(&mtext, j, &line), 1);
        expected += Entity(line);
    }
    const std::string entities = Entities(Slurp(path));
    EXPECT_EQ(entities, expected);
    EXPECT_NE(entities.find(Lines({" 1", "three"})), std::string::npos);
    EXPECT_NE(entities.find("ARC"), std::string::npos) << "the wall's arc is written as one";
}

// Ellipses and images are left out and counted; the ellipses move the bar
// all the same, the texts do not. The bar keeps its place in the new range
// until the first figure is converted.
TEST_F(DxfWriteFileTest, EllipsesMoveTheBarButAddNothing) {
    FakeDrawing drawing;
    drawing.lines = {MakeLine(0, 0, 1, 1)};
    drawing.ellipses.resize(2);
    for (DAEN& e : drawing.ellipses) {
        e.axis_x = 10;
        e.axis_y = 4;
    }
    drawing.texts = {MakeText("A", 0, 0)};
    drawing.images = 3;
    const std::string path = PathOf("ellipses.dxf");
    ProgressLog log;
    ASSERT_EQ(Write(drawing, path), 1);
    EXPECT_EQ(Entities(Slurp(path)), Entity(drawing.lines[0]) + Entity(drawing.texts[0]));
    EXPECT_EQ(result_.ellipses, 2);
    EXPECT_EQ(result_.images, 3);
    EXPECT_EQ(result_.unwritable, 0);
    const std::vector<std::string> steps = log.Steps();
    const std::vector<std::string> tail(steps.end() - 6, steps.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"シングルデータを設定 3/3", "データを変換中 3/3", "データを変換中 1/3",
                                              "データを変換中 2/3", "データを変換中 3/3", "変換終了 3/3"}))
        << ::testing::PrintToString(steps);
}

TEST_F(DxfWriteFileTest, FiguresThatAreNoNumberAreCountedNotWritten) {
    FakeDrawing drawing;
    drawing.lines = {MakeLine(0, 0, std::numeric_limits<double>::infinity(), 1), MakeLine(0, 0, 1, 1)};
    drawing.walls.resize(1);
    drawing.walls[0].circle_count = 1;
    drawing.walls[0].circles[0] = MakeCircle(std::nan(""), 0, 1);
    const std::string path = PathOf("nan.dxf");
    ASSERT_EQ(Write(drawing, path), 1);
    const std::string file = Slurp(path);
    EXPECT_EQ(Entities(file), Entity(drawing.lines[1]));
    EXPECT_EQ(file.find("nan"), std::string::npos);
    EXPECT_EQ(file.find("inf"), std::string::npos);
    EXPECT_EQ(result_.unwritable, 2);
}

TEST_F(DxfWriteFileTest, TheWindowShowsTheNameItIsGiven) {
    FakeDrawing drawing;
    shown_ = "/home/user/plan.zem";
    ProgressLog log;
    ASSERT_EQ(Write(drawing, PathOf("shown.dxf")), 1);
    ASSERT_FALSE(log.states.empty());
    EXPECT_EQ(log.states.back().fileName, shown_);
}

// Every way a write can stop leaves no new file and the previous one as it
// was, and answers 0: a cancel in any pass (with a beep and no reason), a
// source that fails (its reason), in every phase that reads it.
TEST_F(DxfWriteFileTest, AStoppedWriteLeavesThePreviousFile) {
    struct Case {
        const char* name;
        std::function<bool(const ProgressModel&)> cancelWhen;
        const char* failAt;
        int visitsBeforeFailing;
        bool frozenClock = false;
    };
    auto at = [](const char* message, int pos) {
        return [message, pos](const ProgressModel& m) { return m.message == message && m.pos == pos; };
    };
    const Case cases[] = {
        {"cancel while the INSERTs are written", at("複合図形を設定", 4), "", 0},
        {"cancel while the figures are counted", at("シングルデータを設定", 5), "", 0},
        {"cancel in the conversion pass", at("データを変換中", 2), "", 0},
        // Pressed while no pump passed any more: the last one before the
        // file is put in place sees it.
        {"cancel that only the last pump sees", at("データを変換中", 2), "", 0, true},
        {"the table cannot be read", {}, "ReadTable", 0},
        {"the lines fail while counted", {}, "Lines", 0},
        {"the lines fail while converted", {}, "Lines", 1},
        {"the walls fail while their circles are converted", {}, "Walls", 2},
        {"the multi-line texts fail at the end", {}, "MultiTexts", 1},
        {"the images cannot be counted", {}, "CountImages", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDrawing drawing;
        for (int i = 0; i < 30; ++i) drawing.lines.push_back(MakeLine(i, 0, i, 10));
        for (int i = 0; i < 30; ++i) drawing.circles.push_back(MakeCircle(i, 0, 1));
        drawing.walls.resize(1);
        drawing.walls[0].circle_count = 1;
        drawing.walls[0].circles[0] = MakeCircle(0, 0, 2);
        char body[] = "one";
        MTEXT mtext{};
        mtext.head.text_bytes = 3;
        mtext.text = body;
        drawing.mtexts = {mtext};
        drawing.failAt = c.failAt;
        drawing.visitsBeforeFailing = c.visitsBeforeFailing;
        const std::string path = PathOf("stopped.dxf");
        PutText(path, "the previous file");
        ClearUiRecord();
        int answer = -1;
        {
            ProgressLog log(c.frozenClock);
            log.cancelWhen = c.cancelWhen;
            answer = Write(drawing, path, GivenBlocks({Block(DxfBlockKind::kWord, 0, "WORD_0", 0, 0),
                                                       Block(DxfBlockKind::kStreet, 0, "STREET_0", 0, 0)}));
            if (c.cancelWhen) {
                // The cancel is seen at the next record, not at the end.
                int last = 0;
                for (const ProgressModel& m : log.states)
                    if (m.message == "データを変換中") last = m.pos;
                if (std::string(c.name) == "cancel in the conversion pass") {
                    EXPECT_EQ(last, 2);
                }
                for (const ProgressModel& m : log.states) EXPECT_NE(m.message, "変換終了");
            }
        }
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(Slurp(path), "the previous file");
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"stopped.dxf"});
        if (c.cancelWhen) {
            EXPECT_EQ(result_.reason, "");
            EXPECT_EQ(Beeps(), 1);
        } else {
            EXPECT_EQ(result_.reason, FakeDrawing::kDamaged);
            EXPECT_EQ(Beeps(), 0);
        }
    }
}

// A target that cannot be written: the reason names the cause, nothing is
// left in the folder, a previous file stays.
TEST_F(DxfWriteFileTest, ATargetThatCannotBeWrittenIsRefused) {
    FakeDrawing drawing;
    for (int i = 0; i < 3000; ++i) drawing.lines.push_back(MakeLine(i, 0, i, 10));

    // In a folder that does not exist.
    EXPECT_EQ(Write(drawing, PathOf("missing/plan.dxf")), 0);
    EXPECT_EQ(result_.reason, "保存先のフォルダがありません。");
    EXPECT_TRUE(FolderEntries(folder_).empty());

    // Over a file marked read-only.
    const std::string kept = PathOf("kept.dxf");
    PutText(kept, "kept");
    ASSERT_EQ(chmod(kept.c_str(), 0444), 0);
    EXPECT_EQ(Write(drawing, kept), 0);
    EXPECT_EQ(result_.reason, "ファイルが読み取り専用に設定されています。");
    EXPECT_EQ(Slurp(kept), "kept");
    EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"kept.dxf"});
    ASSERT_EQ(chmod(kept.c_str(), 0644), 0);
    std::remove(kept.c_str());

    // A disk that fills: the file may grow no further than a limit, in the
    // HEADER and in the middle of the entities.
    const std::string path = PathOf("full.dxf");
    PutText(path, "the previous file");
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    for (const rlim_t limit : {rlim_t{100}, rlim_t{150000}}) {
        SCOPED_TRACE(limit);
        struct rlimit small = saved;
        small.rlim_cur = limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const int answer = Write(drawing, path);
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(result_.reason, "ディスクの空き領域が足りません。");
        EXPECT_EQ(Slurp(path), "the previous file");
        EXPECT_EQ(FolderEntries(folder_), std::vector<std::string>{"full.dxf"});
    }
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(Write(drawing, path), 1) << "with room the same write goes through";
    EXPECT_GT(Slurp(path).size(), 150000u);

}

TEST_F(DxfWriteFileTest, AFolderThatMayNotBeWrittenToIsRefused) {
    if (geteuid() == 0) GTEST_SKIP() << "run as root: a read-only folder does not stop root's writes";
    FakeDrawing drawing;
    const std::string locked = PathOf("locked");
    std::filesystem::create_directories(locked);
    ASSERT_EQ(chmod(locked.c_str(), 0555), 0);
    EXPECT_EQ(Write(drawing, locked + "/plan.dxf"), 0);
    EXPECT_EQ(result_.reason, "アクセスが拒否されました。");
    EXPECT_TRUE(FolderEntries(locked).empty());
    chmod(locked.c_str(), 0755);
}

}  // namespace
}  // namespace dxfport
