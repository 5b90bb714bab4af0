// A small structural plan built through the whole program with the
// structure commands, as a user builds it: a grid typed into dialog 322
// and placed by a click, SRC pillars at its six crossings by one batch
// window, an H steel pillar from the shipped list, a stair turning back,
// an L body closed from the right-button menu, a fitting mark and a
// compass. The repainted window is compared pixel for pixel with its
// golden image (tests/golden, whose README says how to make it anew); the
// plan saved as 5.0 through the file dialog, closed and opened again holds
// the same records and shows the same picture. Each case runs in a process
// of its own.
#include "structure_end_to_end.h"

#include "golden_image.h"

namespace {

using structure_e2e::Records;
using structure_e2e::TagOf;

constexpr const char* kGolden = KORVO_COMMAND_GOLDEN_DIR "/structural_plan.png";

class StructuralPlanEndToEnd : public structure_e2e::StructureProgram {
protected:
    // 600: X pitches of 150 and 150 pixels and a Y pitch of 150, typed and
    // added one by one, the grid placed with its first crossing at
    // (-300, -100).
    void Grid(QWidget* drawing) {
        Choose(CGridLineCommand::kCreate);
        CGridLineDlg& dialog = GridLineDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        for (bool along_x : {true, true, false}) {
            Type(dialog, along_x ? CGridLineDlg::kXPitch : CGridLineDlg::kYPitch, Units(150));
            ClickButton(dialog, along_x ? CGridLineDlg::kXAdd : CGridLineDlg::kYAdd);
        }
        ClickButton(dialog, CModuleDialog::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
        MoveTo(drawing, -320, -100);
        Click(drawing, -300, -100);
        ASSERT_EQ(+CStreetList::No, 1);
        Esc(drawing);
    }
    // 622: SRC pillars 24 pixels square, finish 2, centred, by a batch
    // window over the grid's six crossings.
    void Pillars(QWidget* drawing) {
        Choose(CPillarCommand::kCreate);
        CPillarDlg& dialog = CPillarCommand::Dialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Type(dialog, CPillarDlg::kSizeX, Units(24));
        Type(dialog, CPillarDlg::kSizeY, Units(24));
        Type(dialog, CPillarDlg::kFinish, Units(2));
        Check(dialog, CPillarDlg::kAutoOffset, true);
        Check(dialog, CPillarDlg::kBatch, true);
        ClickButton(dialog, CModuleDialog::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
        Click(drawing, -340, -130);
        MoveTo(drawing, 20, 70);
        Click(drawing, 30, 80);
        ASSERT_EQ(+CPillarList::No, 6);
        Esc(drawing);
    }
    // 635: the first H section of the shipped list, no offsets, about
    // (150, 150) and laid to its lower right by a click beyond its half
    // width and height.
    void Steel(QWidget* drawing) {
        Choose(CSteelPillarCommand::kCreate);
        CSteelPillarDlg& dialog = SteelPillarDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Select(dialog, CSteelPillarDlg::kKindCombo, 0);
        Select(dialog, CSteelPillarDlg::kSectionCombo, 0);
        Check(dialog, CSteelPillarDlg::kAutoBox, false);
        Type(dialog, CSteelPillarDlg::kOffsetFields[0], "0");
        Type(dialog, CSteelPillarDlg::kOffsetFields[1], "0");
        MoveTo(drawing, 130, 150);
        ClickButton(dialog, CModuleDialog::kDecide);
        ASSERT_EQ(CSteelPillarCommand::stl_step, CSteelPillarCommand::kCreatePlace);
        Click(drawing, 150, 150);
        ASSERT_EQ(CSteelPillarCommand::stl_step, CSteelPillarCommand::kCreateSide);
        MoveTo(drawing, 260, 40);
        Click(drawing, 260, 40);
        ASSERT_EQ(CSteelList::No, 1);
        Esc(drawing);
    }
    // 652: a stair turning back from the near edge (50, -250)-(200, -250),
    // its far edge at y = -25, treads of 15 pixels, six steps a flight.
    void Stair(QWidget* drawing) {
        Choose(CStairCommand::kCreate);
        Click(drawing, 50, -250);
        Click(drawing, 200, -250);
        MoveTo(drawing, 90, -100);
        Click(drawing, 50, -25);
        ASSERT_EQ(CStairCommand::st_step, CStairCommand::kCreateParameters);
        CStairDlg& dialog = CStairDlg::Instance();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Select(dialog, CStairDlg::kKindList, 1);
        Type(dialog, CStairDlg::kTread, Units(15));
        Type(dialog, CStairDlg::kSteps1, "6");
        Type(dialog, CStairDlg::kSteps2, "6");
        ClickButton(dialog, CStairDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
        ASSERT_EQ(+CStairList::No, 1);
        Esc(drawing);
    }
    // 649: an L of finish 8 pixels by its six vertices, closed by 閉じる.
    void Body(QWidget* drawing) {
        Choose(CBodyCommand::kCreate);
        CBodyDlg& dialog = BodyDialog();
        ASSERT_TRUE(dialog.IsWindowVisible() != FALSE);
        Type(dialog, CBodyDlg::kFinish, Units(8));
        ClickButton(dialog, CBodyDlg::kDecide);
        EXPECT_FALSE(dialog.IsWindowVisible());
        for (const auto& p : std::vector<std::pair<double, double>>{
                 {250, -250}, {350, -250}, {350, -190}, {300, -190}, {300, -50}, {250, -50}}) {
            Click(drawing, p.first, p.second);
        }
        MoveTo(drawing, 255, -150);
        RightClick(drawing, 255, -150);
        ChoosePopupItem(CBodyCommand::kItemClose);
        ASSERT_EQ(+CKutaiList::No, 1);
        Esc(drawing);
    }
    // 639 with the dialog's own texts ("SD", "1"), then 646 of size 20,
    // each placed by a click.
    void Symbols(QWidget* drawing) {
        Choose(CArchSymbolCommand::kMarks);
        CFittingMarkDlg& marks = FittingMarkDialog();
        ASSERT_TRUE(marks.IsWindowVisible() != FALSE);
        ClickButton(marks, CFittingMarkDlg::kDecide);
        Click(drawing, -150, 180);
        ASSERT_EQ(+CSignList::No, 1);
        Esc(drawing);
        Choose(CArchSymbolCommand::kCompass);
        CArchSymbolDlg& symbols = ArchSymbolDialog();
        ASSERT_TRUE(symbols.IsWindowVisible() != FALSE);
        Type(symbols, CArchSymbolDlg::kSizeFields[0], "20");
        ClickButton(symbols, CArchSymbolDlg::kDecide);
        Click(drawing, 330, 180);
        ASSERT_EQ(+CSignList::No, 2);
        Esc(drawing);
    }

    // The plan, step by step, on a new drawing: the drawing window's
    // widget, or null when a step failed.
    QWidget* BuildPlan() {
        QWidget* drawing = StartDrawing();
        if (drawing == nullptr) return nullptr;
        Grid(drawing);
        if (HasFatalFailure()) return nullptr;
        Pillars(drawing);
        if (HasFatalFailure()) return nullptr;
        Steel(drawing);
        if (HasFatalFailure()) return nullptr;
        Stair(drawing);
        if (HasFatalFailure()) return nullptr;
        Body(drawing);
        if (HasFatalFailure()) return nullptr;
        Symbols(drawing);
        if (HasFatalFailure()) return nullptr;
        EXPECT_EQ(+CWorkList::data.mode, 0);
        return drawing;
    }
};

TEST_F(StructuralPlanEndToEnd, ASmallStructuralPlanLooksAsItsGoldenImage) {
    QWidget* drawing = BuildPlan();
    ASSERT_NE(drawing, nullptr);
    // One step for each command's placing: the six pillars are one.
    EXPECT_EQ(CUndoStack::UndoSteps(), 7);
    {
        // The pillars stand on the crossings.
        std::vector<std::pair<long, long>> at;
        for (int32_t i = 0; i < CPillarList::No; ++i) {
            const DPT p = CPillarList::data[i].param.position;
            at.push_back({std::lround(p.x / u_), std::lround(p.y / u_)});
        }
        std::sort(at.begin(), at.end());
        const std::vector<std::pair<long, long>> crossings{{-300, -100}, {-300, 50}, {-150, -100},
                                                           {-150, 50},   {0, -100},  {0, 50}};
        EXPECT_EQ(at, crossings);
        EXPECT_STREQ(CPillarList::data[0].param.material, "SRC");
        EXPECT_EQ(+CSteelList::data[0].param.kind, 0) << "an H section";
        EXPECT_EQ(std::string(CStairList::data[0].head.kind), "折り返し");
        EXPECT_EQ(+CKutaiList::data[0].frames[0].line_count, 6) << "an L";
    }
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(Repainted(drawing), kGolden));
    const Records plan = Records::Now();
    UndoRedoTwice(drawing, 7, Records{}, plan);
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(Repainted(drawing), kGolden)) << "redone";
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

// Saved as 5.0 through 名前を付けて保存 and Qt's file dialog, the window
// closed, the file opened again through 開く: the same records of every
// list and the same picture.
TEST_F(StructuralPlanEndToEnd, ThePlanSavedAs50ClosedAndOpenedHoldsTheSameRecordsAndPicture) {
    QWidget* drawing = BuildPlan();
    ASSERT_NE(drawing, nullptr);
    const Records plan = Records::Now();
    const std::string stem = folder + "structural_plan";
    ASSERT_NO_FATAL_FAILURE(SaveAs50(stem));
    EXPECT_EQ(TagOf(stem + ".zem"), "Korvo-3D-Vr5.0");
    EXPECT_EQ(LivePath(), stem);
    EXPECT_TRUE(Records::Now().Matches(plan)) << "saving changes nothing";

    // The close asks whether to save: no, what the save wrote is what
    // opens again.
    EXPECT_TRUE(boxes.empty());
    answer = IDNO;
    LiveFrame()->SendMessage(WM_CLOSE);
    Pump();
    EXPECT_EQ(boxes.size(), 1u) << "the close's question";
    boxes.clear();
    ASSERT_EQ(CZemInfo::b_mdi.count, 0);
    EXPECT_EQ(Records::Now().Count(), 0) << "the plan's records went with its window";

    drawing = OpenByDialog(stem + ".zem");
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(Records::Now().Matches(plan));
    EXPECT_TRUE(korvo_testing::MatchesGoldenImage(Repainted(drawing), kGolden));
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
