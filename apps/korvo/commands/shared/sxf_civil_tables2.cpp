// The civil tables of the drawing standard, part 2: the categories
// "道路本体設計" to the second "管路詳細設計", 117 tables of 2,177 rows. Its
// seven bridge and six pipeline tables serve those drawings also where the
// first fourteen categories hold them, since keys are names alone.
//
// Part 2's vocabulary is its own: each layer code's usual pen name, line
// kind and colour as part 2's drawings write them (written once below).
// A table lists its codes in order and says only where a row differs
// (Named, Coloured, Drawn); drawings of the same rows share one array.
//
// The standard states the rows of only some drawings; the others are
// composed by its rules, each list made of layer groups in one fixed order
// (title block, background, reference, main structure, secondary
// structure, material table, hatching or description), every group's rows
// together and in the group's own order, with the rows the standard names
// for that drawing and its row count. The key table marks each table
// kGiven or kDerived.
#include <iterator>

#include "shared/sxf_civil_rows.h"

namespace sxf {
namespace {

using namespace civil;

// Short tags for the last column of the key table, so that an entry still reads on one line. Of
// the 117 entries in kPart2, 13 carry kG and the other 104 carry kD. The tag belongs to the entry
// and not to the row array, so an array used by several drawings has to be tagged again in every
// entry that names it.
constexpr RowSource kG = RowSource::kGiven, kD = RowSource::kDerived;

// The layer codes and their usual rows.
constexpr PenRow kTtl{"-TTL", "外枠", kYellow};
constexpr PenRow kTtlFram{"-TTL-FRAM", "タイトル枠、凡例図枠", kYellow};
// The layer code stays -TTL-FRAM; only the pen name narrows from "title frame and legend frame" to
// the title frame alone. Many tables differ from a sister table in this one row, so picking the
// wrong constant of the two changes a name but no code, and a comparison of codes will not show
// it. It must stand below kTtlFram, because a constexpr initialiser can use only what is already
// defined.
constexpr PenRow kTtlTitle = Named(kTtlFram, "タイトル枠");
constexpr PenRow kTtlLine{"-TTL-LINE", "区切り線、罫線"};
constexpr PenRow kTtlTxt{"-TTL-TXT", "文字列"};
// The same name as kTtlTxt under a longer code. kRoad1 is the one array that uses it, so the two
// constants are not interchangeable although they look like duplicates.
constexpr PenRow kTtlText{"-TTL-TEXT", "文字列"};
// Where a table has this row it stands directly after kTtlTxt, as row 4 counted from zero, and
// pushes the background group down to row 5. Besides the profiles, the mass diagram kRoad5 and the
// bridge's kBridge1 carry it.
constexpr PenRow kTtlBand{"-TTL-BAND", "縦断図の帯(文字を含む)"};

constexpr PenRow kBgd{"-BGD", "現況地物"};
// Still the -BGD layer. The longer name marks the tables whose background is the existing ground
// line, such as cross-sections, and it takes the place of kBgd in a list; no table holds both.
constexpr PenRow kBgdGround = Named(kBgd, "現況地物(現況地盤線)");
constexpr PenRow kBgdHicn{"-BGD-HICN", "等高線の計曲線", kRed};
constexpr PenRow kBgdLwcn{"-BGD-LWCN", "等高線の主曲線"};
constexpr PenRow kBgdCrst{"-BGD-CRST", "主な横断構造物"};
constexpr PenRow kBgdRstr{"-BGD-RSTR", "ラスタ化された地図"};
constexpr PenRow kBgdExst{"-BGD-EXST", "特に明示すべき現況地物"};
// Three constants carry this same pen name under three codes: kBuried keeps -BGD-EXST, kBgdExst1
// has -BGD-EXST1 and kBgdExs1 has -BGD-EXS1. Choose by the code the drawing writes, since the name
// cannot tell them apart.
constexpr PenRow kBuried = Named(kBgdExst, "特に明示すべき現況地物(主な地下埋設物等)");
constexpr PenRow kBgdExst1{"-BGD-EXST1", "特に明示すべき現況地物(主な地下埋設物等)"};
// White is written out here because the line kind comes after the colour in the initialiser, so a
// dashed row cannot be given without also giving a colour. The same holds for kBgdExs2, which
// differs from this row in its code alone.
constexpr PenRow kBgdExst2{"-BGD-EXST2", "共同溝外形線", kWhite, kDashed};
constexpr PenRow kBgdExs1{"-BGD-EXS1", "特に明示すべき現況地物(主な地下埋設物等)"};
constexpr PenRow kBgdExs2{"-BGD-EXS2", "共同溝外形線", kWhite, kDashed};
constexpr PenRow kBgdBndr{"-BGD-BNDR", "地質境界線"};
constexpr PenRow kBgdExpl{"-BGD-EXPL", "物理探査データ(弾性波測線界等)"};
constexpr PenRow kBgdBndf{"-BGD-BNDF", "土質分布"};
// The unchanged name is used by kBridge1. The dam tables reuse the code through kRock, which gives
// it the name of the presumed rock line.
constexpr PenRow kBgdEtrl{"-BGD-ETRL", "推定支持層線"};
constexpr PenRow kBgdBrg{"-BGD-BRG", "ボーリング柱状図"};
// Red here is what the river's profile kRiver2 uses. The coast's profile kCoast3 turns the row
// white with Coloured, so a change of this colour reaches the river's table and leaves the coast's
// as it is.
constexpr PenRow kBgdBgd1{"-BGD-BGD1", "現況堤内地盤高", kRed};
constexpr PenRow kBgdBgd2{"-BGD-BGD2", "現況堤外地盤高"};
constexpr PenRow kBgdBgd3{"-BGD-BGD3", "現況河床高"};
constexpr PenRow kBgdDim{"-BGD-DIM", "寸法線、寸法値"};
constexpr PenRow kBgdTxt{"-BGD-TXT", "文字列"};
// The long spelling of kBgdTxt, used by kRoad6 alone. kRoad8 has otherwise the same seventeen rows
// but for the name of its main outline, and it takes kBgdTxt in this place.
constexpr PenRow kBgdText{"-BGD-TEXT", "文字列"};
constexpr PenRow kBgdHtxt{"-BGD-HTXT", "旗上げ"};

// Most tables rename this row to say which datum they mean (road centre line, dam axis, planned
// height). Renaming leaves the yellow and the one-dot chain as they are here, so a change to
// either spreads to those tables too.
constexpr PenRow kBmk{"-BMK", "構造物基準線", kYellow, kOneDotChain};
constexpr PenRow kBmkSrvr{"-BMK-SRVR", "基準となる点(測量ポイント)", kGreen};
// The code and the green of kBmkSrvr with "coordinate point" in place of "survey point". The
// location maps built on kBmkPoints and the plans built on kBmkSrvr therefore differ here in the
// name only. kUnder2 is a plan that takes kBmkPoints, and that is its one difference from
// kLetteredPlan.
constexpr PenRow kBmkPoints = Named(kBmkSrvr, "基準となる点(座標ポイント)");
// Orange is the colour in plans. The cross-sections kRoad4, kUnder5, kUnderSite3, kCity4 and
// kPipe4 wrap the row in Coloured(..., kWhite), so a new cross-section should be checked against
// those and not against the plans.
constexpr PenRow kBmkRow{"-BMK-ROW", "用地境界(幅杭)", kOrange};
constexpr PenRow kBmkHtxt{"-BMK-HTXT", "旗上げ"};

constexpr PenRow kStr{"-STR", "主構造物外形線", kRed};
// Red is the colour the tables usually keep when they rename this row for another structure. The
// exceptions pass a colour of their own: kSupports makes it green and kSabo4 orange.
constexpr PenRow kStrStr1{"-STR-STR1", "構造物１(橋梁)", kRed};
// The blue violet belongs to the tunnel of the plans. A table that gives this code to something
// else has to pass a colour to Named if it wants another one, as with kRed for a bridge in
// kRoadProfile or kWhite for a foundation in kBodyDetail. With no colour passed, as for the plaza
// in kPark2, the blue violet stays.
constexpr PenRow kStrStr2{"-STR-STR2", "構造物２(トンネル)", kBlueViolet};
constexpr PenRow kStrStr3{"-STR-STR3", "構造物３(連絡等施設)"};
// The green comes from the embankment slope of the plans. kRoadProfile, kTunnel3, kCoast2 and the
// level rows give kRed along with the new name, while kPark2 renames the row for drainage and
// keeps the green.
constexpr PenRow kStrStr4{"-STR-STR4", "構造物４(盛土法面)", kGreen};
constexpr PenRow kStrStr5{"-STR-STR5", "構造物５(切土法面)", kOrange};
constexpr PenRow kStrStr6{"-STR-STR6", "構造物６(平場)", kGreen};
constexpr PenRow kStrStr7{"-STR-STR7", "構造物７(擁壁)", kRed};
constexpr PenRow kStrStr8{"-STR-STR8", "構造物８(側道)", kDarkGrey};
constexpr PenRow kStrStr9{"-STR-STR9", "構造物９(歩道)", kMagenta};
// This row and the next two have twins further down that end in 10, 11 and 12, with the same names
// and colours. kRoad2 takes the digits; the lettered plans and kUnder2 take the letters. Mixing
// them in one list would break the match with the codes the drawing writes, though the pen names
// would still look right.
constexpr PenRow kStrStrA{"-STR-STRA", "構造物Ａ(取付け道路)", kBrown};
constexpr PenRow kStrStrB{"-STR-STRB", "構造物Ｂ(用排水構造物)", kCyan};
constexpr PenRow kStrStrC{"-STR-STRC", "構造物Ｃ(交通安全施設)"};
// The two road plans number the tenth to twelfth structures with digits.
constexpr PenRow kStrStr10{"-STR-STR10", "構造物Ａ(取付け道路)", kBrown};
constexpr PenRow kStrStr11{"-STR-STR11", "構造物Ｂ(用排水構造物)", kCyan};
constexpr PenRow kStrStr12{"-STR-STR12", "構造物Ｃ(交通安全施設)"};
// The lowercase n is stored as part of the code, and nothing here expands it. A table holds this
// row at most once, after its numbered structures, to stand for the further ones. Profiles and
// road sections colour it red to match the numbered rows beside it.
constexpr PenRow kStrStrN{"-STR-STRn", "構造物ｎ(その他の構造物等)"};
constexpr PenRow kStrDim{"-STR-DIM", "寸法線、寸法値"};
constexpr PenRow kStrTxt{"-STR-TXT", "文字列"};
constexpr PenRow kStrHtxt{"-STR-HTXT", "旗上げ"};
// A pipeline's structures each with their own dimension and text layers.
constexpr PenRow kStrDim1{"-STR-DIM1", "構造物１の寸法線、寸法値", kRed};
// The usual colour is what the pipeline's plan kPipe2 keeps. Its profile and cross-section pass a
// red version instead, which is why KORVO_SXF_PIPE_STRUCTURES takes this row as a parameter while
// the texts of structure 2 and structure n are fixed.
constexpr PenRow kStrTxt1{"-STR-TXT1", "構造物１の文字列"};
constexpr PenRow kStrDim2{"-STR-DIM2", "構造物２の寸法線、寸法値"};
constexpr PenRow kStrTxt2{"-STR-TXT2", "構造物２の文字列"};
constexpr PenRow kStrDimN{"-STR-DIMn", "構造物ｎの寸法線、寸法値"};
// In the pipeline tables that use these rows, a structure's dimension and text rows follow the
// structure itself, and the plain kStrDim and kStrTxt are absent. A reader of the list must
// therefore not expect all dimensions together near the end, as in the other tables.
constexpr PenRow kStrTxtN{"-STR-TXTn", "構造物ｎの文字列"};

constexpr PenRow kByp{"-BYP", "副構造物外形線"};
// An unnumbered structure row that kDam1 alone uses; the other tables with a secondary group use
// kBypStrN, or numbered rows followed by it.
constexpr PenRow kBypStr{"-BYP-STR", "構造物"};
constexpr PenRow kBypStr1{"-BYP-STR1", "構造物１(堤防)"};
constexpr PenRow kBypStr2{"-BYP-STR2", "構造物２(護岸)"};
constexpr PenRow kBypStr3{"-BYP-STR3", "構造物３(管理用通路)"};
constexpr PenRow kBypStr4{"-BYP-STR4", "構造物４(帯工)"};
constexpr PenRow kBypStr5{"-BYP-STR5", "構造物５(基礎コンクリート)"};
// The six numbered works from kBypStr1 to kBypStr6 are the ones kCoast2 lists as kStrStr1 to
// kStrStr6. The coast's plan kCoast1 treats them as secondary structures and the standard section
// as main ones, so a corrected name has to be carried to both places.
constexpr PenRow kBypStr6{"-BYP-STR6", "構造物６(用排水路)"};
constexpr PenRow kBypStrN{"-BYP-STRn", "構造物ｎ(その他の構造物等)"};
// Used by the standard cross-section and the structure drawing of the underground works, between
// kBypStrN and the dimension row. It is the one row by which kUnder5 and kUnder6 have a secondary
// group of six rows where other tables have five.
constexpr PenRow kBypUtl{"-BYP-UTL", "共同溝収容物件", kGreen};
constexpr PenRow kBypDim{"-BYP-DIM", "寸法線、寸法値"};
constexpr PenRow kBypTxt{"-BYP-TXT", "文字列"};
constexpr PenRow kBypHtxt{"-BYP-HTXT", "旗上げ"};

constexpr PenRow kMtr{"-MTR", "材料表タイトル"};
constexpr PenRow kMtrFram{"-MTR-FRAM", "材料表図枠"};
constexpr PenRow kMtrTxt{"-MTR-TXT", "文字列、数量表示文字列"};
// The usual name of kMtrTxt covers both plain texts and quantity texts. kSabo6 splits them, so it
// renames kMtrTxt to plain texts and adds this row after it. A table that added this row without
// that renaming would name the quantities twice.
constexpr PenRow kMtrMtxt{"-MTR-MTXT", "数量表示文字列"};

// The description group of this row and the two below it appears in kDam1 alone, where it takes
// the last place in the list. The other tables that go beyond the structures and the material
// table end with hatching rows instead.
constexpr PenRow kDcr{"-DCR", "説明"};
constexpr PenRow kDcrTxt{"-DCR-TXT", "文字列"};
constexpr PenRow kDcrHtxt{"-DCR-HTXT", "旗上げ"};
// Name and colour equal kDcrHch1; the code has no digit. kTunnel1 alone uses it, and uses it
// twice.
constexpr PenRow kDcrHch{"-DCR-HCH", "ハッチ部１(位置)", kRed};
// The red and the name "position" suit location maps. Where the hatch marks a material, the table
// gives both anew: white for the roadbed in kRoad4 and kCity4, brown for it in kTunnel6, cyan for
// the backfill in kEarthwork.
constexpr PenRow kDcrHch1{"-DCR-HCH1", "ハッチ部１(位置)", kRed};
constexpr PenRow kDcrHch2{"-DCR-HCH2", "ハッチ部２", kOrange};
constexpr PenRow kDcrHch3{"-DCR-HCH3", "ハッチ部３"};
constexpr PenRow kDcrHchN{"-DCR-HCHn", "ハッチ部ｎ"};
// A second name for -DCR-HCHn, which the dam tables and the land development's map use where the
// others have kDcrHchN. The code is the same, so keep the wording of the table at hand when a row
// is moved from one list to another.
constexpr PenRow kDcrHatchingN = Named(kDcrHchN, "ハッチングｎ");

// Lists several categories share.

// The plan with every numbered structure lettered A to C: the tunnel
// plans (row 1 the title and legend frame) and the land-development plan
// (the title frame alone).
#define KORVO_SXF_LETTERED_PLAN(frame)                                                                               \
    kTtl, frame, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst, kBgdHtxt,                \
        Named(kBmk, "構造物基準線(道路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物外形線(道路幅員)"), \
        kStrStr1, kStrStr2, kStrStr3, kStrStr4, kStrStr5, kStrStr6, kStrStr7, kStrStr8, kStrStr9, kStrStrA,         \
        kStrStrB, kStrStrC, kStrStrN, kStrDim, kStrTxt, kStrHtxt
// The macro expands to a bare comma list, which the braces turn into an array of 32 rows; C++ has
// no simpler way to splice shared rows into an initialiser. Counted from zero, the frame is row 1,
// the numbered structures are rows 16 to 24 and the lettered ones rows 25 to 27. Four tunnel
// entries point at this array, so an edit for one of those drawings changes the other three.
constexpr PenRow kLetteredPlan[] = {KORVO_SXF_LETTERED_PLAN(kTtlFram)};
// Row for row this equals kRoad2 except for rows 25 to 27, where kRoad2 has the codes ending in 10
// to 12. It is kept apart from kLetteredPlan because row 1 holds the title frame alone.
constexpr PenRow kDevelopmentPlan[] = {KORVO_SXF_LETTERED_PLAN(kTtlTitle)};
#undef KORVO_SXF_LETTERED_PLAN

// A bar arrangement: the underground, parking, tunnel, bridge and river
// ones; the coast's differs in its main outline alone.
#define KORVO_SXF_REBAR(outline, text)                                                                            \
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(躯体外形線)"), kBgdDim, kBgdTxt, kBgdHtxt,         \
        Named(kBmk, "構造物基準線(躯体中心線)"), kBmkHtxt, outline, Named(kStrStr1, "構造物１(鉄筋加工図)"), kStrStrN, \
        kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, text
// Nineteen rows that five entries share: underground, parking, tunnel, bridge and river. The
// commas inside Named(...) do not split the macro's arguments, because they stand within
// parentheses, so a whole row can be passed as one argument.
constexpr PenRow kRebar[] = {KORVO_SXF_REBAR(Named(kStr, "主構造物(鉄筋)外形線"), kMtrTxt)};
// Differs from kRebar in row 18, the last, whose name leaves out the quantity texts. The code
// there is -MTR-TXT in both.
constexpr PenRow kShaftRebar[] = {KORVO_SXF_REBAR(Named(kStr, "主構造物(鉄筋)外形線"), Named(kMtrTxt, "文字列"))};
// Differs from kRebar in row 10, the main outline, which keeps the general name of kStr and does
// not mention the bars.
constexpr PenRow kCoastRebar[] = {KORVO_SXF_REBAR(kStr, kMtrTxt)};
#undef KORVO_SXF_REBAR

// Temporary works: the shield tunnel's and its shaft's, the river's, the
// coast's and the erosion control's; the pipeline's has the title frame
// alone.
#define KORVO_SXF_TEMPORARY(frame)                                                                                 \
    kTtl, frame, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(仮設構造物)外形線"),                     \
        Named(kStrStr1, "構造物１(基礎)"), kStrStrN, kStrDim, kStrTxt, kStrHtxt
// Twelve rows without a background group: the datum rows follow the title block at once. Five
// entries share the array, two of them in the tunnel category, so any row special to one of those
// works needs an array of its own.
constexpr PenRow kTemporary[] = {KORVO_SXF_TEMPORARY(kTtlFram)};
constexpr PenRow kPipeTemporary[] = {KORVO_SXF_TEMPORARY(kTtlTitle)};
#undef KORVO_SXF_TEMPORARY

// The lower works' general drawing of a bridge and the body's general
// drawing of a river or coast structure.
constexpr PenRow kBodyGeneral[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgdGround, kBgdHtxt, Named(kBmk, "構造物基準線(中心線)"), kBmkHtxt,
    Named(kStr, "主構造物(躯体)外形線"), Named(kStrStr1, "構造物１(躯体)"), Named(kStrStr2, "構造物２(基礎)", kWhite),
    kStrStrN, kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// A river's or coast's body detail and foundation detail.
constexpr PenRow kBodyDetail[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線)"), kBmkHtxt, kStr,
    Named(kStrStr1, "構造物１(本体)"), Named(kStrStr2, "構造物２(基礎)", kWhite), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// A river's or coast's cross-section.
constexpr PenRow kCrossSection[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgdGround, kBgdHtxt, Named(kBmk, "構造物基準線(中心線、ＤＬ等)"), kBmkHtxt,
    Named(kStr, "主構造物(護岸)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// A river's or coast's accessory structures.
constexpr PenRow kAccessories[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt,
};

// A river's or coast's earthwork.
constexpr PenRow kEarthwork[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgdGround, Named(kBgdExst, "既設構造物等"), kBgdHtxt,
    Named(kBmk, "構造物基準線(ＤＬ等)"), kBmkHtxt, Named(kStr, "主構造物(掘削)外形線"), Named(kStrStr1, "構造物１(盛土)"),
    kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, Named(kDcrHch1, "ハッチ部１(埋め戻し部)", kCyan),
    Named(kDcrHch2, "ハッチ部２(切土部)"), Named(kDcrHch3, "ハッチ部３(盛土部)"), kDcrHchN,
};

// The road's profile and the land development's.
constexpr PenRow kRoadProfile[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdBrg, kBgdHtxt, kBmk, kBmkHtxt,
    Named(kStr, "主構造物外形線(計画高線)"), Named(kStrStr1, "構造物１(トンネル)"), Named(kStrStr2, "構造物２(橋梁)", kRed),
    Named(kStrStr3, "構造物３(擁壁、特殊法面、ブロック積み)", kRed), Named(kStrStr4, "構造物４(側道)", kRed),
    Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// "道路本体設計"

// 位置図(道路設計共通)
// Row 3 is written -TTL-TEXT where the other tables write -TTL-TXT.
constexpr PenRow kRoad1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlText, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"),
    kBmkPoints, kBmkHtxt, kDcrHch1, Coloured(kDcrHchN, kRed),
};

// 平面図(道路設計共通), 道路線形図(道路詳細設計・平面図に準ず)
constexpr PenRow kRoad2[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "構造物基準線(道路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物外形線(道路幅員)"),
    kStrStr1, kStrStr2, kStrStr3, kStrStr4, kStrStr5, kStrStr6, kStrStr7, kStrStr8, kStrStr9, kStrStr10, kStrStr11,
    kStrStr12, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 標準横断図及び横断図(道路設計共通)
constexpr PenRow kRoad4[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHtxt, Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"),
    Coloured(kBmkRow, kWhite), kBmkHtxt, Named(kStr, "主構造物(法線)外形線"), kStrStr1,
    Named(kStrStr2, "構造物２(側道)", kRed), Named(kStrStr3, "構造物３(用排水構造物)", kCyan), Coloured(kStrStrN, kRed),
    kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, Named(kDcrHch1, "ハッチ部１(路床部分)", kWhite),
    Named(kDcrHch2, "ハッチ部２(舗装部分)"), kDcrHchN,
};

// 土積図(道路詳細設計)
constexpr PenRow kRoad5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdHtxt, Named(kBmk, "構造物基準線(計画高線)"),
    kBmkHtxt, Named(kStr, "主構造物外形線(土積計画線)"), Named(kStrStr1, "構造物１(土積曲線)"), Coloured(kStrStrN, kRed),
    kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
};

// 小構造物図(道路設計共通)
// Row 6 is written -BGD-TEXT where the other tables write -BGD-TXT.
constexpr PenRow kRoad6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(基礎材)"), kBgdDim, kBgdText, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線等)"), kBmkHtxt, Named(kStr, "主構造物(小構造物)外形線"), kStrDim, kStrTxt, kStrHtxt,
    kMtr, kMtrFram, kMtrTxt,
};

// 用排水系統図(道路設計共通)
constexpr PenRow kRoad7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst,
    Named(kBgdExst, "既設構造物等(橋梁、法面、側道、安全施設)"), kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線等)"),
    kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物(用排水構造物)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// 用排水工詳細図(道路設計共通)
constexpr PenRow kRoad8[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(基礎材)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線等)"), kBmkHtxt, Named(kStr, "主構造物(用排水構造物)外形線"), kStrDim, kStrTxt,
    kStrHtxt, kMtr, kMtrFram, kMtrTxt,
};

