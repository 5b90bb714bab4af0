// What the flows that work on walls as a user does share: the program
// started with the wall module installed as the program installs it (and,
// for the flows that draw walls, its constraint bar bound and the fitting
// module beside it), a new drawing or one opened from its file, real Qt
// mouse and key events on the drawing window, the dialogs' fields typed and
// their buttons clicked, the records of the walls, openings and fittings
// taken for comparison and every change undone and redone twice.
#pragma once

#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BundleObj/BundleObj.h"
#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "shared/constraint_bar.h"
#include "fitting/fitting_command.h"
#include "fitting/fitting_command_register.h"
#include "fitting/fitting_dlg.h"
#include "fitting/fitting_size_dlg.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/dialog.h"
#include "shared/command_shared.h"
#include "shared/stretch_amount_dlg.h"
#include "wall/opening_dlg.h"
#include "wall/wall_command.h"
#include "wall/wall_command_state.h"
#include "wall/wall_commands.h"
#include "wall/wall_command_register.h"
#include "wall/wall_dlg.h"
#include "wallset/wallset.h"

// The tests read the family's state between events, as its units do.
using wall_command::Shared;

namespace walls_e2e {

// Every number of the records a drawing holds of walls, openings and
// fittings: parameters, guide frames, figure counts and every figure's
// place. Each list is taken in its own order; a list that comes back in
// another order after an undo is sorted before it is compared.
struct Records {
    std::vector<std::vector<double>> walls, openings, fittings;

    static void AddLine(std::vector<double>* v, LINE l) { v->insert(v->end(), {l.x1, l.y1, l.x2, l.y2}); }
    static void AddCircle(std::vector<double>* v, CIRL c) {
        v->insert(v->end(), {c.x, c.y, c.radius, c.start, c.end});
    }
    static void AddSides(std::vector<double>* v, const GUIDE_SIDE* frame, bool arc) {
        for (int s = 0; s < 2; ++s) {
            if (arc) {
                for (int k = 0; k < 2; ++k) AddCircle(v, frame[s].arc.faces[k]);
                for (int k = 0; k < 2; ++k) AddLine(v, frame[s].arc.caps[k]);
            } else {
                for (int k = 0; k < 4; ++k) AddLine(v, frame[s].straight.lines[k]);
            }
        }
    }

    static Records Now() {
        Records r;
        for (long i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const B_WALL p = w.param;
            std::vector<double> v{p.start.x, p.start.y, p.end.x,    p.end.y,   p.thickness,
                                  p.offset,  p.finish1, p.finish2, p.finish_run_on, static_cast<double>(p.group),
                                  static_cast<double>(w.line_count), static_cast<double>(w.circle_count)};
            AddSides(&v, w.frame, w.circle_count != 0);
            for (int k = 0; k < w.line_count && k < kElementFigures; ++k) AddLine(&v, w.lines[k]);
            for (int k = 0; k < w.circle_count && k < kElementFigures; ++k) AddCircle(&v, w.circles[k]);
            r.walls.push_back(v);
        }
        for (long i = 0; i < COpenwallList::No; ++i) {
            const OPEN& o = COpenwallList::data[i];
            const B_OPEN p = o.param;
            std::vector<double> v{static_cast<double>(p.sill), static_cast<double>(p.base_point), p.width, p.offset,
                                  static_cast<double>(o.line_count), static_cast<double>(o.circle_count)};
            AddSides(&v, o.frame, o.circle_count != 0);
            for (int k = 0; k < o.line_count && k < kElementFigures; ++k) AddLine(&v, o.lines[k]);
            for (int k = 0; k < o.circle_count && k < kElementFigures; ++k) AddCircle(&v, o.circles[k]);
            r.openings.push_back(v);
        }
        for (long i = 0; i < CArcObjList::No; ++i) {
            const ARCOBJ& a = CArcObjList::data[i];
            const B_ARCOBJ p = a.param;
            const ARC_NO n = a.counts;
            std::vector<double> v{static_cast<double>(p.kind_word), static_cast<double>(n.line_count),
                                  static_cast<double>(n.circle_count)};
            for (int k = 0; k < 4; ++k) {
                const DPT c = p.corners[k];
                v.insert(v.end(), {c.x, c.y});
            }
            for (int k = 0; k < n.line_count && k < kArcObjFigures; ++k) AddLine(&v, a.lines[k]);
            for (int k = 0; k < n.circle_count && k < kArcObjFigures; ++k) AddCircle(&v, a.circles[k]);
            r.fittings.push_back(v);
        }
        return r;
    }
    Records Sorted() const {
        Records r = *this;
        for (auto* kind : {&r.walls, &r.openings, &r.fittings}) std::sort(kind->begin(), kind->end());
        return r;
    }
    static bool Near(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b,
                     std::string* why, const char* what) {
        if (a.size() != b.size()) {
            *why = std::string(what) + ": " + std::to_string(a.size()) + " records, " + std::to_string(b.size()) +
                   " wanted";
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i].size() != b[i].size()) {
                *why = std::string(what) + " " + std::to_string(i) + ": " + std::to_string(a[i].size()) +
                       " numbers, " + std::to_string(b[i].size()) + " wanted";
                return false;
            }
            for (size_t k = 0; k < a[i].size(); ++k) {
                if (std::fabs(a[i][k] - b[i][k]) > 1e-9 * std::max(1.0, std::fabs(b[i][k]))) {
                    *why = std::string(what) + " " + std::to_string(i) + " number " + std::to_string(k) + ": " +
                           std::to_string(a[i][k]) + ", " + std::to_string(b[i][k]) + " wanted";
                    return false;
                }
            }
        }
        return true;
    }
    // Success, or the first number that differs.
    ::testing::AssertionResult Matches(const Records& want) const {
        const Records a = Sorted(), b = want.Sorted();
        std::string why;
        if (Near(a.walls, b.walls, &why, "wall") && Near(a.openings, b.openings, &why, "opening") &&
            Near(a.fittings, b.fittings, &why, "fitting")) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << why;
    }
};

