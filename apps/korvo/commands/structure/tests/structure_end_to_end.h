// What the flows that work on the structure commands as a user does share:
// the program started with the grid, pillar, steel pillar, stair, body and
// symbol modules installed as the program installs them (the bodies' own
// constraint bar bound and the section lists' dialog on 763), a new
// drawing or one saved and opened again through the file dialogs, real Qt
// mouse and key events on the drawing window, dialog fields typed and
// their buttons clicked, the records of the grids, pillars, steel pillars,
// stairs, bodies and signs taken for comparison, and every change undone
// and redone twice.
#pragma once

#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UndoStack/UndoStack.h"
#include "arcset/arcset.h"
#include "bodyset/bodyset.h"
#include "shared/constraint_bar.h"
#include "gridset/gridset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/ui.h"
#include "qt_file_dialog_steps.h"
#include "shared/command_shared.h"
#include "signset/signset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "structure/arch_symbol_command_register.h"
#include "structure/arch_symbol_dlg.h"
#include "structure/body_command_register.h"
#include "structure/body_dlg.h"
#include "structure/fitting_mark_dlg.h"
#include "structure/grid_line_command_register.h"
#include "structure/grid_pitch_edit_dlg.h"
#include "structure/pillar_command_register.h"
#include "structure/pillar_dlg.h"
#include "structure/stair_command_register.h"
#include "structure/stair_dlg.h"
#include "structure/steel_param_register.h"
#include "structure/steel_pillar_command_register.h"
#include "structure/steel_pillar_dlg.h"
#include "structure/structure_frame.h"
#include "wallset/wallset.h"
#include "zeminfo/zeminfo.h"

namespace structure_e2e {

// The bodies' own constraint bar, bound as the program binds it.
inline CConstraintBar& BodyBar() {
    static CConstraintBar bar;
    return bar;
}

// Every number and text of the records a drawing holds of grids, pillars,
// steel pillars, stairs, bodies and signs: parameters, figure counts and
// every figure in use with its header (the figure ids left out). Each list
// is sorted before it is compared: a record put back by an undo comes back
// at its list's end.
struct Records {
    struct Item {
        std::string text;
        std::vector<double> numbers;
        bool operator<(const Item& o) const {
            return text != o.text ? text < o.text : numbers < o.numbers;
        }
    };
    using List = std::vector<Item>;
    List grids, pillars, steel, stairs, bodies, signs;

    static void AddHeader(std::vector<double>* v, H_FIG h) {
        v->insert(v->end(), {static_cast<double>(h.flag), static_cast<double>(h.group), static_cast<double>(h.layer),
                             static_cast<double>(h.colour), static_cast<double>(h.line_kind),
                             static_cast<double>(h.line_width)});
    }
    static void AddLine(std::vector<double>* v, LINE l) {
        AddHeader(v, l.header);
        v->insert(v->end(), {l.x1, l.y1, l.x2, l.y2});
    }
    static void AddCircle(std::vector<double>* v, CIRL c) {
        AddHeader(v, c.header);
        v->insert(v->end(), {c.x, c.y, c.radius, c.start, c.end});
    }
    static void AddLines(std::vector<double>* v, const LINE* lines, int32_t count, int32_t room) {
        v->push_back(count);
        for (int32_t k = 0; k < count && k < room; ++k) AddLine(v, lines[k]);
    }
    static void AddCircles(std::vector<double>* v, const CIRL* circles, int32_t count, int32_t room) {
        v->push_back(count);
        for (int32_t k = 0; k < count && k < room; ++k) AddCircle(v, circles[k]);
    }
    static void AddText(Item* item, const TEXT& t) {
        const H_WRD h = t.header;
        const DPT c1 = t.c1, c4 = t.c4;
        item->numbers.insert(item->numbers.end(), {static_cast<double>(h.colour), c1.x, c1.y, c4.x, c4.y, t.height,
                                                   t.width, t.spacing, t.angle});
        item->text += std::string("|") + t.text;
    }

