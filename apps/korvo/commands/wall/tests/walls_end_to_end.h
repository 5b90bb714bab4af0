// What the flows that draw walls as a user does share: the program started
// with the wall module and its constraint bar bound as the program binds
// them (and, for a plan with doors and windows, the fitting module), a
// drawing opened from its file and drawn at 1:20, the wall dialog's fields
// typed and 決定 pressed, the bar's value typed and its buttons clicked,
// real Qt mouse and key events on the drawing window, and the records of
// the walls, openings and fittings taken for comparison.
#pragma once

#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "drawing/constraint_bar.h"
#include "fitting/fitting_command.h"
#include "fitting/fitting_command_register.h"
#include "fitting/fitting_dlg.h"
#include "fitting/fitting_size_dlg.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/dialog.h"
#include "shared/command_shared.h"
#include "wall/opening_dlg.h"
#include "wall/wall_command.h"
#include "wall/wall_command_register.h"
#include "wall/wall_dlg.h"
#include "wallset/wallset.h"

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

class WallFlow : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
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

    // The program with an empty drawing opened from "<name>.zem", drawn at
    // 1:20 so that walls and doors of a house's sizes fit the view, every
    // snap off; u is one pixel in millimetres. The drawing window's widget.
    QWidget* StartDrawing(const char* name) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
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
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }

    // The base point (x, y) given in pixels from the origin.
    DPT B(double x, double y) const { return DPT{x * u_, y * u_}; }
    QPoint At(double x, double y) const {
        const DPT w = command_shared::ToWindow(B(x, y), 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    void MoveTo(QWidget* drawing, double x, double y) const {
        QTest::mouseMove(drawing, At(x, y));
        Pump();
    }
    // The pointer brought to (x, y) from beside it, then clicked there.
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
    void Esc(QWidget* drawing) const {
        QTest::keyClick(drawing, Qt::Key_Escape);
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
        QWidget* control = Control(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit == nullptr) edit = control->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        Pump();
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
        ASSERT_EQ(CWallCommand::wall_step, 2);
        ASSERT_EQ(CWallCommand::chain_count, chain ? 1 : 0);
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
        Type(dialog, COpeningDlg::kWidth, QString::number(width * u_));
        ClickButton(dialog, COpeningDlg::kSecondBase);
        ClickButton(dialog, COpeningDlg::kDecide);
        ASSERT_EQ(CWallCommand::wall_step, 2);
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

    // `steps` steps undone and redone, twice: the records before, then
    // after.
    static void UndoRedoTwice(QWidget* drawing, int steps, const Records& before, const Records& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_Z, Qt::ControlModifier);
                Pump();
            }
            EXPECT_TRUE(Records::Now().Matches(before)) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) {
                QTest::keyClick(drawing, Qt::Key_A, Qt::ControlModifier);
                Pump();
            }
            EXPECT_TRUE(Records::Now().Matches(after)) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
    double u_ = 1;
};

}  // namespace walls_e2e
