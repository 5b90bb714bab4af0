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
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "../src/dxf_write_file.h"
#include "DxfPort/DxfPort.h"
#include "geomkit/geometry.h"
#include "platform/clock.h"
#include "platform/progress.h"
#include "platform/ui.h"
#include "zemfiletest/drawing_fixture.h"

namespace dxfport {
namespace dxf_write_file_test {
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
    // Called before each record is handed out; the lines handed out.
    std::function<void()> onRecord;
    int linesVisited = 0;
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
    bool PlacedBlocks(const DxfVisit<DxfPlacedBlock>&) override { return true; }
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
            if (onRecord) onRecord();
            if constexpr (std::is_same_v<Record, LINE>) ++linesVisited;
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
        int linesVisited = -1;  // of the store's lines, when it matters
        bool frozenClock = false;
    };
    auto at = [](const char* message, int pos) {
        return [message, pos](const ProgressModel& m) { return m.message == message && m.pos == pos; };
    };
    const Case cases[] = {
        // The press is seen at the first record after it: the count visits
        // the 30 lines once, the conversion once more.
        {"cancel while the INSERTs are written", at("複合図形を設定", 4), "", 0, 0},
        {"cancel while the figures are counted", at("シングルデータを設定", 5), "", 0, 1},
        {"cancel in the conversion pass", at("データを変換中", 2), "", 0, 33},
        // Pressed while no pump passed any more: the last one before the
        // file is put in place sees it.
        {"cancel that only the last pump sees", at("データを変換中", 2), "", 0, 60, true},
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
        DWORD ticks = 100000;
        // Time passes with every record, so that every pump of the writer
        // passes, unless the clock is frozen.
        if (!c.frozenClock) drawing.onRecord = [&ticks] { SetTickCountForTesting(ticks += 100); };
        const std::string path = PathOf("stopped.dxf");
        PutText(path, "the previous file");
        ClearUiRecord();
        int answer = -1;
        {
            ProgressLog log(c.frozenClock);
            log.cancelWhen = c.cancelWhen;
            answer = Write(drawing, path, GivenBlocks({Block(DxfBlockKind::kWord, 0, "WORD_0", 0, 0),
                                                       Block(DxfBlockKind::kStreet, 0, "STREET_0", 0, 0)}));
            for (const ProgressModel& m : log.states) EXPECT_NE(m.message, "変換終了");
        }
        if (c.linesVisited >= 0) {
            EXPECT_EQ(drawing.linesVisited, c.linesVisited);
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


// ---------------------------------------------------------------- the real sources

// One entity of a section as a peer reads it: its type and its groups.
struct ReadEntity {
    std::string type;
    std::vector<std::pair<std::string, std::string>> groups;
    std::string Get(const char* code) const {
        for (const auto& g : groups)
            if (g.first == code) return g.second;
        return std::string();
    }
};

// The entities of one section of a written file, by their group code 0.
std::vector<ReadEntity> SectionEntities(const std::string& file, const char* section) {
    std::vector<std::pair<std::string, std::string>> pairs;
    size_t at = 0;
    auto next = [&](std::string* line) {
        const size_t end = file.find("\r\n", at);
        if (end == std::string::npos) return false;
        *line = file.substr(at, end - at);
        at = end + 2;
        return true;
    };
    std::string code, value;
    while (next(&code) && next(&value)) {
        code.erase(0, code.find_first_not_of(' '));
        pairs.emplace_back(code, value);
    }
    std::vector<ReadEntity> entities;
    bool inside = false;
    for (size_t i = 0; i < pairs.size(); ++i) {
        const auto& [c, v] = pairs[i];
        if (!inside) {
            inside = c == "0" && v == "SECTION" && i + 1 < pairs.size() && pairs[i + 1].second == section;
            if (inside) ++i;
            continue;
        }
        if (c == "0" && v == "ENDSEC") break;
        if (c == "0") {
            entities.push_back(ReadEntity{v, {}});
        } else if (!entities.empty()) {
            entities.back().groups.emplace_back(c, v);
        }
    }
    return entities;
}

std::vector<std::string> Placed(const std::string& file) {
    std::vector<std::string> names;
    for (const ReadEntity& e : SectionEntities(file, "ENTITIES"))
        if (e.type == "INSERT") names.push_back(e.Get("2"));
    return names;
}

bool HasEzdxf() { return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0; }

// Runs a script of ezdxf over `dxf` and answers what it printed.
std::string Ezdxf(const std::string& dxf, const std::string& body) {
    const std::string base = testing::TempDir() + "dxf_write_file_" + std::to_string(getpid());
    const std::string script = base + ".py", report = base + ".txt";
    std::ofstream(script, std::ios::binary) << "import sys, ezdxf\n"
                                               "doc = ezdxf.readfile(sys.argv[1])\n"
                                               "out = open(sys.argv[2], 'w')\n"
                                            << body;
    const int rc = std::system(("/usr/bin/python3 " + script + " '" + dxf + "' " + report).c_str());
    const std::string got = Slurp(report);
    std::remove(script.c_str());
    std::remove(report.c_str());
    EXPECT_EQ(rc, 0) << got;
    return got;
}

// The audit of a written file by ezdxf, and every INSERT checked against
// the block it names: the block exists and, for a block placed once (the
// drawings audited place their shared blocks at least twice), its base
// point is the INSERT's point. Prints "errors n", the count of each
// modelspace type and "inserts n bad m".
const char kAuditScript[] =
    "auditor = doc.audit()\n"
    "out.write('errors %d\\n' % len(auditor.errors))\n"
    "msp = doc.modelspace()\n"
    "kinds = {}\n"
    "for e in msp: kinds[e.dxftype()] = kinds.get(e.dxftype(), 0) + 1\n"
    "for k in sorted(kinds): out.write('%s %d\\n' % (k, kinds[k]))\n"
    "bad = 0\n"
    "inserts = msp.query('INSERT')\n"
    "uses = {}\n"
    "for i in inserts: uses[i.dxf.name] = uses.get(i.dxf.name, 0) + 1\n"
    "for i in inserts:\n"
    "    b = doc.blocks.get(i.dxf.name)\n"
    "    if b is None or (uses[i.dxf.name] == 1 and (b.block.dxf.base_point - i.dxf.insert).magnitude > 1e-6):\n"
    "        bad += 1\n"
    "out.write('inserts %d bad %d\\n' % (len(inserts), bad))\n";

class DxfWriteDrawingTest : public zemfile_test::DrawingTest {
protected:
    // The cases change the drawing table's layers, and a read back changes
    // all of it: it is given back as it was.
    void SetUp() override {
        zemfile_test::DrawingTest::SetUp();
        head_ = CZemInfo::_tbl->head;
        groups_.assign(CZemInfo::_tbl->group, CZemInfo::_tbl->group + std::max<int>(head_.groups, 0));
        layers_.assign(CZemInfo::_tbl->layer, CZemInfo::_tbl->layer + std::max<int>(head_.layers, 0));
    }
    void TearDown() override {
        ClearUiRecord();
        CZemInfo info;
        CZemInfo::_tbl->head = head_;
        ASSERT_EQ(info.AllocLocalMemory1(), 1);
        ASSERT_EQ(info.AllocLocalMemory2(), 1);
        std::copy(groups_.begin(), groups_.end(), CZemInfo::_tbl->group);
        std::copy(layers_.begin(), layers_.end(), CZemInfo::_tbl->layer);
        zemfile_test::DrawingTest::TearDown();
    }
    std::string Folder() const { return listcommon::testing::TestFolder("dxf_write_drawing"); }
    std::string Dxf(const std::string& name) const { return Folder() + "/" + name + ".dxf"; }
    // The live drawing saved as a 5.0 file.
    std::string Saved(const std::string& name) {
        const std::string path = Folder() + "/" + name + ".zem";
        EXPECT_EQ(file.WriteFile(path.c_str(), kTag50, CZemInfo::_tbl), 1);
        return path;
    }
    std::string WriteLoaded(const std::string& name) {
        const std::string path = Dxf(name);
        EXPECT_EQ(port.WriteFile(path.c_str()), 1) << port.Reason();
        return Slurp(path);
    }
    std::string WriteSaved(const std::string& name) {
        const std::string zem = Saved(name);
        const std::string path = Dxf(name + "_saved");
        EXPECT_EQ(port.WriteFile(zem.c_str(), path.c_str()), 1) << port.Reason();
        return Slurp(path);
    }

    static void AddHatching(int32_t pattern, double x) {
        LINE boundary[4];
        zemfile_test::Rectangle(boundary, x, 0, x + 20, 20);
        LINE pattern_lines[1] = {listcommon::testing::MakeLine(0, x, 10, x + 20, 10)};
        HATCH hatch{};
        hatch.head.pattern = pattern;
        hatch.loops.loop_count = 1;
        hatch.boundary_line_count = 4;
        hatch.boundary_lines = boundary;
        hatch.line_count = 1;
        hatch.lines = pattern_lines;
        ASSERT_EQ(CHatchingList().MakeHatching(&hatch), 1);
    }
    static void AddRoad(double y) {
        DPT centre[2] = {{0, y}, {200, y}};
        POLY centreLine{};
        centreLine.header.line_kind = 1;
        centreLine.count = 2;
        centreLine.points = centre;
        ROAD road{};
        road.head.header.line_kind = 1;
        road.head.pitch = 20;
        road.head.start = {0, y};
        road.head.end = {200, y};
        road.centre_length = 200;
        road.polyline_count = 1;
        road.polylines = &centreLine;
        ASSERT_EQ(CRouteList().MakeRoad(&road), 1);
    }

    CDxfPort port;

private:
    TABLE_HEAD head_{};
    std::vector<GROUP_REC> groups_;
    std::vector<LAYER_REC> layers_;
};

// A drawing of every kind gives the same file from the loaded lists and
// from its saved 5.0 file; the saved file's window shows the native path.
TEST_F(DxfWriteDrawingTest, LoadedDrawingAndItsSavedFileGiveTheSameBytes) {
    CZemInfo info;
    CZemInfo::_tbl->head.layers = 3;
    ASSERT_EQ(info.AllocLocalMemory2(), 1);
    for (int i = 0; i < 3; ++i) std::memset(&CZemInfo::_tbl->layer[i], 0, sizeof(LAYER_REC));
    std::strcpy(CZemInfo::_tbl->layer[1].name, "壁");
    std::strcpy(CZemInfo::_tbl->layer[2].name, "WALL");
    BuildEveryKind();
    const std::string loaded = WriteLoaded("every_kind");
    const CDxfPort::LeftOut loadedLeftOut = port.LeftOutOfLastWrite();
    const std::string zem = Saved("every_kind");
    const std::string path = Dxf("every_kind_saved");
    std::string shown;
    {
        ProgressLog log;
        EXPECT_EQ(port.WriteFile(zem.c_str(), path.c_str()), 1) << port.Reason();
        ASSERT_FALSE(log.states.empty());
        shown = log.states.back().fileName;
    }
    EXPECT_EQ(shown, zem);
    const std::string saved = Slurp(path);
    EXPECT_GT(loaded.size(), 10000u);
    EXPECT_TRUE(saved == loaded) << "the two forms differ";
    EXPECT_NE(loaded.find(Lines({" 2", "壁"})), std::string::npos) << "the layers are named";
    EXPECT_EQ(port.LeftOutOfLastWrite().ellipses, loadedLeftOut.ellipses);
    EXPECT_GE(loadedLeftOut.ellipses, 1);
    EXPECT_EQ(loadedLeftOut.images, 1);
    EXPECT_EQ(port.LeftOutOfLastWrite().images, 1);
    EXPECT_EQ(port.LeftOutOfLastWrite().unwritable, loadedLeftOut.unwritable);
    EXPECT_EQ(port.Reason(), "");
}

// Blocks of a line, a text, a label and a balloon placed mirrored, turned
// and scaled, with and without overrides of their look: the loaded drawing
// and its saved file write the same bytes, the texts of mirrored
// placements (the label's and the balloon's among them) and the layer of
// the balloon's circle included.
TEST_F(DxfWriteDrawingTest, PlacedBlocksGiveTheSameBytesBothWays) {
    using listcommon::testing::MakeLine;
    struct Placement {
        const char* what;
        double x, y, xs, ys, angle;
        int16_t lineKind, layer;
        int32_t colour;
    };
    const Placement placements[] = {
        {"plain", 100, 0, 1, 1, 0, -1, -1, -1},
        {"mirrored in y", 200, 0, 1, -1, 0, -1, -1, -1},
        {"mirrored in x", 300, 0, -1, 1, 0, -1, -1, -1},
        {"mirrored in both", 400, 0, -1, -1, 0, -1, -1, -1},
        {"mirrored and turned", 500, 0, 2, -0.5, 0.5, -1, -1, -1},
        {"mirrored, turned, on another layer", 550, 40, -1, 1, 0.5, 2, 2, -1},
        {"turned with its look overridden", 600, 0, 1.5, 1.5, 1.25, 4, -1, 0x0000FF},
    };
    for (const Placement& pl : placements) {
        file.EmptyDrawing();
        CZemInfo::_tbl->head.layers = 3;
        for (int i = 0; i < 3; ++i) std::memset(&CZemInfo::_tbl->layer[i], 0, sizeof(LAYER_REC));
        std::strcpy(CZemInfo::_tbl->layer[1].name, "0");
        std::strcpy(CZemInfo::_tbl->layer[2].name, "文字");
        LINE lines[1] = {MakeLine(0, 0, 0, 20, 0)};
        S_WORD texts[1] = {zemfile_test::Word("ABC", 2, 8)};
        texts[0].header.flags = 0;
        OBJECT master{};
        std::strcpy(master.head.name, "M");
        master.head.group = master.head.layer = master.head.line_kind = master.head.line_width = -1;
        master.head.colour = -1;
        master.head.x_scale = master.head.y_scale = 1;
        master.counts.line_count = 1;
        master.lines = lines;
        master.counts.text_count = 1;
        master.texts = texts;
        // A hatching keeps its outline's own look in every placement.
        LINE outline[4];
        zemfile_test::Rectangle(outline, 0, 0, 10, 10);
        HATCH hatch{};
        hatch.head.pattern = 1;
        hatch.loops.loop_count = 1;
        hatch.boundary_line_count = 4;
        hatch.boundary_lines = outline;
        master.counts.hatch_count = 1;
        master.hatchings = &hatch;
        // A label and a balloon, their texts and the balloon's circle on
        // layer 1 of their own.
        DPT leader[2] = {{5, 5}, {12, 9}};
        auto label = std::make_unique<LABEL>();
        label->header.layer = 1;
        label->header.line_kind = 1;
        label->leader_count = 2;
        label->leader_points = leader;
        label->text = zemfile_test::Word("LB", 12, 9);
        label->text.header.flags = 0;
        master.counts.label_count = 1;
        master.labels = label.get();
        DPT balloonLeader[2] = {{2, 12}, {8, 16}};
        auto balloon = std::make_unique<BALLOON>();
        balloon->header.layer = 1;
        balloon->header.line_kind = 1;
        balloon->leader_count = 2;
        balloon->leader_points = balloonLeader;
        balloon->circle = MakeCircle(11, 18, 3);
        balloon->circle.header.layer = 1;
        balloon->text = zemfile_test::Word("7", 10, 17);
        balloon->text.header.flags = 0;
        master.counts.balloon_count = 1;
        master.balloons = balloon.get();
        LINK link{};
        link.head = master.head;
        ASSERT_EQ(CObjectList().MakeObject(&link, &master), 1) << pl.what;
        link.head.point = {pl.x, pl.y};
        link.head.x_scale = pl.xs;
        link.head.y_scale = pl.ys;
        link.head.angle = pl.angle;
        link.head.line_kind = pl.lineKind;
        link.head.layer = pl.layer;
        link.head.colour = pl.colour;
        ASSERT_EQ(CObjectList().AddObject(&link), 1) << pl.what;
        const std::string loaded = WriteLoaded("placed");
        const std::string saved = WriteSaved("placed");
        ASSERT_FALSE(loaded.empty()) << pl.what;
        EXPECT_TRUE(saved == loaded) << pl.what << ": the two forms differ";
    }
}

// The figures of a placed object as the reader gives them back: lines by
// their ends, arcs (points among them, as the circles they are written
// as) by centre, radius and, for arcs, their ends, texts by their
// insertion point, height and direction.
struct Figures {
    std::vector<std::vector<double>> lines, arcs, texts;
};

Figures FiguresOf(const OBJECT& o) {
    Figures f;
    const auto arc = [&f](const CIRL& c) {
        std::vector<double> v = {c.x, c.y, c.radius};
        DPT a{}, b{};
        GetCircleSpt(&c, &a);
        GetCircleEpt(&c, &b);
        if (std::hypot(a.x - b.x, a.y - b.y) > 0.001) v.insert(v.end(), {a.x, a.y, b.x, b.y});
        f.arcs.push_back(v);
    };
    const OBJ_COUNT n = o.counts;
    for (int32_t k = 0; k < n.point_count && o.points != nullptr; ++k) {
        const PTDT p = o.points[k];
        arc(MakeCircle(p.x, p.y, p.size / 2));
    }
    for (int32_t k = 0; k < n.line_count && o.lines != nullptr; ++k) {
        const LINE l = o.lines[k];
        f.lines.push_back({l.x1, l.y1, l.x2, l.y2});
    }
    for (int32_t k = 0; k < n.circle_count && o.circles != nullptr; ++k) arc(o.circles[k]);
    for (int32_t k = 0; k < n.text_count && o.texts != nullptr; ++k) {
        const S_WORD w = o.texts[k];
        const double along = std::atan2(w.c2.y - w.c1.y, w.c2.x - w.c1.x);
        f.texts.push_back({w.c4.x, w.c4.y, w.height, std::cos(along), std::sin(along)});
    }
    return f;
}

void ExpectNear(const std::vector<std::vector<double>>& got, const std::vector<std::vector<double>>& want,
                const std::string& what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < want.size(); ++i) {
        ASSERT_EQ(got[i].size(), want[i].size()) << what << " " << i;
        for (size_t k = 0; k < want[i].size(); ++k) EXPECT_NEAR(got[i][k], want[i][k], 1e-5) << what << " " << i;
    }
}

// The placements of one block share one BLOCK of its figures, each an
// INSERT that moves, scales and turns it; a placement an INSERT cannot
// give as the drawing shows it (a text mirrored or scaled unevenly) keeps
// a block of its own, and other overrides make another shared block. Both
// writers give the same bytes, and the reader (and a peer reader) gives
// every placement back where the drawing has it.
TEST_F(DxfWriteDrawingTest, PlacementsOfOneBlockShareItsBlockAndComeBackWhereTheyWere) {
    using listcommon::testing::MakeCircle;
    using listcommon::testing::MakeLine;
    struct Row {
        const char* master;  // "D": a line, an arc, a circle and a point; "T": a line and a text
        const char* what;
        double x, y, xs, ys, angle;
        int32_t colour;
        const char* block;  // the block its INSERT names
    };
    const Row rows[] = {
        {"D", "where it was drawn", 10, 20, 1, 1, 0, -1, "D_0"},
        {"D", "moved and turned", 200, 50, 1, 1, 0.5, -1, "D_0"},
        {"D", "scaled", 300, 0, 2, 2, 0, -1, "D_0"},
        {"D", "mirrored in x", 400, 0, -1, 1, 0, -1, "D_0"},
        {"D", "scaled unevenly and turned", 500, 0, 2, 0.5, 1, -1, "D_0"},
        {"D", "turned half round by its scales", 600, 0, -1, -1, 0, -1, "D_0"},
        {"D", "in another colour", 700, 0, 1, 1, 0.25, 0x0000FF, "D_6"},
        {"D", "in that colour again", 800, 0, 1.5, 1.5, 0, 0x0000FF, "D_6"},
        {"T", "where it was drawn", 10, 220, 1, 1, 0, -1, "T_8"},
        {"T", "turned and scaled", 200, 200, 1.5, 1.5, 0.75, -1, "T_8"},
        {"T", "mirrored", 300, 200, -1, 1, 0, -1, "T_10"},
        {"T", "scaled unevenly", 400, 200, 2, 1, 0, -1, "T_11"},
    };
    LINE dLines[1] = {MakeLine(0, 10, 20, 30, 20)};
    CIRL dCircles[2] = {MakeCircle(0, 20, 25, 5, 0.25, 2.0), MakeCircle(0, 15, 30, 2)};
    PTDT dPoints[1] = {};
    dPoints[0].x = 25;
    dPoints[0].y = 22;
    dPoints[0].size = 1;
    LINE tLines[1] = {MakeLine(0, 10, 220, 30, 220)};
    S_WORD tTexts[1] = {zemfile_test::Word("ABC", 12, 222)};
    tTexts[0].header.flags = 0;
    tTexts[0].header.layer = 0;
    LINK link{};
    std::string master;
    for (const Row& r : rows) {
        if (master != r.master) {
            master = r.master;
            OBJECT m{};
            std::strcpy(m.head.name, r.master);
            m.head.group = m.head.layer = m.head.line_kind = m.head.line_width = -1;
            m.head.colour = -1;
            m.head.point = {r.x, r.y};
            m.head.x_scale = m.head.y_scale = 1;
            if (master == "D") {
                m.counts.point_count = 1;
                m.points = dPoints;
                m.counts.line_count = 1;
                m.lines = dLines;
                m.counts.circle_count = 2;
                m.circles = dCircles;
            } else {
                m.counts.line_count = 1;
                m.lines = tLines;
                m.counts.text_count = 1;
                m.texts = tTexts;
            }
            link = LINK{};
            link.head = m.head;
            ASSERT_EQ(CObjectList().MakeObject(&link, &m), 1) << r.what;
            continue;
        }
        link.head.point = {r.x, r.y};
        link.head.x_scale = r.xs;
        link.head.y_scale = r.ys;
        link.head.angle = r.angle;
        link.head.colour = r.colour;
        ASSERT_EQ(CObjectList().AddObject(&link), 1) << r.what;
    }
    ASSERT_EQ(CObjectList::No, static_cast<int32_t>(std::size(rows)));
    std::vector<Figures> placed;
    for (int32_t i = 0; i < CObjectList::No; ++i) placed.push_back(FiguresOf(CObjectList::data[i]));

    const std::string loaded = WriteLoaded("shared");
    const std::string saved = WriteSaved("shared");
    EXPECT_TRUE(saved == loaded) << "the two forms differ";
    std::vector<std::string> blocks;
    for (const ReadEntity& e : SectionEntities(loaded, "BLOCKS"))
        if (e.type == "BLOCK") blocks.push_back(e.Get("2"));
    EXPECT_EQ(blocks, (std::vector<std::string>{"D_0", "D_6", "T_8", "T_10", "T_11"}));
    std::vector<std::string> inserted;
    for (const Row& r : rows) inserted.push_back(r.block);
    EXPECT_EQ(Placed(loaded), inserted);

    // A peer reader places the lines where the drawing has them.
    if (HasEzdxf()) {
        const std::string got = Ezdxf(Dxf("shared"),
                                      "for i in doc.modelspace().query('INSERT'):\n"
                                      "    for e in i.virtual_entities():\n"
                                      "        if e.dxftype() == 'LINE':\n"
                                      "            out.write('%.4f %.4f %.4f %.4f\\n' % (e.dxf.start.x, e.dxf.start.y,"
                                      " e.dxf.end.x, e.dxf.end.y))\n");
        std::string want;
        for (const Figures& f : placed) {
            for (const std::vector<double>& l : f.lines) {
                char text[200];
                std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.4f\n", l[0], l[1], l[2], l[3]);
                want += text;
            }
        }
        EXPECT_EQ(got, want);
    }

    const std::string zem = Folder() + "/shared_back.zem";
    CDxfPort reader;
    ASSERT_EQ(reader.ReadFile(Dxf("shared").c_str(), zem.c_str()), 1) << reader.Reason();
    file.EmptyDrawing();
    ASSERT_EQ(file.ReadFile(zem.c_str(), CZemInfo::_tbl), 1);
    std::vector<Figures> back;
    DxfLoadedDrawing()->PlacedObjects([&](const OBJECT& o) {
        back.push_back(FiguresOf(o));
        return true;
    });
    ASSERT_EQ(back.size(), placed.size());
    for (size_t i = 0; i < placed.size(); ++i) {
        const std::string what = rows[i].master + std::string(" ") + rows[i].what;
        ExpectNear(back[i].lines, placed[i].lines, what + ": lines");
        ExpectNear(back[i].arcs, placed[i].arcs, what + ": arcs");
        ExpectNear(back[i].texts, placed[i].texts, what + ": texts");
    }
}

// Which blocks are placed, both ways: the second of three texts (the only
// decorated one) and the hatchings around a painted one; two roads by
// their own indexes.
TEST_F(DxfWriteDrawingTest, DecoratedTextsHatchingsAndRoadsArePlacedByTheirIndex) {
    using zemfile_test::Word;
    S_WORD framed = Word("B", 0, 110);
    framed.header.flags = kTextFrame;
    AddWords({Word("A", 0, 100), framed, Word("C", 0, 120)});
    AddHatching(1, 0);
    AddHatching(125, 100);
    AddHatching(1, 200);
    AddRoad(1000);
    AddRoad(1100);
    const std::vector<std::string> placed = {"WORD_1", "HATCH_0", "HATCH_2", "ROAD_0", "ROAD_1"};
    for (const bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "saved file" : "loaded drawing");
        const std::string dxf = fromFile ? WriteSaved("placed") : WriteLoaded("placed");
        EXPECT_EQ(Placed(dxf), placed);
        std::vector<std::string> texts;
        for (const ReadEntity& e : SectionEntities(dxf, "ENTITIES"))
            if (e.type == "TEXT") texts.push_back(e.Get("1"));
        EXPECT_EQ(texts, (std::vector<std::string>{"A", "C"}));
    }
}

// A saved file that cannot be read writes no DXF file and keeps the
// previous one: a missing file, another version, a file cut short.
TEST_F(DxfWriteDrawingTest, ASavedFileThatCannotBeReadWritesNothing) {
    BuildEveryKind();
    const std::string good = Saved("good");
    const std::vector<uint8_t> bytes = zemfile_test::FileBytes(good);
    const std::string old = Folder() + "/old.zem";
    EXPECT_EQ(file.WriteFile(old.c_str(), "Korvo-2D-Vr4.0", CZemInfo::_tbl), 1);
    struct Case {
        const char* name;
        std::string path;
    };
    std::vector<Case> cases = {{"missing", Folder() + "/missing.zem"}, {"version 4.0", old}};
    for (const size_t cut : {size_t{50}, size_t{400}, bytes.size() / 2}) {
        const std::string path = Folder() + "/cut" + std::to_string(cut) + ".zem";
        zemfile_test::PutFileBytes(path, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut));
        cases.push_back({"cut short", path});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (" " + c.path));
        const std::string path = Dxf("damaged");
        PutText(path, "the previous file");
        EXPECT_EQ(port.WriteFile(c.path.c_str(), path.c_str()), 0);
        EXPECT_NE(port.Reason(), "");
        EXPECT_TRUE(Slurp(path) == "the previous file");
    }
    for (const auto& e : std::filesystem::directory_iterator(Folder()))
        EXPECT_EQ(e.path().filename().string().rfind(".", 0), std::string::npos) << "a temporary was left";
}

