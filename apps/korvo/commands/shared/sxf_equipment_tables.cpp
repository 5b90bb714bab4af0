// The equipment tables of the drawing standard: the twelve layer groups of
// "電気設備", each a drawing of its own, and the six drawings of "機械設備"
// in its two sub-folders, each with a whole drawing's layers. A layer may
// stand twice in one table ("-BDG-CNTR" solid and in one-dot chain, two
// "-MCH-DIMn" alike): each row is a pen of its own.
//
// Most electrical groups are one layer and the codes below it, each code
// with the row the standard gives it in every group; a group names the
// codes it has and the rows where it differs. The mechanical drawings
// share their opening, closing and frame rows.
#include <array>
#include <cstddef>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "shared/sxf_pen_tables.h"

namespace sxf {
namespace {

// How many rows a part holds.
template <typename Part>
struct RowCount;
template <size_t N>
struct RowCount<PenRow[N]> {
    static constexpr size_t value = N;
};
template <size_t N>
struct RowCount<std::array<PenRow, N>> {
    static constexpr size_t value = N;
};

template <size_t M, typename Part>
constexpr void Put(std::array<PenRow, M>& rows, size_t& at, const Part& part) {
    for (size_t i = 0; i < RowCount<Part>::value; ++i) rows[at++] = part[i];
}

// The rows of the parts one after the other, as one table.
template <typename... Parts>
constexpr auto Joined(const Parts&... parts) {
    std::array<PenRow, (RowCount<Parts>::value + ...)> rows{};
    size_t at = 0;
    (Put(rows, at, parts), ...);
    return rows;
}

constexpr bool SameText(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) ++a, ++b;
    return *a == *b;
}

// `part` with the row of `row`'s code given as `row`.
template <typename Part>
constexpr auto With(const Part& part, const PenRow& row) {
    auto rows = Joined(part);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (SameText(rows[i].suffix, row.suffix)) rows[i] = row;
    }
    return rows;
}

// ---- 電気設備

// The codes below a group's layer, in the standard's order, each with its
// usual row.
enum Code : uint8_t { kLine, kTxt, kDim, kCntr, kHch, kStr, kSpr, kMhh, kBox, kCls, kEst, kObj, kPln, kAcon, kOtr };
constexpr PenRow kUsual[] = {
    {"-LINE", "罫線、区切り線"},
    {"-TXTn", "文字列、表題文字"},
    {"-DIMn", "寸法"},
    {"-CNTR", "中心線", kRed, kOneDotChain},
    {"-HCHn", "ハッチング"},
    {"-STRn", "構造物"},
    {"-SPRn", "支持物"},
    {"-MHHn", "マンホール、ハンドホール"},
    {"-BOXn", "端子箱等"},
    {"-CLSn", "ケーブル接続材"},
    {"-EST", "既設、現況"},
    {"-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）"},
    {"-PLN", "計画（将来）", kWhite, kDashed},
    {"-ACON", "別途設計工事", kWhite, kDashed},
    {"-OTRn", "その他"},
};

// A group's row that is not its code's usual one: the code as the group
// writes it after its layer, and its values.
struct Differing {
    Code code;
    PenRow row;
};

struct Group {
    const char* drawing;
    PenRow layer;  // the group's own layer
    std::vector<Code> codes;
    std::vector<Differing> differing;
};

// The pipes' and cables' codes; the structures'.
const std::vector<Code> kRouted = {kTxt, kDim, kCntr, kHch, kSpr, kMhh, kBox, kCls, kEst, kObj, kPln, kAcon, kOtr};
const std::vector<Code> kBuilt = {kTxt, kDim, kCntr, kHch, kStr, kSpr, kOtr};
constexpr PenRow kPullBoxes{"-BOXn", "プルボックス等"};
constexpr PenRow kPipeJoints{"-CLSn", "配管接続材"};
constexpr const char* kManholes = "マンホール、ハンドホール等";

