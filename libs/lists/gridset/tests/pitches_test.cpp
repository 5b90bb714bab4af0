// Pitch edits, axis lookups, crossings and extents of stored grids.
#include <cstring>
#include <memory>
#include <vector>

#include "grid_fixture.h"

namespace {

// Reads axes and pitches back out of the shared store, so that each edit is judged by the grid it
// leaves behind. The helpers return copies, which stay as they were when a later edit rewrites the
// record.
class PitchTest : public GridTest {
protected:
    // A direction with n pitches has n + 1 axes, so i runs from 0 to n inclusive. If the lookup
    // fails, the test is marked as failed but goes on with a zeroed line.
    LINE XAxis(int g, int i) {
        LINE axis{};
        EXPECT_EQ(list.GetXstreet(g, i, &axis), 1) << "X axis " << i;
        return axis;
    }
    LINE YAxis(int g, int j) {
        LINE axis{};
        EXPECT_EQ(list.GetYstreet(g, j, &axis), 1) << "Y axis " << j;
        return axis;
    }
    // Copies just the pitches in use, so a wrong count shows up in the vector comparison as well
    // as a wrong value.
    static std::vector<double> XPitches(int g) {
        const B_STREET& p = Grid(g).param;
        std::vector<double> out;
        for (int i = 0; i < p.x_pitch_count; ++i) out.push_back(p.x_pitches[i]);
        return out;
    }
    static std::vector<double> YPitches(int g) {
        const B_STREET& p = Grid(g).param;
        std::vector<double> out;
        for (int i = 0; i < p.y_pitch_count; ++i) out.push_back(p.y_pitches[i]);
        return out;
    }
    // Expects the store to be byte for byte what it was.
    class Unchanged {
    public:
        // Copies the whole array, slots beyond the current count included, so a stray write into
        // an unused slot is noticed too.
        Unchanged() : before_(new STREET[kStreetCapacity]), no_(CStreetList::No) {
            std::memcpy(before_.get(), CStreetList::data, sizeof CStreetList::data);
        }
        ::testing::AssertionResult Holds() const {
            if (CStreetList::No == no_ &&
                std::memcmp(before_.get(), CStreetList::data, sizeof CStreetList::data) == 0) {
                return ::testing::AssertionSuccess();
            }
            return ::testing::AssertionFailure() << "the grid list changed";
        }

