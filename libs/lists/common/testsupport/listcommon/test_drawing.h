// What the element lists' tests share: a drawing table with a few groups and
// known scales, a private folder for files, and small figure builders.
// Link `listcommon_testsupport` to use it.
#pragma once

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/ids.h"
#include "records/figures.h"
#include "zeminfo/zeminfo.h"

namespace listcommon::testing {

// Sets the drawing table to `groups` groups of scale 1 except those the test
// changes, on paper 420 x 297 mm, with no drawing window, and forgets the
// ids handed out so far.
inline void UsePlainDrawing(int groups = 4) {
    CZemInfo zem;
    CZemInfo::_tbl->head.groups = static_cast<int16_t>(groups);
    ASSERT_EQ(zem.AllocLocalMemory1(), 1);
    for (int g = 0; g < groups; ++g) {
        GROUP_REC& group = CZemInfo::_tbl->group[g];
        std::memset(&group, 0, sizeof group);
        group.flags = 0x01;
        group.scale_x = 1;
        group.scale_y = 1;
        CZemInfo::xRate[g] = 1;
        CZemInfo::yRate[g] = 1;
    }
    CZemInfo::_tbl->head.drawing.window = 0;
    CZemInfo::_tbl->head.drawing.paper_width = 420;
    CZemInfo::_tbl->head.drawing.paper_height = 297;
    ResetIdsForTesting();
}

inline void SetGroupScales(int group, double sx, double sy) {
    CZemInfo::_tbl->group[group].scale_x = sx;
    CZemInfo::_tbl->group[group].scale_y = sy;
}

// Sets CZemInfo::version for the span of a test.
class ScopedVersion {
public:
    explicit ScopedVersion(const char* tag) {
        std::memcpy(saved_, CZemInfo::version, sizeof saved_);
        std::memset(CZemInfo::version, 0, sizeof CZemInfo::version);
        std::strncpy(CZemInfo::version, tag, sizeof CZemInfo::version - 1);
    }
    ~ScopedVersion() { std::memcpy(CZemInfo::version, saved_, sizeof saved_); }
    ScopedVersion(const ScopedVersion&) = delete;
    ScopedVersion& operator=(const ScopedVersion&) = delete;

private:
    char saved_[sizeof CZemInfo::version];
};

// A folder of this test process (the test main gives each its own root).
inline std::string TestFolder(const std::string& name) {
    const char* root = std::getenv("KORVO_HOME");
    std::filesystem::path folder = std::filesystem::path(root ? root : "/tmp") / "lists" / name;
    std::filesystem::create_directories(folder);
    return folder.string();
}

inline LINE MakeLine(int group, double x1, double y1, double x2, double y2) {
    LINE line{};
    line.header.group = static_cast<int16_t>(group);
    line.header.line_kind = 1;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

inline CIRL MakeCircle(int group, double x, double y, double r, double start = 0, double end = 0) {
    CIRL circle{};
    circle.header.group = static_cast<int16_t>(group);
    circle.header.line_kind = 1;
    circle.x = x;
    circle.y = y;
    circle.radius = r;
    circle.start = start;
    circle.end = end;
    return circle;
}

}  // namespace listcommon::testing