// "地下構造物設計"

// 位置図(道路設計位置図に準ず), and the parking's of that name
#define KORVO_SXF_UNDERGROUND_MAP(existing, datum)                                                                   \
    kTtl, kTtlFram, kTtlLine, kTtlTxt, existing, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, datum, kBmkPoints, \
        kBmkHtxt, kDcrHch1, kDcrHchN
// Fifteen rows, of which the two parameters fill rows 4 and 10, the existing features and the
// datum. kRoad1 follows the same pattern but keeps the plain kBgd, writes -TTL-TEXT in row 3 and
// colours the last hatch red.
constexpr PenRow kUnder1[] = {KORVO_SXF_UNDERGROUND_MAP(Named(kBgd, "既設構造物等(基礎材)"), Named(kBmk, "基準線"))};
// Both parameters are the unrenamed rows here. kSabo1 has this same list except for row 10, which
// it names 基準線.
constexpr PenRow kParking1[] = {KORVO_SXF_UNDERGROUND_MAP(kBgd, kBmk)};
#undef KORVO_SXF_UNDERGROUND_MAP

// 埋設物件平面図(道路設計平面図に準ず): the road plan but rows 1, 12 and 25
// to 27.
constexpr PenRow kUnder2[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "構造物基準線(道路中心線)"), kBmkPoints, kBmkRow, kBmkHtxt, Named(kStr, "主構造物外形線(道路幅員)"),
    kStrStr1, kStrStr2, kStrStr3, kStrStr4, kStrStr5, kStrStr6, kStrStr7, kStrStr8, kStrStr9, kStrStrA, kStrStrB,
    kStrStrC, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 一般平面図(道路設計平面図に準ず), and the parking's 全体一般図
