// DATA\init_param.dat as one image: areas found from the counts at the head,
// a file rewritten once whatever the pages changed, damaged counts and
// short files refused with the image kept, and the apply that names the
// files it could not write.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "listcommon/test_drawing.h"
#include "platform/home.h"
#include "homefiles/init_param_file.h"
#include "settings/options_apply.h"

namespace {

std::string Folder() { return listcommon::testing::TestFolder("init_param_file"); }

// Binary mode, so offsets and sizes are those of the file. A file that can't be opened gives an
// empty string.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Spill(const std::string& path, const std::string& bytes) {
    // The stream is a temporary that is flushed and closed at the end of this statement, so a Read
    // on the next line sees all the bytes. Any older content is cut off.
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// An image whose every area holds its own marks, so a shifted area shows.
init_param::Image Marked(int groups, int layers, int fonts, int pens) {
    // The sizes of the vectors are the counts: the head's own count fields aren't set here, and
    // the first test checks that Bytes puts the right ones at the front. Names carry their index,
    // and scales run 1, 1/2, 1/3 and so on.
    init_param::Image image;
    std::strcpy(image.head.drawing.paper, "A2");
    image.head.drawing.paper_width = 594;
    image.groups.resize(groups);
    for (int g = 0; g < groups; ++g) {
        std::snprintf(image.groups[g].name, sizeof image.groups[g].name, "G%d", g);
        image.groups[g].scale_x = image.groups[g].scale_y = 1.0 / (g + 1);
    }
    image.layers.resize(layers);
    for (int l = 0; l < layers; ++l) std::snprintf(image.layers[l].name, sizeof image.layers[l].name, "L%d", l);
    std::strcpy(image.lkind[0].name, "lkind0");
    image.line_width[16] = 0.18;
    image.fonts.resize(fonts);
    for (int f = 0; f < fonts; ++f) std::snprintf(image.fonts[f].name, sizeof image.fonts[f].name, "F%d", f);
    image.pens.resize(pens);
    for (int p = 0; p < pens; ++p) std::snprintf(image.pens[p].name, sizeof image.pens[p].name, "P%d", p);
    image.modes.search_radius = 7;
    image.lpath.count = 1;
    std::strcpy(image.lpath.folder[0], "/lib/");
    return image;
}

// Finds the start of the line kinds by the mark in their first name, which occurs once in a marked
// image. If it is missing the result is npos, which matches no expected offset.
size_t LineKindOffset(const std::string& bytes) { return bytes.find("lkind0"); }

TEST(InitParamFile, AreasStandWhereTheCountsPutThem) {
    struct Case {
        int groups, layers;
        // The head takes 290 bytes, each group 298 and each layer 257. For 3 groups and 5 layers
        // that is 290 + 894 + 1285 = 2469.
        size_t line_kinds;
    } cases[] = {{0, 0, 290}, {3, 5, 2469}, {10, 4, 290 + 2980 + 1028}, {12, 4, 290 + 3576 + 1028}};
    for (const Case& c : cases) {
        const std::string bytes = [&] {
            const auto v = init_param::Bytes(Marked(c.groups, c.layers, 2, 1));
            return std::string(v.begin(), v.end());
        }();
        EXPECT_EQ(LineKindOffset(bytes), c.line_kinds) << c.groups << " groups, " << c.layers << " layers";
        // Behind the line kinds (11220) come 17 line widths of 8 bytes (136), two fonts of 299,
        // one pen of 782, the modes (124) and the library folders (20104), which are a 4-byte
        // count and 201 texts of 100 bytes.
        EXPECT_EQ(bytes.size(), c.line_kinds + 11220 + 136 + 2 * 299 + 782 + 124 + 20104);
        int16_t counts[4];
        // The first 8 bytes are four 16-bit counts: groups, layers, fonts, pens. They are copied
        // out because a char buffer needn't be aligned for int16_t.
        std::memcpy(counts, bytes.data(), sizeof counts);
        EXPECT_EQ(counts[0], c.groups);
        EXPECT_EQ(counts[1], c.layers);
    }
}

TEST(InitParamFile, TwoMoreGroupsMoveEveryLaterAreaBy596Bytes) {
    const std::string path = Folder() + "/moved.dat";
    ASSERT_TRUE(init_param::Write(path, Marked(10, 6, 3, 2)));
    const std::string before = Slurp(path);
    init_param::Image image;
    ASSERT_EQ(init_param::Read(path, &image), init_param::ReadResult::kRead);
    image.groups.resize(12);
    ASSERT_TRUE(init_param::Write(path, image));
    const std::string after = Slurp(path);
    ASSERT_EQ(after.size(), before.size() + 596);
    // The layers begin at 290 + 2980 = 3270 in the old file and at 3866 in the new one. From there
    // on the two files must be identical, so the added groups shift the later areas without
    // changing them.
    const size_t layersBefore = 290 + 10 * 298;
    EXPECT_EQ(after.substr(layersBefore + 596), before.substr(layersBefore));

    init_param::Image again;
    ASSERT_EQ(init_param::Read(path, &again), init_param::ReadResult::kRead);
    EXPECT_EQ(init_param::Bytes(again), init_param::Bytes(image));
    EXPECT_STREQ(again.pens[1].name, "P1");
    EXPECT_EQ(again.modes.search_radius, 7);
    EXPECT_STREQ(again.lpath.folder[0], "/lib/");
}

TEST(InitParamFile, DamagedFilesLeaveTheImageAsItWas) {
    const auto good = init_param::Bytes(Marked(2, 3, 1, 1));
    const std::string whole(good.begin(), good.end());
    // Overwrites one count and leaves the rest of the file alone. Index 3 patches bytes 6 and 7,
    // the number of pens.
    auto withCount = [&](int index, int16_t value) {
        std::string bytes = whole;
        std::memcpy(&bytes[2 * index], &value, 2);
        return bytes;
    };
    // The last case is within the table's limit but not within the file: 40 pens need 31280 bytes,
    // while only 782 + 124 + 20104 = 21010 stand behind the fonts.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than the head", whole.substr(0, 100)},
        {"ends inside the library folders", whole.substr(0, whole.size() - 1)},
        {"negative groups", withCount(0, -1)},
        {"layers beyond the table", withCount(1, 1025)},
        {"fonts beyond the table", withCount(2, 1025)},
        {"pens beyond the table", withCount(3, 1001)},
        {"more pens than the file holds", withCount(3, 40)},
    };
    for (const Case& c : cases) {
        const std::string path = Folder() + "/damaged.dat";
        Spill(path, c.bytes);
        // The target has other counts than the damaged file (1 group against 2), so even a partly
        // taken-over read would change its bytes.
        init_param::Image image = Marked(1, 1, 0, 0);
        const auto kept = init_param::Bytes(image);
        EXPECT_EQ(init_param::Read(path, &image), init_param::ReadResult::kDamaged) << c.what;
        EXPECT_EQ(init_param::Bytes(image), kept) << c.what;
    }
    init_param::Image image;
    // A file that isn't there has a result of its own, apart from kDamaged.
    EXPECT_EQ(init_param::Read(Folder() + "/none.dat", &image), init_param::ReadResult::kMissing);
}

