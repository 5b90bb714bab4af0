// The contour module on the recording surface over the real contour list,
// work buffer and undo store (group 0 at 1:1: window = base x + 210,
// 148.5 - base y), the dialog's hooks recording what the module asks.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "IsoLineList/IsoLineList.h"
#include "UndoStack/UndoStack.h"
#include "civil/contour_command.h"
#include "civil/contour_work_file.h"
#include "shared/tests/command_surface_fixture.h"

namespace contour_test {

using C = CContourCommand;

inline CONTOUR_VERTEX V(double x, double y, uint8_t kind = kContourStraight) { return CONTOUR_VERTEX{kind, DPT{x, y}}; }

// The string copy stops one byte short of the field, so a long name is cut, not run over. The
// head's count is set from the vertices, so the two agree when the form leaves here.
inline contour_work::ContourForm Form(const char* name, double elevation, std::vector<CONTOUR_VERTEX> vertices) {
    contour_work::ContourForm f;
    std::strncpy(f.head.name, name, sizeof f.head.name - 1);
    f.head.elevation = elevation;
    f.vertices = std::move(vertices);
    // Counted from the member, because the parameter was moved from on the line above.
    f.head.vertex_count = static_cast<int32_t>(f.vertices.size());
    return f;
}

class ContourCommandTest : public CommandSurfaceTest {
protected:
    explicit ContourCommandTest(HWND window = 0x5e61) : CommandSurfaceTest(window, "/home/user/contour.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        // The contour list is static and outlives a test, so it is emptied here and again in
        // TearDown; a test can then index its own contours from a known start.
        CIsoLineList().FreeMemory();
        module = BindModule<C>();
        // These hooks capture the fixture, so TearDown must reset them before the object goes
        // away.
        ContourHooks().prepare = [this] { ++prepared; };
        ContourHooks().show = [this](int mode) { shown.push_back(mode); };
        ContourHooks().load = [this](const std::string& path) {
            loaded.push_back(path);
            const bool read = contour_work::Read(path, &handed) == contour_work::ReadFault::kNone;
            // The file is removed whether or not it could be read, so a second load of the same
            // path finds nothing; the result still tells how the read went.
            contour_work::Remove(path);
            return read;
        };
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetContourHooks();
        CIsoLineList().FreeMemory();
        contour_work::Remove(contour_work::Path());
    }

    // A contour line stored as the drawing holds it, in base coordinates.
    static void Store(const contour_work::ContourForm& form) {
        CONTOUR c{form.head, const_cast<CONTOUR_VERTEX*>(form.vertices.data())};
        c.head.vertex_count = static_cast<int32_t>(form.vertices.size());
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_EQ(CIsoLineList().MakeContour(&c), 1);
    }
    // The dialog's OK: the rows written, then the record 902.
    int Ok(const contour_work::ContourForm& form) {
        // EXPECT, since a fatal assertion cannot be used in a function that returns a value.
        EXPECT_TRUE(contour_work::Write(contour_work::Path(), form));
        return SendRecord(C::kMake, C::kApply);
    }
    // Returns a copy, which a test can hold and compare after the list has changed. The index is
    // not checked.
    static std::vector<CONTOUR_VERTEX> Vertices(int i) {
        const CONTOUR& c = CIsoLineList::data[i];
        return std::vector<CONTOUR_VERTEX>(c.vertices, c.vertices + c.head.vertex_count);
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        }
        return texts;
    }

    int prepared = 0;
    std::vector<int> shown;
    std::vector<std::string> loaded;
    contour_work::ContourForm handed;
};

// Compares exactly, without a tolerance, and in order. The size test comes first because the loop
// indexes both vectors by the length of the first.
inline bool SameVertices(const std::vector<CONTOUR_VERTEX>& a, const std::vector<CONTOUR_VERTEX>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || a[i].point.x != b[i].point.x || a[i].point.y != b[i].point.y) return false;
    }
    return true;
}

}  // namespace contour_test

using contour_test::ContourCommandTest;
