// A settings dialog compared with its golden image: the dialog grabbed once
// the layer has shown what it still had queued, and pixels allowed to
// differ only inside its controls (the glyphs' smoothing), each pixel
// counted against the smallest control holding it, and there in at most
// 3 % of that control's pixels; elsewhere the images are equal.
#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "golden_image.h"
#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "platform/wnd.h"

namespace settings_golden {

inline QImage Shown(const CDialog& dialog) {
    QWidget* widget = CQtWindowLayer::OuterWidget(dialog.GetSafeHwnd());
    return widget != nullptr ? widget->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

inline QImage Settled(const CDialog& dialog) {
    QImage last = Shown(dialog);
    for (int i = 0; i < 20; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        for (int k = 0; k < 5; ++k) CheckMessage();
        QImage now = Shown(dialog);
        if (now == last) break;
        last = std::move(now);
    }
    return last;
}

inline std::vector<QRect> ControlRects(const CDialog& dialog) {
    std::vector<QRect> controls;
    for (HWND child : GetChildWindows(dialog.GetSafeHwnd())) {
        if (QWidget* control = CQtWindowLayer::OuterWidget(child)) controls.push_back(control->geometry());
    }
    return controls;
}

// "" when the images match; else where they do not.
inline std::string Compare(const QImage& got, const QImage& want, const std::vector<QRect>& controls) {
    if (got.size() != want.size()) return "the size differs";
    std::vector<int> differing(controls.size(), 0);
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) == want.pixel(x, y)) continue;
            int smallest = -1;
            for (size_t i = 0; i < controls.size(); ++i) {
                const QRect& r = controls[i];
                if (!r.contains(x, y)) continue;
                const QRect& s = controls[static_cast<size_t>(smallest < 0 ? 0 : smallest)];
                if (smallest < 0 || r.width() * r.height() < s.width() * s.height()) smallest = static_cast<int>(i);
            }
            if (smallest < 0) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs outside the controls";
            ++differing[static_cast<size_t>(smallest)];
        }
    }
    for (size_t i = 0; i < controls.size(); ++i) {
        const QRect& r = controls[i];
        if (differing[i] * 100 > r.width() * r.height() * 3) {
            return std::to_string(differing[i]) + " pixels differ in the control at " + std::to_string(r.x()) + "," +
                   std::to_string(r.y());
        }
    }
    return "";
}

// The image against its golden file under the rule above.
inline ::testing::AssertionResult Matches(const QImage& got, const QString& golden, const std::vector<QRect>& controls) {
    return korvo_testing::MatchesGolden(got, golden, [&](const QImage& shown, const QImage& want) {
        return Compare(shown, want, controls);
    });
}

}  // namespace settings_golden