const Group kGroups[] = {
    {"基準",
     {"-BMK", "基準線", kYellow, kOneDotChain},
     {kTxt, kDim, kCntr, kEst, kObj, kPln, kAcon, kOtr},
     {{kEst, {"-EST", "既設、現況", kRed}},
      {kObj, {"-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）", kGreen}},
      {kPln, {"-PLN", "計画（将来）", kGreen, kDashed}},
      {kAcon, {"-ACON", "別途設計工事", kGreen, kTwoDotChain}}}},
    {"構造物（主題物）", {"-STR", "主構造物"}, kBuilt, {}},
    {"副構造物（副主題物）", {"-BYP", "副構造物"}, kBuilt, {}},
    {"説明、着色等", {"-DCR", "説明"}, {kLine, kTxt, kDim, kHch, kOtr}, {}},
    {"装置、設備（機器類）",
     {"-EEQP", "機器類"},
     {kTxt, kDim, kCntr, kHch, kSpr, kBox, kCls, kEst, kObj, kPln, kAcon, kOtr},
     {}},
    {"電気配管、電気管路（埋設管、電線管等）",
     {"-ECDT", "電気配管"},
     kRouted,
     {{kMhh, {"-MHHNn", kManholes}}, {kBox, kPullBoxes}, {kCls, kPipeJoints}}},
    {"機械配管、機械管路（水、油、空気等）",
     {"-MCDT", "機械配管"},
     kRouted,
     {{kMhh, {"-MHHn", kManholes}}, {kBox, kPullBoxes}, {kCls, kPipeJoints}}},
    {"ケーブル", {"-CBL", "ケーブル"}, kRouted, {{kMhh, {"-MHHn", kManholes}}}},
    {"電気・通信系統", {"-ELC", "電子系統"}, kRouted, {}},
    {"機械・配管系統", {"-EMC", "機械系統"}, kRouted, {{kPln, {"-PLNn", "計画（将来）", kWhite, kDashed}}}},
};

// The two groups whose codes are their own.
const PenRow kFrameRows[] = {
    {"-TTL", "外枠", kYellow},
    {"-TTL-FRAM", "タイトル枠、凡例図枠", kYellow},
    {"-TTL-LINE", "区切り線、罫線"},
    {"-TTL-TEXT", "文字列、表題文字"},
    {"-TTL-OTR", "その他"},
};
const PenRow kFeatureRows[] = {
    {"-BDG", "現況地物", kYellow},
    {"-BDG-TXTn", "文字列、表題文字", kYellow},
    {"-BDG-DIM", "寸法", kYellow},
    {"-BDG-CNTR", "中心線", kRed},
    {"-BDG-CNTR", "中心線", kRed, kOneDotChain},
    {"-BDG-HCHn", "ハッチング"},
    {"-BDG-RSTR", "ラスタ"},
    {"-BDG-HICN", "等高線（計曲線）", kRed},
    {"-BDG-LWCN", "等高線（主曲線）"},
    {"-BDG-BDRL", "境界線、行政区間線等"},
    {"-BDG-CRST", "主な横断構造物等"},
    {"-BDG-EST", "既設、現況"},
    {"-BDG-OTRn", "その他"},
};

// ---- 機械設備

// The title rows that open the mechanical tables (but the sluice gates'
// drawings, whose rows spell the title layers their own way) and the
// history, range, raster, other and existing rows that close every one.
constexpr PenRow kMachineHead[] = {
    {"-TTL", "外枠", kYellow},
    {"-TTL-FRAM", "タイトル枠", kYellow},
    {"-TTL-LINE", "区切り線、罫線"},
    {"-TTL-TXT", "文字列"},
};
constexpr PenRow kMachineTail[] = {
    {"-MCH-HSTX", "履歴用文字列", kRed},
    {"-MCH-HSLN", "履歴用表", kRed},
    {"-MCH-YTX", "施工範囲文字列"},
    {"-MCH-YLN", "施工範囲表"},
    {"-MCH-RSTR", "ラスタ化されたデータ"},
    {"-MCH-ETCn", "その他"},
    {"-MCH-ZZZ", "既設", kBlueViolet},
};
// The table and the frames of another form, in every mechanical drawing.
constexpr PenRow kFrames[] = {
    {"-MCH-TABL", "表"},
    {"-MCH-FRM0", "タイトル枠（別様式、極太線）", kBlue},
    {"-MCH-FRM1", "タイトル枠（別様式、太線）"},
    {"-MCH-FRM2", "タイトル枠（別様式、細線）", kGreen},
    {"-MCH-FTX1", "タイトル文字（太）"},
    {"-MCH-FTX2", "タイトル文字（細）", kGreen},
};