// Every write copies the drawing table afresh: a drawing switched in
// between shows its own layers.
TEST_F(DxfWriteDrawingTest, EveryWriteTakesTheTableAfresh) {
    CZemInfo zem;
    CZemInfo::_tbl->head.layers = 2;
    ASSERT_EQ(zem.AllocLocalMemory2(), 1);
    std::strcpy(CZemInfo::_tbl->layer[1].name, "FIRST");
    const std::string first = WriteLoaded("first");
    std::strcpy(CZemInfo::_tbl->layer[1].name, "SECOND");
    const std::string second = WriteLoaded("second");
    EXPECT_NE(first.find(Lines({" 2", "FIRST"})), std::string::npos);
    EXPECT_EQ(second.find("FIRST"), std::string::npos);
    EXPECT_NE(second.find(Lines({" 2", "SECOND"})), std::string::npos);
}

// The file of every kind as a peer reads it: ezdxf's audit finds no error,
// every INSERT names a block (one placed once stands on its base point), and the
// modelspace holds the single figures the drawing has.
TEST_F(DxfWriteDrawingTest, PeerReaderAuditsTheWholeFileClean) {
    if (!HasEzdxf()) GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
    BuildEveryKind();
    const std::string path = Dxf("audited");
    ASSERT_EQ(port.WriteFile(path.c_str()), 1) << port.Reason();
    const std::string file = Slurp(path);
    const size_t inserts = Placed(file).size();
    // Each composite kind once and the placed object twice; no text of the
    // drawing is decorated.
    EXPECT_EQ(inserts, 21u) << ::testing::PrintToString(Placed(file));

    // What the drawing holds as single figures.
    long lines = 0, circles = 0;
    auto add = [&](int32_t n, int32_t m) {
        lines += n;
        circles += m;
        return true;
    };
    std::unique_ptr<DxfDrawingSource> source = DxfLoadedDrawing();
    source->Lines([&](const LINE&) { return add(1, 0); });
    source->Circles([&](const CIRL&) { return add(0, 1); });
    source->Points([&](const PTDT&) { return add(0, 1); });
    source->Pillars([&](const PILLAR& r) { return add(r.line_count, r.circle_count); });
    source->Walls([&](const WALL& r) { return add(r.line_count, r.circle_count); });
    source->Openings([&](const OPEN& r) { return r.param.sill == 0 || add(r.line_count, r.circle_count); });
    source->Stairs([&](const STAIR& r) { return add(r.line_count, r.circle_count); });
    source->Bodies([&](const KUTAI& r) { return add(r.line_count, r.circle_count); });
    std::ostringstream expected;
    expected << "errors 0\n";
    std::string got = Ezdxf(path, kAuditScript + std::string("out.write('arcs+circles %d\\n' % (kinds.get('ARC', 0) + "
                                                              "kinds.get('CIRCLE', 0)))\n"));
    EXPECT_NE(got.find("errors 0\n"), std::string::npos) << got;
    EXPECT_NE(got.find("INSERT " + std::to_string(inserts) + "\n"), std::string::npos) << got;
    EXPECT_NE(got.find("inserts " + std::to_string(inserts) + " bad 0\n"), std::string::npos) << got;
    EXPECT_NE(got.find("LINE " + std::to_string(lines) + "\n"), std::string::npos) << got;
    EXPECT_NE(got.find("arcs+circles " + std::to_string(circles) + "\n"), std::string::npos) << got;
    // The store's two plain texts and the two lines of the multi-line text.
    EXPECT_NE(got.find("TEXT 4\n"), std::string::npos) << got;

    // Where the figures lie: the store's first and last lines, a wall's.
    got = Ezdxf(path,
                "for e in doc.modelspace().query('LINE'):\n"
                "    out.write('%.6f %.6f %.6f %.6f\\n' % (e.dxf.start.x, e.dxf.start.y, e.dxf.end.x, e.dxf.end.y))\n");
    EXPECT_EQ(got.rfind("0.000000 0.000000 5.000000 10.000000\n", 0), 0u) << "the store's first line comes first";
    EXPECT_NE(got.find("249.000000 0.000000 254.000000 10.000000\n"), std::string::npos);
    const LINE wallLine = CWallList::data[0].lines[0];
    char text[200];
    std::snprintf(text, sizeof text, "%.6f %.6f %.6f %.6f\n", wallLine.x1, wallLine.y1, wallLine.x2, wallLine.y2);
    EXPECT_NE(got.find(text), std::string::npos) << text;
}

