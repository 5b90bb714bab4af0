// The civil tables of the drawing standard, part 1: the categories
// "道路詳細設計" to "重力コンクリートダム詳細設計" but the bridge and pipeline
// drawings ("橋梁詳細設計", "管路詳細設計"), whose rows are part 2's
// (sxf_civil_tables2.cpp). The key table joins both parts, part 1 first.
//
// Each layer code has its usual pen name, line kind and colour, written once
// below; a table lists its codes in order and says only where a row differs
// (Named, Coloured, Drawn). A drawing whose rows are another's shares that
// one array. Tables stand in the tree's order, a row's number is its index.
#include <iterator>
#include <vector>

#include "shared/sxf_civil_rows.h"

namespace sxf {
namespace {

using namespace civil;

// The layer codes and their usual rows.
constexpr PenRow kTtl{"-TTL", "外枠", kYellow};
// Many tables shorten the text to "タイトル枠" with the two-argument Named, which keeps the code and
// the yellow given here. A colour changed on this line therefore reaches those rows too.
constexpr PenRow kTtlFram{"-TTL-FRAM", "タイトル枠、凡例図枠", kYellow};
// With no colour or line kind written, both come from PenRow's own defaults; the same goes for
// every usual row below that stops after its text. It is row 2 of each table in this part.
constexpr PenRow kTtlLine{"-TTL-LINE", "区切り線、罫線"};
// Used by kRoad1 alone, at row 3. It has the same text as kTtlTxt, so the code is the only thing
// that tells the two apart.
constexpr PenRow kTtlText{"-TTL-TEXT", "文字列"};
// Row 3 of every table but kRoad1. Swapping it with kTtlText would change the layer code while the
// description stayed the same, so such a slip does not show in the text.
constexpr PenRow kTtlTxt{"-TTL-TXT", "文字列"};
// Where a table has this row it is row 4, straight after the title text, and moves the -BGD rows
// down by one: kBgd is row 4 in kRoad2 but row 5 in kRoad3. kShield2 words the text slightly
// differently.
constexpr PenRow kTtlBand{"-TTL-BAND", "縦断図の帯(文字を含む)"};

// Often renamed to say what the existing ground is in that drawing, such as "現況地物(現況地盤線)" in cross
// sections or "躯体外形線等" in kDuct5. Only kCableDuct6 changes its colour as well, to yellow.
constexpr PenRow kBgd{"-BGD", "現況地物"};
// Index contours, red to stand out from the ordinary ones. This row and kBgdLwcn go together: a
// table has both or neither, at rows 5 and 6 behind kBgd.
constexpr PenRow kBgdHicn{"-BGD-HICN", "等高線の計曲線", kRed};
// Ordinary contours, left in the default colour and never altered by a table. kReef1 and kReef2
// show that a plan may do without both contour rows and still carry kBgdRstr.
constexpr PenRow kBgdLwcn{"-BGD-LWCN", "等高線の主曲線"};
// Stands behind the contours, or behind kBgdCrst where a table has that row too. Contours do not
// imply it: kRoad7, kGrade4, kGrade5 and kTunnel3 list contours and no raster map.
constexpr PenRow kBgdRstr{"-BGD-RSTR", "ラスタ化された地図"};
// The text is the part that varies: existing structures in kRoad7, buried objects in kDuct2, the
// watershed in kDam1. No table recolours it, so a colour set here would reach all of these rows.
constexpr PenRow kBgdExst{"-BGD-EXST", "特に明示すべき現況地物"};
// Closes the -BGD group in each table that has one, so a new -BGD row belongs in front of it.
// kCableDuct6 and kSluice8 turn it yellow; the other tables take it unchanged.
constexpr PenRow kBgdHtxt{"-BGD-HTXT", "旗上げ"};
// In plans it follows the contours and precedes the raster map, in profiles it comes straight
// after kBgd: row 7 in kRoad2, row 6 in kRoad3. No table renames or recolours it.
constexpr PenRow kBgdCrst{"-BGD-CRST", "主な横断構造物"};
// Its place within the -BGD group is not fixed: kDuct2 puts it after kBgdExst, kDuct9 before
// kBgdExst1. As a row's number is its index, the two orders must not be evened out.
constexpr PenRow kBgdBrg{"-BGD-BRG", "ボーリング柱状図"};
// Follows kBgd directly and is itself followed by the text row, in tables where the existing
// structure is dimensioned. kDuct11 adds "等" to the text, and kCableDuct6 makes the row yellow
// like the rest of its -BGD group.
constexpr PenRow kBgdDim{"-BGD-DIM", "寸法線、寸法値"};
// Used by kRoad6 alone, between kBgdDim and kBgdHtxt. The text equals that of kBgdTxt, so only the
// code keeps the two rows apart.
constexpr PenRow kBgdText{"-BGD-TEXT", "文字列"};
// Appears only directly after kBgdDim, so the two are added to or taken out of a table together.
// kCableDuct6 is the one table that recolours it.
constexpr PenRow kBgdTxt{"-BGD-TXT", "文字列"};
// Belongs to the temporary-works drawings kDuct8, kDuct9 and kDuct10, where it replaces kBgdExst.
// The number is needed because kBgdExst2 stands beside it with a meaning of its own.
constexpr PenRow kBgdExst1{"-BGD-EXST1", "特に明示すべき現況地物(主な地下埋設物等)"};
// The shared duct's outline as something already there, dashed so that it differs from the works
// drawn over it. The colour is written out, though white, because the line kind comes after it in
// the initialiser and cannot be given alone.
constexpr PenRow kBgdExst2{"-BGD-EXST2", "共同溝外形線", kWhite, kDashed};
// Estimated rock line, used in dam tables only. kDam8 keeps the code under the text "特に明示すべき現況地物",
// and kDam12 keeps the text but turns the row green.
constexpr PenRow kBgdEtrl{"-BGD-ETRL", "推定岩盤線"};
// Boring log under a different code from kBgdBrg, with the same text. kSluice2 alone uses it;
// replacing it by kBgdBrg would give that drawing another layer code.
constexpr PenRow kBgdBgd{"-BGD-BGD", "ボーリング柱状図"};
// First of three ground-height rows used by kLevee2 alone, at rows 6 to 8 behind kBgd. This one,
// the height on the landward side, is red; the other two take the default colour.
constexpr PenRow kBgdBgd1{"-BGD-BGD1", "現況提内地盤高", kRed};
// Ground height on the river side, row 7 of kLevee2. Its text differs from that of kBgdBgd1 in one
// character, 外 for 内, so check the code when editing either.
constexpr PenRow kBgdBgd2{"-BGD-BGD2", "現況提外地盤高"};
// Present river-bed height, row 8 of kLevee2 and the last of the numbered three. The planned bed
// height is a separate row there, kStrStr4 renamed and red.
constexpr PenRow kBgdBgd3{"-BGD-BGD3", "現況河床高"};
// Geological boundary, shared by kTunnel3, kTunnel4, kTunnel8 and kShield5. In kTunnel8, which has
// no kBgdExpl row, the text is widened to take in the elastic wave velocity boundary.
constexpr PenRow kBgdBndr{"-BGD-BNDR", "地質境界線"};
// The text here holds for the plan kTunnel3 only, which speaks of survey lines. The profile
// kTunnel4 names velocity boundaries instead, and kShield5 names geological property data.
constexpr PenRow kBgdExpl{"-BGD-EXPL", "物理探査データ(弾性波測線界等)"};
// Comes after kBgdBndr and kBgdExpl and just before kBgdHtxt in kTunnel3, kTunnel4 and kShield5.
// kTunnel4 alone renames it, to the distribution of soils.
constexpr PenRow kBgdBndf{"-BGD-BNDF", "地質分布"};

// The one usual row drawn as a one-dot chain, and present in every table here. Tables rename it
// freely, to a road centre line, dam axis or SpringLine, but Named keeps the line kind and yellow,
// so both can be relied on for all of them.
constexpr PenRow kBmk{"-BMK", "構造物基準線(中心線)", kYellow, kOneDotChain};
// Comes directly after kBmk and is green wherever it appears. Location drawings call it a
// coordinate point, and kTunnel3 calls it a boring point, because the text here speaks of survey
// points.
constexpr PenRow kBmkSrvr{"-BMK-SRVR", "基準となる点(測量ポイント)", kGreen};
// Ends the -BMK group of every table and is never altered. A further -BMK row has to go in before
// it to keep the group's order.
constexpr PenRow kBmkHtxt{"-BMK-HTXT", "旗上げ"};
// Orange in plans, but cross sections such as kRoad4 turn it white with Coloured. kReef2 is the
// one table that also changes a line kind: Drawn(Named(...), kOneDotChain) gives it new text and a
// chain line and leaves it orange.
constexpr PenRow kBmkRow{"-BMK-ROW", "用地境界(幅杭)", kOrange};

// Opens the -STR group, and is absent only from the location drawings kRoad1, kCrossing1,
// kShield1, kReef1 and kSabo1. The text varies with the subject, while the red holds in every
// table.
constexpr PenRow kStr{"-STR", "主構造物外形線", kRed};
// The number in the code is a slot, not a fixed meaning: bridge here, tunnel in kRoad3, foundation
// in kSluice3, planned levee height in kLevee2. Red mostly stays, but kDuct8 to kDuct10 use green,
// kSabo7 and kSabo8 orange and kShield11 white.
constexpr PenRow kStrStr1{"-STR-STR1", "構造物１(橋梁)", kRed};
// Tunnel in blue-violet holds for the plans kRoad2, kCrossing2, kGrade1, kTunnel1 and kShield11.
// Each table that renames the row passes a colour too, red or orange; with the text alone the row
// would stay blue-violet.
constexpr PenRow kStrStr2{"-STR-STR2", "構造物２(トンネル)", kBlueViolet};
// Only the plans keep this text and the default colour. Cross sections such as kRoad4 make it the
// drainage structure in cyan, and the other tables that rename it use red.
constexpr PenRow kStrStr3{"-STR-STR3", "構造物３(連絡等施設)"};
// Embankment slope, green, in the plans. Elsewhere the slot means something else and is red each
// time, for example the side road in kRoad3 or the planned bed height in kLevee2.
constexpr PenRow kStrStr4{"-STR-STR4", "構造物４(盛土法面)", kGreen};
// Cut slope, orange where kStrStr4 has green for fill, so the two slopes can be told apart in a
// plan. kLevee3 and kLevee5 reuse the code for foundation concrete in red.
constexpr PenRow kStrStr5{"-STR-STR5", "構造物５(切土法面)", kOrange};
// Level ground, in the same green as the fill slope of kStrStr4. Beyond the plans only kLevee3
// uses the slot, renamed for the drainage channel and made red.
constexpr PenRow kStrStr6{"-STR-STR6", "構造物６(平場)", kGreen};
// Retaining wall, used unchanged by the five plans alone. In the profile kRoad3 the retaining wall
// sits in slot 3 instead, so a slot number cannot be carried from one kind of drawing to another.
constexpr PenRow kStrStr7{"-STR-STR7", "構造物７(擁壁)", kRed};
// Side road, dark grey in the plans. The same feature is slot 2 in the cross section kRoad4 and
// slot 4 in the profile kRoad3, red in both, so search by text rather than by code to find it
// everywhere.
constexpr PenRow kStrStr8{"-STR-STR8", "構造物８(側道)", kDarkGrey};
// Footway, magenta in four of the plans. kGrade1 sets it to white and gives the magenta to
// kStrStr10, so the two overrides there belong together.
constexpr PenRow kStrStr9{"-STR-STR9", "構造物９(歩道)", kMagenta};
// Access road, brown except in kGrade1, which makes it magenta. There the footway before it is
// white, so no two of these rows share a colour.
constexpr PenRow kStrStr10{"-STR-STR10", "構造物１０(取付け道路)", kBrown};
// Drainage structure in cyan. The cross sections hold this feature in slot 3 and pass kCyan there,
// which keeps its colour the same across both kinds of drawing.
constexpr PenRow kStrStr11{"-STR-STR11", "構造物１１(用排水構造物)", kCyan};
// Traffic safety devices, the last numbered slot. It occurs in the plans only, always unchanged
// and followed there by kStrStrN.
constexpr PenRow kStrStr12{"-STR-STR12", "構造物１２(交通安全施設)"};
// The code ends in a literal small n, standing for any further structure and not for a number. It
// follows the numbered slots a table uses. Profiles and cross sections such as kRoad3 and kRoad4
// turn it red, and the reef tables also rename it.
constexpr PenRow kStrStrN{"-STR-STRn", "構造物ｎ(その他の構造物等)"};
// Dimensions of the main structure. Every table with kStr has this row except kLevee2, which goes
// straight to kStrHtxt, and kSabo11, which has text but no dimensions.
constexpr PenRow kStrDim{"-STR-DIM", "寸法線、寸法値"};
// Follows kStrDim where both are present. kSabo11 is the only table that renames it, to mention
// the numbers of the placing order, which are the point of that drawing.
constexpr PenRow kStrTxt{"-STR-TXT", "文字列"};
// Ends the -STR group of each table that has kStr, and is never altered. What follows is a -BYP,
// -MTR or -DCR group, or the end of the table.
constexpr PenRow kStrHtxt{"-STR-HTXT", "旗上げ"};

// Opens the group for secondary structures, directly behind kStrHtxt. Usually in the default
// colour against the red of kStr, but kTunnel3 and kSabo2 turn it red.
constexpr PenRow kByp{"-BYP", "副構造物外形線"};
// Occurs twice in kCableDuct1, at rows 19 and 26, so a code does not identify a row within a
// table; the index does. The dam tables shorten the text to "構造物ｎ", and kTunnel3 makes the row
// red.
constexpr PenRow kBypStrN{"-BYP-STRn", "構造物ｎ(その他の構造物等)"};
// Dimensions of the secondary structure, with the same text as kStrDim and kBgdDim under its own
// code. Only kTunnel3 changes it, turning its whole -BYP group red.
constexpr PenRow kBypDim{"-BYP-DIM", "寸法線、寸法値"};
// Text of the secondary structure, after kBypDim in each table that has it. The red of kTunnel3
// has to be given row by row, because a row takes no colour from kByp.
constexpr PenRow kBypTxt{"-BYP-TXT", "文字列"};
// Ends the -BYP group, with one exception: in kCableDuct1 it is row 22 and six more -BYP rows
// follow it, for the sewer pipe and for structure n.
constexpr PenRow kBypHtxt{"-BYP-HTXT", "旗上げ"};
// Utilities housed in the shared duct, green. Only the duct's cross section kDuct3 and its
// structural drawing kDuct4 have the row, between kBypStrN and kBypDim.
constexpr PenRow kBypUtl{"-BYP-UTL", "共同溝収容物件", kGreen};
// Sewer pipe is the meaning in kCableDuct1 only. kSluice1 renames it to inspection openings,
// kLevee1 to the levee and kSabo2 to the excavation, the last in red. A new table that takes it as
// it stands gets the sewer text.
constexpr PenRow kBypStr1{"-BYP-STR1", "下水管路"};
// Dimensions of the sewer pipe, row 24 of kCableDuct1 and used nowhere else in this part. The 1
// ties it to kBypStr1 in the row before.
constexpr PenRow kBypDim1{"-BYP-DIM1", "下水管路の寸法線、寸法値"};
// Text of the sewer pipe, row 25 of kCableDuct1. It completes the triple of outline, dimensions
// and text that starts with kBypStr1 at row 23.
constexpr PenRow kBypTxt1{"-BYP-TXT1", "下水管路の文字列"};
// Dimensions of structure n, row 27 of kCableDuct1. Like kBypStrN it carries a literal n, and it
// belongs to the second kBypStrN, at row 26.
constexpr PenRow kBypDimN{"-BYP-DIMn", "構造物ｎの寸法線、寸法値"};
// Text of structure n, row 28 and the last of kCableDuct1. It closes the second triple, built like
// the sewer pipe's at rows 23 to 25.
constexpr PenRow kBypTxtN{"-BYP-TXTn", "構造物ｎの文字列"};
// Revetment, row 20 of kLevee1. This row and the four after it are used by that table alone, in
// slot order at rows 20 to 24; slot 1 before them is kBypStr1 renamed.
constexpr PenRow kBypStr2{"-BYP-STR2", "構造物２(護岸)"};
// Maintenance path, row 21 of kLevee1. kLevee3 and kLevee5 show the same feature as a main
// structure, with kStrStr3 renamed to this text and made red.
constexpr PenRow kBypStr3{"-BYP-STR3", "構造物３(管理用通路)"};
// Cross belt work, row 22 of kLevee1. Its text is repeated by hand in kLevee3 and kLevee5 on
// kStrStr4, so a change of wording has to be made there too.
constexpr PenRow kBypStr4{"-BYP-STR4", "構造物４(帯工)"};
// Foundation concrete, row 23 of kLevee1. kSluice7 names the same thing in slot 1 of its -STR
// group, another case where the number depends on the drawing.
constexpr PenRow kBypStr5{"-BYP-STR5", "構造物５(基礎コンクリート)"};
// Drainage channel, row 24 of kLevee1 and the last numbered slot of the group; kBypStrN follows at
// row 25 for whatever has no number.
constexpr PenRow kBypStr6{"-BYP-STR6", "構造物６(用排水路)"};
// Has neither a number nor an n in its code. kDam1 alone uses it, at row 20; the dam tables kDam2
// to kDam10 have kBypStrN in the same place behind kByp.
constexpr PenRow kBypStr{"-BYP-STR", "構造物"};

// Opens a group of four that tables take whole: title, frame, text, quantities. kTunnel4 and
// kTunnel7 rename it for the ground classification table, and kTunnel6 for shotcrete and rock
// bolts.
constexpr PenRow kMtr{"-MTR", "材料表タイトル"};
// Frame of the material table. kTunnel4 and kTunnel7 rename it together with kMtr, whereas
// kTunnel6 renames the title only and leaves this text as it is.
constexpr PenRow kMtrFram{"-MTR-FRAM", "材料表図枠"};
// Text inside the material table, always third of the four rows. It has the same description as
// the other text rows, so the code alone shows which group it belongs to.
constexpr PenRow kMtrTxt{"-MTR-TXT", "文字列"};
// Quantities, the last of the four material rows. Only -DCR rows ever come behind it; in tables
// without them it ends the table.
constexpr PenRow kMtrMtxt{"-MTR-MTXT", "数量表示文字列"};
// Differs from kMtrFram by the missing hyphen in its code, and the two names differ only in the
// case of one letter. kLevee6 alone uses it; a mix-up still compiles and changes the layer code.
constexpr PenRow kMtrfram{"-MTRFRAM", "材料表図枠"};

// Marks the site in location drawings, in red. Other tables reuse the slot: road bed in white in
// kRoad4, brown in kTunnel5, and backfill in cyan in kSluice5. Each of those passes text and
// colour together.
constexpr PenRow kDcrHch1{"-DCR-HCH1", "ハッチ部１(位置)", kRed};
// The last row of every table that has it, which is why it comes after kDcrHch2 and kDcrHch3 there
// despite being declared before them. Red in kRoad1 only; kDam5 to kDam12 use it without a
// numbered hatch and rename it "ハッチングｎ".
constexpr PenRow kDcrHchN{"-DCR-HCHn", "ハッチ部ｎ"};
// Pavement hatch, orange. kSluice5 and kLevee6 rename it to the cut part without giving a colour,
// so the orange set here is what they show as well.
constexpr PenRow kDcrHch2{"-DCR-HCH2", "ハッチ部２(舗装部分)", kOrange};
// Fill hatch, used by the two earthwork tables kSluice5 and kLevee6 only. It stands between
// kDcrHch2 and kDcrHchN, behind backfill and cut.
constexpr PenRow kDcrHch3{"-DCR-HCH3", "ハッチ部３(盛土部)"};
// Opens a group of explanatory rows that only kDam1 has, at rows 24 to 26. The other -DCR rows in
// this part are hatches, and kDam1 has none of those.
constexpr PenRow kDcr{"-DCR", "説明"};
// Text of the explanations, row 25 of kDam1. Like its neighbours it is taken unchanged, so an edit
// here affects that one drawing.
constexpr PenRow kDcrTxt{"-DCR-TXT", "文字列"};
// Leader text of the explanations, row 26 and the end of kDam1. It closes its group as the other
// -HTXT rows close theirs.
constexpr PenRow kDcrHtxt{"-DCR-HTXT", "旗上げ"};

// "道路詳細設計"

// 位置図
// Row 3 is written -TTL-TEXT where the other tables write -TTL-TXT.
constexpr PenRow kRoad1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlText, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"),
    Named(kBmkSrvr, "基準となる点(座標ポイント)"), kBmkHtxt, kDcrHch1, Coloured(kDcrHchN, kRed),
};

// 平面図
constexpr PenRow kRoad2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst,
    kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt,
    Named(kStr, "主構造物外形線(道路幅員)"), kStrStr1, kStrStr2, kStrStr3, kStrStr4, kStrStr5, kStrStr6, kStrStr7,
    kStrStr8, kStrStr9, kStrStr10, kStrStr11, kStrStr12, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 縦断図
constexpr PenRow kRoad3[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdBrg, kBgdHtxt,
    Named(kBmk, "構造物基準線"), kBmkHtxt, Named(kStr, "主構造物外形線(計画高線)"),
    Named(kStrStr1, "構造物１(トンネル)"), Named(kStrStr2, "構造物２(橋梁)", kRed),
    Named(kStrStr3, "構造物３(擁壁、特殊法面、ブロック積み)", kRed), Named(kStrStr4, "構造物４(側道)", kRed),
    Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// 標準横断図及び横断図
constexpr PenRow kRoad4[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(法線)外形線"), kStrStr1, Named(kStrStr2, "構造物２(側道)", kRed),
    Named(kStrStr3, "構造物３(用排水構造物)", kCyan), Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt, kMtr,
    kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHch1, "ハッチ部１(路床部分)", kWhite), kDcrHch2, kDcrHchN,
};

// 土積図
constexpr PenRow kRoad5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdHtxt, Named(kBmk, "構造物基準線(計画高線)"),
    kBmkHtxt, Named(kStr, "主構造物外形線(土積計画線)"), kStrStr1, Coloured(kStrStrN, kRed), kStrDim, kStrTxt,
    kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// 小構造物図
// Row 6 is written -BGD-TEXT where the other tables write -BGD-TXT.
constexpr PenRow kRoad6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdDim, kBgdText, kBgdHtxt, Named(kBmk, "構造物基準線(計画高線)"),
    kBmkHtxt, Named(kStr, "主構造物外形線(土積計画線)"), kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
    kMtrMtxt,
};

