// What the objects family's flows through the whole program share: korvo's
// main frame started in this process with the family's modules installed as
// the program installs them (or those a case names) and the dialogs'
// resources, a new drawing or one written from the store and opened by a
// drop, the drawing saved and opened again through the file dialogs, real
// Qt mouse and key events on the drawing window, the right-button menu's
// items, the test companion installed beside the program as the
// parts-library manager, a text of everything the drawing holds for
// comparison, and every change undone and redone twice. Each case runs in
// a process of its own, with a home of its own.
#pragma once

#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PeerLink/PeerLink.h"
#include "UndoStack/UndoStack.h"
#include "bitmapset/bitmapset.h"
#include "drawset/drawdata.h"
#include "hatchset/hatchset.h"
#include "objects/element_figures.h"
#include "objects/image_command_register.h"
#include "objects/image_dlg.h"
#include "objects/library_command_register.h"
#include "objects/object_command_hooks.h"
#include "objects/object_command_register.h"
#include "objset/objset.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/sharedmem.h"
#include "platform/ui.h"
#include "qt_file_dialog_steps.h"
#include "shared/command_shared.h"
#include "single_figures_probe.h"
#include "wallset/wallset.h"
#include "workset/workset.h"
#include "zeminfo/zeminfo.h"

namespace objects_e2e {

// Everything a drawing holds that the family's commands change, as text: the
// single figures of the store, the placed blocks and the masters, the walls,
// the images and the count of every releasable element kind. Each list is
// sorted, since an undo puts a record back at its list's end and a release
// appends figures in its own order; numbers are written to 1e-6 so that the
// text is the same for the same drawing. One line a record, the kind first.
class Contents {
public:
    static Contents Now() {
        Contents c;
        c.Singles();
        c.Blocks();
        c.Walls();
        c.Images();
        c.Kinds();
        return c;
    }

    // The records of one kind: the lines whose first word is `kind`.
    std::vector<std::string> Of(const std::string& kind) const {
        std::vector<std::string> out;
        for (const std::string& line : lines_) {
            if (line.compare(0, kind.size() + 1, kind + " ") == 0) out.push_back(line);
        }
        return out;
    }
    int Count(const std::string& kind) const { return static_cast<int>(Of(kind).size()); }
    std::string Text() const {
        std::string text;
        for (const std::string& line : lines_) text += line + "\n";
        return text;
    }
    bool operator==(const Contents& o) const { return lines_ == o.lines_; }

    // Success, or the lines that differ ("-" wanted and missing, "+" there
    // and not wanted).
    ::testing::AssertionResult Matches(const Contents& want) const {
        if (lines_ == want.lines_) return ::testing::AssertionSuccess();
        std::vector<std::string> missing, extra;
        std::set_difference(want.lines_.begin(), want.lines_.end(), lines_.begin(), lines_.end(),
                            std::back_inserter(missing));
        std::set_difference(lines_.begin(), lines_.end(), want.lines_.begin(), want.lines_.end(),
                            std::back_inserter(extra));
        auto failure = ::testing::AssertionFailure();
        for (const std::string& line : missing) failure << "- " << line << "\n";
        for (const std::string& line : extra) failure << "+ " << line << "\n";
        return failure;
    }

    // A number as the text writes it.
    static std::string N(double v) {
        char text[48];
        const double r = std::round(v * 1e6) / 1e6;
        std::snprintf(text, sizeof text, "%.6f", r == 0 ? 0.0 : r);
        return text;
    }

private:
    static std::string Pen(const H_FIG& h) {
        const int g = h.group, l = h.layer, kind = h.line_kind, width = h.line_width;
        const int32_t colour = h.colour;
        return "g" + std::to_string(g) + " l" + std::to_string(l) + " c" + std::to_string(colour) + " k" +
               std::to_string(kind) + " w" + std::to_string(width);
    }
    static std::string Pen(const H_WRD& h) {
        const int g = h.group, l = h.layer, font = h.font;
        const int32_t colour = h.colour;
        return "g" + std::to_string(g) + " l" + std::to_string(l) + " c" + std::to_string(colour) + " f" +
               std::to_string(font);
    }
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    void Sort() { std::sort(lines_.begin(), lines_.end()); }