    private:
        // On the heap because the records are large: one takes 62689 bytes in the 5.0 layout,
        // which is the record itself.
        std::unique_ptr<STREET[]> before_;
        int32_t no_;
    };
};

// The new pitch takes the index of the axis it follows. After axis 0 of {6000, 6000} a pitch of
// 3000 gives {3000, 6000, 6000}; after axis 2, the last, it is appended at index 2.
TEST_F(PitchTest, InsertingAfterAnAxisMovesTheAxesBeyondIt) {
    const struct {
        const char* name;
        bool alongX;
        int axis;
        double pitch;
        std::vector<double> x, y;
    } cases[] = {
        {"after X axis 0", true, 0, 3000, {3000, 6000, 6000}, {8000}},
        {"after the last X axis", true, 2, 4000, {6000, 6000, 4000}, {8000}},
        {"after Y axis 0", false, 0, 500, {6000, 6000}, {500, 8000}},
        {"after the last Y axis", false, 1, 700, {6000, 6000}, {8000, 700}},
    };
    for (const auto& c : cases) {
        list.FreeMemory();
        Make(GridParams({6000, 6000}, {8000}));
        // Looked up afresh in every round, since the grid has just been made again and the edit
        // finds its axis by the line's id.
        const LINE axis = c.alongX ? XAxis(0, c.axis) : YAxis(0, c.axis);
        EXPECT_EQ(list.InsertStreet(0, c.pitch, &axis), 1) << c.name;
        EXPECT_EQ(XPitches(0), c.x) << c.name;
        EXPECT_EQ(YPitches(0), c.y) << c.name;
        EXPECT_EQ(CStreetList::No, 1);
    }
    // The old X axis 1 now stands at 9000, the new one at 3000.
    list.FreeMemory();
    Make(GridParams({6000, 6000}, {8000}));
    const LINE first = XAxis(0, 0);
    ASSERT_EQ(list.InsertStreet(0, 3000, &first), 1);
    EXPECT_NEAR(XAxis(0, 1).x1, 3000, 1e-9);
    EXPECT_NEAR(XAxis(0, 2).x1, 9000, 1e-9);
    // A line fetched before an edit therefore no longer names an axis afterwards and has to be
    // looked up again.
    EXPECT_NE(XAxis(0, 0).header.id, first.header.id) << "the rebuilt grid has new ids";
}

// Axis k stands for pitch k, the gap between axes k and k + 1. With Y pitch 0 cut from 8000 to
// 5000, axis 1 stands at 5000 and axis 2 at 5000 + 2000 = 7000.
TEST_F(PitchTest, ModifyingAPitchMovesTheAxesBeyondIt) {
    Make(GridParams({6000, 6000}, {8000, 2000}));
    const LINE y0 = YAxis(0, 0);
    ASSERT_EQ(list.ModifyPitch(0, 5000, &y0), 1);
    EXPECT_EQ(YPitches(0), (std::vector<double>{5000, 2000}));
    EXPECT_NEAR(YAxis(0, 1).y1, 5000, 1e-9);
    EXPECT_NEAR(YAxis(0, 2).y1, 7000, 1e-9);

    // Fetched after the Y edit, not before it, because an edit may have given the lines new ids.
    const LINE x1 = XAxis(0, 1);
    ASSERT_EQ(list.ModifyPitch(0, 1000, &x1), 1);
    EXPECT_EQ(XPitches(0), (std::vector<double>{6000, 1000}));
}

TEST_F(PitchTest, RemovingAPitchMovesTheAxesBeyondItBack) {
    Make(GridParams({3000, 6000, 6000}, {8000}));
    const LINE x1 = XAxis(0, 1);
    // Pitch 1 goes: axes at 0, 3000, 9000 and 15000 become axes at 0, 3000 and 9000.
    ASSERT_EQ(list.RemovePitch(0, &x1), 1);
    EXPECT_EQ(XPitches(0), (std::vector<double>{3000, 6000}));
    EXPECT_NEAR(XAxis(0, 2).x1, 9000, 1e-9);
    EXPECT_TRUE(UiRecord().empty()) << "no beep";
}

TEST_F(PitchTest, RemovingTheOnlyPitchBeepsAndIsRefused) {
    // The two Y pitches do not help: the last pitch is counted in each direction by itself.
    Make(GridParams({6000}, {8000, 1000}));
    const Unchanged unchanged;
    const LINE x0 = XAxis(0, 0);
    EXPECT_EQ(list.RemovePitch(0, &x0), 0);
    EXPECT_TRUE(unchanged.Holds()) << "not even regenerated";
    const auto shown = UiRecord();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].kind, UiRecordEntry::Kind::kBeep);
    EXPECT_EQ(shown[0].type, 0xFFFFFFFFu);
}