TEST(InitParamFile, BytesBehindTheLibraryFoldersAreCarried) {
    const std::string path = Folder() + "/tail.dat";
    const auto v = init_param::Bytes(Marked(1, 1, 1, 0));
    Spill(path, std::string(v.begin(), v.end()) + "tail");
    init_param::Image image;
    ASSERT_EQ(init_param::Read(path, &image), init_param::ReadResult::kRead);
    ASSERT_TRUE(init_param::Write(path, image));
    // v.size() is the length of the known areas, so what follows it is the extra text, which must
    // come back through a read and a write.
    EXPECT_EQ(Slurp(path).substr(v.size()), "tail");
}

// The apply of one OK, in the home folder the tests run in.
class OptionsApplyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests work on the real home path, so the file is written anew for each one and
        // removed after it.
        path_ = init_param::HomePath();
        ASSERT_FALSE(path_.empty());
        ASSERT_TRUE(init_param::Write(path_, Marked(2, 2, 1, 0)));
    }
    // The result is ignored, because one test has already removed the file itself.
    void TearDown() override { std::remove(path_.c_str()); }
    std::string path_;
};

TEST_F(OptionsApplyTest, TheFileIsWrittenOnceWithEveryPagesArea) {
    const std::string before = Slurp(path_);
    {
        // The object makes itself the current apply while it lives, and Current() is null again
        // once the inner block ends.
        COptionsApply apply;
        ASSERT_EQ(COptionsApply::Current(), &apply);
        apply.InitParam()->groups.resize(3);
        apply.InitParam()->line_width[1] = 0.25;
        // Nothing reaches the file until the apply ends.
        EXPECT_EQ(Slurp(path_), before);
        // The one write happens here, with the changes to both areas in it. The third group pushes
        // the fonts back by 298 bytes, and "F0" is read again below to show that they were moved
        // whole.
        EXPECT_TRUE(apply.Finish());
    }
    EXPECT_EQ(COptionsApply::Current(), nullptr);
    init_param::Image image;
    ASSERT_EQ(init_param::Read(path_, &image), init_param::ReadResult::kRead);
    EXPECT_EQ(image.groups.size(), 3u);
    EXPECT_EQ(image.line_width[1], 0.25);
    EXPECT_STREQ(image.fonts[0].name, "F0");
}

TEST_F(OptionsApplyTest, ADamagedOrMissingFileIsLeftAsItIs) {
    // Five bytes don't even fill the head. The apply then has no image to hand out, so a page must
    // check InitParam() for null, yet Finish still reports success because it had nothing to
    // write.
    Spill(path_, "short");
    {
        COptionsApply apply;
        EXPECT_TRUE(apply.InitParamDamaged());
        EXPECT_EQ(apply.InitParam(), nullptr);
        EXPECT_TRUE(apply.Finish());
    }
    EXPECT_EQ(Slurp(path_), "short");
    std::remove(path_.c_str());
    {
        COptionsApply apply;
        EXPECT_EQ(apply.InitParam(), nullptr);
        EXPECT_TRUE(apply.Finish());
    }
    struct stat status;
    EXPECT_NE(stat(path_.c_str(), &status), 0) << "no writer but the start-up creates the file";
}

TEST_F(OptionsApplyTest, FilesThatCannotBeWrittenAreNamedInOneMessage) {
    COptionsApply apply;
    apply.Failed("DATA\\IOPARA.DAT");
    // The same name twice gives one line in the message. The text passed to Said follows the file
    // names.
    apply.Failed("DATA\\IOPARA.DAT");
    apply.Said("refused");
    EXPECT_EQ(apply.FailureText(), std::string(COptionsApply::kNotWritten) + "\nDATA\\IOPARA.DAT\nrefused");
}

}  // namespace
