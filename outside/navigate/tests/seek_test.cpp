// The guide's search: which snap point lies under the cursor and its kind,
// within the snap window and under the snap switches, and the ring of
// alignment points it feeds.
#include <cstring>
#include <string>

#include "navigate/navigate.h"
#include "pick_fixture.h"
#include "platform/sjis.h"
#include "viewset/window_boxes.h"

namespace {

// The initialisers are positional: crossing, midpoint, centre, end, on a line. The cases below
// show that the end switch also brings a circle's quadrant points and the centre switch a point
// figure.
constexpr B_SNAP kNone{0, 0, 0, 0, 0};
constexpr B_SNAP kCross{1, 0, 0, 0, 0};
constexpr B_SNAP kMid{0, 1, 0, 0, 0};
constexpr B_SNAP kCentre{0, 0, 1, 0, 0};
constexpr B_SNAP kEnd{0, 0, 0, 1, 0};
constexpr B_SNAP kOn{0, 0, 0, 0, 1};
constexpr B_SNAP kAll{1, 1, 1, 1, 1};

// The cursor: window (100, 100) is base (-110, 48.5); R_CROSS is 5.
constexpr int kX = 100, kY = 100;
constexpr double kBx = -110, kBy = 48.5;

// Points, lines and the expected at are in window coordinates, circles and marks in base ones, so
// a circle at kBx + 1 is expected at x = 101. A case with an empty text is a miss, and its at is
// not read.
struct SeekCase {
    const char* what;
    B_SNAP switches;
    std::vector<PTDT> points;
    std::vector<LINE> lines;
    std::vector<CIRL> circles;  // base coordinates
    std::vector<PTDT> marks;    // division marks, base coordinates
    const char* text;           // u8, "" for no guide
    DPT at;
};

// The snap window is a square with its edges included: (105, 95) lies about 7.1 from the cursor
// yet is found, since neither axis differs by more than 5, while x = 105.5 is missed. Between
// kinds the distance decides: the midpoint (99, 99), about 1.4 away, wins over the end (104, 100),
// 4 away. Where an end and a crossing share the point (102, 100), the end comes first. In the
// midpoint cases the line's ends are 10 away in x, so no end can answer instead.
const std::vector<SeekCase> kCases = {
    {"end of a line", kAll, {}, {Ln(0, 103, 104, 200, 104)}, {}, {}, u8"端点", {103, 104}},
    {"end exactly R away", kAll, {}, {Ln(0, 105, 95, 200, 95)}, {}, {}, u8"端点", {105, 95}},
    {"end just outside R", kAll, {}, {Ln(0, 105.5, 100, 200, 100)}, {}, {}, "", {}},
    {"end with its switch off", kMid, {}, {Ln(0, 103, 100, 200, 100)}, {}, {}, "", {}},
    {"midpoint of a line", kAll, {}, {Ln(0, 90, 101, 110, 101)}, {}, {}, u8"中点", {100, 101}},
    {"midpoint with its switch off", kEnd, {}, {Ln(0, 90, 101, 110, 101)}, {}, {}, "", {}},
    {"centre of a circle", kAll, {}, {}, {Ci(0, kBx + 1, kBy, 30)}, {}, u8"中心点", {101, 100}},
    {"centre with its switch off", kEnd, {}, {}, {Ci(0, kBx + 1, kBy, 30)}, {}, "", {}},
    {"quadrant point of a circle", kEnd, {}, {}, {Ci(1, kBx + 30, kBy, 30)}, {}, u8"端点", {100, 100}},
    {"point figure", kCentre, {Pt(1, 102, 101)}, {}, {}, {}, u8"点", {102, 101}},
    {"division mark, whatever the switches", kMid, {}, {}, {}, {Pt(1, kBx + 2, kBy)}, u8"点", {102, 100}},
    {"crossing of two lines", kCross, {}, {Ln(0, 52, 50, 152, 150), Ln(1, 52, 150, 152, 50)}, {}, {},
     u8"交点", {102, 100}},
    {"crossing with its switch off", kEnd, {}, {Ln(0, 52, 50, 152, 150), Ln(1, 52, 150, 152, 50)}, {}, {},
     "", {}},
    {"a corner is an end before a crossing", kAll, {}, {Ln(0, 102, 100, 200, 100), Ln(1, 102, 100, 102, 0)},
     {}, {}, u8"端点", {102, 100}},
    {"the nearest of two kinds", kAll, {}, {Ln(0, 104, 100, 200, 100), Ln(1, 90, 99, 108, 99)}, {}, {},
     u8"中点", {99, 99}},
    {"hidden group", kAll, {}, {Ln(2, 101, 100, 200, 100)}, {}, {}, "", {}},
    {"a point on a line gives no guide", kOn, {}, {Ln(0, 50, 103, 150, 103)}, {}, {}, "", {}},
    {"nothing with every switch off", kNone, {}, {Ln(0, 101, 100, 200, 100)}, {}, {}, "", {}},
};

class SeekTest : public PickFixture {
protected:
    void SetUp() override {
        PickFixture::SetUp();
        CNavigate::buf_navi = MSG_NAVI{};
    }
    void TearDown() override {
        CNavigate::buf_navi = MSG_NAVI{};
        PickFixture::TearDown();
    }
    // All the cases run inside one test with no SetUp between them, so Load hands over each kind
    // of figure even when its list is empty and clears the marks and the ring as well. Nothing of
    // the previous case may answer for this one.
    void Load(const SeekCase& c) {
        pick.Show(c.points);
        pick.Show(c.lines);
        std::vector<CIRL> circles;
        for (const CIRL& k : c.circles) circles.push_back(Shown(k));
        pick.Show(circles);
        VIRFIG& v = PickWork::Virtual();
        v = VIRFIG{};
        v.count = static_cast<int32_t>(c.marks.size());
        for (size_t k = 0; k < c.marks.size(); ++k) {
            v.group[k] = c.marks[k].header.group;
            v.pt[k] = DPT{c.marks[k].x, c.marks[k].y};
        }
        CZemInfo::b_snap = c.switches;
        CDisplayList::sgn_navi = SGN_NAVI{};
    }
    static MSG_NAVI At(int x, int y) {
        MSG_NAVI m{};
        m.x = x;
        m.y = y;
        // A miss has to blank the text: if Seek left it alone, "stale" would fail the comparison
        // with the empty string.
        std::strcpy(m.text, "stale");
        return m;
    }
};

std::string Utf8(const char* cp932) {
    std::string out;
    EXPECT_TRUE(SjisToUtf8(cp932, &out));
    return out;
}

TEST_F(SeekTest, KindsWithinTheSnapWindowUnderTheSwitches) {
    for (const SeekCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Load(c);
        MSG_NAVI m = At(kX, kY);
        const bool found = c.text[0] != 0;
        EXPECT_EQ(CNavigate::Seek(&m), found ? 1 : 0);
        EXPECT_EQ(Utf8(m.text), c.text);
        // Seek answers twice, in the message passed in and in buf_navi. The cursor's x is checked
        // on a miss too, so the buffer has to be rewritten then and not just left.
        const MSG_NAVI& keep = CNavigate::buf_navi;
        EXPECT_EQ(keep.found, found ? 1 : 0);
        EXPECT_EQ(Utf8(keep.text), c.text);
        EXPECT_EQ(keep.x, kX);
        if (found) {
            EXPECT_NEAR(keep.point.x, c.at.x, 1e-6);
            EXPECT_NEAR(keep.point.y, c.at.y, 1e-6);
            ASSERT_EQ(CDisplayList::sgn_navi.count, 1);
            EXPECT_NEAR(CDisplayList::sgn_navi.pt[0].x, c.at.x, 1e-6);
        } else {
            EXPECT_EQ(CDisplayList::sgn_navi.count, 0);
        }
    }
}

TEST_F(SeekTest, FoundPointsJoinARingOfFiveOnce) {
    CZemInfo::b_snap = kEnd;
    std::vector<LINE> lines;
    // The ends at y = 200 lie at x = 10, 30, up to 130, 20 apart against a reach of 5, so each
    // cursor at 20k + 11 has one end in its window.
    for (int k = 0; k < 7; ++k) lines.push_back(Ln(0, 20.0 * k + 10, 200, 20.0 * k + 10, 250));
    pick.Show(lines);
    for (int k = 0; k < 7; ++k) {
        MSG_NAVI m = At(20 * k + 11, 201);
        ASSERT_EQ(CNavigate::Seek(&m), 1);
        // The same point again does not fill the ring.
        ASSERT_EQ(CNavigate::Seek(&m), 1);
    }
    const SGN_NAVI& ring = CDisplayList::sgn_navi;
    ASSERT_EQ(ring.count, 5);
    // Seven points went in and five fit: 10 and 30 have dropped out, and 50, 70, 90, 110 and 130
    // remain, oldest first.
    for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(ring.pt[k].x, 20.0 * (k + 2) + 10) << k;
}

TEST_F(SeekTest, AMissForgetsThePreviousPoint) {
    CZemInfo::b_snap = kEnd;
    pick.Show(std::vector<LINE>{Ln(0, 100, 100, 200, 100)});
    MSG_NAVI m = At(101, 101);
    ASSERT_EQ(CNavigate::Seek(&m), 1);
    m = At(150, 140);
    EXPECT_EQ(CNavigate::Seek(&m), 0);
    EXPECT_EQ(CNavigate::buf_navi.found, 0);
    EXPECT_EQ(CNavigate::buf_navi.text[0], 0);
    EXPECT_EQ(CNavigate::Seek(nullptr), 0);
}

// On a display list of many windows, where the figure that decides the
// kind lies in a window far from the others, the guide reads only the
// windows near the point and still gives what reading every window gives.
TEST_F(SeekTest, WindowsSkippedByTheirBoxesChangeNoGuide) {
    // The rate is static, so it is put back at the end for later tests. The checks in between are
    // EXPECT, which do not leave the test, so a mismatch does not skip that.
    const double saved_y_rate = CZemInfo::yRate[1];
    CZemInfo::yRate[1] = 2;  // group 1 drawn twice as high as wide
    std::vector<LINE> lines;
    for (int i = 0; i < 700; ++i) lines.push_back(Ln(i % 2, -100 + i * 0.7, (i % 11) * 17, -94 + i * 0.7, (i % 11) * 17 + 4));
    lines[650] = Ln(0, 300, 300, 340, 260);  // ends at a circle's centre and crosses a line of window 0
    lines[5] = Ln(1, 300, 260, 340, 300);
    std::vector<CIRL> circles;
    for (int i = 0; i < 400; ++i) circles.push_back(Shown(Ci(i % 2, -300 + i, 20 + (i % 7) * 6, 3, i % 3 == 0 ? 0.4 : 0, i % 3 == 0 ? 2.4 : 0)));
    circles.push_back(Shown(Ci(0, 300 - 210, 148.5 - 300, 12)));  // centred on line 650's start
    while (circles.size() < 500) circles.push_back(circles[circles.size() % 300]);
    // The copies above fill the list up to index 499, so this arc takes index 500.
    circles.push_back(Shown(Ci(1, 700, -200, 20, 1.0, 2.0)));  // alone in the last window
    const DPT arc_mid = Win(1, 700 + 20 * std::cos(1.5), -200 + 20 * std::sin(1.5));
    // The casts drop the fraction, which leaves the cursor less than a pixel from the arc's
    // midpoint on each axis, well within the reach of 5.
    const POINT cursors[] = {{300, 300}, {302, 298}, {320, 280}, {340, 260}, {100, 100}, {50, 70},
                             {static_cast<LONG>(arc_mid.x), static_cast<LONG>(arc_mid.y)}, {900, 900}};
    const B_SNAP switch_sets[] = {kAll, kEnd, kMid, kCentre, kCross};
    for (const B_SNAP& sw : switch_sets) {
        CZemInfo::b_snap = sw;
        for (const POINT& c : cursors) {
            SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
            MSG_NAVI seen[2];
            for (int pass = 0; pass < 2; ++pass) {
                pick.Show(lines);
                pick.Show(circles);
                // The figures are shown again in each pass, so the first pass for the next cursor
                // does not start from the boxes forgotten here.
                if (pass == 1) display_boxes::Forget();  // every window read
                CDisplayList::sgn_navi = SGN_NAVI{};
                CNavigate::buf_navi = MSG_NAVI{};
                seen[pass] = At(c.x, c.y);
                CNavigate::Seek(&seen[pass]);
                seen[pass] = CNavigate::buf_navi;
            }
            // Packed fields, compared through copies.
            const int found[2] = {seen[0].found, seen[1].found};
            const int kind[2] = {seen[0].kind, seen[1].kind};
            const DPT point[2] = {seen[0].point, seen[1].point};
            EXPECT_EQ(found[0], found[1]);
            EXPECT_EQ(kind[0], kind[1]);
            // Compared exactly: skipping windows may change what is read but not how the point is
            // computed, so even the last bit has to agree.
            EXPECT_EQ(point[0].x, point[1].x);
            EXPECT_EQ(point[0].y, point[1].y);
        }
    }
    CZemInfo::yRate[1] = saved_y_rate;
}

}  // namespace
