// Menu 171 of the text alignment, as the program's resources hold it: the
// reset, the six alignments in their two sub-menus, the interrupting
// commands and the touch switches that the module's popup handler takes.
#include <gtest/gtest.h>

#include "shared/tests/command_dialog_fixture.h"
#include "text/text_align_command_register.h"

namespace {

using TextAlignMenuTest = CommandDialogTest<CTextAlignCommand, InstallTextAlignCommand, ResetTextAlignHooks>;

TEST_F(TextAlignMenuTest, TheMenuHoldsEveryItemTheModuleTakes) {
    ExpectMenuItems(CTextAlignCommand::kMenu, {560, 561, 562, 563, 564, 565, 566, 567, 568, 569, 570});
}

}  // namespace
