// The basic dialog controls on Qt. The layer keeps each control's state
// (controls.h); the control's window widget holds one Qt widget filling it
// (QLineEdit, QPlainTextEdit, a button, QLabel, QComboBox, QListWidget,
// QSlider, two arrow buttons, QProgressBar) that shows the state. What the
// user does is checked where it must be refused at once (a character CP932
// cannot hold, a text past its limit: the widget goes back and beeps) and
// otherwise queued as control input, so the notifications reach the
// dialog in the layer's round. Static frames, rectangles and pictures have
// no Qt widget: the layer draws them in the dialog's pixels, and clicks go
// through them to the dialog.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "platform/accel.h"
#include "platform/controls.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "qt_widgets.h"

namespace qtwnd {
namespace {

// A CP932 text for a widget: line ends "\r\n" become "\n".
QString ToQt(const std::string& sjis) {
    QString text = FromSjis(sjis.c_str());
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// The UTF-16 index of a byte offset of the CP932 text.
int Utf16Index(const std::string& sjis, int offset) {
    return static_cast<int>(ToQt(sjis.substr(0, static_cast<size_t>(std::max(0, offset)))).size());
}

// The byte offset of a UTF-16 index of the widget's text (line ends count
// two bytes, as the layer stores them).
int ByteOffset(const QString& text, int index) {
    QString prefix = text.left(index);
    prefix.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    std::string sjis;
    return Utf16ToSjis(prefix.toStdU16String(), &sjis) ? static_cast<int>(sjis.size()) : -1;
}

std::string WindowText(HWND window) {
    const WindowInfo* info = FindWindowInfo(window);
    return info != nullptr ? info->text : std::string();
}

ControlInput Input(ControlInput::Kind kind, int index = 0) {
    ControlInput in;
    in.kind = kind;
    in.index = index;
    return in;
}

// What the mirror keeps per control: the widget and, for texts the user
// types, the last text accepted (to go back to when one is refused).
struct Entry {
    QPointer<QWidget> widget;
    QString accepted;
    int acceptedCursor = 0;
    // A list's or combo box's items as its widget was last given them, and
    // the state's count of item changes they follow (none before the first
    // time they were brought along).
    std::vector<std::string> items;
    bool itemsFollowed = false;
    uint32_t itemChanges = 0;
    // A closed drop-down list of a bar (the pen bar's six, the layer list
    // among them with 256 items, filled at the start) holds only the item it
    // shows until its items are first wanted: its list opens, or a click,
    // the wheel or a key reaches it (BringAllItems). What it shows, its size
    // and its list are those of the whole box.
    bool itemsOnOpen = false;
};

std::map<HWND, Entry>& Entries() {
    static std::map<HWND, Entry> entries;
    return entries;
}

// The focus coming to a control's widget from the window system: the
// layer's focus follows; a click on a button is marked, so that an
// automatic radio does not take it for the focus landing on it.
class CFocusFilter : public QObject {
public:
    CFocusFilter(HWND window, QObject* parent) : QObject(parent), window_(window) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
            if (reason != Qt::OtherFocusReason) {
                if (reason == Qt::MouseFocusReason) MarkFocusByClick(window_);
                NotifyFocusGained(window_);
            }
        }
        return false;
    }

private:
    HWND window_;
};

// The keys a dialog handles: Tab and Shift+Tab in every control, Enter in
// a multi-line edit without ES_WANTRETURN (a single-line field lets Enter
// and Esc go on to its window's widget, whose keys reach the layer anyway).
class CDialogKeyFilter : public QObject {
public:
    CDialogKeyFilter(HWND window, bool takeReturn, QObject* parent)
        : QObject(parent), window_(window), takeReturn_(takeReturn) {}
    bool eventFilter(QObject*, QEvent* e) override {
        const bool press = e->type() == QEvent::KeyPress;
        if (!press && e->type() != QEvent::KeyRelease) return false;
        auto* key = static_cast<QKeyEvent*>(e);
        UINT vk = 0;
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) vk = VK_TAB;
        if (takeReturn_ && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & Qt::ControlModifier) == 0) {
            vk = VK_RETURN;
        }
        if (vk == 0) return false;
        if (!press && key->isAutoRepeat()) return true;
        UINT modifiers = 0;
        if (key->modifiers() & Qt::ShiftModifier) modifiers |= FSHIFT;
        if (key->modifiers() & Qt::ControlModifier) modifiers |= FCONTROL;
        if (key->modifiers() & Qt::AltModifier) modifiers |= FALT;
        PostKeyInput(window_, vk, modifiers, press, press && key->isAutoRepeat());
        return true;
    }

