// The equipment tables of the drawing standard: the twelve layer groups of
// "電気設備", each a drawing of its own, and the six drawings of "機械設備"
// in its two sub-folders, each with a whole drawing's layers. A layer may
// stand twice in one table ("-BDG-CNTR" solid and in one-dot chain, two
// "-MCH-DIMn" alike): each row is a pen of its own.
#include <array>
#include <cstddef>
#include <iterator>

#include "shared/sxf_pen_tables.h"

namespace sxf {
namespace {

template <size_t N>
constexpr int Rows(const PenRow (&)[N]) {
    return static_cast<int>(N);
}
template <size_t N>
constexpr int Rows(const std::array<PenRow, N>&) {
    return static_cast<int>(N);
}

// The rows of the parts one after the other, as one table.
template <size_t A, size_t B>
constexpr std::array<PenRow, A + B> Joined(const PenRow (&a)[A], const PenRow (&b)[B]) {
    std::array<PenRow, A + B> rows{};
    for (size_t i = 0; i < A; ++i) rows[i] = a[i];
    for (size_t i = 0; i < B; ++i) rows[A + i] = b[i];
    return rows;
}
template <size_t A, size_t B, size_t C>
constexpr std::array<PenRow, A + B + C> Joined(const PenRow (&a)[A], const PenRow (&b)[B], const PenRow (&c)[C]) {
    std::array<PenRow, A + B + C> rows{};
    for (size_t i = 0; i < A; ++i) rows[i] = a[i];
    for (size_t i = 0; i < B; ++i) rows[A + i] = b[i];
    for (size_t i = 0; i < C; ++i) rows[A + B + i] = c[i];
    return rows;
}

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

constexpr const char* kPumps =
    "揚排水ポンプ設備、トンネル換気設備、トンネル非常用施設、消融雪設備、道路排水設備、共同溝付帯設備、遠隔操作監視設備";

// 電気設備 > 図枠、表題欄
const PenRow kTable1[] = {
    {"-TTL", "外枠", kYellow},
    {"-TTL-FRAM", "タイトル枠、凡例図枠", kYellow},
    {"-TTL-LINE", "区切り線、罫線"},
    {"-TTL-TEXT", "文字列、表題文字"},
    {"-TTL-OTR", "その他"},
};

// 電気設備 > 現況地物、既設構造物
const PenRow kTable2[] = {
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

// 電気設備 > 基準
const PenRow kTable3[] = {
    {"-BMK", "基準線", kYellow, kOneDotChain},
    {"-BMK-TXTn", "文字列、表題文字"},
    {"-BMK-DIMn", "寸法"},
    {"-BMK-CNTR", "中心線", kRed, kOneDotChain},
    {"-BMK-EST", "既設、現況", kRed},
    {"-BMK-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）", kGreen},
    {"-BMK-PLN", "計画（将来）", kGreen, kDashed},
    {"-BMK-ACON", "別途設計工事", kGreen, kTwoDotChain},
    {"-BMK-OTRn", "その他"},
};

// 電気設備 > 構造物（主題物）
const PenRow kTable4[] = {
    {"-STR", "主構造物"},
    {"-STR-TXTn", "文字列、表題文字"},
    {"-STR-DIMn", "寸法"},
    {"-STR-CNTR", "中心線", kRed, kOneDotChain},
    {"-STR-HCHn", "ハッチング"},
    {"-STR-STRn", "構造物"},
    {"-STR-SPRn", "支持物"},
    {"-STR-OTRn", "その他"},
};

// 電気設備 > 副構造物（副主題物）
const PenRow kTable5[] = {
    {"-BYP", "副構造物"},
    {"-BYP-TXTn", "文字列、表題文字"},
    {"-BYP-DIMn", "寸法"},
    {"-BYP-CNTR", "中心線", kRed, kOneDotChain},
    {"-BYP-HCHn", "ハッチング"},
    {"-BYP-STRn", "構造物"},
    {"-BYP-SPRn", "支持物"},
    {"-BYP-OTRn", "その他"},
};

// 電気設備 > 説明、着色等
const PenRow kTable6[] = {
    {"-DCR", "説明"},
    {"-DCR-LINE", "罫線、区切り線"},
    {"-DCR-TXTn", "文字列、表題文字"},
    {"-DCR-DIMn", "寸法"},
    {"-DCR-HCHn", "ハッチング"},
    {"-DCR-OTRn", "その他"},
};

// 電気設備 > 装置、設備（機器類）
const PenRow kTable7[] = {
    {"-EEQP", "機器類"},
    {"-EEQP-TXTn", "文字列、表題文字"},
    {"-EEQP-DIMn", "寸法"},
    {"-EEQP-CNTR", "中心線", kRed, kOneDotChain},
    {"-EEQP-HCHn", "ハッチング"},
    {"-EEQP-SPRn", "支持物"},
    {"-EEQP-BOXn", "端子箱等"},
    {"-EEQP-CLSn", "ケーブル接続材"},
    {"-EEQP-EST", "既設、現況"},
    {"-EEQP-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）"},
    {"-EEQP-PLN", "計画（将来）", kWhite, kDashed},
    {"-EEQP-ACON", "別途設計工事", kWhite, kDashed},
    {"-EEQP-OTRn", "その他"},
};

// 電気設備 > 電気配管、電気管路（埋設管、電線管等）
const PenRow kTable8[] = {
    {"-ECDT", "電気配管"},
    {"-ECDT-TXTn", "文字列、表題文字"},
    {"-ECDT-DIMn", "寸法"},
    {"-ECDT-CNTR", "中心線", kRed, kOneDotChain},
    {"-ECDT-HCHn", "ハッチング"},
    {"-ECDT-SPRn", "支持物"},
    {"-ECDT-MHHNn", "マンホール、ハンドホール等"},
    {"-ECDT-BOXn", "プルボックス等"},
    {"-ECDT-CLSn", "配管接続材"},
    {"-ECDT-EST", "既設、現況"},
    {"-ECDT-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）"},
    {"-ECDT-PLN", "計画（将来）", kWhite, kDashed},
    {"-ECDT-ACON", "別途設計工事", kWhite, kDashed},
    {"-ECDT-OTRn", "その他"},
};

// 電気設備 > 機械配管、機械管路（水、油、空気等）
const PenRow kTable9[] = {
    {"-MCDT", "機械配管"},
    {"-MCDT-TXTn", "文字列、表題文字"},
    {"-MCDT-DIMn", "寸法"},
    {"-MCDT-CNTR", "中心線", kRed, kOneDotChain},
    {"-MCDT-HCHn", "ハッチング"},
    {"-MCDT-SPRn", "支持物"},
    {"-MCDT-MHHn", "マンホール、ハンドホール等"},
    {"-MCDT-BOXn", "プルボックス等"},
    {"-MCDT-CLSn", "配管接続材"},
    {"-MCDT-EST", "既設、現況"},
    {"-MCDT-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）"},
    {"-MCDT-PLN", "計画（将来）", kWhite, kDashed},
    {"-MCDT-ACON", "別途設計工事", kWhite, kDashed},
    {"-MCDT-OTRn", "その他"},
};

// 電気設備 > ケーブル
const PenRow kTable10[] = {
    {"-CBL", "ケーブル"},
    {"-CBL-TXTn", "文字列、表題文字"},
    {"-CBL-DIMn", "寸法"},
    {"-CBL-CNTR", "中心線", kRed, kOneDotChain},
    {"-CBL-HCHn", "ハッチング"},
    {"-CBL-SPRn", "支持物"},
    {"-CBL-MHHn", "マンホール、ハンドホール等"},
    {"-CBL-BOXn", "端子箱等"},
    {"-CBL-CLSn", "ケーブル接続材"},
    {"-CBL-EST", "既設、現況"},
    {"-CBL-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）"},
    {"-CBL-PLN", "計画（将来）", kWhite, kDashed},
    {"-CBL-ACON", "別途設計工事", kWhite, kDashed},
    {"-CBL-OTRn", "その他"},
};

// 電気設備 > 電気・通信系統
const PenRow kTable11[] = {
    {"-ELC", "電子系統"},
    {"-ELC-TXTn", "文字列、表題文字"},
    {"-ELC-DIMn", "寸法"},
    {"-ELC-CNTR", "中心線", kRed, kOneDotChain},
    {"-ELC-HCHn", "ハッチング"},
    {"-ELC-SPRn", "支持物"},
    {"-ELC-MHHn", "マンホール、ハンドホール"},
    {"-ELC-BOXn", "端子箱等"},
    {"-ELC-CLSn", "ケーブル接続材"},
    {"-ELC-EST", "既設、現況"},
    {"-ELC-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）"},
    {"-ELC-PLN", "計画（将来）", kWhite, kDashed},
    {"-ELC-ACON", "別途設計工事", kWhite, kDashed},
    {"-ELC-OTRn", "その他"},
};

// 電気設備 > 機械・配管系統
const PenRow kTable12[] = {
    {"-EMC", "機械系統"},
    {"-EMC-TXTn", "文字列、表題文字"},
    {"-EMC-DIMn", "寸法"},
    {"-EMC-CNTR", "中心線", kRed, kOneDotChain},
    {"-EMC-HCHn", "ハッチング"},
    {"-EMC-SPRn", "支持物"},
    {"-EMC-MHHn", "マンホール、ハンドホール"},
    {"-EMC-BOXn", "端子箱等"},
    {"-EMC-CLSn", "ケーブル接続材"},
    {"-EMC-EST", "既設、現況"},
    {"-EMC-OBJn", "工事対象物（新設、移設、仮設、改造、更新、撤去）"},
    {"-EMC-PLNn", "計画（将来）", kWhite, kDashed},
    {"-EMC-ACON", "別途設計工事", kWhite, kDashed},
    {"-EMC-OTRn", "その他"},
};

// 機械設備 > 水門設備 > 全体図、一般図、水密詳細図、関係寸法図、詳細図
constexpr PenRow kTable13Rows[] = {
    {"-TLL", "外枠", kYellow},
    {"-TLL-FRAME", "タイトル枠", kYellow},
    {"-TLL-LINE", "区切り線、罫線"},
    {"-TLL-TXT", "文字列"},
    {"-MCH-STR1", "土木、建築物、基礎の構造物（新設部、更新部）", kCyan},
    {"-MCH-STR2", "土木、建築物、基礎の構造物（既設部）", kDarkGrey},
    {"-MCH-STR3", "構造物＋設備区分（扉体）"},
    {"-MCH-STR4", "構造物＋設備区分（戸当り）"},
    {"-MCH-STR5", "構造物＋設備区分（開閉装置等）"},
    {"-MCH-KIKn", "電気制御設備＋記号"},
    {"-MCH-PART", "取付部品"},
    {"-MCH-RAIN", "配筋、差し筋（工事範囲外の場合）", kMagenta},
    {"-MCH-PHA2", "想像線", kWhite, kTwoDotChain},
    {"-MCH-PHAn", "想像線n", kWhite, kTwoDotChain},
    {"-MCH-HIDD", "隠れ線", kWhite, kDashed},
    {"-MCH-CENT2", "中心線", kRed, kOneDotChain},
    {"-MCH-CENTn", "中心線n", kRed, kOneDotChain},
    {"-MCH-DIM", "寸法線、寸法値、引き出し線", kGreen},
    {"-MCH-DIMn", "寸法線n、寸法値n、引き出し線n", kGreen},
    {"-MCH-BMK", "基準線", kRed},
    {"-MCH-MKn", "記号（溶接記号、表面仕上げ記号）＋設備区分", kCyan},
    {"-MCH-TXT0", "文字列（極太）", kYellow},
    {"-MCH-TXT1", "文字列（太）", kYellow},
    {"-MCH-TXT2", "文字列（細）", kGreen},
    {"-MCH-TABL", "表"},
    {"-MCH-FRM0", "タイトル枠（別様式、極太線）", kBlue},
    {"-MCH-FRM1", "タイトル枠（別様式、太線）"},
    {"-MCH-FRM2", "タイトル枠（別様式、細線）", kGreen},
    {"-MCH-FTX1", "タイトル文字（太）"},
    {"-MCH-FTX2", "タイトル文字（細）", kGreen},
    {"-MCH-HCH2", "ハッチング", kRed},
    {"-MCH-HCHn", "ハッチングn", kRed},
    {"-MCH-HTXn", "旗上げ（風船）＋設備区分", kCyan},
};
constexpr auto kTable13 = Joined(kTable13Rows, kMachineTail);

// 機械設備 > 水門設備 > 電気関連図
constexpr PenRow kTable14Rows[] = {
    {"-MCH-STR1", "土木、建築物、基礎の構造線（新設部、更新部）", kCyan},
    {"-MCH-STR2", "土木、建築物、基礎の構造線（既設部）", kDarkGrey},
    {"-MCH-STR3", "構造物＋設備区分（扉体）"},
    {"-MCH-STR4", "構造物＋設備区分（戸当たり）"},
    {"-MCH-STR5", "構造物＋設備区分（開閉装置等）"},
    {"-MCH-PART", "取付部品"},
    {"-MCH-KIKn", "盤＋記号"},
    {"-MCH-SENn", "回路・配線＋記号"},
    {"-MCH-BORD", "区分け線", kCyan, kOneDotChain},
    {"-MCH-PHA2", "想像線", kWhite, kTwoDotChain},
    {"-MCH-PHAn", "想像線n", kWhite, kTwoDotChain},
    {"-MCH-HIDD", "隠れ線", kWhite, kDashed},
    {"-MCH-CENT2", "中心線", kRed, kOneDotChain},
    {"-MCH-CENTn", "中心線n", kRed, kOneDotChain},
    {"-MCH-DIM2", "寸法線、引出し線、寸法値", kGreen},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
    {"-MCH-BMK", "基準線", kRed},
    {"-MCH-MKn", "記号（溶接記号、表面仕上げ記号等）＋設備区分", kCyan},
    {"-MCH-TXT0", "文字列（極太）", kYellow},
    {"-MCH-TXT1", "文字列（太）"},
    {"-MCH-TXT2", "文字列（細）", kGreen},
    {"-MCH-TABL", "表"},
    {"-MCH-FRM0", "タイトル枠（別様式、極太線）", kBlue},
    {"-MCH-FRM1", "タイトル枠（別様式、太線）"},
    {"-MCH-FRM2", "タイトル枠（別様式、細線）", kGreen},
    {"-MCH-FTX1", "タイトル文字（太）"},
    {"-MCH-FTX2", "タイトル文字（細）", kGreen},
    {"-MCH-HCH", "ハッチング", kRed},
    {"-MCH-HCH2", "ハッチング2", kRed},
    {"-MCH-HCHn", "ハッチングn", kRed},
};
constexpr auto kTable14 = Joined(kMachineHead, kTable14Rows, kMachineTail);

// 機械設備 > (pumps and road facilities) > 一般図
constexpr PenRow kTable15Rows[] = {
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
    {"-MCH-HIDn", "隠れ線", kWhite, kDashed},
    {"-MCH-CNT2", "中心線", kRed, kOneDotChain},
    {"-MCH-CNTn", "中心線n", kRed, kOneDotChain},
    {"-MCH-TXT0", "文字（極太）", kYellow},
    {"-MCH-TXT1", "文字（太）"},
    {"-MCH-TXT2", "文字（細）", kGreen},
    {"-MCH-DIM2", "寸法線、引出し線、寸法値", kGreen},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
    {"-MCH-MARK", "記号"},
    {"-MCH-LEVL", "レベル"},
    {"-MCH-TABL", "表"},
    {"-MCH-FRM0", "タイトル枠（別様式、極太線）", kBlue},
    {"-MCH-FRM1", "タイトル枠（太線）"},
    {"-MCH-FRM2", "タイトル枠（細線）", kGreen},
    {"-MCH-FTX1", "タイトル文字（太）"},
    {"-MCH-FTX2", "タイトル文字（細）", kGreen},
    {"-MCH-HCH2", "ハッチング", kRed},
    {"-MCH-HCHn", "ハッチングn"},
};
constexpr auto kTable15 = Joined(kMachineHead, kTable15Rows, kMachineTail);

// 機械設備 > (pumps and road facilities) > 系統図
constexpr PenRow kTable16Rows[] = {
    {"-MCH-KIK2", "主機、補機、盤（小配管図等、細線で明示）", kGreen},
    {"-MCH-KIKn", "主機n、補機n、盤n"},
    {"-MCH-STR1", "土木、建築物、基礎の構造線", kCyan},
    {"-MCH-STR2", "土木2、建築物2、基礎の構造線2", kDarkGrey},
    {"-MCH-SEN1", "線（主回路等太線にて明示）"},
    {"-MCH-SENn", "線（埋設配線等）"},
    {"-MCH-WLN", "水系統の配管および機器", kCyan},
    {"-MCH-FLN", "燃料系統の配管および機器", kMagenta, kOneDotChain},
    {"-MCH-ALN", "空気および抽気系統の配管および機器", kWhite, kDashed},
    {"-MCH-OLN", "潤滑油系統の配管および機器", kLightGrey, kTwoDotChain},
    {"-MCH-PART", "取付部品"},
    {"-MCH-CNT2", "中心線", kRed, kOneDotChain},
    {"-MCH-CNTn", "中心線n", kWhite, kOneDotChain},
    {"-MCH-TXT0", "文字（極太）", kYellow},
    {"-MCH-TXT1", "文字（太）"},
    {"-MCH-TXT2", "文字（細）", kGreen},
    {"-MCH-DIM2", "寸法線、引出し線、寸法値", kGreen},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
    {"-MCH-MARK", "記号"},
    {"-MCH-LEVL", "レベル"},
    {"-MCH-TABL", "表"},
    {"-MCH-FRM0", "タイトル枠（別様式、極太線）", kBlue},
    {"-MCH-FRM1", "タイトル枠（別様式、太線）"},
    {"-MCH-FRM2", "タイトル枠（別様式、細線）", kGreen},
    {"-MCH-FTX1", "タイトル文字（太）"},
    {"-MCH-FTX2", "タイトル文字（細）", kGreen},
    {"-MCH-HCH2", "ハッチング", kRed},
    {"-MCH-HCHn", "ハッチングn"},
};
constexpr auto kTable16 = Joined(kMachineHead, kTable16Rows, kMachineTail);

// 機械設備 > (pumps and road facilities) > 単線結線図
constexpr PenRow kTable17Rows[] = {
    {"-MCH-BORD", "区分線", kCyan, kOneDotChain},
    {"-MCH-SEN1", "線（主回路等、太線にて明示）"},
    {"-MCH-SEN2", "線（補助回路等、細線にて明示）", kGreen},
    {"-MCH-SENn", "線（盤外結線等）"},
    {"-MCH-TXT0", "文字（極太）", kYellow},
    {"-MCH-TXT1", "文字（太）"},
    {"-MCH-TXT2", "文字（細）", kGreen},
    {"-MCH-DIM2", "寸法線、引出し線、寸法値", kGreen},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
    {"-MCH-MARK", "記号"},
    {"-MCH-TABL", "表"},
    {"-MCH-FRM0", "タイトル枠（別様式、極太線）", kBlue},
    {"-MCH-FRM1", "タイトル枠（別様式、太線）"},
    {"-MCH-FRM2", "タイトル枠（別様式、細線）", kGreen},
    {"-MCH-FTX1", "タイトル文字（太）"},
    {"-MCH-FTX2", "タイトル文字（細）", kGreen},
    {"-MCH-HCH2", "ハッチング", kRed},
    {"-MCH-HCHn", "ハッチングn"},
};
constexpr auto kTable17 = Joined(kMachineHead, kTable17Rows, kMachineTail);

// 機械設備 > (pumps and road facilities) > 配管図、配線図
constexpr PenRow kTable18Rows[] = {
    {"-MCH-KIK2", "主機、補機、盤（小配管図等、細線で明示）", kGreen},
    {"-MCH-KIKn", "主機、補機、盤"},
    {"-MCH-STR2", "土木、建築物、基礎の構造線", kDarkGrey},
    {"-MCH-SEN1", "線（主回路等、太線にて明示）"},
    {"-MCH-SEN2", "線（補助回路等、細線にて明示）", kGreen},
    {"-MCH-SENn", "線（埋設配線等）"},
    {"-MCH-WLN", "水系統の配管および機器", kCyan},
    {"-MCH-FLN", "燃料系統の配管および機器", kMagenta, kOneDotChain},
    {"-MCH-ALN", "空気および抽気系統の配管および機器", kCyan, kDashed},
    {"-MCH-OLN", "潤滑油系統の配管および機器", kLightGrey, kTwoDotChain},
    {"-MCH-HIDn", "隠れ線", kWhite, kDashed},
    {"-MCH-CNT2", "中心線", kRed, kOneDotChain},
    {"-MCH-CNTn", "中心線n", kWhite, kOneDotChain},
    {"-MCH-TXT0", "文字（極太）", kYellow},
    {"-MCH-TXT1", "文字（太）"},
    {"-MCH-TXT2", "文字（細）", kGreen},
    {"-MCH-DIM2", "寸法線、引出し線、寸法値", kGreen},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
    {"-MCH-DIMn", "寸法線n、引出し線n、寸法値n"},
    {"-MCH-MARK", "記号"},
    {"-MCH-LEVL", "レベル"},
    {"-MCH-TABL", "表"},
    {"-MCH-FRM0", "タイトル枠（別様式、極太線）", kBlue},
    {"-MCH-FRM1", "タイトル枠（別様式、太線）", kBlue},
    {"-MCH-FRM2", "タイトル枠（別様式、細線）", kGreen},
    {"-MCH-FTX1", "タイトル文字（太）"},
    {"-MCH-FTX2", "タイトル文字（細）", kGreen},
    {"-MCH-HCH2", "ハッチング", kRed},
    {"-MCH-HCHn", "ハッチングn"},
};
constexpr auto kTable18 = Joined(kMachineHead, kTable18Rows, kMachineTail);

const PenTable kTables[] = {
    {"電気設備", nullptr, "図枠、表題欄", kTable1, Rows(kTable1)},
    {"電気設備", nullptr, "現況地物、既設構造物", kTable2, Rows(kTable2)},
    {"電気設備", nullptr, "基準", kTable3, Rows(kTable3)},
    {"電気設備", nullptr, "構造物（主題物）", kTable4, Rows(kTable4)},
    {"電気設備", nullptr, "副構造物（副主題物）", kTable5, Rows(kTable5)},
    {"電気設備", nullptr, "説明、着色等", kTable6, Rows(kTable6)},
    {"電気設備", nullptr, "装置、設備（機器類）", kTable7, Rows(kTable7)},
    {"電気設備", nullptr, "電気配管、電気管路（埋設管、電線管等）", kTable8, Rows(kTable8)},
    {"電気設備", nullptr, "機械配管、機械管路（水、油、空気等）", kTable9, Rows(kTable9)},
    {"電気設備", nullptr, "ケーブル", kTable10, Rows(kTable10)},
    {"電気設備", nullptr, "電気・通信系統", kTable11, Rows(kTable11)},
    {"電気設備", nullptr, "機械・配管系統", kTable12, Rows(kTable12)},
    {"機械設備", "水門設備", "全体図、一般図、水密詳細図、関係寸法図、詳細図", kTable13.data(), Rows(kTable13)},
    {"機械設備", "水門設備", "電気関連図", kTable14.data(), Rows(kTable14)},
    {"機械設備", kPumps, "一般図", kTable15.data(), Rows(kTable15)},
    {"機械設備", kPumps, "系統図", kTable16.data(), Rows(kTable16)},
    {"機械設備", kPumps, "単線結線図", kTable17.data(), Rows(kTable17)},
    {"機械設備", kPumps, "配管図、配線図", kTable18.data(), Rows(kTable18)},
};

}  // namespace

const PenTable* EquipmentTables(int* count) {
    if (count != nullptr) *count = static_cast<int>(std::size(kTables));
    return kTables;
}

}  // namespace sxf