#define KORVO_SXF_UNDERGROUND_PLAN(outline)                                                                          \
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBuried, kBgdHtxt,                     \
        Named(kBmk, "構造物基準線(道路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, outline), kStrDim, kStrTxt, \
        kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt
// This macro takes only the outline's name and applies Named itself, unlike those that take a
// finished row. The argument must therefore be a string; passing a row such as kStr would not
// compile. The result has 23 rows and the outline is row 14.
constexpr PenRow kUnder3[] = {KORVO_SXF_UNDERGROUND_PLAN("主構造物(共同溝)外形線")};
// The same 23 rows as kUnder3 with the parking's name in row 14. Any other difference between the
// two drawings would need a further macro parameter.
constexpr PenRow kParking2[] = {KORVO_SXF_UNDERGROUND_PLAN("主構造物(地下駐車場)外形線")};
#undef KORVO_SXF_UNDERGROUND_PLAN

// 一般縦断図(道路設計縦断図に準ず)
constexpr PenRow kUnder4[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBuried, kBgdBrg, kBgdHtxt, kBmk, kBmkHtxt,
    Named(kStr, "主構造物(共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 標準横断図(地下構造物設計共通)
constexpr PenRow kUnder5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBuried, kBgdBrg, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypUtl, kBypDim, kBypTxt,
    kBypHtxt,
};

// 構造図(地下構造物設計共通)
constexpr PenRow kUnder6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBuried, kBgdBrg, kBgdHtxt, Named(kBmk, "構造物基準線(中心線)"),
    kBmkHtxt, Named(kStr, "主構造物(共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypUtl, kBypDim,
    kBypTxt, kBypHtxt,
};

// 管路部構造物図, 特殊部構造図, 付属物設計図, 細部構造図
constexpr PenRow kUnderPart[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
};

// 特殊部配筋図(電線共同溝設計、共同溝設計構造図・配筋図に準ず)
constexpr PenRow kUnder9[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(鉄筋)外形線"),
    Named(kStrStr1, "構造物１(鉄筋加工図)"), kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
};

// 構造詳細図(地下構造物設計共通)
constexpr PenRow kUnder11[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "躯体外形線等"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(躯体中心線)"), kBmkHtxt, Named(kStr, "主構造物(防水工、継手、排水設備等)外形線"), kStrStrN,
    kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
};

// The temporary works' three drawings of the site (施工計画図).
constexpr PenRow kSupports = Named(kStrStr1, "構造物１(支保工等)", kGreen);
// Orange has to be passed because -STR-STR2 is usually blue violet, and kSupports likewise
// replaces a usual red by green. Defining these rows once keeps the plan, the profile and the
// cross-section of the temporary works in step.
constexpr PenRow kDecking = Named(kStrStr2, "構造物２(路面覆工等)", kOrange);
// Keeps the -STR code and its red. The first three site drawings use it, followed by kSupports,
// kDecking and kStrStrN in that order. The fourth, kUnderSite4, has no numbered structures and
// names its outline after the retaining materials itself.
constexpr PenRow kRetaining = Named(kStr, "主構造物外形線(土留め壁等)");

// 施工計画図 > 仮設全体平面図(道路設計平面図に準ず)
// Rows 8 and 9 are written -BGD-EXS1 and -BGD-EXS2 where its sister
// drawings write -BGD-EXST1 and -BGD-EXST2.
constexpr PenRow kUnderSite1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExs1, kBgdExs2, kBgdHtxt,
    Named(kBmk, "構造物基準線(共同溝中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt, kRetaining, kSupports, kDecking, kStrStrN,
    kStrDim, kStrTxt, kStrHtxt,
};

// 施工計画図 > 仮設全体縦断図(道路設計縦断図に準ず)
constexpr PenRow kUnderSite2[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdBrg, kBgdExst1, kBgdExst2, kBgdHtxt, kBmk, kBmkHtxt,
    kRetaining, kSupports, kDecking, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 施工計画図 > 仮設横断図(地下構造物設計共通)
constexpr PenRow kUnderSite3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgdGround, kBgdBrg, kBgdExst1, kBgdExst2, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt, kRetaining, kSupports,
    kDecking, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 施工計画図 > 仮設構造図(地下構造物設計共通、構造図に準ず)
constexpr PenRow kUnderSite4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Drawn(Named(kBgd, "共同溝外形線等"), kDashed), kBgdDim, kBgdTxt, kBgdHtxt, kBmk,
    kBmkHtxt, Named(kStr, "主構造物(土留め材等)外形線"), kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
};

// "地下駐車場設計"

// 構造一般図(地下駐車場設計共通)
constexpr PenRow kParking3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBuried, kBgdBrg, kBgdHtxt, Named(kBmk, "構造物基準線(中心線)"),
    kBmkHtxt, Named(kStr, "主構造物(地下駐車場)外形線"), kStrStrN, kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim,
    kBypTxt, kBypHtxt,
};

// 防水工図(地下駐車場設計共通)
constexpr PenRow kParking5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(躯体外形線)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(躯体中心線)"), kBmkHtxt, Named(kStr, "主構造物(防水工)外形線"), kStrDim, kStrTxt, kStrHtxt,
    kMtr, kMtrFram, kMtrTxt,
};