// A drawing of every single-figure kind and a placed block goes to DXF and
// back through the reader: the figures come back where they were (the
// written header is centred on the origin, so the reader's centre is
// (0, 0) and its rate only sets group 0's scale).
TEST_F(DxfWriteDrawingTest, ARoundTripThroughTheReaderGivesTheFiguresBack) {
    using listcommon::testing::MakeCircle;
    using listcommon::testing::MakeLine;
    const std::vector<LINE> lines = {MakeLine(0, 0, 0, 100.25, 50.5), MakeLine(0, -40.125, 12, 7, -300)};
    AddLines(lines);
    const std::vector<CIRL> circles = {MakeCircle(0, 20, 20, 5), MakeCircle(0, -30, 40, 2, 0.5, 1.5)};
    AddCircles(circles);
    PTDT point{};
    point.header.line_kind = 1;
    point.x = 5;
    point.y = -7;
    point.size = 1;
    AddPoints({point});
    DAEN ellipse{};
    ellipse.x = 60;
    ellipse.axis_x = 10;
    ellipse.axis_y = 4;
    AddEllipses({ellipse});
    const std::vector<S_WORD> words = {zemfile_test::Word("ABC", 0, 100), zemfile_test::Word("xyz", 50.5, -100)};
    AddWords(words);
    LINE blockLines[2] = {MakeLine(0, 300, 500, 310, 500), MakeLine(0, 310, 500, 310, 510)};
    OBJECT master{};
    std::strcpy(master.head.name, "B1");
    master.head.group = master.head.layer = master.head.line_kind = master.head.line_width = -1;
    master.head.colour = -1;
    master.head.point = {300, 500};
    master.head.x_scale = master.head.y_scale = 1;
    master.counts.line_count = 2;
    master.lines = blockLines;
    LINK link{};
    link.head = master.head;
    ASSERT_EQ(CObjectList().MakeObject(&link, &master), 1);
    link.head.point = {350, 520};
    ASSERT_EQ(CObjectList().AddObject(&link), 1);

    const std::string dxf = Dxf("round_trip");
    ASSERT_EQ(port.WriteFile(dxf.c_str()), 1) << port.Reason();
    EXPECT_TRUE(WriteSaved("round_trip_both") == Slurp(dxf)) << "the two writers differ";
    const std::string zem = Folder() + "/round_trip.zem";
    CDxfPort reader;
    ASSERT_EQ(reader.ReadFile(dxf.c_str(), zem.c_str()), 1) << reader.Reason();
    file.EmptyDrawing();
    ASSERT_EQ(file.ReadFile(zem.c_str(), CZemInfo::_tbl), 1);

    std::unique_ptr<DxfDrawingSource> back = DxfLoadedDrawing();
    std::vector<LINE> readLines;
    back->Lines([&](const LINE& l) {
        readLines.push_back(l);
        return true;
    });
    ASSERT_EQ(readLines.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_NEAR(readLines[i].x1, lines[i].x1, 1e-6) << i;
        EXPECT_NEAR(readLines[i].y1, lines[i].y1, 1e-6) << i;
        EXPECT_NEAR(readLines[i].x2, lines[i].x2, 1e-6) << i;
        EXPECT_NEAR(readLines[i].y2, lines[i].y2, 1e-6) << i;
    }
    // The point comes back as the small circle it was written as.
    std::vector<CIRL> readCircles;
    back->Circles([&](const CIRL& c) {
        readCircles.push_back(c);
        return true;
    });
    ASSERT_EQ(readCircles.size(), 3u);
    EXPECT_NEAR(readCircles[0].x, 5, 1e-6);
    EXPECT_NEAR(readCircles[0].y, -7, 1e-6);
    EXPECT_NEAR(readCircles[0].radius, 0.5, 1e-6);
    for (size_t i = 0; i < circles.size(); ++i) {
        const CIRL& c = readCircles[i + 1];
        EXPECT_NEAR(c.x, circles[i].x, 1e-6) << i;
        EXPECT_NEAR(c.y, circles[i].y, 1e-6) << i;
        EXPECT_NEAR(c.radius, circles[i].radius, 1e-6) << i;
    }
    EXPECT_NEAR(readCircles[2].start, 0.5, 1e-6);
    EXPECT_NEAR(readCircles[2].end, 1.5, 1e-6);
    int ellipses = 0;
    back->Ellipses([&](const DAEN&) { return ++ellipses > 0; });
    EXPECT_EQ(ellipses, 0) << "DXF got no ellipse";
    std::vector<S_WORD> readWords;
    back->Texts([&](const S_WORD& w) {
        readWords.push_back(w);
        return true;
    });
    ASSERT_EQ(readWords.size(), words.size());
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_STREQ(readWords[i].text, words[i].text);
        EXPECT_NEAR(readWords[i].c4.x, words[i].c4.x, 1e-6) << i;
        EXPECT_NEAR(readWords[i].c4.y, words[i].c4.y, 1e-6) << i;
        EXPECT_NEAR(readWords[i].height, words[i].height, 1e-6) << i;
    }
    // Each placement comes back as an object of the block's lines where the
    // placement put them.
    std::vector<std::pair<DPT, DPT>> placed;
    back->PlacedObjects([&](const OBJECT& o) {
        const int32_t n = o.counts.line_count;
        for (int32_t i = 0; i < n && o.lines != nullptr; ++i) placed.push_back({{o.lines[i].x1, o.lines[i].y1},
                                                                             {o.lines[i].x2, o.lines[i].y2}});
        return true;
    });
    const std::vector<std::pair<DPT, DPT>> expected = {{{300, 500}, {310, 500}}, {{310, 500}, {310, 510}},
                                                       {{350, 520}, {360, 520}}, {{360, 520}, {360, 530}}};
    ASSERT_EQ(placed.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(placed[i].first.x, expected[i].first.x, 1e-6) << i;
        EXPECT_NEAR(placed[i].first.y, expected[i].first.y, 1e-6) << i;
        EXPECT_NEAR(placed[i].second.x, expected[i].second.x, 1e-6) << i;
        EXPECT_NEAR(placed[i].second.y, expected[i].second.y, 1e-6) << i;
    }
}

