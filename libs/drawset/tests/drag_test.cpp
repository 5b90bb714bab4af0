// The XOR drag of the work buffer and the rubber-band rectangle, on the
// recording surface, which keeps what an inverted image leaves on screen.
#include "buffer_fixture.h"

namespace drawset_buffer_test {
namespace {

class DragTest : public BufferTest {
protected:
    void SetUp() override {
        BufferTest::SetUp();
        CZemInfo::ms.pt[0] = DPT{0, 0};  // the reference point, base coordinates
        CZemInfo::f_dsp.repainted = 1;
    }

    // A selection of every single-figure kind and two composite objects.
    void PutSelection() {
        Put<LINE>({MakeLine(10, 0, 30, 0), MakeLine(0, 10, 0, 40, kBlue)});
        Put<CIRL>({MakeCircle(20, 20, 5)});
        Put<DAEN>({MakeEllipse(-20, 10, 8, 4)});
        Put<PTDT>({MakePoint(5, 5, kPointDot), MakePoint(-5, 5, kPointAsterisk)});
        Put<S_WORD>({MakeWord("AB", -10, -10)});
        SizeObjects({{kObjSign, 1}, {kObjWall, 1}});
        SIGN sign{};
        sign.counts.line_count = 1;
        sign.counts.text_count = 1;
        sign.lines[0] = MakeLine(40, 40, 50, 45);
        const S_WORD w = MakeWord("S", 40, 30);
        std::memcpy(&sign.texts[0], &w, sizeof(TEXT));
        PutObjects<SIGN>(kObjSign, {sign});
        WALL wall{};
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 4; ++k) {
                wall.frame[side].straight.lines[k] = MakeLine(-30 + side, -30 + k, -10, -30 + k);
            }
        }
        PutObjects<WALL>(kObjWall, {wall});
    }

    // Takes the image away as a command does before it changes block 2.
    void Erase() {
        CClientDC dc(kBufferWindow);
        dc.SetROP2(R2_NOT);
        if (CZemInfo::f_dsp.repainted != 1) buffer.DragWrkList(&dc);
        CZemInfo::f_dsp.repainted = 1;
    }

    // The primitives the last `n` calls drew.
    std::vector<Primitive> LastDrawn(size_t n) const {
        const auto& log = surface.Log();
        return std::vector<Primitive>(log.end() - static_cast<long>(n), log.end());
    }
};