    static Records Now() {
        Records r;
        for (int32_t i = 0; i < CStreetList::No; ++i) {
            const STREET& s = CStreetList::data[i];
            const B_STREET p = s.param;
            Item item;
            item.numbers = {static_cast<double>(p.group), static_cast<double>(p.layer), static_cast<double>(p.colour),
                            p.origin.x, p.origin.y, p.angle, p.mark_radius, p.pitch_line_offset,
                            p.overall_line_offset, static_cast<double>(p.x_side), static_cast<double>(p.y_side),
                            static_cast<double>(p.thousands_separator), static_cast<double>(p.x_pitch_count)};
            for (int32_t k = 0; k < p.x_pitch_count && k < kStreetMaxPitches; ++k) item.numbers.push_back(p.x_pitches[k]);
            item.numbers.push_back(p.y_pitch_count);
            for (int32_t k = 0; k < p.y_pitch_count && k < kStreetMaxPitches; ++k) item.numbers.push_back(p.y_pitches[k]);
            item.numbers.push_back(s.point_count);
            for (int32_t k = 0; k < s.point_count && k < kStreetFigures; ++k) {
                const PTDT pt = s.points[k];
                item.numbers.insert(item.numbers.end(), {pt.x, pt.y});
            }
            AddLines(&item.numbers, s.lines, s.line_count, kStreetFigures);
            AddCircles(&item.numbers, s.circles, s.circle_count, kStreetFigures);
            item.numbers.push_back(s.text_count);
            for (int32_t k = 0; k < s.text_count && k < kStreetFigures; ++k) AddText(&item, s.texts[k]);
            r.grids.push_back(item);
        }
        for (int32_t i = 0; i < CPillarList::No; ++i) {
            const PILLAR& s = CPillarList::data[i];
            const B_PILLAR p = s.param;
            Item item{p.material, {static_cast<double>(p.group), static_cast<double>(p.layer), p.position.x,
                                   p.position.y, p.angle, p.size_x, p.size_y, p.offset_x, p.offset_y, p.finish,
                                   static_cast<double>(s.point_flag)}};
            // A round pillar's sides hold a circle, a square one's four lines.
            for (int side = 0; side < 2; ++side) {
                if (s.circle_count != 0) {
                    AddCircle(&item.numbers, s.outline[side].circle);
                } else {
                    for (int k = 0; k < 4; ++k) AddLine(&item.numbers, s.outline[side].lines[k]);
                }
            }
            if (s.point_flag > 0) {
                const PTDT pt = s.point;
                item.numbers.insert(item.numbers.end(), {pt.x, pt.y});
            }
            AddLines(&item.numbers, s.lines, s.line_count, kElementFigures);
            AddCircles(&item.numbers, s.circles, s.circle_count, kElementFigures);
            r.pillars.push_back(item);
        }
        for (int32_t i = 0; i < CSteelList::No; ++i) {
            const STEEL& s = CSteelList::data[i];
            const B_STEEL p = s.param;
            const STL_NO n = s.counts;
            Item item{std::string(p.text, strnlen(p.text, sizeof p.text)),
                      {static_cast<double>(p.group), static_cast<double>(p.layer), static_cast<double>(p.kind),
                       p.position.x, p.position.y, p.angle, p.offset_x, p.offset_y}};
            for (int k = 0; k < 10; ++k) {
                const double size = p.sizes[k];
                item.numbers.push_back(size);
            }
            AddLines(&item.numbers, s.lines, n.line_count, kElementFigures);
            AddCircles(&item.numbers, s.circles, n.circle_count, kElementFigures);
            r.steel.push_back(item);
        }
        for (int32_t i = 0; i < CStairList::No; ++i) {
            const STAIR& s = CStairList::data[i];
            const STAIR_HEAD h = s.head;
            Item item{h.kind, {static_cast<double>(h.area), static_cast<double>(h.arrow), h.width, h.tread, h.landing,
                               h.distance1, h.distance2, static_cast<double>(h.steps1),
                               static_cast<double>(h.steps2)}};
            for (int k = 0; k < 4; ++k) {
                const DPT c = h.corners[k];
                item.numbers.insert(item.numbers.end(), {c.x, c.y});
            }
            AddLines(&item.numbers, s.lines, s.lines != nullptr ? s.line_count : 0, s.line_count);
            AddCircles(&item.numbers, s.circles, s.circles != nullptr ? s.circle_count : 0, s.circle_count);
            r.stairs.push_back(item);
        }
        for (int32_t i = 0; i < CKutaiList::No; ++i) {
            const KUTAI& b = CKutaiList::data[i];
            const KUTAI_HEAD h = b.head;
            Item item{h.kind, {static_cast<double>(h.group), static_cast<double>(h.layer), h.finish}};
            for (const FRM_KTI& f : b.frames) {
                AddLines(&item.numbers, f.lines, f.lines != nullptr ? f.line_count : 0, f.line_count);
                AddCircles(&item.numbers, f.circles, f.circles != nullptr ? f.circle_count : 0, f.circle_count);
            }
            AddLines(&item.numbers, b.lines, b.line_count, kElementFigures);
            AddCircles(&item.numbers, b.circles, b.circle_count, kElementFigures);
            r.bodies.push_back(item);
        }
        for (int32_t i = 0; i < CSignList::No; ++i) {
            const SIGN& s = CSignList::data[i];
            const B_SIGN p = s.param;
            const SGN_NO n = s.counts;
            Item item;
            for (const auto& text : p.texts) item.text += std::string(text, strnlen(text, sizeof text)) + "|";
            item.numbers = {static_cast<double>(p.type), p.angle};
            for (int k = 0; k < 5; ++k) {
                const double size = p.sizes[k];
                item.numbers.push_back(size);
            }
            AddLines(&item.numbers, s.lines, n.line_count, kSignLines);
            AddCircles(&item.numbers, s.circles, n.circle_count, kSignCircles);
            item.numbers.push_back(n.text_count);
            for (int32_t k = 0; k < n.text_count && k < kSignTexts; ++k) AddText(&item, s.texts[k]);
            r.signs.push_back(item);
        }
        for (List* list : {&r.grids, &r.pillars, &r.steel, &r.stairs, &r.bodies, &r.signs}) {
            std::sort(list->begin(), list->end());
        }
        return r;
    }
    int Count() const {
        return static_cast<int>(grids.size() + pillars.size() + steel.size() + stairs.size() + bodies.size() +
                                signs.size());
    }

