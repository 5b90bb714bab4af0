// The list view, tree view, tab control and IP address control on Qt. The
// layer keeps each control's state (viewctrl.h); its window's widget gets a
// Qt widget filling it (a QTableWidget, QTreeWidget, QTabBar, or four
// QLineEdits) that shows the state. A change of the state is shown when
// the Qt loop next runs (many inserts make one rebuild); what the user does
// goes back to the control as queued input, so the notifications reach the
// dialog in the layer's round.
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "platform/ipaddress.h"
#include "platform/listview.h"
#include "platform/tabctrl.h"
#include "platform/treeview.h"
#include "qt_views.h"
#include "qt_widgets.h"

namespace qtwnd {
namespace {

// Read while a click is being handled, so the flags are those held down at that click. Shift and
// Ctrl together give MK_SHIFT | MK_CONTROL; other modifiers are dropped.
UINT KeyFlags() {
    const Qt::KeyboardModifiers m = QApplication::keyboardModifiers();
    return ((m & Qt::ShiftModifier) ? MK_SHIFT : 0) | ((m & Qt::ControlModifier) ? MK_CONTROL : 0);
}

// Gives null when the handle's object is not a T, so callers test the result. The Qt callbacks
// below keep the HWND and look the control up here on each call, because a widget's signal may
// arrive after the control object is gone.
template <class T>
T* ViewOf(HWND window) {
    return dynamic_cast<T*>(CWnd::FromHandle(window));
}

// Calls `fn` for a release of the left button on the viewport outside
// every row: a click below the rows.
class CEmptyClickFilter : public QObject {
public:
    // The view is the filter's QObject parent and deletes it, so callers create one with new and
    // keep no pointer. The filter sits on the viewport because a scroll area's mouse events arrive
    // there, in the coordinates indexAt expects.
    CEmptyClickFilter(QAbstractItemView* view, std::function<void()> fn) : QObject(view), view_(view), fn_(std::move(fn)) {
        view->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton && !view_->indexAt(m->position().toPoint()).isValid()) fn_();
        }
        // The event goes on to the view, which handles the release after fn_ has run.
        return false;
    }

private:
    QAbstractItemView* view_;
    std::function<void()> fn_;
};

// A dot typed in an address field moves on to the next field.
class CDotFilter : public QObject {
public:
    // The field owns the filter. The last address field has no next one and gets no filter, so
    // next_ is never null here.
    CDotFilter(QLineEdit* field, QLineEdit* next) : QObject(field), next_(next) { field->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->text() != QStringLiteral(".")) return false;
        next_->setFocus();
        next_->selectAll();
        // The key is consumed, so the dot never reaches the field's text. An empty field is left
        // in the same way as a filled one.
        return true;
    }

private:
    QLineEdit* next_;
};

// A list view's table: Home and End go to the first and the last row, as
// in the window system's list (Qt's go along the row's cells).
class CListTable : public QTableWidget {
protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        if ((action == MoveHome || action == MoveEnd) && rowCount() > 0) {
            // currentColumn() is -1 while no cell is current; column 0 then stands in, so that the
            // index is valid. An empty table falls through to Qt's own handling.
            const int column = std::max(currentColumn(), 0);
            return model()->index(action == MoveHome ? 0 : rowCount() - 1, column);
        }
        return QTableWidget::moveCursor(action, modifiers);
    }
};

// Without "selection always shown" the selection hides while the
// control has no focus (its inactive highlight is the background).
void ShowSelectionAlways(QAbstractItemView* view, bool always) {
    // The shown case takes its colours from the style's standard palette, not from the view's,
    // because an earlier call with always == false has overwritten the view's own inactive
    // highlight. This lets the style bit be switched on and off repeatedly.
    QPalette palette = view->palette();
    const QPalette standard = view->style()->standardPalette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     always ? standard.color(QPalette::Inactive, QPalette::Highlight)
                            : palette.color(QPalette::Inactive, QPalette::Base));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     always ? standard.color(QPalette::Inactive, QPalette::HighlightedText)
                            : palette.color(QPalette::Inactive, QPalette::Text));
    view->setPalette(palette);
}