// 用排水系統図
constexpr PenRow kRoad7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst,
    Named(kBgdExst, "既設構造物等(橋梁、法面、側道、安全施設)"), kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線等)"),
    kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物(用排水構造物)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// "平面交差点詳細設計"

// 位置図
constexpr PenRow kCrossing1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"),
    Named(kBmkSrvr, "基準となる点(座標ポイント)"), kBmkHtxt, kDcrHch1, kDcrHchN,
};

// 平面図
constexpr PenRow kCrossing2[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "構造物基準線(道路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物外形線(道路幅員)"),
    kStrStr1, kStrStr2, kStrStr3, kStrStr4, kStrStr5, kStrStr6, kStrStr7, kStrStr8, kStrStr9, kStrStr10, kStrStr11,
    kStrStr12, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 標準横断図及び横断図
constexpr PenRow kCrossing3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(法線)外形線"), kStrStr1, Named(kStrStr2, "構造物２(側道)", kRed),
    Named(kStrStr3, "構造物３(用排水構造物)", kCyan), Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt, kMtr,
    kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHch1, "ハッチ部１(路床部分)", kWhite), kDcrHch2, kDcrHchN,
};

// 小構造物図
constexpr PenRow kCrossing4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(基礎材)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線等)"), kBmkHtxt, Named(kStr, "構造物外形線"), kStrDim, kStrTxt, kStrHtxt, kMtr,
    kMtrFram, kMtrTxt, kMtrMtxt,
};