TEST_F(PitchTest, EditsOutsideTheGridsAreRefusedAndChangeNothing) {
    // 16 X and 15 Y pitches with chains on both sides fill 198 text slots;
    // one more Y pitch would need 204.
    B_STREET full = GridParams({}, {}, 958, 958);
    // Each further pitch costs six texts, so 198 + 6 = 204 passes the limit of 200.
    full.x_pitch_count = 16;
    full.y_pitch_count = 15;
    // The sixteenth Y value lies beyond y_pitch_count and so is not part of the grid.
    for (int i = 0; i < 16; ++i) full.x_pitches[i] = full.y_pitches[i] = 1000;
    Make(GridParams({6000, 6000}, {8000}));
    Make(full);

    const LINE x0 = XAxis(0, 0);
    // No pitch starts at the last axis, so it can be neither modified nor removed, though
    // inserting after it is allowed.
    const LINE lastX = XAxis(0, 2);
    const LINE lastY = YAxis(0, 1);
    const LINE extension = Grid(0).lines[5];  // an extension line: no axis
    // Has the place of a real axis and a foreign id, which shows that the id decides.
    LINE stranger = x0;
    stranger.header.id = 12345;
    const LINE fullY = YAxis(1, 0);

    // Must come before the table, whose initialisers make the calls; the loop below merely
    // compares their answers.
    const Unchanged unchanged;
    const struct {
        const char* name;
        int answer;
    } cases[] = {
        {"insert with an id no axis has", list.InsertStreet(0, 1000, &stranger)},
        {"insert into grid -1", list.InsertStreet(-1, 1000, &x0)},
        {"insert into grid No", list.InsertStreet(2, 1000, &x0)},
        {"insert beyond 200 texts", list.InsertStreet(1, 1000, &fullY)},
        {"modify by the last X axis", list.ModifyPitch(0, 1000, &lastX)},
        {"modify by the last Y axis", list.ModifyPitch(0, 1000, &lastY)},
        {"modify by an extension line", list.ModifyPitch(0, 1000, &extension)},
        {"modify grid 5", list.ModifyPitch(5, 1000, &x0)},
        {"remove by the last X axis", list.RemovePitch(0, &lastX)},
        {"remove by a line of no grid", list.RemovePitch(0, &stranger)},
        {"remove from grid -1", list.RemovePitch(-1, &x0)},
        {"remake grid No", list.ReMakeStreet(2, &Grid(0).param)},
        {"remake grid -1", list.ReMakeStreet(-1, &Grid(0).param)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, 0) << c.name;
    EXPECT_TRUE(unchanged.Holds());
    // Unlike the removal of the only pitch, these refusals are silent.
    EXPECT_TRUE(UiRecord().empty());
}

TEST_F(PitchTest, DirectionWithAHundredPitchesTakesNoMore) {
    Make(GridParams({1000}, {1000}));
    // Set straight in the record without a rebuild, so the lines are still those of one pitch and
    // axis 0 can be found.
    Grid(0).param.x_pitch_count = kStreetMaxPitches;
    const Unchanged unchanged;
    const LINE x0 = XAxis(0, 0);
    EXPECT_EQ(list.InsertStreet(0, 1000, &x0), 0);
    EXPECT_TRUE(unchanged.Holds());
}

TEST_F(PitchTest, RemakingAGridKeepsItsSlotAndTheOthers) {
    Make(GridParams({1000}, {1000}));
    Make(GridParams({2000}, {2000}), DPT{50, 50});
    Make(GridParams({3000}, {3000}));
    // Whole copies of the neighbours, ids included, to show that the rebuild of slot 1 does not
    // spill over.
    const STREET first = Grid(0);
    const STREET last = Grid(2);
    B_STREET changed = Grid(1).param;
    changed.x_pitches[0] = 2500;
    changed.origin = DPT{50, 50};
    ASSERT_EQ(list.ReMakeStreet(1, &changed), 1);
    EXPECT_EQ(CStreetList::No, 3);
    // The origin at 50 plus the new pitch of 2500.
    EXPECT_NEAR(XAxis(1, 1).x1, 2550, 1e-9);
    EXPECT_EQ(std::memcmp(&first, &Grid(0), sizeof first), 0);
    EXPECT_EQ(std::memcmp(&last, &Grid(2), sizeof last), 0);
    // From its own parameters, in place.
    ASSERT_EQ(list.ReMakeStreet(1, &Grid(1).param), 1);
    // The parameters passed lie inside the record being rebuilt, so they must outlast its
    // overwriting; 50 + 2500 again shows that they did.
    EXPECT_NEAR(XAxis(1, 1).x1, 2550, 1e-9);
}

TEST_F(PitchTest, AxisLookupsStayWithinTheAxes) {
    Make(GridParams({6000, 6000}, {8000}));
    LINE out{};
    const struct {
        const char* name;
        int answer;
    } cases[] = {
        {"X axis -1", list.GetXstreet(0, -1, &out)},
        {"X axis nX + 1", list.GetXstreet(0, 3, &out)},
        {"Y axis -1", list.GetYstreet(0, -1, &out)},
        {"Y axis nY + 1", list.GetYstreet(0, 2, &out)},
        {"grid 1 of 1", list.GetXstreet(1, 0, &out)},
        {"crossing with X axis 3", list.GetCrossPt(0, 3, 0, nullptr)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.answer, 0) << c.name;
    ASSERT_EQ(list.GetYstreet(0, 1, &out), 1);
    EXPECT_EQ(Value(out.header.id), Value(Grid(0).lines[4].header.id));
}

TEST_F(PitchTest, AxesCrossAtTheOriginAndAtThePitches) {
    B_STREET p = GridParams({6000, 6000}, {8000});
    Make(p, DPT{100, 200});
    p.angle = 0.7;
    Make(p, DPT{-300, 40});
    DPT at{};
    ASSERT_EQ(list.GetCrossPt(0, 0, 0, &at), 1);
    EXPECT_PT_NEAR(100, 200, at, 1e-9);
    ASSERT_EQ(list.GetCrossPt(0, 2, 1, &at), 1);
    // 100 + 6000 + 6000 across and 200 + 8000 up.
    EXPECT_PT_NEAR(12100, 8200, at, 1e-9);
    ASSERT_EQ(list.GetCrossPt(1, 0, 0, &at), 1);
    // Turning leaves the origin in place, so the crossing of the two first axes is known without
    // any trigonometry.
    EXPECT_PT_NEAR(-300, 40, at, 1e-6) << "a turned grid too";
}

TEST_F(PitchTest, ExtentsReachTheFarSideOfTheMarks) {
    DPT lo{7, 7};
    DPT hi{7, 7};
    EXPECT_EQ(list.GetOutsideRect(&lo, &hi), 0) << "no grid";
    EXPECT_PT_NEAR(7, 7, lo, 0);

    Make(GridParams({6000, 6000}, {8000}));
    // The long literal selects the overload that takes a grid index, not the one that takes a
    // record.
    ASSERT_EQ(list.GetOutsideRect(0L, &lo, &hi), 1);
    // The mark's centre less its radius of 5.
    EXPECT_PT_NEAR(-41 - 5, -51 - 5, lo, 1e-9);
    EXPECT_PT_NEAR(12010, 8010, hi, 1e-9);

    Make(GridParams({1000}, {1000}), DPT{20000, 20000});
    ASSERT_EQ(list.GetOutsideRect(&lo, &hi), 1);
    // The low corner still comes from grid 0, the high one from the new grid: 20000 + 1000 + 10.
    EXPECT_PT_NEAR(-46, -56, lo, 1e-9);
    EXPECT_PT_NEAR(21010, 21010, hi, 1e-9);

    DPT untouched{3, 3};
    EXPECT_EQ(list.GetOutsideRect(2L, &untouched, &untouched), 0);
    EXPECT_EQ(list.GetOutsideRect(-1L, &untouched, &untouched), 0);
    STREET damaged = Grid(0);
    // One more than the line array holds; the count must be refused before the lines are walked.
    damaged.line_count = kStreetFigures + 1;
    EXPECT_EQ(list.GetOutsideRect(&damaged, &untouched, &untouched), 0);
    EXPECT_PT_NEAR(3, 3, untouched, 0);
}

TEST_F(PitchTest, RecordExtentStartsFromThePointSlotWhateverTheCount) {
    STREET rec{};
    rec.points[0].x = -500;
    rec.points[0].y = 900;
    rec.line_count = 1;
    rec.lines[0].x2 = 10;
    rec.lines[0].y2 = 10;
    DPT lo{};
    DPT hi{};
    ASSERT_EQ(list.GetOutsideRect(&rec, &lo, &hi), 1);
    EXPECT_PT_NEAR(-500, 0, lo, 0);
    EXPECT_PT_NEAR(10, 900, hi, 0);
}

}  // namespace
