// Every dialog template of korvo, built offscreen on Qt: ids unique, every
// control inside its dialog, no two controls overlapping unless one is a
// group box, a frame or a tab control (which hold others), every text in
// CP932, at most one default push button and it is the dialog's, and the
// tab order the template's; every text of a button, check box, radio
// button and group box fits its control. A dozen representative dialogs are compared
// with golden images in golden/ (how to make them anew: golden/README.md).
#include <gtest/gtest.h>

#include <QCursor>
#include <QDir>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "golden_image.h"
#include "korvo_resources.h"
#include "platform/dialog.h"
#include "platform/qt_window_layer.h"
#include "platform/sjis.h"
#include "platform/ui.h"
#include "qt_test_app.h"

namespace {

const ResourceModule* const kDialogModules[] = {&korvo_dialogs_a, &korvo_dialogs_b};

std::string Name(const ResDialog& d) { return "dialog " + std::to_string(d.id); }

bool IsCp932(const char* text) {
    std::u16string utf16;
    return text != nullptr && SjisToUtf16(text, &utf16);
}

// A control that holds others inside its rectangle.
bool HoldsOthers(DialogItemKind kind) {
    return kind == DialogItemKind::kGroupBox || kind == DialogItemKind::kFrame || kind == DialogItemKind::kTab;
}

class KorvoDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestApplication();
        // Earlier tests of the process leave the pointer where they last
        // moved it; a button shown under it would be painted hovered.
        QCursor::setPos(QPoint(-1000, -1000));
        layer = std::make_unique<CQtWindowLayer>();
        RegisterResourceModule(&korvo_resources);
        RegisterResourceModule(&korvo_bitmaps);
        for (const ResourceModule* m : kDialogModules) RegisterResourceModule(m);
        // Child templates (forms, pages) are made inside this window.
        ASSERT_TRUE(host.Create(nullptr, "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 900, 600), nullptr, 0));
    }
    void TearDown() override {
        host.DestroyWindow();
        for (const ResourceModule* m : kDialogModules) UnregisterResourceModule(m);
        UnregisterResourceModule(&korvo_bitmaps);
        UnregisterResourceModule(&korvo_resources);
        layer.reset();
    }
    static void Pump() {
        for (int i = 0; i < 5; ++i) CheckMessage();
    }
    // Makes the dialog modeless (inside the host when it is a child).
    bool Build(CDialog& dialog, const ResDialog& d) {
        return dialog.Create(d.id, (d.style & WS_CHILD) != 0 ? &host : nullptr) != FALSE;
    }
    // Makes and shows the dialog of template `id`; null when it cannot.
    const ResDialog* BuildShown(CDialog& dialog, uint32_t id) {
        const ResDialog* d = FindDialogResource(id);
        if (d == nullptr || !Build(dialog, *d)) return nullptr;
        dialog.ShowWindow(SW_SHOW);
        Pump();
        return d;
    }

    std::unique_ptr<CQtWindowLayer> layer;
    CWnd host;
};

TEST_F(KorvoDialogsTest, EveryTemplateIsSound) {
    std::set<uint32_t> ids;
    int built = 0;
    for (const ResourceModule* module : kDialogModules) {
        for (uint32_t n = 0; n < module->dialogCount; ++n) {
            const ResDialog& d = module->dialogs[n];
            SCOPED_TRACE(Name(d));
            EXPECT_TRUE(ids.insert(d.id).second) << "defined twice";
            EXPECT_TRUE(IsCp932(d.caption));
            EXPECT_TRUE(IsCp932(d.face));
            std::set<int> controlIds;
            std::vector<int> stops;  // template order
            int defaults = 0, defaultId = 0;
            for (uint32_t i = 0; i < d.count; ++i) {
                const ResDialogItem& item = d.items[i];
                EXPECT_TRUE(IsCp932(item.text)) << "control " << item.id;
                if (item.id != -1) {
                    EXPECT_TRUE(controlIds.insert(item.id).second) << "control " << item.id << " twice";
                }
                const bool shown = (item.style & WS_VISIBLE) != 0 && (item.style & WS_DISABLED) == 0;
                if ((item.style & WS_TABSTOP) != 0 && shown) stops.push_back(item.id);
                if (item.kind == DialogItemKind::kPushButton && (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
                    ++defaults;
                    defaultId = item.id;
                }
            }
            EXPECT_LE(defaults, 1);

            CDialog dialog;
            ASSERT_TRUE(Build(dialog, d));
            ++built;
            CRect client;
            dialog.GetClientRect(&client);
            EXPECT_EQ(client.Width(), DialogUnitsToPixels(d.cx, d.points));
            EXPECT_EQ(dialog.GetDefID(), defaultId);
            // The controls as built, in pixels of the dialog's client area.
            std::vector<CRect> rects;
            for (uint32_t i = 0; i < d.count; ++i) {
                const std::vector<HWND> children = GetChildWindows(dialog.GetSafeHwnd());
                ASSERT_EQ(children.size(), d.count);
                CRect r;
                CWnd::FromHandle(children[i])->GetWindowRect(&r);
                dialog.ScreenToClient(&r);
                rects.push_back(r);
                EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
                    << "control " << d.items[i].id << " outside: " << r.left << "," << r.top << " " << r.right
                    << "," << r.bottom;
            }
            for (uint32_t i = 0; i < d.count; ++i) {
                for (uint32_t j = i + 1; j < d.count; ++j) {
                    if (HoldsOthers(d.items[i].kind) || HoldsOthers(d.items[j].kind)) continue;
                    const CRect& a = rects[i];
                    const CRect& b = rects[j];
                    const bool overlap = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
                    EXPECT_FALSE(overlap) << "controls " << d.items[i].id << " and " << d.items[j].id << " overlap";
                }
            }
            // Tab order: the template's order of the stops that can take the focus.
            std::vector<int> order;
            CWnd* at = nullptr;
            for (size_t k = 0; k < stops.size(); ++k) {
                at = dialog.GetNextDlgTabItem(at);
                if (at == nullptr) break;
                order.push_back(static_cast<int>(static_cast<int16_t>(at->GetDlgCtrlID())));
            }
            EXPECT_EQ(order, stops);
            dialog.DestroyWindow();
        }
    }
    EXPECT_GT(built, 150);
}

// How many pixels the text of a button, a check box, a radio button or a
// group box needs beyond the control's width in the dialog's font; 0 when
// it fits (or the control shows no text of its own).
int Overflow(QWidget* widget) {
    if (auto* box = qobject_cast<QCheckBox*>(widget)) return std::max(0, box->sizeHint().width() - box->width());
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) return std::max(0, radio->sizeHint().width() - radio->width());
    const QFontMetrics metrics(widget->font());
    // A push button's frame and a group box's title inset, two pixels a side.
    if (auto* push = qobject_cast<QPushButton*>(widget)) {
        return std::max(0, metrics.size(Qt::TextShowMnemonic, push->text()).width() + 4 - push->width());
    }
    if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        if (group->title().isEmpty()) return 0;
        return std::max(0, metrics.size(Qt::TextShowMnemonic, group->title()).width() + 8 - group->width());
    }
    return 0;
}