// "立体詳細設計"

// 平面図
constexpr PenRow kGrade1[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst,
    kBgdHtxt, Named(kBmk, "基準線"), kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物外形線(道路幅員)"), kStrStr1,
    kStrStr2, kStrStr3, kStrStr4, kStrStr5, kStrStr6, kStrStr7, kStrStr8, Coloured(kStrStr9, kWhite),
    Coloured(kStrStr10, kMagenta), kStrStr11, kStrStr12, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 縦断図
constexpr PenRow kGrade2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdBrg, kBgdHtxt,
    Named(kBmk, "構造物基準線"), kBmkHtxt, Named(kStr, "主構造物外形線(道路幅員)"),
    Named(kStrStr1, "構造物１(トンネル)"), Named(kStrStr2, "構造物２(橋梁)", kRed),
    Named(kStrStr3, "構造物３(擁壁、特殊法面、ブロック積み)", kRed), Named(kStrStr4, "構造物４(側道)", kRed),
    Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// 標準横断図及び横断図
constexpr PenRow kGrade3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(法面)外形線"), kStrStr1, Named(kStrStr2, "構造物２(側道)", kRed),
    Named(kStrStr3, "構造物３(用排水構造物)", kCyan), Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt, kMtr,
    kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHch1, "ハッチ部１(路床部分)", kWhite), kDcrHch2, kDcrHchN,
};

// 交差点平面図（路面表示）
constexpr PenRow kGrade4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst,
    Named(kBgdExst, "既設構造物等(橋梁、法面、側道、安全施設)"), kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線等)"),
    kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物(路面表示)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// 用排水系統図
constexpr PenRow kGrade5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst,
    Named(kBgdExst, "既設構造物等(橋梁、法面、側道、安全施設)"), kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線)"),
    kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物(用排水構造物)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// "共同溝詳細設計"

// 一般平面図
constexpr PenRow kDuct1[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr,
    Named(kBgdExst, "特に明示すべき現況地物(主な地価埋設物)"), kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線)"),
    kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物(共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN,
    kBypDim, kBypTxt, kBypHtxt,
};

// 一般縦断図
constexpr PenRow kDuct2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, kBgd,
    Named(kBgdExst, "特に明示すべき現況地物(主な地下埋設物等)"), kBgdBrg, kBgdHtxt, Named(kBmk, "構造物基準線"),
    kBmkHtxt, Named(kStr, "主構造物(共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt,
    kBypHtxt,
};

// 標準横断図
constexpr PenRow kDuct3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, Named(kBgdExst, "特に明示すべき現況地物(主な地下埋設物等)"), kBgdBrg,
    kBgdHtxt, Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypUtl, kBypDim, kBypTxt,
    kBypHtxt,
};

// 構造図
constexpr PenRow kDuct4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, Named(kBgdExst, "特に明示すべき現況地物(主な地下埋設物等)"), kBgdBrg,
    kBgdHtxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN,
    kBypUtl, kBypDim, kBypTxt, kBypHtxt,
};

// 配筋図
constexpr PenRow kDuct5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "躯体外形線等"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(躯体中心線)"), kBmkHtxt, Named(kStr, "主構造物(鉄筋)外形線"),
    Named(kStrStr1, "構造物１(鉄筋加工図)"), kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// 各種付属物設計図
constexpr PenRow kDuct6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
    kMtrMtxt,
};

