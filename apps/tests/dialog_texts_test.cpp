// Every dialog template of every program, laid out offscreen by the window
// layer in the fonts users get: each text a template gives a static, a push
// button, a check box, a radio button or a group box shows whole in its
// control (condensed where the layer condenses it), and no control lies
// over another's text. Texts a dialog fills in at run time are its own
// tests' business.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/resource.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "qt_test_app.h"

extern const ResourceModule korvo_resources;
extern const ResourceModule korvo_bitmaps;
extern const ResourceModule korvo_dialogs_a;
extern const ResourceModule korvo_dialogs_b;
extern const ResourceModule plotdrv_resources;
extern const ResourceModule libmanager_resources;
extern const ResourceModule libmanager_core_resources;
extern const ResourceModule zemmail_resources;
extern const ResourceModule setup_resources;

namespace {

struct Program {
    const char* name;
    std::vector<const ResourceModule*> modules;
};

const std::vector<Program>& Programs() {
    static const std::vector<Program> programs = {
        {"korvo", {&korvo_resources, &korvo_bitmaps, &korvo_dialogs_a, &korvo_dialogs_b}},
        {"plotdrv", {&plotdrv_resources}},
        {"libmanager", {&libmanager_resources, &libmanager_core_resources}},
        {"zemmail", {&zemmail_resources}},
        {"setup", {&setup_resources}},
    };
    return programs;
}

QString Utf(const char* sjis) {
    std::u16string text;
    if (sjis == nullptr || !SjisToUtf16(sjis, &text)) return QString();
    return QString::fromStdU16String(text);
}

QString WithoutMnemonic(QString text) { return text.remove(u'&'); }

bool HoldsOthers(DialogItemKind kind) {
    return kind == DialogItemKind::kGroupBox || kind == DialogItemKind::kFrame || kind == DialogItemKind::kTab;
}

// One control of a built dialog as the layer laid it out, in pixels of the
// dialog's client area: its widget's rectangle and, for a control that
// shows a text of its own, where the glyphs of that text lie.
struct Laid {
    const ResDialogItem* item = nullptr;
    QRect rect;
    QRect ink;  // empty without a text
    int over = 0;  // pixels the text needs beyond its room
};

// The glyphs of `text` laid out in `box` with `flags`, without the line's
// empty space above and below them.
QRect InkOf(const QFont& font, const QRect& box, int flags, const QString& text) {
    const QFontMetrics metrics(font);
    const QRect lines = metrics.boundingRect(box, flags, text);
    QRect tight;
    for (const QString& line : text.split(u'\n')) {
        if (!line.isEmpty()) tight = tight.united(metrics.tightBoundingRect(line));
    }
    if (tight.isEmpty()) return QRect();
    // Relative to the baseline: above the first line's and below the last's.
    const int top = lines.top() + metrics.ascent() + tight.top();
    const int bottom = lines.bottom() - metrics.descent() + tight.bottom();
    return QRect(QPoint(lines.left(), top), QPoint(lines.right(), std::max(top, bottom)));
}

Laid LayOut(const ResDialogItem& item, QWidget* window, QWidget* dialog) {
    Laid laid;
    laid.item = &item;
    laid.rect = QRect(window->mapTo(dialog, QPoint(0, 0)), window->size());
    // A combo box shows its closed field only, not the height it drops to.
    if (auto* combo = window->findChild<QComboBox*>()) {
        laid.rect = QRect(combo->mapTo(dialog, QPoint(0, 0)), combo->size());
    }
    if (item.text == nullptr || item.text[0] == '\0') return laid;
    const QPoint origin = laid.rect.topLeft();
    if (auto* label = window->findChild<QLabel*>()) {
        const QString text = label->text();
        if (text.isEmpty()) return laid;
        const QRect box = label->contentsRect();
        const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QFontMetrics metrics(label->font());
        const QFontMetricsF exact(label->font());
        const QStringList lines = text.split(u'\n');
        // Only glyphs can be cut: a left-aligned line needs the room up to
        // its last glyph's ink (a full-width comma is mostly space).
        const bool left = (label->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
        qreal widest = 0;
        for (const QString& line : lines) {
            const qreal advance = exact.horizontalAdvance(line);
            widest = std::max(widest, left && !line.isEmpty()
                                          ? std::min<qreal>(metrics.tightBoundingRect(line).right() + 1, advance)
                                          : advance);
        }
        const int wide = std::max(0, static_cast<int>(std::ceil(widest - box.width() - 0.5)));
        if (label->wordWrap() && wide > 0) {
            // Broken into lines, as many as its height holds.
            const QRect need = metrics.boundingRect(box, flags, text);
            const bool broken = need.height() > static_cast<int>(lines.size()) * metrics.lineSpacing();
            laid.over = std::max({0, need.height() - box.height(), broken ? need.width() - box.width() : 0});
        } else {
            laid.over = std::max(wide, static_cast<int>(lines.size()) * metrics.lineSpacing() - metrics.leading() -
                                           box.height());
        }
        laid.ink = InkOf(label->font(), box, flags, text).intersected(box).translated(origin);
        return laid;
    }
    if (auto* group = window->findChild<QGroupBox*>()) {
        const QString title = group->title();
        if (title.isEmpty()) return laid;
        const QFontMetrics metrics(group->font());
        // The title's inset, a few pixels a side.
        laid.over = std::max(0, metrics.size(Qt::TextShowMnemonic, title).width() + 8 - group->width());
        laid.ink = InkOf(group->font(), QRect(QPoint(4, 0), group->size()), Qt::AlignLeft | Qt::AlignTop,
                         WithoutMnemonic(title))
                       .translated(origin);
        return laid;
    }
    if (auto* button = window->findChild<QAbstractButton*>()) {
        const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
        if (qobject_cast<QCheckBox*>(button) != nullptr || radio) {
            // Where the style paints the label beside its mark.
            QStyleOptionButton option;
            option.initFrom(button);
            option.rect = QRect(QPoint(0, 0), button->size());
            const int room = button->style()
                                 ->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents,
                                                  &option, button)
                                 .width();
            const qreal need = QFontMetricsF(button->font()).horizontalAdvance(button->text().remove(u'&'));
            laid.over = std::max(0, static_cast<int>(std::ceil(need - room - 0.5)));
        } else {
            // A push button's frame, two pixels a side.
            const QFontMetrics metrics(button->font());
            laid.over = std::max(0, metrics.size(Qt::TextShowMnemonic, button->text()).width() + 4 - button->width());
        }
        laid.ink = laid.rect;
    }
    return laid;
}

bool Overlap(const QRect& a, const QRect& b) { return !a.isEmpty() && !b.isEmpty() && a.intersects(b); }

std::string Describe(const ResDialog& d, const ResDialogItem& item) {
    return "dialog " + std::to_string(d.id) + " item " + std::to_string(&item - d.items + 1) + " (control " +
           std::to_string(item.id) + ") \"" + Utf(item.text).toStdString() + "\"";
}

class DialogTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        QCursor::setPos(QPoint(-1000, -1000));
        layer = std::make_unique<CQtWindowLayer>();
    }
    void TearDown() override { layer.reset(); }

    // What is wrong with the texts of every template of `program`, a line
    // each; empty when every text shows whole.
    static std::string Faults(const Program& program, int* built) {
        for (const ResourceModule* m : program.modules) RegisterResourceModule(m);
        CWnd host;  // child templates (forms, pages) are made inside it
        EXPECT_TRUE(host.Create(nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
        std::string faults;
        for (const ResourceModule* module : program.modules) {
            for (uint32_t n = 0; n < module->dialogCount; ++n) {
                const ResDialog& d = module->dialogs[n];
                CDialog dialog;
                if (!dialog.Create(d.id, (d.style & WS_CHILD) != 0 ? &host : nullptr)) {
                    faults += "dialog " + std::to_string(d.id) + " cannot be built\n";
                    continue;
                }
                ++*built;
                dialog.ShowWindow(SW_SHOW);
                for (int i = 0; i < 5; ++i) CheckMessage();
                faults += FaultsOf(d, dialog);
                if (const char* shots = std::getenv("DIALOG_SHOTS")) {
                    CQtWindowLayer::Widget(dialog.GetSafeHwnd())->grab().save(QString::fromUtf8(shots) + "/" + QString::number(d.id) + ".png");
                }
                dialog.DestroyWindow();
            }
        }
        host.DestroyWindow();
        for (const ResourceModule* m : program.modules) UnregisterResourceModule(m);
        return faults;
    }

    static std::string FaultsOf(const ResDialog& d, CDialog& dialog) {
        const std::vector<HWND> children = GetChildWindows(dialog.GetSafeHwnd());
        QWidget* surface = CQtWindowLayer::Widget(dialog.GetSafeHwnd());
        if (surface == nullptr || children.size() != d.count) {
            return "dialog " + std::to_string(d.id) + " not laid out\n";
        }
        std::vector<Laid> laid;
        for (uint32_t i = 0; i < d.count; ++i) {
            QWidget* window = CQtWindowLayer::Widget(children[i]);
            laid.push_back(window != nullptr ? LayOut(d.items[i], window, surface) : Laid{&d.items[i], {}, {}, 0});
        }
        std::string faults;
        for (size_t i = 0; i < laid.size(); ++i) {
            const Laid& a = laid[i];
            if (a.over > 0) faults += Describe(d, *a.item) + " needs " + std::to_string(a.over) + " more pixels\n";
            if (a.ink.isEmpty()) continue;
            for (size_t j = 0; j < laid.size(); ++j) {
                const Laid& b = laid[j];
                if (i == j || HoldsOthers(b.item->kind)) continue;
                // Two controls with texts of their own are told once.
                if (j < i && !b.ink.isEmpty() && !HoldsOthers(a.item->kind)) continue;
                // Another text's glyphs where two statics meet; any other
                // control covers its whole rectangle.
                // A label's glyph that touches the edge of a control above
                // or below it reads as lying under it: a row of clear pixels
                // is kept above and below the glyphs (a group box's title
                // sits on its frame by design).
                const bool text = b.item->kind == DialogItemKind::kStatic;
                const int row = a.item->kind == DialogItemKind::kStatic ? 1 : 0;
                const QRect clear = a.ink.adjusted(0, -row, 0, row);
                if (Overlap(clear, text ? b.ink : b.rect)) {
                    const QRect under = clear.intersected(text ? b.ink : b.rect);
                    faults += Describe(d, *a.item) + " lies under control " + std::to_string(b.item->id) + " (" +
                              std::to_string(under.width()) + "x" + std::to_string(under.height()) + " px at " +
                              std::to_string(under.x()) + "," + std::to_string(under.y()) + ")\n";
                }
            }
        }
        return faults;
    }

    std::unique_ptr<CQtWindowLayer> layer;
};

TEST_F(DialogTextsTest, EveryTemplateTextShowsWholeAndUncovered) {
    QFont face(QStringLiteral("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    ASSERT_EQ(QFontInfo(face).family(), QStringLiteral("Noto Sans CJK JP"))
        << "the font alias is not in effect: set FONTCONFIG_FILE=<build>/fontconfig/fonts.conf";
    for (const Program& program : Programs()) {
        SCOPED_TRACE(program.name);
        int built = 0;
        const std::string faults = Faults(program, &built);
        if (const char* list = std::getenv("DIALOG_FAULTS")) {
            FILE* out = std::fopen((std::string(list) + "." + program.name).c_str(), "w");
            if (out != nullptr) {
                std::fputs(faults.c_str(), out);
                std::fclose(out);
            }
        }
        EXPECT_TRUE(faults.empty()) << faults;
        EXPECT_GT(built, 0);
    }
}

}  // namespace
