// What the layer setting's tests share: a drawing table of a chosen number
// of layers ("L<n>", all shown), TEMP\LAY_PAGE.DAT written from a list of
// sets and read back byte by byte, and the beeps and messages of the case.
// The file as it was before the case, and the table's layer count, come
// back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_dialog_fixture.h"
#include "layer/layer_states.h"
#include "listcommon/test_drawing.h"
#include "platform/home.h"
#include "platform/ui.h"
#include "zeminfo/zeminfo.h"

class LayerSetFixture : public AppDialogTest {
protected:
    struct Set {
        std::string name;
        std::vector<uint8_t> states;  // layers 0.. (the rest 0)
    };

    void SetUp() override {
        AppDialogTest::SetUp();
        path = CLayerStateFile::Path();
        ASSERT_FALSE(path.empty());
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        had_file_ = std::filesystem::exists(path);
        if (had_file_) saved_file_ = Bytes();
        CZemInfo zem;  // the drawing table is made with the first one
        saved_layers_ = CZemInfo::_tbl->head.layers;
        listcommon::testing::UsePlainDrawing(1);
        UseLayers(4);
        SetMessageBeepHook([this](UINT) { ++beeps; });
        SetMessageBoxHook([this](HWND, const char* text, const char*, UINT type) {
            boxes.push_back(text != nullptr ? text : "");
            box_types.push_back(type);
            return IDOK;
        });
    }
    void TearDown() override {
        SetMessageBeepHook(nullptr);
        SetMessageBoxHook(nullptr);
        chmod(path.c_str(), 0644);
        if (had_file_) {
            PutBytes(saved_file_);
        } else {
            std::remove(path.c_str());
        }
        CZemInfo::_tbl->head.layers = saved_layers_;
        CZemInfo zem;
        zem.AllocLocalMemory2();
        AppDialogTest::TearDown();
    }

    // `count` layers named "L<n>", all shown.
    static void UseLayers(int count) {
        CZemInfo zem;
        CZemInfo::_tbl->head.layers = static_cast<int16_t>(count);
        ASSERT_EQ(zem.AllocLocalMemory2(), 1);
        for (int i = 0; i < count; ++i) {
            LAYER_REC& layer = CZemInfo::_tbl->layer[i];
            std::memset(&layer, 0, sizeof layer);
            layer.state = kStateEditable;
            std::snprintf(layer.name, sizeof layer.name, "L%d", i);
        }
    }
    static uint8_t State(int layer) { return CZemInfo::_tbl->layer[layer].state; }
    static void SetStates(const std::vector<uint8_t>& states) {
        for (size_t i = 0; i < states.size(); ++i) CZemInfo::_tbl->layer[i].state = states[i];
    }
    static std::vector<uint8_t> States(int count) {
        std::vector<uint8_t> states;
        for (int i = 0; i < count; ++i) states.push_back(State(i));
        return states;
    }

    // The file of `sets` with `current` as the current name; `extra` bytes
    // of 0xEE behind the sets.
    static std::vector<uint8_t> SetFile(const std::string& current, const std::vector<Set>& sets, size_t extra = 0,
                                        int32_t count = INT32_MIN) {
        LAYSET_HEAD head{};
        head.count = count != INT32_MIN ? count : static_cast<int32_t>(sets.size());
        std::strncpy(head.current, current.c_str(), sizeof head.current - 1);
        std::vector<uint8_t> bytes(reinterpret_cast<uint8_t*>(&head), reinterpret_cast<uint8_t*>(&head) + sizeof head);
        for (const Set& set : sets) {
            LAYSET_REC record{};
            std::strncpy(record.name, set.name.c_str(), sizeof record.name - 1);
            std::memcpy(reinterpret_cast<uint8_t*>(&record) + offsetof(LAYSET_REC, state), set.states.data(),
                        std::min<size_t>(set.states.size(), CLayerStateFile::kStates));
            const auto* p = reinterpret_cast<const uint8_t*>(&record);
            bytes.insert(bytes.end(), p, p + sizeof record);
        }
        bytes.insert(bytes.end(), extra, 0xEE);
        return bytes;
    }
    void WriteSets(const std::string& current, const std::vector<Set>& sets, size_t extra = 0) {
        PutBytes(SetFile(current, sets, extra));
    }
    void PutBytes(const std::vector<uint8_t>& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> Bytes() const {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The sets the file holds now: names and the first `layers` states.
    std::vector<Set> SetsNow(int layers = 4) {
        CLayerStateFile file;
        EXPECT_TRUE(file.Load());
        std::vector<Set> sets;
        for (int k = 0; k < file.Count(); ++k) {
            Set set{file.Name(k), {}};
            for (int i = 0; i < layers; ++i) set.states.push_back(file.State(k, i));
            sets.push_back(set);
        }
        return sets;
    }
    static std::vector<std::string> Names(const std::vector<Set>& sets) {
        std::vector<std::string> names;
        for (const Set& set : sets) names.push_back(set.name);
        return names;
    }

    std::string path;
    int beeps = 0;
    std::vector<std::string> boxes;  // the message boxes shown, answered OK
    std::vector<UINT> box_types;

private:
    bool had_file_ = false;
    std::vector<uint8_t> saved_file_;
    int16_t saved_layers_ = 0;
};
