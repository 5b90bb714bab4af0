// Bars on Qt. The layer keeps each bar's state (bars.h); here a toolbar is a
// QToolBar of the frame's QMainWindow whose actions mirror the buttons, the
// status bar the QMainWindow's QStatusBar with one label per pane, and a
// host bar a fixed QToolBar holding the bar's client widget, in which its
// child windows live. Qt lays the bars out around the frame's client area;
// their places are reported back to the layer in the frame's client
// coordinates, and where the user docks a toolbar is asked when the layout
// is saved.
#include "qt_bars.h"

#include <QAction>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QStatusBar>
#include <QToolBar>

#include <map>
#include <vector>

#include "platform/bars.h"

namespace qtwnd {
namespace {

template <class T>
T* BarObject(HWND window) {
    return dynamic_cast<T*>(CWnd::FromHandle(window));
}

QMainWindow* MainWindowOf(HWND frame) {
    NativeWindow* n = NativeOf(frame);
    return n != nullptr ? qobject_cast<QMainWindow*>(n->outer.data()) : nullptr;
}

Qt::ToolBarArea AreaOf(DWORD style) {
    if ((style & CBRS_ALIGN_BOTTOM) != 0) return Qt::BottomToolBarArea;
    if ((style & CBRS_ALIGN_LEFT) != 0) return Qt::LeftToolBarArea;
    if ((style & CBRS_ALIGN_RIGHT) != 0) return Qt::RightToolBarArea;
    return Qt::TopToolBarArea;
}

Qt::ToolBarAreas AreasOf(DWORD dockStyle) {
    Qt::ToolBarAreas areas;
    if ((dockStyle & CBRS_ALIGN_TOP) != 0) areas |= Qt::TopToolBarArea;
    if ((dockStyle & CBRS_ALIGN_BOTTOM) != 0) areas |= Qt::BottomToolBarArea;
    if ((dockStyle & CBRS_ALIGN_LEFT) != 0) areas |= Qt::LeftToolBarArea;
    if ((dockStyle & CBRS_ALIGN_RIGHT) != 0) areas |= Qt::RightToolBarArea;
    return areas;
}

// Tells the layer where a bar widget is, in its frame's client coordinates.
// (A host bar's client widget reports its own size.)
class CPlaceReporter : public QObject {
public:
    CPlaceReporter(HWND bar, QWidget* widget, bool size)
        : QObject(widget), bar_(bar), widget_(widget), size_(size) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (bar_ != kNoWindow && watched == widget_ && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
            Report();
        }
        if (bar_ != kNoWindow && e->type() == QEvent::Leave) {
            if (auto* toolbar = BarObject<CToolBar>(bar_)) toolbar->OnButtonHover(-1);
        }
        return false;
    }

    void Report() {
        if (bar_ == kNoWindow) return;
        NativeWindow* frame = NativeOf(::GetParent(bar_));
        if (frame == nullptr || frame->outer == nullptr || frame->client == nullptr) return;
        const QPoint at = widget_->mapTo(frame->outer, QPoint(0, 0)) - frame->client->mapTo(frame->outer, QPoint(0, 0));
        NotifyWindowMoved(bar_, at.x(), at.y());
        if (size_) NotifyWindowResized(bar_, widget_->width(), widget_->height());
    }

private:
    HWND bar_;
    QWidget* widget_;
    bool size_;
};

// A helper object of ours among the widget's children (they have no meta
// objects of their own, so qobject_cast cannot tell them).
template <class T>
T* ChildOf(QObject* widget) {
    if (widget == nullptr) return nullptr;
    for (QObject* child : widget->children()) {
        if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
}

// The bars' places are in the frame's client coordinates: when the client
// moves (a bar came or went), every bar of the frame reports again.
void ReportBars(HWND frame) {
    auto* wnd = CWnd::FromHandle(frame);
    if (wnd == nullptr) return;
    for (CControlBar* bar : FrameControlBars(wnd)) {
        NativeWindow* n = NativeOf(bar->m_hWnd);
        QWidget* w = n == nullptr ? nullptr : n->client != nullptr ? n->client.data() : n->outer.data();
        if (auto* reporter = ChildOf<CPlaceReporter>(w)) reporter->Report();
    }
}

class CClientWatcher : public QObject {
public:
    CClientWatcher(HWND frame, QWidget* client) : QObject(client), frame_(frame) {
        client->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Move || e->type() == QEvent::Resize) ReportBars(frame_);
        return false;
    }

private:
    HWND frame_;
};

// One QToolBar per toolbar window.
class CQtToolBar : public QToolBar {
public:
    explicit CQtToolBar(HWND bar) : bar_(bar) {
        setObjectName(QString("bar%1").arg(bar));
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        setMovable(false);
        setFloatable(false);
        // Only the program shows and hides bars (not the main window's context menu).
        toggleViewAction()->setVisible(false);
        reporter_ = new CPlaceReporter(bar, this, true);
    }