// "トンネル詳細設計"

// 位置図(トンネル設計共通), and the shaft's: the tunnel's two hatch rows
// are both written -DCR-HCH.
#define KORVO_SXF_TUNNEL_MAP(first, last)                                                                            \
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"), \
        kBmkPoints, kBmkHtxt, first, last
// The code -DCR-HCH occurs twice in this array, as row 13 in red for the first hatch and as row 14
// in white for hatch n. A code thus does not identify a row here; only position or name does, and
// folding equal codes together would lose a row. White must be given since the row it is made from
// is red.
constexpr PenRow kTunnel1[] = {KORVO_SXF_TUNNEL_MAP(kDcrHch, Named(kDcrHch, "ハッチ部ｎ", kWhite))};
// The shaft's map has distinct codes for the two hatches. Its fifteen rows equal those of kSabo1,
// which is written out separately, so a change meant for both has to be made in both.
constexpr PenRow kShaft1[] = {KORVO_SXF_TUNNEL_MAP(kDcrHch1, kDcrHchN)};
#undef KORVO_SXF_TUNNEL_MAP

// 縦断図(道路詳細設計・縦断図に準ず)
constexpr PenRow kTunnel3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdHtxt, Named(kBmk, "構造物基準線(計画高線)"),
    kBmkHtxt, Named(kStr, "主構造物外形線(計画高線)"), Named(kStrStr1, "構造物１(トンネル)"),
    Named(kStrStr2, "構造物２(橋梁)", kRed), Named(kStrStr3, "構造物３(擁壁、特殊法面、ブロック積み)", kRed),
    Named(kStrStr4, "構造物４(側道)", kRed), Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// Shared by the tunnel's sections, geological profiles, support, reinforcement and segment