// 構造詳細図
constexpr PenRow kDuct7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "躯体外形線等"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(躯体中心線)"), kBmkHtxt, Named(kStr, "主構造物(防水工、継手、排水設備等)外形線"),
    kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// 施工計画図 / 仮設全体平面図
constexpr PenRow kDuct8[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst1, kBgdExst2, kBgdHtxt,
    Named(kBmk, "構造物基準線(共同溝中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物外形線(土留め壁等)"),
    Named(kStrStr1, "構造物１(支保工等)", kGreen), Named(kStrStr2, "構造物２(路面覆工等)", kOrange), kStrStrN,
    kStrDim, kStrTxt, kStrHtxt,
};

// 施工計画図 / 仮設全体縦断図
constexpr PenRow kDuct9[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdBrg, kBgdExst1, kBgdExst2, kBgdHtxt,
    Named(kBmk, "構造物基準線"), kBmkHtxt, Named(kStr, "主構造物外形線(土留め壁等)"),
    Named(kStrStr1, "構造物１(支保工等)", kGreen), Named(kStrStr2, "構造物２(路面覆工等)", kOrange), kStrStrN,
    kStrDim, kStrTxt, kStrHtxt,
};

// 施工計画図 / 仮設横断図
constexpr PenRow kDuct10[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdBrg, kBgdExst1, kBgdExst2, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物外形線(土留め壁等)"), Named(kStrStr1, "構造物１(支保工等)", kGreen),
    Named(kStrStr2, "構造物２(路面覆工等)", kOrange), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 施工計画図 / 仮設構造図
constexpr PenRow kDuct11[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "共同溝外形線等"), Named(kBgdDim, "寸法線、寸法値等"), kBgdTxt,
    kBgdHtxt, Named(kBmk, "構造物基準線"), kBmkHtxt, Named(kStr, "主構造物(土留め材等)外形線"), kStrStrN, kStrDim,
    kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// "電線共同溝詳細設計"

// 埋設平面図・平面図
constexpr PenRow kCableDuct1[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "構造物基準線(電線共同溝中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt,
    Named(kStr, "主構造物(電線共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
    kBypStr1, kBypDim1, kBypTxt1, kBypStrN, kBypDimN, kBypTxtN,
};

// 縦断図
constexpr PenRow kCableDuct2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, kBgd, Named(kBgdExst, "現況地物(地下埋設物等)"),
    kBgdHtxt, Named(kBmk, "構造物基準線"), kBmkHtxt, Named(kStr, "主構造物(電線共同溝)外形線"), kStrDim, kStrTxt,
    kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 標準横断図
constexpr PenRow kCableDuct3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), Named(kBgdExst, "現況地物(地下埋設物等)"),
    kBgdHtxt, Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(電線共同溝)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 管路部構造物図
constexpr PenRow kCableDuct4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "構造物外形線"), kStrDim, kStrTxt, kStrHtxt, kMtr,
    kMtrFram, kMtrTxt, kMtrMtxt,
};

// 配筋図
constexpr PenRow kCableDuct5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "構造物(鉄筋)外形線"),
    Named(kStrStr1, "構造物１(鉄筋加工図)"), kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// 仮設構造図
constexpr PenRow kCableDuct6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "共同溝外形線等", kYellow), Coloured(kBgdDim, kYellow),
    Coloured(kBgdTxt, kYellow), Coloured(kBgdHtxt, kYellow), Named(kBmk, "構造物基準線"), kBmkHtxt,
    Named(kStr, "主構造物(土留め材等)外形線"), Named(kStrStrN, "構造物ｎ(電線共同工)"), kStrDim, kStrTxt, kStrHtxt,
    kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// "樋門・樋管詳細設計"

// 位置図・平面図
constexpr PenRow kSluice1[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr,
    Named(kBgdExst, "既設構造物等(護岸、法面、床止め、施設等)"), kBgdHtxt, Named(kBmk, "構造物基準線(樋管中心線)"),
    kBmkSrvr, kBmkRow, kBmkHtxt, Named(kStr, "主構造物(樋管)外形線"), kStrDim, kStrTxt, kStrHtxt,
    Named(kByp, "副構造物(スクリーン)外形線"), Named(kBypStr1, "構造物１(点検孔等施設)"), kBypStrN, kBypDim, kBypTxt,
    kBypHtxt,
};

// 一般図・構造一般図
// Row 6 is written -BGD-BGD where the other tables write -BGD-BRG.
constexpr PenRow kSluice2[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdCrst, kBgdBgd, kBgdHtxt, kBmk, kBmkHtxt,
    Named(kStr, "主構造物(樋管)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 構造図
constexpr PenRow kSluice3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(樋管)外形線"),
    Named(kStrStr1, "構造物１(基礎)"), Named(kStrStr2, "構造物２(継手)", kRed), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 配筋図
constexpr PenRow kSluice4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(躯体外形線)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(躯体中心線)"), kBmkHtxt, Named(kStr, "主構造物(鉄骨)外形線"),
    Named(kStrStr1, "構造物１(鉄筋加工図)"), kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// 土工図
constexpr PenRow kSluice5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(躯体外形線)"),
    Named(kBgdExst, "既設構造物等(樋管等)"), kBgdHtxt, Named(kBmk, "構造物基準線(樋管中心線、ＤＬ等)"), kBmkHtxt,
    Named(kStr, "主構造物(掘削)外形線"), Named(kStrStr1, "構造物１(盛土)"), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
    kMtr, kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHch1, "ハッチ部１(埋め戻し部)", kCyan),
    Named(kDcrHch2, "ハッチ部２(切土部)"), kDcrHch3, kDcrHchN,
};

// 付帯構造物図
constexpr PenRow kSluice6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt,
};

// 護岸工標準図
constexpr PenRow kSluice7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(護岸中心線)"), kBmkHtxt, Named(kStr, "主構造物(護岸)外形線"),
    Named(kStrStr1, "構造物１(基礎コンクリート)"), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 管理用施設図
constexpr PenRow kSluice8[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), Coloured(kBgdHtxt, kYellow), kBmk,
    kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt,
};

// 仮設図
constexpr PenRow kSluice9[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, Named(kStrStr1, "構造物１(基礎)"), kStrStrN, kStrDim,
    kStrTxt, kStrHtxt,
};

// "築堤・護岸詳細設計"

// 位置図・平面図
constexpr PenRow kLevee1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdHtxt,
    Named(kBmk, "構造物基準線"), kBmkSrvr, kBmkRow, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kByp,
    Named(kBypStr1, "構造物１(堤防)"), kBypStr2, kBypStr3, kBypStr4, kBypStr5, kBypStr6, kBypStrN, kBypDim, kBypTxt,
    kBypHtxt,
};

// 縦断図
constexpr PenRow kLevee2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, Named(kBgd, "現況地物(現況高線)"), kBgdBgd1,
    kBgdBgd2, kBgdBgd3, kBgdHtxt, Named(kBmk, "構造物基準線"), kBmkHtxt, Named(kStr, "主構造物外形線(計画高線)"),
    Named(kStrStr1, "計画堤防高"), Named(kStrStr2, "計画高水位", kRed), Named(kStrStr3, "計画高水敷高", kRed),
    Named(kStrStr4, "計画河床高", kRed), kStrHtxt,
};

// 標準断面図
constexpr PenRow kLevee3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(護岸中心線)"), kBmkHtxt, Named(kStr, "主構造物(護岸)外形線"),
    Named(kStrStr1, "構造物１(堤防)"), Named(kStrStr2, "構造物２(護岸)", kRed),
    Named(kStrStr3, "構造物３(管理用通路)", kRed), Named(kStrStr4, "構造物４(帯工)", kRed),
    Named(kStrStr5, "構造物５(基礎コンクリート)", kRed), Named(kStrStr6, "構造物６(用排水路)", kRed), kStrStrN,
    kStrDim, kStrTxt, kStrHtxt,
};

// 横断図
constexpr PenRow kLevee4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt, kBmk, kBmkHtxt,
    Named(kStr, "主構造物(護岸)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// 展開図・構造詳細図
constexpr PenRow kLevee5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, Named(kStrStr1, "構造物１(堤防)"),
    Named(kStrStr2, "構造物２(護岸)", kRed), Named(kStrStr3, "構造物３(管理用通路)", kRed),
    Named(kStrStr4, "構造物４(帯工)", kRed), Named(kStrStr5, "構造物５(基礎コンクリート)", kRed), kStrStrN, kStrDim,
    kStrTxt, kStrHtxt,
};

// 土工図
// Row 17 is written -MTRFRAM where the other tables write -MTR-FRAM.
constexpr PenRow kLevee6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), Named(kBgdExst, "既設構造物等"), kBgdHtxt,
    Named(kBmk, "構造物基準線(ＤＬ等)"), kBmkHtxt, Named(kStr, "主構造物(掘削)外形線"),
    Named(kStrStr1, "構造物１(盛土)"), Named(kStrStr2, "構造物２(切土)", kRed), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
    kMtr, kMtrfram, kMtrTxt, kMtrMtxt, Named(kDcrHch1, "ハッチ部１(埋め戻し部)", kCyan),
    Named(kDcrHch2, "ハッチ部２(切土部)"), kDcrHch3, kDcrHchN,
};

// 仮設図
constexpr PenRow kLevee7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, Named(kStrStr1, "構造物１(護岸)"), kStrStrN, kStrDim,
    kStrTxt, kStrHtxt,
};