    // The buttons as actions, built afresh when the buttons change and
    // otherwise only brought up to date.
    void Sync() {
        auto* bar = BarObject<CToolBar>(bar_);
        if (bar == nullptr) return;
        std::vector<UINT> ids;
        for (int i = 0; i < bar->GetCount(); ++i) ids.push_back(bar->GetItemID(i));
        if (ids != ids_) Rebuild(bar, ids);
        for (int i = 0; i < bar->GetCount(); ++i) {
            QAction* a = actions_[static_cast<size_t>(i)];
            if (a == nullptr) continue;
            // Each change of an action updates its button: a bar's idle
            // update mostly finds the states as they were.
            const bool enabled = bar->IsButtonEnabled(i) != FALSE;
            if (a->isEnabled() != enabled) a->setEnabled(enabled);
            const bool checked = bar->IsButtonChecked(i) != FALSE;
            if (a->isCheckable() != checked) a->setCheckable(checked);
            if (a->isChecked() != checked) a->setChecked(checked);
        }
        setAllowedAreas(AreasOf(bar->GetDockingStyle()));
        setMovable(bar->GetDockingStyle() != 0);
    }
    QAction* ActionOf(int index) const {
        return index >= 0 && static_cast<size_t>(index) < actions_.size() ? actions_[static_cast<size_t>(index)]
                                                                          : nullptr;
    }

private:
    void Rebuild(CToolBar* bar, const std::vector<UINT>& ids) {
        clear();
        actions_.clear();
        ids_ = ids;
        const ResToolbar* res = bar->GetResource();
        QImage picture;
        if (res != nullptr && res->bitmap.pixels != nullptr) {
            picture = QImage(reinterpret_cast<const uchar*>(res->bitmap.pixels), res->bitmap.width, res->bitmap.height,
                             res->bitmap.width * 4, QImage::Format_ARGB32)
                          .copy();
            setIconSize(QSize(res->buttonWidth, res->buttonHeight));
        }
        const bool tips = (bar->GetBarStyle() & CBRS_TOOLTIPS) != 0;
        int image = 0;
        for (size_t i = 0; i < ids.size(); ++i) {
            if (ids[i] == 0) {
                addSeparator();
                actions_.push_back(nullptr);
                continue;
            }
            // The action takes its picture, tip and state before it joins the
            // bar: each change of an action in the bar would update its button.
            auto* a = new QAction(this);
            if (!picture.isNull()) {
                a->setIcon(QIcon(QPixmap::fromImage(
                    picture.copy(image * res->buttonWidth, 0, res->buttonWidth, res->buttonHeight))));
            } else {
                a->setText(QString::number(ids[i]));
            }
            ++image;
            const std::string tip = bar->GetButtonTip(static_cast<int>(i));
            // Without a tip of its own an action shows its text, which a pictured button lacks.
            if (tips && !tip.empty()) a->setToolTip(FromSjis(tip.c_str()));
            a->setEnabled(bar->IsButtonEnabled(static_cast<int>(i)) != FALSE);
            const int index = static_cast<int>(i);
            const HWND window = bar_;
            QObject::connect(a, &QAction::hovered, this, [window, index] {
                if (auto* b = BarObject<CToolBar>(window)) b->OnButtonHover(index);
            });
            QObject::connect(a, &QAction::triggered, this, [this, window, index] {
                if (auto* b = BarObject<CToolBar>(window)) b->OnButtonClicked(index);
                Sync();  // the action may have toggled itself
            });
            addAction(a);
            // Leaving a button (for a gap, a separator or outside) ends its prompt.
            if (QWidget* button = widgetForAction(a)) button->installEventFilter(reporter_);
            actions_.push_back(a);
        }
    }