// Every text of a button, check box, radio button and group box shows whole
// at the dialog's font: a control too narrow is widened in its template,
// never its text cut. Static texts run on past their side by design.
TEST_F(KorvoDialogsTest, EveryButtonTextFitsItsControl) {
    QFont face(QStringLiteral("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    ASSERT_EQ(QFontInfo(face).family(), QStringLiteral("Noto Sans CJK JP"))
        << "the font alias is not in effect: set FONTCONFIG_FILE=<build>/fontconfig/fonts.conf";
    std::string cut;
    for (const ResourceModule* module : kDialogModules) {
        for (uint32_t n = 0; n < module->dialogCount; ++n) {
            const ResDialog& d = module->dialogs[n];
            CDialog dialog;
            ASSERT_TRUE(Build(dialog, d)) << Name(d);
            const std::vector<HWND> children = GetChildWindows(dialog.GetSafeHwnd());
            for (uint32_t i = 0; i < d.count && i < children.size(); ++i) {
                if (d.items[i].text == nullptr || d.items[i].text[0] == '\0') continue;
                QWidget* window = CQtWindowLayer::Widget(children[i]);
                if (window == nullptr) continue;
                // The control's own widget fills its window's.
                QWidget* control = window->findChild<QAbstractButton*>();
                if (control == nullptr) control = window->findChild<QGroupBox*>();
                if (control == nullptr) control = window;
                const int over = Overflow(control);
                if (over > 0) {
                    std::u16string text;
                    SjisToUtf16(d.items[i].text, &text);
                    cut += Name(d) + " control " + std::to_string(d.items[i].id) + " \"" +
                           QString::fromStdU16String(text).toStdString() + "\" needs " + std::to_string(over) +
                           " more pixels\n";
                }
            }
            dialog.DestroyWindow();
        }
    }
    EXPECT_EQ(cut, "");
}

// The drawing search's count line holds its longest message whole: a
// search that finds nothing says so in a sentence, not a cut phrase.
TEST_F(KorvoDialogsTest, TheDrawingSearchsCountLineHoldsItsMessageWhole) {
    constexpr uint32_t kSearch = 352;
    constexpr int kCountLine = 957;
    CDialog dialog;
    ASSERT_NE(BuildShown(dialog, kSearch), nullptr);
    dialog.SetDlgItemText(kCountLine, "該当するファイルは見つかりませんでした。");
    CWnd* line = dialog.GetDlgItem(kCountLine);
    QWidget* widget = line != nullptr ? CQtWindowLayer::Widget(line->GetSafeHwnd()) : nullptr;
    ASSERT_NE(widget, nullptr);
    std::u16string text;
    ASSERT_TRUE(SjisToUtf16("該当するファイルは見つかりませんでした。", &text));
    EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(QString::fromStdU16String(text)), widget->width());
    dialog.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Golden images.

// The dialogs compared: a laid-out modeless one with a spin and a preview
// cell (270), the radio grid (178), the 8-point bar (206), the 10-point
// version box (100), the captionless notice (174), a pen page with a track
// bar (282), a search with a list (352), hatching (210), an IP address page
// (464), a progress dialog (1290), the new-drawing settings (227) and the
// paper page (190).
constexpr uint32_t kGoldenDialogs[] = {270, 178, 206, 100, 174, 282, 352, 210, 464, 1290, 227, 190};

QString GoldenPath(uint32_t id) { return QStringLiteral(KORVO_GOLDEN_DIR "/dialog_%1.png").arg(id); }

// Pixels may differ only inside controls that show text (the glyphs'
// anti-aliasing), and there in at most 3 % of each control's pixels, so a
// label that went missing counts against its own control, not against the
// dialog's texts together; everywhere else the images are equal.
std::string Compare(const QImage& got, const QImage& want, const std::vector<QRect>& textRects) {
    if (got.size() != want.size()) {
        return "size " + std::to_string(got.width()) + "x" + std::to_string(got.height()) + ", golden " +
               std::to_string(want.width()) + "x" + std::to_string(want.height());
    }
    std::vector<int> differing(textRects.size(), 0);
    for (int y = 0; y < got.height(); ++y) {
        for (int x = 0; x < got.width(); ++x) {
            if (got.pixel(x, y) == want.pixel(x, y)) continue;
            bool inText = false;
            for (size_t i = 0; i < textRects.size(); ++i) {
                if (!textRects[i].contains(x, y)) continue;
                inText = true;
                ++differing[i];
            }
            if (!inText) return "pixel " + std::to_string(x) + "," + std::to_string(y) + " differs outside text";
        }
    }
    for (size_t i = 0; i < textRects.size(); ++i) {
        const QRect& r = textRects[i];
        if (differing[i] * 100 > r.width() * r.height() * 3) {
            return std::to_string(differing[i]) + " pixels differ of " + std::to_string(r.width() * r.height()) +
                   " in the text at " + std::to_string(r.x()) + "," + std::to_string(r.y());
        }
    }
    return "";
}

// The dialog as it shows, and the places of its controls that show text.
QImage Shown(CDialog& dialog) {
    QWidget* widget = CQtWindowLayer::OuterWidget(dialog.GetSafeHwnd());
    return widget != nullptr ? widget->grab().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}
// The dialog once what the layer still has queued for it has been shown: on
// a busy machine a grab right after the first pump can come before the
// last updates of its controls.
QImage Settled(CDialog& dialog) {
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
std::vector<QRect> TextRects(CDialog& dialog, const ResDialog& d) {
    std::vector<QRect> textRects;
    const std::vector<HWND> children = GetChildWindows(dialog.GetSafeHwnd());
    for (uint32_t i = 0; i < d.count && i < children.size(); ++i) {
        if (d.items[i].text == nullptr || d.items[i].text[0] == '\0') continue;
        QWidget* control = CQtWindowLayer::OuterWidget(children[i]);
        if (control != nullptr) textRects.push_back(control->geometry());
    }
    return textRects;
}

TEST_F(KorvoDialogsTest, RepresentativeDialogsMatchTheirGoldenImages) {
    // The template face must resolve through korvo's alias (ctest sets
    // FONTCONFIG_FILE to the build folder's fonts.conf).
    QFont face(QStringLiteral("ＭＳ Ｐゴシック"));
    face.setPixelSize(12);
    ASSERT_EQ(QFontInfo(face).family(), QStringLiteral("Noto Sans CJK JP"))
        << "the font alias is not in effect: set FONTCONFIG_FILE=<build>/fontconfig/fonts.conf";
    const bool update = std::getenv("KORVO_UPDATE_GOLDENS") != nullptr;
    for (uint32_t id : kGoldenDialogs) {
        SCOPED_TRACE("dialog " + std::to_string(id));
        CDialog dialog;
        const ResDialog* d = BuildShown(dialog, id);
        ASSERT_NE(d, nullptr);
        const QImage got = Settled(dialog);
        ASSERT_FALSE(got.isNull());
        if (update) {
            QDir().mkpath(QStringLiteral(KORVO_GOLDEN_DIR));
            EXPECT_TRUE(got.save(GoldenPath(id)));
            continue;
        }
        const std::vector<QRect> textRects = TextRects(dialog, *d);
        EXPECT_TRUE(korvo_testing::MatchesGolden(got, GoldenPath(id), [&](const QImage& shown, const QImage& want) {
            return Compare(shown, want, textRects);
        }));
        dialog.DestroyWindow();
    }
}

// The comparison sees a control moved by two pixels and a label that lost
// its text, though both lie where texts are allowed to differ a little.
TEST_F(KorvoDialogsTest, GoldenComparisonSeesAMovedControlAndAMissingLabel) {
    CDialog dialog;
    const ResDialog* d = BuildShown(dialog, 282);
    ASSERT_NE(d, nullptr);
    const QImage before = Shown(dialog);
    const std::vector<QRect> textRects = TextRects(dialog, *d);
    EXPECT_EQ(Compare(Shown(dialog), before, textRects), "");

    CWnd* combo = dialog.GetDlgItem(267);
    ASSERT_NE(combo, nullptr);
    CRect r;
    combo->GetWindowRect(&r);
    dialog.ScreenToClient(&r);
    combo->MoveWindow(r.left + 2, r.top, r.Width(), r.Height());
    Pump();
    EXPECT_NE(Compare(Shown(dialog), before, textRects), "");
    combo->MoveWindow(r.left, r.top, r.Width(), r.Height());

    const std::vector<HWND> children = GetChildWindows(dialog.GetSafeHwnd());
    ASSERT_GT(children.size(), 2u);
    CWnd::FromHandle(children[2])->SetWindowText("");  // "グループ"
    Pump();
    EXPECT_NE(Compare(Shown(dialog), before, textRects), "");
    dialog.DestroyWindow();
}

}  // namespace
