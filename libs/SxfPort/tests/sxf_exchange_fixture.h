// What the exchange tests convert with: a port whose exchanges and code
// tables are open to the test, a drawing table of known group scales, and
// reader and writer code tables of recognisable values.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SxfPort/P21Port.h"
#include "zeminfo/table_copy.h"

namespace sxfexchangetest {

class ExposedPort : public CP21Port {
public:
    using CSxfPortBase::Exchange;
    using CSxfPortBase::Exchange2;
    using CSxfPortBase::GroupScale;
    using CSxfPortBase::tbl;
    using CSxfPortBase::skipped_;

    using CSxfPortBase::colorCount;
    using CSxfPortBase::fontCode;
    using CSxfPortBase::fontCount;
    using CSxfPortBase::layerCode;
    using CSxfPortBase::layerCount;
    using CSxfPortBase::ltypeCode;
    using CSxfPortBase::userColor;
    using CSxfPortBase::userColorCode;
    using CSxfPortBase::userColorCount;
    using CSxfPortBase::widthCode;
    using CSxfPortBase::widthCount;

    using CSxfPortBase::fontCodeOut;
    using CSxfPortBase::layerCodeOut;
    using CSxfPortBase::ltypeCodeOut;
    using CSxfPortBase::widthCodeOut;
};

// Groups by scale: 0 the reference (1), 1 at 2, 2 at 4, 3 at 0 and 4 not
// finite, as a damaged table has them.
// Reader codes: layers 5, 6, 7 are native layers 0, 1, 2; user colour 17
// is green; line type 21 is native kind 3; widths 3 and 11 are widths 0
// and 1; text font 2 is native font 1.
// Writer codes: layer i gives 100 + i, line kind i 200 + i, width i
// 300 + i, font i 400 + i.
class ExchangeTest : public ::testing::Test {
protected:
    static constexpr int kUnitGroup = 0;
    static constexpr int kDoubleGroup = 1;
    static constexpr int kQuadGroup = 2;
    static constexpr int kZeroGroup = 3;
    static constexpr int kNanGroup = 4;

    void SetUp() override {
        _TABLE* t = table_.Table();
        const double scales[] = {1, 2, 4, 0, std::numeric_limits<double>::quiet_NaN()};
        for (int g = 0; g < 5; ++g) {
            t->group[g].scale_x = scales[g];
            t->group[g].scale_y = scales[g];
        }
        t->head.groups = 5;
        port_.tbl = t;

        port_.layerCount = 3;
        port_.layerCode[0] = 5;
        port_.layerCode[1] = 6;
        port_.layerCode[2] = 7;
        port_.userColorCount = 1;
        port_.userColorCode[0] = 17;
        port_.userColor[0] = 0x0000FF00;
        port_.ltypeCode[3] = 21;
        port_.widthCount = 2;
        port_.widthCode[0] = 3;
        port_.widthCode[1] = 11;
        port_.fontCount = 2;
        port_.fontCode[0] = 1;
        port_.fontCode[1] = 2;

        for (int i = 0; i < 256; ++i) {
            port_.layerCodeOut[i] = 100 + i;
            port_.fontCodeOut[i] = 400 + i;
        }
        for (int i = 0; i < 32; ++i) port_.ltypeCodeOut[i] = 200 + i;
        for (int i = 0; i < 16; ++i) port_.widthCodeOut[i] = 300 + i;
    }
    void TearDown() override { port_.tbl = nullptr; }

    CTableCopy table_;
    ExposedPort port_;
};

inline void ExpectPoint(const DPT& p, double x, double y, double tolerance = 1e-9) {
    EXPECT_NEAR(p.x, x, tolerance);
    EXPECT_NEAR(p.y, y, tolerance);
}

}  // namespace sxfexchangetest