// The sluice gates' structures, their imagined, hidden and centre lines,
// and their texts.
constexpr PenRow kGateParts[] = {
    {"-MCH-STR3", "構造物＋設備区分（扉体）"},
    {"-MCH-STR4", "構造物＋設備区分（戸当り）"},
    {"-MCH-STR5", "構造物＋設備区分（開閉装置等）"},
};
constexpr PenRow kGateLines[] = {
    {"-MCH-PHA2", "想像線", kWhite, kTwoDotChain},
    {"-MCH-PHAn", "想像線n", kWhite, kTwoDotChain},
    {"-MCH-HIDD", "隠れ線", kWhite, kDashed},
    {"-MCH-CENT2", "中心線", kRed, kOneDotChain},
    {"-MCH-CENTn", "中心線n", kRed, kOneDotChain},
};
constexpr PenRow kGateTexts[] = {
    {"-MCH-TXT0", "文字列（極太）", kYellow},
    {"-MCH-TXT1", "文字列（太）", kYellow},
    {"-MCH-TXT2", "文字列（細）", kGreen},
};

// 機械設備 > 水門設備 > 全体図、一般図、水密詳細図、関係寸法図、詳細図
constexpr PenRow kGeneralGateOwn[] = {
    {"-TLL", "外枠", kYellow},
    {"-TLL-FRAME", "タイトル枠", kYellow},
    {"-TLL-LINE", "区切り線、罫線"},
    {"-TLL-TXT", "文字列"},
    {"-MCH-STR1", "土木、建築物、基礎の構造物（新設部、更新部）", kCyan},
    {"-MCH-STR2", "土木、建築物、基礎の構造物（既設部）", kDarkGrey},
};
constexpr PenRow kGeneralGateFittings[] = {
    {"-MCH-KIKn", "電気制御設備＋記号"},
    {"-MCH-PART", "取付部品"},
    {"-MCH-RAIN", "配筋、差し筋（工事範囲外の場合）", kMagenta},
};
constexpr PenRow kGeneralGateMarks[] = {
    {"-MCH-DIM", "寸法線、寸法値、引き出し線", kGreen},
    {"-MCH-DIMn", "寸法線n、寸法値n、引き出し線n", kGreen},
    {"-MCH-BMK", "基準線", kRed},
    {"-MCH-MKn", "記号（溶接記号、表面仕上げ記号）＋設備区分", kCyan},
};
constexpr PenRow kGeneralGateClosing[] = {
    {"-MCH-HCH2", "ハッチング", kRed},
    {"-MCH-HCHn", "ハッチングn", kRed},
    {"-MCH-HTXn", "旗上げ（風船）＋設備区分", kCyan},
};
constexpr auto kGeneralGate = Joined(kGeneralGateOwn, kGateParts, kGeneralGateFittings, kGateLines,
                                     kGeneralGateMarks, kGateTexts, kFrames, kGeneralGateClosing, kMachineTail);

// 機械設備 > 水門設備 > 電気関連図
constexpr PenRow kGateWiringOwn[] = {
    {"-MCH-STR1", "土木、建築物、基礎の構造線（新設部、更新部）", kCyan},
    {"-MCH-STR2", "土木、建築物、基礎の構造線（既設部）", kDarkGrey},
};
constexpr PenRow kGateWiringPanels[] = {
    {"-MCH-PART", "取付部品"},
    {"-MCH-KIKn", "盤＋記号"},
    {"-MCH-SENn", "回路・配線＋記号"},
    {"-MCH-BORD", "区分け線", kCyan, kOneDotChain},
};
constexpr PenRow kGateWiringMarks[] = {
    {"-MCH-DIM2", "寸法線、引出し線、寸法値", kGreen},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
    {"-MCH-BMK", "基準線", kRed},
    {"-MCH-MKn", "記号（溶接記号、表面仕上げ記号等）＋設備区分", kCyan},
};
constexpr PenRow kGateWiringClosing[] = {
    {"-MCH-HCH", "ハッチング", kRed},
    {"-MCH-HCH2", "ハッチング2", kRed},
    {"-MCH-HCHn", "ハッチングn", kRed},
};
constexpr auto kGateWiring =
    Joined(kMachineHead, kGateWiringOwn, With(kGateParts, {"-MCH-STR4", "構造物＋設備区分（戸当たり）"}),
           kGateWiringPanels, kGateLines, kGateWiringMarks, With(kGateTexts, {"-MCH-TXT1", "文字列（太）"}), kFrames,
           kGateWiringClosing, kMachineTail);

