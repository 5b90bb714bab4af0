// What the flows through the whole program of several families share when
// they work on lines laid out in window pixels: the live drawing given such
// lines, the base point under a window place, the drawing's line records,
// clicks on the drawing window, numbers typed into a dialog's edit, the
// drawing saved by the auto-save tick and a drawing opened by 開く.
#pragma once

#include "end_to_end_fixture.h"

#include <QLineEdit>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "drawset/drawdata.h"
#include "qt_file_dialog_steps.h"

class WindowLinesEndToEnd : public EndToEnd {
protected:
    struct Seg {
        int x1, y1, x2, y2;
    };

    // The base point under window place (x, y).
    static DPT ToBase(double x, double y) {
        CZemInfo zem;
        PTDT from{};
        from.x = x;
        from.y = y;
        PTDT to = from;
        zem.DspToBasPoint(&from, &to);
        return DPT{to.x, to.y};
    }
    // The live drawing holds `lines` given in window pixels (ids from 700,
    // colour red), shown on its window.
    void DrawLines(const std::vector<Seg>& window) {
        std::vector<LINE> lines;
        for (size_t i = 0; i < window.size(); ++i) {
            const DPT a = ToBase(window[i].x1, window[i].y1), b = ToBase(window[i].x2, window[i].y2);
            LINE l{};
            l.header.id = static_cast<int32_t>(700 + i);
            l.header.line_kind = 1;
            l.header.colour = 0x0000ff;
            l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
            l.length = std::hypot(b.x - a.x, b.y - a.y);
            l.angle = std::atan2(b.y - a.y, b.x - a.x);
            lines.push_back(l);
        }
        zemfile_test::AppendToStore(kSingleLines, lines, [&](int32_t k, LINE* r) { store.SaveLine(k, r); },
                                    [&] { store.EofLine(); });
        CDrawData view;
        view.GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
    }
    static std::vector<LINE> LiveLineRecords() {
        struct Probe : CDrawData {
            using CSingleList::GetLine;
        } probe;
        std::vector<LINE> out(static_cast<size_t>(LiveLines()));
        for (size_t i = 0; i < out.size(); ++i) probe.GetLine(static_cast<long>(i), &out[i]);
        return out;
    }
    // The pointer moved to (x, y) and the left button clicked there.
    static void Click(QWidget* widget, int x, int y) {
        QTest::mouseMove(widget, QPoint(x, y));
        Pump();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(x, y));
        Pump();
    }
    // `text` typed into edit `id` of the dialog, replacing what it held;
    // with `enter`, Return pressed there.
    static void Type(CDialog& dialog, int id, const char* text, bool enter = false) {
        CWnd* field = dialog.GetDlgItem(id);
        ASSERT_NE(field, nullptr);
        auto* edit = CQtWindowLayer::Widget(*field)->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (enter) QTest::keyClick(edit, Qt::Key_Return);
        Pump();
    }
    // The drawing saved by the auto-save tick: its path.
    std::string SaveAndReadBack(CMainFrame* frame) {
        const std::string saved = LivePath() + ".zem";
        CZemInfo::b_mode.auto_save = 1;
        frame->OnTimer(0);
        EXPECT_TRUE(FileExists(saved.c_str()));
        return saved;
    }
    // The drawing `path` opened by 開く, its name typed into Qt's file
    // dialog; false when it did not become the live drawing.
    static bool OpenByDialog(CMainFrame* frame, const std::string& path) {
        namespace fds = qt_file_dialog_steps;
        auto fd = std::make_shared<QFileDialog*>(nullptr);
        fds::RunSteps({[fd] { return (*fd = fds::ShownFileDialog()) != nullptr; },
                       [fd, path] {
                           if (!fds::TypeNameByKeys(*fd, QString::fromStdString(path))) return false;
                           fds::PressEnter(*fd);
                           return true;
                       }},
                      fds::CancelShownFileDialog);
        if (!ChooseMenuBarItem(*frame, 351)) return false;
        Pump();
        return CZemInfo::b_mdi.count >= 1;
    }
};
