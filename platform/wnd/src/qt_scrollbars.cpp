#include "qt_scrollbars.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "platform/clock.h"

namespace qtwnd {
namespace {

constexpr const char* kBarsName = "korvo-scroll-bars";

// One standard scroll bar of a window. It moves only when the program sets
// its position: a click on an arrow or the page area reports the action and
// leaves the thumb where it was; a drag moves the thumb with the pointer and
// reports the position; the release reports the end.
class CLayerScrollBar : public QScrollBar {
public:
    CLayerScrollBar(Qt::Orientation orientation, HWND window, QWidget* parent)
        : QScrollBar(orientation, parent), window_(window), bar_(orientation == Qt::Horizontal ? SB_HORZ : SB_VERT) {
        // Keys are the frame's accelerators; there is no scroll-bar menu.
        setFocusPolicy(Qt::NoFocus);
        setContextMenuPolicy(Qt::PreventContextMenu);
        // The value changes at the release only, the thumb moves meanwhile.
        setTracking(false);
        // A thumb of the bar's own size, as for a bar without a page.
        setPageStep(0);
        QObject::connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Action(action); });
        QObject::connect(this, &QAbstractSlider::sliderMoved, this, [this](int position) {
            Post(SB_THUMBTRACK, position);
        });
    }

    void Mirror(const WindowInfo& info) {
        const int b = bar_ == SB_VERT ? 1 : 0;
        const int low = std::min(info.scrollMin[b], info.scrollMax[b]);
        const int high = std::max(info.scrollMin[b], info.scrollMax[b]);
        if (minimum() != low || maximum() != high) setRange(low, high);
        // A thumb being dragged follows the pointer until the release.
        if (!isSliderDown() && value() != info.scrollPos[b]) setValue(info.scrollPos[b]);
    }

protected:
    // Only the left button works the bar; the other buttons do nothing and
    // never reach the window underneath.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            e->accept();
            return;
        }
        pressed_ = true;
        QScrollBar::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) {
            e->accept();
            return;
        }
        const bool thumb = isSliderDown();
        const int position = sliderPosition();
        QScrollBar::mouseReleaseEvent(e);
        if (!pressed_) return;
        pressed_ = false;
        if (thumb) Post(SB_THUMBPOSITION, position);
        Post(SB_ENDSCROLL, 0);
        // Until the program answers, the thumb shows the position it holds.
        if (const WindowInfo* info = FindWindowInfo(window_)) Mirror(*info);
    }
    // The wheel turns for the window, as over its client area.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    void Action(int action) {
        UINT code = 0;
        switch (action) {
            case SliderSingleStepSub: code = SB_LINEUP; break;
            case SliderSingleStepAdd: code = SB_LINEDOWN; break;
            case SliderPageStepSub: code = SB_PAGEUP; break;
            case SliderPageStepAdd: code = SB_PAGEDOWN; break;
            case SliderToMinimum: code = SB_TOP; break;
            case SliderToMaximum: code = SB_BOTTOM; break;
            default: return;  // the drag reports through sliderMoved
        }
        // The program, not the bar, moves the thumb.
        setSliderPosition(value());
        Post(code, 0);
    }

    void Post(UINT code, int position) {
        MSG msg;
        msg.hwnd = window_;
        msg.message = bar_ == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
        // The position travels as a signed 16-bit number.
        msg.wParam = MAKEWPARAM(static_cast<int>(code), position);
        msg.lParam = 0;
        msg.time = GetTickCount();
        const QPoint pointer = QCursor::pos();
        msg.pt = POINT{pointer.x(), pointer.y()};
        PostInputMessage(msg);
    }

    HWND window_;
    int bar_;
    bool pressed_ = false;
};

// The bars of one window's client widget and the square between them;
// they follow the widget's size.
class CScrollBars : public QObject {
public:
    CScrollBars(HWND window, QWidget* client) : QObject(client), client_(client) {
        setObjectName(kBarsName);
        bars_[0] = new CLayerScrollBar(Qt::Horizontal, window, client);
        bars_[1] = new CLayerScrollBar(Qt::Vertical, window, client);
        corner_ = new QWidget(client);
        corner_->setAutoFillBackground(true);
        corner_->setAttribute(Qt::WA_NoMousePropagation);
        for (QWidget* w : {static_cast<QWidget*>(bars_[0]), static_cast<QWidget*>(bars_[1]), corner_}) w->hide();
        client->installEventFilter(this);
    }

    // The client widget's part that no shown bar covers: the square lies
    // where the two bars' strips meet.
    QRect Uncovered() const {
        QRect part = client_->rect();
        if (bars_[0]->isVisibleTo(client_)) part.setBottom(bars_[0]->geometry().top() - 1);
        if (bars_[1]->isVisibleTo(client_)) part.setRight(bars_[1]->geometry().left() - 1);
        return part;
    }

    void Sync(const WindowInfo& info) {
        for (int b = 0; b < 2; ++b) {
            shown_[b] = info.scrollShown[b];
            bars_[b]->Mirror(info);
        }
        Layout();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == client_ && e->type() == QEvent::Resize) Layout();
        return false;
    }

private:
    void Layout() {
        const int width = client_->width();
        const int height = client_->height();
        const int t = kScrollBarSize;
        const QRect places[2] = {QRect(0, height - t, width - (shown_[1] ? t : 0), t),
                                 QRect(width - t, 0, t, height - (shown_[0] ? t : 0))};
        for (int b = 0; b < 2; ++b) {
            bars_[b]->setGeometry(places[b]);
            bars_[b]->setVisible(shown_[b]);
            if (shown_[b]) bars_[b]->raise();
        }
        corner_->setGeometry(width - t, height - t, t, t);
        corner_->setVisible(shown_[0] && shown_[1]);
        if (corner_->isVisible()) corner_->raise();
    }

    QWidget* client_;
    CLayerScrollBar* bars_[2];
    QWidget* corner_;
    bool shown_[2] = {false, false};
};

CScrollBars* BarsOf(const QWidget* client) {
    return dynamic_cast<CScrollBars*>(client->findChild<QObject*>(kBarsName, Qt::FindDirectChildrenOnly));
}

}  // namespace

QRect NotUnderScrollBars(const QWidget* client) {
    if (client == nullptr) return QRect();
    const CScrollBars* bars = BarsOf(client);
    return bars != nullptr ? bars->Uncovered() : client->rect();
}

void SyncScrollBars(CWindowWidget* client, const WindowInfo& info) {
    if (client == nullptr) return;
    CScrollBars* bars = BarsOf(client);
    if (bars == nullptr) {
        // Most windows never show a bar: they get none.
        if (!info.scrollShown[0] && !info.scrollShown[1]) return;
        bars = new CScrollBars(info.hwnd, client);
    }
    bars->Sync(info);
}

}  // namespace qtwnd
