// The placed parts' dialogs offscreen with the pictures a new home starts
// with: the preview cell of each dialog at its first kind against its
// golden image, the nut dialog's two cells, and a cell left white when
// its picture is missing.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <cstdio>
#include <string>

#include "app_dialog_fixture.h"
#include "golden_image.h"
#include "machine/bearing_command_register.h"
#include "machine/bearing_dlg.h"
#include "machine/bolt_plan_command_register.h"
#include "machine/bolt_plan_dlg.h"
#include "machine/finish_symbol_command_register.h"
#include "machine/finish_symbol_dlg.h"
#include "machine/hole_command_register.h"
#include "machine/hole_dlg.h"
#include "machine/nut_command_register.h"
#include "machine/nut_dlg.h"
#include "machine/pin_command_register.h"
#include "machine/pin_dlg.h"
#include "machine/pulley_command_register.h"
#include "machine/pulley_dlg.h"
#include "machine/shaft_command_register.h"
#include "machine/shaft_dlg.h"
#include "machine/spring_command_register.h"
#include "machine/spring_dlg.h"
#include "machine/tapped_hole_command_register.h"
#include "machine/tapped_hole_dlg.h"
#include "machine/thread_command_register.h"
#include "machine/thread_dlg.h"
#include "machine/weld_symbol_command_register.h"
#include "machine/weld_symbol_dlg.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/qt_window_layer.h"
#include "platform/ui.h"
#include "shared/library_preview.h"

namespace {

// Opens placed-part dialogs by starting their commands and compares the pixels of a preview cell
// with a stored picture. SetUp puts picture files into the home's DATA directory and then installs
// the commands; a test starts one of them, and Cell repaints its dialog, grabs the widget and
// crops the cell out of the grab. The commands' shared states and the dialogs outlive a test, so
// TearDown releases the commands, destroys the windows and empties the hooks before the base
// fixture takes its own things down.
class PartPreviewsTest : public AppDialogTest {
protected:
    void SetUp() override {
        AppDialogTest::SetUp();
        // The home's pictures are the build's.
        for (const char* stem : {"bolt2_1", "coil1", "hole1_1", "nato1", "zagane1", "neziyama", "pin1", "siage1", "tatsup", "ziku1",
                                 "zikuuke1", "weld1", "V-puri"}) {
            const std::string from = std::string(KORVO_DEFAULTS_BUILD_DIR) + "/" + stem + ".zem";
            // HomeDir() is joined to DATA/ with nothing between them, so it has to end in a slash.
            const std::string to = HomeDir() + "DATA/" + stem + ".zem";
            // FALSE lets the copy replace a file of that name already in the home. A failed copy
            // leaves SetUp at once: the commands are not installed, the test body is skipped and
            // TearDown still runs.
            ASSERT_TRUE(CopyFile(from.c_str(), to.c_str(), FALSE)) << stem;
        }
        InstallBoltPlanCommand();
        InstallSpringCommand();
        InstallHoleCommand();
        InstallNutCommand();
        InstallThreadCommand();
        InstallPinCommand();
        InstallFinishSymbolCommand();
        InstallTappedHoleCommand();
        InstallShaftCommand();
        InstallBearingCommand();
        InstallWeldSymbolCommand();
        InstallPulleyCommand();
    }
    void TearDown() override {
        // The unary plus turns each lambda into a plain function pointer. Without it the lambdas
        // would have different types and the braced list could not be deduced.
        for (auto release : {+[] { CBoltPlanCommand().Release(); }, +[] { CSpringCommand().Release(); },
                             +[] { CHoleCommand().Release(); }, +[] { CNutCommand().Release(); },
                             +[] { CThreadCommand().Release(); }, +[] { CPinCommand().Release(); },
                             +[] { CFinishSymbolCommand().Release(); }, +[] { CTappedHoleCommand().Release(); },
                             +[] { CShaftCommand().Release(); }, +[] { CBearingCommand().Release(); },
                             +[] { CWeldSymbolCommand().Release(); }, +[] { CPulleyCommand().Release(); }}) {
            release();
        }
        // The casts give the list one element type, as the accessors return different dialog
        // classes.
        for (CDialog* d : {static_cast<CDialog*>(&BoltPlanDialog()), static_cast<CDialog*>(&SpringDialog()),
                           static_cast<CDialog*>(&HoleDialog()), static_cast<CDialog*>(&NutDialog()),
                           static_cast<CDialog*>(&ThreadDialog()), static_cast<CDialog*>(&PinDialog()),
                           static_cast<CDialog*>(&FinishSymbolDialog()), static_cast<CDialog*>(&TappedHoleDialog()),
                           static_cast<CDialog*>(&ShaftDialog()), static_cast<CDialog*>(&BearingDialog()),
                           static_cast<CDialog*>(&WeldSymbolDialog()), static_cast<CDialog*>(&PulleyDialog())}) {
            // A dialog the test did not open has no window, so there is nothing to destroy for it.
            if (d->GetSafeHwnd() != 0) d->DestroyWindow();
        }
        for (placed_part::State* s : {&CBoltPlanCommand::Shared(), &CSpringCommand::Shared(), &CHoleCommand::Shared(),
                                      &CNutCommand::Shared(), &CThreadCommand::Shared(), &CPinCommand::Shared(),
                                      &CFinishSymbolCommand::Shared(), &CTappedHoleCommand::Shared(),
                                      &CShaftCommand::Shared(), &CBearingCommand::Shared(),
                                      &CWeldSymbolCommand::Shared(), &CPulleyCommand::Shared()}) {
            // The state is static: a hook left here would still be set when the next test in this
            // process starts.
            s->dialog = {};
        }
        AppDialogTest::TearDown();
    }
    // Cell `cell` of the dialog as the screen shows it.
    static QImage Cell(CDialog& dialog, int cell) {
        // Invalidation asks for a paint and does not do it; the message rounds below give it the
        // chance to happen before the widget is grabbed.
        dialog.InvalidateRect(nullptr, TRUE);
        for (int k = 0; k < 10; ++k) CheckMessage();
        QWidget* widget = CQtWindowLayer::Widget(dialog);
        RECT r{};
        // A dialog without a widget or without that cell gives a null image, which callers must
        // tell from a blank cell.
        if (widget == nullptr || !library_preview::CellRect(dialog, cell, &r)) return QImage();
        // RGB32 fixes the pixel format with full alpha, so comparing with qRgb in AllWhite does
        // not depend on what the grab delivers.
        const QImage whole = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Two pixels are cut from each side, so the size shrinks by four: a cell from 100 to 200
        // is copied from 102 and is 96 wide. Whatever is drawn on the outer edge stays out of the
        // comparison.
        return whole.copy(r.left + 2, r.top + 2, r.right - r.left - 4, r.bottom - r.top - 4);
    }
    // A null image answers false, since its loops do not run and the last line rejects it. A cell
    // that was not found therefore cannot pass for a white one.
    static bool AllWhite(const QImage& image) {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) return false;
            }
        }
        return !image.isNull();
    }
    // The slash is joined to the directory by the preprocessor's literal joining, so the macro
    // must be a string literal.
    static QString Golden(const char* name) { return QString(KORVO_COMMAND_GOLDEN_DIR "/") + name + ".png"; }
};