    void Singles() {
        SingleFiguresProbe probe;
        const POS& pos = CSingleList::data.pos;
        for (int32_t i = 0; i < pos.count[kSinglePoints]; ++i) {
            PTDT r{};
            if (probe.GetPoint(i, &r) != 1) continue;
            Add("point " + Pen(r.header) + " " + N(r.x) + " " + N(r.y) + " " + N(r.size) + " " + N(r.angle));
        }
        for (int32_t i = 0; i < pos.count[kSingleLines]; ++i) {
            LINE r{};
            if (probe.GetLine(i, &r) != 1) continue;
            // A line is the same line drawn either way.
            double x1 = r.x1, y1 = r.y1, x2 = r.x2, y2 = r.y2;
            if (std::make_pair(N(x2), N(y2)) < std::make_pair(N(x1), N(y1))) {
                std::swap(x1, x2);
                std::swap(y1, y2);
            }
            Add("line " + Pen(r.header) + " " + N(x1) + " " + N(y1) + " " + N(x2) + " " + N(y2));
        }
        for (int32_t i = 0; i < pos.count[kSingleCircles]; ++i) {
            CIRL r{};
            if (probe.GetCircle(i, &r) != 1) continue;
            Add("circle " + Pen(r.header) + " " + N(r.x) + " " + N(r.y) + " " + N(r.radius) + " " + N(r.start) +
                " " + N(r.end));
        }
        for (int32_t i = 0; i < pos.count[kSingleEllipses]; ++i) {
            DAEN r{};
            if (probe.GetEllipse(i, &r) != 1) continue;
            Add("ellipse " + Pen(r.header) + " " + N(r.x) + " " + N(r.y) + " " + N(r.axis_x) + " " + N(r.axis_y) +
                " " + N(r.tilt) + " " + N(r.start) + " " + N(r.end));
        }
        for (int32_t i = 0; i < pos.count[kSingleTexts]; ++i) {
            S_WORD r{};
            if (probe.GetWord(i, &r) != 1) continue;
            const DPT c1 = r.c1, c3 = r.c3;
            Add("text " + Pen(r.header) + " " + N(c1.x) + " " + N(c1.y) + " " + N(c3.x) + " " + N(c3.y) + " " +
                N(r.height) + " " + N(r.width) + " " + N(r.angle) + " \"" +
                std::string(r.text, strnlen(r.text, sizeof r.text)) + "\"");
        }
        Sort();
    }

    static std::string Head(const OBJ_PARAM& h) {
        const DPT p = h.point;
        const int g = h.group, l = h.layer;
        return "\"" + std::string(h.name, strnlen(h.name, sizeof h.name)) + "\" g" + std::to_string(g) + " l" +
               std::to_string(l) + " " + N(p.x) + " " + N(p.y) + " " + N(h.angle) + " " + N(h.x_scale) + " " +
               N(h.y_scale);
    }
    static std::string Counts(const OBJ_COUNT& c) {
        const int32_t n[] = {c.point_count,    c.line_count,     c.circle_count,  c.ellipse_count,
                             c.text_count,     c.spline_count,   c.polyline_count, c.label_count,
                             c.balloon_count,  c.measure_count,  c.hatch_count};
        std::string text;
        for (int32_t k : n) text += " " + std::to_string(k);
        return text;
    }
    void Blocks() {
        for (int32_t i = 0; i < CObjectList::No; ++i) {
            const OBJECT& o = CObjectList::data[i];
            std::string line = "block " + Head(o.head) + " counts" + Counts(o.counts);
            if (CObjectList::insert != nullptr) line += " levels " + std::to_string(CObjectList::insert[i].level_count);
            Add(line);
        }
        for (int32_t i = 0; i < CObjectList::no_mstr; ++i) {
            const OBJECT& m = CObjectList::master[i];
            Add("master \"" + std::string(m.head.name, strnlen(m.head.name, sizeof m.head.name)) + "\" counts" +
                Counts(m.counts));
        }
        Sort();
    }
    void Walls() {
        for (int32_t i = 0; i < CWallList::No; ++i) {
            const WALL& w = CWallList::data[i];
            const B_WALL p = w.param;
            const DPT a = p.start, b = p.end;
            Add("wall \"" + std::string(p.kind, strnlen(p.kind, sizeof p.kind)) + "\" " + N(a.x) + " " + N(a.y) +
                " " + N(b.x) + " " + N(b.y) + " " + N(p.thickness) + " figures " + std::to_string(w.line_count) +
                " " + std::to_string(w.circle_count));
        }
        Sort();
    }
    void Images() {
        for (int32_t i = 0; i < CBitmapList::No; ++i) {
            const BMPDATA& b = CBitmapList::data[i];
            const BITMAPINFOHEADER info = b.info_header;
            std::string line = "image " + Pen(b.header) + " " + std::to_string(info.biWidth) + "x" +
                               std::to_string(info.biHeight) + "x" + std::to_string(info.biBitCount);
            for (int k = 0; k < 4; ++k) {
                const DPT c = b.corners[k];
                line += " " + N(c.x) + " " + N(c.y);
            }
            Add(line);
        }
        Sort();
    }
    void Kinds() {
        std::string line = "kinds";
        for (int k = 0; k < element_figures::kElementKinds; ++k)
            line += " " + std::to_string(element_figures::CountOf(static_cast<element_figures::ElementKind>(k)));
        Add(line);
        Sort();
    }

