// A seeded random sequence of edits of several families, undos and redos
// through the whole program, the drawing compared at each step with the
// one the history says it should be. The seed is printed; KORVO_UNDO_SEED
// runs a given one again. Each case runs in a process of its own.
#include "whole/whole_program.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <type_traits>

#include "../../../../libs/workset/src/sizing.h"
#include "dimension/dimension_command_register.h"
#include "dimension/dimension_dlg.h"
#include "hatch/hatch_command.h"
#include "hatch/hatch_pattern_dlg.h"
#include "select/attr_change_dlg.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"
#include "text/single_text_dlg.h"

namespace {

// The drawing as a save and a read back would compare it, ids left out:
// the single figures and polylines, each kind sorted, numbers to 1e-6 (the
// commands that place or change a figure through the screen give it
// numbers a hair off those typed or stored), and the element records of
// every other kind.
class Drawing {
public:
    static Drawing Now() {
        Drawing d;
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
            using CSingleList::GetEllipse;
            using CSingleList::GetLine;
            using CSingleList::GetPoint;
            using CSingleList::GetWord;
        } probe;
        const POS& pos = CSingleList::data.pos;
        char r[sizeof(S_WORD)];
        for (int kind = 0; kind < kWorkKinds; ++kind) {
            for (int32_t i = 0; i < pos.count[kind]; ++i) {
                int got = 0;
                switch (kind) {
                    case 0: got = probe.GetPoint(i, reinterpret_cast<PTDT*>(r)); break;
                    case 1: got = probe.GetLine(i, reinterpret_cast<LINE*>(r)); break;
                    case 2: got = probe.GetCircle(i, reinterpret_cast<CIRL*>(r)); break;
                    case 3: got = probe.GetEllipse(i, reinterpret_cast<DAEN*>(r)); break;
                    default: got = probe.GetWord(i, reinterpret_cast<S_WORD*>(r)); break;
                }
                EXPECT_EQ(got, 1);
                const size_t sizes[kWorkKinds] = {sizeof(PTDT), sizeof(LINE), sizeof(CIRL), sizeof(DAEN),
                                                  sizeof(S_WORD)};
                d.figures_.push_back(std::to_string(kind) + " " + Text(r, sizes[kind], kind < 4));
            }
        }
        for (long i = 0; i < CPolyList::No; ++i) {
            const POLY& p = CPolyList::data[i];
            std::string text = "poly " + Text(reinterpret_cast<const char*>(&p.header), sizeof(H_FIG), false);
            for (int32_t k = 0; k < p.count; ++k) text += " " + N(p.points[k].x) + "," + N(p.points[k].y);
            d.figures_.push_back(text);
        }
        std::sort(d.figures_.begin(), d.figures_.end());
        for (int kind = 0; kind < kObjKinds; ++kind) {
            if (kind == kObjObject || kind == kObjLink || kind == kObjPoly || kind == kObjSpline || kind == kObjFrame)
                continue;
            const workset_internal::DrawingList list = workset_internal::ListOf(kind);
            const size_t size = WorkObjRecordSize(kind);
            for (long i = 0; i < list.count && list.data != nullptr; ++i) {
                std::vector<char> bytes;
                EXPECT_TRUE(CWorkList::ElementRecordBytes(kind, list.data + static_cast<size_t>(i) * size, &bytes));
                d.elements_[kind].push_back(std::move(bytes));
            }
        }
        return d;
    }