TEST_F(DragTest, AMovedScaledTurnedDragLeavesTheScreenAsItWasAfterItsLastErase) {
    PutSelection();
    EXPECT_EQ(buffer.PrtWrkList1(static_cast<unsigned long>(-1)), 1);
    const std::vector<Primitive> before = surface.Visible();
    const double angle = 0.6;
    const DPT cursors[] = {{400, 300}, {420, 310}, {420, 310}, {455, 280}, {300, 200}};
    size_t image = 0;
    for (const DPT& at : cursors) {
        SCOPED_TRACE(at.x);
        DPT cursor = at;
        const size_t drawn = surface.Log().size();
        EXPECT_EQ(buffer.DragWrkList(&cursor, -1, -1, 1.5, 1.5, angle), 1);
        EXPECT_EQ(CZemInfo::f_dsp.repainted, 0);
        if (image == 0) image = surface.Log().size() - drawn;  // the first step only paints
        ASSERT_GT(image, 20u);
        // Exactly the newest image stays on screen.
        EXPECT_EQ(surface.XorLeft(), LastDrawn(image));
        // The line from (10, 0) lands scaled and turned about the cursor.
        PTDT shown{};
        shown.x = at.x;
        shown.y = at.y;
        PTDT q = shown;
        CZemInfo().DspToBasPoint(&shown, &q);
        const POINT start = Shown(q.x + 15 * std::cos(angle), q.y + 15 * std::sin(angle));
        bool found = false;
        for (const Primitive& p : surface.XorLeft()) {
            if (p.kind == Kind::Polyline && std::abs(p.points.front().x - start.x) <= 1 &&
                std::abs(p.points.front().y - start.y) <= 1) {
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
    Erase();
    EXPECT_TRUE(surface.XorLeft().empty());
    EXPECT_EQ(surface.Visible(), before);
}

TEST_F(DragTest, AStepAfterARepaintOnlyPaintsAndTheSameCursorKeepsTheImage) {
    PutSelection();
    DPT cursor{410, 290};
    EXPECT_EQ(buffer.DragWrkList(&cursor), 1);
    const std::vector<Primitive> first = surface.XorLeft();
    EXPECT_EQ(first, surface.Log());
    EXPECT_EQ(buffer.DragWrkList(&cursor), 1);
    EXPECT_EQ(surface.Log().size(), 3 * first.size());
    EXPECT_EQ(surface.XorLeft(), first);
    // Moving the cursor by whole pixels moves every line by those pixels.
    DPT moved{cursor.x + 7, cursor.y - 3};
    EXPECT_EQ(buffer.DragWrkList(&moved), 1);
    const std::vector<Primitive>& now = surface.XorLeft();
    ASSERT_EQ(now.size(), first.size());
    for (size_t k = 0; k < now.size(); ++k) {
        if (now[k].kind != Kind::Polyline) continue;
        EXPECT_EQ(now[k].points.front().x, first[k].points.front().x + 7) << k;
        EXPECT_EQ(now[k].points.front().y, first[k].points.front().y - 3) << k;
    }
}

// The full step hands block 2 its group and layer, the x and the y scale
// and the angle, about the cursor in base coordinates.
TEST_F(DragTest, TheFullStepRegroupsScalesAndTurnsAboutTheCursor) {
    Put<LINE>({MakeLine(10, 0, 30, 0)});
    DPT cursor{430, 280};
    PTDT shown{};
    shown.x = cursor.x;
    shown.y = cursor.y;
    PTDT q = shown;
    ASSERT_EQ(CZemInfo().DspToBasPoint(&shown, &q), 1);
    EXPECT_EQ(buffer.DragWrkList(&cursor, 2, 3, 2.0, 0.5, 0.0), 1);
    const LINE moved = CWorkList::data.line[kWorkHalfPage];
    EXPECT_EQ(+moved.header.group, 2);
    EXPECT_EQ(+moved.header.layer, 3);
    EXPECT_NEAR(moved.x1, q.x + 20, 1e-9);
    EXPECT_NEAR(moved.x2, q.x + 60, 1e-9);
    EXPECT_NEAR(moved.y1, q.y, 1e-9);

    const double quarter = std::acos(0.0);
    EXPECT_EQ(buffer.DragWrkList(&cursor, -1, -1, 1.0, 1.0, quarter), 1);
    const LINE turned = CWorkList::data.line[kWorkHalfPage];
    EXPECT_EQ(+turned.header.group, 0);
    EXPECT_NEAR(turned.x1, q.x, 1e-9);
    EXPECT_NEAR(turned.y1, q.y + 10, 1e-9);
    EXPECT_NEAR(turned.y2, q.y + 30, 1e-9);
}

// A point drawn as a dot shows as a circle of its symbol size, any other
// point as itself; a text as its four frame lines only.
TEST_F(DragTest, DotsAsCirclesOtherPointsAsPointsTextsAsFrames) {
    Put<PTDT>({MakePoint(5, 5, kPointDot)});
    Put<S_WORD>({MakeWord("AB", -10, -10)});
    CClientDC dc(kBufferWindow);
    EXPECT_EQ(buffer.DragWrkList(&dc), 1);
    const std::vector<Primitive> dot = surface.Log();
    ASSERT_EQ(dot.size(), 5u);
    // The same box as a whole circle of half the symbol size (4 pixels).
    CRecordingSurface other;
    CDC plain(&other);
    const POINT at = Shown(5, 5);
    CIRL circle{};
    circle.x = at.x;
    circle.y = at.y;
    circle.radius = 2;
    CDraw(&plain).Circle(&circle);
    ASSERT_EQ(other.Log().size(), 1u);
    EXPECT_EQ(dot[0].kind, Kind::Ellipse);
    EXPECT_EQ(dot[0].box.left, other.Log()[0].box.left);
    EXPECT_EQ(dot[0].box.right, other.Log()[0].box.right);
    for (size_t k = 1; k < 5; ++k) EXPECT_EQ(dot[k].kind, Kind::Polyline);

    Put<PTDT>({MakePoint(5, 5, kPointCross)});
    surface.Clear();
    EXPECT_EQ(buffer.DragWrkList(&dc), 1);
    for (const Primitive& p : surface.Log()) EXPECT_NE(p.kind, Kind::Text);
    EXPECT_EQ(surface.Log().front().kind, Kind::Polyline);  // the cross's strokes
}

// When the buffer's group cannot convert the cursor, block 2 stays as it
// is and its image stays on the window, so the next step still takes it
// away.
TEST_F(DragTest, ACursorTheBuffersGroupCannotConvertKeepsBlockTwo) {
    Put<LINE>({MakeLine(10, 0, 30, 0)}, {MakeLine(10, 50, 30, 50)});
    PTDT stray = MakePoint(0, 0);
    stray.header.group = 99;  // the buffer's group, which the table does not hold
    Put<PTDT>({stray});
    DPT cursor{430, 280};
    EXPECT_EQ(buffer.DragWrkList(&cursor), 1);
    const LINE kept = CWorkList::data.line[kWorkHalfPage];
    EXPECT_EQ(+kept.y1, 50.0);
    ASSERT_EQ(surface.XorLeft().size(), 1u);
    EXPECT_EQ(surface.XorLeft()[0].points.front().y, Shown(10, 50).y);
    EXPECT_EQ(buffer.DragWrkList(&cursor, -1, -1, 2, 2, 1), 1);
    EXPECT_EQ(surface.XorLeft().size(), 1u);
    Erase();
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(DragTest, AnEmptyBufferPaintsNothing) {
    DPT cursor{100, 100};
    EXPECT_EQ(buffer.DragWrkList(&cursor), 1);
    EXPECT_EQ(buffer.DragWrkList(&cursor, 1, 1, 2, 2, 1), 1);
    EXPECT_EQ(CZemInfo::f_dsp.repainted, 0);
    EXPECT_TRUE(surface.Log().empty());
    EXPECT_EQ(buffer.DragWrkList(static_cast<DPT*>(nullptr)), 1);
}

TEST_F(DragTest, TheRubberBandTakesAwayItsPreviousRectangle) {
    CZemInfo::ms.pt[0] = DPT{100, 100};
    EXPECT_EQ(buffer.DragRectangle(POINT{100, 100}), 1);  // degenerate at the first corner
    EXPECT_EQ(CZemInfo::f_dsp.repainted, 0);
    ASSERT_EQ(surface.XorLeft().size(), surface.Log().size());
    EXPECT_EQ(buffer.DragRectangle(POINT{200, 150}), 1);
    const DPT second = CZemInfo::ms.pt[1];
    EXPECT_EQ(second.x, 200);
    EXPECT_EQ(second.y, 150);
    ASSERT_FALSE(surface.XorLeft().empty());
    for (const Primitive& p : surface.XorLeft()) {
        for (const POINT& v : p.points) {
            EXPECT_TRUE(v.x == 100 || v.x == 200 || v.y == 100 || v.y == 150);
        }
    }
    // After a repaint the next step only paints.
    CZemInfo::f_dsp.repainted = 1;
    surface.Clear();
    EXPECT_EQ(buffer.DragRectangle(POINT{150, 120}), 1);
    EXPECT_EQ(surface.XorLeft().size(), surface.Log().size());
}

// A text's frame in the drag image is the frame of the text converted
// whole, whatever its characters, direction and group.
TEST_F(DragTest, TextFramesAreThoseOfTheWholeConversion) {
    _TABLE* t = CZemInfo::_tbl;
    const GROUP_REC saved[3] = {t->group[1], t->group[2], t->group[3]};
    t->group[1].flags = static_cast<uint8_t>((t->group[1].flags & 0x0F) | kGroupAxesSwapped);
    t->group[2].angle = 0.4;
    t->group[3].scale_x = 2;
    std::vector<S_WORD> texts;
    const char* const strings[] = {"AB", "図面の文字", "", "x y z  "};
    for (int g = 0; g < 4; ++g) {
        for (int k = 0; k < 4; ++k) {
            S_WORD w = MakeWord(strings[k], -40 + 20 * k, -30 + 15 * g);
            w.header.group = static_cast<int16_t>(g);
            w.spacing = 0.5;
            if (k == 1) w.header.flags = kTextVertical;
            w.angle = 0.25 * k;
            texts.push_back(w);
        }
    }
    Put<S_WORD>(texts);
    CRecordingSurface expected_surface;
    CDC expected_dc(&expected_surface);
    CDraw expected(&expected_dc);
    CZemInfo zem;
    for (const S_WORD& w : texts) {
        S_WORD d = w;
        ASSERT_EQ(zem.BasToDspWord(&w, &d), 1);
        const DPT corners[4] = {d.c1, d.c2, d.c3, d.c4};
        for (int k = 0; k < 4; ++k) {
            LINE side{};
            side.x1 = corners[k].x;
            side.y1 = corners[k].y;
            side.x2 = corners[(k + 1) % 4].x;
            side.y2 = corners[(k + 1) % 4].y;
            expected.Line(&side);
        }
    }
    CClientDC dc(kBufferWindow);
    EXPECT_EQ(buffer.DragWrkList(&dc), 1);
    ASSERT_EQ(surface.Log().size(), expected_surface.Log().size());
    for (size_t k = 0; k < surface.Log().size(); ++k) {
        EXPECT_TRUE(surface.Log()[k] == expected_surface.Log()[k]) << "primitive " << k;
    }
    t->group[1] = saved[0];
    t->group[2] = saved[1];
    t->group[3] = saved[2];
}

}  // namespace
}  // namespace drawset_buffer_test