    std::vector<std::string> lines_;
};

}  // namespace objects_e2e

// The program with the modules a case installs, and what the user does in
// it.
class ObjectsEndToEnd : public EndToEnd {
protected:
    // `install` installs the modules the case drives; by default the
    // family's, as commands/command_modules.cpp installs them.
    explicit ObjectsEndToEnd(std::function<void()> install = InstallFamily) : install_(std::move(install)) {}

    // The object, parts-library and image modules with their dialogs (the
    // idle selection, whose popup releases and makes blocks through the
    // object module, is the selection family's: the flows over both run
    // with the whole program's tests).
    static void InstallFamily() {
        InstallObjectCommand();
        InstallLibraryCommand();
        InstallImageCommand();
    }

    void SetUp() override {
        EndToEnd::SetUp();
        // The program looks for its companions in a folder of the case's
        // home, empty until InstallManager puts the manager there.
        programs_ = HomeDir() + "programs/";
        CreateDirectories(programs_.c_str());
        CPeerLink::SetProgramFolder(programs_);
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = install_;
    }
    void TearDown() override {
        if (ImageDialog().Made()) ImageDialog().DestroyWindow();
        ResetImageHooks();
        ResetLibraryHooks();
        ResetLibraryState();
        ResetObjectHooks();
        ResetObjectState();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
        EndManager();
        CPeerLink::SetProgramFolder("");
        // The live drawing's lists outlive its window in the test's process.
        store.FreeMemory();
    }

    // ---- The drawing ----