    // Success, or what differs: the figures wanted and missing ("-") or
    // there and not wanted ("+"), and the element kinds that differ.
    ::testing::AssertionResult Matches(const Drawing& want) const {
        auto failure = ::testing::AssertionFailure();
        bool same = true;
        std::vector<std::string> missing, extra;
        std::set_difference(want.figures_.begin(), want.figures_.end(), figures_.begin(), figures_.end(),
                            std::back_inserter(missing));
        std::set_difference(figures_.begin(), figures_.end(), want.figures_.begin(), want.figures_.end(),
                            std::back_inserter(extra));
        for (const std::string& f : missing) failure << "- " << f << "\n";
        for (const std::string& f : extra) failure << "+ " << f << "\n";
        same = missing.empty() && extra.empty();
        for (int kind = 0; kind < kObjKinds; ++kind) {
            const auto have = elements_.find(kind);
            const auto wanted = want.elements_.find(kind);
            const size_t n = have == elements_.end() ? 0 : have->second.size();
            const size_t m = wanted == want.elements_.end() ? 0 : wanted->second.size();
            if (n != m) {
                failure << "element kind " << kind << ": " << n << " where " << m << " were\n";
                same = false;
            } else if (m > 0 && !(kind == kObjMeasure ? SameDimensions(have->second, wanted->second)
                                                       : EqualToTheDrawing(kind, wanted->second))) {
                failure << "element kind " << kind << ": not the records that were\n";
                same = false;
            }
        }
        return same ? ::testing::AssertionSuccess() : failure;
    }
    bool Empty() const { return figures_.empty() && elements_.empty(); }

private:
    // Dimensions by their contents, ids left out. A figure the single
    // delete took out of a dimension leaves its slot blank, and a
    // dimension appended again (its delete undone) gives every slot the
    // dimension's kind code: a blank slot is blank whatever its kind byte.
    static std::string DimensionKey(const std::vector<char>& bytes) {
        MEASURE m;
        if (bytes.size() != sizeof m) return std::string(bytes.begin(), bytes.end());
        std::memcpy(&m, bytes.data(), sizeof m);
        const auto clear = [](auto* figures, int count, auto&& kind_of) {
            for (int k = 0; k < count; ++k) {
                auto& f = figures[k];
                const uint8_t kind = kind_of(f);
                f.header.id = 0;
                kind_of(f) = 0;
                const std::remove_reference_t<decltype(f)> blank{};
                if (std::memcmp(&f, &blank, sizeof f) != 0) kind_of(f) = kind;
            }
        };
        const auto flag = [](auto& f) -> uint8_t& { return f.header.flag; };
        clear(m.points, m.point_count, flag);
        clear(m.lines, m.line_count, flag);
        clear(m.circles, m.circle_count, flag);
        clear(m.texts, m.text_count, [](TEXT& t) -> uint8_t& { return t.header.kind; });
        return std::string(reinterpret_cast<const char*>(&m), sizeof m);
    }
    static bool SameDimensions(const std::vector<std::vector<char>>& have, const std::vector<std::vector<char>>& want) {
        std::vector<std::string> a, b;
        for (const std::vector<char>& r : have) a.push_back(DimensionKey(r));
        for (const std::vector<char>& r : want) b.push_back(DimensionKey(r));
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        return a == b;
    }
    static std::string N(double v) {
        char text[48];
        const double r = std::round(v * 1e6) / 1e6;
        std::snprintf(text, sizeof text, "%.6f", r == 0 ? 0.0 : r);
        return text;
    }
    // A figure's bytes past its id: its head as bytes, the rest as numbers
    // (`numbers`) or bytes.
    static std::string Text(const char* r, size_t size, bool numbers) {
        std::string text;
        const size_t head = numbers ? sizeof(H_FIG) : size;
        for (size_t k = sizeof(int32_t); k < head; ++k) text += std::to_string(static_cast<unsigned char>(r[k])) + ".";
        for (size_t k = head; k + sizeof(double) <= size; k += sizeof(double)) {
            double v;
            std::memcpy(&v, r + k, sizeof v);
            text += " " + N(v);
        }
        return text;
    }
    // Whether the drawing's elements of `kind` are `records`, ids aside:
    // the list finds each of them, each element for one record only.
    static bool EqualToTheDrawing(int kind, const std::vector<std::vector<char>>& records) {
        std::vector<std::pair<int32_t, const std::vector<char>*>> wanted;
        for (const std::vector<char>& r : records) wanted.emplace_back(0, &r);
        std::vector<long> found;
        return CWorkList::FindDrawingElements(kind, wanted, &found);
    }

