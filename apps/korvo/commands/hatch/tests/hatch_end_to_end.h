// What the hatching family's end-to-end cases share: the program started
// with the modules a case installs and the dialogs' resources, a drawing of
// lines written to a file and opened by dropping it on the main frame, the
// chooser's decision handed over as the chooser hands it, rectangles picked
// side by side and the right-button menu's items chosen.
#pragma once

#include "end_to_end_fixture.h"

#include <QApplication>
#include <QMenu>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hatch/hatch_command.h"
#include "hatch/hatch_pattern_dlg.h"
#include "hatchset/hatchset.h"
#include "shared/command_shared.h"
#include "shared/module_record.h"

class HatchFamilyEndToEnd : public EndToEnd {
protected:
    // `install` installs the modules the case drives, as the program does.
    explicit HatchFamilyEndToEnd(std::function<void()> install) : install_(std::move(install)) {}

    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = install_;
    }
    void TearDown() override {
        // The live drawing's lists outlive its window in the test's process.
        CHatchingList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        EndToEnd::TearDown();
    }

    // Lines of (x1, y1, x2, y2) in base coordinates, ids from 800, of
    // `colour`, their lengths and angles filled in.
    static std::vector<LINE> LineRecords(const std::vector<std::array<double, 4>>& ends, uint32_t colour) {
        std::vector<LINE> records;
        for (const auto& e : ends) {
            LINE l{};
            l.header.id = 800 + static_cast<int32_t>(records.size());
            l.header.colour = colour;
            l.x1 = e[0];
            l.y1 = e[1];
            l.x2 = e[2];
            l.y2 = e[3];
            l.length = std::hypot(e[2] - e[0], e[3] - e[1]);
            l.angle = std::atan2(e[3] - e[1], e[2] - e[0]);
            records.push_back(l);
        }
        return records;
    }
    void StoreLines(const std::vector<LINE>& lines) {
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
    }
    // The four sides of the rectangle (x0, y0)-(x1, y1), anticlockwise from
    // the bottom one.
    static std::vector<std::array<double, 4>> Rectangle(double x0, double y0, double x1, double y1) {
        return {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
    }

    // The store as the case filled it written to "<name>.zem" and opened by
    // a drop on the frame, every snap switched off; the drawing window's
    // widget, or null when the drawing did not open.
    QWidget* OpenWritten(const char* name) {
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        CZemInfo::b_snap = B_SNAP{};
        return CQtWindowLayer::Widget(LiveWindow());
    }

    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    // The pointer brought to `at` from a little off it, then clicked there.
    static void Click(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at + QPoint(2, 1));
        Pump();
        QTest::mouseMove(drawing, at);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // The four sides of the rectangle (x0, y0)-(x1, y1) picked in turn and
    // the first again, which closes the loop.
    static void PickRectangle(QWidget* drawing, double x0, double y0, double x1, double y1) {
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        for (const QPoint& p : {At(mx, y0), At(x1, my), At(mx, y1), At(x0, my), At(mx, y0)}) Click(drawing, p);
    }

    // The parameters of pattern `kind` with the pitch and angle given, the
    // second direction mirrored.
    static B_HATCH Block(int kind, double pitch, double angle) {
        B_HATCH b{};
        b.kind = kind;
        b.size_mode = 1;
        b.len3 = pitch;
        b.len4 = pitch;
        b.angle1 = angle;
        b.angle2 = -angle;
        return b;
    }
    // The chooser's decision, as the chooser hands it to the command.
    static int Decide(const B_HATCH& block) {
        DDE_BUF r = DialogRecord(CHatchPatternDlg::kCommand, CHatchCommand::kDecide, &block, sizeof block);
        return CHatchPatternDlg::deliver ? CHatchPatternDlg::deliver(&r) : -1;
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
    // The right-button menu at `at` and its item `text` chosen.
    static void ChoosePopupItem(QWidget* drawing, const QPoint& at, const char16_t* text) {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
        QApplication::processEvents();
        QAction* item = PopupAction(QString::fromUtf16(text));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        if (QApplication::activePopupWidget() != nullptr) QApplication::activePopupWidget()->hide();
        Pump();
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;

private:
    std::function<void()> install_;
};