private:
    HWND window_;
    bool takeReturn_;
};

// The user changed a text field to `text`: refused (back to the last
// accepted text, a beep) or queued. Answers the text the field keeps.
bool TextTyped(HWND window, Entry& e, const QString& text, int cursor, QString* shown) {
    std::string sjis;
    if (!CheckTypedText(window, text.toStdU16String(), &sjis)) {
        *shown = e.accepted;
        MessageBeep(static_cast<UINT>(-1));
        return false;
    }
    *shown = ToQt(sjis);  // an upper-case edit raised its letters
    e.accepted = *shown;
    e.acceptedCursor = cursor;
    ControlInput in;
    in.kind = ControlInput::Kind::kType;
    in.text = sjis;
    in.index = ByteOffset(*shown, cursor);
    PostControlInput(window, in);
    return true;
}

// A one-line field (an edit, a combo box's): what the user types is
// checked and queued, or refused and taken back.
void WatchTyping(HWND window, QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [window, edit](const QString& text) {
        Entry& e = Entries()[window];
        const int cursor = edit->cursorPosition();
        QString shown;
        const bool taken = TextTyped(window, e, text, cursor, &shown);
        if (shown == text) return;
        const QSignalBlocker block(edit);
        edit->setText(shown);
        edit->setCursorPosition(taken ? cursor : e.acceptedCursor);
    });
}

