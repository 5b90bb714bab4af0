// Drawings and symbols cut short at every length: each cut file is refused
// with its reason and no target, or read whole; never a read past its end.
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "JwcPort/JwcPort.h"
#include "jwc_fixture.h"
#include "platform/file.h"

namespace jwc_test {
namespace {

struct Sound {
    const char* name;  // its ending chooses the reader
    std::vector<uint8_t> bytes;
};

std::vector<Sound> SoundFiles() {
    JwcFile drawing;  // one record of every kind, a string and layer names
    drawing.lines = {Line(0, 0, 518, 0, 3, 5, 7)};
    drawing.circles = {Circle(518, 518, 518, 12.5, 90), Circle(0, 0, 518, 12.5, 90, 30, 5000, 3)};
    drawing.words = {Word(0, 0, 20, 0, 2), Word(0, 0, 0, -20, 2, true)};
    drawing.strings = {"ABC", "DE"};
    drawing.points = {Point(518, -518, 3, 3)};
    drawing.layerNames = {"base", "", "8bytesXY"};
    JwcFile shorts;  // the older form with two-byte scales
    shorts.ident = "JW_CAD(C)DATA.......A...M...............";
    shorts.floatScales = false;
    shorts.scales[3] = 200;
    shorts.lines = {Line(0, 0, 518, 0)};
    JwkFile symbol;
    symbol.lines = {Line(10, 20, 30, 60, 3)};
    symbol.circles = {Circle(100, 100, 10, 350, 10)};
    symbol.points = {Point(-4, 2), Point(6, 10)};
    JwkFile empty;
    return {{"drawing.jwc", drawing.Bytes()}, {"shorts.jwc", shorts.Bytes()}, {"symbol.jwk", symbol.Bytes()},
            {"empty.jwk", empty.Bytes()}};
}

TEST(JwcCutFiles, EveryCutIsRefusedWithItsReasonOrRead) {
    const std::string target = PathOf("cut.zem");
    for (const Sound& sound : SoundFiles()) {
        SCOPED_TRACE(sound.name);
        const std::string source = PathOf(std::string("cut-") + sound.name);
        // The whole file reads, so the cuts are refused for being cut.
        SaveBytes(source, sound.bytes);
        std::remove(target.c_str());
        TestPort whole;
        ASSERT_EQ(whole.ReadFile(source.c_str(), target.c_str()), 1) << whole.LastReadError();
        // One converter for every cut, as the program keeps one: a refused
        // read leaves nothing behind for the next.
        TestPort port;
        const size_t step = sound.bytes.size() > 16 * 1024 ? 64 : 1;
        for (size_t length = 0; length < sound.bytes.size(); length += step) {
            SCOPED_TRACE(length);
            // A new file each time: rewriting one in place costs a flush.
            std::remove(source.c_str());
            SaveBytes(source, std::vector<uint8_t>(sound.bytes.begin(), sound.bytes.begin() + length));
            std::remove(target.c_str());
            if (port.ReadFile(source.c_str(), target.c_str()) == 1) {
                ASSERT_EQ(port.LastReadError(), CJwcPort::kReadOk);
                continue;
            }
            ASSERT_NE(port.LastReadError(), CJwcPort::kReadOk);
            ASSERT_NE(port.LastReadError(), CJwcPort::kReadTargetFailed);
            ASSERT_FALSE(FileExists(target.c_str()));
        }
    }
    std::remove(target.c_str());
}

}  // namespace
}  // namespace jwc_test