// "トンネル詳細設計"

// 平面図（道路詳細設計・平面図に同じ）
constexpr PenRow kTunnel1[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst,
    kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt,
    Named(kStr, "主構造物外形線(道路幅員)"), kStrStr1, kStrStr2, kStrStr3, kStrStr4, kStrStr5, kStrStr6, kStrStr7,
    kStrStr8, kStrStr9, kStrStr10, kStrStr11, kStrStr12, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 縦断図（道路詳細設計・縦断図に同じ）
constexpr PenRow kTunnel2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdHtxt,
    Named(kBmk, "構造物基準線(SpringLine)"), kBmkHtxt, Named(kStr, "主構造物外形線(計画高線)"),
    Named(kStrStr1, "構造物１(トンネル)"), Named(kStrStr2, "構造物２(橋梁)", kRed),
    Named(kStrStr3, "構造物３(擁壁、特殊法面、ブロック積み)", kRed), Named(kStrStr4, "構造物４(側道)", kRed),
    Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// 地質平面図（平面図に地質境界線・地質層区分追加）
constexpr PenRow kTunnel3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdExst, kBgdBndr, kBgdExpl, kBgdBndf,
    kBgdHtxt, Named(kBmk, "構造物基準線(道路、トンネル中心線)"), Named(kBmkSrvr, "基準となる点(ボーリングポイント)"),
    kBmkRow, kBmkHtxt, Named(kStr, "主構造物(トンネル)外形線"), kStrDim, kStrTxt, kStrHtxt, Coloured(kByp, kRed),
    Coloured(kBypStrN, kRed), Coloured(kBypDim, kRed), Coloured(kBypTxt, kRed), Coloured(kBypHtxt, kRed),
};

// 地質縦断図
constexpr PenRow kTunnel4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, Named(kBgd, "現況地物(現況地盤線)"), kBgdCrst, kBgdBndr,
    Named(kBgdExpl, "物理探査データ(弾性波速度界等)"), Named(kBgdBndf, "土質分布"), kBgdHtxt,
    Named(kBmk, "構造物基準線(計画高線、SpringLine)"), kBmkHtxt, Named(kStr, "主構造物(トンネル)外形線"), kStrDim,
    kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt, kBypHtxt, Named(kMtr, "材料表(地山区分表)タイトル"),
    Named(kMtrFram, "材料表(地山区分表)図枠"), kMtrTxt, kMtrMtxt,
};

// 標準横断図・横断図
constexpr PenRow kTunnel5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、SpringLine)"), kBmkHtxt,
    Named(kStr, "主構造物(トンネル)外形線"), kStrDim, kStrTxt, kStrHtxt,
    Named(kDcrHch1, "ハッチ部１(路床部分)", kBrown), kDcrHch2, kDcrHchN,
};

// 支保工詳細図
constexpr PenRow kTunnel6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、SpringLine)"), kBmkHtxt,
    Named(kStr, "主構造物(トンネル)外形線"), Named(kStrStr1, "構造物１(鉄筋加工図)"), kStrStrN, kStrDim, kStrTxt,
    kStrHtxt, Named(kMtr, "材料表(吹付、ロックボルト)タイトル"), kMtrFram, kMtrTxt, kMtrMtxt,
};

// 本体工補強鉄筋図
constexpr PenRow kTunnel7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(コンクリート外形線)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、SpringLine等)"), kBmkHtxt, Named(kStr, "主構造物(トンネル)外形線"), kStrDim,
    kStrTxt, kStrHtxt, Named(kMtr, "材料表(地山区分表)タイトル"), Named(kMtrFram, "材料表(地山区分表)図枠"), kMtrTxt,
    kMtrMtxt,
};

// 杭門工一般図
constexpr PenRow kTunnel8[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"),
    Named(kBgdBndr, "地質境界線、弾性波速度界"), kBgdHtxt, Named(kBmk, "構造物基準線(中心線、SpringLine等)"),
    kBmkHtxt, Named(kStr, "主構造物(杭門)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// 排水系統図
constexpr PenRow kTunnel9[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, Named(kBgd, "既設構造物等(トンネル外形線)"), kBgdDim, kBgdTxt,
    kBgdHtxt, Named(kBmk, "構造物基準線(中心線、SpringLine等)"), kBmkHtxt, Named(kStr, "主構造物(排水工)外形線"),
    kStrDim, kStrTxt, kStrHtxt,
};

// 杭門工構造、排水工、防水工等、舗装工詳細図
constexpr PenRow kTunnel10[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(トンネル外形線等)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、SpringLine等)"), kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram,
    kMtrTxt, kMtrMtxt,
};

// "シールドトンネル詳細設計"

// 位置図（道路詳細設計、位置図に同じ）
constexpr PenRow kShield1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"),
    Named(kBmkSrvr, "基準となる点(座標ポイント)"), kBmkHtxt, kDcrHch1, kDcrHchN,
};

// 全体一般図 / 縦断図（道路詳細設計・縦断図に同じ）
constexpr PenRow kShield2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, Named(kTtlBand, "縦断図の帯(文字列を含む)"), kBgd,
    kBgdCrst, kBgdHtxt, Named(kBmk, "構造物基準線(SpringLine)"), kBmkHtxt, Named(kStr, "主構造物外形線(計画工線)"),
    Named(kStrStr1, "構造物１(トンネル)"), Named(kStrStr2, "構造物２(橋梁)", kRed),
    Named(kStrStr3, "構造物３(擁壁、特殊法面、ブロック積み)", kRed), Named(kStrStr4, "構造物４(側道)", kRed),
    Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// 全体一般図 / 横断図（道路詳細設計・標準横断図及び横断図に同じ）
constexpr PenRow kShield3[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(SpringLine)"), Coloured(kBmkRow, kWhite), kBmkHtxt, Named(kStr, "主構造物(法面)外形線"),
    kStrStr1, Named(kStrStr2, "構造物２(側道)", kRed), Named(kStrStr3, "構造物３(用排水構造物)", kCyan),
    Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
    Named(kDcrHch1, "ハッチ部１(路床部分)", kWhite), kDcrHch2, kDcrHchN,
};

// 標準横断図
constexpr PenRow kShield4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、SpringLine)"), kBmkHtxt,
    Named(kStr, "主構造物(トンネル)外形線"), kStrDim, kStrTxt, kStrHtxt,
    Named(kDcrHch1, "ハッチ部１(床版部分)", kBrown), kDcrHch2, kDcrHchN,
};

// 地質・土質縦断図
constexpr PenRow kShield5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kTtlBand, Named(kBgd, "現況地物(現況地盤線)"), kBgdCrst, kBgdBndr,
    Named(kBgdExpl, "地質物性値データ"), kBgdBndf, kBgdHtxt, Named(kBmk, "構造物基準線(計画高線、SpringLine)"),
    kBmkHtxt, Named(kStr, "主構造物(トンネル)外形線"), kStrDim, kStrTxt, kStrHtxt, kByp, kBypStrN, kBypDim, kBypTxt,
    kBypHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// 標準断面図
constexpr PenRow kShield6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(計画高線、SpringLine)"), kBmkHtxt,
    Named(kStr, "主構造物(トンネル)外形線"), kStrDim, kStrTxt, kStrHtxt,
};

// セグメント配置図
constexpr PenRow kShield7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、SpringLine等)"), kBmkHtxt,
    Named(kStr, "主構造物(トンネル)外形線"), Named(kStrStr1, "構造物１(セグメント図)"), kStrStrN, kStrDim, kStrTxt,
    kStrHtxt,
};