    // The program with a new drawing, every snap off; u_ is one pixel of its
    // view in drawing units. The drawing window's widget, null when the
    // program did not start.
    QWidget* StartDrawing() {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        return Live();
    }
    // The program started with an empty drawing, then the store as the case
    // filled it (Lines(), StoreLines(), the element lists) written to
    // "<name>.zem" and opened by a drop on the frame; the drawing window's
    // widget, or null when the drawing did not open.
    QWidget* OpenWritten(const char* name) {
        if (frame_ == nullptr) frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        path_ = Write(name) + ".zem";
        const int windows = CZemInfo::b_mdi.count;
        DropFiles(frame_, {path_});
        if (!PumpUntil([windows] { return CZemInfo::b_mdi.count == windows + 1; })) return nullptr;
        Pump();
        return Live();
    }
    // The live drawing's window widget, every snap off, u_ measured.
    QWidget* Live() {
        CZemInfo::b_snap = B_SNAP{};
        MeasurePixel();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    void MeasurePixel() {
        const DPT left = command_shared::ToBase(0, 0, 0), right = command_shared::ToBase(800, 0, 0);
        u_ = std::fabs(right.x - left.x) / 800;
    }
    // Lines of (x1, y1, x2, y2) in base coordinates, solid, ids from 800,
    // their lengths and angles filled in, added to the store.
    void StoreLines(const std::vector<std::array<double, 4>>& ends, int32_t colour = 0x00ffff) {
        std::vector<LINE> records;
        for (const auto& e : ends) {
            LINE l{};
            l.header.id = 800 + static_cast<int32_t>(records.size());
            l.header.line_kind = 1;
            l.header.colour = colour;
            l.x1 = e[0];
            l.y1 = e[1];
            l.x2 = e[2];
            l.y2 = e[3];
            l.length = std::hypot(e[2] - e[0], e[3] - e[1]);
            l.angle = std::atan2(e[3] - e[1], e[2] - e[0]);
            records.push_back(l);
        }
        zemfile_test::AppendToStore(kSingleLines, records, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
    }
    // A straight wall `thickness` thick from a to b, without figures of its
    // own until renewed.
    static bool StoreWall(DPT a, DPT b, double thickness) {
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        if (len <= 0) return false;
        const double h = thickness / 2, nx = -(b.y - a.y) / len * h, ny = (b.x - a.x) / len * h;
        auto seg = [](double x1, double y1, double x2, double y2) {
            LINE l{};
            l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
            return l;
        };
        B_WALL wall{};
        std::strcpy(wall.kind, "RC");
        wall.start = a;
        wall.end = b;
        wall.thickness = thickness;
        FRAME1 frame{};
        for (STRAIGHT_SIDE& side : frame.sides) {
            side.lines[0] = seg(a.x + nx, a.y + ny, b.x + nx, b.y + ny);
            side.lines[1] = seg(a.x - nx, a.y - ny, b.x - nx, b.y - ny);
            side.lines[2] = seg(a.x + nx, a.y + ny, a.x - nx, a.y - ny);
            side.lines[3] = seg(b.x + nx, b.y + ny, b.x - nx, b.y - ny);
        }
        return CWallList().MakeWall(&wall, &frame) == 1;
    }
    // A master "name" of `lines` and `circles` about its base point, its
    // head taking every pen of the placing, placed at `at`; false when the
    // drawing takes either.
    static bool StoreBlock(const char* name, DPT at, std::vector<LINE> lines, std::vector<CIRL> circles = {}) {
        OBJECT master{};
        std::strncpy(master.head.name, name, sizeof master.head.name - 1);
        master.head.group = master.head.layer = master.head.line_kind = master.head.line_width = -1;
        master.head.colour = -1;
        master.head.x_scale = master.head.y_scale = 1;
        master.counts.line_count = static_cast<int32_t>(lines.size());
        master.lines = lines.empty() ? nullptr : lines.data();
        master.counts.circle_count = static_cast<int32_t>(circles.size());
        master.circles = circles.empty() ? nullptr : circles.data();
        if (CObjectList().AddMaster(&master) != 1) return false;
        LINK link{};
        link.head = master.head;
        link.head.point = at;
        return CObjectList().AddObject(&link) == 1;
    }
    // A solid figure line of a master from (x1, y1) to (x2, y2).
    static LINE MasterLine(double x1, double y1, double x2, double y2) {
        LINE l{};
        l.header.line_kind = 1;
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        return l;
    }
    // A master "name" of two lines `size` pixels long, along x and along y
    // from its base point, placed at `at`.
    bool StoreCornerBlock(const char* name, DPT at, double size) const {
        return StoreBlock(name, at, {MasterLine(0, 0, size * u_, 0), MasterLine(0, 0, 0, size * u_)});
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

    // ---- Files ----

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
    // The next file dialog to show answered with `path`, typed into its
    // name box and Enter pressed, as the user answers it.
    static void AnswerNextFileDialog(const std::string& path) {
        namespace fds = qt_file_dialog_steps;
        auto fd = std::make_shared<QFileDialog*>(nullptr);
        fds::RunSteps({[fd] { return (*fd = fds::ShownFileDialog()) != nullptr; },
                       [fd, path] {
                           if (!fds::TypeNameByKeys(*fd, QString::fromStdString(path))) return false;
                           fds::PressEnter(*fd);
                           return true;
                       }},
                      fds::CancelShownFileDialog);
    }
    // The drawing file `path` opened by 開く, its name typed into Qt's file
    // dialog and Enter pressed; the new drawing window's widget, null when
    // it did not open.
    QWidget* OpenByDialog(const std::string& path) {
        AnswerNextFileDialog(path);
        if (!ChooseMenuBarItem(*frame_, 351)) return nullptr;
        Pump();
        if (LivePath() + ".zem" != path) return nullptr;
        return Live();
    }
    // The live drawing saved as `name` in the drawings folder and opened
    // again: what it holds read back, the window of the drawing opened.
    objects_e2e::Contents SavedAndOpenedAgain(const std::string& name, QWidget** drawing = nullptr) {
        const std::string stem = folder + name;
        SaveAs50(stem);
        EXPECT_TRUE(FileExists((stem + ".zem").c_str())) << stem;
        QWidget* opened = OpenByDialog(stem + ".zem");
        EXPECT_NE(opened, nullptr) << stem;
        if (drawing != nullptr) *drawing = opened;
        return objects_e2e::Contents::Now();
    }

    // ---- The user's hands ----

    // The base point (x, y) given in pixels from the origin.
    DPT B(double x, double y) const { return DPT{x * u_, y * u_}; }
    // The window point of a base point of group 0.
    static QPoint Pixel(const DPT& base) {
        const DPT w = command_shared::ToWindow(base, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    // The window point of base point (x, y) given in pixels.
    QPoint At(double x, double y) const { return Pixel(B(x, y)); }

    static void MoveTo(QWidget* drawing, QPoint at) {
        QTest::mouseMove(drawing, at);
        Pump();
    }
    // The pointer brought to the window point from a pixel beside it, then
    // clicked there with the keys held.
    static void Click(QWidget* drawing, QPoint at, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        MoveTo(drawing, at + QPoint(1, 0));
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::LeftButton, keys, at);
        Pump();
    }
    static void RightClick(QWidget* drawing, QPoint at) {
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
        Pump();
    }
    // A rectangle picked by two clicks, the pointer moved between them as a
    // user drags it; with Shift held on both when `shift`.
    static void PickRectangle(QWidget* drawing, QPoint first, QPoint second, bool shift = false) {
        const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
        Click(drawing, first, keys);
        MoveTo(drawing, (first + second) / 2);
        Click(drawing, second, keys);
    }
    static void Key(QWidget* drawing, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(drawing, key, modifiers);
        Pump();
    }
    static void Esc(QWidget* drawing) { Key(drawing, Qt::Key_Escape); }
    // Whether the menu bar's command `id` can be chosen (not greyed).
    bool Enabled(int id) const { return IsCommandEnabled(frame_, id) != FALSE; }
    // The command chosen in the menu bar; it runs.
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
        ASSERT_EQ(+CWorkList::data.mode, id);
    }

    // The item of the open right-button menu, or of one of its submenus,
    // whose text begins with `text`; null when there is none.
    static QAction* PopupAction(const QString& text) {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr) return nullptr;
        std::vector<QMenu*> menus{popup};
        for (size_t m = 0; m < menus.size(); ++m) {
            for (QAction* a : menus[m]->actions()) {
                if (a->text().startsWith(text)) return a;
                if (a->menu() != nullptr) menus.push_back(a->menu());
            }
        }
        return nullptr;
    }
    // The right-button menu opened at `at` and its item `text` (UTF-16)
    // chosen: false when the menu or the item is not there or the item is
    // greyed; the menu is closed either way.
    static bool ChooseFromMenu(QWidget* drawing, QPoint at, const char16_t* text) {
        RightClick(drawing, at);
        QAction* item = PopupAction(QString::fromUtf16(text));
        QWidget* popup = QApplication::activePopupWidget();
        const bool usable = item != nullptr && item->isEnabled();
        if (usable) item->trigger();
        if (popup != nullptr) popup->hide();
        Pump();
        return usable;
    }

    // ---- Dialogs ----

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
    // `text` (CP932) typed by keys over what the edit holds.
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
    // Whether control `id` of the dialog can be used (not greyed).
    static bool ControlEnabled(CDialog& dialog, int id) {
        QWidget* control = Control(dialog, id);
        return control != nullptr && control->isEnabled();
    }

    // ---- Undo ----

    // `steps` steps undone and redone (Ctrl+Z, Ctrl+A), twice: the drawing
    // before, then after.
    static void UndoRedoTwice(QWidget* drawing, int steps, const objects_e2e::Contents& before,
                              const objects_e2e::Contents& after) {
        for (int round = 0; round < 2; ++round) {
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_TRUE(objects_e2e::Contents::Now().Matches(before)) << "undone, round " << round;
            for (int k = 0; k < steps; ++k) Key(drawing, Qt::Key_A, Qt::ControlModifier);
            EXPECT_TRUE(objects_e2e::Contents::Now().Matches(after)) << "redone, round " << round;
        }
        EXPECT_EQ(CUndoStack::Broken(), 0);
    }

    // ---- The parts-library manager ----

    // The test companion installed as "libmanager" in a programs folder of
    // the case's home, where the program looks for its companions, logging
    // to ManagerLog() and answering by the rules of `script` (one rule a
    // line, see objects/tests/libmanager_companion.cpp). Call before the
    // program starts: 700-705 are usable only when it finds the manager.
    void InstallManager(const std::string& script = "") {
#ifdef KORVO_LIBMANAGER_COMPANION
        std::error_code failed;
        std::filesystem::copy_file(KORVO_LIBMANAGER_COMPANION, programs_ + "libmanager",
                                   std::filesystem::copy_options::overwrite_existing, failed);
        ASSERT_FALSE(failed) << failed.message();
        manager_log_ = HomeDir() + "libmanager.log";
        manager_script_ = HomeDir() + "libmanager.script";
        setenv("KLM_LOG", manager_log_.c_str(), 1);
        setenv("KLM_SCRIPT", manager_script_.c_str(), 1);
        SetManagerScript(script);
#else
        (void)script;
        FAIL() << "the test companion is not built for these tests";
#endif
    }
    // The program started with the test companion as its manager, playing
    // `script`; its windows carry the main program's role, which the
    // companion looks for in the task table. The drawing window's widget.
    QWidget* StartBesideManager(const std::string& script) {
        SetProgramRole(ProgramRole::kKorvo);
        InstallManager(script);
        return StartDrawing();
    }
    // The companion's rules replaced (it reads them afresh at every event).
    void SetManagerScript(const std::string& script) const { std::ofstream(manager_script_) << script; }
    // A file of the home holding `bytes`, for a rule's "send"; its path.
    static std::string ManagerReply(const std::string& name, const void* bytes, size_t size) {
        const std::string path = HomeDir() + name;
        std::ofstream(path, std::ios::binary).write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
        return path;
    }
    // The steps the companion logged so far, one a line.
    std::string ManagerLog() const { return manager_log_.empty() ? std::string() : FileBytesOf(manager_log_); }
    // Pumps until the companion's log holds `text`; false after the wait.
    bool PumpUntilLogged(const std::string& text) const {
        return PumpUntil([&] { return ManagerLog().find(text) != std::string::npos; });
    }
    // The companion ended, if it still runs, and its settings dropped.
    void EndManager() {
        if (manager_log_.empty()) return;
        const std::string log = ManagerLog();
        const std::string mark = " pid ";
        for (size_t at = log.find(mark); at != std::string::npos; at = log.find(mark, at + 1)) {
            const long pid = std::strtol(log.c_str() + at + mark.size(), nullptr, 10);
            if (pid <= 0) continue;
            const pid_t companion = static_cast<pid_t>(pid);
            kill(companion, SIGTERM);
            // Its end is its kill: once it is gone, the sections it still
            // shared with the ended program have no user left.
            for (int i = 0; i < 500 && waitpid(companion, nullptr, WNOHANG) != companion && kill(companion, 0) == 0;
                 ++i) {
                usleep(10 * 1000);
            }
        }
        RemoveUnusedSections();
        unsetenv("KLM_LOG");
        unsetenv("KLM_SCRIPT");
        manager_log_.clear();
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
    double u_ = 1;

private:
    std::function<void()> install_;
    std::string programs_;
    std::string manager_log_;
    std::string manager_script_;
};
