// A block made from the work buffer (270's "確定" and the idle selection's
// "オブジェクト化", and a registration reply): the figures become one
// master and one placed insertion, the blocks among them nest in it, the
// elements a block cannot hold stay, and one undo step takes it all back.
// On the pick fixture's drawing (rate 1: window = base x + 210, 148.5 -
// base y); figures are given in base millimetres of group 0.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "objects/block_from_buffer.h"
#include "objects/object_command.h"
#include "objset/objset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "polyset/polyset.h"
#include "splineset/splineset.h"
#include "platform/home.h"
#include "shared/tests/command_surface_fixture.h"
#include "wallset/wallset.h"

namespace make_block_test {

namespace {

constexpr HWND kWindow = 0x5e17;
using Ends = std::array<double, 4>;

// The buffer's own file operations, for symbol files of the cases.
struct BufferProbe : CDrawData {
    using CWorkList::ClearBuffer;
    using CWorkList::ReadZemFormat;
    using CWorkList::WriteZemFormat;
    using CWorkList::no_mstr;
};

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
    return text;
}

class MakeBlockTest : public CommandSurfaceTest {
public:
    MakeBlockTest() : CommandSurfaceTest(kWindow, "/home/user/make_block.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        ClearUiRecord();
        ResetObjectState();
        FreeElements();
    }
    void TearDown() override {
        FreeElements();
        ResetObjectState();
        ClearUiRecord();
        CommandSurfaceTest::TearDown();
    }

    static void FreeElements() {
        CObjectList().FreeMemory();
        CWallList().FreeMemory();
        CPolyList().FreeMemory();
        CSplineList().FreeMemory();
        CHatchingList().FreeMemory();
        CLabelList().FreeMemory();
    }
    // A hatched square (-40..-20) of two pattern lines, and a label from
    // (30, 30) to (40, 40).
    static void PutHatchingAndLabel() {
        std::vector<LINE> edge{Ln(0, -40, -40, -20, -40), Ln(0, -20, -40, -20, -20), Ln(0, -20, -20, -40, -20),
                               Ln(0, -40, -20, -40, -40)};
        std::vector<LINE> pattern{Ln(0, -40, -35, -20, -35), Ln(0, -40, -30, -20, -30)};
        HATCH h;
        std::memset(static_cast<void*>(&h), 0, sizeof h);
        h.boundary_line_count = 4;
        h.boundary_lines = edge.data();
        h.line_count = 2;
        h.lines = pattern.data();
        ASSERT_EQ(CHatchingList().MakeHatching(&h), 1);
        std::vector<DPT> leader{{30, 30}, {40, 40}};
        LABEL l;
        std::memset(static_cast<void*>(&l), 0, sizeof l);
        l.leader_count = 2;
        l.leader_points = leader.data();
        l.text = Tx(0, 40, 40, 10, 3);
        ASSERT_EQ(CLabelList().MakeLabel(&l), 1);
    }
    // A polyline and a spline through `points`.
    static void PutCurves(std::vector<DPT> points) {
        POLY poly{};
        poly.header.colour = 0xff;
        poly.count = static_cast<int32_t>(points.size());
        poly.points = points.data();
        ASSERT_EQ(CPolyList().MakePolyline(&poly), 1);
        SPLN spline{};
        spline.header.colour = 0xff00;
        spline.count = static_cast<int32_t>(points.size());
        spline.points = points.data();
        ASSERT_EQ(CSplineList().MakeSpline(&spline), 1);
    }
    // The store's lines made these (ids 101 on); earlier lines go.
    void PutLines(const std::vector<Ends>& ends, int32_t colour = 0x00ff00) {
        std::vector<LINE> lines;
        for (const Ends& e : ends) {
            LINE l = Ln(0, e[0], e[1], e[2], e[3]);
            l.header.id = next_id_++;
            l.header.colour = colour;
            lines.push_back(l);
        }
        pick.Store(lines);
        pick.GetDataFromList();
    }
    // A straight wall 10 thick along y = `y` from x1 to x2.
    void PutWall(double x1, double x2, double y) {
        B_WALL wall{};
        wall.start = DPT{x1, y};
        wall.end = DPT{x2, y};
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = Ln(0, x1, y - 5, x2, y - 5);
            side.lines[1] = Ln(0, x1, y + 5, x2, y + 5);
            side.lines[2] = Ln(0, x1, y - 5, x1, y + 5);
            side.lines[3] = Ln(0, x2, y - 5, x2, y + 5);
        }
        ASSERT_EQ(CWallList().MakeWall(&wall, &frame), 1);
        pick.GetDataFromList();
    }
    // What a window from (x1, y1) to (x2, y2) takes into block 1.
    void Select(double x1, double y1, double x2, double y2) {
        DPT a{x1, y1}, b{x2, y2};
        work.ClearBuffer();
        ASSERT_EQ(work.GetZemData(0, &a, &b), 1);
    }
    // "オブジェクト化" on what the window takes.
    void MakeFrom(double x1, double y1, double x2, double y2) {
        Select(x1, y1, x2, y2);
        ASSERT_EQ(CObjectCommand().MakeObjectFromSelection(), 1);
    }

