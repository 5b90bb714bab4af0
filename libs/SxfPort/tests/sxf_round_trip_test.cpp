// Round trips through both SXF forms: the drawing of every kind the writer
// writes (sxf_round_trip_fixture.h) written as SFC and as P21 by the
// converters and read back by them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/ids.h"
#include "sxf_round_trip_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace sxfroundtrip;

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SxfRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = listcommon::testing::TestFolder("sxf_round_trip");
        for (const auto& e : fs::directory_iterator(folder_)) fs::remove_all(e.path());
    }
    void TearDown() override {
        reader_.FreeMemory();
        listcommon::testing::UsePlainDrawing(4);
    }

    // The fixture drawing written by `Port` as `name` in the test's folder.
    template <class Port>
    std::string Write(const std::string& name) {
        const std::string path = folder_ + "/" + name;
        Live live(drawing_);
        EXPECT_TRUE(live.ok());
        Port port;
        EXPECT_EQ(port.WriteFile(path.c_str()), 1) << port.Reason();
        return path;
    }
    // `src` read by `Port` into a native file beside it.
    template <class Port>
    std::string Read(const std::string& src) {
        const std::string zem = src + ".zem";
        // Ids and registration numbers come from the tick count and one
        // counter of the process: each read starts them alike.
        const ScopedTickCount ticks(100000);
        ResetIdsForTesting();
        Port port;
        EXPECT_EQ(port.ReadFile(src.c_str(), zem.c_str()), 1) << port.Reason();
        EXPECT_EQ(port.EndMessage(), "") << src;
        return zem;
    }
    // The native file opened as the live drawing.
    void Open(const std::string& zem) {
        const ScopedTickCount ticks(100000);
        ResetIdsForTesting();
        reader_.FreeMemory();
        ASSERT_EQ(reader_.AllocateMemory("SxfRoundTripBack", 100, 100, 100, 100, 100), 1);
        ASSERT_EQ(reader_.ReadFile(zem.c_str(), CZemInfo::_tbl), 1) << CZemFile::LastFileError();
    }

    Drawing drawing_;
    std::string folder_;
    CZemFile reader_;
};

TEST_F(SxfRoundTripTest, TheSfcAndTheP21FileOfOneDrawingReadToTheSameNativeBytes) {
    const std::string sfc = Write<CSfcPort>("drawing.sfc");
    const std::string p21 = Write<CP21Port>("drawing.p21");
    const std::string fromSfc = Read<CSfcPort>(sfc);
    const std::string fromP21 = Read<CP21Port>(p21);
    Open(fromSfc);
    const Snapshot bySfc = Snapshot::Take();
    Open(fromP21);
    const Snapshot byP21 = Snapshot::Take();
    // Where they part, if they do: angles are the likely place, degrees in
    // one form and radians in the other.
    EXPECT_EQ(Snapshot::FirstDifference(bySfc, byP21), "");
    const std::string a = Slurp(fromSfc);
    ASSERT_GT(a.size(), 1000u);
    EXPECT_TRUE(a == Slurp(fromP21)) << "the native files differ";
}

}  // namespace