// drawings. kTunnel3 does not use it, since its outline is the planned height line, and kTunnel7
// writes the same row out in full, so a change of wording here does not reach that plan.
constexpr PenRow kTunnelOutline = Named(kStr, "主構造物(トンネル)外形線");

// 標準横断図(シールドトンネル、開削トンネル)
constexpr PenRow kTunnel6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、SpringLine)"), kBmkHtxt, kTunnelOutline,
    kStrDim, kStrTxt, kStrHtxt, Named(kDcrHch1, "ハッチ部１(路床部分)", kBrown), Named(kDcrHch2, "ハッチ部２(舗装部分)"),
    kDcrHchN,
};

// 地質平面図(平面図に地質境界線・地質層区分追加)
constexpr PenRow kTunnel7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, Coloured(kBgdExst, kYellow),
    kBgdBndr, kBgdExpl, kBgdBndf, kBgdHtxt, Named(kBmk, "構造物基準線(道路、トンネル中心線)"),
    Named(kBmkSrvr, "基準となる点(ボーリングポイント)"), kBmkRow, kBmkHtxt, Named(kStr, "主構造物(トンネル)外形線"),
    kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 地質縦断図(山岳トンネル), 地質・土質縦断図(シールドトンネル)
#define KORVO_SXF_GEOLOGY_PROFILE(data, strata)                                                                       \
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, kBgdGround, kBgdCrst, kBgdBndr, Named(kBgdExpl, data),              \
        Named(kBgdBndf, strata), kBgdHtxt, Named(kBmk, "構造物基準線(計画高線、SpringLine)"), kBmkHtxt, kTunnelOutline, \
        kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,                                       \
        Named(kMtr, "材料表(地山区分表)タイトル"), Named(kMtrFram, "材料表(地山区分表)図枠"), kMtrTxt
// The parameters are names for rows 8 and 9, the exploration data and the strata; the codes
// -BGD-EXPL and -BGD-BNDF stay. The table has 25 rows, and its last three keep the material
// table's codes but call it the ground classification table.
constexpr PenRow kTunnel8[] = {KORVO_SXF_GEOLOGY_PROFILE("物理探査データ(弾性波速度界等)", "地質分布")};
// For the shield tunnel the same layers hold soil property values and soil distribution. The
// second name equals the usual one of kBgdBndf and is passed anyway, because the macro renames the
// row in either case.
constexpr PenRow kTunnel9[] = {KORVO_SXF_GEOLOGY_PROFILE("土質物性値データ", "土質分布")};
#undef KORVO_SXF_GEOLOGY_PROFILE

// トンネル標準断面図(山岳トンネル)
constexpr PenRow kTunnel10[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(計画高線、SpringLine)"), kBmkHtxt, kTunnelOutline,
    kStrDim, kStrTxt, kStrHtxt,
};

// 支保工詳細図(山岳トンネル)
constexpr PenRow kTunnel11[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、SpringLine)"), kBmkHtxt, kTunnelOutline,
    Named(kStrStr1, "構造物１(鋼製支保工)"), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
    Named(kMtr, "材料表(吹付、ロックボルト)タイトル"), kMtrFram, kMtrTxt,
};

// Three wordings of the spring line datum are in use and they are not the same string. This one
// ends in 等; kTunnel6 and kTunnel11 write it without that character; kTunnel10 and the geological
// profiles name the planned height line with it. Replacing one by another would change the pen
// names of those tables.
constexpr PenRow kSpringLine = Named(kBmk, "構造物基準線(中心線、SpringLine等)");

// 本体工補強鉄筋図(山岳トンネル)
constexpr PenRow kTunnel12[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(コンクリート外形線)"), kBgdDim, kBgdTxt, kBgdHtxt,
    kSpringLine, kBmkHtxt, kTunnelOutline, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
};

// 杭門工一般図(山岳トンネル)
constexpr PenRow kTunnel13[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgdGround, Named(kBgdBndr, "地質境界線、弾性波速度界"), kBgdHtxt, kSpringLine,
    kBmkHtxt, Named(kStr, "主構造物(杭門)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// 杭門工構造(山岳トンネル), and the drainage, waterproofing and paving
// details, which share one list
#define KORVO_SXF_TUNNEL_WORKS(outline)                                                                                \
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(トンネル外形線等)"), kBgdDim, kBgdTxt, kBgdHtxt,      \
        kSpringLine, kBmkHtxt, outline, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt
// Seventeen rows, with the portal's outline in row 10. kTunnel12 has the same pattern but differs
// in rows 4 and 10: its background is the concrete outline and its main outline is the tunnel.
constexpr PenRow kTunnel14[] = {KORVO_SXF_TUNNEL_WORKS(Named(kStr, "主構造物(杭門)外形線"))};
// One array behind three entries, the drainage, waterproofing and paving details. That works
// because the outline keeps the general name of kStr; naming one of the three works in it would
// make it wrong for the other two.
constexpr PenRow kTunnelWorks[] = {KORVO_SXF_TUNNEL_WORKS(kStr)};
#undef KORVO_SXF_TUNNEL_WORKS

// セグメント構造一般図
constexpr PenRow kTunnel18[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kSpringLine, kBmkHtxt, kTunnelOutline, Named(kStrStr1, "構造物１(セグメント)"),
    Named(kStrStr2, "構造物２(継手)", kRed), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// セグメント配置図(シールドトンネル)
constexpr PenRow kTunnel19[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kSpringLine, kBmkHtxt, kTunnelOutline, Named(kStrStr1, "構造物１(セグメント図)"),
    kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 立杭構造一般図(シールドトンネル)
constexpr PenRow kShaft3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(立杭)外形線"),
    Named(kStrStr1, "構造物１(立杭躯体)"), Named(kStrStr2, "構造物２(基礎)", kRed), kStrStrN, kStrDim, kStrTxt,
    kStrHtxt,
};

// 立杭構造詳細図(シールドトンネル)
constexpr PenRow kShaft4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等"), kBgdDim, kBgdTxt, kBgdHtxt, kSpringLine, kBmkHtxt,
    Named(kStr, "主構造物(立杭)外形線"), kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, Named(kMtrTxt, "文字列"),
};

// 立杭仮設構造一般図(シールドトンネル)
constexpr PenRow kShaft6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(仮設構造物)外形線"),
    Named(kStrStr1, "構造物１(土留め壁)"), Named(kStrStr2, "構造物２(立杭躯体)", kRed),
    Named(kStrStrN, "構造物ｎ(シールドトンネル、その他の構造物等)"), kStrDim, kStrTxt, kStrHtxt,
};

// "橋梁詳細設計"

// 位置図・一般図
constexpr PenRow kBridge1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdEtrl, kBgdBrg, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線)"), Drawn(Named(kBmkSrvr, "基準となる点"), kOneDotChain), kBmkHtxt,
    Named(kStr, "主構造物(橋梁)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 線形図
constexpr PenRow kBridge2[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdCrst, kBgdHtxt, Named(kBmk, "構造物基準線(中心線)"), kBmkSrvr,
    kBmkHtxt, Named(kStr, "主構造物(橋梁)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt,
    kBypHtxt,
};

// 構造一般図 > 上部工構造一般図
constexpr PenRow kBridge3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgdGround, kBgdHtxt, Named(kBmk, "構造物基準線(中心線)"), kBmkHtxt,
    Named(kStr, "主構造物(上部工)外形線"), kStrStrN, kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt,
    kBypHtxt,
};

// 構造図 > 上部工構造図, 下部工構造図
#define KORVO_SXF_BRIDGE_WORKS(outline, second)                                                                 \
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線)"), kBmkHtxt, Named(kStr, outline),       \
        Named(kStrStr1, "構造物１(鉄筋)"), second, kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt
// Sixteen rows; the outline's name fills row 6 and the second structure fills row 8. The outline
// is passed as a string and the second structure as a finished row, which carries its own colour:
// white in place of the usual blue violet.
constexpr PenRow kBridge5[] = {KORVO_SXF_BRIDGE_WORKS("主構造物(上部工)外形線", Named(kStrStr2, "構造物２(ＰＣ)", kWhite))};
// The lower works have the foundation where the upper works have the prestressed concrete; the
// bars in row 7 and the material table are common to both.
constexpr PenRow kBridge6[] = {KORVO_SXF_BRIDGE_WORKS("主構造物(下部工)外形線", Named(kStrStr2, "構造物２(基礎)", kWhite))};
#undef KORVO_SXF_BRIDGE_WORKS

