// The contour commands through the module's binding on the recording
// surface: the pieces a contour line is walked by, the typed list made
// (1000), the line under the cursor marked, picked and replaced (1001),
// snapped clicks handed over (1002), each commit one undo step; and the
// working file's reader against damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "PenSpec/PenSpec.h"
#include "civil/tests/contour_fixture.h"
#include "zeminfo/zeminfo.h"

namespace contour_command_test {

using contour_test::C;
using contour_test::Form;
using contour_test::SameVertices;
using contour_test::V;

// Compares the kinds of the pieces with the expected list, so both their number and their order
// count. A curved middle uses up two steps of the walk: the piece runs from the vertex before it
// to the one after it. Five vertices with middles at 1 and 3 therefore give two pieces, 0-1-2 and
// 2-3-4, not four.
TEST(ContourPieces, TheVertexAfterTheCurrentOneDecidesThePiece) {
    using P = ContourPiece;
    // The third argument of V is the vertex's kind: 1 marks the middle of an arc, 2 the middle of
    // a spline piece, and without it the vertex is a straight one.
    const struct {
        const char* name;
        std::vector<CONTOUR_VERTEX> vertices;
        std::vector<P::Kind> pieces;
    } cases[] = {
        {"two straight pieces", {V(0, 0), V(10, 0), V(10, 10)}, {P::kStraight, P::kStraight}},
        {"an arc through the middle vertex", {V(0, 0), V(10, 10, 1), V(20, 0)}, {P::kArc}},
        {"a spline piece", {V(0, 0), V(10, 10, 2), V(20, 0)}, {P::kSpline}},
        {"an arc whose points lie on one line: two straight pieces", {V(0, 0), V(10, 0, 1), V(20, 0)},
         {P::kStraight, P::kStraight}},
        {"a curved middle left last ends straight", {V(0, 0), V(10, 0), V(20, 5, 1)}, {P::kStraight, P::kStraight}},
        {"two arcs sharing an end", {V(0, 0), V(5, 5, 1), V(10, 0), V(15, -5, 1), V(20, 0)}, {P::kArc, P::kArc}},
        {"the first vertex's kind is not read", {V(0, 0, 1), V(10, 0)}, {P::kStraight}},
        {"one vertex: nothing", {V(0, 0)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CONTOUR contour{};
        contour.head.header.colour = 0x123456;
        contour.head.vertex_count = static_cast<int32_t>(c.vertices.size());
        // The contour borrows the vector's storage and does not own it, so the case has to outlive
        // it. The cast is needed only because the cases are const and the field is not.
        contour.vertices = const_cast<CONTOUR_VERTEX*>(c.vertices.data());
        const std::vector<ContourPiece> pieces = ContourPieces(contour);
        std::vector<P::Kind> kinds;
        for (const ContourPiece& p : pieces) kinds.push_back(p.kind);
        EXPECT_EQ(kinds, c.pieces);
        for (const ContourPiece& p : pieces) {
            // A piece carries its header in one of two records: an arc in `arc`, a straight or
            // spline piece in `line`. Reading the other record would check a header the piece does
            // not use.
            const int32_t colour = p.kind == P::kArc ? p.arc.header.colour : p.line.header.colour;
            EXPECT_EQ(colour, 0x123456) << "each piece takes the line's header";
        }
    }
}

// Writes one good file, damages a copy of its bytes in one place per case, and expects the reader
// to name that fault. The good file is read back first, so a refusal later on can only come from
// the damage.
TEST(ContourWorkFile, DamagedFilesAreRefusedWithTheirReason) {
    using F = contour_work::ReadFault;
    const std::string path = contour_work::Path();
    const contour_work::ContourForm good = Form("C1", 12.5, {V(1, 2), V(3, 4, 1), V(5, 6)});
    ASSERT_TRUE(contour_work::Write(path, good));
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The offsets used below add up to this size: the name starts at 15 and takes 256 bytes, the
    // elevation follows at 271 with 8, the count at 279 with 4, and the vertices begin at 283.
    // Each vertex is one kind byte and two 8-byte coordinates, 17 in all, so three of them make
    // 283 + 51 = 334.
    ASSERT_EQ(bytes.size(), 283u + 3 * 17u);
    contour_work::ContourForm back;
    ASSERT_EQ(contour_work::Read(path, &back), F::kNone);
    EXPECT_STREQ(back.head.name, "C1");
    EXPECT_EQ(+back.head.elevation, 12.5);
    EXPECT_TRUE(SameVertices(back.vertices, good.vertices));

    // Overwrites n bytes in a copy and keeps the size, so a case built this way differs from the
    // good file in that one field and cannot fail for its length.
    const auto with = [&](size_t at, const void* value, size_t n) {
        std::string b = bytes;
        b.replace(at, n, static_cast<const char*>(value), n);
        return b;
    };
    // The file holds 3 * 17 = 51 bytes of vertices; a count of 4 would need 68. The count has to
    // match the bytes exactly, since too few and too many are both refused with the same fault.
    const int32_t minus = -1, four = 4;
    // The first value past the kinds in use, 0 to 2. It is written at 283 + 17, the kind byte of
    // the second vertex.
    const uint8_t bad_kind = 3;
    const double nan = std::nan("");
    // Fills the whole name field, leaving no terminating zero inside it. Used as a C string, such
    // a name would run on into the elevation.
    const std::string full_name(256, 'x');
    const struct {
        const char* name;
        std::string bytes;
        F fault;
    } cases[] = {
        {"shorter than the head", bytes.substr(0, 282), F::kShortHead},
        {"a name without its zero", with(15, full_name.data(), 256), F::kNoNameEnd},
        {"a count below 0", with(279, &minus, 4), F::kBadCount},
        {"more vertices counted than the bytes hold", with(279, &four, 4), F::kBadCount},
        {"a byte past the last vertex", bytes + "x", F::kBadCount},
        {"a kind of no vertex", with(283 + 17, &bad_kind, 1), F::kBadVertex},
        {"a coordinate that is no number", with(283 + 1, &nan, 8), F::kBadVertex},
        {"an elevation that is no number", with(271, &nan, 8), F::kBadElevation},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file is closed before Read opens it.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        contour_work::ContourForm kept = good;
        EXPECT_EQ(contour_work::Read(path, &kept), c.fault);
        EXPECT_STREQ(kept.head.name, "C1") << "the form is untouched";
    }
    contour_work::Remove(path);
    EXPECT_EQ(contour_work::Read(path, &back), F::kUnreadable);
}

TEST_F(ContourCommandTest, TheTypedListBecomesAContourLineWithThePenOneUndoStep) {
    ASSERT_EQ(module.start(C::kMake), 1);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(Guide(), "パラメータを入力して「OK」ボタンを押してください。");
    // A click in the drawing brings the dialog back.
    Click(300, 300);
    EXPECT_EQ(shown, (std::vector<int>{1, 1}));

    CPenSpec::hfig.colour = 0x0000FF;
    CPenSpec::hfig.layer = 3;
    contour_work::ContourForm form = Form("等高線1", 120.25, {V(0, 0), V(50, 30, 1), V(100, 0), V(0, 0)});
    // Deliberately another colour than the pen's, so that the check below can tell which of the
    // two headers was stored.
    form.head.header.colour = 0x00FF00;
    ASSERT_EQ(Ok(form), 1);
    ASSERT_EQ(CIsoLineList::No, 1);
    const CONTOUR& made = CIsoLineList::data[0];
    EXPECT_STREQ(made.head.name, "等高線1");
    EXPECT_EQ(+made.head.elevation, 120.25);
    EXPECT_EQ(+made.head.header.colour, 0x0000FF) << "the current pen's header";
    EXPECT_EQ(+made.head.header.layer, 3);
    // The last vertex equals the first and is stored as it came: the module neither adds nor drops
    // a closing vertex.
    EXPECT_TRUE(SameVertices(Vertices(0), form.vertices));
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_EQ(CUndoStack::UndoSteps(), 1);

    // The second round undoes a line that a redo has put back, so it also shows that the redo
    // restored the whole line, vertices included, in a state that can be undone again.
    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(CIsoLineList::No, 0);
        ASSERT_EQ(undo.Redo(), 1);
        ASSERT_EQ(CIsoLineList::No, 1);
        EXPECT_TRUE(SameVertices(Vertices(0), form.vertices));
    }
}

TEST_F(ContourCommandTest, AListTheModuleCannotMakeIsRefused) {
    ASSERT_EQ(module.start(C::kMake), 1);
    // One vertex makes no piece to draw, so the module answers 0 with a beep although the file
    // itself could be read.
    EXPECT_EQ(Ok(Form("one", 0, {V(0, 0)})), 0);
    EXPECT_EQ(Beeps(), 1);
    // No file at all (the dialog could not write it): named.
    EXPECT_EQ(SendRecord(C::kMake, C::kApply), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find(contour_work::Path()), std::string::npos);
    EXPECT_EQ(CIsoLineList::No, 0);
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
}

// Two lines across the window: A at window y 100, B at y 200.
class ContourChangeTest : public ContourCommandTest {
protected:
    void SetUp() override {
        ContourCommandTest::SetUp();
        // B turns a window point into drawing coordinates, which lets the tests aim the mouse with
        // the same window numbers the lines were built from.
        a = Form("A", 10, {V(B(100, 100).x, B(100, 100).y), V(B(300, 100).x, B(300, 100).y)});
        b = Form("B", 20, {V(B(100, 200).x, B(100, 200).y), V(B(300, 200).x, B(300, 200).y)});
        // The order matters: A becomes index 0 and B index 1, the numbers C::Picked() is compared
        // with. Both are stored before the command starts.
        Store(a);
        Store(b);
        ASSERT_EQ(module.start(C::kChange), 1);
    }
    // The names without their order, because a change moves a line to the end and an undo need not
    // put it back at its old index. A multiset still notices a line that is there twice.
    static std::multiset<std::string> Names() {
        std::multiset<std::string> names;
        for (int i = 0; i < CIsoLineList::No; ++i) names.insert(CIsoLineList::data[i].head.name);
        return names;
    }
    contour_work::ContourForm a, b;
};

TEST_F(ContourChangeTest, TheLineUnderTheCursorIsMarkedAndThePickedOneHandedOver) {
    EXPECT_TRUE(shown.empty()) << "the dialog waits for the pick";
    EXPECT_EQ(Guide(), "マウスカーソルを等高線に移動し左クリックで選択して下さい。");
    // On line B, index 1. Hovering alone marks the line and moves the command to kStepSecond, the
    // step from which a click picks.
    Move(200, 200);
    EXPECT_EQ(C::Step(), C::kStepSecond);
    EXPECT_EQ(C::Picked(), 1);
    EXPECT_EQ(C::Feedback().Count(), 1);
    // Halfway between the lines, 50 from each and so out of reach of both. The mark has to go and
    // the step has to fall back.
    Move(200, 150);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_TRUE(C::Feedback().Empty());
    Click(200, 150);
    EXPECT_TRUE(loaded.empty()) << "nothing marked, nothing picked";

    // The move comes first because a click picks only what a move has already marked.
    MoveClick(200, 100);
    EXPECT_EQ(C::Step(), C::kStepThird);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_STREQ(handed.head.name, "A");
    EXPECT_EQ(+handed.head.elevation, 10);
    EXPECT_TRUE(SameVertices(handed.vertices, a.vertices));
    EXPECT_EQ(C::Feedback().Count(), 1) << "shown selected";
    EXPECT_EQ(Guide(), "パラメータを入力して「OK」ボタンを押してください。");
    // The cursor is on line B here, yet A, index 0, stays picked. If hovering went on, the
    // dialog's OK would replace the wrong line.
    Move(200, 200);
    EXPECT_EQ(C::Picked(), 0) << "no hover while the dialog holds the pick";

    // The right button gives the pick up.
    RightClick(200, 200);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_TRUE(C::Feedback().Empty());
    EXPECT_EQ(shown.back(), 0);
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(ContourChangeTest, TheChangedLineGoesToTheEndAndUndoBringsTheOldBack) {
    MoveClick(200, 100);
    ASSERT_EQ(C::Step(), C::kStepThird);
    // Starts from the form the module handed over, as the dialog does, then changes the name and
    // adds a vertex so that the new line can be told from the old.
    contour_work::ContourForm changed = handed;
    std::strcpy(changed.head.name, "A2");
    changed.vertices.push_back(V(0, 0));
    ASSERT_EQ(Ok(changed), 1);
    ASSERT_EQ(CIsoLineList::No, 2);
    // Removing A moves B from index 1 to 0, and the replacement is appended behind it.
    EXPECT_STREQ(CIsoLineList::data[0].head.name, "B");
    EXPECT_STREQ(CIsoLineList::data[1].head.name, "A2");
    EXPECT_TRUE(SameVertices(Vertices(1), changed.vertices));
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_TRUE(C::Feedback().Empty());
    ASSERT_EQ(CUndoStack::UndoSteps(), 1) << "the removal and the addition are one step";

    for (int round = 0; round < 2; ++round) {
        CUndoStack undo;
        ASSERT_EQ(undo.Undo(), 1);
        EXPECT_EQ(Names(), (std::multiset<std::string>{"A", "B"}));
        // A is looked up by name, since its index after the undo is not fixed. Its vertices are
        // compared too, to show that the old shape came back and not just the name.
        for (int i = 0; i < CIsoLineList::No; ++i) {
            if (std::string(CIsoLineList::data[i].head.name) == "A") {
                EXPECT_TRUE(SameVertices(Vertices(i), a.vertices));
            }
        }
        ASSERT_EQ(undo.Redo(), 1);
        EXPECT_EQ(Names(), (std::multiset<std::string>{"A2", "B"}));
    }
}

// The old line used to be deleted before its replacement was read: a list
// that could not be read lost it.
TEST_F(ContourChangeTest, AChangeWhoseListCannotBeReadKeepsTheOldLine) {
    MoveClick(200, 100);
    ASSERT_EQ(C::Step(), C::kStepThird);
    // A head that promises 5 vertices with none behind it: the reader would need 5 * 17 = 85 more
    // bytes, so it refuses the count before there is a replacement line.
    CONTOUR_HEAD head{};
    head.vertex_count = 5;
    std::ofstream(contour_work::Path(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(&head), sizeof head);
    // The list is sent under kMake although kChange is the command running; the module tells a
    // change from a new line by its own state.
    EXPECT_EQ(SendRecord(C::kMake, C::kApply), 0);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("点の数"), std::string::npos) << Messages()[0];
    EXPECT_EQ(Names(), (std::multiset<std::string>{"A", "B"}));
    EXPECT_EQ(CUndoStack::UndoSteps(), 0);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_TRUE(C::Feedback().Empty());
}

TEST_F(ContourCommandTest, ArcsArePickedSplinePiecesOnlyMarked) {
    // The ends lie at window y 300 and the middle vertex at 250. An arc passes through its middle
    // vertex, so it is hit at y 250. A spline piece is only pulled towards it: halfway along, the
    // curve is at (300 + 2 * 250 + 300) / 4 = 275.
    const DPT a = B(100, 300), m = B(200, 250), e = B(300, 300);
    const struct {
        const char* name;
        uint8_t kind;
        int x, y;  // a window point on the curve
        bool picked;
    } cases[] = {
        {"on an arc, at its middle vertex", kContourArcMiddle, 200, 250, true},
        {"on a spline piece, at its middle", kContourSplineMiddle, 200, 275, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves the case's own line as the only one in the list, so the line of the case before
        // cannot be hit instead.
        CIsoLineList().FreeMemory();
        Store(Form("S", 0, {V(a.x, a.y), V(m.x, m.y, c.kind), V(e.x, e.y)}));
        ASSERT_EQ(module.start(C::kChange), 1);
        Move(c.x, c.y);
        // Only a line that brings the command to kStepSecond can be picked by a click. The spline
        // case has to stay out of that step even with the cursor on the curve.
        EXPECT_EQ(C::Step() == C::kStepSecond, c.picked);
        module.release();
    }
}

TEST_F(ContourCommandTest, PickedPointsAreHandedToTheDialogAtTheRightButton) {
    ASSERT_EQ(module.start(C::kPickPoints), 1);
    EXPECT_TRUE(shown.empty());
    const struct {
        int x, y;
        // Empty after the first point, because a line needs at least two; from the second point on
        // the guide also offers the right button.
        const char* guide_after;
    } clicks[] = {
        {100, 100, ""},
        {200, 120, "左クリックでポイントを指定してください、選択が終わったら右ボタンを押してください。"},
        {300, 100, "左クリックでポイントを指定してください、選択が終わったら右ボタンを押してください。"},
    };
    EXPECT_EQ(Guide(), "左クリックでポイントを指定してください。");
    for (const auto& c : clicks) {
        MoveClick(c.x, c.y);
        EXPECT_EQ(Guide(), c.guide_after);
    }
    RightClick(300, 300);
    ASSERT_EQ(loaded.size(), 1u);
    ASSERT_EQ(handed.vertices.size(), 3u);
    // Every picked point arrives as a straight vertex, in the order of the clicks. Arcs can only
    // be made afterwards, in the dialog.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(+handed.vertices[i].kind, kContourStraight);
        EXPECT_NEAR(+handed.vertices[i].point.x, B(clicks[i].x, clicks[i].y).x, 1e-9);
        EXPECT_NEAR(+handed.vertices[i].point.y, B(clicks[i].x, clicks[i].y).y, 1e-9);
    }
    // In this command kStepSecond means that the dialog has the points. In kChange the same step
    // means that a line is marked under the cursor.
    EXPECT_EQ(C::Step(), C::kStepSecond);
    EXPECT_EQ(Guide(), "パラメータを入力して「OK」ボタンを押してください。");
    Click(50, 50);
    EXPECT_EQ(handed.vertices.size(), 3u) << "no more points once handed over";

    ASSERT_EQ(Ok(handed), 1);
    EXPECT_EQ(CIsoLineList::No, 1);
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_TRUE(C::PickedPoints().empty());
}

TEST_F(ContourCommandTest, ARightClickAfterOnePointGivesThePickingUp) {
    ASSERT_EQ(module.start(C::kPickPoints), 1);
    MoveClick(100, 100);
    EXPECT_EQ(Guide(), "") << "no guide for a single point";
    // With a single point there is nothing to hand over, so the right click below throws the point
    // away and asks for the first one again instead of loading the dialog.
    RightClick(100, 100);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(C::Step(), C::kStepFirst);
    EXPECT_TRUE(C::PickedPoints().empty());
    EXPECT_EQ(Guide(), "左クリックでポイントを指定してください。");
    EXPECT_TRUE(surface.XorLeft().empty());
}

TEST_F(ContourCommandTest, APickedPointSnapsToTheEndUnderTheCursor) {
    const DPT s = B(100, 100), e = B(300, 100);
    pick.Store(std::vector<LINE>{Ln(0, s.x, s.y, e.x, e.y)});
    pick.GetDataFromList();
    CZemInfo::b_snap.end = 1;
    ASSERT_EQ(module.start(C::kPickPoints), 1);
    // Two pixels right of the line's end and one below it. The stored point has to be the end
    // itself, to within 1e-9, and not the place clicked.
    MoveClick(102, 101);
    // A second point, 100 pixels away from the line, is needed only because the right button hands
    // over nothing for a single one.
    MoveClick(200, 200);
    RightClick(200, 200);
    ASSERT_EQ(handed.vertices.size(), 2u);
    EXPECT_NEAR(+handed.vertices[0].point.x, s.x, 1e-9);
    EXPECT_NEAR(+handed.vertices[0].point.y, s.y, 1e-9);
}

TEST_F(ContourCommandTest, TheDialogsCancelKeepsTheCommandCurrent) {
    ASSERT_EQ(module.start(C::kMake), 1);
    ASSERT_EQ(SendRecord(C::kMake, C::kRelease), 1);
    EXPECT_EQ(shown.back(), 0);
    // The dialog's cancel gives up the entry but not the command; module.release() is what ends
    // it.
    EXPECT_EQ(+CWorkList::data.mode, C::kMake);
    Click(10, 10);
    EXPECT_EQ(shown.back(), 1) << "the next click shows the dialog again";
}

}  // namespace contour_command_test