    std::vector<std::string> figures_;
    std::map<int, std::vector<std::vector<char>>> elements_;
};

class UndoSequenceEndToEnd : public WholeProgram {
protected:
    // A point of the drawing window's middle, away from its edges.
    QPoint Anywhere() {
        std::uniform_int_distribution<int> x(60, width_ - 60), y(60, height_ - 60);
        return QPoint(x(random_), y(random_));
    }
    QPoint Near(QPoint p, int reach) {
        std::uniform_int_distribution<int> d(-reach, reach);
        const QPoint q = p + QPoint(d(random_), d(random_));
        return QPoint(std::clamp(q.x(), 40, width_ - 40), std::clamp(q.y(), 40, height_ - 40));
    }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    // The middle of a line of the drawing, or a point on a circle; a point
    // anywhere when the drawing has neither.
    QPoint OnAFigure() {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
            using CSingleList::GetLine;
        } probe;
        const int lines = CSingleList::data.pos.count[kSingleLines];
        const int circles = CSingleList::data.pos.count[kSingleCircles];
        if (lines + circles == 0) return Anywhere();
        const int k = Pick(lines + circles);
        if (k < lines) {
            LINE l{};
            probe.GetLine(k, &l);
            return Shown((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2);
        }
        CIRL c{};
        probe.GetCircle(k - lines, &c);
        return Shown(c.x + c.radius, c.y);
    }

    // One edit of a family, as the user makes it; its name.
    const char* Edit(QWidget* w) {
        static const char* const kNames[] = {"line",      "rectangle", "circle", "move",
                                             "copy",      "turn",      "window delete", "single delete",
                                             "wall",      "dimension", "text",   "hatch",
                                             "attribute change"};
        const int which = Pick(static_cast<int>(std::size(kNames)));
        Key(w, Qt::Key_Escape);
        switch (which) {
            case 0:
            case 1:
            case 2: {
                const QPoint a = Anywhere();
                Figure(w, which == 0 ? 108 : which == 1 ? 116 : 109, a, Near(a, which == 2 ? 40 : 120));
                break;
            }
            case 3:
            case 4:
            case 5:
            case 6: {
                const char16_t* item = which == 3 ? u"移動" : which == 4 ? u"複写" : which == 5 ? u"回転" : u"削除";
                const QPoint a = Anywhere();
                if (SelectAndChoose(w, a, Near(a, 200), item) && which != 6) Click(w, Anywhere());
                break;
            }
            case 7:
                Choose(404);
                Click(w, OnAFigure());
                break;
            case 9: Dimension(w); break;
            case 10: {
                Choose(520);
                CSingleTextDlg& dialog = CSingleTextDlg::Instance(520);
                if (dialog.IsWindowVisible()) Type(dialog, CSingleTextDlg::kText, "KORVO");
                Click(w, Anywhere());
                break;
            }
            case 11: {
                CIRL c{};
                if (ACircle(&c)) Hatch(w, c, [this] { return Anywhere(); });
                break;
            }
            case 12: {
                const int figures =
                    CSingleList::data.pos.count[kSingleLines] + CSingleList::data.pos.count[kSingleCircles];
                if (figures == 0) break;
                const int swatch = Pick(16);
                ChangeAttributes(w, swatch, OnAFigure());
                break;
            }
            default: {
                const QPoint a = Anywhere();
                DrawWall(w, a, Near(a, 150));
                break;
            }
        }
        Key(w, Qt::Key_Escape);
        return kNames[which];
    }