// The pumps' and road facilities' texts, dimensions, marks and hatchings.
constexpr PenRow kPumpTexts[] = {
    {"-MCH-TXT0", "文字（極太）", kYellow},
    {"-MCH-TXT1", "文字（太）"},
    {"-MCH-TXT2", "文字（細）", kGreen},
    {"-MCH-DIM2", "寸法線、引出し線、寸法値", kGreen},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
};
constexpr PenRow kMark[] = {{"-MCH-MARK", "記号"}};
constexpr PenRow kLevel[] = {{"-MCH-LEVL", "レベル"}};
constexpr PenRow kPumpHatchings[] = {
    {"-MCH-HCH2", "ハッチング", kRed},
    {"-MCH-HCHn", "ハッチングn"},
};
// The pipes of water, fuel, air and lubricating oil.
constexpr PenRow kPipes[] = {
    {"-MCH-WLN", "水系統の配管および機器", kCyan},
    {"-MCH-FLN", "燃料系統の配管および機器", kMagenta, kOneDotChain},
    {"-MCH-ALN", "空気および抽気系統の配管および機器", kWhite, kDashed},
    {"-MCH-OLN", "潤滑油系統の配管および機器", kLightGrey, kTwoDotChain},
};
constexpr PenRow kCentres[] = {
    {"-MCH-CNT2", "中心線", kRed, kOneDotChain},
    {"-MCH-CNTn", "中心線n", kWhite, kOneDotChain},
};
constexpr PenRow kHidden[] = {{"-MCH-HIDn", "隠れ線", kWhite, kDashed}};
constexpr PenRow kMainLines[] = {{"-MCH-SEN1", "線（主回路等、太線にて明示）"}};
constexpr PenRow kAuxiliaryLines[] = {{"-MCH-SEN2", "線（補助回路等、細線にて明示）", kGreen}};
constexpr PenRow kSmallMachines[] = {{"-MCH-KIK2", "主機、補機、盤（小配管図等、細線で明示）", kGreen}};

// 機械設備 > (pumps and road facilities) > 一般図
constexpr PenRow kPumpGeneralOwn[] = {
    {"-MCH-STR1", "土木、建築物、基礎の構造線", kCyan},
    {"-MCH-STRn", "土木、建築物、基礎の構造線n"},
    {"-MCH-RSTR", "ラスタデータ"},
    {"-MCH-KIK1", "主機、補機、盤（据付図等、太線で明示）"},
    {"-MCH-KIKn", "主機、補機、盤"},
    {"-MCH-PHN2", "想像線", kWhite, kTwoDotChain},
    {"-MCH-PHNn", "想像線n", kWhite, kTwoDotChain},
    {"-MCH-BAR1", "配筋"},
    {"-MCH-BARn", "配筋n"},
    {"-MCH-KISO", "基礎、ピット、シンダー", kMagenta},
    {"-MCH-SPT1", "サポート、ダクト、点検歩廊（太線）", kLightGrey},
    {"-MCH-SPT2", "サポート、ダクト、点検歩廊（細線）", kGreen},
};
constexpr auto kPumpGeneral =
    Joined(kMachineHead, kPumpGeneralOwn, kHidden, With(kCentres, {"-MCH-CNTn", "中心線n", kRed, kOneDotChain}),
           kPumpTexts, kMark, kLevel,
           With(With(kFrames, {"-MCH-FRM1", "タイトル枠（太線）"}), {"-MCH-FRM2", "タイトル枠（細線）", kGreen}),
           kPumpHatchings, kMachineTail);