// Commands are started one after another with no release between them; TearDown releases them
// together. The nut command stands in two rows because its dialog has two cells, 956 and 957.
TEST_F(PartPreviewsTest, EachDialogShowsItsFirstKindsPicture) {
    struct Case {
        const char* golden;
        std::function<int()> start;
        CDialog* dialog;
        int cell;
    };
    const Case cases[] = {
        {"preview_bolt2_1", [] { return CBoltPlanCommand().Start(811); }, &BoltPlanDialog(), 956},
        {"preview_coil1", [] { return CSpringCommand().Start(812); }, &SpringDialog(), 956},
        {"preview_hole1_1", [] { return CHoleCommand().Start(818); }, &HoleDialog(), 956},
        {"preview_nato1", [] { return CNutCommand().Start(801); }, &NutDialog(), 956},
        {"preview_zagane1", [] { return CNutCommand().Start(801); }, &NutDialog(), 957},
        {"preview_neziyama", [] { return CThreadCommand().Start(819); }, &ThreadDialog(), 956},
        {"preview_pin1", [] { return CPinCommand().Start(804); }, &PinDialog(), 956},
        {"preview_siage1", [] { return CFinishSymbolCommand().Start(810); }, &FinishSymbolDialog(), 956},
        {"preview_tatsup", [] { return CTappedHoleCommand().Start(805); }, &TappedHoleDialog(), 956},
        {"preview_ziku1", [] { return CShaftCommand().Start(802); }, &ShaftDialog(), 956},
        {"preview_zikuuke1", [] { return CBearingCommand().Start(803); }, &BearingDialog(), 956},
        {"preview_weld1", [] { return CWeldSymbolCommand().Start(815); }, &WeldSymbolDialog(), 956},
        {"preview_V-puri", [] { return CPulleyCommand().Start(808); }, &PulleyDialog(), 956},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // A failed start or a null cell ends the whole test, while a picture that differs is
        // reported and the next row still runs.
        ASSERT_EQ(c.start(), 1);
        const QImage cell = Cell(*c.dialog, c.cell);
        ASSERT_FALSE(cell.isNull());
        // A blank cell would match a golden image that was itself blank, so whiteness is ruled out
        // before the comparison.
        EXPECT_FALSE(AllWhite(cell)) << "a picture drawn";
        EXPECT_TRUE(korvo_testing::MatchesGoldenImage(cell, Golden(c.golden)));
    }
}

TEST_F(PartPreviewsTest, AMissingPictureLeavesTheCellWhite) {
    // The file is removed after SetUp has copied it and before Start opens the dialog, so the
    // dialog meets the gap from the beginning. The other twelve pictures stay in place.
    std::remove((HomeDir() + "DATA/coil1.zem").c_str());
    ASSERT_EQ(CSpringCommand().Start(812), 1);
    EXPECT_TRUE(AllWhite(Cell(SpringDialog(), 956)));
}

}  // namespace