QWidget* MakeEdit(HWND window, UINT style) {
    if ((style & ES_MULTILINE) != 0) {
        auto* edit = new QPlainTextEdit;
        edit->setVerticalScrollBarPolicy((style & WS_VSCROLL) != 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy((style & WS_HSCROLL) != 0 ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode((style & (WS_HSCROLL | ES_AUTOHSCROLL)) != 0 ? QPlainTextEdit::NoWrap
                                                                           : QPlainTextEdit::WidgetWidth);
        QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [window, edit] {
            Entry& e = Entries()[window];
            const int cursor = edit->textCursor().position();
            QString shown;
            const bool taken = TextTyped(window, e, edit->toPlainText(), cursor, &shown);
            if (shown == edit->toPlainText()) return;
            const QSignalBlocker block(edit);
            edit->setPlainText(shown);
            QTextCursor c = edit->textCursor();
            c.setPosition(std::min(taken ? cursor : e.acceptedCursor, static_cast<int>(shown.size())));
            edit->setTextCursor(c);
        });
        return edit;
    }
    auto* edit = new QLineEdit;
    if ((style & ES_PASSWORD) != 0) edit->setEchoMode(QLineEdit::Password);
    if ((style & ES_CENTER) != 0) edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if ((style & ES_RIGHT) != 0) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WatchTyping(window, edit);
    QObject::connect(edit, &QLineEdit::selectionChanged, edit, [window, edit] {
        // The user's selection, for EM_GETSEL (the text is the layer's).
        if (HasPendingControlInput(window) || !edit->hasFocus()) return;
        const QString text = edit->text();
        const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
        ::SendMessage(window, EM_SETSEL, static_cast<WPARAM>(ByteOffset(text, start)), ByteOffset(text, end));
    });
    return edit;
}

// A check box or radio button takes a click anywhere in its window, as the
// program lays it out, not only on its mark and text: the template's boxes
// are often much wider than their text, and Qt would drop a click in the
// empty rest without telling anyone.
template <class Button>
class WholeWindowButton : public Button {
protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

QWidget* MakeButton(HWND window, UINT style) {
    QAbstractButton* button = nullptr;
    const UINT type = style & BS_TYPEMASK;
    if (type == BS_GROUPBOX) {
        auto* box = new QGroupBox;
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    if ((style & BS_PUSHLIKE) != 0 || type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) {
        auto* push = new QPushButton;
        push->setAutoDefault(false);
        push->setCheckable((style & BS_PUSHLIKE) != 0);
        button = push;
    } else if (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        auto* radio = new WholeWindowButton<QRadioButton>;
        radio->setAutoExclusive(false);  // the layer keeps the groups
        button = radio;
    } else {
        auto* box = new WholeWindowButton<QCheckBox>;
        box->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        button = box;
    }
    if ((style & BS_LEFTTEXT) != 0) button->setLayoutDirection(Qt::RightToLeft);
    QObject::connect(button, &QAbstractButton::clicked, button, [window, button] {
        // Qt changed its own check; the layer's state decides what shows.
        if (const ControlState* s = FindControlState(window)) {
            const QSignalBlocker block(button);
            if (auto* box = qobject_cast<QCheckBox*>(button)) {
                box->setCheckState(s->check == 2 ? Qt::PartiallyChecked : s->check != 0 ? Qt::Checked : Qt::Unchecked);
            } else if (button->isCheckable()) {
                button->setChecked(s->check != 0);
            }
        }
        PostControlInput(window, Input(ControlInput::Kind::kClick));
    });
    return button;
}

QWidget* MakeStatic(UINT style) {
    switch (style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_LEFTNOWORDWRAP: break;
        default: return nullptr;  // drawn by the layer
    }
    auto* label = new QLabel;
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment vertical = (style & SS_CENTERVERT) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
    switch (style & SS_TYPEMASK) {
        case SS_CENTER: label->setAlignment(Qt::AlignHCenter | vertical); break;
        case SS_RIGHT: label->setAlignment(Qt::AlignRight | vertical); break;
        default: label->setAlignment(Qt::AlignLeft | vertical); break;
    }
    label->setWordWrap((style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP);
    // The label fills its control and asks nothing of its text's size: a
    // long text is cut at the control's sides, it never widens it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    return label;
}

// A combo box fills its control window, whose size the program gives; its
// minimum and its height come from the font. Qt's preferred size measures
// every item's text besides (the pen bar's layer list holds 256, each
// shaped with the Japanese fallback font, at the first paint), and decides
// nothing here: the box takes its window's width however wide its items
// are, and its drop-down list still takes the widest item's.
class CFittedCombo : public QComboBox {
public:
    QSize sizeHint() const override { return minimumSizeHint(); }
};

QWidget* MakeCombo(HWND window, UINT style) {
    auto* combo = new CFittedCombo;
    combo->setEditable((style & 3) != CBS_DROPDOWNLIST);
    combo->setInsertPolicy(QComboBox::NoInsert);
    QObject::connect(combo, QOverload<int>::of(&QComboBox::activated), combo, [window](int index) {
        PostControlInput(window, Input(ControlInput::Kind::kSelect, index));
    });
    if (QLineEdit* edit = combo->lineEdit()) WatchTyping(window, edit);
    return combo;
}

QWidget* MakeList(HWND window, UINT style) {
    auto* list = new QListWidget;
    list->setSelectionMode((style & LBS_MULTIPLESEL) != 0   ? QAbstractItemView::MultiSelection
                           : (style & LBS_EXTENDEDSEL) != 0 ? QAbstractItemView::ExtendedSelection
                                                            : QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy((style & WS_VSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) != 0 ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    const bool multiple = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [window, list, multiple] {
        if (!multiple) {
            if (list->currentRow() >= 0) PostControlInput(window, Input(ControlInput::Kind::kSelect, list->currentRow()));
            return;
        }
        ControlInput in = Input(ControlInput::Kind::kSelectSet, list->currentRow());
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->isSelected()) in.items.push_back(i);
        }
        PostControlInput(window, in);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [window, list](QListWidgetItem* item) {
        PostControlInput(window, Input(ControlInput::Kind::kDoubleClick, list->row(item)));
    });
    return list;
}

QWidget* MakeTrackBar(HWND window, UINT style) {
    const bool vertical = (style & TBS_VERT) != 0;
    auto* slider = new QSlider(vertical ? Qt::Vertical : Qt::Horizontal);
    // The lowest position is at the top of a vertical bar.
    slider->setInvertedAppearance(vertical);
    slider->setInvertedControls(vertical);
    slider->setTickPosition((style & TBS_AUTOTICKS) != 0 ? QSlider::TicksBelow : QSlider::NoTicks);
    slider->setTracking(true);
    QObject::connect(slider, &QSlider::sliderMoved, slider, [window](int pos) {
        PostControlInput(window, Input(ControlInput::Kind::kTrack, pos));
    });
    QObject::connect(slider, &QSlider::sliderReleased, slider, [window, slider] {
        ControlInput in = Input(ControlInput::Kind::kTrack, slider->value());
        in.done = true;
        PostControlInput(window, in);
    });
    QObject::connect(slider, &QSlider::actionTriggered, slider, [window](int action) {
        UINT code = 0;
        switch (action) {
            case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
            case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
            case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
            case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
            case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
            case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
            default: return;  // drags come through sliderMoved
        }
        PostControlInput(window, Input(ControlInput::Kind::kScroll, static_cast<int>(code)));
    });
    return slider;
}

QWidget* MakeUpDown(HWND window, UINT style) {
    const bool horizontal = (style & UDS_HORZ) != 0;
    auto* pair = new QWidget;
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(pair))
                                    : static_cast<QBoxLayout*>(new QVBoxLayout(pair));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Up (or right) first for a vertical pair, left first for a horizontal one.
    const Qt::ArrowType arrows[2] = {horizontal ? Qt::LeftArrow : Qt::UpArrow,
                                     horizontal ? Qt::RightArrow : Qt::DownArrow};
    for (Qt::ArrowType arrow : arrows) {
        auto* button = new QToolButton(pair);
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setObjectName(arrow == Qt::UpArrow || arrow == Qt::RightArrow ? QStringLiteral("up")
                                                                               : QStringLiteral("down"));
        const int step = arrow == Qt::UpArrow || arrow == Qt::RightArrow ? 1 : -1;
        QObject::connect(button, &QToolButton::clicked, button, [window, step] {
            PostControlInput(window, Input(ControlInput::Kind::kArrow, step));
        });
        layout->addWidget(button);
    }
    return pair;
}

QWidget* MakeProgress() {
    auto* bar = new QProgressBar;
    bar->setTextVisible(false);
    return bar;
}

// ---------------------------------------------------------------------------
// Showing the state.

// A read-only edit lies on its window's face, as the window system draws
// it, so that the user sees which fields take no keys; an editable one
// takes its window's colours as they come.
void ShowReadOnly(QWidget* edit, bool readOnly) {
    const QWidget* window = edit->parentWidget();
    if (window == nullptr) return;
    if (!readOnly) {
        if (edit->testAttribute(Qt::WA_SetPalette)) edit->setPalette(QPalette());
        return;
    }
    QPalette palette;
    const QPalette given = window->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, given.color(group, QPalette::Window));
    }
    if (!edit->testAttribute(Qt::WA_SetPalette) || edit->palette().color(QPalette::Base) != palette.color(QPalette::Base)) {
        edit->setPalette(palette);
    }
}

void SyncEdit(HWND window, const ControlState& s, Entry& e) {
    const std::string sjis = WindowText(window);
    const QString text = ToQt(sjis);
    const bool pending = HasPendingControlInput(window);
    const int start = Utf16Index(sjis, s.selStart);
    const int end = Utf16Index(sjis, s.selEnd);
    if (auto* edit = qobject_cast<QLineEdit*>(e.widget.data())) {
        edit->setReadOnly(s.readOnly);
        ShowReadOnly(edit, s.readOnly);
        if (pending) return;
        if (edit->text() != text) edit->setText(text);
        if (end > start) {
            edit->setSelection(start, end - start);
        } else {
            edit->setCursorPosition(start);
        }
        e.accepted = text;
        e.acceptedCursor = edit->cursorPosition();
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(e.widget.data())) {
        lines->setReadOnly(s.readOnly);
        ShowReadOnly(lines, s.readOnly);
        if (pending) return;
        if (lines->toPlainText() != text) lines->setPlainText(text);
        QTextCursor c = lines->textCursor();
        c.setPosition(std::min(start, static_cast<int>(text.size())));
        c.setPosition(std::min(end, static_cast<int>(text.size())), QTextCursor::KeepAnchor);
        lines->setTextCursor(c);
        if (s.scrollCaret) lines->ensureCursorVisible();
        e.accepted = text;
        e.acceptedCursor = c.position();
    }
}

void SyncButton(HWND window, const ControlState& s, QWidget* widget) {
    const QString text = FromSjis(WindowText(window).c_str());
    if (auto* box = qobject_cast<QGroupBox*>(widget)) {
        box->setTitle(WithoutMnemonic(text));
        return;
    }
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button == nullptr) return;
    if (button->text() != text) button->setText(text);
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setDefault((s.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    if (auto* box = qobject_cast<QCheckBox*>(button)) {
        box->setCheckState(s.check == 2 ? Qt::PartiallyChecked : s.check != 0 ? Qt::Checked : Qt::Unchecked);
    } else {
        button->setCheckable(button->isCheckable() || qobject_cast<QRadioButton*>(button) != nullptr);
        if (button->isCheckable()) button->setChecked(s.check != 0);
    }
}

// Brings the items of a list's or combo box's widget to the control's
// state, `e` holding what the widget was last given. The layer tells of
// every item added or removed, so a widget one change behind takes that one
// item: a list filled one AddString at a time costs each item once, not a
// comparison of every item before it. Otherwise only the items after the
// part both share change, and a widget whose count no longer matches is
// filled anew.
template <typename Widget, typename RemoveAt>
void SyncItems(Widget* widget, const ControlState& s, Entry* e, RemoveAt removeAt) {
    std::vector<std::string>& shown = e->items;
    const std::vector<std::string>& items = s.items;
    const bool followed = e->itemsFollowed && static_cast<size_t>(widget->count()) == shown.size();
    const bool oneBehind = followed && e->itemChanges + 1 == s.itemChanges;
    if (followed && e->itemChanges == s.itemChanges) return;
    e->itemsFollowed = true;
    e->itemChanges = s.itemChanges;
    const size_t at = static_cast<size_t>(std::max(0, s.lastItemChange));
    if (oneBehind && items.size() == shown.size() + 1 && at < items.size()) {
        widget->insertItem(static_cast<int>(at), ToQt(items[at]));
        shown.insert(shown.begin() + static_cast<std::ptrdiff_t>(at), items[at]);
        return;
    }
    if (oneBehind && items.size() + 1 == shown.size() && at < shown.size()) {
        removeAt(widget, static_cast<int>(at));
        shown.erase(shown.begin() + static_cast<std::ptrdiff_t>(at));
        return;
    }
    size_t same = 0;
    if (static_cast<size_t>(widget->count()) == shown.size()) {
        const size_t both = std::min(items.size(), shown.size());
        while (same < both && items[same] == shown[same]) ++same;
    }
    if (same == items.size() && same == shown.size()) return;
    if (same == 0) {
        widget->clear();
    } else {
        while (static_cast<size_t>(widget->count()) > same) removeAt(widget, widget->count() - 1);
    }
    for (size_t i = same; i < items.size(); ++i) widget->addItem(ToQt(items[i]));
    shown.resize(same);
    shown.insert(shown.end(), items.begin() + static_cast<std::ptrdiff_t>(same), items.end());
}

// Whether the box's list is open. Qt makes the list's popup the first time
// it is asked for it (view()), most of a millisecond for each box, which a
// box never opened (the pen bar's six at the start) does without: a box that
// has no popup yet shows none.
bool ListShown(QComboBox* combo) {
    for (const QObject* child : combo->children()) {
        if (child->inherits("QComboBoxPrivateContainer")) return combo->view()->isVisible();
    }
    return false;
}

// What a box that holds only what it shows holds: the chosen item, or no
// item when none is chosen.
void ShowChosenOnly(QComboBox* combo, const ControlState& s, Entry* e) {
    const bool chosen = s.current >= 0 && static_cast<size_t>(s.current) < s.items.size();
    if (!chosen) {
        if (combo->count() != 0) combo->clear();
    } else if (const QString text = ToQt(s.items[static_cast<size_t>(s.current)]);
               combo->count() != 1 || combo->itemText(0) != text) {
        combo->clear();
        combo->addItem(text);
    }
    // The whole list is brought in afresh when it is wanted.
    e->items.clear();
    e->itemsFollowed = false;
    combo->setCurrentIndex(chosen ? 0 : -1);
}

void SyncCombo(HWND window, const ControlState& s, Entry& e) {
    auto* combo = qobject_cast<QComboBox*>(e.widget.data());
    if (combo == nullptr) return;
    if (e.itemsOnOpen && s.droppedDown) {
        // The item it showed is not one it follows.
        e.itemsOnOpen = false;
        combo->clear();
    }
    if (e.itemsOnOpen) {
        ShowChosenOnly(combo, s, &e);
    } else {
        SyncItems(combo, s, &e, [](QComboBox* w, int i) { w->removeItem(i); });
        combo->setCurrentIndex(s.current);
    }
    // The list's room below the field, in rows.
    const int row = std::max(1, combo->fontMetrics().height() + 2);
    combo->setMaxVisibleItems(std::max(1, (s.droppedHeight - kComboClosedHeight) / row));
    if (QLineEdit* edit = combo->lineEdit(); edit != nullptr && !HasPendingControlInput(window)) {
        const QString text = ToQt(WindowText(window));
        if (edit->text() != text) edit->setText(text);
        e.accepted = text;
        e.acceptedCursor = edit->cursorPosition();
    }
    if (s.droppedDown != ListShown(combo)) {
        if (s.droppedDown) {
            combo->showPopup();
        } else {
            combo->hidePopup();
        }
    }
}

void SyncList(const ControlState& s, Entry& e) {
    auto* list = qobject_cast<QListWidget*>(e.widget.data());
    if (list == nullptr) return;
    SyncItems(list, s, &e, [](QListWidget* w, int i) { delete w->takeItem(i); });
    if (s.caret >= 0 && s.caret < list->count()) list->setCurrentRow(s.caret, QItemSelectionModel::NoUpdate);
    // Only the rows whose selection changed: each change is a change of the
    // view's selection, and a list filled row by row passes here each time.
    for (int i = 0; i < list->count(); ++i) {
        QListWidgetItem* row = list->item(i);
        const bool selected = s.selected[static_cast<size_t>(i)];
        if (row->isSelected() != selected) row->setSelected(selected);
    }
}

void SyncRange(const ControlState& s, QWidget* widget) {
    if (auto* slider = qobject_cast<QSlider*>(widget)) {
        slider->setRange(s.low, std::max(s.low, s.high));
        slider->setPageStep(std::max(1, (s.high - s.low) / 5));
        slider->setValue(s.pos);
    } else if (auto* bar = qobject_cast<QProgressBar*>(widget)) {
        // An empty range shows an empty bar (Qt would show a busy one).
        if (s.high <= s.low) {
            bar->setRange(0, 1);
            bar->setValue(0);
        } else {
            bar->setRange(s.low, s.high);
            bar->setValue(s.pos);
        }
    }
}

class CQtControlMirror : public CControlMirror {
public:
    void ControlChanged(HWND window) override {
        auto it = Entries().find(window);
        const ControlState* s = FindControlState(window);
        if (it == Entries().end() || s == nullptr) return;
        Entry& e = it->second;
        if (e.widget == nullptr) return;
        const QSignalBlocker block(e.widget);
        switch (s->kind) {
            case WindowKind::kEdit: SyncEdit(window, *s, e); break;
            case WindowKind::kButton: SyncButton(window, *s, e.widget); break;
            case WindowKind::kStatic:
                if (auto* label = qobject_cast<QLabel*>(e.widget.data())) {
                    if (const WindowInfo* info = FindWindowInfo(window)) label->setText(StaticTextShown(*info));
                }
                break;
            case WindowKind::kComboBox: SyncCombo(window, *s, e); break;
            case WindowKind::kListBox: SyncList(*s, e); break;
            default: SyncRange(*s, e.widget); break;
        }
    }
};

CQtControlMirror& Mirror() {
    static CQtControlMirror mirror;
    return mirror;
}

// A box holding only what it shows takes all its items.
void BringAllItems(HWND window) {
    auto it = Entries().find(window);
    if (it == Entries().end() || !it->second.itemsOnOpen) return;
    it->second.itemsOnOpen = false;
    // The item it showed is not one it follows.
    if (auto* combo = qobject_cast<QComboBox*>(it->second.widget.data())) {
        const QSignalBlocker block(combo);
        combo->clear();
    }
    Mirror().ControlChanged(window);
}

// Before a click, the wheel or a key reaches such a box (each opens its
// list or moves its choice among the items), it takes them all.
class CItemsWhenWanted : public QObject {
public:
    CItemsWhenWanted(HWND window, QObject* parent) : QObject(parent), window_(window) {}
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::InputMethod: BringAllItems(window_); break;
            default: break;
        }
        return false;
    }

private:
    HWND window_;
};