    // A line (command 108), rectangle (116) or circle (109) from `a` to `b`.
    void Figure(QWidget* w, int command, QPoint a, QPoint b) {
        Choose(command);
        Click(w, a);
        Click(w, b);
    }
    // Circle `c` hatched: the chooser's decision, the circle picked, then
    // the right-button menu's item where `menu_at` says.
    template <typename Where>
    void Hatch(QWidget* w, const CIRL& c, Where menu_at) {
        Choose(119);
        B_HATCH b{};
        b.kind = 100;
        b.size_mode = 1;
        b.len3 = b.len4 = 5;
        b.angle1 = 45;
        b.angle2 = -45;
        DDE_BUF r = DialogRecord(CHatchPatternDlg::kCommand, CHatchCommand::kDecide, &b, sizeof b);
        if (!CHatchPatternDlg::deliver || CHatchPatternDlg::deliver(&r) != 1) return;
        Click(w, Shown(c.x + c.radius, c.y));
        Click(w, menu_at(), Qt::RightButton);
        ChoosePopup(QString::fromUtf16(u"ハッチングを実行"));
    }
    // A circle of the drawing; false when it has none.
    static bool ACircle(CIRL* c) {
        struct Probe : CDrawData {
            using CSingleList::GetCircle;
        } probe;
        const int n = CSingleList::data.pos.count[kSingleCircles];
        return n > 0 && probe.GetCircle(n - 1, c) == 1;
    }
    // Typed over the whole text of edit `id` of the dialog, then Enter.
    static void Type(CDialog& dialog, int id, const char* text) {
        CWnd* field = dialog.GetDlgItem(id);
        if (field == nullptr) return;
        QWidget* widget = CQtWindowLayer::Widget(*field);
        auto* edit = qobject_cast<QLineEdit*>(widget);
        if (edit == nullptr) edit = widget->findChild<QLineEdit*>();
        if (edit == nullptr) return;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
    // A linear dimension of a line's length: its two ends picked with the
    // end snap on, the series chosen from the right-button menu, the
    // dimension line and its text placed beside the line.
    void Dimension(QWidget* w) {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        const int n = CSingleList::data.pos.count[kSingleLines];
        LINE l{};
        if (n == 0 || probe.GetLine(Pick(n), &l) != 1) return;
        const QPoint a = Shown(l.x1, l.y1), b = Shown(l.x2, l.y2);
        if ((a - b).manhattanLength() < 20) return;
        Choose(500);
        CDimensionDlg& dialog = DimensionDialog();
        if (dialog.IsWindowVisible()) {
            PressDialogButton(dialog, CDimensionDlg::kDecide);
            Pump();
        }
        const B_SNAP snap = CZemInfo::b_snap;
        CZemInfo::b_snap.end = 1;
        Click(w, a);
        Click(w, b);
        const QPoint beside = Near((a + b) / 2, 30);
        Click(w, beside, Qt::RightButton);
        ChoosePopup(QString::fromUtf16(u"直列"));
        Click(w, beside);
        Click(w, beside + QPoint(0, 4));
        CZemInfo::b_snap = snap;
    }
    // 属性変更 of one figure: swatch `swatch` (0-15) clicked in the dialog,
    // 更新 and the OK of the attributes to change, then the figure at `at`
    // clicked.
    void ChangeAttributes(QWidget* w, int swatch, QPoint at) {
        Choose(275);
        CAttrChangeDlg& dialog = CAttrChangeDlg::Instance();
        if (!dialog.IsWindowVisible()) return;
        CWnd* swatch_item = dialog.GetDlgItem(CAttrChangeDlg::kFirstSwatch + swatch);
        QWidget* face = CQtWindowLayer::Widget(dialog);
        if (swatch_item == nullptr || face == nullptr) return;
        QWidget* swatch_face = CQtWindowLayer::Widget(*swatch_item);
        QTest::mouseClick(face, Qt::LeftButton, Qt::NoModifier,
                          swatch_face->mapTo(face, swatch_face->rect().center()));
        Pump();
        QTimer::singleShot(50, [] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr) return;
            for (QAbstractButton* b : modal->findChildren<QAbstractButton*>()) {
                if (b->text() == "OK") {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            }
        });
        CWnd* decide = dialog.GetDlgItem(CAttrChangeDlg::kDecide);
        if (decide == nullptr) return;
        QWidget* control = CQtWindowLayer::Widget(*decide);
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        if (button == nullptr) return;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
        Click(w, at);
    }

