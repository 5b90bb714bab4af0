// The steel section lists through the whole program: 763 chosen in the menu
// bar of a new home, a box size added and OK pressed: the box list holds it
// after the shipped sizes, no working copy is left, and the steel pillar
// dialog 326 of 635 offers it among the box sections; edits in three kinds
// cancelled leave every list byte for byte.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/file.h"
#include "listcommon/section_files.h"
#include "structure/steel_lists.h"
#include "structure/steel_param_dlg.h"
#include "structure_end_to_end.h"

namespace {

using namespace steel_lists;
using sectionfiles::FileBytes;


class SectionListsEndToEnd : public structure_e2e::StructureProgram {
protected:
    // 763 from the menu bar, answered by `script`.
    void SteelParameters(CMainFrame* frame, std::function<void(CDialog&)> script) {
        bool shown = false;
        AnswerNextDialog(kSteelParamTemplate, [&](CDialog& d) {
            shown = true;
            script(d);
        });
        ASSERT_TRUE(IsCommandEnabled(frame, 763));
        ASSERT_TRUE(ChooseMenuBarItem(*frame, 763));
        Pump();
        EXPECT_TRUE(shown);
    }
    static void ChooseKind(CDialog& d, int kind) {
        dynamic_cast<CComboBox*>(d.GetDlgItem(CSteelParamDlg::kKind))->SetCurSel(kind);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(CSteelParamDlg::kKind, CBN_SELCHANGE), 0);
    }
    static void Type(CDialog& d, const std::vector<const char*>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) SetDialogEditText(d, CSteelParamDlg::kEdits[i], texts[i]);
    }
    static std::map<int, std::vector<unsigned char>> Lists() {
        std::map<int, std::vector<unsigned char>> lists;
        for (int k = 0; k < kSectionKinds; ++k) lists[k] = FileBytes(ListFile(HomeDataFolder(), k));
        return lists;
    }
    static bool NoWorkingCopy() {
        for (int k = 0; k < kSectionKinds; ++k) {
            if (FileExists(ListFile(HomeTempFolder(), k).c_str())) return false;
        }
        return true;
    }
};

TEST_F(SectionListsEndToEnd, ABoxSizeAddedAndCommittedFollowsTheShippedSizes) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    std::vector<SectionRecord> shipped;
    ASSERT_TRUE(ReadSectionList(ListFile(HomeDataFolder(), 1), &shipped));
    ASSERT_FALSE(shipped.empty());
    SteelParameters(frame, [](CDialog& d) {
        ChooseKind(d, 1);
        Type(d, {"175", "175", "9", "6"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        PressDialogButton(d, IDOK);
    });
    std::vector<SectionRecord> now;
    ASSERT_TRUE(ReadSectionList(ListFile(HomeDataFolder(), 1), &now));
    ASSERT_EQ(now.size(), shipped.size() + 1);
    const double added[kSectionValues] = {175, 175, 9, 6};
    for (int i = 0; i < kSectionValues; ++i) EXPECT_EQ(now.back().values[i], added[i]) << i;
    for (size_t e = 0; e < shipped.size(); ++e) {
        for (int i = 0; i < kSectionValues; ++i) {
            EXPECT_EQ(now[e].values[i], static_cast<double>(static_cast<float>(shipped[e].values[i]))) << e;
        }
    }
    EXPECT_TRUE(NoWorkingCopy());
    EXPECT_EQ(beeps, 0);

    // The steel pillar command's dialog lists the box sections with it.
    ASSERT_TRUE(IsCommandEnabled(frame, 635));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 635));
    Pump();
    CSteelPillarDlg& pillar = SteelPillarDialog();
    ASSERT_TRUE(pillar.Made());
    ChooseKind(pillar, 1);
    auto* sections = dynamic_cast<CComboBox*>(pillar.GetDlgItem(CSteelPillarDlg::kSectionCombo));
    ASSERT_NE(sections, nullptr);
    ASSERT_EQ(sections->GetCount(), static_cast<int>(now.size()));
    std::string last;
    sections->GetLBText(sections->GetCount() - 1, last);
    EXPECT_EQ(last, "175  175  9  6  ");
}

TEST_F(SectionListsEndToEnd, CancelLeavesEveryListByteForByte) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    const auto before = Lists();
    SteelParameters(frame, [](CDialog& d) {
        Type(d, {"500", "500", "25", "25", "26"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        ChooseKind(d, 1);
        Type(d, {"175", "175", "9", "6"});
        PressDialogButton(d, CSteelParamDlg::kAdd);
        ChooseKind(d, 2);
        PressDialogButton(d, IDCANCEL);
    });
    EXPECT_EQ(Lists(), before);
    EXPECT_TRUE(NoWorkingCopy());
}

}  // namespace
