// What the selection family's flows through the whole program share:
// korvo's own main frame with a drawing opened from its file, lines of
// given coordinate groups and colours added to it at window places, the
// drawing's lines as window places, a window dragged over the drawing,
// the right-button menu's items and the drawing saved and opened again.
#pragma once

#include "shared/tests/end_to_end_window_lines.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "shared/command_shared.h"

class FiguresEndToEnd : public WindowLinesEndToEnd {
protected:
    using Ends = std::array<double, 4>;
    struct Figure {
        int group;
        Seg at;  // window pixels
        int32_t colour = 0x00ff00;
    };

    // The program started with an empty drawing opened from its file; the
    // drawing window's widget.
    QWidget* StartWithDrawing(const char* name) {
        frame_ = StartWithNewDrawing();
        if (frame_ == nullptr) return nullptr;
        path_ = Write(name) + ".zem";
        DropFiles(frame_, {path_});
        if (!PumpUntil([] { return CZemInfo::b_mdi.count == 2; })) return nullptr;
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // Lines at window places, each in its group (ids from 800), shown.
    void AddFigures(const std::vector<Figure>& figures) {
        std::vector<LINE> lines;
        for (const Figure& f : figures) {
            const DPT a = command_shared::ToBase(f.at.x1, f.at.y1, f.group);
            const DPT b = command_shared::ToBase(f.at.x2, f.at.y2, f.group);
            LINE l{};
            l.header.id = static_cast<int32_t>(800 + lines.size());
            l.header.group = static_cast<int16_t>(f.group);
            l.header.line_kind = 1;
            l.header.colour = f.colour;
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
    // The drawing's lines as window places, each from its left (then upper)
    // end, sorted, to a hundredth of a pixel.
    static std::vector<Ends> WindowPlaces() {
        std::vector<Ends> out;
        for (const LINE& l : LiveLineRecords()) {
            const DPT a = command_shared::ToWindow(DPT{l.x1, l.y1}, l.header.group);
            const DPT b = command_shared::ToWindow(DPT{l.x2, l.y2}, l.header.group);
            Ends e{a.x, a.y, b.x, b.y};
            for (double& v : e) v = std::round(v * 100) / 100 + 0.0;
            if (std::make_pair(e[2], e[3]) < std::make_pair(e[0], e[1])) e = {e[2], e[3], e[0], e[1]};
            out.push_back(e);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<Ends> Places(std::vector<Seg> segs) {
        std::vector<Ends> out;
        for (const Seg& s : segs) {
            Ends e{double(s.x1), double(s.y1), double(s.x2), double(s.y2)};
            if (std::make_pair(e[2], e[3]) < std::make_pair(e[0], e[1])) e = {e[2], e[3], e[0], e[1]};
            out.push_back(e);
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // A window dragged from (x1, y1) to (x2, y2) by two clicks.
    static void Window(QWidget* drawing, int x1, int y1, int x2, int y2) {
        Click(drawing, x1, y1);
        QTest::mouseMove(drawing, QPoint((x1 + x2) / 2, (y1 + y2) / 2));
        Pump();
        Click(drawing, x2, y2);
    }
    // The right-button menu opened at (x, y) and its item `text` chosen:
    // false when the menu or the item is not there or the item is greyed.
    static bool ChooseFromMenu(QWidget* drawing, int x, int y, const char16_t* text) {
        QTest::mouseClick(drawing, Qt::RightButton, Qt::NoModifier, QPoint(x, y));
        Pump();
        QAction* item = PopupAction(QString::fromUtf16(text));
        QWidget* popup = QApplication::activePopupWidget();
        const bool usable = item != nullptr && item->isEnabled();
        if (usable) item->trigger();
        if (popup != nullptr) popup->hide();
        Pump();
        return usable;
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
    // Saved with the menu's save, then the file read again: its lines as
    // window places.
    std::vector<Ends> SavedAndOpenedAgain() {
        EXPECT_TRUE(ChooseMenuBarItem(*frame_, 356));
        Pump();
        EXPECT_GT(LinesIn(path_), 0);
        return WindowPlaces();
    }

    CMainFrame* frame_ = nullptr;
    std::string path_;
};
