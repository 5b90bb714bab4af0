// The catalogue part drawings that the installation lays out: one root
// folder, a category folder per component and its sub-folders, each
// sub-folder one library entry "category/sub-folder" (a category without
// sub-folders is one entry of its own name). The installer copies the
// parts along this tree; the main program removes a previous
// installation's copy along it. CP932 names.
#pragma once

namespace catalogue_parts {

constexpr const char kRootFolder[] = "VENSA";

struct Category {
    int flag;                       // the component's number in the installer's choice
    const char* folder;             // under the root
    const char* const* subfolders;  // in installation order
    int subfolderCount;             // 0: the category folder holds the parts itself
};

constexpr const char* kBath[] = {"ユニットバス", "一般浴槽", "水栓金具"};
constexpr const char* kKitchen[] = {"システム", "水栓金具"};
constexpr const char* kRomenis[] = {"ロメニス", "器具"};
constexpr const char* kWashroom[] = {"グラネスカウンタ", "水栓金具", "洗濯流し", "洗面化粧台", "洗面器"};
constexpr const char* kToilet[] = {"アクセサリ", "ライニングユニット", "レストルームドレッサ", "手洗器",
                                   "小便器",     "大便器",             "便座"};

constexpr Category kCategories[] = {
    {1, "バス", kBath, 3},         {2, "キッチン", kKitchen, 2}, {3, "給湯器", nullptr, 0},
    {4, "ロメニス", kRomenis, 2}, {5, "洗面", kWashroom, 5},    {6, "トイレ", kToilet, 7},
};
constexpr int kCategoryCount = sizeof kCategories / sizeof kCategories[0];

}  // namespace catalogue_parts
