// The survey point module on the recording surface over the real survey
// list, work buffer and undo store, in a group of 1:100 with its own axes
// and origin, the survey settings in the home written for the case (and
// put back after it), the dialogs' hooks recording what the module asks.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SurveyPtList/SurveyPtList.h"
#include "civil/survey_point_command.h"
#include "civil/survey_plot.h"
#include "civil/survey_settings.h"
#include "civil/survey_work_file.h"
#include "shared/command_shared.h"
#include "shared/tests/command_surface_fixture.h"

namespace survey_test {

constexpr int kGroup = 1;
using C = CSurveyPointCommand;

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SurveyCommandTest : public CommandSurfaceTest {
protected:
    explicit SurveyCommandTest(HWND window = 0x5e59) : CommandSurfaceTest(window, "/home/user/survey.zem") {}

    void SetUp() override {
        CommandSurfaceTest::SetUp();
        module = BindModule<C>();
        settings_path_ = survey_settings::HomeFile();
        had_settings_ = std::filesystem::exists(settings_path_);
        if (had_settings_) saved_settings_ = Slurp(settings_path_);
        B_SURVEY s{};
        s.char_width = 2.5;
        s.char_height = 3.0;
        s.symbol_size = 9.0;
        std::string error;
        ASSERT_TRUE(survey_settings::Write(settings_path_, s, &error)) << error;
        saved_group_ = CZemInfo::_tbl->group[kGroup];
        GROUP_REC& g = CZemInfo::_tbl->group[kGroup];
        g.flags = 0x01;
        g.origin_x = 5;
        g.origin_y = 7;
        g.scale_x = 0.01;
        g.scale_y = 0.01;
        CPenSpec::hfig.group = kGroup;
        SurveyHooks().prepare_table = [this] { ++prepared; };
        SurveyHooks().show_table = [this](int mode) { shown.push_back(mode); };
        SurveyHooks().load_table = [this](const std::string& path) {
            loaded = path;
            return survey_work::ReadRecord(path, false, &record);
        };
    }
    void TearDown() override {
        CommandSurfaceTest::TearDown();
        ResetSurveyHooks();
        CSurveyPtList().FreeMemory();
        CZemInfo::_tbl->group[kGroup] = saved_group_;
        survey_work::Remove(survey_work::Path());
        if (had_settings_) {
            std::ofstream(settings_path_, std::ios::binary | std::ios::trunc) << saved_settings_;
        } else {
            std::filesystem::remove_all(settings_path_);
        }
    }

    // The table form in the working file, handed over as dialog 267 does.
    int Plot(int code, const std::vector<SurveyTableRow>& rows, uint8_t kind = 0) {
        SurveyTable table;
        table.kind = kind;
        table.point_size = 2.0;
        table.rows = rows;
        EXPECT_TRUE(survey_work::WriteTable(survey_work::Path(), table));
        const std::string path = survey_work::Path();
        return SendRecord(C::kCreate, code, path.c_str(), path.size() + 1);
    }
    static std::vector<SurveyTableRow> TwoPoints() {
        return {{"P1", "10", "20", "1.5", 3}, {"P2", "30", "40", "", 3}};
    }
    static std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const UiRecordEntry& e : UiRecord()) {
            if (e.kind == UiRecordEntry::Kind::kMessageBox) texts.push_back(e.text);
        }
        return texts;
    }
    static const GROUP_REC& Group() { return CZemInfo::_tbl->group[kGroup]; }

    int prepared = 0;
    std::vector<int> shown;
    std::string loaded;
    SurveyRecordForm record;

private:
    std::string settings_path_;
    bool had_settings_ = false;
    std::string saved_settings_;
    GROUP_REC saved_group_{};
};

// Survey commands over a record of three points with their names shown.
class SurveyPickTest : public SurveyCommandTest {
protected:
    // A record of three points with their names shown, plotted by 1003.
    void ThreePoints() {
        ASSERT_EQ(module.start(C::kCreate), 1);
        ASSERT_EQ(Plot(C::kMathAxes, {{"P1", "10", "20", "", 3}, {"P2", "20", "20", "", 3}, {"P3", "30", "30", "", 3}},
                       survey_plot::kNamesShown),
                  1);
    }
    // The window point of point i's symbol (of record `record`), and of its
    // name.
    static POINT OnPoint(int i, int record = 0) {
        const SURVEY& s = CSurveyPtList::data[record];
        const DPT w = command_shared::ToWindow(s.figures[i].position, s.head.figure_group);
        return POINT{static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y))};
    }
    static POINT OnName(int i) {
        const S_WORD& t = CSurveyPtList::data[0].figures[i].texts[0];
        const DPT w = command_shared::ToWindow(DPT{(t.c1.x + t.c3.x) / 2, (t.c1.y + t.c3.y) / 2}, t.header.group);
        return POINT{static_cast<int>(std::lround(w.x)), static_cast<int>(std::lround(w.y))};
    }
    void MoveTo(POINT p) { Move(p.x, p.y); }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        const SURVEY& s = CSurveyPtList::data[0];
        for (int i = 0; i < s.head.point_count; ++i) names.push_back(s.points[i].name);
        return names;
    }
};

}  // namespace survey_test

using survey_test::SurveyCommandTest;
