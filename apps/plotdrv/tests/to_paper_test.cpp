// The placement of records on the paper: the output unit, the groups'
// rates and the paper shift over the drivers and settings, every record
// kind's transform against hand-computed figures, the plotter's first
// command and the refusals that come before any port opens.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "homefiles/plotter_pen_file.h"
#include "listcommon/test_drawing.h"
#include "plot_job.h"
#include "platform/home.h"
#include "platform/registry.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// The tolerance for values that come out of a turn or a division by the unit. A quarter turn of
// 100 leaves about 6e-15 where 0 is expected, and an exact comparison against 0 would refuse that.
constexpr double kNear = 1e-9;

// A home of the case's own, a plain table of four groups and A3 landscape.
class PaperPlacement : public ::testing::Test {
protected:
    // The fixture's state is built in the order it is needed: the folder first, then the variables
    // that point into it, then the drawing table, and only then the paper, which is written into
    // that table.
    void SetUp() override {
        const char* base = std::getenv("KORVO_TEST_TMP");
        std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/placement.XXXXXX";
        // mkdtemp puts the folder's real name over the six X's of its argument, so root_ can be
        // taken from the pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ASSERT_EQ(mkdir((root_ + "/defaults").c_str(), 0700), 0);
        setenv("KORVO_DEFAULTS_DIR", (root_ + "/defaults").c_str(), 1);
        setenv("KORVO_HOME", (root_ + "/home").c_str(), 1);
        setenv("XDG_CONFIG_HOME", root_.c_str(), 1);
        listcommon::testing::UsePlainDrawing(4);
        SetPaperOf("A3", kLandscape, 420, 297);
        settings_.plotter = plotter_settings::DefaultRecord();
        // Value-initialising clears the offsets and both names, so a case that sets none of them
        // prints unshifted.
        settings_.windows = B_WINDRV{};
        std::strcpy(settings_.windows.color_scheme, kSchemeColour);
        std::strcpy(settings_.windows.precision, "0.1 mm");
        beeps_ = 0;
        // The hook holds a pointer to this fixture object. TearDown takes it away again, since a
        // beep after the case would otherwise call into an object that is gone.
        SetMessageBeepHook([this](UINT) { ++beeps_; });
    }
    void TearDown() override { SetMessageBeepHook(nullptr); }