// セグメント構造一般図
constexpr PenRow kShield8[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, Named(kStrStr1, "構造物１(セグメント)"),
    Named(kStrStr2, "構造物２(継手)", kRed), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 配筋図、二次覆工配筋図
constexpr PenRow kShield9[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等(躯体外形線)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(躯体中心線)"), kBmkHtxt, Named(kStr, "主構造物(鉄筋)外形線"),
    Named(kStrStr1, "構造物１(鉄筋加工図)"), kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
};

// 仮設工詳細図
constexpr PenRow kShield10[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, Named(kStrStr1, "構造物１(基礎)"), kStrStrN, kStrDim,
    kStrTxt, kStrHtxt,
};

// 立杭全体一般図 / 平面図（道路詳細設計・平面図に同じ）
constexpr PenRow kShield11[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr, kBgdExst,
    kBgdHtxt, Named(kBmk, "構造物基準線(道路中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt,
    Named(kStr, "主構造物外形線(道路幅員)"), Coloured(kStrStr1, kWhite), kStrStr2, kStrStr3, kStrStr4, kStrStr5,
    kStrStr6, kStrStr7, kStrStr8, kStrStr9, kStrStr10, kStrStr11, kStrStr12, kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 立杭全体一般図 / 横断図（道路詳細設計・標準横断図及び横断図に同じ）
constexpr PenRow kShield12[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ、ＭＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(法線)外形線"), kStrStr1, Named(kStrStr2, "構造物２(側道)", kRed),
    Named(kStrStr3, "構造物３(用排水構造物)", kCyan), Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt, kMtr,
    kMtrFram, kMtrTxt, kMtrMtxt,
};

// 立杭構造一般図
constexpr PenRow kShield13[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(法線)外形線"), kStrStr1,
    Named(kStrStr2, "構造物２(側道)", kRed), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 立杭構造詳細図
constexpr PenRow kShield14[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "既設構造物等"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、SpringLine等)"), kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram,
    kMtrTxt, kMtrMtxt,
};

// 立杭仮設構造一般図
constexpr PenRow kShield15[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(鉄筋)外形線"),
    Named(kStrStr1, "構造物１(鉄筋加工図)"), Named(kStrStr2, "構造物２(立杭躯体)", kRed),
    Named(kStrStrN, "構造物ｎ(シールドトンネル、その他の構造物等)"), kStrDim, kStrTxt, kStrHtxt,
};

// 立杭仮設工詳細図
constexpr PenRow kShield16[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, Named(kStrStr1, "構造物１(基礎)"),
    Named(kStrStrN, "構造物ｎ(シールドトンネル、その他の構造物等)"), kStrDim, kStrTxt, kStrHtxt,
};

// "離岸堤・人工リーフ詳細設計"

// 位置図
constexpr PenRow kReef1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"),
    Named(kBmkSrvr, "基準となる点(座標ポイント)"), kBmkHtxt, kDcrHch1, kDcrHchN,
};

// 平面図
constexpr PenRow kReef2[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdRstr, kBgdExst, kBgdHtxt, Named(kBmk, "基準線"),
    Named(kBmkSrvr, "基準となる点(座標ポイント)"), Drawn(Named(kBmkRow, "境界(用地、漁協等)"), kOneDotChain),
    kBmkHtxt, kStr, Named(kStrStr1, "構造物１(基礎工)"), Named(kStrStr2, "構造物２(被覆ブロック)", kRed),
    Named(kStrStr3, "構造物３(小波ブロック)", kRed), Named(kStrStr4, "構造物４(沈下、洗堀防止工)", kRed),
    Named(kStrStrN, "その他の構造物", kRed), kStrDim, kStrTxt, kStrHtxt, kDcrHch1, kDcrHchN,
};

// 標準横断図及び横断図
constexpr PenRow kReef3[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHtxt, Named(kBmk, "構造物基準線(中心線、ＤＬ等)"),
    Coloured(kBmkRow, kWhite), kBmkHtxt, kStr, Named(kStrStr1, "構造物１(基礎工)"),
    Named(kStrStr2, "構造物２(被覆ブロック)", kRed), Named(kStrStr3, "構造物３(小波ブロック)", kRed),
    Named(kStrStr4, "構造物４(沈下、洗堀防止工)", kRed), Named(kStrStrN, "その他の構造物", kRed), kStrDim, kStrTxt,
    kStrHtxt, kDcrHch1, kDcrHchN,
};

// 詳細図
constexpr PenRow kReef4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "基準線"), kBmkHtxt, kStr, Named(kStrStr1, "構造物１(鉄筋)"),
    Named(kStrStr2, "構造物２(金具)", kRed), Named(kStrStr3, "構造物３(孔部)", kRed),
    Named(kStrStr4, "構造物４(ワイヤーロープ)", kRed), Named(kStrStrN, "その他の構造物", kRed), kStrDim, kStrTxt,
    kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt, kDcrHch1, kDcrHchN,
};

// 仮設図
constexpr PenRow kReef5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、ＤＬ等)"),
    Named(kBmkRow, "用地境界", kWhite), kBmkHtxt, kStr, Named(kStrStr1, "構造物１(本設構造物)"),
    Named(kStrStr2, "構造物２(仮設構造物)", kRed), Named(kStrStrN, "その他の構造物", kRed), kStrDim, kStrTxt,
    kStrHtxt, kDcrHch1, kDcrHchN,
};

// "砂防ダム及び床固め工詳細設計"

// 位置図
constexpr PenRow kSabo1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdRstr, kBgdExst, kBgdHtxt,
    Named(kBmk, "基準線(ダム軸)"), Named(kBmkSrvr, "基準となる点(座標ポイント)"), kBmkHtxt, kDcrHch1, kDcrHchN,
};

// 平面図
constexpr PenRow kSabo2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr,
    Named(kBgdExst, "既設構造物等"), kBgdHtxt, Named(kBmk, "基準線(ダム軸、中心線)"), kBmkSrvr, kBmkRow, kBmkHtxt,
    Named(kStr, "主構造物(堤体)外形線"), kStrDim, kStrTxt, kStrHtxt, Coloured(kByp, kRed),
    Named(kBypStr1, "構造物１(掘削)", kRed), kBypStrN, kBypDim, kBypTxt, kBypHtxt,
};

// 縦断図
constexpr PenRow kSabo3[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kTtlBand, kBgd, kBgdCrst, kBgdHtxt,
    Named(kBmk, "構造物基準線"), kBmkHtxt, Named(kStr, "主構造物(堤体)外形線"), Named(kStrStr1, "構造物１(堤体)"),
    Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// 堆砂地横断図
constexpr PenRow kSabo4[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ＤＬ等)"), Coloured(kBmkRow, kWhite), kBmkHtxt,
    Named(kStr, "主構造物(推砂線)外形線"), Coloured(kStrStrN, kRed), kStrDim, kStrTxt, kStrHtxt,
};

// 構造図
constexpr PenRow kSabo5[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, Named(kStr, "主構造物(堤体)外形線"), kStrStrN, kStrDim,
    kStrTxt, kStrHtxt,
};

// 付属構造物詳細図
constexpr PenRow kSabo6[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBmk, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt,
    kMtrMtxt,
};

// 横断図
constexpr PenRow kSabo7[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(ダム軸)"), kBmkHtxt, Named(kStr, "主構造物(堤体)外形線"),
    Named(kStrStr1, "構造物１(掘削)", kOrange), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 掘削横断図
constexpr PenRow kSabo8[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdHtxt,
    Named(kBmk, "構造物基準線(ダム軸)"), kBmkHtxt, Named(kStr, "主構造物(掘削)外形線"),
    Named(kStrStr1, "構造物１(堤体)", kOrange), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 基礎一般図
constexpr PenRow kSabo9[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、ダム軸等)"), kBmkHtxt,
    Named(kStr, "主構造物(基礎)外形線"), kStrStrN, kStrDim, kStrTxt, kStrHtxt,
};

// 水替え工法図
constexpr PenRow kSabo10[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBgd, "現況地物(現況地盤線)"), kBgdDim, kBgdTxt, kBgdHtxt,
    Named(kBmk, "構造物基準線(中心線、ダム軸等)"), kBmkHtxt, kStr, kStrStrN, kStrDim, kStrTxt, kStrHtxt, kMtr,
    kMtrFram, kMtrTxt, kMtrMtxt,
};

// 打設順序図
constexpr PenRow kSabo11[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線(中心線、ジョイント位置等)"), kBmkHtxt,
    Named(kStr, "主構造物(堤体、ブロック割等)外形線"), Named(kStrTxt, "文字列(打設順序番号等)"), kStrHtxt,
};

// "重力コンクリートダム詳細設計"

// 位置図・全体図
constexpr PenRow kDam1[] = {
    kTtl, kTtlFram, kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr,
    Named(kBgdExst, "特に明示すべき現況地物(分水嶺)"), kBgdHtxt, Named(kBmk, "構造物基準線"), kBmkSrvr, kBmkRow,
    kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kByp, kBypStr, kBypDim, kBypTxt, kBypHtxt, kDcr, kDcrTxt, kDcrHtxt,
};

// 堤体平面図
constexpr PenRow kDam2[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr,
    Named(kBgdExst, "特に明示すべき現況地物(分水嶺)"), kBgdHtxt, Named(kBmk, "構造物基準線(洪水吐ＣＬ等)"), kBmkSrvr,
    kBmkRow, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kByp, Named(kBypStrN, "構造物ｎ"), kBypDim, kBypTxt,
    kBypHtxt,
};

// 堤体上（下）流断面図
constexpr PenRow kDam3[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdCrst, kBgdEtrl, kBgdHtxt,
    Named(kBmk, "構造物基準線"), kBmkSrvr, kBmkHtxt, Named(kStr, "構造物外形線(堤体)"), kStrDim, kStrTxt, kStrHtxt,
    kByp, Named(kBypStrN, "構造物ｎ"), kBypDim, kBypTxt, kBypHtxt,
};

// 堤体標準断面図
constexpr PenRow kDam4[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdCrst, kBgdEtrl, kBgdHtxt,
    Named(kBmk, "構造物基準線(ダム軸)"), kBmkSrvr, kBmkHtxt, Named(kStr, "主構造物外形線(堤体)"), kStrDim, kStrTxt,
    kStrHtxt, kByp, Named(kBypStrN, "構造物ｎ"), kBypDim, kBypTxt, kBypHtxt,
};

// 堤体横断面図
constexpr PenRow kDam5[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdCrst, kBgdEtrl, kBgdHtxt,
    Named(kBmk, "構造物基準線(ダム軸)"), kBmkSrvr, kBmkHtxt, Named(kStr, "主構造物外形線(堤体)"), kStrDim, kStrTxt,
    kStrHtxt, kByp, Named(kBypStrN, "構造物ｎ"), kBypDim, kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
    Named(kDcrHchN, "ハッチングｎ"),
};