// What a DXF file says of its polylines' colours and of the layers of its
// texts and dimensions is read, kept, and written again.
TEST_F(DxfWriteDrawingTest, PolylineColoursAndTextAndDimensionLayersSurviveARoundTrip) {
    const auto layer = [](const char* name, int colour) {
        return std::string("0\nLAYER\n2\n") + name + "\n70\n0\n62\n" + std::to_string(colour) + "\n6\nCONTINUOUS\n";
    };
    const std::string in =
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n4\n" + layer("0", 7) + layer("P", 7) + layer("T", 7) + layer("D", 5) +
        "0\nENDTAB\n0\nENDSEC\n"
        "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\n*D1\n70\n1\n10\n0\n20\n0\n"
        "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n10\n21\n0\n0\nTEXT\n8\n0\n10\n4\n20\n1\n40\n2\n1\n10\n0\nENDBLK\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n"
        "0\nPOLYLINE\n8\nP\n62\n1\n66\n1\n70\n0\n0\nVERTEX\n8\nP\n10\n0\n20\n0\n0\nVERTEX\n8\nP\n10\n10\n20\n0\n0\nSEQEND\n"
        "0\nLWPOLYLINE\n8\nP\n62\n3\n90\n2\n70\n0\n10\n0\n20\n5\n10\n10\n20\n5\n"
        "0\nTEXT\n8\nT\n10\n0\n20\n20\n40\n2\n1\nhello\n"
        "0\nDIMENSION\n8\nD\n2\n*D1\n10\n0\n20\n0\n13\n0\n23\n0\n14\n10\n24\n0\n70\n0\n"
        "0\nENDSEC\n0\nEOF\n";
    const std::string source = Dxf("layers_in");
    std::ofstream(source, std::ios::binary) << in;
    const std::string zem = Folder() + "/layers.zem";
    CDxfPort reader;
    ASSERT_EQ(reader.ReadFile(source.c_str(), zem.c_str()), 1) << reader.Reason();
    const std::string out = Dxf("layers_out");
    ASSERT_EQ(port.WriteFile(zem.c_str(), out.c_str()), 1) << port.Reason();
    const std::string written = Slurp(out);
    file.EmptyDrawing();
    ASSERT_EQ(file.ReadFile(zem.c_str(), CZemInfo::_tbl), 1);
    EXPECT_TRUE(WriteLoaded("layers_loaded") == written) << "the two writers differ";
    // Each object is a block of its figures; the text stands alone.
    std::vector<std::string> seen;
    for (const char* section : {"BLOCKS", "ENTITIES"}) {
        for (const ReadEntity& e : SectionEntities(written, section)) {
            if (e.type != "LINE" && e.type != "TEXT") continue;
            std::string colour = e.Get("62");
            colour.erase(0, colour.find_first_not_of(' '));
            seen.push_back(std::string(section) + " " + e.type + " " + e.Get("8") + " " + colour);
        }
    }
    const std::vector<std::string> expected = {
        "BLOCKS LINE P 1",  // the POLYLINE's own colour
        "BLOCKS LINE P 3",  // the LWPOLYLINE's
        "BLOCKS LINE D 5",  // the dimension's line and text on its layer
        "BLOCKS TEXT D 5",
        "ENTITIES TEXT T 7",
    };
    EXPECT_EQ(seen, expected);
}