    // ---- The drawing as its file keeps it: the single lines, the walls,
    // the insert links with their nested heads and the masters they place,
    // each by what it holds (ids and numbers aside, which a replay gives
    // anew), sorted.
    static std::string LineKey(const LINE& l) {
        return Num(l.x1) + "," + Num(l.y1) + "-" + Num(l.x2) + "," + Num(l.y2) + " c" +
               std::to_string(l.header.colour) + " g" + std::to_string(l.header.group);
    }
    static std::string HeadKey(const OBJ_PARAM& h) {
        return std::string(h.name, strnlen(h.name, sizeof h.name)) + "@" + Num(h.point.x) + "," + Num(h.point.y) +
               " a" + Num(h.angle) + " s" + Num(h.x_scale) + "," + Num(h.y_scale);
    }
    static const OBJECT* MasterOf(int32_t reg_no) {
        for (int32_t m = 0; m < CObjectList::no_mstr; ++m) {
            if (CObjectList::master[m].head.reg_no == reg_no) return &CObjectList::master[m];
        }
        return nullptr;
    }
    static std::string MasterKey(const OBJ_PARAM& head) {
        const OBJECT* m = MasterOf(head.reg_no);
        if (m == nullptr) return "no master";
        std::vector<std::string> lines;
        for (int32_t i = 0; i < m->counts.line_count; ++i) lines.push_back(LineKey(m->lines[i]));
        std::sort(lines.begin(), lines.end());
        std::string key = "master " + HeadKey(m->head) + " [";
        for (const std::string& l : lines) key += l + ";";
        return key + "]";
    }
    std::string Drawing() {
        std::vector<std::string> items;
        for (int32_t i = 0; i < Lines(); ++i) items.push_back("line " + LineKey(StoredLine(i)));
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            items.push_back("wall " + Num(w.param.start.x) + "," + Num(w.param.start.y) + " lines " +
                            std::to_string(w.line_count));
        }
        auto points = [](const DPT* p, int32_t n) {
            std::string key;
            for (int32_t k = 0; k < n; ++k) key += Num(p[k].x) + "," + Num(p[k].y) + ";";
            return key;
        };
        for (int32_t i = 0; i < CPolyList::No; ++i) {
            const POLY& p = CPolyList::data[i];
            items.push_back("polyline " + points(p.points, p.count));
        }
        for (int32_t i = 0; i < CSplineList::No; ++i) {
            const SPLN& p = CSplineList::data[i];
            items.push_back("spline " + points(p.points, p.count));
        }
        for (int32_t i = 0; i < CHatchingList::No; ++i) {
            const HATCH& h = CHatchingList::data[i];
            std::string key = "hatching";
            for (int32_t k = 0; k < h.line_count; ++k) key += " " + LineKey(h.lines[k]);
            items.push_back(key + " edges " + std::to_string(h.boundary_line_count));
        }
        for (int32_t i = 0; i < CLabelList::No; ++i) {
            const LABEL& l = CLabelList::data[i];
            items.push_back("label " + points(l.leader_points, l.leader_count));
        }
        for (int32_t i = 0; i < CObjectList::No; ++i) {
            const LINK& link = CObjectList::insert[i];
            std::string key = "link " + HeadKey(link.head) + " {" + MasterKey(link.head) + "}";
            for (int32_t k = 0; k < link.level_count; ++k) {
                key += " group" + std::to_string(k) + "(";
                for (int32_t h = 0; h < link.levels[k].head_count; ++h) {
                    const OBJ_PARAM head = link.levels[k].heads[h];
                    key += HeadKey(head) + " {" + MasterKey(head) + "};";
                }
                key += ")";
            }
            items.push_back(key);
        }
        std::sort(items.begin(), items.end());
        std::string text;
        for (const std::string& item : items) text += item + "\n";
        return text;
    }
    void UndoRedoTwice(const std::string& before, const std::string& after) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            CUndoStack undo;
            ASSERT_EQ(undo.Undo(), 1);
            EXPECT_EQ(Drawing(), before) << "undone";
            ASSERT_EQ(undo.Redo(), 1);
            EXPECT_EQ(Drawing(), after) << "redone";
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
    // The insertion made last (the store's last link).
    static LINK Newest() { return CObjectList::insert[CObjectList::No - 1]; }
    static int32_t Groups(const LINK& l) { return l.level_count; }
    static int32_t HeadsIn(const LINK& l, int k) { return l.levels[k].head_count; }

    // A symbol file: an empty drawing of the buffer's own writer.
    static std::string SymbolFile(const std::string& name, const char* in = "symbols") {
        const std::string folder = HomeDir() + in;
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/" + name;
        BufferProbe probe;
        probe.ClearBuffer();
        std::vector<char> p(path.begin(), path.end());
        p.push_back('\0');
        EXPECT_EQ(probe.WriteZemFormat(p.data()), 1);
        return path;
    }
    // The masters and insertions a symbol file holds.
    static std::pair<long, int32_t> Held(const std::string& path) {
        BufferProbe probe;
        std::vector<char> p(path.begin(), path.end());
        p.push_back('\0');
        EXPECT_EQ(probe.ReadZemFormat(p.data()), 1);
        const std::pair<long, int32_t> held{probe.no_mstr, CWorkList::obj.num[kObjLink]};
        probe.ClearBuffer();
        return held;
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> out;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) out.push_back(e.text);
        }
        return out;
    }
    // A registration reply's symbol parameters and base point.
    static void Reply(int32_t source, const std::string& file, const std::string& exchange, DPT base) {
        ObjectModuleState& s = ObjectState();
        std::memset(&s.symbol, 0, sizeof s.symbol);
        s.symbol.source = source;
        std::strncpy(s.symbol.file_path, file.c_str(), sizeof s.symbol.file_path - 1);
        std::strncpy(s.symbol.exchange_path, exchange.c_str(), sizeof s.symbol.exchange_path - 1);
        s.guide = LINE{};
        s.guide.x1 = base.x;
        s.guide.y1 = base.y;
    }

    int32_t next_id_ = 101;
};