// "河川構造物設計"

// 位置図・平面図(河川設計共通)
constexpr PenRow kRiver1[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "構造物基準線(堤防法線)"), kBmkSrvr, kBmkRow, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kByp,
    kBypStr1, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// The existing and the planned levels of a profile.
#define KORVO_SXF_LEVELS                                                                                          \
    Named(kStr, "主構造物外形線(計画高線)"), Named(kStrStr1, "計画堤防高"), Named(kStrStr2, "計画高水位", kRed),   \
        Named(kStrStr3, "計画高水敷高", kRed), Named(kStrStr4, "計画河床高", kRed), kStrHtxt

// 縦断図(河川設計共通)
constexpr PenRow kRiver2[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kTtlBand, kBgdGround, kBgdBgd1, kBgdBgd2, kBgdBgd3, kBgdHtxt, kBmk, kBmkHtxt,
    KORVO_SXF_LEVELS,
};

// "海岸構造物設計"

// 位置図・全体平面図(海岸設計共通)
constexpr PenRow kCoast1[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdHtxt,
    Named(kBmk, "構造物基準線(堤防法線)"), kBmkSrvr, kBmkRow, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kByp,
    kBypStr1, kBypStr2, kBypStr3, kBypStr4, kBypStr5, kBypStr6, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 標準断面図(海岸設計共通)
constexpr PenRow kCoast2[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgdGround, kBgdHtxt, Named(kBmk, "構造物基準線(護岸中心線)"), kBmkHtxt,
    Named(kStr, "主構造物(護岸)外形線"), Named(kStrStr1, "構造物１(堤防)"), Named(kStrStr2, "構造物２(護岸)", kRed),
    Named(kStrStr3, "構造物３(管理用通路)", kRed), Named(kStrStr4, "構造物４(帯工)", kRed),
    Named(kStrStr5, "構造物５(基礎コンクリート)", kRed), Named(kStrStr6, "構造物６(用排水路)", kRed), kStrStrN, kStrDim,
    kStrTxt, kStrHtxt,
};

// 縦断図(海岸設計共通): the river's profile with the title and legend
// frame and its inner ground levels white.
constexpr PenRow kCoast3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, kBgdGround, Coloured(kBgdBgd1, kWhite), kBgdBgd2, kBgdBgd3, kBgdHtxt,
    kBmk, kBmkHtxt, KORVO_SXF_LEVELS,
};
#undef KORVO_SXF_LEVELS

// "砂防構造物"

// 位置図(砂防海岸設計共通)
constexpr PenRow kSabo1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"),
    kBmkPoints, kBmkHtxt, kDcrHch1, kDcrHchN,
};

// 平面図(砂防設計共通)
constexpr PenRow kSabo2[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "構造物基準線(ダム軸、中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物(堤体)外形線"),
    kStrDim, kStrTxt, kStrHtxt, Coloured(kByp, kRed), Named(kBypStr1, "構造物１(掘削)", kRed), kBypStrN, kBypDim,
    kBypTxt, kBypHtxt,
};

// 縦断図(砂防設計共通)
constexpr PenRow kSabo3[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdHtxt, kBmk, kBmkHtxt,
    Named(kStr, "主構造物(堤体)外形線"), Named(kStrStr1, "構造物１(堤体)"), Coloured(kStrStrN, kRed), kStrDim, kStrTxt,
    kStrHtxt,
};

// 横断図(砂防設計共通)
constexpr PenRow kSabo4[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgdGround, kBgdHtxt, Named(kBmk, "構造物基準線(ダム軸)"), kBmkHtxt,
    Named(kStr, "主構造物(堤体)外形線"), Named(kStrStr1, "構造物１(掘削)", kOrange), kStrStrN, kStrDim, kStrTxt,
    kStrHtxt,
};

// 構造図(砂防設計共通)
constexpr PenRow kSabo5[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(堤体)外形線"), kStrStrN, kStrDim, kStrTxt,
    kStrHtxt,
};

// 付属構造物詳細図(砂防設計共通): the material table's texts in two rows.
constexpr PenRow kSabo6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram,
    Named(kMtrTxt, "文字列"), kMtrMtxt,
};

// 施工計画図(砂防設計共通)
constexpr PenRow kSabo8[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、ジョイント位置等)"), kBmkHtxt,
    Named(kStr, "主構造物(堤体、ブロック割等)外形線"), Named(kStrTxt, "文字列(打設順序番号等)"), kStrHtxt,
};

// "ダム本体構造設計"

constexpr PenRow kDamAxis = Named(kBmk, "構造物基準線(ダム軸)");
// The bracketed word stands at the end here, 主構造物外形線(堤体), while the erosion control tables write
// 主構造物(堤体)外形線. The two strings differ, so this constant must not be used to tidy those tables.
constexpr PenRow kDamBody = Named(kStr, "主構造物外形線(堤体)");
// Gives -BGD-ETRL the meaning it has at a dam. In the section tables it follows the
// cross-structures, and in kDam8 it follows the raster map.
constexpr PenRow kRock = Named(kBgdEtrl, "推定岩盤線");

// 位置図(ダム本体設計共通)
constexpr PenRow kDam1[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr,
    Named(kBgdExst, "特に明示すべき現況地物(分水嶺)"), kBgdHtxt, kBmk, kBmkSrvr, kBmkRow, kBmkHtxt, kStr, kStrDim,
    kStrTxt, kStrHtxt, kByp, kBypStr, kBypDim, kBypTxt, kBypHtxt, kDcr, kDcrTxt, kDcrHtxt,
};