    // ---- The history followed ----

    // The drawing at each step of the history; unknown for the steps
    // inside an edit that recorded several.
    void BeginHistory() {
        states_ = {Drawing::Now()};
        at_ = 0;
    }
    // After edit `what` (step `step` of the sequence): the steps it
    // recorded, the drawing now the last of them; one that recorded
    // nothing left the drawing as it was. False when it recorded nothing.
    bool Edited(int step, const std::string& what) {
        const int steps = CUndoStack::UndoSteps();
        if (steps == static_cast<int>(at_)) {
            if (states_[at_]) {
                EXPECT_TRUE(Drawing::Now().Matches(*states_[at_])) << "step " << step << ", " << what << " recorded nothing";
            }
            return false;
        }
        EXPECT_GT(steps, static_cast<int>(at_)) << "step " << step << ", " << what;
        EXPECT_EQ(CUndoStack::RedoSteps(), 0) << "step " << step << ", " << what;
        states_.resize(at_ + 1);
        for (int k = static_cast<int>(at_) + 1; k < steps; ++k) states_.emplace_back();
        states_.push_back(Drawing::Now());
        at_ = static_cast<size_t>(states_.size() - 1);
        Check(step, what);
        return true;
    }
    // An undo or redo by key (Ctrl+Z, Ctrl+A) or menu: the history one step
    // back or on, or, with nothing to take, a beep.
    void UndoOrRedo(QWidget* w, int step, bool undo, bool by_key) {
        const std::string what = undo ? "undo" : "redo";
        const bool possible = undo ? at_ > 0 : at_ + 1 < states_.size();
        const int beeps_before = beeps;
        if (by_key) {
            Key(w, undo ? Qt::Key_Z : Qt::Key_A, Qt::ControlModifier);
        } else {
            Choose(undo ? 326 : 327);
        }
        if (possible) {
            at_ = undo ? at_ - 1 : at_ + 1;
        } else {
            EXPECT_GT(beeps, beeps_before) << "step " << step << ", " << what << " with nothing to take";
        }
        Check(step, what);
    }
    // The history whole, at the step followed, and the drawing the one it
    // was there.
    void Check(int step, const std::string& what) {
        ASSERT_EQ(CUndoStack::Broken(), 0) << "step " << step << ", " << what;
        ASSERT_EQ(CUndoStack::UndoSteps(), static_cast<int>(at_)) << "step " << step << ", " << what;
        if (states_[at_]) {
            ASSERT_TRUE(Drawing::Now().Matches(*states_[at_])) << "step " << step << ", " << what;
        }
    }

    std::vector<std::optional<Drawing>> states_;
    size_t at_ = 0;
    std::mt19937 random_;
    int width_ = 0;
    int height_ = 0;
};

// Edits of lines, rectangles, circles, the selection mode's move, copy,
// turn and delete, the single delete, walls, linear dimensions, texts,
// hatchings and attribute changes, mixed
// with undos and redos by key and menu: after each step the drawing is the
// one the history stands at, the history is never broken, and an undo or
// redo with nothing to take beeps and changes nothing.
TEST_F(UndoSequenceEndToEnd, RandomEditsUndosAndRedosKeepTheDrawingTheHistorySays) {
    unsigned seed = static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    if (const char* given = std::getenv("KORVO_UNDO_SEED")) seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    std::printf("undo sequence seed %u (KORVO_UNDO_SEED=%u runs it again)\n", seed, seed);
    std::fflush(stdout);
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    random_.seed(seed);
    QWidget* w = StartDrawing();
    ASSERT_NE(w, nullptr);
    width_ = w->width();
    height_ = w->height();
    ASSERT_GT(width_, 300);
    ASSERT_GT(height_, 300);

    // KORVO_UNDO_TRACE names each step as it is taken, for reducing a
    // failing sequence.
    const bool trace = std::getenv("KORVO_UNDO_TRACE") != nullptr;
    BeginHistory();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    for (int step = 0; step < 120 && std::chrono::steady_clock::now() < end && !HasFailure(); ++step) {
        const int roll = Pick(10);
        if (roll < 5) {
            const std::string what = Edit(w);
            const bool recorded = Edited(step, what);
            if (trace) std::printf("step %d: %s%s\n", step, what.c_str(), recorded ? "" : " (nothing)");
        } else {
            const bool undo = roll < 8;
            const bool by_key = Pick(2) == 0;
            UndoOrRedo(w, step, undo, by_key);
            if (trace) std::printf("step %d: %s\n", step, undo ? "undo" : "redo");
        }
    }
    EXPECT_TRUE(boxes.empty());
}

