#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "sxfcommon/sxf_model.h"

namespace sxfcommon {
namespace {

Text_StructDF TextOf(const char* str, double x) {
    Text_StructDF t;
    std::memset(&t, 0, sizeof t);
    std::strncpy(t.str, str, kSxfMaxStringBytes);
    t.text_x = x;
    return t;
}

// Large records sit out of line; a copy must own its own record, and a
// feature must take a record of any kind in place of the one it holds.
TEST(SxfModel, FeaturesCopyMoveAndChangeKindWithTheirOwnRecords) {
    Feature a;
    a.record = TextOf("first", 1);
    Feature b = a;
    RecordAs<Text_StructDF>(b.record).text_x = 2;
    EXPECT_EQ(RecordAs<Text_StructDF>(a.record).text_x, 1);

    a.record = TextOf("again", 3);  // same kind: the record is overwritten
    b = a;                          // copy over a held out-of-line record
    EXPECT_STREQ(RecordAs<Text_StructDF>(b.record).str, "again");
    EXPECT_EQ(RecordAs<Text_StructDF>(b.record).text_x, 3);

    b.record = Line_StructDF{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(b.kind(), FeatureKind::Line);
    EXPECT_EQ(RecordIf<Text_StructDF>(&b.record), nullptr);
    ASSERT_NE(RecordIf<Line_StructDF>(&b.record), nullptr);
    EXPECT_EQ(RecordIf<Line_StructDF>(&b.record)->end_y, 8);

    Feature c = std::move(a);
    EXPECT_EQ(c.kind(), FeatureKind::Text);
    EXPECT_STREQ(RecordAs<Text_StructDF>(c.record).str, "again");
    a = c;  // a moved-from feature takes a new value
    EXPECT_STREQ(RecordAs<Text_StructDF>(a.record).str, "again");

    const Feature empty = FeatureFromApiRecord(FeatureKind::Attribute, nullptr);
    EXPECT_EQ(empty.kind(), FeatureKind::Attribute);
    EXPECT_EQ(RecordAs<Attribute_StructDF>(empty.record).p_name[0], '\0');
}

TEST(SxfModel, ApiRecordsOfEveryKindAreMadeAndFreedWithTheirLists) {
    for (int k = 0; k < kFeatureKindCount; ++k) {
        const FeatureKind kind = static_cast<FeatureKind>(k);
        Feature f = FeatureFromApiRecord(kind, nullptr);
        f.x = {1, 2, 3};
        f.y = {4, 5, 6};
        f.holes = {7};
        void* record = NewApiRecord(f);
        ASSERT_NE(record, nullptr) << ApiName(kind);
        const Feature back = FeatureFromApiRecord(kind, record);
        EXPECT_EQ(back.kind(), kind);
        const bool points = kind == FeatureKind::Polyline || kind == FeatureKind::Spline ||
                            kind == FeatureKind::Label || kind == FeatureKind::Balloon;
        EXPECT_EQ(back.x.size(), points ? 3u : 0u) << ApiName(kind);
        DeleteApiRecord(kind, record);
    }
    Feature label = FeatureFromApiRecord(FeatureKind::Label, nullptr);
    label.x = {10, 20};
    label.y = {30, 40};
    void* record = NewApiRecord(label);
    const auto* r = static_cast<const Label_StructDF*>(record);
    EXPECT_EQ(r->vertex_number, 2);
    EXPECT_EQ(r->vertex_y[1], 40);
    DeleteApiRecord(FeatureKind::Label, record);
}

}  // namespace
}  // namespace sxfcommon