// A line of a wall's or an opening's frame from a to b.
inline LINE Seg(DPT a, DPT b) {
    LINE l{};
    l.header.colour = 0x00ffff;
    l.header.line_kind = 1;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.length = std::hypot(b.x - a.x, b.y - a.y);
    l.angle = std::atan2(b.y - a.y, b.x - a.x);
    return l;
}

// The program with the wall module installed as the program installs it,
// and what the user does in it.
class WallProgram : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] { InstallWallCommand(); };
    }
    void TearDown() override {
        ResetWallHooks();
        // The live drawing's lists outlive its window in the test's process.
        CArcObjList().FreeMemory();
        CPillarList().FreeMemory();
        COpenwallList().FreeMemory();
        CWallList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing; u is one pixel of its view in
    // drawing units. The drawing window's widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        MeasurePixel();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // The program with the drawing `fill` adds to the store (an empty one
    // without it) written to "<name>.zem" and opened from that file; the
    // drawing window's widget.
    QWidget* OpenDrawing(const char* name, const std::function<void()>& fill = nullptr) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        if (fill) fill();
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // u: one pixel of the view in drawing units.
    void MeasurePixel() {
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
    }
    // The lists' figures taken into the display list and repainted.
    static void Shown() {
        CDisplayList().GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
    }

    // A centred quarter arc wall about (cx, cy) on the guide radius r
    // (pixels), 40 thick with finishes of 2, from angle 0 to a right angle.
    void ArcWall(double cx, double cy, double r) {
        const double u = u_, t = 40 * u, f = 2 * u;
        B_WALL param{};
        param.start = DPT{(cx + r) * u, cy * u};
        param.end = DPT{cx * u, (cy + r) * u};
        param.thickness = t;
        param.offset = t / 2;
        param.finish1 = f;
        param.finish2 = f;
        FRAME2 frame{};
        for (int s = 0; s < 2; ++s) {
            const double outer = r * u + t / 2 + s * f, inner = r * u - t / 2 - s * f;
            for (int k = 0; k < 2; ++k) {
                CIRL& c = frame.sides[s].faces[k];
                c.header.colour = 0x00ffff;
                c.header.line_kind = 1;
                c.x = cx * u, c.y = cy * u;
                c.radius = k == 0 ? outer : inner;
                c.start = 0;
                c.end = CWallCommand::kRightAngle;
            }
            frame.sides[s].caps[0] = Seg({cx * u + outer, cy * u}, {cx * u + inner, cy * u});
            frame.sides[s].caps[1] = Seg({cx * u, cy * u + outer}, {cx * u, cy * u + inner});
        }
        ASSERT_EQ(CWallList().MakeWall(&param, &frame), 1);
        CBundleObject().PackByWall(CWallList::No - 1);
    }

    // The base point (x, y) given in pixels from the origin.
    DPT B(double x, double y) const { return DPT{x * u_, y * u_}; }
    // Its window point.
    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(B(x, y), 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static void MoveTo(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
    }
    void MoveTo(QWidget* drawing, double x, double y) const { MoveTo(drawing, At(x, y)); }
    // The pointer brought to the window point from beside it, then clicked
    // there.
    static void Click(QWidget* drawing, const QPoint& at) {
        MoveTo(drawing, at + QPoint(1, 0));
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // The pointer brought to (x, y) from a pixel beside it, then clicked
    // there.
    void Click(QWidget* drawing, double x, double y) const {
        MoveTo(drawing, x + 1, y);
        MoveTo(drawing, x, y);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    void RightClick(QWidget* drawing, double x, double y) const {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    static void Esc(QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
    }
    // The right-button menu at (x, y) and its item `text` chosen.
    void ChoosePopupItem(QWidget* drawing, double x, double y, const QString& text) const {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(x, y));
        QApplication::processEvents();
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        QAction* item = nullptr;
        for (QAction* a : popup->actions()) {
            if (a->text().startsWith(text)) item = a;
        }
        ASSERT_NE(item, nullptr);
        item->trigger();
        if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
        Pump();
    }

    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
    static QWidget* Control(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
    }
    static QLineEdit* Field(CDialog& dialog, int id) {
        QWidget* control = Control(dialog, id);
        if (control == nullptr) return nullptr;
        auto* field = qobject_cast<QLineEdit*>(control);
        return field != nullptr ? field : control->findChild<QLineEdit*>();
    }
    // The button's own widget clicked, as the mouse clicks it.
    static void ClickButton(CDialog& dialog, int id) {
        QWidget* control = Control(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
    }
    // `text` typed over what the field holds.
    static void Type(CDialog& dialog, int id, const QString& text) {
        QLineEdit* edit = Field(dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Pump();
    }
    // As the amount dialog opens: `text` typed over its field, then OK.
    static void TypeAmountWhenAsked(const QString& text) {
        AnswerNextDialog(kStretchAmountTemplate, [text](CDialog& dialog) {
            QLineEdit* field = Field(dialog, CStretchAmountDlg::kAmountEdit);
            ASSERT_NE(field, nullptr);
            field->selectAll();
            QTest::keyClicks(field, text);
            ClickButton(dialog, IDOK);
        });
    }
    // The opening dialog given the width (pixels) and the base point
    // `base_button`; 決定.
    void DecideOpening(double width, int base_button) {
        COpeningDlg& dialog = CWallCommand::OpeningDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Type(dialog, COpeningDlg::kWidth, QString::number(width * u_));
        ClickButton(dialog, base_button);
        ClickButton(dialog, COpeningDlg::kDecide);
        ASSERT_EQ(Shared().wall_step, 2);
    }

    // `steps` steps undone and redone, twice: what `Scene::Now()` takes
    // before, then after.
    template <class Scene>
    static void UndoRedoTwice(QWidget* drawing, int steps, const Scene& before, const Scene& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
                Pump();
            }
            EXPECT_TRUE(Scene::Now().Matches(before)) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
                Pump();
            }
            EXPECT_TRUE(Scene::Now().Matches(after)) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
    // The command ended by Esc, then as UndoRedoTwice.
    template <class Scene>
    static void EscUndoRedoTwice(QWidget* drawing, int steps, const Scene& before, const Scene& after) {
        Esc(drawing);
        UndoRedoTwice(drawing, steps, before, after);
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
    double u_ = 1;
};

// The program that draws walls: the wall module's bar bound as the program
// binds it and the fitting module installed beside it, on a drawing opened
// from its file and drawn at 1:20.
class WallFlow : public WallProgram {
protected:
    void SetUp() override {
        WallProgram::SetUp();
        CKorvoApp::StartHooks().command_modules = [] {
            InstallWallCommand();
            InstallFittingCommand();
            // As the program binds the wall module's bar.
            WallCommandHooks& hooks = WallHooks();
            hooks.bar_setup = [](int id) { return WallConstraintBar().Setup(id); };
            hooks.bar_show = [](int on) { return WallConstraintBar().ShowBar(on); };
            hooks.bar_aligning = [] { return WallConstraintBar().Aligning(); };
        };
    }

    // The program with an empty drawing opened from "<name>.zem", drawn at
    // 1:20 so that walls and doors of a house's sizes fit the view, every
    // snap off; u is one pixel in millimetres. The drawing window's widget.
    QWidget* StartDrawing(const char* name) {
        if (OpenDrawing(name) == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        _TABLE* t = CZemInfo::_tbl;
        BMDI_WND& active = CZemInfo::b_mdi.wnd[0];
        for (int g = 0; g < t->head.groups; ++g) {
            t->group[g].scale_x *= 0.05;
            t->group[g].scale_y *= 0.05;
            CZemInfo::xRate[g] *= 0.05;
            CZemInfo::yRate[g] *= 0.05;
            if (active.x_rate != nullptr) active.x_rate[g] = CZemInfo::xRate[g];
            if (active.y_rate != nullptr) active.y_rate[g] = CZemInfo::yRate[g];
        }
        MeasurePixel();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }

    // The wall dialog of a command just chosen: `thickness` thick with
    // finishes of `finish`, centred on the guide (寄りの自動設定), 連続壁 as
    // `chain` says; 決定.
    void DecideWall(bool chain, int thickness = 80, int finish = 10) {
        CWallDlg& dialog = CWallCommand::WallDialog();
        ASSERT_TRUE(dialog.IsWindowVisible());
        if ((dialog.IsDlgButtonChecked(CWallDlg::kAutoSide) != 0) != true) ClickButton(dialog, CWallDlg::kAutoSide);
        if ((dialog.IsDlgButtonChecked(CWallDlg::kContinuous) != 0) != chain) {
            ClickButton(dialog, CWallDlg::kContinuous);
        }
        Type(dialog, CWallDlg::kThickness, QString::number(thickness));
        Type(dialog, CWallDlg::kFinish1, QString::number(finish));
        Type(dialog, CWallDlg::kFinish2, QString::number(finish));
        Type(dialog, CWallDlg::kFinish3, "0");
        ClickButton(dialog, CWallDlg::kDecide);
        ASSERT_FALSE(dialog.IsWindowVisible());
        ASSERT_EQ(Shared().wall_step, 2);
        ASSERT_EQ(Shared().chain_count, chain ? 1 : 0);
    }
    // The bar's value typed and the button `id` clicked.
    static void Bar(const char* value, int id) {
        CConstraintBar& bar = WallConstraintBar();
        ASSERT_TRUE(bar.IsWindowVisible());
        if (value != nullptr) Type(bar, CValueBar::kValue, value);
        ClickButton(bar, id);
    }
    // The opening dialog given the width (pixels), centred on the click,
    // 腰高 as `sill` says (its own lines shown); 決定.
    void DecideOpening(double width, bool sill) {
        COpeningDlg& dialog = CWallCommand::OpeningDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        if ((dialog.IsDlgButtonChecked(COpeningDlg::kSill) != 0) != sill) ClickButton(dialog, COpeningDlg::kSill);
        WallProgram::DecideOpening(width, COpeningDlg::kSecondBase);
    }
    // 629: the kind in catalogue cell `cell` with the size dialog's sizes,
    // placed at (x, y) on a wall and given its side or direction by
    // clicks at (tx, ty) while it asks for them; the command ended.
    void PlaceFitting(QWidget* drawing, int cell, double x, double y, double tx, double ty) {
        Choose(629);
        CFittingDlg& catalogue = FittingCatalogue();
        ASSERT_TRUE(catalogue.Created());
        const RECT r = catalogue.CellRect(cell);
        ASSERT_EQ(catalogue.HitCell(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), 1);
        AnswerNextDialog(kFittingSizeTemplate, [](CDialog& dialog) { PressDialogButton(dialog, IDOK); });
        catalogue.Decide();
        Pump();
        ASSERT_EQ(CFittingCommand::fit_step, 2);
        const int before = CArcObjList::No;
        MoveTo(drawing, x, y);
        Click(drawing, x, y);
        for (int k = 0; k < 3 && CFittingCommand::fit_step != 2; ++k) Click(drawing, tx, ty);
        ASSERT_EQ(CArcObjList::No, before + 1) << cell;
        Esc(drawing);
    }
};

}  // namespace walls_e2e