// 各種構造図
constexpr PenRow kDam6[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdEtrl, kBgdHtxt, Named(kBmk, "構造物基準線"),
    kBmkSrvr, kBmkHtxt, kStr, kStrDim, kStrTxt, kStrHtxt, kByp, Named(kBypStrN, "構造物ｎ"), kBypDim, kBypTxt,
    kBypHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHchN, "ハッチングｎ"),
};

// 付帯設備図
constexpr PenRow kDam7[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線"),
    Named(kBmkSrvr, "基準となる点"), kBmkHtxt, Named(kStr, "主構造物外形線(堤体)"), kStrDim, kStrTxt, kStrHtxt, kByp,
    Named(kBypStrN, "構造物ｎ"), kBypDim, kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt,
    Named(kDcrHchN, "ハッチングｎ"),
};

// 施工計画図
constexpr PenRow kDam8[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, kBgdHicn, kBgdLwcn, kBgdCrst, kBgdRstr,
    Named(kBgdEtrl, "特に明示すべき現況地物"), kBgdHtxt, Named(kBmk, "構造物基準線(ダム軸)"), kBmkSrvr, kBmkHtxt,
    Named(kStr, "主構造物外形線(堤体)"), kStrDim, kStrTxt, kStrHtxt, kByp, Named(kBypStrN, "構造物ｎ"), kBypDim,
    kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHchN, "ハッチングｎ"),
};

// 標準図
constexpr PenRow kDam9[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線"), kBmkHtxt,
    Named(kStr, "主構造物外形線(堤体)"), kStrDim, kStrTxt, kStrHtxt, kByp, Named(kBypStrN, "構造物ｎ"), kBypDim,
    kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHchN, "ハッチングｎ"),
};

// 詳細図
constexpr PenRow kDam10[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線"), kBmkHtxt, kStr, kStrDim,
    kStrTxt, kStrHtxt, kByp, Named(kBypStrN, "構造物ｎ"), kBypDim, kBypTxt, kBypHtxt, kMtr, kMtrFram, kMtrTxt,
    kMtrMtxt, Named(kDcrHchN, "ハッチングｎ"),
};

// 配筋図
constexpr PenRow kDam11[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, Named(kBmk, "構造物基準線"), kBmkSrvr, kBmkHtxt, kStr,
    kStrDim, kStrTxt, kStrHtxt, kMtr, kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHchN, "ハッチングｎ"),
};

// 土工横断図
constexpr PenRow kDam12[] = {
    kTtl, Named(kTtlFram, "タイトル枠"), kTtlLine, kTtlTxt, kBgd, Coloured(kBgdEtrl, kGreen), kBgdHtxt,
    Named(kBmk, "構造物基準線(ＤＬ等)"), kBmkHtxt, Named(kStr, "主構造物外形線(堤体)"), kStrDim, kStrTxt, kStrHtxt,
    kMtr, kMtrFram, kMtrTxt, kMtrMtxt, Named(kDcrHchN, "ハッチングｎ"),
};