// A drop-down list (no field to type in) on a bar.
bool ListOnABar(const WindowInfo& info) {
    if (info.kind != WindowKind::kComboBox || (info.style & 3) != CBS_DROPDOWNLIST) return false;
    const WindowInfo* parent = FindWindowInfo(info.parent);
    return parent != nullptr && parent->kind == WindowKind::kControlBar;
}

// Where a control lies among its siblings: group boxes and the statics the
// layer draws at the bottom, static texts above them (a label inside a group
// box shows), every other control on top, so that a label reaching down to
// a whole line of its font covers none of them. Within a level, creation
// order.
const char* const kStackLevel = "korvoStackLevel";

int StackLevelOf(const QObject* widget) {
    const QVariant level = widget->property(kStackLevel);
    return level.isValid() ? level.toInt() : 2;
}

void Stack(QWidget* widget, int level) {
    widget->setProperty(kStackLevel, level);
    QWidget* parent = widget->parentWidget();
    if (parent == nullptr) return;
    for (QObject* sibling : parent->children()) {  // bottom first
        auto* w = qobject_cast<QWidget*>(sibling);
        if (w != nullptr && w != widget && !w->isWindow() && StackLevelOf(w) > level) {
            widget->stackUnder(w);
            return;
        }
    }
    widget->raise();
}