const std::vector<Ends> kSquare{{0, 0, 20, 0}, {20, 0, 20, 20}, {20, 20, 0, 20}, {0, 20, 0, 0}};

// Each row builds a drawing, makes a block of what a window takes, checks
// the block, and undoes and redoes it twice against the drawing as it was
// before and after.
TEST_F(MakeBlockTest, TheFiguresBecomeOneBlockInOneUndoStep) {
    struct Row {
        const char* what;
        // Builds the drawing, blocks made before included; the window of
        // the make is (-100, -100) to (100, 100).
        std::function<void(MakeBlockTest&)> build;
        int32_t groups;            // of the new insertion
        std::vector<int32_t> heads;  // per group
        int32_t masters;           // in the list afterwards
        int32_t walls;
        int32_t master_lines;
        int32_t placed_lines;  // the master's and those of the blocks nested in it
        int32_t curves = 0;    // polylines, and splines, of the master
        int32_t annotations = 0;  // hatchings, and labels, of the master
    };
    const std::vector<Row> rows = {
        {"lines only", [](MakeBlockTest& t) { t.PutLines(kSquare); }, 1, {0}, 1, 0, 4, 4},
        {"lines and a block: one nesting group",
         [](MakeBlockTest& t) {
             t.PutLines({{-50, -50, -40, -50}, {-50, -50, -50, -40}});
             t.MakeFrom(-60, -60, -30, -30);
             t.PutLines({{0, 0, 30, 0}, {0, 0, 0, 30}, {0, 30, 30, 0}});
         },
         1, {1}, 2, 0, 3, 5},
        {"a nested block with two groups: three",
         [](MakeBlockTest& t) {
             t.PutLines({{-80, -80, -70, -80}});
             t.MakeFrom(-90, -90, -60, -60);
             t.PutLines({{-50, -50, -40, -50}});
             t.MakeFrom(-95, -95, -30, -30);
             t.PutLines({{-20, -20, -10, -20}});
             t.MakeFrom(-99, -99, -5, -5);
             ASSERT_EQ(Groups(Newest()), 2);
             t.PutLines({{10, 10, 30, 30}});
         },
         3, {1, 1, 1}, 4, 0, 1, 4},
        {"walls left in place",
         [](MakeBlockTest& t) {
             t.PutLines(kSquare);
             t.PutWall(-60, 60, 50);
         },
         1, {0}, 1, 1, 4, 4},
        {"lines, a polyline and a spline",
         [](MakeBlockTest& t) {
             t.PutLines(kSquare);
             PutCurves({{-30, -30}, {-10, -20}, {10, -30}, {30, -20}});
         },
         1, {0}, 1, 0, 4, 4, 1},
        {"a hatching and a label", [](MakeBlockTest&) { PutHatchingAndLabel(); }, 1, {0}, 1, 0, 0, 0, 0, 1},
        {"150 lines over two pages",
         [](MakeBlockTest& t) {
             std::vector<Ends> many;
             for (int k = 0; k < 150; ++k) many.push_back({-75.0 + k, -40, -75.0 + k, 40});
             t.PutLines(many);
         },
         1, {0}, 1, 0, 150, 150},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.build(*this);
        if (HasFatalFailure()) return;
        const std::string before = Drawing();
        const int steps = CUndoStack::UndoSteps();
        MakeFrom(-100, -100, 100, 100);
        EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
        EXPECT_EQ(Lines(), 0) << "the figures left the drawing";
        ASSERT_EQ(+CObjectList::No, 1) << "the blocks taken in live on inside the new one";
        EXPECT_EQ(+CObjectList::no_mstr, row.masters);
        EXPECT_EQ(+CWallList::No, row.walls);
        const LINK made = Newest();
        EXPECT_STREQ(made.head.name, "UnNamed");
        ASSERT_EQ(Groups(made), row.groups);
        for (int k = 0; k < row.groups; ++k) EXPECT_EQ(HeadsIn(made, k), row.heads[k]) << "group " << k;
        const OBJECT* master = MasterOf(made.head.reg_no);
        ASSERT_NE(master, nullptr);
        EXPECT_EQ(+master->counts.line_count, row.master_lines);
        EXPECT_EQ(+master->counts.polyline_count, row.curves);
        EXPECT_EQ(+master->counts.spline_count, row.curves);
        EXPECT_EQ(+master->counts.hatch_count, row.annotations);
        EXPECT_EQ(+master->counts.label_count, row.annotations);
        if (row.annotations > 0) {
            EXPECT_EQ(+master->hatchings[0].line_count, 2);
            EXPECT_EQ(+master->hatchings[0].boundary_line_count, 4);
            EXPECT_EQ(+master->labels[0].leader_count, 2);
        }
        EXPECT_EQ(+CHatchingList::No, 0);
        EXPECT_EQ(+CLabelList::No, 0);
        EXPECT_EQ(+CPolyList::No, 0);
        EXPECT_EQ(+CSplineList::No, 0);
        EXPECT_EQ(+CObjectList::data[0].counts.line_count, row.placed_lines);
        const OBJ_PARAM head = master->head;
        EXPECT_EQ(+head.group, -1);
        EXPECT_EQ(+head.layer, -1);
        EXPECT_EQ(+head.line_kind, -1);
        EXPECT_EQ(+head.line_width, -1);
        EXPECT_EQ(+head.colour, -1);
        EXPECT_EQ(+head.angle, 0.0);
        EXPECT_EQ(+head.x_scale, 1.0);
        EXPECT_EQ(+head.y_scale, 1.0);
        EXPECT_EQ(CWorkList::obj.num[kObjLink], 0) << "the buffer is empty";
        EXPECT_EQ(+CWorkList::data.pos.count[1], 0);
        EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
        UndoRedoTwice(before, Drawing());

        FreeElements();
        PutLines({});
        CUndoStack::FreeMemory(kWindow);
    }
}

