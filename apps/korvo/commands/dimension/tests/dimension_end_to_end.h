// What the dimension family's end-to-end cases share: the program started
// with the modules a case installs and both dialog resources, a drawing of
// lines and circles written to a file and opened by dropping it on the main
// frame, and the user's clicks, menu-bar commands and right-button menu.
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

#include "dimension/dimension_dlg.h"
#include "shared/command_shared.h"

class DimensionFamilyEndToEnd : public EndToEnd {
protected:
    // `install` installs the modules the case drives, as the program does.
    explicit DimensionFamilyEndToEnd(std::function<void()> install) : install_(std::move(install)) {}

    void SetUp() override {
        EndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_a);
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = install_;
    }
    void TearDown() override {
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        UnregisterResourceModule(&korvo_dialogs_a);
        EndToEnd::TearDown();
    }

    // Lines of (x1, y1, x2, y2) in base coordinates, ids from 700, yellow,
    // of line kind `kind`.
    static std::vector<LINE> LineRecords(const std::vector<std::array<double, 4>>& ends, int kind) {
        std::vector<LINE> records;
        for (const auto& e : ends) {
            LINE l{};
            l.header.id = 700 + static_cast<int32_t>(records.size());
            l.header.line_kind = static_cast<decltype(l.header.line_kind)>(kind);
            l.header.colour = 0x00ffff;
            l.x1 = e[0];
            l.y1 = e[1];
            l.x2 = e[2];
            l.y2 = e[3];
            records.push_back(l);
        }
        return records;
    }
    // Circles of (x, y, radius), ids from 800, yellow.
    static std::vector<CIRL> CircleRecords(const std::vector<std::array<double, 3>>& circles) {
        std::vector<CIRL> records;
        for (const auto& e : circles) {
            CIRL c{};
            c.header.id = 800 + static_cast<int32_t>(records.size());
            c.header.colour = 0x00ffff;
            c.x = e[0];
            c.y = e[1];
            c.radius = e[2];
            records.push_back(c);
        }
        return records;
    }
    void StoreLines(const std::vector<LINE>& lines) {
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
    }
    void StoreCircles(const std::vector<CIRL>& circles) {
        zemfile_test::AppendToStore(kSingleCircles, circles, [&](int32_t k, CIRL* r) { store.SaveCircle(k, r); },
                                    [&] { store.EofCircle(); });
    }

    // The store as the case filled it written to "<name>.zem" and opened by
    // a drop on the frame; the drawing window's widget, or null when the
    // drawing did not open.
    QWidget* OpenWritten(const char* name) {
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }

    static QPoint At(double x, double y) {
        const DPT w = command_shared::ToWindow(DPT{x, y}, 0);
        return QPoint(static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y)));
    }
    static QPoint At(const DPT& p) { return At(p.x, p.y); }
    static void MoveTo(QWidget* drawing, const QPoint& at) {
        QTest::mouseMove(drawing, at);
        Pump();
    }
    static void Click(QWidget* drawing, const QPoint& at) {
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, at);
        Pump();
    }
    // Item `text` (UTF-8) of the right-button menu at `at`.
    static void ChooseFromMenu(QWidget* drawing, const QPoint& at, const char* text) {
        MoveTo(drawing, at);
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, at);
        Pump();
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr) << text;
        QAction* chosen = nullptr;
        for (QAction* a : popup->actions()) {
            if (a->text() == QString::fromUtf8(text)) chosen = a;
        }
        std::string all;
        for (QAction* a : popup->actions()) all += a->text().toStdString() + "|";
        ASSERT_NE(chosen, nullptr) << text << " in " << all;
        ASSERT_TRUE(chosen->isEnabled()) << text;
        chosen->trigger();
        QApplication::activePopupWidget()->hide();
        Pump();
    }
    // Command `id` chosen from the menu bar.
    void Choose(int id) {
        ASSERT_TRUE(IsCommandEnabled(frame_, id)) << id;
        ASSERT_TRUE(ChooseMenuBarItem(*frame_, id)) << id;
        Pump();
    }
    // Command `id` chosen from the menu bar and its dialog decided as it
    // shows.
    void Choose(int id, CDimensionDlg& dialog) {
        Choose(id);
        if (HasFatalFailure()) return;
        ASSERT_TRUE(dialog.IsWindowVisible()) << id;
        ASSERT_TRUE(PressDialogButton(dialog, CDimensionDlg::kDecide)) << id;
        Pump();
        ASSERT_FALSE(dialog.IsWindowVisible()) << "decided " << id;
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;

private:
    std::function<void()> install_;
};