// One entry for each drawing: category, sub-folder or null, drawing name, row array and length.
// Rows() reads the length from the array type, so an added row is counted by itself. Entries may
// share an array, as three location drawings do with kCrossing1. The sub-folder matters:
// "平面図（道路詳細設計・平面図に同じ）" occurs under "全体一般図" with kTunnel1 and under "立杭全体一般図" with kShield11. A
// note such as "に同じ" belongs to the name and links nothing; an edit to kRoad2 does not reach
// kTunnel1.
const CivilTable kPart1[] = {
    {1, {"道路詳細設計", nullptr, "位置図", kRoad1, Rows(kRoad1)}},
    {1, {"道路詳細設計", nullptr, "平面図", kRoad2, Rows(kRoad2)}},
    {1, {"道路詳細設計", nullptr, "縦断図", kRoad3, Rows(kRoad3)}},
    {1, {"道路詳細設計", nullptr, "標準横断図及び横断図", kRoad4, Rows(kRoad4)}},
    {1, {"道路詳細設計", nullptr, "土積図", kRoad5, Rows(kRoad5)}},
    {1, {"道路詳細設計", nullptr, "小構造物図", kRoad6, Rows(kRoad6)}},
    {1, {"道路詳細設計", nullptr, "用排水系統図", kRoad7, Rows(kRoad7)}},
    {1, {"平面交差点詳細設計", nullptr, "位置図", kCrossing1, Rows(kCrossing1)}},
    {1, {"平面交差点詳細設計", nullptr, "平面図", kCrossing2, Rows(kCrossing2)}},
    {1, {"平面交差点詳細設計", nullptr, "縦断図", kRoad3, Rows(kRoad3)}},
    {1, {"平面交差点詳細設計", nullptr, "標準横断図及び横断図", kCrossing3, Rows(kCrossing3)}},
    {1, {"平面交差点詳細設計", nullptr, "小構造物図", kCrossing4, Rows(kCrossing4)}},
    {1, {"立体詳細設計", nullptr, "位置図", kCrossing1, Rows(kCrossing1)}},
    {1, {"立体詳細設計", nullptr, "平面図", kGrade1, Rows(kGrade1)}},
    {1, {"立体詳細設計", nullptr, "縦断図", kGrade2, Rows(kGrade2)}},
    {1, {"立体詳細設計", nullptr, "標準横断図及び横断図", kGrade3, Rows(kGrade3)}},
    {1, {"立体詳細設計", nullptr, "交差点平面図（路面表示）", kGrade4, Rows(kGrade4)}},
    {1, {"立体詳細設計", nullptr, "小構造物図", kCrossing4, Rows(kCrossing4)}},
    {1, {"立体詳細設計", nullptr, "用排水系統図", kGrade5, Rows(kGrade5)}},
    {1, {"共同溝詳細設計", nullptr, "一般平面図", kDuct1, Rows(kDuct1)}},
    {1, {"共同溝詳細設計", nullptr, "一般縦断図", kDuct2, Rows(kDuct2)}},
    {1, {"共同溝詳細設計", nullptr, "標準横断図", kDuct3, Rows(kDuct3)}},
    {1, {"共同溝詳細設計", nullptr, "構造図", kDuct4, Rows(kDuct4)}},
    {1, {"共同溝詳細設計", nullptr, "配筋図", kDuct5, Rows(kDuct5)}},
    {1, {"共同溝詳細設計", nullptr, "各種付属物設計図", kDuct6, Rows(kDuct6)}},
    {1, {"共同溝詳細設計", nullptr, "構造詳細図", kDuct7, Rows(kDuct7)}},
    {1, {"共同溝詳細設計", "施工計画図", "仮設全体平面図", kDuct8, Rows(kDuct8)}},
    {1, {"共同溝詳細設計", "施工計画図", "仮設全体縦断図", kDuct9, Rows(kDuct9)}},
    {1, {"共同溝詳細設計", "施工計画図", "仮設横断図", kDuct10, Rows(kDuct10)}},
    {1, {"共同溝詳細設計", "施工計画図", "仮設構造図", kDuct11, Rows(kDuct11)}},
    {1, {"電線共同溝詳細設計", nullptr, "位置図", kCrossing1, Rows(kCrossing1)}},
    {1, {"電線共同溝詳細設計", nullptr, "埋設平面図・平面図", kCableDuct1, Rows(kCableDuct1)}},
    {1, {"電線共同溝詳細設計", nullptr, "縦断図", kCableDuct2, Rows(kCableDuct2)}},
    {1, {"電線共同溝詳細設計", nullptr, "標準横断図", kCableDuct3, Rows(kCableDuct3)}},
    {1, {"電線共同溝詳細設計", nullptr, "管路部構造物図", kCableDuct4, Rows(kCableDuct4)}},
    {1, {"電線共同溝詳細設計", nullptr, "特殊部構造図", kCableDuct4, Rows(kCableDuct4)}},
    {1, {"電線共同溝詳細設計", nullptr, "細部構造図（蓋、付属金物、継手など）", kCableDuct4, Rows(kCableDuct4)}},
    {1, {"電線共同溝詳細設計", nullptr, "配筋図", kCableDuct5, Rows(kCableDuct5)}},
    {1, {"電線共同溝詳細設計", nullptr, "仮設構造図", kCableDuct6, Rows(kCableDuct6)}},
    {1, {"樋門・樋管詳細設計", nullptr, "位置図・平面図", kSluice1, Rows(kSluice1)}},
    {1, {"樋門・樋管詳細設計", nullptr, "一般図・構造一般図", kSluice2, Rows(kSluice2)}},
    {1, {"樋門・樋管詳細設計", nullptr, "構造図", kSluice3, Rows(kSluice3)}},
    {1, {"樋門・樋管詳細設計", nullptr, "配筋図", kSluice4, Rows(kSluice4)}},
    {1, {"樋門・樋管詳細設計", nullptr, "土工図", kSluice5, Rows(kSluice5)}},
    {1, {"樋門・樋管詳細設計", nullptr, "付帯構造物図", kSluice6, Rows(kSluice6)}},
    {1, {"樋門・樋管詳細設計", nullptr, "護岸工標準図", kSluice7, Rows(kSluice7)}},
    {1, {"樋門・樋管詳細設計", nullptr, "管理用施設図", kSluice8, Rows(kSluice8)}},
    {1, {"樋門・樋管詳細設計", nullptr, "仮設図", kSluice9, Rows(kSluice9)}},
    {1, {"築堤・護岸詳細設計", nullptr, "位置図・平面図", kLevee1, Rows(kLevee1)}},
    {1, {"築堤・護岸詳細設計", nullptr, "縦断図", kLevee2, Rows(kLevee2)}},
    {1, {"築堤・護岸詳細設計", nullptr, "標準断面図", kLevee3, Rows(kLevee3)}},
    {1, {"築堤・護岸詳細設計", nullptr, "横断図", kLevee4, Rows(kLevee4)}},
    {1, {"築堤・護岸詳細設計", nullptr, "展開図・構造詳細図", kLevee5, Rows(kLevee5)}},
    {1, {"築堤・護岸詳細設計", nullptr, "土工図", kLevee6, Rows(kLevee6)}},
    {1, {"築堤・護岸詳細設計", nullptr, "付帯構造物図", kSluice6, Rows(kSluice6)}},
    {1, {"築堤・護岸詳細設計", nullptr, "仮設図", kLevee7, Rows(kLevee7)}},
    {1, {"トンネル詳細設計", nullptr, "平面図（道路詳細設計・平面図に同じ）", kTunnel1, Rows(kTunnel1)}},
    {1, {"トンネル詳細設計", nullptr, "縦断図（道路詳細設計・縦断図に同じ）", kTunnel2, Rows(kTunnel2)}},
    {1, {"トンネル詳細設計", nullptr, "地質平面図（平面図に地質境界線・地質層区分追加）", kTunnel3, Rows(kTunnel3)}},
    {1, {"トンネル詳細設計", nullptr, "地質縦断図", kTunnel4, Rows(kTunnel4)}},
    {1, {"トンネル詳細設計", nullptr, "標準横断図・横断図", kTunnel5, Rows(kTunnel5)}},
    {1, {"トンネル詳細設計", nullptr, "支保工詳細図", kTunnel6, Rows(kTunnel6)}},
    {1, {"トンネル詳細設計", nullptr, "本体工補強鉄筋図", kTunnel7, Rows(kTunnel7)}},
    {1, {"トンネル詳細設計", nullptr, "杭門工一般図", kTunnel8, Rows(kTunnel8)}},
    {1, {"トンネル詳細設計", nullptr, "排水系統図", kTunnel9, Rows(kTunnel9)}},
    {1, {"トンネル詳細設計", nullptr, "杭門工構造、排水工、防水工等、舗装工詳細図", kTunnel10, Rows(kTunnel10)}},
    {1, {"シールドトンネル詳細設計", nullptr, "位置図（道路詳細設計、位置図に同じ）", kShield1, Rows(kShield1)}},
    {1, {"シールドトンネル詳細設計", "全体一般図", "平面図（道路詳細設計・平面図に同じ）", kTunnel1, Rows(kTunnel1)}},
    {1, {"シールドトンネル詳細設計", "全体一般図", "縦断図（道路詳細設計・縦断図に同じ）", kShield2, Rows(kShield2)}},
    {1, {"シールドトンネル詳細設計", "全体一般図", "横断図（道路詳細設計・標準横断図及び横断図に同じ）", kShield3, Rows(kShield3)}},
    {1, {"シールドトンネル詳細設計", nullptr, "道路線形図（道路詳細設計・平面図に同じ）", kTunnel1, Rows(kTunnel1)}},
    {1, {"シールドトンネル詳細設計", nullptr, "標準横断図", kShield4, Rows(kShield4)}},
    {1, {"シールドトンネル詳細設計", nullptr, "地質・土質縦断図", kShield5, Rows(kShield5)}},
    {1, {"シールドトンネル詳細設計", nullptr, "標準断面図", kShield6, Rows(kShield6)}},
    {1, {"シールドトンネル詳細設計", nullptr, "排水系統図", kTunnel9, Rows(kTunnel9)}},
    {1, {"シールドトンネル詳細設計", nullptr, "セグメント配置図", kShield7, Rows(kShield7)}},
    {1, {"シールドトンネル詳細設計", nullptr, "セグメント構造一般図", kShield8, Rows(kShield8)}},
    {1, {"シールドトンネル詳細設計", nullptr, "配筋図、二次覆工配筋図", kShield9, Rows(kShield9)}},
    {1, {"シールドトンネル詳細設計", nullptr, "排水工、舗装工、構造物詳細図", kTunnel10, Rows(kTunnel10)}},
    {1, {"シールドトンネル詳細設計", nullptr, "仮設工詳細図", kShield10, Rows(kShield10)}},
    {1, {"シールドトンネル詳細設計", nullptr, "立杭位置図（道路詳細設計・位置図に同じ）", kShield1, Rows(kShield1)}},
    {1, {"シールドトンネル詳細設計", "立杭全体一般図", "平面図（道路詳細設計・平面図に同じ）", kShield11, Rows(kShield11)}},
    {1, {"シールドトンネル詳細設計", "立杭全体一般図", "縦断図（道路詳細設計・縦断図に同じ）", kTunnel2, Rows(kTunnel2)}},
    {1, {"シールドトンネル詳細設計", "立杭全体一般図", "横断図（道路詳細設計・標準横断図及び横断図に同じ）", kShield12, Rows(kShield12)}},
    {1, {"シールドトンネル詳細設計", nullptr, "立杭構造一般図", kShield13, Rows(kShield13)}},
    {1, {"シールドトンネル詳細設計", nullptr, "立杭構造詳細図", kShield14, Rows(kShield14)}},
    {1, {"シールドトンネル詳細設計", nullptr, "立杭配筋図", kShield9, Rows(kShield9)}},
    {1, {"シールドトンネル詳細設計", nullptr, "立杭仮設構造一般図", kShield15, Rows(kShield15)}},
    {1, {"シールドトンネル詳細設計", nullptr, "立杭仮設工詳細図", kShield16, Rows(kShield16)}},
    {1, {"離岸堤・人工リーフ詳細設計", nullptr, "位置図", kReef1, Rows(kReef1)}},
    {1, {"離岸堤・人工リーフ詳細設計", nullptr, "平面図", kReef2, Rows(kReef2)}},
    {1, {"離岸堤・人工リーフ詳細設計", nullptr, "標準横断図及び横断図", kReef3, Rows(kReef3)}},
    {1, {"離岸堤・人工リーフ詳細設計", nullptr, "詳細図", kReef4, Rows(kReef4)}},
    {1, {"離岸堤・人工リーフ詳細設計", nullptr, "仮設図", kReef5, Rows(kReef5)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "位置図", kSabo1, Rows(kSabo1)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "平面図", kSabo2, Rows(kSabo2)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "縦断図", kSabo3, Rows(kSabo3)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "堆砂地横断図", kSabo4, Rows(kSabo4)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "構造図", kSabo5, Rows(kSabo5)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "付属構造物詳細図", kSabo6, Rows(kSabo6)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "横断図", kSabo7, Rows(kSabo7)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "掘削横断図", kSabo8, Rows(kSabo8)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "基礎一般図", kSabo9, Rows(kSabo9)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "水替え工法図", kSabo10, Rows(kSabo10)}},
    {1, {"砂防ダム及び床固め工詳細設計", nullptr, "打設順序図", kSabo11, Rows(kSabo11)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "位置図・全体図", kDam1, Rows(kDam1)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "堤体平面図", kDam2, Rows(kDam2)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "堤体上（下）流断面図", kDam3, Rows(kDam3)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "堤体標準断面図", kDam4, Rows(kDam4)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "堤体横断面図", kDam5, Rows(kDam5)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "各種構造図", kDam6, Rows(kDam6)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "付帯構造物図", kDam6, Rows(kDam6)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "付帯設備図", kDam7, Rows(kDam7)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "施工計画図", kDam8, Rows(kDam8)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "標準図", kDam9, Rows(kDam9)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "詳細図", kDam10, Rows(kDam10)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "配筋図", kDam11, Rows(kDam11)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "土工横断図", kDam12, Rows(kDam12)}},
    {1, {"重力コンクリートダム詳細設計", nullptr, "縦断図（道路詳細設計・縦断図に同じ）", kTunnel2, Rows(kTunnel2)}},
};

}  // namespace

// Joins the two parts on the first call and hands out the same array ever after, so callers may
// keep the pointer and must not free it.
const CivilTable* CivilTables(int* count) {
    // A function static is built once, even when threads meet here. The vector is const from then
    // on, so its storage never moves and the address returned below stays good.
    static const std::vector<CivilTable> tables = [] {
        int second = 0;
        const CivilTable* part2 = Part2Tables(&second);
        // Copies the table entries, not their rows: each entry points at a constexpr array above,
        // which lives as long as the program.
        std::vector<CivilTable> all(std::begin(kPart1), std::end(kPart1));
        // Part 2 goes behind part 1, which keeps both in order. The 119 entries of kPart1 take
        // indices 0 to 118, so the first table of part 2 is number 119; a drawing inserted in part
        // 1 shifts all that follow it.
        all.insert(all.end(), part2, part2 + second);
        return all;
    }();
    // A null `count` is allowed for a caller that wants the array alone; otherwise the length
    // covers both parts and is written on every call.
    if (count != nullptr) *count = static_cast<int>(tables.size());
    return tables.data();
}

}  // namespace sxf