// What the mirror remembers of one control. The QPointer turns null by itself when Qt deletes the
// widget along with its parent, which is how ViewChanged and SyncAll notice that it has gone.
struct Entry {
    QPointer<QWidget> widget;
    // The revision last shown. All bits set means nothing shown yet, so that the first comparison
    // in SyncAll finds a difference.
    uint64_t shown = ~uint64_t{0};
};

// Joins the layer's controls to their Qt widgets, in two directions. ViewChanged creates the
// widget if needed and schedules SyncAll, which copies state into the widget; the signal handlers
// set up by the Make functions carry user actions back through the controls' ByUser, Click and
// TypeField calls. The syncing_ flag keeps the first direction from setting off the second.
class CQtViewMirror : public CViewMirror {
public:
    void ViewChanged(CViewCtrl* view) override {
        // This adds an empty entry for a new handle. If the window has no client widget yet, the
        // entry stays without a widget: a later ViewChanged tries again, or SyncAll drops it.
        Entry& e = entries_[view->m_hWnd];
        if (e.widget == nullptr) {
            NativeWindow* n = NativeOf(view->m_hWnd);
            if (n == nullptr || n->client == nullptr) return;
            e.widget = Make(view, n->client);
            // The entry may have served an earlier, now deleted widget. The new one is blank, so
            // the old revision must not count as shown.
            e.shown = ~uint64_t{0};
        }
        // One timer serves however many changes come before it fires: a hundred inserts set the
        // flag once and lead to one SyncAll.
        if (!scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, [this] { SyncAll(); });
        }
    }

    // Shows every control whose state changed since it was last shown.
    void SyncAll() {
        // Cleared before the work, so a change reported while a control is being shown schedules
        // another run. Such a call may also add an entry during the loop, which is harmless
        // because inserting into a std::map leaves its iterators valid.
        scheduled_ = false;
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto* view = dynamic_cast<CViewCtrl*>(CWnd::FromHandle(it->first));
            // The control or its widget is gone. erase returns the following entry, so the loop
            // must not step on again.
            if (view == nullptr || it->second.widget == nullptr) {
                it = entries_.erase(it);
                continue;
            }
            if (view->Revision() != it->second.shown) {
                // Noted before Sync runs: if the state changes during it, the revision differs
                // again and the next run shows the control once more.
                it->second.shown = view->Revision();
                // Filling a widget emits the same selection, current-item and expansion signals as
                // a user's action. The handlers return while this is set; otherwise the program's
                // own changes would come back as user input.
                syncing_ = true;
                Sync(view, it->second.widget);
                syncing_ = false;
            }
            ++it;
        }
    }

    // Forgets the widgets without deleting them; they belong to their client widgets. A SyncAll
    // still waiting on its timer then finds nothing to do.
    void Clear() { entries_.clear(); }
    // Null for an unknown window and also for one whose widget Qt has already deleted.
    QWidget* WidgetOf(HWND window) {
        auto it = entries_.find(window);
        return it != entries_.end() ? it->second.widget.data() : nullptr;
    }