// Sequences the random ones found to leave the drawing other than the
// history says, each cut down to the steps that show it, run as fixed
// cases.
enum class Do { kCircle, kHatch, kRecolourHatchingLine, kUndo, kRedo };
struct FixedSequence {
    const char* name;
    std::vector<Do> steps;
};

void PrintTo(const FixedSequence& row, std::ostream* out) { *out << row.name; }

class UndoFixedSequenceEndToEnd : public UndoSequenceEndToEnd, public ::testing::WithParamInterface<FixedSequence> {
protected:
    // The middle of the longest figure line of the last hatching, away
    // from its boundary; the window's middle when there is none.
    QPoint OnAHatchingLine() const {
        QPoint middle(width_ / 2, height_ / 2);
        if (CHatchingList::No == 0) return middle;
        const HATCH& h = CHatchingList::data[CHatchingList::No - 1];
        double longest = 0;
        for (int32_t k = 0; k < h.line_count; ++k) {
            const LINE l = h.lines[k];
            const double length = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
            if (length <= longest) continue;
            longest = length;
            middle = Shown((l.x1 + l.x2) / 2, (l.y1 + l.y2) / 2);
        }
        return middle;
    }
};

TEST_P(UndoFixedSequenceEndToEnd, KeepsTheDrawingTheHistorySays) {
    QWidget* w = StartDrawing();
    ASSERT_NE(w, nullptr);
    width_ = w->width();
    height_ = w->height();
    const QPoint middle(width_ / 2, height_ / 2);
    BeginHistory();
    int step = 0;
    for (Do d : GetParam().steps) {
        if (d == Do::kUndo || d == Do::kRedo) {
            UndoOrRedo(w, step, d == Do::kUndo, d == Do::kUndo);
        } else {
            Key(w, Qt::Key_Escape);
            std::string what;
            CIRL c{};
            switch (d) {
                case Do::kCircle:
                    what = "circle";
                    Figure(w, 109, middle, middle + QPoint(80, 0));
                    break;
                case Do::kHatch:
                    what = "hatch";
                    ASSERT_TRUE(ACircle(&c));
                    Hatch(w, c, [&] { return middle + QPoint(150, -100); });
                    break;
                default:
                    what = "attribute change of a hatching's line";
                    ChangeAttributes(w, 5, OnAHatchingLine());
                    break;
            }
            Key(w, Qt::Key_Escape);
            EXPECT_TRUE(Edited(step, what)) << "step " << step << ", " << what << " recorded nothing";
        }
        if (HasFailure()) break;
        ++step;
    }
    EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Found, UndoFixedSequenceEndToEnd,
    ::testing::Values(
        // The change of one line of a hatching, made in the hatching's own
        // figures, was also the record kept of it before the change: the
        // undo put the changed hatching back.
        FixedSequence{"HatchingLineRecolouredUndoneAndRedone",
                      {Do::kCircle, Do::kHatch, Do::kRecolourHatchingLine, Do::kUndo, Do::kRedo, Do::kUndo}}),
    [](const ::testing::TestParamInfo<FixedSequence>& row) { return std::string(row.param.name); });

}  // namespace