// A static's or group box's window widget paints nothing of its own (no
// copy of the dialog's pixels): what lies below shows through around the
// label's glyphs and the group box's frame.
class CSeeThrough : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::Paint; }
};

}  // namespace

QString WithoutMnemonic(const QString& text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

QString StaticTextShown(const WindowInfo& info) {
    const QString text = ToQt(info.text);
    return (info.style & SS_NOPREFIX) != 0 ? text : WithoutMnemonic(text);
}

NativeWindow MakeControlWindow(const WindowInfo& info, const NativeWindow* parent) {
    NativeWindow n = MakePlainWindow(info, parent);
    CWindowWidget* client = n.client;
    const HWND window = info.hwnd;
    QWidget* inner = nullptr;
    switch (info.kind) {
        case WindowKind::kEdit: inner = MakeEdit(window, info.style); break;
        case WindowKind::kButton: inner = MakeButton(window, info.style); break;
        case WindowKind::kStatic: inner = MakeStatic(info.style); break;
        case WindowKind::kComboBox: inner = MakeCombo(window, info.style); break;
        case WindowKind::kListBox: inner = MakeList(window, info.style); break;
        case WindowKind::kTrackBar: inner = MakeTrackBar(window, info.style); break;
        case WindowKind::kUpDown: inner = MakeUpDown(window, info.style); break;
        case WindowKind::kProgress: inner = MakeProgress(); break;
        default: break;
    }
    if (info.kind == WindowKind::kStatic || qobject_cast<QGroupBox*>(inner) != nullptr) {
        // A static (text, frame, rectangle, picture) or group box: clicks go
        // to the dialog, and it lies below the controls it surrounds, also
        // those that come after it in the template; a static text lies above
        // the group box around it.
        client->setAttribute(Qt::WA_TransparentForMouseEvents);
        client->setFocusPolicy(Qt::NoFocus);
        client->setAttribute(Qt::WA_OpaquePaintEvent, false);
        client->installEventFilter(new CSeeThrough(client));
        Stack(client, qobject_cast<QLabel*>(inner) != nullptr ? 1 : 0);
    }
    if (inner == nullptr) return n;
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(inner);
    if (inner->testAttribute(Qt::WA_TransparentForMouseEvents)) {
        client->setAttribute(Qt::WA_TransparentForMouseEvents);
        client->setFocusPolicy(Qt::NoFocus);
    } else if (info.kind != WindowKind::kUpDown) {
        client->setFocusProxy(inner);
        inner->installEventFilter(new CFocusFilter(window, inner));
        // Tab moves through the dialog's tab stops, not Qt's focus chain.
        const bool takeReturn = info.kind == WindowKind::kEdit && (info.style & ES_MULTILINE) != 0 &&
                                (info.style & ES_WANTRETURN) == 0;
        auto* keys = new CDialogKeyFilter(window, takeReturn, inner);
        inner->installEventFilter(keys);
        if (auto* combo = qobject_cast<QComboBox*>(inner); combo != nullptr && combo->lineEdit() != nullptr) {
            combo->lineEdit()->installEventFilter(keys);
        }
    }
    Entries()[window] = Entry{};
    Entries()[window].widget = inner;
    if (ListOnABar(info)) {
        Entries()[window].itemsOnOpen = true;
        inner->installEventFilter(new CItemsWhenWanted(window, inner));
    }
    return n;
}

void InstallControls() { SetControlMirror(&Mirror()); }

void RemoveControls() {
    SetControlMirror(nullptr);
    Entries().clear();
}

}  // namespace qtwnd