private:
    // The layout without margins keeps the new widget as large as the client widget when that is
    // resized.
    QWidget* Make(CViewCtrl* view, QWidget* client) {
        auto* layout = new QVBoxLayout(client);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* w = nullptr;
        const HWND hwnd = view->m_hWnd;
        switch (view->GetViewType()) {
            case ViewType::kListView: w = MakeList(hwnd); break;
            case ViewType::kTreeView: w = MakeTree(hwnd); break;
            case ViewType::kTabControl: w = MakeTab(hwnd); break;
            case ViewType::kIpAddress: w = MakeIp(hwnd); break;
        }
        w->setParent(client);
        layout->addWidget(w);
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        w->show();
        return w;
    }

    QWidget* MakeList(HWND hwnd) {
        auto* table = new CListTable();
        table->verticalHeader()->hide();
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Whether a change is still to be reported. The lambdas below outlive this function and
        // are copied into several connections, so the flag is shared through a pointer and not
        // captured by value.
        table->setWordWrap(false);
        // Clicks and keys (arrows, Home/End, Space, with Shift or Ctrl) alike:
        // the rows and the focus go back once the widget's step is done (a
        // Shift+arrow moves the focus before it selects), and before the
        // click that made them, so the parent hears of one change and then
        // of the click. A focus moved alone (Ctrl+arrow) is the layer's too.
        auto waiting = std::make_shared<bool>(false);
        // Runs from the timer or from a click handler, whichever comes first; the later one finds
        // the flag cleared and does nothing. For Shift+Down from row 2 to row 3, the focus and
        // selection signals together give one call with rows {2, 3} and focus 3.
        auto report = [hwnd, table, waiting] {
            if (!*waiting) return;
            *waiting = false;
            auto* list = ViewOf<CListCtrl>(hwnd);
            if (list == nullptr) return;
            std::vector<int> rows;
            for (const QModelIndex& index : table->selectionModel()->selectedRows()) rows.push_back(index.row());
            // selectedRows() promises no order, so the rows are sorted before they are handed
            // over.
            std::sort(rows.begin(), rows.end());
            list->SelectByUser(rows, table->currentRow());
        };
        auto changed = [this, table, waiting, report] {
            if (syncing_ || *waiting) return;
            *waiting = true;
            // With the table as context object, the pending call is dropped if the table is
            // deleted first, so report never uses a dead pointer.
            QTimer::singleShot(0, table, report);
        };
        QObject::connect(table, &QTableWidget::itemSelectionChanged, table, changed);
        QObject::connect(table->selectionModel(), &QItemSelectionModel::currentChanged, table, changed);
        QObject::connect(table, &QTableWidget::cellClicked, table, [hwnd, report](int row, int) {
            // Sends a waiting selection change now, ahead of the click, without leaving it to the
            // timer.
            report();
            if (auto* list = ViewOf<CListCtrl>(hwnd)) list->Click(row, KeyFlags(), false, true);
        });
        QObject::connect(table, &QTableWidget::cellDoubleClicked, table, [hwnd, report](int row, int) {
            report();
            if (auto* list = ViewOf<CListCtrl>(hwnd)) list->Click(row, KeyFlags(), true, true);
        });
        // A click below the rows is passed on as row -1. The table owns the filter.
        new CEmptyClickFilter(table, [hwnd, report] {
            report();
            if (auto* list = ViewOf<CListCtrl>(hwnd)) list->Click(-1, KeyFlags());
        });
        return table;
    }

    QWidget* MakeTree(HWND hwnd) {
        auto* tree = new QTreeWidget();
        tree->setHeaderHidden(true);
        tree->setColumnCount(1);
        QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this, hwnd](QTreeWidgetItem* current, QTreeWidgetItem*) {
            auto* view = ViewOf<CTreeCtrl>(hwnd);
            // There is no current item when the tree has been emptied; that is not a choice by the
            // user.
            if (syncing_ || view == nullptr || current == nullptr) return;
            // The item carries its control handle as an integer under Qt::UserRole, put there by
            // AddTreeItems.
            view->SelectByUser(reinterpret_cast<HTREEITEM>(current->data(0, Qt::UserRole).value<qulonglong>()));
        });
        auto expand = [this, hwnd](QTreeWidgetItem* item, bool open) {
            auto* view = ViewOf<CTreeCtrl>(hwnd);
            if (syncing_ || view == nullptr) return;
            view->ExpandByUser(reinterpret_cast<HTREEITEM>(item->data(0, Qt::UserRole).value<qulonglong>()), open);
        };
        QObject::connect(tree, &QTreeWidget::itemExpanded, tree, [expand](QTreeWidgetItem* i) { expand(i, true); });
        QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [expand](QTreeWidgetItem* i) { expand(i, false); });
        return tree;
    }

    QWidget* MakeTab(HWND hwnd) {
        auto* bar = new QTabBar();
        bar->setDrawBase(true);
        QObject::connect(bar, &QTabBar::currentChanged, bar, [this, hwnd](int index) {
            auto* tab = ViewOf<CTabCtrl>(hwnd);
            // QTabBar makes the first added tab current by itself and reports -1 once the last is
            // removed. The syncing_ test stops the former while SyncTab fills the bar, the index
            // test the latter.
            if (syncing_ || tab == nullptr || index < 0) return;
            tab->ChooseByUser(index);
        });
        return bar;
    }

    QWidget* MakeIp(HWND hwnd) {
        auto* box = new QWidget();
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        QLineEdit* fields[4];
        for (int i = 0; i < 4; ++i) {
            if (i > 0) row->addWidget(new QLabel(QStringLiteral(".")));
            auto* field = new QLineEdit();
            // SyncIp finds the fields again by these names, field0 to field3, so both places must
            // agree.
            field->setObjectName(QStringLiteral("field%1").arg(i));
            field->setMaxLength(3);
            field->setAlignment(Qt::AlignCenter);
            field->setValidator(new QIntValidator(0, 255, field));
            row->addWidget(field, 1);
            fields[i] = field;
        }
        for (int i = 0; i < 4; ++i) {
            QLineEdit* next = i < 3 ? fields[i + 1] : nullptr;
            // textEdited is emitted for the user's edits but not for setText, so SyncIp's writes
            // do not return here and no syncing_ test is needed. An emptied field is passed as -1,
            // the same mark SyncIp shows as blank.
            QObject::connect(fields[i], &QLineEdit::textEdited, fields[i], [hwnd, i, next](const QString& text) {
                if (auto* ip = ViewOf<CIPAddressCtrl>(hwnd)) ip->TypeField(i, text.isEmpty() ? -1 : text.toInt());
                // A full field goes on to the next, as a dot does.
                if (next != nullptr && text.size() == 3) next->setFocus();
            });
            if (next != nullptr) new CDotFilter(fields[i], next);
        }
        return box;
    }

    // The casts are unchecked. They hold because Make chose the widget by the same GetViewType(),
    // so a new view type needs matching cases in both switches.
    void Sync(CViewCtrl* view, QWidget* w) {
        switch (view->GetViewType()) {
            case ViewType::kListView: SyncList(*static_cast<CListCtrl*>(view), static_cast<QTableWidget*>(w)); break;
            case ViewType::kTreeView: SyncTree(*static_cast<CTreeCtrl*>(view), static_cast<QTreeWidget*>(w)); break;
            case ViewType::kTabControl: SyncTab(*static_cast<CTabCtrl*>(view), static_cast<QTabBar*>(w)); break;
            case ViewType::kIpAddress: SyncIp(*static_cast<CIPAddressCtrl*>(view), w); break;
        }
    }

    static void SyncList(const CListCtrl& list, QTableWidget* table) {
        const DWORD style = list.GetStyle();
        const bool report = (style & LVS_TYPEMASK) == LVS_REPORT;
        // At least one column even in a report without columns, so the items' first text has a
        // cell to stand in. The other list styles use exactly one.
        const int columns = report ? std::max(list.GetColumnCount(), 1) : 1;
        table->setColumnCount(columns);
        // Every row is one line high. Set once as the header's default, the
        // rows made by the count take it; a height set row by row makes the
        // header place every section again, which grows with the square of
        // a long list.
        const int rowHeight = table->fontMetrics().height() + 4;
        QHeaderView* rows = table->verticalHeader();
        // The minimum is lowered first, since it is the smallest section the header allows and
        // could otherwise lie above the wanted row height.
        if (rows->minimumSectionSize() > rowHeight) rows->setMinimumSectionSize(rowHeight);
        rows->setDefaultSectionSize(rowHeight);
        table->setRowCount(list.GetItemCount());
        table->horizontalHeader()->setVisible(report);
        table->horizontalHeader()->setSectionsClickable((style & LVS_NOSORTHEADER) == 0);
        table->setShowGrid(report && (list.GetExtendedStyle() & LVS_EX_GRIDLINES) != 0);
        ShowSelectionAlways(table, (style & LVS_SHOWSELALWAYS) != 0);
        table->setSelectionMode((style & LVS_SINGLESEL) != 0 ? QAbstractItemView::SingleSelection
                                                            : QAbstractItemView::ExtendedSelection);
        if (report) {
            for (int c = 0; c < list.GetColumnCount(); ++c) {
                const CListCtrl::Column& col = list.Columns()[static_cast<size_t>(c)];
                auto* head = new QTableWidgetItem(FromSjis(col.heading.c_str()));
                table->setHorizontalHeaderItem(c, head);
                table->setColumnWidth(c, col.width);
            }
        } else {
            table->horizontalHeader()->setStretchLastSection(true);
        }
        // Indexed by the low two bits of the column format: 1 is right, 2 is centred, and 0 as
        // well as the unused 3 give left.
        const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
        table->clearSelection();
        for (int r = 0; r < list.GetItemCount(); ++r) {
            for (int c = 0; c < columns; ++c) {
                auto* cell = new QTableWidgetItem(FromSjis(list.GetItemText(r, c).c_str()));
                const int format = report && c < list.GetColumnCount() ? list.Columns()[static_cast<size_t>(c)].format : 0;
                const int align = format & 3;
                cell->setTextAlignment(aligns[align < 3 ? align : 0] | Qt::AlignVCenter);
                // The table takes ownership of the cell and deletes the one it replaces, so
                // refilling does not pile up old items.
                table->setItem(r, c, cell);
            }
            // Catches rows that kept another height; the comparison spares the costly call for
            // rows that already match.
            if (table->rowHeight(r) != rowHeight) table->setRowHeight(r, rowHeight);
        }
        for (int r = 0; r < list.GetItemCount(); ++r) {
            if (list.GetItemState(r, LVIS_SELECTED) != 0) {
                // Adds the row to the selection. Selecting through the table's selectRow would, in
                // extended mode, replace the rows chosen before it.
                table->selectionModel()->select(table->model()->index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
        const int focus = list.GetNextItem(-1, LVNI_FOCUSED);
        // NoUpdate moves the focus alone; a plain setCurrentCell would also change the selection
        // just rebuilt.
        if (focus >= 0) table->setCurrentCell(focus, 0, QItemSelectionModel::NoUpdate);
    }

    static QIcon IconOf(const CImageList* images, int index) {
        const CImageList::Picture* p = images != nullptr ? images->Image(index) : nullptr;
        if (p == nullptr) return QIcon();
        // This QImage only wraps the image list's pixels, at four bytes each and width * 4 per
        // line. The copy below gives the icon pixels of its own, so it does not depend on the list
        // staying alive. A missing list or picture gives an empty icon.
        QImage image(reinterpret_cast<const uchar*>(p->argb.data()), p->width, p->height, p->width * 4,
                     QImage::Format_ARGB32);
        return QIcon(QPixmap::fromImage(image.copy()));
    }

    // Adds one level and calls itself for each node's children; a null parent means the items are
    // roots. The constructors append, so the widget keeps the order of the handles.
    static void AddTreeItems(const CTreeCtrl& tree, const std::vector<HTREEITEM>& items, QTreeWidget* widget,
                             QTreeWidgetItem* parent) {
        const CImageList* images = tree.GetImageList(TVSIL_NORMAL);
        for (HTREEITEM h : items) {
            const CTreeCtrl::Node* node = tree.FindNode(h);
            auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(widget);
            item->setText(0, FromSjis(node->text.c_str()));
            item->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<qulonglong>(reinterpret_cast<uintptr_t>(h))));
            item->setIcon(0, IconOf(images, h == tree.GetSelectedItem() ? node->selectedImage : node->image));
            AddTreeItems(tree, node->children, widget, item);
            // Set once the subtree is complete, so the node's own state has the last word over
            // whatever adding the children did to it.
            item->setExpanded(node->expanded);
            if (h == tree.GetSelectedItem()) widget->setCurrentItem(item);
        }
    }

    static void SyncTree(const CTreeCtrl& tree, QTreeWidget* widget) {
        const DWORD style = tree.GetStyle();
        widget->setRootIsDecorated((style & (TVS_LINESATROOT | TVS_HASBUTTONS)) != 0);
        ShowSelectionAlways(widget, (style & TVS_SHOWSELALWAYS) != 0);
        // A rebuild keeps where the user scrolled to.
        const int scrolled = widget->verticalScrollBar()->value();
        // The tree is rebuilt from nothing on each sync, so QTreeWidgetItem pointers do not
        // survive it; handlers identify a node by its stored handle.
        widget->clear();
        AddTreeItems(tree, tree.Roots(), widget, nullptr);
        widget->verticalScrollBar()->setValue(scrolled);
        const CImageList* images = tree.GetImageList(TVSIL_NORMAL);
        // The image list's background becomes the tree's, in all colour groups. Without a list, or
        // with CLR_NONE, the palette is left as it is.
        if (images != nullptr && images->GetBkColor() != CLR_NONE) {
            const COLORREF c = images->GetBkColor();
            QPalette palette = widget->palette();
            palette.setColor(QPalette::Base, QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
            widget->setPalette(palette);
        }
    }

    // Tabs are reused, not rebuilt. With three tabs shown and two wanted, the last is removed and
    // the others get their texts; with four wanted, three are retitled and one is added. Without a
    // selection in the control, the bar keeps its own current tab.
    static void SyncTab(const CTabCtrl& tab, QTabBar* bar) {
        while (bar->count() > tab.GetItemCount()) bar->removeTab(bar->count() - 1);
        for (int i = 0; i < tab.GetItemCount(); ++i) {
            const QString text = FromSjis(tab.GetItemText(i).c_str());
            if (i < bar->count()) {
                bar->setTabText(i, text);
            } else {
                bar->addTab(text);
            }
        }
        if (tab.GetCurSel() >= 0) bar->setCurrentIndex(tab.GetCurSel());
    }

    static void SyncIp(const CIPAddressCtrl& ip, QWidget* box) {
        for (int i = 0; i < 4; ++i) {
            auto* field = box->findChild<QLineEdit*>(QStringLiteral("field%1").arg(i));
            const QString text = ip.Field(i) < 0 ? QString() : QString::number(ip.Field(i));
            // Equal text is left alone because setText moves the cursor to the end, which would
            // disturb someone typing in the middle. A field reading "01" for the value 1 does
            // differ and becomes "1".
            if (field != nullptr && field->text() != text) field->setText(text);
        }
    }

    // Keyed by window handle. Entries whose control or widget has gone are removed in SyncAll, not
    // at the moment they go.
    std::map<HWND, Entry> entries_;
    // True from the first change until SyncAll starts.
    bool scheduled_ = false;
    bool syncing_ = false;
};

// The one mirror, built on first use. As a static it outlives the controls' widgets, which matters
// because the timer in ViewChanged captures it without a context object.
CQtViewMirror& Mirror() {
    static CQtViewMirror mirror;
    return mirror;
}

}  // namespace

void InstallViews() { SetViewMirror(&Mirror()); }

// Unhooks the mirror only if it is still the installed one, so another set in the meantime stays.
// The entries are dropped in either case.
void RemoveViews() {
    if (GetViewMirror() == &Mirror()) SetViewMirror(nullptr);
    Mirror().Clear();
}

}  // namespace qtwnd