// The base point of "オブジェクト化" is the centre of the selection, and the
// placed block shows the figures where they were drawn.
TEST_F(MakeBlockTest, TheBlockIsBasedOnTheCentreOfTheSelection) {
    PutLines({{10, 20, 50, 20}, {10, 20, 10, 60}});
    MakeFrom(0, 0, 100, 100);
    ASSERT_EQ(+CObjectList::No, 1);
    EXPECT_NEAR(+Newest().head.point.x, 30, 1e-9);
    EXPECT_NEAR(+Newest().head.point.y, 40, 1e-9);
    const OBJECT& placed = CObjectList::data[0];
    ASSERT_EQ(+placed.counts.line_count, 2);
    EXPECT_EQ(LineKey(placed.lines[0]).substr(0, 25), LineKey(Ln(0, 10, 20, 50, 20)).substr(0, 25));
}

// Nothing a block can hold: a selection of walls alone makes nothing and
// leaves the drawing and its history alone.
TEST_F(MakeBlockTest, ASelectionOfWallsAloneMakesNothing) {
    PutWall(-60, 60, 0);
    const std::string before = Drawing();
    const int steps = CUndoStack::UndoSteps();
    Select(-100, -100, 100, 100);
    EXPECT_EQ(CObjectCommand().MakeObjectFromBuffer("UnNamed"), 0);
    EXPECT_EQ(Drawing(), before);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    ASSERT_EQ(CObjectCommand().MakeObjectFromSelection(), 1);
    EXPECT_EQ(Drawing(), before);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps);
    EXPECT_EQ(ObjectState().state, CObjectCommand::kWaiting);
}