// 機械設備 > (pumps and road facilities) > 系統図
constexpr PenRow kPumpSystemOwn[] = {
    {"-MCH-KIKn", "主機n、補機n、盤n"},
    {"-MCH-STR1", "土木、建築物、基礎の構造線", kCyan},
    {"-MCH-STR2", "土木2、建築物2、基礎の構造線2", kDarkGrey},
    {"-MCH-SEN1", "線（主回路等太線にて明示）"},
    {"-MCH-SENn", "線（埋設配線等）"},
};
constexpr PenRow kPart[] = {{"-MCH-PART", "取付部品"}};
constexpr auto kPumpSystem = Joined(kMachineHead, kSmallMachines, kPumpSystemOwn, kPipes, kPart, kCentres, kPumpTexts,
                                    kMark, kLevel, kFrames, kPumpHatchings, kMachineTail);

// 機械設備 > (pumps and road facilities) > 単線結線図
constexpr PenRow kSingleLineOwn[] = {{"-MCH-BORD", "区分線", kCyan, kOneDotChain}};
constexpr PenRow kOuterLines[] = {{"-MCH-SENn", "線（盤外結線等）"}};
constexpr auto kSingleLine = Joined(kMachineHead, kSingleLineOwn, kMainLines, kAuxiliaryLines, kOuterLines,
                                    kPumpTexts, kMark, kFrames, kPumpHatchings, kMachineTail);

// 機械設備 > (pumps and road facilities) > 配管図、配線図
constexpr PenRow kPipingOwn[] = {
    {"-MCH-KIKn", "主機、補機、盤"},
    {"-MCH-STR2", "土木、建築物、基礎の構造線", kDarkGrey},
};
constexpr PenRow kBuriedLines[] = {{"-MCH-SENn", "線（埋設配線等）"}};
constexpr PenRow kSecondDimension[] = {{"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"}};
constexpr auto kPiping =
    Joined(kMachineHead, kSmallMachines, kPipingOwn, kMainLines, kAuxiliaryLines, kBuriedLines,
           With(kPipes, {"-MCH-ALN", "空気および抽気系統の配管および機器", kCyan, kDashed}), kHidden, kCentres,
           kPumpTexts, kSecondDimension, kMark, kLevel, With(kFrames, {"-MCH-FRM1", "タイトル枠（別様式、太線）", kBlue}),
           kPumpHatchings, kMachineTail);

constexpr const char* kPumps =
    "揚排水ポンプ設備、トンネル換気設備、トンネル非常用施設、消融雪設備、道路排水設備、共同溝付帯設備、遠隔操作監視設備";

// The electrical groups' rows made once: the codes written after the
// group's layer, kept for the life of the program.
struct Composed {
    std::deque<std::string> codes;
    std::deque<std::vector<PenRow>> rows;
    std::vector<PenTable> tables;

    const char* Spelled(const char* layer, const char* code) {
        return codes.emplace_back(std::string(layer) + code).c_str();
    }

    void Add(const Group& g) {
        std::vector<PenRow>& out = rows.emplace_back();
        out.push_back(g.layer);
        for (const Code code : g.codes) {
            PenRow row = kUsual[code];
            for (const Differing& d : g.differing) {
                if (d.code == code) row = d.row;
            }
            row.suffix = Spelled(g.layer.suffix, row.suffix);
            out.push_back(row);
        }
        tables.push_back({"電気設備", nullptr, g.drawing, out.data(), static_cast<int>(out.size())});
    }
    template <typename Rows>
    void Add(const char* category, const char* folder, const char* drawing, const Rows& rows) {
        tables.push_back({category, folder, drawing, std::data(rows), static_cast<int>(std::size(rows))});
    }

    Composed() {
        Add("電気設備", nullptr, "図枠、表題欄", kFrameRows);
        Add("電気設備", nullptr, "現況地物、既設構造物", kFeatureRows);
        for (const Group& g : kGroups) Add(g);
        Add("機械設備", "水門設備", "全体図、一般図、水密詳細図、関係寸法図、詳細図", kGeneralGate);
        Add("機械設備", "水門設備", "電気関連図", kGateWiring);
        Add("機械設備", kPumps, "一般図", kPumpGeneral);
        Add("機械設備", kPumps, "系統図", kPumpSystem);
        Add("機械設備", kPumps, "単線結線図", kSingleLine);
        Add("機械設備", kPumps, "配管図、配線図", kPiping);
    }
};

}  // namespace

const PenTable* EquipmentTables(int* count) {
    static const Composed composed;
    if (count != nullptr) *count = static_cast<int>(composed.tables.size());
    return composed.tables.data();
}

}  // namespace sxf
