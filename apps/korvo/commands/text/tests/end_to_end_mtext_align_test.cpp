// The multi-line text, the text alignment and the text centring through
// the whole program: korvo's own main frame with the modules installed as
// the program installs them, the commands chosen in the menu bar, the
// dialog's Qt widgets typed into and real Qt mouse events on the drawing
// window; the drawing saved by the program, read again and compared.
#include "shared/tests/end_to_end_window_lines.h"

#include <QPlainTextEdit>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "korvo_resources.h"
#include "mtextset/mtextset.h"
#include "shared/tests/dialog_input.h"
#include "text/mtext_command_register.h"
#include "text/text_align_command_register.h"
#include "text/text_center_command_register.h"
#include "UndoStack/UndoStack.h"

namespace {

class TextLayoutEndToEnd : public WindowLinesEndToEnd {
protected:
    void SetUp() override {
        WindowLinesEndToEnd::SetUp();
        RegisterResourceModule(&korvo_dialogs_b);
        CKorvoApp::StartHooks().command_modules = [] {
            InstallMtextCommand();
            InstallTextAlignCommand();
            InstallTextCenterCommand();
        };
    }
    void TearDown() override {
        CMtextList().FreeMemory();
        CKorvoApp::StartHooks().command_modules = nullptr;
        UnregisterResourceModule(&korvo_dialogs_b);
        WindowLinesEndToEnd::TearDown();
    }
    // Base millimetres of `pixels` window pixels.
    static double Length(double pixels) {
        const DPT a = ToBase(0, 0), b = ToBase(0, pixels);
        return std::hypot(b.x - a.x, b.y - a.y);
    }
    // A text named `name` whose box spans window x from `left` to `right`
    // and y from `top` to `bottom`, for StoreTexts.
    void Text(const char* name, int32_t id, int left, int top, int right, int bottom) {
        S_WORD w{};
        w.header.id = id;
        w.header.colour = 0x0000ff;
        w.c1 = ToBase(left, top);
        w.c2 = ToBase(right, top);
        w.c3 = ToBase(right, bottom);
        w.c4 = ToBase(left, bottom);
        w.height = Length(bottom - top);
        w.width = Length(right - left) / static_cast<double>(std::strlen(name));
        std::strcpy(w.text, name);
        texts_.push_back(w);
    }
    // The texts given so far put into the live drawing at once.
    void StoreTexts() {
        zemfile_test::AppendToStore(kSingleTexts, texts_, [&](int32_t k, S_WORD* r) { store.SaveWord(k, r); },
                                    [&] { store.EofWord(); });
    }
    std::vector<S_WORD> texts_;
    static QWidget* Shown() {
        CDrawData view;
        view.GetDataFromList();
        InvalidateRect(LiveWindow(), nullptr, TRUE);
        Pump();
        return CQtWindowLayer::Widget(LiveWindow());
    }
    // The live store's texts, by name.
    static std::vector<S_WORD> Texts() {
        struct Probe : CDrawData {
            using CSingleList::GetWord;
        } probe;
        std::vector<S_WORD> out(static_cast<size_t>(CSingleList::data.pos.count[kSingleTexts]));
        for (size_t i = 0; i < out.size(); ++i) probe.GetWord(static_cast<long>(i), &out[i]);
        std::sort(out.begin(), out.end(), [](const S_WORD& a, const S_WORD& b) { return std::strcmp(a.text, b.text) < 0; });
        return out;
    }
    static void Range(QWidget* drawing, int x1, int y1, int x2, int y2) {
        Click(drawing, x1, y1);
        QTest::mouseMove(drawing, QPoint(x2, y2));
        Pump();
        QTest::mouseClick(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(x2, y2));
        Pump();
    }
    // Esc, then the drawing saved by the program and read again.
    void SaveAndRead(CMainFrame* frame, QWidget* drawing) {
        QTest::keyClick(drawing, Qt::Key_Escape);
        Pump();
        const std::string saved = SaveAndReadBack(frame);
        ASSERT_EQ(store.ReadFile(saved.c_str(), CZemInfo::_tbl), 1);
    }
};

// 521: three lines typed into the dialog, Enter starting each new line;
// "決定" hands them over, the text follows the pointer and one click places
// it as one undo step; the saved drawing holds it.
TEST_F(TextLayoutEndToEnd, AThreeLineTextIsWritten) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    QWidget* drawing = Shown();
    ASSERT_NE(drawing, nullptr);
    ASSERT_TRUE(IsCommandEnabled(frame, 521));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 521));
    Pump();
    CMtextDlg& dialog = CMtextDlg::Instance(521);
    ASSERT_TRUE(dialog.IsWindowVisible());
    dialog_input::Type(dialog, CMtextDlg::kWidth, "4");
    dialog_input::Type(dialog, CMtextDlg::kHeight, "5");
    QWidget* lines = CQtWindowLayer::Widget(*dialog.GetDlgItem(CMtextDlg::kText));
    auto* edit = qobject_cast<QPlainTextEdit*>(lines);
    if (edit == nullptr) edit = lines->findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, "ABC");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "DE");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "F");
    Pump();
    ASSERT_TRUE(dialog.IsWindowVisible()) << "Enter in the lines is no decide";
    EXPECT_EQ(dialog.Text(), "ABC\r\nDE\r\nF");
    QTest::mouseMove(drawing, QPoint(150, 150));
    Pump();
    dialog_input::Press(dialog, CMtextDlg::kDecide);
    Pump();
    EXPECT_FALSE(dialog.IsWindowVisible());
    ASSERT_EQ(CMtextCommand::Step(), CMtextCommand::kStepPlace);
    const int32_t before = CMtextList::No;
    const int steps = CUndoStack::UndoSteps();
    QTest::mouseMove(drawing, QPoint(180, 160));
    Pump();
    Click(drawing, 200, 170);
    ASSERT_EQ(CMtextList::No, before + 1);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    const MTEXT placed = CMtextList::data[CMtextList::No - 1];
    EXPECT_EQ(std::string(placed.text, static_cast<size_t>(placed.head.text_bytes)), "ABC\r\nDE\r\nF");
    const DPT at = ToBase(200, 170);
    EXPECT_NEAR(placed.head.c1.x, at.x, 1e-6);
    EXPECT_NEAR(placed.head.c1.y, at.y, 1e-6);
    EXPECT_EQ(CMtextList().GetLineno(&placed), 3);

    SaveAndRead(frame, drawing);
    ASSERT_EQ(CMtextList::No, 1);
    EXPECT_EQ(std::string(CMtextList::data[0].text, static_cast<size_t>(CMtextList::data[0].head.text_bytes)),
              "ABC\r\nDE\r\nF");
    EXPECT_NEAR(CMtextList::data[0].head.c1.x, at.x, 1e-6);
}

