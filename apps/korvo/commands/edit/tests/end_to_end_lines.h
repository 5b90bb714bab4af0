// What the edit family's flows through the whole program share: korvo's own
// main frame with a drawing of a few lines opened from its file, the base
// points' places on the drawing window, a window dragged over the lines,
// the dialogs' controls and the right-button menu's items, and the drawing
// saved and opened again.
#pragma once

#include "end_to_end_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "shared/command_shared.h"

class LinesEndToEnd : public EndToEnd {
protected:
    using Ends = std::array<double, 4>;

    // The program started with a drawing of `lines` (base coordinates, ids
    // from 700, line kind `line_kind`) and whatever `more` adds to the store
    // opened from its file (dropped on the main window); the drawing
    // window's widget.
    QWidget* StartWithLines(const std::vector<Ends>& lines, const char* name, uint8_t line_kind = 1,
                            const std::function<void()>& more = nullptr) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        std::vector<LINE> records;
        for (const Ends& e : lines) {
            LINE l{};
            l.header.id = 700 + static_cast<int32_t>(records.size());
            l.header.line_kind = line_kind;
            l.header.colour = 0x00ffff;
            l.x1 = e[0];
            l.y1 = e[1];
            l.x2 = e[2];
            l.y2 = e[3];
            records.push_back(l);
        }
        zemfile_test::AppendToStore(kSingleLines, records, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        if (more) more();
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // A base point's place on the drawing window.
    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    // The base point under a place of the drawing window.
    static DPT BaseOf(const QPoint& at) { return command_shared::ToBase(at.x(), at.y(), 0); }
    // The drawing's lines, base coordinates, in store order.
    static std::vector<Ends> StoredLines() {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        std::vector<Ends> out;
        for (int32_t i = 0; i < LiveLines(); ++i) {
            LINE l{};
            EXPECT_EQ(probe.GetLine(i, &l), 1);
            out.push_back({l.x1, l.y1, l.x2, l.y2});
        }
        return out;
    }
    static void ExpectLines(const std::vector<Ends>& got, const std::vector<Ends>& want, double tolerance,
                            const char* what) {
        ASSERT_EQ(got.size(), want.size()) << what;
        for (size_t i = 0; i < want.size(); ++i) {
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[i][k], want[i][k], tolerance) << what << " " << i << "," << k;
        }
    }
    // A window dragged from `low` to `high` (base points) by two clicks.
    void Window(QWidget* drawing, const QPoint& low, const QPoint& high) {
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, low);
        Pump();
        QTest::mouseMove(drawing, high);
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, high);
        Pump();
    }
    // Saved with the menu's save, then the file read again: its lines.
    std::vector<Ends> SavedAndOpenedAgain() {
        EXPECT_TRUE(ChooseMenuBarItem(*frame_, 356));
        Pump();
        EXPECT_GT(LinesIn(path_), 0);
        return StoredLines();
    }
    // The action of the open popup menu (or its sub-menus) with `text`.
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
    static QWidget* Control(CDialog& dialog, int id) {
        CWnd* item = dialog.GetDlgItem(id);
        return item != nullptr ? CQtWindowLayer::Widget(*item) : nullptr;
    }
    // A dialog's push button clicked as the user clicks it.
    static bool ClickButton(CDialog& dialog, int id) {
        QWidget* control = Control(dialog, id);
        if (control == nullptr) return false;
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (button == nullptr) button = control->findChild<QAbstractButton*>();
        if (button == nullptr) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        Pump();
        return true;
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};
