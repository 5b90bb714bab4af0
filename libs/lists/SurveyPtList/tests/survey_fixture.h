// What the survey tests share: a survey of the caller with arrays of its
// own, and a list emptied around each test on a plain drawing with the tick
// count fixed.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SurveyPtList/SurveyPtList.h"
#include "listcommon/test_drawing.h"
#include "platform/clock.h"

namespace surveytest {

// Gives the protected members to the tests.
class SurveyList : public CSurveyPtList {
public:
    using CSurveyPtList::GetPtstyle;
    using CSurveyPtList::SectionEnd;
};

// A caller's survey: its entries and blocks live in vectors the record
// points into. In drawing units, names shown, size 2, unless changed.
struct CallerSurvey {
    CallerSurvey() {
        record.head.options = 0x11;
        record.head.text_group = 1;
        record.head.text_layer = 2;
        record.head.text_font = 3;
        record.head.text_colour = 0x0000FF;
        record.head.char_width = 3;
        record.head.char_height = 4;
        record.head.figure_group = 1;
        record.head.figure_layer = 5;
        record.head.figure_colour = 0x00FF00;
        record.head.symbol_size = 2;
        Point();
    }
    CallerSurvey(const CallerSurvey& other) : record(other.record), points(other.points), figures(other.figures) {
        Point();
    }
    CallerSurvey& operator=(const CallerSurvey&) = delete;

    PT_SRV& Add(const char* name, double x, double y, uint8_t style = 1, uint8_t display = 0) {
        PT_SRV entry{};
        std::strncpy(entry.name, name, sizeof entry.name - 1);
        entry.display = display;
        entry.style = style;
        entry.position = DPT{x, y};
        entry.anchor = DPT{x, y};
        entry.elevation = 10;
        points.push_back(entry);
        figures.push_back(SRV_FIG{});
        Point();
        return points.back();
    }

    void Point() {
        record.head.point_count = static_cast<int32_t>(points.size());
        record.points = points.empty() ? nullptr : points.data();
        record.figures = figures.empty() ? nullptr : figures.data();
    }

    SURVEY record{};
    std::vector<PT_SRV> points;
    std::vector<SRV_FIG> figures;
};

class SurveyListTest : public ::testing::Test {
protected:
    static constexpr DWORD kTicks = 70000;

    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    // Builds the caller's survey's figures and appends it.
    void Append(CallerSurvey& s) {
        ASSERT_EQ(list.Extend(&s.record), 1);
        ASSERT_EQ(list.MakeSurvey(&s.record), 1);
    }

    static SURVEY& At(int i) { return CSurveyPtList::data[i]; }

    ScopedTickCount ticks_{kTicks};
    SurveyList list;
};

}  // namespace surveytest
