// Dialogs on Qt: a dialog is a window widget with the template's font; a
// popup dialog sits above its owner (the main frame when it has none), so
// it has no taskbar entry of its own, and a modal one blocks the program's
// other windows. The colours OnCtlColor gives a control become its palette.
#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPalette>
#include <QStringList>

#include <algorithm>

#include "platform/dialog.h"
#include "qt_widgets.h"

namespace qtwnd {
namespace {

Qt::WindowFlags FlagsOf(UINT style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if ((style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if ((style & WS_MINIMIZEBOX) != 0) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

class CQtDialogObserver : public CDialogObserver {
public:
    void DialogModal(HWND dialog, bool modal) override {
        NativeWindow* n = NativeOf(dialog);
        if (n == nullptr || n->outer == nullptr || !n->outer->isWindow()) return;
        // Qt takes a change of modality only while the window is hidden.
        const bool shown = n->outer->isVisible();
        if (shown) n->outer->hide();
        n->outer->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
        if (shown) n->outer->show();
    }
    void ControlColoursChanged(HWND control) override {
        NativeWindow* n = NativeOf(control);
        const ControlColours* colours = FindControlColours(control);
        if (n == nullptr || n->outer == nullptr || colours == nullptr) return;
        const WindowInfo* info = FindWindowInfo(control);
        if (info != nullptr && info->kind == WindowKind::kDialog) {
            n->outer->update();  // its surface holds the colour
            return;
        }
        if (!colours->custom) {
            n->outer->setPalette(QPalette());
            return;
        }
        QPalette palette = n->outer->palette();
        for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
            palette.setColor(role, ColourOf(colours->background));
        }
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
            palette.setColor(role, ColourOf(colours->text));
        }
        n->outer->setPalette(palette);
    }
};

CQtDialogObserver& Observer() {
    static CQtDialogObserver observer;
    return observer;
}

bool IsStaticText(const WindowInfo& info) {
    if (info.kind != WindowKind::kStatic) return false;
    const UINT type = info.style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP;
}

// A check box or radio button, drawn as Qt's, of a dialog.
bool IsMarkedButton(const WindowInfo& info) {
    if (info.kind != WindowKind::kButton || (info.style & BS_PUSHLIKE) != 0) return false;
    const UINT type = info.style & BS_TYPEMASK;
    return type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX;
}

// The template's proportional face sets kana and Latin narrower than the
// substitute's full-width glyphs, so a label that fits beside its mark in
// the template can run past the box's right side here. Up to a quarter
// too wide it is set condensed to fit (as static texts are); a label wider
// still was cut in any face and stays so.
void FitButtonLabel(const WindowInfo& info, QWidget* widget, const QRect& geometry) {
    auto* button = widget->findChild<QAbstractButton*>();
    if (button == nullptr) return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.rect = QRect(0, 0, geometry.width(), geometry.height());
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    const int room = button->style()
                         ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                          &option, button)
                         .width();
    const QString text = WithoutMnemonic(FromSjis(info.text.c_str()));
    const qreal need = QFontMetricsF(widget->font()).horizontalAdvance(text);
    // Only the stretch is the label's own: family and size follow the
    // dialog's font. The stretch need not narrow every glyph alike (those
    // of a fallback face less), so it is narrowed again, a few times at
    // most, until the label fits.
    QFont face;
    if (room > 0 && need > room && need * 4 <= room * 5) {
        int stretch = static_cast<int>(room * 100 / need);
        for (int i = 0; i < 4 && stretch > 1; ++i) {
            face.setStretch(stretch);
            const qreal now = QFontMetricsF(face.resolve(widget->font())).horizontalAdvance(text);
            if (now <= room) break;
            stretch = static_cast<int>(stretch * room / now);
        }
        face.setStretch(std::max(1, stretch));
    }
    if (button->font().stretch() != face.stretch() || button->font().resolveMask() != face.resolveMask()) {
        button->setFont(face);
    }
}

}  // namespace

NativeWindow MakeDialogWindow(const WindowInfo& info, const NativeWindow* parent) {
    NativeWindow n;
    if ((info.style & WS_CHILD) != 0) {
        n = MakePlainWindow(info, parent);
    } else {
        const NativeWindow* owner = NativeOf(DialogOwner(info.hwnd));
        QWidget* above = owner != nullptr && owner->outer != nullptr ? owner->outer->window() : nullptr;
        auto* w = new CWindowWidget(info.hwnd, above);
        w->setWindowFlags(FlagsOf(info.style));
        n = NativeWindow{w, w};
    }
    if (const ResDialog* t = DialogTemplateOf(info.hwnd)) {
        // Pixels, as the layout is: 9 points are 12 pixels, whatever the
        // screen's logical resolution.
        QFont font(FromSjis(t->face));
        font.setPixelSize(DialogFontPixels(t->points));
        n.client->setFont(font);
    }
    return n;
}

int DialogFontPixels(int points) { return (points * 4 + 1) / 3; }

void AdjustDialogControl(const WindowInfo& info, QWidget* widget, QRect* geometry) {
    if (widget == nullptr || (!IsStaticText(info) && !IsMarkedButton(info))) return;
    const WindowInfo* parent = FindWindowInfo(info.parent);
    if (parent == nullptr || parent->kind != WindowKind::kDialog) return;
    if (IsMarkedButton(info)) {
        FitButtonLabel(info, widget, *geometry);
        return;
    }
    // A static text never shows outside its sides, whatever its text: a
    // text too wide is cut there (a wrapping style breaks it into lines
    // first, and the lines past its height are cut). Only its height takes
    // the substitute font into account: the template measured its lines
    // in the dialog font's pixel size, the substitute's line is taller, so
    // the control reaches down to as many whole lines as the template gave
    // it room for, and no further.
    const QFontMetrics metrics(widget->font());
    const UINT type = info.style & SS_TYPEMASK;
    const int nominal = widget->font().pixelSize() > 0 ? widget->font().pixelSize() : metrics.height();
    const int lines = std::max(1, geometry->height() / nominal);
    // A text centred in its height is one line, as is a style without
    // wrapping.
    bool wraps = type != SS_LEFTNOWORDWRAP && ((info.style & SS_CENTERVERT) == 0 || lines >= 2);
    // The template's proportional face sets kana and Latin narrower than
    // the substitute's full-width glyphs: a text whose lines the template
    // broke itself, as many as its height holds, each at most a quarter
    // too wide in the substitute, is the width the template meant, so it
    // is set condensed to fit instead of wrapped or cut. A text wider still
    // ran past its rectangle in any face and is cut.
    // Only the stretch is the label's own: family and size follow the
    // dialog's font.
    QFont face;
    const QStringList own = StaticTextShown(info).split(u'\n');
    const QFontMetricsF exact(widget->font());
    qreal need = 0;
    for (const QString& part : own) need = std::max(need, exact.horizontalAdvance(part));
    const int room = geometry->width();
    if (own.size() <= lines && need * 4 <= room * 5) {
        wraps = false;
        if (need > room) face.setStretch(std::max(1, static_cast<int>(room * 100 / need)));
    }
    if (auto* label = widget->findChild<QLabel*>()) {
        label->setWordWrap(wraps);
        if (label->font().stretch() != face.stretch() || label->font().resolveMask() != face.resolveMask()) {
            label->setFont(face);
        }
    }
    // As tall as the font lays out that many lines.
    const QString sample = QStringList(lines, QStringLiteral("Ag")).join(u'\n');
    const int height = metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), 0, sample).height();
    if (height > geometry->height()) {
        if ((info.style & SS_CENTERVERT) != 0) geometry->translate(0, -(height - geometry->height()) / 2);
        geometry->setHeight(height);
    }
}

void InstallDialogs() { SetDialogObserver(&Observer()); }

void RemoveDialogs() { SetDialogObserver(nullptr); }

}  // namespace qtwnd