// 527 on three texts with the base point taken from a fourth: all four end
// where the fourth ends; then 535 centres one of them between the ends of a
// line. The saved drawing holds the texts where they went.
TEST_F(TextLayoutEndToEnd, TextsAreAlignedAndCentred) {
    CMainFrame* frame = StartWithNewDrawing();
    ASSERT_NE(frame, nullptr);
    Text("0ref", 900, 300, 100, 400, 115);
    Text("1", 901, 150, 150, 200, 165);
    Text("2", 902, 220, 200, 330, 215);
    Text("3", 903, 100, 250, 130, 265);
    StoreTexts();
    DrawLines({{500, 300, 500, 500}});
    QWidget* drawing = Shown();
    ASSERT_NE(drawing, nullptr);
    const double right = ToBase(400, 100).x;

    ASSERT_TRUE(IsCommandEnabled(frame, 527));
    ASSERT_TRUE(ChooseMenuBarItem(*frame, 527));
    Pump();
    ASSERT_EQ(+CWorkList::data.mode, 527);
    Click(drawing, 350, 108);  // on the reference text
    ASSERT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepRange);
    const int steps = CUndoStack::UndoSteps();
    Range(drawing, 80, 80, 450, 290);
    ASSERT_EQ(CTextAlignCommand::Step(), CTextAlignCommand::kStepBase);
    EXPECT_EQ(CUndoStack::UndoSteps(), steps + 1);
    std::vector<S_WORD> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    for (const S_WORD& t : texts) EXPECT_NEAR(t.c2.x, right, 1e-6) << t.text;
    EXPECT_NEAR(texts[1].c1.y, ToBase(150, 150).y, 1e-6) << "rows stay";

    ASSERT_TRUE(ChooseMenuBarItem(*frame, 535));
    Pump();
    ASSERT_EQ(+CWorkList::data.mode, 535);
    Click(drawing, 501, 301);
    Click(drawing, 499, 499);
    ASSERT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepText);
    // Text "3" now ends at the reference's right side; click inside it.
    const S_WORD three = texts[3];
    PTDT shown{}, base{};
    base.x = (three.c1.x + three.c3.x) / 2;
    base.y = (three.c1.y + three.c3.y) / 2;
    CZemInfo().BasToDspPoint(&base, &shown);
    QTest::mouseMove(drawing, QPoint(static_cast<int>(shown.x), static_cast<int>(shown.y)));
    Pump();
    Click(drawing, static_cast<int>(shown.x), static_cast<int>(shown.y));
    ASSERT_EQ(CTextCenterCommand::Step(), CTextCenterCommand::kStepPoint1);
    const DPT mid = ToBase(500, 400);
    texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_NEAR((texts[3].c1.x + texts[3].c3.x) / 2, mid.x, 1e-6);
    EXPECT_NEAR((texts[3].c1.y + texts[3].c3.y) / 2, mid.y, 1e-6);

    SaveAndRead(frame, drawing);
    texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    for (size_t k = 0; k < 3; ++k) EXPECT_NEAR(texts[k].c2.x, right, 1e-6) << texts[k].text;
    EXPECT_NEAR((texts[3].c1.x + texts[3].c3.x) / 2, mid.x, 1e-6);
}

}  // namespace