// 堤体平面図(ダム本体設計共通)
constexpr PenRow kDam2[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr,
    Named(kBgdExst, "特に明示すべき現況地物(分水嶺)"), kBgdHtxt, Named(kBmk, "構造物基準線(洪水吐ＣＬ等)"), kBmkSrvr,
    kBmkRow, kBmkHtxt, kDamBody, kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 堤体上(下)流断面図, 堤体標準断面図: they differ in row 8 alone.
#define KORVO_SXF_DAM_SECTION(datum)                                                                                 \
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdCrst, kRock, kBgdHtxt, datum, kBmkSrvr, kBmkHtxt, kDamBody, kStrDim, \
        kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt
// Twenty rows; the datum is row 8 and keeps its general name for the upstream and downstream view.
constexpr PenRow kDam3[] = {KORVO_SXF_DAM_SECTION(kBmk)};
// With the dam axis as datum these are also the first twenty rows of kDam5, which writes them out
// and adds the three material table rows and one hatch. A change to the common section therefore
// has to be made in kDam5 as well.
constexpr PenRow kDam4[] = {KORVO_SXF_DAM_SECTION(kDamAxis)};
#undef KORVO_SXF_DAM_SECTION

// 堤体横断面図
constexpr PenRow kDam5[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdCrst, kRock, kBgdHtxt, kDamAxis, kBmkSrvr, kBmkHtxt, kDamBody,
    kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kDcrHatchingN,
};

// 各種構造物一般図, 各種構造図(ダム本体設計共通)
constexpr PenRow kDam6[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kRock, kBgdHtxt, kBmk, kBmkSrvr, kBmkHtxt, kStr, kStrDim, kStrTxt,
    kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kDcrHatchingN,
};

// 基礎処理工計画図(ダム本体設計共通)
constexpr PenRow kDam8[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kRock, kBgdHtxt, kDamAxis,
    kBmkSrvr, kBmkHtxt, Named(kStr, "主構造物外形線(基礎処理工)"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim,
    kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kDcrHatchingN,
};

// その他施設図(ダム本体設計共通)
constexpr PenRow kDam9[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物外形線(施設)"), kStrDim, kStrTxt,
    kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kDcrHatchingN,
};

// 各種配筋図(ダム本体設計共通)
constexpr PenRow kDam10[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBmk, kBmkSrvr, kBmkHtxt, Named(kStr, "主構造物(鉄筋)外形線"), kStrDim,
    kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kDcrHatchingN,
};

// "宅地開発設計" and "公園設計"

// 位置図・土地利用計画図(都市施設設計共通), and the park's 位置図: the land
// development draws its existing features in one-dot chain, yellow.
#define KORVO_SXF_CITY_MAP(existing, hatching)                                                                      \
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, existing, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, kBmk, kBmkSrvr, \
        kBmkHtxt, kDcrHch1, hatching
// The wrappers nest, each changing one trait: Coloured sets the yellow, Drawn then sets the
// one-dot chain, and the code and name of kBgd remain. The nested commas are again within
// parentheses, so the macro sees two arguments, for rows 4 and 14.
constexpr PenRow kCity1[] = {KORVO_SXF_CITY_MAP(Drawn(Coloured(kBgd, kYellow), kOneDotChain), kDcrHatchingN)};
// The park keeps kBgd as it is and names the last hatch in the usual way. The other thirteen rows
// are common to both maps, so editing the macro changes both categories.
constexpr PenRow kPark1[] = {KORVO_SXF_CITY_MAP(kBgd, kDcrHchN)};
#undef KORVO_SXF_CITY_MAP

// 標準横断図及び横断図(都市施設設計共通)
constexpr PenRow kCity4[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgdGround, kBgdHtxt, Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"),
    Coloured(kBmkRow, kWhite), kBmkHtxt, Named(kStr, "主構造物(法線)外形線"), kStrStr1,
    Named(kStrStr2, "構造物２(側道)", kRed), Named(kStrStr3, "構造物３(用排水構造物)", kCyan), Coloured(kStrStrN, kRed),
    kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, Named(kDcrHch1, "ハッチ部１(路床部分)", kWhite),
    Named(kDcrHch2, "ハッチ部２(舗装部分)"), kDcrHchN,
};

// 縦断面図(都市施設設計共通)
constexpr PenRow kPark2[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kTtlBand, kBgd, Coloured(kBgdCrst, kRed), kBgdBrg, kBgdHtxt, kBmk, kBmkHtxt,
    Named(kStr, "主構造物外形線(計画高線)"), Named(kStrStr1, "構造物１(園路)"), Named(kStrStr2, "構造物２(広場)"),
    Named(kStrStr3, "構造物３(擁壁)"), Named(kStrStr4, "構造物４(排水施設)"), Coloured(kStrStrN, kRed), kStrDim, kStrTxt,
    kStrHtxt,
};

// "管路詳細設計"

// 位置図・系統図
constexpr PenRow kPipe1[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"), kBmkPoints, kBmkHtxt,
    Named(kDcrHch1, "ハッチ部１"), kDcrHchN,
};

// The pipe and its manholes, each with its own dimension and text layers.
#define KORVO_SXF_PIPE_STRUCTURES(outline, first_text)                                                              \
    Named(kStr, outline), Named(kStrStr1, "構造物１(管路)"), kStrDim1, first_text,                                     \
        Named(kStrStr2, "構造物２(マンホール)", kWhite), kStrDim2, kStrTxt2, kStrStrN, kStrDimN, kStrTxtN, kStrHtxt

// 平面図
constexpr PenRow kPipe2[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgd, kBgdCrst, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "構造物基準線(管路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt,
    KORVO_SXF_PIPE_STRUCTURES("主構造物表示線(管路)", kStrTxt1),
};

// 縦断図
constexpr PenRow kPipe3[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdBrg, kBgdHtxt, Named(kBmk, "構造物基準線(管底高)"),
    kBmkHtxt, KORVO_SXF_PIPE_STRUCTURES("主構造物表示線(管路)", Coloured(kStrTxt1, kRed)),
};

// 横断面図
constexpr PenRow kPipe4[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, kBgdGround, kBgdHtxt, Named(kBmk, "構造物基準線(中心線)"),
    Coloured(kBmkRow, kWhite), kBmkHtxt, KORVO_SXF_PIPE_STRUCTURES("主構造物(法線)外形線", Coloured(kStrTxt1, kRed)),
    kMtr, kMtrFram, kMtrTxt, Named(kDcrHch1, "ハッチ部１", kWhite), kDcrHch2, kDcrHchN,
};
#undef KORVO_SXF_PIPE_STRUCTURES

// 構造図
constexpr PenRow kPipe5[] = {
    kTtl, kTtlTitle, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(基礎材)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(管路中心線)"), kBmkHtxt, Named(kStr, "主構造物(管路)外形線"), kStrDim, kStrTxt, kStrHtxt,
    kMtr, kMtrFram, kMtrTxt,
};

// The array's name goes in twice, once as the list and once through Rows, so the list and what is
// taken from it cannot come from two different arrays. Pass the array itself and not a pointer to
// it. The leading 2 is the same for every entry of this part. A drawing without a folder passes
// nullptr.
#define KORVO_SXF_TABLE(category, folder, drawing, rows, source) \
    { 2, {category, folder, drawing, rows, Rows(rows)}, source }

// One entry per drawing, kept together by category; an array may appear under several names.
// kRebar, for example, serves five entries, and its nineteen rows count five times in the total of
// 2,177, which is the sum over entries and not over arrays. The names are the key, so a category,
// folder and drawing must not occur together twice. Folders are used for the site drawings of the
// underground works and for the two structure groups of the bridge; elsewhere the folder is
// nullptr.
const CivilTable kPart2[] = {
    KORVO_SXF_TABLE("道路本体設計", nullptr, "位置図(道路設計共通)", kRoad1, kG),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "平面図(道路設計共通)", kRoad2, kG),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "道路線形図(道路詳細設計・平面図に準ず)", kRoad2, kG),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "縦断図(道路設計共通)", kRoadProfile, kD),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "標準横断図及び横断図(道路設計共通)", kRoad4, kD),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "土積図(道路詳細設計)", kRoad5, kD),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "小構造物図(道路設計共通)", kRoad6, kD),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "用排水系統図(道路設計共通)", kRoad7, kD),
    KORVO_SXF_TABLE("道路本体設計", nullptr, "用排水工詳細図(道路設計共通)", kRoad8, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "位置図(道路設計位置図に準ず)", kUnder1, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "埋設物件平面図(道路設計平面図に準ず)", kUnder2, kG),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "一般平面図(道路設計平面図に準ず)", kUnder3, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "一般縦断図(道路設計縦断図に準ず)", kUnder4, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "標準横断図(地下構造物設計共通)", kUnder5, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "構造図(地下構造物設計共通)", kUnder6, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "配筋図(地下構造物設計共通)", kRebar, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "管路部構造物図(電線共同溝設計、共同溝設計構造図に準ず)", kUnderPart, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "特殊部構造図(電線共同溝設計、共同溝設計構造図・配筋図に準ず)", kUnderPart,
                    kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "特殊部配筋図(電線共同溝設計、共同溝設計構造図・配筋図に準ず)", kUnder9, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "付属物設計図(地下構造物設計共通、構造詳細図に準ず)", kUnderPart, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "構造詳細図(地下構造物設計共通)", kUnder11, kD),
    KORVO_SXF_TABLE("地下構造物設計", nullptr, "細部構造図(蓋、付属金物、継手など)", kUnderPart, kD),
    KORVO_SXF_TABLE("地下構造物設計", "施工計画図", "仮設全体平面図(道路設計平面図に準ず)", kUnderSite1, kD),
    KORVO_SXF_TABLE("地下構造物設計", "施工計画図", "仮設全体縦断図(道路設計縦断図に準ず)", kUnderSite2, kD),
    KORVO_SXF_TABLE("地下構造物設計", "施工計画図", "仮設横断図(地下構造物設計共通)", kUnderSite3, kD),
    KORVO_SXF_TABLE("地下構造物設計", "施工計画図", "仮設構造図(地下構造物設計共通、構造図に準ず)", kUnderSite4, kD),
    KORVO_SXF_TABLE("地下駐車場設計", nullptr, "位置図(道路設計位置図に準ず)", kParking1, kD),
    KORVO_SXF_TABLE("地下駐車場設計", nullptr, "全体一般図(道路設計平面図に準ず)", kParking2, kD),
    KORVO_SXF_TABLE("地下駐車場設計", nullptr, "構造一般図(地下駐車場設計共通)", kParking3, kD),
    KORVO_SXF_TABLE("地下駐車場設計", nullptr, "配筋図(地下駐車場設計共通)", kRebar, kD),
    KORVO_SXF_TABLE("地下駐車場設計", nullptr, "防水工図(地下駐車場設計共通)", kParking5, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "位置図(トンネル設計共通)", kTunnel1, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "平面図(道路詳細設計・平面図に準ず)", kLetteredPlan, kG),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "縦断図(道路詳細設計・縦断図に準ず)", kTunnel3, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "全体一般図(シールドトンネル)", kLetteredPlan, kG),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "道路線形図(道路詳細設計・平面図に準ず)", kLetteredPlan, kG),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "標準横断図(シールドトンネル、開削トンネル)", kTunnel6, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "地質平面図(平面図に地質境界線・地質層区分追加)", kTunnel7, kG),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "地質縦断図(山岳トンネル)", kTunnel8, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "地質・土質縦断図(シールドトンネル)", kTunnel9, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "トンネル標準断面図(山岳トンネル)", kTunnel10, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "支保工詳細図(山岳トンネル)", kTunnel11, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "本体工補強鉄筋図(山岳トンネル)", kTunnel12, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "杭門工一般図(山岳トンネル)", kTunnel13, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "杭門工構造(山岳トンネル)", kTunnel14, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "排水工詳細図(トンネル設計共通)", kTunnelWorks, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "防水工等(トンネル設計共通)", kTunnelWorks, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "舗装工詳細図(トンネル設計共通)", kTunnelWorks, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "セグメント構造一般図", kTunnel18, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "セグメント配置図(シールドトンネル)", kTunnel19, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "配筋図、二次覆工配筋図(シールドトンネル)", kRebar, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "仮設工詳細図(シールドトンネル)", kTemporary, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "立杭位置図(道路詳細設計・位置図に準ず)", kShaft1, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "立杭の全体一般図(シールドトンネル)", kLetteredPlan, kG),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "立杭構造一般図(シールドトンネル)", kShaft3, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "立杭構造詳細図(シールドトンネル)", kShaft4, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "立杭配筋図(シールドトンネル)", kShaftRebar, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "立杭仮設構造一般図(シールドトンネル)", kShaft6, kD),
    KORVO_SXF_TABLE("トンネル詳細設計", nullptr, "立杭仮設工詳細図(シールドトンネル)", kTemporary, kD),
    KORVO_SXF_TABLE("橋梁詳細設計", nullptr, "位置図・一般図", kBridge1, kG),
    KORVO_SXF_TABLE("橋梁詳細設計", nullptr, "線形図", kBridge2, kD),
    KORVO_SXF_TABLE("橋梁詳細設計", "構造一般図", "上部工構造一般図", kBridge3, kD),
    KORVO_SXF_TABLE("橋梁詳細設計", "構造一般図", "下部工構造一般図", kBodyGeneral, kD),
    KORVO_SXF_TABLE("橋梁詳細設計", "構造図", "上部工構造図", kBridge5, kD),
    KORVO_SXF_TABLE("橋梁詳細設計", "構造図", "下部工構造図", kBridge6, kD),
    KORVO_SXF_TABLE("橋梁詳細設計", nullptr, "配筋図", kRebar, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "位置図・平面図(河川設計共通)", kRiver1, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "縦断図(河川設計共通)", kRiver2, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "横断図(河川設計共通)", kCrossSection, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "本体構造詳細図(河川設計共通)", kBodyDetail, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "基礎工詳細図(河川設計共通)", kBodyDetail, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "付帯構造物図(河川設計共通)", kAccessories, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "配筋図(河川設計共通)", kRebar, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "土工図(河川設計共通)", kEarthwork, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "仮設図(河川設計共通)", kTemporary, kD),
    KORVO_SXF_TABLE("河川構造物設計", nullptr, "本体工一般図(河川設計共通)", kBodyGeneral, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "位置図・全体平面図(海岸設計共通)", kCoast1, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "標準断面図(海岸設計共通)", kCoast2, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "縦断図(海岸設計共通)", kCoast3, kG),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "横断図(海岸設計共通)", kCrossSection, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "本体構造詳細図(海岸設計共通　但し、人工海浜除く)", kBodyDetail, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "基礎工詳細図(海岸設計共通　但し、人工海浜除く)", kBodyDetail, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "付帯構造物図(但し、離岸堤、人工リーフ、消波堤、人工海浜除く)", kAccessories,
                    kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "配筋図(海岸設計共通　但し、人工海浜除く)", kCoastRebar, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "土工図(海岸設計共通　但し、人工海浜除く)", kEarthwork, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "仮設構造物詳細図(海岸設計共通　但し、人工海浜除く)", kTemporary, kD),
    KORVO_SXF_TABLE("海岸構造物設計", nullptr, "本体工一般図(河川設計共通)", kBodyGeneral, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "位置図(砂防海岸設計共通)", kSabo1, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "平面図(砂防設計共通)", kSabo2, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "縦断図(砂防設計共通)", kSabo3, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "横断図(砂防設計共通)", kSabo4, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "構造図(砂防設計共通)", kSabo5, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "付属構造物詳細図(砂防設計共通)", kSabo6, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "仮設構造物詳細図(砂防設計共通)", kTemporary, kD),
    KORVO_SXF_TABLE("砂防構造物", nullptr, "施工計画図(砂防設計共通)", kSabo8, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "位置図(ダム本体設計共通)", kDam1, kG),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "堤体平面図(ダム本体設計共通)", kDam2, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "堤体上(下)流断面図(ダム本体設計共通)", kDam3, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "堤体標準断面図(ダム本体設計共通)", kDam4, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "堤体横断面図", kDam5, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "各種構造物一般図(ダム本体設計共通)", kDam6, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "各種構造図(ダム本体設計共通)", kDam6, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "基礎処理工計画図(ダム本体設計共通)", kDam8, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "その他施設図(ダム本体設計共通)", kDam9, kD),
    KORVO_SXF_TABLE("ダム本体構造設計", nullptr, "各種配筋図(ダム本体設計共通)", kDam10, kD),
    KORVO_SXF_TABLE("宅地開発設計", nullptr, "位置図・土地利用計画図(都市施設設計共通)", kCity1, kD),
    KORVO_SXF_TABLE("宅地開発設計", nullptr, "造成計画平面図・道路計画平面図(都市施設設計共通)", kDevelopmentPlan, kG),
    KORVO_SXF_TABLE("宅地開発設計", nullptr, "縦断図(都市施設設計共通)", kRoadProfile, kD),
    KORVO_SXF_TABLE("宅地開発設計", nullptr, "標準横断図及び横断図(都市施設設計共通)", kCity4, kD),
    KORVO_SXF_TABLE("公園設計", nullptr, "位置図(都市施設設計共通)", kPark1, kD),
    KORVO_SXF_TABLE("公園設計", nullptr, "縦断面図(都市施設設計共通)", kPark2, kD),
    KORVO_SXF_TABLE("管路詳細設計", nullptr, "位置図・系統図", kPipe1, kD),
    KORVO_SXF_TABLE("管路詳細設計", nullptr, "平面図", kPipe2, kD),
    KORVO_SXF_TABLE("管路詳細設計", nullptr, "縦断図", kPipe3, kD),
    KORVO_SXF_TABLE("管路詳細設計", nullptr, "横断面図", kPipe4, kD),
    KORVO_SXF_TABLE("管路詳細設計", nullptr, "構造図", kPipe5, kD),
    KORVO_SXF_TABLE("管路詳細設計", nullptr, "仮設図", kPipeTemporary, kD),
};
#undef KORVO_SXF_TABLE

}  // namespace

namespace civil {

// Hands out the whole table without copying it. The pointer refers to an array of static storage
// duration, so it stays valid for the life of the program, and the caller must not free it. The
// array has no end marker, so a caller that walks it needs the count.
const CivilTable* Part2Tables(int* count) {
    // The count is optional: a null pointer skips the write and the table is still returned.
    // std::size takes the length from the array's type, 117 at present, so an added entry is
    // counted with no number to update here. It yields an unsigned size, hence the cast to int.
    if (count != nullptr) *count = static_cast<int>(std::size(kPart2));
    return kPart2;
}

}  // namespace civil
}  // namespace sxf