// The same figures at the same place made again reuse the master; other
// figures get one of their own.
TEST_F(MakeBlockTest, TheSameFiguresTwiceReuseTheMaster) {
    PutLines(kSquare);
    MakeFrom(-100, -100, 100, 100);
    ASSERT_EQ(+CObjectList::no_mstr, 1);
    const int32_t first = Newest().head.reg_no;
    ASSERT_EQ(CUndoStack().Undo(), 1);
    ASSERT_EQ(Lines(), 4);
    ASSERT_EQ(+CObjectList::No, 0);
    const std::string before = Drawing();
    MakeFrom(-100, -100, 100, 100);
    EXPECT_EQ(+CObjectList::no_mstr, 1) << "no second master";
    ASSERT_EQ(+CObjectList::No, 1);
    EXPECT_EQ(+Newest().head.reg_no, first);
    UndoRedoTwice(before, Drawing());

    PutLines({{50, 0, 70, 0}, {70, 0, 70, 20}, {70, 20, 50, 20}, {50, 20, 50, 0}});
    MakeFrom(45, -5, 75, 25);
    EXPECT_EQ(+CObjectList::no_mstr, 2) << "another extent, another master";
}

// The block is drawn from its copies, a figure in the background's colour
// in the accent colour.
TEST_F(MakeBlockTest, TheNewBlockIsDrawnInItsOwnColoursWithTheAccentForTheBackground) {
    PutLines({{0, 0, 40, 0}}, static_cast<int32_t>(CDraw::BkColor));
    Select(-10, -10, 50, 10);
    surface.Clear();
    ASSERT_EQ(CObjectCommand().MakeObjectFromBuffer("UnNamed"), 1);
    bool accent = false;
    for (const CRecordingSurface::Primitive& p : surface.Log()) {
        if (p.kind != CRecordingSurface::Kind::Polyline || p.points.size() != 2) continue;
        const bool along = std::abs(p.points[0].y - 148) <= 1 && std::min(p.points[0].x, p.points[1].x) == 210;
        if (along && p.colour == CDraw::AgColor && p.rop2 == R2_COPYPEN) accent = true;
    }
    EXPECT_TRUE(accent);
}

