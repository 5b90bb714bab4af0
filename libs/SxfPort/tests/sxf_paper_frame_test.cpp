// The paper-frame section: the sheet's title-block attribute laid out as
// the drawing's paper frame, in the sheet's coordinates.
#include <string>
#include <vector>

#include "../src/sxf_work_records.h"
#include "SheetFrameList/SheetFrameList.h"
#include "sxf_read_fixture.h"

namespace sxf_read_test {
namespace sxf_paper_frame_test {
namespace {

// Returns a copy, so the comparison macros never hold a reference to a field inside a record.
template <typename T>
T V(T v) {
    return v;
}

// The using-declaration makes the layout routine callable from the tests, which run it on a frame
// of their own to get the unshifted positions.
class FrameLayout : public CSheetFrameList {
public:
    using CSheetFrameList::Extend;
};

// The two arrays run in parallel: text i goes into field i, so an entry added to one needs its
// partner in the other and a new loop bound. Every text is different, so a value that lands in the
// wrong slot of the frame shows up.
Attribute_StructDF TitleBlock() {
    Attribute_StructDF a{};
    const char* texts[] = {"project", "works", "contract", "title", "D-12", "kind", "1:100", "maker", "office"};
    char* fields[] = {a.p_name, a.c_name, a.c_type, a.d_title, a.d_number, a.d_type, a.d_scale, a.c_contractor, a.c_owner};
    for (int i = 0; i < 9; ++i) std::strcpy(fields[i], texts[i]);
    a.d_year = 2003;
    a.d_month = 4;
    a.d_day = 15;
    return a;
}

class PaperFrameTest : public ReadPassTest {
protected:
    // The flag chooses the edition of the port in the base fixture. The derived SFC fixture passes
    // true, the default is false.
    explicit PaperFrameTest(bool sfc = false) : ReadPassTest(sfc) {}

    // The base set-up has to run first, because the port's table is filled in right after it. The
    // sheet is the last of the two groups, index 1, and the frame is expected in that group.
    void SetUp() override {
        ReadPassTest::SetUp();
        _TABLE* t = port_.tbl;
        t->head.groups = 2;
        std::strcpy(t->group[0].name, "plan");
        std::strcpy(t->group[1].name, "sheet");
        std::memset(t->head.drawing.paper, 0, sizeof t->head.drawing.paper);
        // Only the two letters are copied. The field was cleared just before, so the name is still
        // terminated.
        std::memcpy(t->head.drawing.paper, "A3", 2);
        t->head.drawing.paper_width = 420;
        t->head.drawing.paper_height = 297;
    }

