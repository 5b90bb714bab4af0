// What the cross-section tests share: a section of the caller with arrays
// of its own, and a list emptied around each test on a plain drawing.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CrossList/CrossList.h"
#include "listcommon/test_drawing.h"

namespace crosstest {

// A caller's section: its rows and figure arrays live in vectors that the
// record points into, with room for `room` figures per list once Sized.
struct CallerSection {
    CallerSection() { Point(); }

    STATION_ROW& AddRow(const char* name, double distance, std::initializer_list<double> values) {
        STATION_ROW row{};
        std::strncpy(row.name, name, sizeof row.name - 1);
        row.distance = distance;
        int k = 0;
        for (double v : values) row.values[k++] = v;
        std::memset(row.has_value, 1, sizeof row.has_value);
        rows.push_back(row);
        Point();
        return rows.back();
    }

    // Gives every array the room a build of the record needs.
    SectionRoom SizeForBuild() {
        Point();
        const SectionRoom room = CCrossList::RoomNeeded(&record);
        Resize(room);
        return room;
    }

    void Resize(const SectionRoom& room) {
        lines.resize(static_cast<size_t>(room.lines));
        texts.resize(static_cast<size_t>(room.texts));
        tableLines.resize(static_cast<size_t>(room.table_lines));
        tableTexts.resize(static_cast<size_t>(room.table_texts));
        for (int k = 0; k < kSectionBlocks; ++k) {
            blockLines[k].resize(static_cast<size_t>(room.block_lines[k]));
            blockTexts[k].resize(static_cast<size_t>(room.block_texts[k]));
        }
        Point();
    }

    // Puts figures into a list with its count (list: 0 main, 1 table,
    // 2 + k block k).
    void SetLines(int list, std::vector<LINE> given) {
        Held(list).first = std::move(given);
        Point();
        SetCount(list, true, static_cast<int32_t>(Held(list).first.size()));
    }
    void SetTexts(int list, std::vector<S_WORD> given) {
        Held(list).second = std::move(given);
        Point();
        SetCount(list, false, static_cast<int32_t>(Held(list).second.size()));
    }

    void Point() {
        record.head.row_count = static_cast<int32_t>(rows.size());
        record.rows = rows.empty() ? nullptr : rows.data();
        record.lines = lines.empty() ? nullptr : lines.data();
        record.texts = texts.empty() ? nullptr : texts.data();
        record.table_lines = tableLines.empty() ? nullptr : tableLines.data();
        record.table_texts = tableTexts.empty() ? nullptr : tableTexts.data();
        for (int k = 0; k < kSectionBlocks; ++k) {
            record.blocks[k].lines = blockLines[k].empty() ? nullptr : blockLines[k].data();
            record.blocks[k].texts = blockTexts[k].empty() ? nullptr : blockTexts[k].data();
        }
    }

    void UseBlock(int k, const char* name) {
        record.blocks[k].used = 1;
        std::strncpy(record.blocks[k].name, name, sizeof record.blocks[k].name - 1);
    }

    SECTION record{};
    std::vector<STATION_ROW> rows;
    std::vector<LINE> lines, tableLines;
    std::vector<S_WORD> texts, tableTexts;
    std::vector<LINE> blockLines[kSectionBlocks];
    std::vector<S_WORD> blockTexts[kSectionBlocks];

private:
    struct Pair {
        std::vector<LINE>& first;
        std::vector<S_WORD>& second;
    };
    Pair Held(int list) {
        if (list == 0) return {lines, texts};
        if (list == 1) return {tableLines, tableTexts};
        return {blockLines[list - 2], blockTexts[list - 2]};
    }
    void SetCount(int list, bool ofLines, int32_t n) {
        if (list == 0) {
            (ofLines ? record.line_count : record.text_count) = n;
        } else if (list == 1) {
            (ofLines ? record.table_line_count : record.table_text_count) = n;
        } else {
            (ofLines ? record.blocks[list - 2].line_count : record.blocks[list - 2].text_count) = n;
        }
    }
};

inline LINE Line(double x1, double y1, double x2, double y2, int id = 0) {
    LINE line{};
    line.header.id = id;
    line.header.colour = 0x112233;
    line.x1 = x1;
    line.y1 = y1;
    line.x2 = x2;
    line.y2 = y2;
    return line;
}

// A text whose box spans (x, y) to (x + w, y - h).
inline S_WORD Text(const char* text, double x, double y, double w = 4, double h = 2, int id = 0) {
    S_WORD word;
    std::memset(&word, 0, sizeof word);
    word.header.id = id;
    word.header.colour = 0x445566;
    word.c1 = {x, y};
    word.c2 = {x + w, y};
    word.c3 = {x + w, y - h};
    word.c4 = {x, y - h};
    word.height = h;
    word.width = w;
    std::strncpy(word.text, text, sizeof word.text - 1);
    return word;
}

class CrossListTest : public ::testing::Test {
protected:
    void SetUp() override {
        listcommon::testing::UsePlainDrawing();
        list.FreeMemory();
    }
    void TearDown() override { list.FreeMemory(); }

    static const SECTION& At(long i) { return CCrossList::data[i]; }

    CCrossList list;
};

}  // namespace crosstest