    static bool Near(const List& a, const List& b, std::string* why, const char* what) {
        if (a.size() != b.size()) {
            *why = std::string(what) + ": " + std::to_string(a.size()) + " records, " + std::to_string(b.size()) +
                   " wanted";
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            const std::string at = std::string(what) + " " + std::to_string(i);
            if (a[i].text != b[i].text) {
                *why = at + ": \"" + a[i].text + "\", \"" + b[i].text + "\" wanted";
                return false;
            }
            if (a[i].numbers.size() != b[i].numbers.size()) {
                *why = at + ": " + std::to_string(a[i].numbers.size()) + " numbers, " +
                       std::to_string(b[i].numbers.size()) + " wanted";
                return false;
            }
            for (size_t k = 0; k < a[i].numbers.size(); ++k) {
                const double x = a[i].numbers[k], want = b[i].numbers[k];
                if (!(std::fabs(x - want) <= 1e-9 * std::max(1.0, std::fabs(want)))) {
                    *why = at + " number " + std::to_string(k) + ": " + std::to_string(x) + ", " +
                           std::to_string(want) + " wanted";
                    return false;
                }
            }
        }
        return true;
    }
    // Success, or the first number that differs.
    ::testing::AssertionResult Matches(const Records& want) const {
        std::string why;
        if (Near(grids, want.grids, &why, "grid") && Near(pillars, want.pillars, &why, "pillar") &&
            Near(steel, want.steel, &why, "steel pillar") && Near(stairs, want.stairs, &why, "stair") &&
            Near(bodies, want.bodies, &why, "body") && Near(signs, want.signs, &why, "sign")) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << why;
    }
};

// The version tag of a drawing file as the reader finds it; empty when the
// file cannot be read.
inline std::string TagOf(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return {};
    char tag[sizeof CZemInfo::version] = {};
    return CZemInfo().GetVersion(tag, &file) == 1 ? std::string(tag) : std::string();
}

// The program with the structure modules installed as the program installs
// them, and what the user does in it.
class StructureProgram : public EndToEnd {
protected:
    void SetUp() override {
        // The texts of grids and signs are painted in the fonts korvo's
        // aliases name, as the whole run of the tests has them; a case run
        // in a process of its own is given them too, before its program
        // starts.
        setenv("FONTCONFIG_FILE", KORVO_DEFAULTS_BUILD_DIR "/../fontconfig/fonts.conf", 0);
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallStructureHooks();
            InstallArchSymbolCommand();
            InstallGridLineCommand();
            InstallPillarCommand();
            InstallStairCommand();
            InstallBodyCommand();
            StructureHooks& hooks = StructureFrameHooks();
            hooks.bar_setup = [](int id) { return BodyBar().Setup(id); };
            hooks.bar_show = [](int on) { return BodyBar().ShowBar(on); };
            hooks.bar_aligning = [] { return BodyBar().Aligning(); };
            InstallSteelParamDialog();
            InstallSteelPillarCommand();
        };
    }
    void TearDown() override {
        for (CModuleDialog* dialog : std::initializer_list<CModuleDialog*>{
                 &GridLineDialog(), &GridPitchDialog(), &CPillarCommand::Dialog(), &SteelPillarDialog(),
                 &CStairDlg::Instance(), &BodyDialog()}) {
            if (dialog->Made()) dialog->DestroyWindow();
        }
        if (FittingMarkDialog().Made()) FittingMarkDialog().DestroyWindow();
        if (ArchSymbolDialog().Made()) ArchSymbolDialog().DestroyWindow();
        if (BodyBar().Created()) BodyBar().DestroyWindow();
        ResetArchSymbolHooks();
        ResetGridLineHooks();
        ResetStairHooks();
        ResetSteelHooks();
        ResetStructureHooks();
        // The live drawing's lists outlive its window in the test's process.
        CStreetList().FreeMemory();
        CPillarList().FreeMemory();
        CSteelList().FreeMemory();
        CStairList().FreeMemory();
        CKutaiList().FreeMemory();
        CSignList().FreeMemory();
        CArcObjList().FreeMemory();
        COpenwallList().FreeMemory();
        CWallList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // The program with a new drawing, every snap off; u is one pixel of its
    // view in drawing units. The drawing window's widget.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        MeasurePixel();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // u: one pixel of the view in drawing units.
    void MeasurePixel() {
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
    }
    // The live drawing saved as 5.0 by 名前を付けて保存, the name `stem`
    // (a path without its extension) typed into Qt's file dialog and its
    // Save button clicked.
    void SaveAs50(const std::string& stem) {
        namespace fds = qt_file_dialog_steps;
        auto fd = std::make_shared<QFileDialog*>(nullptr);
        fds::RunSteps({[fd] { return (*fd = fds::ShownFileDialog()) != nullptr; },
                       [fd] { return fds::ChooseType(*fd, 0); },
                       [fd, stem] {
                           if (!fds::TypeNameByKeys(*fd, QString::fromStdString(stem))) return false;
                           fds::Click(fds::Button(*fd, QDialogButtonBox::AcceptRole));
                           return true;
                       }},
                      fds::CancelShownFileDialog);
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, 350));
        Pump();
    }
    // The drawing file `path` opened by 開く, its name typed into Qt's file
    // dialog and Enter pressed; the new drawing window's widget.
    QWidget* OpenByDialog(const std::string& path) {
        namespace fds = qt_file_dialog_steps;
        auto fd = std::make_shared<QFileDialog*>(nullptr);
        fds::RunSteps({[fd] { return (*fd = fds::ShownFileDialog()) != nullptr; },
                       [fd, path] {
                           if (!fds::TypeNameByKeys(*fd, QString::fromStdString(path))) return false;
                           fds::PressEnter(*fd);
                           return true;
                       }},
                      fds::CancelShownFileDialog);
        if (!ChooseMenuBarItem(*frame_, 351)) return nullptr;
        Pump();
        if (LivePath() + ".zem" != path) return nullptr;
        CZemInfo::b_snap = B_SNAP{};
        MeasurePixel();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // The lists' figures taken into the display list and repainted.
    static void Shown() {
        CDisplayList().GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
    }
    // The window repainted from the lists, the pointer outside it: its
    // pixels.
    static QImage Repainted(QWidget* drawing) {
        QTest::mouseMove(drawing, QPoint(-20, -20));
        Pump();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::WindowPixels(LiveWindow());
    }

    // The base point (x, y) given in pixels from the origin.
    DPT B(double x, double y) const { return DPT{x * u_, y * u_}; }
    // The window point of a base point.
    static QPoint Pixel(const DPT& base) {
        const DPT w = command_shared::ToWindow(base, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    // The window point of base point (x, y) given in pixels.
    QPoint At(double x, double y) const { return Pixel(B(x, y)); }
    // `pixels` in drawing units as a number text.
    std::string Units(double pixels) const {
        char text[32];
        std::snprintf(text, sizeof text, "%g", pixels * u_);
        return text;
    }

    static void MoveTo(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at);
        Pump();
    }
    void MoveTo(QWidget* drawing, double x, double y) const { MoveTo(drawing, At(x, y)); }
    // The pointer brought to the window point from a pixel beside it, then
    // clicked there.
    static void Click(QWidget* drawing, QPoint at) {
        MoveTo(drawing, at + QPoint(1, 0));
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    void Click(QWidget* drawing, double x, double y) const { Click(drawing, At(x, y)); }
    void RightClick(QWidget* drawing, double x, double y) const {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, At(x, y));
        Pump();
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    static void Esc(QWidget* drawing) { Key(drawing, Qt::Key_Escape); }
    // The command chosen in the menu bar; it runs.
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }
    // The right-button menu's item `id` chosen.
    static void ChoosePopupItem(UINT id) {
        ASSERT_NE(OpenPopupMenu(), nullptr);
        ASSERT_TRUE(ChoosePopupMenuItem(id)) << id;
        Pump();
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
    // `text` typed by keys over what the edit holds.
    static void Type(CDialog& dialog, int id, const std::string& text) {
        QWidget* control = Control(dialog, id);
        ASSERT_NE(control, nullptr) << id;
        auto* edit = qobject_cast<QLineEdit*>(control);
        if (edit == nullptr) edit = control->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr) << id;
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLocal8Bit(text.c_str()));
        Pump();
    }
    // The list's entry at `index` chosen as the user picks it.
    static void Select(CDialog& dialog, int id, int index) {
        CWnd* item = dialog.GetDlgItem(id);
        ASSERT_NE(item, nullptr) << id;
        ControlInput pick;
        pick.kind = ControlInput::Kind::kSelect;
        pick.index = index;
        ASSERT_TRUE(ApplyControlInput(item->GetSafeHwnd(), pick)) << id;
        Pump();
    }
    // A check box brought to `on` by a click when it is not so.
    static void Check(CDialog& dialog, int id, bool on) {
        if ((dialog.IsDlgButtonChecked(id) == BST_CHECKED) != on) ClickButton(dialog, id);
        ASSERT_EQ(dialog.IsDlgButtonChecked(id) == BST_CHECKED, on) << id;
    }

    // `steps` steps undone and redone, twice: the records before, then
    // after.
    static void UndoRedoTwice(QWidget* drawing, int steps, const Records& before, const Records& after) {
        UndoRedoTwice(drawing, steps, &Records::Now, before, after);
    }
    // The same against what `now()` takes of the drawing, for a flow that
    // holds more than the records to its steps (the walls a pillar cuts).
    template <class Take, class State>
    static void UndoRedoTwice(QWidget* drawing, int steps, Take now, const State& before, const State& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(Same(now(), before)) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_A, Qt::ControlModifier);
            EXPECT_TRUE(Same(now(), after)) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }
    static ::testing::AssertionResult Same(const Records& now, const Records& want) { return now.Matches(want); }
    static ::testing::AssertionResult Same(const std::string& now, const std::string& want) {
        if (now == want) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "now:\n" << now << "wanted:\n" << want;
    }

    CMainFrame* frame_ = nullptr;
    double u_ = 1;
};

}  // namespace structure_e2e
