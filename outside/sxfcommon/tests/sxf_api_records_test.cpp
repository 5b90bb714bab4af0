#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "common_lib.h"

namespace {

// The library hands out a record per feature and takes it back; a record
// given back may serve a later feature of its kind, which must then show
// that feature's values and lists only, while records the program still
// holds stay its own.
TEST(SxfApiRecords, ARecordGivenBackServesTheNextFeatureWithItsOwnValuesAndLists) {
    char pattern[] = "/tmp/sxf_api_records.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string path = std::string(pattern) + "/r.sfc";
    char author[100] = "", organisation[100] = "", system[100] = "test", version[100] = "";
    ASSERT_EQ(SXFopen_part21(path.c_str(), 1, 0.001, 0.001, 0.001, 2, 1, author, organisation, system, version), 0);
    Layer_StructDF layer{};
    std::strcpy(layer.name, "L1");
    layer.lflag = 1;
    ASSERT_EQ(SXFwrite_table(1, &layer), 1);
    Sheet_StructDF sheet{};
    std::strcpy(sheet.name, "s");
    sheet.type = 3;
    sheet.orient = 1;
    ASSERT_EQ(SXFwrite_assembly_name(1, &sheet), 0);
    char polyName[] = "POLYLINE", lineName[] = "LINE";
    double xa[] = {0, 1, 2, 3}, ya[] = {4, 5, 6, 7}, xb[] = {10, 11}, yb[] = {12, 13};
    Polyline_StructDF a{1, 0, 0, 0, 4, xa, ya}, b{1, 0, 0, 0, 2, xb, yb};
    ASSERT_EQ(SXFwrite_next_feature(polyName, &a), 0);
    ASSERT_EQ(SXFwrite_next_feature(polyName, &b), 0);
    for (double end : {100.0, 200.0, 300.0}) {
        Line_StructDF line{1, 0, 0, 0, 0, 0, end, 0};
        ASSERT_EQ(SXFwrite_next_feature(lineName, &line), 0);
    }
    ASSERT_EQ(SXFclose_part21(), 0);

    ASSERT_EQ(SXFopen_part21(path.c_str(), 0, 0.001, 0.001, 0.001, 2, 1, author, organisation, system, version), 0);
    void* assembly = nullptr;
    int end = 0;
    ASSERT_EQ(SXFread_assembly_name(1, &assembly, &end), 0);
    SXFdelete_assembly(1, assembly);
    char name[100];
    void* first = nullptr;
    ASSERT_EQ(SXFread_next_feature(name, &first, &end), 0);
    ASSERT_EQ(static_cast<Polyline_StructDF*>(first)->number, 4);
    ASSERT_EQ(SXFdelete_feature(name, first), 0);
    void* second = nullptr;
    ASSERT_EQ(SXFread_next_feature(name, &second, &end), 0);
    const auto* p = static_cast<Polyline_StructDF*>(second);
    ASSERT_EQ(p->number, 2);
    EXPECT_EQ(p->x[1], 11);
    EXPECT_EQ(p->y[0], 12);
    ASSERT_EQ(SXFdelete_feature(name, second), 0);

    // Two lines held at once, then a third after one of them is given back
    // (twice, by mistake: it is taken back once).
    void* held[3] = {};
    ASSERT_EQ(SXFread_next_feature(name, &held[0], &end), 0);
    ASSERT_EQ(SXFread_next_feature(name, &held[1], &end), 0);
    EXPECT_NE(held[0], held[1]);
    EXPECT_EQ(SXFdelete_feature(name, held[0]), 0);
    EXPECT_EQ(SXFdelete_feature(name, held[0]), 0);
    ASSERT_EQ(SXFread_next_feature(name, &held[2], &end), 0);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(static_cast<Line_StructDF*>(held[1])->end_x, 200);
    EXPECT_EQ(static_cast<Line_StructDF*>(held[2])->end_x, 300);
    EXPECT_EQ(SXFdelete_feature(name, held[1]), 0);
    EXPECT_EQ(SXFdelete_feature(name, held[2]), 0);
    EXPECT_EQ(SXFclose_part21(), 0);
    std::filesystem::remove_all(pattern);
}

}  // namespace