// A registration reply that names a symbol file adds the block there: the
// masters it places and its insertion; the exchange file, in whatever
// letter case, and a reply from the drawing (source 0) add nothing.
TEST_F(MakeBlockTest, ARegistrationReplyAddsTheBlockToTheSymbolFileItNames) {
    struct Row {
        const char* what;
        int32_t source;
        bool other_file;      // the file path is not the exchange path
        bool upper_case;      // the file path is the exchange path in capitals
        bool nested;          // the selection holds a block
        long masters_added;
        int32_t links_added;
    };
    const Row rows[] = {
        {"a symbol file", kSymbolFromFile, true, false, false, 1, 1},
        {"a symbol file, a block nested", kSymbolFromFile, true, false, true, 2, 1},
        {"the exchange file in capitals", kSymbolFromFile, false, true, false, 0, 0},
        {"the exchange file itself", kSymbolFromFile, false, false, false, 0, 0},
        {"from the drawing", kSymbolFromDrawing, true, false, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string exchange = SymbolFile("obj_str.zem");
        const std::string library = SymbolFile("doors.zem");
        const std::vector<char> exchange_before = Bytes(exchange);
        const std::vector<char> library_before = Bytes(library);
        std::string file = row.other_file ? library : exchange;
        if (row.upper_case) {
            const size_t at = file.rfind('/') + 1;
            std::transform(file.begin() + static_cast<long>(at), file.end(), file.begin() + static_cast<long>(at),
                           [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
        }
        if (row.nested) {
            PutLines({{-50, -50, -40, -50}});
            MakeFrom(-60, -60, -30, -30);
        }
        PutLines(kSquare);
        Select(-100, -100, 100, 100);
        Reply(row.source, file, exchange, DPT{5, 5});
        ASSERT_EQ(CObjectCommand().MakeObjectFromBuffer("DOOR"), 1);
        EXPECT_TRUE(Messages().empty());
        EXPECT_STREQ(Newest().head.name, "DOOR");
        EXPECT_NEAR(+Newest().head.point.x, 5, 1e-9);
        EXPECT_EQ(Bytes(exchange), exchange_before) << "the exchange file stays";
        if (row.masters_added == 0) {
            EXPECT_EQ(Bytes(library), library_before);
        } else {
            const std::pair<long, int32_t> held = Held(library);
            EXPECT_EQ(held.first, row.masters_added);
            EXPECT_EQ(held.second, row.links_added);
        }
        CObjectList().FreeMemory();
        PutLines({});
        CUndoStack::FreeMemory(kWindow);
        ClearUiRecord();
    }
}

// A symbol file that cannot be written is named in a message and left as it
// was; the block in the drawing stays made.
TEST_F(MakeBlockTest, ASymbolFileThatCannotBeWrittenIsNamedAndLeftWhole) {
    std::filesystem::remove_all(HomeDir() + "locked");
    const std::string exchange = SymbolFile("obj_str.zem");
    const std::string library = SymbolFile("locked.zem", "locked");
    const std::vector<char> before = Bytes(library);
    const std::string folder = library.substr(0, library.rfind('/'));
    // The mark of the file stops even the super-user, the folder's mode
    // everyone else.
    ASSERT_EQ(::chmod(library.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    PutLines(kSquare);
    Select(-100, -100, 100, 100);
    Reply(kSymbolFromFile, library, exchange, DPT{0, 0});
    const int result = CObjectCommand().MakeObjectFromBuffer("DOOR");
    ::chmod(folder.c_str(), 0755);
    ::chmod(library.c_str(), 0644);
    EXPECT_EQ(result, 1);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(library), std::string::npos) << messages[0];
    EXPECT_EQ(Bytes(library), before);
    EXPECT_EQ(Lines(), 0);
    ASSERT_EQ(+CObjectList::No, 1);
    EXPECT_STREQ(Newest().head.name, "DOOR");
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(name, "locked.zem") << "left behind";
    }
    EXPECT_FALSE(std::filesystem::exists(HomeDir() + "TEMP/symbol_add." + std::to_string(getpid()) + ".zem"));
}

// The nesting groups over insertions given directly: an empty group an
// insertion carries nests nothing.
TEST(BlockNestingGroups, GroupsFollowTheDeepestInsertion) {
    auto head = [](const char* name) { return block_from_buffer::NewHead(name, DPT{0, 0}); };
    std::vector<OBJ_PARAM> a0{head("a0")}, a1{head("a1a"), head("a1b")}, b0{head("b0")};
    NEST_LEVEL a_levels[2] = {{1, a0.data()}, {2, a1.data()}};
    NEST_LEVEL b_levels[2] = {{1, b0.data()}, {0, nullptr}};
    NEST_LEVEL empty_level[1] = {{0, nullptr}};
    LINK links[3]{};
    links[0].head = head("A");
    links[0].level_count = 2;
    links[0].levels = a_levels;
    links[1].head = head("B");
    links[1].level_count = 2;
    links[1].levels = b_levels;
    links[2].head = head("C");
    links[2].level_count = 1;
    links[2].levels = empty_level;
    const std::vector<block_from_buffer::Group> groups = block_from_buffer::NestingGroups(links, 3);
    auto names = [](const block_from_buffer::Group& g) {
        std::string s;
        for (const OBJ_PARAM& h : g) s += std::string(h.name) + " ";
        return s;
    };
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(names(groups[0]), "A B C ");
    EXPECT_EQ(names(groups[1]), "a0 b0 ");
    EXPECT_EQ(names(groups[2]), "a1a a1b ");
    EXPECT_EQ(block_from_buffer::NestingGroups(nullptr, 0).size(), 1u);
    EXPECT_TRUE(block_from_buffer::NestingGroups(nullptr, 0)[0].empty());
}

TEST(BlockSymbolPaths, LetterCaseIsIgnoredOnlyInSingleByteCharacters) {
    using block_from_buffer::SamePathIgnoringCase;
    EXPECT_TRUE(SamePathIgnoringCase("/home/k/TEMP/obj_str.zem", "/HOME/K/temp/OBJ_STR.ZEM"));
    EXPECT_FALSE(SamePathIgnoringCase("/home/k/TEMP/obj_str.zem", "/home/k/TEMP/obj_str.zem2"));
    EXPECT_FALSE(SamePathIgnoringCase("/home/k/a.zem", "/home/k/b.zem"));
    // "ａ" and "Ａ" (two-byte letters) are different characters, and a
    // trail byte that looks like a letter is not folded.
    EXPECT_FALSE(SamePathIgnoringCase("\x82\x81.zem", "\x82\x60.zem"));
    EXPECT_FALSE(SamePathIgnoringCase("\x83\x61", "\x83\x41"));
    EXPECT_TRUE(SamePathIgnoringCase("\x83\x61x", "\x83\x61X"));
}

}  // namespace

}  // namespace make_block_test