// What the converter tells its caller after each way a write of the loaded
// drawing ends: a cancel (a beep, no reason), a drawing table the writer
// cannot hold, a conversion already running; none leaves a file.
TEST_F(DxfWriteDrawingTest, TheConverterTellsWhyItWroteNothing) {
    AddLines({listcommon::testing::MakeLine(0, 0, 0, 10, 10), listcommon::testing::MakeLine(0, 1, 0, 11, 10)});
    const std::string path = Dxf("told");
    PutText(path, "the previous file");
    {
        ProgressLog log;
        log.cancelWhen = [](const ProgressModel& m) { return m.message == "データを変換中"; };
        EXPECT_EQ(port.WriteFile(path.c_str()), 0);
    }
    EXPECT_EQ(port.Reason(), "");
    ASSERT_EQ(UiRecord().size(), 1u);
    EXPECT_EQ(UiRecord()[0].kind, UiRecordEntry::Kind::kBeep);
    EXPECT_TRUE(Slurp(path) == "the previous file");

    {
        CDxfPort::Conversion running;
        EXPECT_EQ(port.WriteFile(path.c_str()), 0);
        EXPECT_EQ(port.Reason(), "別の変換を実行中です。");
        EXPECT_EQ(port.WriteFile("/nonexistent/a.zem", path.c_str()), 0);
        EXPECT_EQ(port.Reason(), "別の変換を実行中です。");
    }

    CZemInfo zem;
    const int16_t layers = CZemInfo::_tbl->head.layers;
    CZemInfo::_tbl->head.layers = CDxfPort::kTableCapacity + 1;
    ASSERT_EQ(zem.AllocLocalMemory2(), 1);
    EXPECT_EQ(port.WriteFile(path.c_str()), 0);
    EXPECT_EQ(port.Reason(), "図面のレイヤが1024を超えています。");
    CZemInfo::_tbl->head.layers = layers;
    ASSERT_EQ(zem.AllocLocalMemory2(), 1);
    EXPECT_TRUE(Slurp(path) == "the previous file");

    EXPECT_EQ(port.WriteFile(path.c_str()), 1);
    EXPECT_EQ(port.Reason(), "");
    EXPECT_EQ(SectionEntities(Slurp(path), "ENTITIES").size(), 2u);
}

}  // namespace
}  // namespace dxf_write_file_test
}  // namespace dxfport
