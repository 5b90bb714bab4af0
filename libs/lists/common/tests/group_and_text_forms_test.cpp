#include <cstring>

#include <gtest/gtest.h>

#include "listcommon/group_forms.h"
#include "listcommon/old_forms.h"
#include "listcommon/test_drawing.h"
#include "listcommon/text_forms.h"
#include "zeminfo/zeminfo.h"

namespace group_and_text_forms_test {

using listcommon::GroupForms;
using listcommon::OldForms;
using listcommon::TextFrom40;
using listcommon::TextTo40;
using listcommon::testing::MakeCircle;
using listcommon::testing::MakeLine;
using listcommon::testing::SetGroupScales;
using listcommon::testing::UsePlainDrawing;

namespace {

// Group 1 is drawn at the scales 100 x 50 (enlargements 100:1 x 50:1), so
// its shift, (2.1, 2.97), differs from the (210, 148.5) of the other groups.
class FormsByGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        UsePlainDrawing(4);
        SetGroupScales(1, 100, 50);
    }
};

TEST_F(FormsByGroupTest, FiguresMoveByTheGroupPassedNotTheirOwn) {
    const GroupForms forms;
    const LINE line = MakeLine(1, 1, 2, 3, 4);
    const CIRL circle = MakeCircle(1, 5, 6, 2);

    const LINE40 l40 = forms.ToLine40(line, 0);
    EXPECT_EQ(int{l40.header.group}, 1) << "the header keeps the figure's group";
    EXPECT_DOUBLE_EQ(l40.x1, 1 - 210.0);
    EXPECT_DOUBLE_EQ(l40.y2, 4 - 148.5);
    const LINE35 l35 = forms.ToLine35(line, 0);
    EXPECT_DOUBLE_EQ(l35.x2, 3 - 210.0);
    EXPECT_DOUBLE_EQ(l35.y1, 148.5 - 2);
    EXPECT_DOUBLE_EQ(forms.ToCircle40(circle, 0).x, 5 - 210.0);
    EXPECT_DOUBLE_EQ(forms.ToCircle35(circle, 0).y, 148.5 - 6);

    // Read back by the same group, the positions are where they were; by
    // the figure's own group, they are not.
    for (const LINE& back : {forms.FromLine40(l40, 0), forms.FromLine35(l35, 0)}) {
        EXPECT_DOUBLE_EQ(back.x1, 1);
        EXPECT_DOUBLE_EQ(back.y1, 2);
        EXPECT_DOUBLE_EQ(back.x2, 3);
        EXPECT_DOUBLE_EQ(back.y2, 4);
        EXPECT_EQ(int{back.header.group}, 1);
    }
    const double byOwnGroup = forms.FromLine40(l40, 1).x1;
    EXPECT_NE(byOwnGroup, 1.0);
    for (const CIRL& back : {forms.FromCircle40(forms.ToCircle40(circle, 2), 2),
                             forms.FromCircle35(forms.ToCircle35(circle, 2), 2)}) {
        EXPECT_DOUBLE_EQ(back.x, 5);
        EXPECT_DOUBLE_EQ(back.y, 6);
        EXPECT_DOUBLE_EQ(back.radius, 2);
    }
}

TEST_F(FormsByGroupTest, TextItemsMoveByTheirOwnGroupAndKeepWholeCharacters) {
    CZemInfo zem;
    const OldForms forms(zem);
    TEXT text{};
    text.header.group = 1;
    text.header.layer = 7;
    text.c1 = {10, 20};
    text.c3 = {30, 40};
    text.height = 3.5;
    text.slant = 0.25;
    // 18 bytes of text, then a two-byte character that the 19 bytes of the
    // 4.0 field can hold only half of; the field lacks its zero.
    std::memset(text.text, 'A', 18);
    text.text[18] = static_cast<char>(0x82);
    text.text[19] = static_cast<char>(0xA0);

    const TEXT40 t40 = TextTo40(zem, forms, text);
    EXPECT_DOUBLE_EQ(t40.c1.x, 10 - 2.1);
    EXPECT_DOUBLE_EQ(t40.c3.y, 40 - 2.97);
    EXPECT_DOUBLE_EQ(t40.slant, 0.25);
    EXPECT_EQ(std::strlen(t40.text), 18u) << "the cut character is left out";

    const TEXT back = TextFrom40(zem, forms, t40);
    EXPECT_EQ(int{back.header.layer}, 7);
    EXPECT_DOUBLE_EQ(back.c1.x, 10);
    EXPECT_DOUBLE_EQ(back.c3.y, 40);
    EXPECT_DOUBLE_EQ(back.height, 3.5);
    EXPECT_EQ(std::string(back.text), std::string(18, 'A'));
}

}  // namespace

}  // namespace group_and_text_forms_test