    // Writes the paper straight into the shared table, without the name lookup that SetPaper does.
    // The field is cleared first because a short name copied over a longer one would leave the old
    // tail behind.
    static void SetPaperOf(const char* name, uint8_t orientation, int width, int height) {
        DRAW_HEADER& drawing = CZemInfo::_tbl->head.drawing;
        std::memset(drawing.paper, 0, sizeof drawing.paper);
        std::strcpy(drawing.paper, name);
        drawing.orientation = orientation;
        drawing.paper_width = width;
        drawing.paper_height = height;
    }
    static GROUP_REC& Group(int g) { return CZemInfo::_tbl->group[g]; }
    // Fills one group of the shared table. A scale is paper millimetres per drawing millimetre,
    // and PreparePlacement divides it by the output unit: a scale of 0.2 at a unit of 0.1 mm gives
    // the rate 2. A group must therefore be set before PreparePlacement runs.
    static void SetGroup(int g, uint8_t flags, double angle, double sx, double sy, double ox = 0, double oy = 0) {
        GROUP_REC& group = Group(g);
        group.flags = flags;
        group.angle = angle;
        group.scale_x = sx;
        group.scale_y = sy;
        group.origin_x = ox;
        group.origin_y = oy;
    }
    // Chooses the printer and its precision but leaves the plotter's unit, origin and offsets as
    // they stand. The unit follows from the precision name when PreparePlacement runs.
    void UseWindows(const char* precision) {
        settings_.driver = kDriverWindows;
        std::strcpy(settings_.windows.precision, precision);
    }
    // Chooses the plotter with its unit in millimetres a step. The offsets are in millimetres too
    // and default to 0, so they do not carry over from an earlier row of a table.
    void UsePlotter(double unit, const char* origin, int dx = 0, int dy = 0) {
        settings_.driver = kDriverPlotter;
        settings_.plotter.plotter_unit = unit;
        std::memset(settings_.plotter.origin, 0, sizeof settings_.plotter.origin);
        std::strcpy(settings_.plotter.origin, origin);
        settings_.plotter.x_offset = dx;
        settings_.plotter.y_offset = dy;
    }
    // The port's device as the registry names it.
    static void MapPort(const char* port, const std::string& device) {
        // The key is created if it is absent and opened if it is there, so a case may map several
        // ports one after another.
        HKEY key = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, plot_channel::kRegistryKey, 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size counts the terminating zero, because a REG_SZ value is stored together with it.
        ASSERT_EQ(RegSetValueEx(key, port, 0, REG_SZ, reinterpret_cast<const BYTE*>(device.c_str()),
                                static_cast<DWORD>(device.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }
    // Reads back what reached the spool file. A file that does not exist gives an empty string,
    // which is how the refusal cases show that nothing was written.
    std::string SpoolBytes() const {
        std::string path;
        HomePath("TEMP\\spool_file.hgl", &path);
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string root_;
    // The job works on this very record: PreparePlacement writes the unit of the run into its
    // plotter part, where the cases read it back. It has to outlive the jobs made from it.
    PrintSettings settings_;
    int beeps_ = 0;
};

PTDT Point(int group, double x, double y, double size) {
    PTDT p{};
    p.header.group = static_cast<int16_t>(group);
    p.header.line_kind = 1;
    p.x = x;
    p.y = y;
    p.size = size;
    return p;
}

// Builds a text of either record type with its four corners as a box: c1 to c2 runs along the base
// line's direction and c4 lies `height` below c1. Height 9 and width 8 deliberately do not fit the
// box, so a size worked out from the corners can be told from one that was kept.
template <typename Text>
Text TextOf(int group, const char* characters, DPT c1, double base, double height, double gap) {
    Text t{};
    t.header.group = static_cast<int16_t>(group);
    t.c1 = c1;
    t.c2 = {c1.x + base, c1.y};
    t.c3 = {c1.x + base, c1.y - height};
    t.c4 = {c1.x, c1.y - height};
    t.height = 9;
    t.width = 8;
    t.spacing = gap;
    // The record is zeroed and one byte is held back, so a text that fills the field still ends in
    // a zero.
    std::strncpy(t.text, characters, sizeof t.text - 1);
    return t;
}

// The record's raw memory, padding included, so comparing two of these finds a change in a field
// the case does not name.
template <typename Record>
std::string Bytes(const Record& r) {
    return std::string(reinterpret_cast<const char*>(&r), sizeof r);
}

// ---------------------------------------------------------------- drivers, units, paper, origin, group

TEST_F(PaperPlacement, APointLandsWhereTheDriverUnitPaperOriginAndGroupPutIt) {
    // One placement per row: what the driver and the drawing are set to, a point going in and the
    // same point on the paper, counted in output units.
    struct Row {
        const char* what;
        int driver;
        const char* precision;  // Windows driver
        double unit;            // plotter
        const char* paper;
        uint8_t orientation;
        int table_width, table_height;  // the size a name outside the six keeps
        const char* origin;
        int dx, dy;
        uint8_t flags;
        double angle, sx, sy, ox, oy;
        DPT in;
        double size;
        DPT out;
        double out_size;
    };
    const char* kLower = plotter_settings::kOriginLowerLeft;
    const char* kCentre = plotter_settings::kOriginCentre;
    // The rows vary one setting at a time until the last but one, which fixes the order of the
    // steps. There (1, 3) is exchanged to (3, 1), turned to (-1, 3), and divided by 0.5 to (-2,
    // 6). The origin 10 adds 20 to x, half an A4 sheet adds (297, 210), and the offsets 2 and 4
    // add 4 and 8, which makes (319, 224).
    const Row rows[] = {
        {"0.01 mm, scale 1", kDriverWindows, "0.01 mm", 0, "A3", kLandscape, 1, 1, kLower, 0, 0, 0x01, 0, 1, 1, 0, 0,
         {10, 0}, 2, {1000, 0}, 200},
        {"0.01 inch", kDriverWindows, "0.01 inch", 0, "A3", kLandscape, 1, 1, kLower, 0, 0, 0x01, 0, 1, 1, 0, 0,
         {25.4, 0}, 1, {100, 0}, 1 / 0.254},
        {"0.001 inch", kDriverWindows, "0.001 inch", 0, "A3", kLandscape, 1, 1, kLower, 0, 0, 0x01, 0, 1, 1, 0, 0,
         {25.4, 0}, 1, {1000, 0}, 1 / 0.0254},
        {"printer: group origin and 1:2, no paper shift", kDriverWindows, "0.1 mm", 0, "A3", kLandscape, 1, 1,
         kLower, 7, 9, 0x01, 0, 0.5, 0.5, 5, -3, {10, 20}, 2, {100, 70}, 10},
        {"plotter lower left, A3", kDriverPlotter, "", 0.025, "A3", kLandscape, 1, 1, kLower, 0, 0, 0x01, 0, 1, 1, 0,
         0, {0, 0}, 1, {8400, 5940}, 40},
        {"plotter lower left, A4 portrait, offsets", kDriverPlotter, "", 0.025, "A4", kPortrait, 1, 1, kLower, 10, -4,
         0x01, 0, 1, 1, 0, 0, {0, 0}, 1, {4600, 5780}, 40},
        {"plotter centre: offsets do nothing", kDriverPlotter, "", 0.025, "A3", kLandscape, 1, 1, kCentre, 10, 10,
         0x01, 0, 1, 1, 0, 0, {4, 0}, 1, {160, 0}, 40},
        {"flags 0x1F exchange", kDriverPlotter, "", 0.1, "A3", kLandscape, 1, 1, kCentre, 0, 0, 0x1F, 0, 1, 1, 0, 0,
         {10, 20}, 1, {200, 100}, 10},
        {"flags 0x30 do not", kDriverPlotter, "", 0.1, "A3", kLandscape, 1, 1, kCentre, 0, 0, 0x30, 0, 1, 1, 0, 0,
         {10, 20}, 1, {100, 200}, 10},
        {"flags 0x00 do not", kDriverWindows, "0.1 mm", 0, "A3", kLandscape, 1, 1, kLower, 0, 0, 0x00, 0, 1, 1, 0, 0,
         {10, 20}, 1, {100, 200}, 10},
        {"a quarter turn", kDriverWindows, "0.1 mm", 0, "A3", kLandscape, 1, 1, kLower, 0, 0, 0x01, kPi / 2, 1, 1, 0, 0,
         {10, 0}, 1, {0, 100}, 10},
        {"rates 2 and 4", kDriverWindows, "0.1 mm", 0, "A3", kLandscape, 1, 1, kLower, 0, 0, 0x01, 0, 0.2, 0.4, 0, 0,
         {3, 5}, 2, {6, 20}, 4},
        {"exchange, turn, scale, origin and shift together", kDriverPlotter, "", 0.5, "A4", kLandscape, 1, 1, kLower,
         2, 4, 0x10, kPi / 2, 1, 1, 10, 0, {1, 3}, 1, {319, 224}, 2},
        {"A0 keeps the table's size", kDriverPlotter, "", 1, "A0", kLandscape, 1189, 841, kLower, 0, 0, 0x01, 0, 1, 1,
         0, 0, {0, 0}, 1, {594.5, 420.5}, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetPaperOf(r.paper, r.orientation, r.table_width, r.table_height);
        SetGroup(1, r.flags, r.angle, r.sx, r.sy, r.ox, r.oy);
        // UseWindows leaves the plotter's origin alone, so the row's origin is put in by hand. The
        // lower left origin standing there shows that the printer takes no paper shift from it; in
        // the row with offsets 7 and 9 the result holds no trace of them either.
        if (r.driver == kDriverWindows) {
            UseWindows(r.precision);
            std::memset(settings_.plotter.origin, 0, sizeof settings_.plotter.origin);
            std::strcpy(settings_.plotter.origin, r.origin);
            settings_.windows.x_offset = r.dx;
            settings_.windows.y_offset = r.dy;
        } else {
            UsePlotter(r.unit, r.origin, r.dx, r.dy);
        }
        // The set-up function is empty and no port is mapped, which is enough here:
        // PreparePlacement works out the rates and the shift without opening an output.
        CPlotJob job(nullptr, settings_, {});
        ASSERT_EQ(job.PreparePlacement(), 1) << job.Status();
        PTDT point = Point(1, r.in.x, r.in.y, r.size);
        // The record is overwritten with its place on the paper, so a second call on the same
        // record would place it twice.
        job.ToPaper(&point);
        EXPECT_NEAR(point.x, r.out.x, kNear);
        EXPECT_NEAR(point.y, r.out.y, kNear);
        EXPECT_NEAR(point.size, r.out_size, kNear);
        // For both drivers the unit of the run stands in the plotter settings by now, so one
        // formula checks the rates: scale 1 at 0.025 mm gives 40 steps a millimetre. The rates are
        // static and have to be read before the next row prepares its own.
        const double f = settings_.plotter.plotter_unit;
        EXPECT_NEAR(CZemInfo::xRate[1], r.sx / f, kNear);
        EXPECT_NEAR(CZemInfo::yRate[1], r.sy / f, kNear);
    }
}

// A name the job knows brings its own size, and portrait orientation swaps the two sides, as A4
// upright becomes 210 by 297. The unknown names A0 and FREE keep the table's 1000 by 700, and FREE
// shows that portrait does not swap a size that was kept.
TEST_F(PaperPlacement, ThePaperNamesSetTheTablesSizeAndPortraitSwapsIt) {
    struct Row {
        const char* name;
        uint8_t orientation;
        int width, height;
    };
    for (const Row& r : {Row{"A1", kLandscape, 841, 594}, Row{"A2", kLandscape, 594, 420},
                         Row{"A3", kLandscape, 420, 297}, Row{"A4", kPortrait, 210, 297},
                         Row{"B5", kLandscape, 257, 182}, Row{"B4", kPortrait, 257, 364},
                         Row{"A0", kLandscape, 1000, 700}, Row{"FREE", kPortrait, 1000, 700}}) {
        // SetPaper writes into the shared table, so the odd size goes back in before each row.
        // Without this, A0 would keep the size that the row before it left.
        SetPaperOf("A3", kLandscape, 1000, 700);
        CPlotJob job(nullptr, settings_, {});
        EXPECT_EQ(job.SetPaper(r.name, r.orientation), 1);
        // The unary plus hands EXPECT_EQ a plain number in place of a reference into the record.
        EXPECT_EQ(+CZemInfo::_tbl->head.drawing.paper_width, r.width) << r.name;
        EXPECT_EQ(+CZemInfo::_tbl->head.drawing.paper_height, r.height) << r.name;
    }
}

// The printer's precision and offsets are carried over into the plotter settings, where the rest
// of the placement looks for them: 0.01 inch becomes a unit of 0.254 mm.
TEST_F(PaperPlacement, TheWindowsDriverTakesItsUnitAndOffsetsForTheRunOnly) {
    UseWindows("0.01 inch");
    settings_.windows.x_offset = 12;
    settings_.windows.y_offset = -5;
    CPlotJob job(nullptr, settings_, {});
    ASSERT_EQ(job.PreparePlacement(), 1);
    EXPECT_DOUBLE_EQ(settings_.plotter.plotter_unit, 0.254);
    EXPECT_EQ(+settings_.plotter.x_offset, 12);
    EXPECT_EQ(+settings_.plotter.y_offset, -5);
    // A precision that is none of the four keeps the plotter's unit.
    settings_.plotter.plotter_unit = 0.05;
    // The job looks at the caller's settings, so this edit takes effect at the next
    // PreparePlacement without a new job.
    std::strcpy(settings_.windows.precision, "1 furlong");
    ASSERT_EQ(job.PreparePlacement(), 1);
    EXPECT_DOUBLE_EQ(settings_.plotter.plotter_unit, 0.05);
}

// ---------------------------------------------------------------- one row per record kind

// Group 0 at rates 2 and 4, group 1 at rates 10, group 2 exchanged at
// rates 10, group 3 a quarter turn at rates 10; the printer at 0.1 mm.
class RecordPlacement : public PaperPlacement {
protected:
    // The base set-up has to run first. It clears the Windows settings, which would wipe out the
    // precision, and it puts in the table whose groups are filled here.
    void SetUp() override {
        PaperPlacement::SetUp();
        UseWindows("0.1 mm");
        SetGroup(0, 0x01, 0, 0.2, 0.4);
        SetGroup(1, 0x01, 0, 1, 1);
        SetGroup(2, 0x1F, 0, 1, 1);
        SetGroup(3, 0x01, kPi / 2, 1, 1);
    }
    // ASSERT_EQ needs a function that returns nothing, hence this helper. It must be called after
    // the groups and the driver are set, because the rates are worked out here and not in ToPaper.
    void Prepare(CPlotJob& job) { ASSERT_EQ(job.PreparePlacement(), 1) << job.Status(); }
};

TEST_F(RecordPlacement, LinesCirclesAndEllipsesScaleTheirSizesAsTheirKindSays) {
    CPlotJob job(nullptr, settings_, {});
    Prepare(job);
    LINE line = listcommon::testing::MakeLine(0, 1, 1, 4, 5);
    line.angle = 0.3;
    job.ToPaper(&line);
    EXPECT_DOUBLE_EQ(line.x1, 2);
    EXPECT_DOUBLE_EQ(line.y1, 4);
    EXPECT_DOUBLE_EQ(line.x2, 8);
    EXPECT_DOUBLE_EQ(line.y2, 20);
    // The length is worked out anew from the placed ends (2, 4) and (8, 20), since no single rate
    // fits a line that is scaled unevenly.
    EXPECT_DOUBLE_EQ(line.length, std::hypot(6, 16));
    EXPECT_DOUBLE_EQ(line.angle, 0.3) << "not recomputed after the scale";

    // No turn: the angles stay exactly, also outside -pi to pi.
    CIRL arc = listcommon::testing::MakeCircle(0, 1, 1, 1, 0.5, 4.0);
    job.ToPaper(&arc);
    EXPECT_DOUBLE_EQ(arc.radius, 3) << "the mean of the two rates";
    EXPECT_EQ(+arc.start, 0.5);
    EXPECT_EQ(+arc.end, 4.0);

    // A turn keeps a full circle whole, its angles from -pi to pi.
    CIRL full = listcommon::testing::MakeCircle(3, 10, 0, 2, 0, 0);
    // The centre (10, 0) turns onto (0, 10) and is scaled to (0, 100), and the radius grows from 2
    // to 20.
    job.ToPaper(&full);
    EXPECT_NEAR(full.x, 0, kNear);
    EXPECT_NEAR(full.y, 100, kNear);
    // Equal angles stand for a full circle, so both must come out of the turn alike. A difference
    // would make it an arc.
    EXPECT_NEAR(full.start, full.end, 1e-12);
    EXPECT_LE(std::fabs(full.start), kPi);
    EXPECT_DOUBLE_EQ(full.radius, 20);

    DAEN ellipse{};
    ellipse.header.group = 0;
    ellipse.axis_x = 2;
    ellipse.axis_y = 1;
    ellipse.tilt = 0.7;
    // The two axes take the x rate and the y rate separately: 2 times 2 and 1 times 4 both give 4.
    job.ToPaper(&ellipse);
    EXPECT_DOUBLE_EQ(ellipse.axis_x, 4);
    EXPECT_DOUBLE_EQ(ellipse.axis_y, 4);
    EXPECT_DOUBLE_EQ(ellipse.tilt, 0.7);

    // In an exchanged group the line's angle and the ellipse's tilt keep
    // their values.
    LINE swapped = listcommon::testing::MakeLine(2, 1, 2, 3, 4);
    swapped.angle = 0.25;
    // The ends are exchanged before they are scaled: (1, 2) becomes (2, 1) and then (20, 10).
    job.ToPaper(&swapped);
    EXPECT_DOUBLE_EQ(swapped.x1, 20);
    EXPECT_DOUBLE_EQ(swapped.y1, 10);
    EXPECT_DOUBLE_EQ(swapped.angle, 0.25);
}

TEST_F(RecordPlacement, TextSizesFollowTheDriver) {
    struct Row {
        int driver;
        const char* text;
        double gap;
        double width, height, spacing;
    };
    // Base line 10, height 3, four characters, gap 1 on the paper (group 1,
    // rates 10): the printer shares the base line less the gaps; the
    // plotter keeps the drawing's millimetres (height 9, width 8 as given).
    for (const Row& r : {Row{kDriverWindows, "ABCD", 0.1, 1.75, 3, 1}, Row{kDriverWindows, "", 0.1, 0, 3, 1},
                         Row{kDriverPlotter, "ABCD", 0.1, 8, 9, 0.1}}) {
        // For the printer the base line of 10 loses three gaps of 1 and is shared by four
        // characters: 7 / 4 = 1.75. The row with no characters expects 0, so the share must not
        // divide by the count there.
        if (r.driver == kDriverPlotter) {
            UsePlotter(0.1, plotter_settings::kOriginCentre);
        } else {
            UseWindows("0.1 mm");
        }
        CPlotJob job(nullptr, settings_, {});
        Prepare(job);
        S_WORD word = TextOf<S_WORD>(1, r.text, {0, 0.3}, 1, 0.3, r.gap);
        job.ToPaper(&word);
        EXPECT_NEAR(word.c2.x, 10, kNear) << r.text;
        EXPECT_NEAR(word.width, r.width, kNear) << r.driver << " '" << r.text << "'";
        EXPECT_NEAR(word.height, r.height, kNear) << r.driver;
        EXPECT_NEAR(word.spacing, r.spacing, kNear) << r.driver;
        // The other text record is built with the same figures, so one table row serves for both
        // types.
        TEXT item = TextOf<TEXT>(1, r.text, {0, 0.3}, 1, 0.3, r.gap);
        job.ToPaper(&item);
        EXPECT_NEAR(item.width, r.width, kNear) << "the item takes the text figure's rule";
    }
    // The printer's gap is scaled with the group's x rate before it is
    // shared out: rates 2 and 4, base line 20 after the scale.
    UseWindows("0.1 mm");
    CPlotJob job(nullptr, settings_, {});
    Prepare(job);
    S_WORD wide = TextOf<S_WORD>(0, "ABC", {0, 1}, 10, 1, 1);
    job.ToPaper(&wide);
    EXPECT_NEAR(wide.spacing, 2, kNear);
    EXPECT_NEAR(wide.width, (20 - 2 * 2) / 3.0, kNear);
    EXPECT_NEAR(wide.height, 4, kNear);

    MTEXT lines{};
    lines.head.header.group = 0;
    lines.head.width = 1;
    lines.head.height = 1;
    // Width and height take the x rate and the y rate, 2 and 4, as the block of lines belongs to
    // group 0.
    job.ToPaper(&lines);
    EXPECT_DOUBLE_EQ(lines.head.width, 2);
    EXPECT_DOUBLE_EQ(lines.head.height, 4);
    UsePlotter(0.1, plotter_settings::kOriginCentre);
    // The driver was changed above, so a new job is prepared. With the plotter chosen the block
    // keeps its sizes.
    CPlotJob plot(nullptr, settings_, {});
    Prepare(plot);
    MTEXT kept{};
    kept.head.width = 1;
    kept.head.height = 1;
    plot.ToPaper(&kept);
    EXPECT_DOUBLE_EQ(kept.head.width, 1);
    EXPECT_DOUBLE_EQ(kept.head.height, 1);
}

TEST_F(RecordPlacement, CountsBeyondAFixedRoomAreTakenUpToTheRoom) {
    CPlotJob job(nullptr, settings_, {});
    Prepare(job);
    // Points past the label's ten slots would lie over its lines.
    auto label = std::make_unique<LABEL>();
    // Two points more than there is room for. If they were followed, the first line would be
    // changed as if it were a point and then placed again as a line, and its first end would not
    // come out at (2, 4).
    label->arrow.point_count = 12;
    label->arrow.line_count = 1;
    label->arrow.lines[0] = listcommon::testing::MakeLine(0, 1, 1, 2, 2);
    job.ToPaper(label.get());
    EXPECT_DOUBLE_EQ(label->arrow.lines[0].x1, 2);
    EXPECT_DOUBLE_EQ(label->arrow.lines[0].y1, 4);
    EXPECT_DOUBLE_EQ(label->arrow.lines[0].y2, 8);

    auto measure = std::make_unique<MEASURE>();
    // Far more points than the record has slots, while the one line behind them still has to be
    // placed, and placed once.
    measure->point_count = 200;
    measure->line_count = 1;
    measure->lines[0] = listcommon::testing::MakeLine(0, 1, 1, 2, 2);
    job.ToPaper(measure.get());
    EXPECT_DOUBLE_EQ(measure->lines[0].y2, 8);

    auto mark = std::make_unique<RCBSIGN>();
    mark->group = 0;
    // The circles run past their room in the same way, and here the figure to be left intact is a
    // text.
    mark->circle_count = 9;
    mark->text_count = 1;
    mark->texts[0] = TextOf<TEXT>(0, "AB", {1, 1}, 1, 1, 0);
    job.ToPaper(mark.get());
    EXPECT_DOUBLE_EQ(mark->texts[0].c1.y, 4);

    // All counts 0: nothing of the record changes.
    auto empty = std::make_unique<MEASURE>();
    // The line holds values although its count is 0, so reading the slots without regard to the
    // count would show in the bytes.
    empty->lines[0] = listcommon::testing::MakeLine(0, 1, 1, 2, 2);
    const std::string before = Bytes(*empty);
    job.ToPaper(empty.get());
    EXPECT_EQ(Bytes(*empty), before);
}

TEST_F(RecordPlacement, AHatchingPlacesOnlyTheFiguresThatDrawIt) {
    CPlotJob job(nullptr, settings_, {});
    Prepare(job);
    // Boundary and figure start out equal and differ only in the list they hang on, so their ends
    // afterwards tell which list was walked.
    LINE boundary = listcommon::testing::MakeLine(0, 1, 1, 2, 2);
    LINE figure = boundary;
    HATCH hatching{};
    hatching.boundary_line_count = 1;
    hatching.boundary_lines = &boundary;
    hatching.line_count = 1;
    hatching.lines = &figure;
    job.ToPaper(&hatching);
    EXPECT_DOUBLE_EQ(boundary.x2, 2);
    EXPECT_DOUBLE_EQ(figure.x2, 4);
    EXPECT_DOUBLE_EQ(figure.y2, 8);
}

TEST_F(RecordPlacement, ElementsTakeTheirOwnGroupAndTheElementTextRule) {
    CPlotJob job(nullptr, settings_, {});
    Prepare(job);
    // Rates 2 and 4: circles times 3, point symbols times 2; the figures'
    // own headers (group 1 here) are not read.
    auto bar = std::make_unique<RCB_ITEM>();
    bar->point_count = 1;
    // The point's own header names group 1. Taking that group would give a size of 20 in place of
    // 4.
    bar->points[0] = Point(1, 1, 1, 2);
    bar->circle_count = 1;
    bar->circles[0] = listcommon::testing::MakeCircle(1, 1, 1, 1);
    RCBONE bars{};
    bars.head.group = 0;
    bars.item_count = 1;
    bars.items = bar.get();
    job.ToPaper(&bars);
    EXPECT_DOUBLE_EQ(bar->points[0].size, 4);
    EXPECT_DOUBLE_EQ(bar->points[0].y, 4);
    EXPECT_DOUBLE_EQ(bar->circles[0].radius, 3);

    // A text whose placed base line is 10 long with four characters and a
    // gap of 1 gets the width 2.5.
    auto dimension = std::make_unique<RCBMSR>();
    dimension->group = 1;
    dimension->text_count = 1;
    // The gap is not taken off here, unlike the printer's rule for the text figures: 10 / 4 = 2.5.
    dimension->texts[0] = TextOf<TEXT>(0, "ABCD", {0, 0.3}, 1, 0.3, 1);
    dimension->circle_count = 1;
    dimension->circles[0] = listcommon::testing::MakeCircle(0, 0, 0, 1);
    job.ToPaper(dimension.get());
    EXPECT_NEAR(dimension->texts[0].width, 2.5, kNear);
    EXPECT_NEAR(dimension->texts[0].height, 3, kNear);
    EXPECT_DOUBLE_EQ(dimension->circles[0].radius, 10);

    // A road station text of three characters on a base line of 12.
    ROAD_STATION station{};
    station.tick_start = {1, 0};
    station.tick_end = {1, 1};
    station.label = TextOf<TEXT>(0, "No1", {0, 0.5}, 1.2, 0.5, 0);
    ROAD road{};
    road.head.header.group = 1;
    road.head.station_count = 1;
    road.stations = &station;
    job.ToPaper(&road);
    EXPECT_NEAR(station.label.width, 4, kNear);
    EXPECT_NEAR(station.label.height, 5, kNear);
    EXPECT_DOUBLE_EQ(station.tick_end.y, 10);

    // In an exchanged group an element is exchanged as the figures are; in
    // a turned group its arcs take the turn into their angles.
    auto swapped = std::make_unique<RCBSIGN>();
    swapped->group = 2;
    swapped->line_count = 1;
    swapped->lines[0] = listcommon::testing::MakeLine(0, 1, 2, 3, 4);
    swapped->circle_count = 1;
    swapped->circles[0] = listcommon::testing::MakeCircle(0, 1, 0, 1, 0, kPi / 2);
    job.ToPaper(swapped.get());
    EXPECT_DOUBLE_EQ(swapped->lines[0].x1, 20);
    EXPECT_DOUBLE_EQ(swapped->lines[0].y1, 10);
    EXPECT_DOUBLE_EQ(swapped->circles[0].y, 10);
    auto turned = std::make_unique<RCBSIGN>();
    turned->group = 3;
    turned->circle_count = 1;
    // The arc begins at angle 0 about (1, 0). The quarter turn moves its start to pi / 2 and its
    // centre to (0, 10).
    turned->circles[0] = listcommon::testing::MakeCircle(0, 1, 0, 1, 0, kPi / 2);
    job.ToPaper(turned.get());
    EXPECT_NEAR(turned->circles[0].start, kPi / 2, 1e-12);
    EXPECT_NEAR(turned->circles[0].x, 0, kNear);
    EXPECT_NEAR(turned->circles[0].y, 10, kNear);

    DPT samples[2] = {{1, 1}, {2, 3}};
    CLOSOID clothoid{};
    clothoid.head.header.group = 0;
    clothoid.head.point_count = 2;
    clothoid.points = samples;
    job.ToPaper(&clothoid);
    EXPECT_DOUBLE_EQ(samples[1].x, 4);
    EXPECT_DOUBLE_EQ(samples[1].y, 12);
    // No points and a null list: the call has to succeed without following the pointer.
    CLOSOID none{};
    EXPECT_EQ(job.ToPaper(&none), 1);
}

TEST_F(RecordPlacement, ASurveyInAnExchangedGroupBoxesItsTextsAnew) {
    struct Row {
        uint8_t flags;
        const char* text;
        DPT c2, c4;  // before the placement (rates 1 times 10)
    };
    // Two single-byte characters, width 2, height 3, corner 1 at (10, 20).
    const Row rows[] = {
        {0x1F, "AB", {24, 10}, {20, 7}},
        {0x1F, "\x82\xa0\x82\xa2", {24, 10}, {20, 7}},  // two double-byte characters: N = 2
        {0x30, "AB", {14, 20}, {10, 17}},
        {0x00, "AB", {14, 20}, {10, 17}},
    };
    for (const Row& r : rows) {
        // The flags decide about the exchange while the rates are worked out, so each row needs a
        // job prepared after this line.
        SetGroup(2, r.flags, 0, 1, 1);
        CPlotJob job(nullptr, settings_, {});
        Prepare(job);
        auto item = std::make_unique<SRV_FIG>();
        item->point_count = 1;
        item->points[0] = Point(0, 1, 2, 1);
        item->circle_count = 1;
        item->circles[0] = listcommon::testing::MakeCircle(0, 3, 4, 1);
        item->text_count = 1;
        S_WORD& t = item->texts[0];
        // In the exchanged rows corner 1 goes to (20, 10) and the box is built from there: the
        // base line is two characters of width 2, so corner 2 is (24, 10), and the height 3 puts
        // corner 4 at (20, 7). Exchanging the old corner (14, 20) would have given (20, 14).
        t = TextOf<S_WORD>(0, r.text, {10, 20}, 4, 3, 0.5);
        t.width = 2;
        t.height = 3;
        SURVEY survey{};
        survey.head.figure_group = 2;
        survey.head.point_count = 1;
        survey.figures = item.get();
        job.ToPaper(&survey);
        // The exchange hangs on the upper four bits being exactly 1. 0x1F passes, while 0x30 and
        // 0x00 do not, although 0x30 has that same bit set.
        const bool exchanged = (r.flags & 0xF0) == 0x10;
        EXPECT_DOUBLE_EQ(item->points[0].x, exchanged ? 20 : 10) << int(r.flags);
        EXPECT_DOUBLE_EQ(item->circles[0].x, exchanged ? 40 : 30);
        EXPECT_DOUBLE_EQ(t.c2.x, r.c2.x * 10) << int(r.flags) << r.text;
        EXPECT_DOUBLE_EQ(t.c2.y, r.c2.y * 10);
        EXPECT_DOUBLE_EQ(t.c4.x, r.c4.x * 10);
        EXPECT_DOUBLE_EQ(t.c4.y, r.c4.y * 10);
        // Width and height are 2 and 3 times the rate whether or not the group is exchanged.
        EXPECT_NEAR(t.width, 20, kNear);
        EXPECT_NEAR(t.height, 30, kNear);
    }
}

TEST_F(RecordPlacement, ASectionSubBlockNotInUseIsLeftAlone) {
    CPlotJob job(nullptr, settings_, {});
    Prepare(job);
    LINE main = listcommon::testing::MakeLine(0, 1, 1, 2, 2);
    LINE used = main, unused = main;
    auto section = std::make_unique<SECTION>();
    // The section takes its group from its first pen. The figures' own headers name group 0, whose
    // rates would give 4 in place of 20.
    section->head.pens[0].group = 1;
    section->line_count = 1;
    section->lines = &main;
    section->blocks[0].used = 1;
    section->blocks[0].line_count = 1;
    section->blocks[0].lines = &used;
    // The block holds a count and a list that could be followed, and only `used` keeps it from
    // being placed.
    section->blocks[1].used = 0;
    section->blocks[1].line_count = 1;
    section->blocks[1].lines = &unused;
    job.ToPaper(section.get());
    EXPECT_DOUBLE_EQ(main.x2, 20);
    EXPECT_DOUBLE_EQ(used.x2, 20);
    EXPECT_DOUBLE_EQ(unused.x2, 2);
}

// ---------------------------------------------------------------- the plotter's start and the refusals

TEST_F(PaperPlacement, EachDialectStartsWithItsOwnCommand) {
    struct Row {
        const char* dialect;
        std::string bytes;
    };
    // The last row lacks the bracketed ending of the two before it and gets no command at all.
    const Row rows[] = {
        {"ＲＰ－ＧＬⅢ", "IN;PA;"},
        {"ＥＰ－ＧＬ", "IN;PA;"},
        {"ＭＨ－ＧＬ", "IN;PA;AP4;PS16800,11880;"},
        {"ＨＰ－ＧＬ", "IN;SP1;PA0,0;"},
        {"ＭＨ－ＧＬ／２", "\x1b%-1BBPINPS16800,11880;"},
        {"ＨＰ－ＧＬ／２（ａ）", "\x1b%-1BBPINPS16800,11880;"},
        {"ＨＰ－ＧＬ／２（ｂ）", "\x1b%-1BBPINPS16800,11880;"},
        {"ＨＰ－ＧＬ／２", ""},
    };
    for (const Row& r : rows) EXPECT_EQ(CPlotJob::StartCommand(r.dialect, 16800, 11880), r.bytes) << r.dialect;
    // Five bytes for the escape sequence, four for BP and IN, and fourteen for the paper size with
    // its semicolon.
    EXPECT_EQ(CPlotJob::StartCommand("ＨＰ－ＧＬ／２（ａ）", 16800, 11880).size(), 23u);
}

TEST_F(PaperPlacement, ThePlotterGetsItsStartOnThePortAndTheSpoolFileAlike) {
    // A4 portrait at 0.025 mm: 8400 x 11880 steps.
    SetPaperOf("A4", kPortrait, 1, 1);
    UsePlotter(0.025, plotter_settings::kOriginLowerLeft);
    std::strcpy(settings_.plotter.hpgl_type, "ＭＨ－ＧＬ");
    settings_.plotter.connection = plotter_settings::kUsb;
    // The port is mapped to the spool alone, so the case needs no device while the job still finds
    // its port open.
    MapPort("USB001", plot_channel::kSpoolOnly);
    {
        CPlotJob job(nullptr, settings_, {});
        ASSERT_TRUE(job.SpoolOpen());
        ASSERT_EQ(job.PlaceOnPaper(), 1) << job.Status();
        EXPECT_TRUE(job.Port().IsOpen());
    }
    // The file is read after the job has gone out of scope. The two numbers are 210 / 0.025 and
    // 297 / 0.025.
    EXPECT_EQ(SpoolBytes(), "IN;PA;AP4;PS8400,11880;");
    EXPECT_EQ(beeps_, 0);
}

TEST_F(PaperPlacement, NoUnitOrNoPaperRefusesBeforeAnyPortOpens) {
    struct Row {
        const char* what;
        int driver;
        double unit;
        int width;
        const char* said;
    };
    // NaN stands among the units because comparisons with it are false: a test that merely asks
    // whether the unit is 0 or less would let it through.
    const Row rows[] = {
        {"unit 0 (no settings file)", kDriverPlotter, 0, 420, "出力単位"},
        {"negative unit", kDriverPlotter, -0.025, 420, "出力単位"},
        {"unit not a number", kDriverPlotter, std::nan(""), 420, "出力単位"},
        {"unit infinite", kDriverPlotter, HUGE_VAL, 420, "出力単位"},
        {"paper of no size", kDriverPlotter, 0.025, 0, "用紙の大きさ"},
        {"printer precision unknown, unit 0", kDriverWindows, 0, 420, "出力単位"},
        {"printer, paper of no size", kDriverWindows, 0.025, 0, "用紙の大きさ"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // FREE is a name without a size of its own. With A3 the width of 0 would be replaced by
        // 420 and nothing would be refused.
        SetPaperOf("FREE", kLandscape, r.width, 297);
        if (r.driver == kDriverPlotter) {
            UsePlotter(r.unit, plotter_settings::kOriginLowerLeft);
        } else {
            // A precision that is not known leaves the plotter's unit in force, which lets the
            // row's unit reach the printer.
            UseWindows("none");
            settings_.plotter.plotter_unit = r.unit;
        }
        // Declared outside the job's scope, because the set-up function refers to it for as long
        // as the job may call it.
        int setups = 0;
        {
            CPlotJob job(nullptr, settings_, [&](int, int) {
                ++setups;
                return std::unique_ptr<CPrinterTarget>();
            });
            EXPECT_EQ(job.PlaceOnPaper(), 0);
            EXPECT_NE(job.Status().find(r.said), std::string::npos) << job.Status();
            EXPECT_FALSE(job.Port().IsOpen());
        }
        EXPECT_EQ(setups, 0) << "no printer asked for";
        EXPECT_EQ(SpoolBytes(), "");
    }
}

TEST_F(PaperPlacement, APortThatCannotOpenBeepsAndConvertsNothing) {
    UsePlotter(0.025, plotter_settings::kOriginLowerLeft);
    settings_.plotter.connection = plotter_settings::kUsb;
    // The path lies in the case's own folder and nothing creates it, so opening the port has to
    // fail.
    MapPort("USB001", root_ + "/no-such-device");
    {
        CPlotJob job(nullptr, settings_, {});
        EXPECT_EQ(job.PlaceOnPaper(), 0);
        EXPECT_NE(job.Status().find("no-such-device"), std::string::npos) << job.Status();
    }
    // One beep for the failure, and the spool file stays empty although the settings themselves
    // are in order.
    EXPECT_EQ(beeps_, 1);
    EXPECT_EQ(SpoolBytes(), "");
}

}  // namespace
