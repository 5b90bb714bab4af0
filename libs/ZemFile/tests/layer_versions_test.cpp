// The layers of a drawing saved in each writable version and opened again:
// what the version holds comes back as it was, shown, hidden or provisional
// and named; the layers the version has room for but the drawing did not
// have come back shown, with the names of the default settings.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "zemfiletest/drawing_fixture.h"
#include "platform/sjis.h"
#include "zeminfo/defaults.h"

namespace zemfile_test {
namespace {

struct VersionLayers {
    const char* tag;
    int room;       // layer records the version's layer area holds
    size_t name;    // characters of a layer name it keeps
    bool counted;   // the file holds the drawing's own layer count
};

constexpr VersionLayers kVersionLayers[] = {
    {kTag20, 256, 14, false},
    {kTag356, 256, 99, false},
    {kTag40, 1024, 255, false},
    {kTag50, 0, 255, true},
};

uint8_t StateOf(int layer) {
    static constexpr uint8_t kStates[] = {kStateEditable, kStateHidden, kStateShownOnly};
    return kStates[layer % 3];
}

std::string NameOf(int layer) {
    // Every fifth name is longer than the oldest version keeps.
    return layer % 5 == 0 ? "長いレイア名のレイア" + std::to_string(layer) : "L" + std::to_string(layer);
}

TEST_F(DrawingTest, LayersComeBackAsEachVersionHoldsThem) {
    CZemInfo zem;
    _TABLE& table = *CZemInfo::_tbl;
    for (const VersionLayers& v : kVersionLayers) {
        for (const int layers : {3, 300}) {
            SCOPED_TRACE(std::string(v.tag) + ", " + std::to_string(layers) + " layers");
            table.head.layers = static_cast<int16_t>(layers);
            ASSERT_EQ(zem.AllocLocalMemory2(), 1);
            for (int l = 0; l < layers; ++l) {
                table.layer[l] = LAYER_REC{};
                table.layer[l].state = StateOf(l);
                CopyTextField(table.layer[l].name, sizeof table.layer[l].name, NameOf(l).c_str());
            }
            AddLines({MakeLine(0, 0, 0, 10, 10)});
            const std::string path = PathOf("layers.zem");
            ASSERT_EQ(file.WriteFile(path.c_str(), v.tag, CZemInfo::_tbl), 1);
            ASSERT_EQ(file.ReadFile(path.c_str(), CZemInfo::_tbl), 1);

            const int expected = v.counted ? layers : v.room;
            ASSERT_EQ(table.head.layers, expected);
            const int kept = std::min(layers, expected);
            int wrong = 0;
            for (int l = 0; l < expected && wrong < 5; ++l) {
                const LAYER_REC& layer = table.layer[l];
                std::string name;
                uint8_t state = kStateEditable;
                if (l < kept) {
                    name = NameOf(l).substr(0, v.name);
                    state = StateOf(l);
                } else if (l < 256) {
                    name = DefaultLayer(l).name;  // the default settings' layer
                }
                if (layer.state != state || name != layer.name) {
                    ADD_FAILURE() << "layer " << l << ": state " << int(layer.state) << " name \"" << layer.name
                                  << "\", expected " << int(state) << " \"" << name << "\"";
                    ++wrong;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zemfile_test