    // The sheet work file with a line and then `attributes`.
    void WriteSheet(const std::vector<Attribute_StructDF>& attributes) {
        // The LINE in front makes the writer step over a record of another type, with its exact
        // size, before it comes to the first ATTRIBUTE.
        std::vector<char> bytes;
        sxfwork::RecordBuffer buf(bytes);
        const LINE line{};
        buf.Name("LINE");
        buf.Put(&line, sizeof line);
        for (const Attribute_StructDF& a : attributes) {
            buf.Name("ATTRIBUTE");
            buf.Put(&a, sizeof a);
        }
        buf.Name("EOF");
        std::ofstream out(Work("sheet.dat"), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    // The section as written: its bytes, and the frame when it holds one.
    std::vector<char> Section() {
        // Creating the file anew empties it, so a second call in the same test measures only its
        // own section. The file is closed before its bytes are read back, and the writer must
        // return 1 even when there is no frame to write.
        CFile out;
        EXPECT_TRUE(out.Open(Target().c_str(), CFile::modeCreate | CFile::modeReadWrite));
        EXPECT_EQ(port_.WriteSheetFrameList(&out), 1) << port_.reason_;
        out.Close();
        return TargetBytes();
    }
    // The frame starts at byte 4, behind the 32-bit count. It is copied out, not cast, because
    // that offset need not suit the record's alignment. A section that is too short fails the test
    // and yields an empty frame, with nothing read past the end.
    static std::unique_ptr<PAPER_FRAME> Frame(const std::vector<char>& bytes) {
        auto f = std::make_unique<PAPER_FRAME>();
        EXPECT_GE(bytes.size(), 4 + sizeof(PAPER_FRAME));
        if (bytes.size() >= 4 + sizeof(PAPER_FRAME)) std::memcpy(f.get(), bytes.data() + 4, sizeof *f);
        return f;
    }
};

TEST_F(PaperFrameTest, TheFirstAttributeFillsTheSlotsAndTheDate) {
    // The second attribute differs only in its works name, so finding "works" below proves that
    // the first one was taken. The size check proves that no second frame was written.
    Attribute_StructDF second = TitleBlock();
    std::strcpy(second.c_name, "later");
    WriteSheet({TitleBlock(), second});
    const std::vector<char> bytes = Section();
    ASSERT_EQ(bytes.size(), 4 + sizeof(PAPER_FRAME));
    int32_t count = 0;
    std::memcpy(&count, bytes.data(), 4);
    EXPECT_EQ(count, 1);
    const auto f = Frame(bytes);
    EXPECT_STREQ(f->works_name, "works");
    EXPECT_STREQ(f->drawing_name, "title");
    // Month and day are written without leading zeros: 2003, 4 and 15 give "2003/4/15". The
    // numbers are also kept in fields of their own.
    EXPECT_STREQ(f->date_text, "2003/4/15");
    EXPECT_STREQ(f->scale_text, "1:100");
    EXPECT_STREQ(f->drawing_number, "D-12");
    EXPECT_STREQ(f->company_name, "maker");
    EXPECT_STREQ(f->office_name, "office");
    // The three texts without a named slot, taken from p_name, c_type and d_type, go to the extra
    // texts in this order.
    EXPECT_STREQ(f->extra_texts[0], "project");
    EXPECT_STREQ(f->extra_texts[1], "contract");
    EXPECT_STREQ(f->extra_texts[2], "kind");
    EXPECT_EQ(f->reserved[0], 0);
    EXPECT_EQ(V(f->year), 2003);
    EXPECT_EQ(V(f->month), 4);
    EXPECT_EQ(V(f->day), 15);
    EXPECT_EQ(V(f->margin_left), 20);
    EXPECT_EQ(V(f->margin_bottom), 20);
    EXPECT_EQ(V(f->group), 1);
    EXPECT_EQ(V(f->layer), 0);
    EXPECT_STREQ(f->paper_name, "A3");
    EXPECT_EQ(V(f->paper_width), 420);
    EXPECT_GT(V(f->line_count), 0);
    EXPECT_GT(V(f->text_count), 0);
}

// The expected shift comes from the A3 sheet of the set-up: 420 / 2 = 210 across, and 297 / 2 =
// 148.5, cut to 148, upwards.
TEST_F(PaperFrameTest, TheLaidOutFrameMovesByHalfThePaperInWholeMillimetres) {
    WriteSheet({TitleBlock()});
    const auto written = Frame(Section());
    // The same record laid out where it stands.
    auto laid = std::make_unique<PAPER_FRAME>(*written);
    // Extend lays the lines and texts out again from the record's own fields, so the shift already
    // in the copy is overwritten and the two frames can be compared position by position.
    FrameLayout().Extend(laid.get());
    // Equal counts are asserted first, because the loop uses one index for both frames.
    ASSERT_EQ(V(laid->line_count), V(written->line_count));
    for (int k = 0; k < V(laid->line_count); ++k) {
        EXPECT_DOUBLE_EQ(V(written->lines[k].x1), V(laid->lines[k].x1) + 210) << k;
        EXPECT_DOUBLE_EQ(V(written->lines[k].y2), V(laid->lines[k].y2) + 148) << k;
    }
    for (int k = 0; k < V(laid->text_count); ++k) {
        EXPECT_DOUBLE_EQ(V(written->texts[k].c1.x), V(laid->texts[k].c1.x) + 210) << k;
        EXPECT_DOUBLE_EQ(V(written->texts[k].c4.y), V(laid->texts[k].c4.y) + 148) << k;
    }
}

TEST_F(PaperFrameTest, AFullLengthTextLosesItsLastWholeCharacter) {
    Attribute_StructDF a = TitleBlock();
    // 254 bytes and a double-byte character: 256 bytes, one over the slot.
    const std::string text = std::string(254, 'w') + "\x83\x41";
    std::memcpy(a.c_name, text.data(), text.size());
    WriteSheet({a});
    const auto f = Frame(Section());
    EXPECT_EQ(std::string(f->works_name), std::string(254, 'w'));
    EXPECT_EQ(port_.skipped_.cutNames, 1);
}

// The sheet still holds its LINE, but no attribute. The writer succeeds with four bytes, the count
// alone.
TEST_F(PaperFrameTest, WithoutTitleBlockTheSectionIsItsCount) {
    WriteSheet({});
    EXPECT_EQ(Section().size(), 4u);
}

class PaperFrameSfcTest : public PaperFrameTest {
protected:
    PaperFrameSfcTest() : PaperFrameTest(true) {}
};

TEST_F(PaperFrameSfcTest, TheSfcEditionWritesTheSameSectionWithItsDrawingNumber) {
    WriteSheet({TitleBlock()});
    const std::vector<char> bytes = Section();
    ASSERT_EQ(bytes.size(), 4 + sizeof(PAPER_FRAME));
    EXPECT_STREQ(Frame(bytes)->drawing_number, "D-12");

    // The same port writes again from a sheet without attributes, so a frame remembered from the
    // first section would show as extra bytes.
    WriteSheet({});
    EXPECT_EQ(Section().size(), 4u);
}

}  // namespace
}  // namespace sxf_paper_frame_test
}  // namespace sxf_read_test