    HWND bar_;
    CPlaceReporter* reporter_;
    std::vector<UINT> ids_;
    std::vector<QAction*> actions_;
};

class CQtStatusBar : public QStatusBar {
public:
    explicit CQtStatusBar(HWND bar) : bar_(bar) {
        setSizeGripEnabled(false);
        new CPlaceReporter(bar, this, true);
    }
    void Sync() {
        auto* bar = BarObject<CStatusBar>(bar_);
        if (bar == nullptr) return;
        while (static_cast<int>(labels_.size()) < bar->GetCount()) {
            auto* label = new QLabel(this);
            label->setObjectName(QString("pane%1").arg(labels_.size()));
            if (labels_.empty()) {
                addWidget(label, 1);
            } else {
                label->setFixedWidth(CStatusBar::kStatusPaneWidth);
                addPermanentWidget(label);
            }
            labels_.push_back(label);
        }
        for (size_t i = 0; i < labels_.size(); ++i) {
            const bool used = static_cast<int>(i) < bar->GetCount();
            labels_[i]->setVisible(used);
            const QString text = used ? FromSjis(bar->GetPaneText(static_cast<int>(i)).c_str()) : QString();
            if (labels_[i]->text() != text) labels_[i]->setText(text);
        }
    }

private:
    HWND bar_;
    std::vector<QLabel*> labels_;
};

// The host bar: a toolbar that stays where it is, holding the client widget.
class CQtHostBar : public QToolBar {
public:
    CQtHostBar(HWND bar, CWindowWidget* client) : bar_(bar), client_(client) {
        setMovable(false);
        setFloatable(false);
        toggleViewAction()->setVisible(false);
        addWidget(client);
        new CPlaceReporter(bar, client, false);
    }
    void Sync() {
        auto* bar = BarObject<CHostBar>(bar_);
        if (bar == nullptr || client_ == nullptr) return;
        // The client is as large as the children need; its resize tells the layer.
        const CSize size = bar->CalcFixedLayout(FALSE, TRUE);
        if (client_->minimumSize() != QSize(size.cx, size.cy)) client_->setFixedSize(size.cx, size.cy);
    }

private:
    HWND bar_;
    QPointer<CWindowWidget> client_;
};

void Sync(QWidget* w) {
    if (auto* t = dynamic_cast<CQtToolBar*>(w)) t->Sync();
    if (auto* s = dynamic_cast<CQtStatusBar*>(w)) s->Sync();
    if (auto* h = dynamic_cast<CQtHostBar*>(w)) h->Sync();
}

QWidget* OuterOf(CControlBar* bar) {
    NativeWindow* n = bar != nullptr ? NativeOf(bar->m_hWnd) : nullptr;
    return n != nullptr ? n->outer.data() : nullptr;
}

// Each toolbar opens a row of its own.
void Dock(QMainWindow* main, QToolBar* toolbar, DWORD style) {
    const Qt::ToolBarArea area = AreaOf(style);
    main->addToolBarBreak(area);
    main->addToolBar(area, toolbar);
}

class CQtBarObserver : public CBarObserver {
public:
    bool OwnsBarLayout(CWnd* frame) const override {
        return frame != nullptr && MainWindowOf(frame->m_hWnd) != nullptr;
    }
    void BarChanged(CControlBar* bar) override {
        if (QWidget* w = OuterOf(bar)) Sync(w);
    }
    BOOL BarPlacement(CControlBar* bar, DWORD* side, int* order) override {
        auto* toolbar = qobject_cast<QToolBar*>(OuterOf(bar));
        QMainWindow* main = MainWindowOf(::GetParent(bar->m_hWnd));
        if (toolbar == nullptr || main == nullptr || side == nullptr || order == nullptr) return FALSE;
        // Outer rows first: from the frame's edge inwards.
        const QRect r = toolbar->geometry();
        switch (main->toolBarArea(toolbar)) {
            case Qt::TopToolBarArea: *side = CBRS_ALIGN_TOP; *order = r.top(); break;
            case Qt::BottomToolBarArea: *side = CBRS_ALIGN_BOTTOM; *order = -r.bottom(); break;
            case Qt::LeftToolBarArea: *side = CBRS_ALIGN_LEFT; *order = r.left(); break;
            case Qt::RightToolBarArea: *side = CBRS_ALIGN_RIGHT; *order = -r.right(); break;
            default: return FALSE;
        }
        return TRUE;
    }
    void BarDocked(CControlBar* bar) override {
        auto* toolbar = qobject_cast<QToolBar*>(OuterOf(bar));
        QMainWindow* main = MainWindowOf(::GetParent(bar->m_hWnd));
        if (toolbar == nullptr || main == nullptr) return;
        Dock(main, toolbar, bar->GetBarStyle());
        toolbar->setVisible(bar->IsVisible() != FALSE);
        Sync(toolbar);
    }
};

CQtBarObserver& Observer() {
    static CQtBarObserver observer;
    return observer;
}

}  // namespace

bool IsBarKind(WindowKind kind) {
    return kind == WindowKind::kToolBar || kind == WindowKind::kStatusBar || kind == WindowKind::kControlBar;
}

NativeWindow MakeBarWindow(const WindowInfo& info, const NativeWindow* parent) {
    QMainWindow* main = parent != nullptr ? qobject_cast<QMainWindow*>(parent->outer.data()) : nullptr;
    auto* bar = BarObject<CControlBar>(info.hwnd);
    if (main == nullptr || bar == nullptr) return MakePlainWindow(info, parent);
    if (parent->client != nullptr && ChildOf<CClientWatcher>(parent->client.data()) == nullptr) {
        new CClientWatcher(info.parent, parent->client);
    }
    switch (info.kind) {
        case WindowKind::kStatusBar: {
            auto* status = new CQtStatusBar(info.hwnd);
            main->setStatusBar(status);
            status->Sync();
            return NativeWindow{status, nullptr};
        }
        case WindowKind::kToolBar: {
            auto* toolbar = new CQtToolBar(info.hwnd);
            Dock(main, toolbar, bar->GetBarStyle());
            toolbar->Sync();
            return NativeWindow{toolbar, nullptr};
        }
        default: {
            auto* client = new CWindowWidget(info.hwnd, nullptr);
            auto* host = new CQtHostBar(info.hwnd, client);
            Dock(main, host, bar->GetBarStyle());
            return NativeWindow{host, client};
        }
    }
}

void InstallBars() { SetBarObserver(&Observer()); }

void RemoveBars() {
    if (GetBarObserver() == &Observer()) SetBarObserver(nullptr);
}

}  // namespace qtwnd
