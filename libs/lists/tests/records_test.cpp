// The element lists keep one store per process in static members that other
// libraries read in place: it starts empty, and list objects, which the
// single-figure store and many callers make and drop freely, never touch it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "CrossList/CrossList.h"
#include "IsoLineList/IsoLineList.h"
#include "RebarDimList/RebarDimList.h"
#include "RebarList/RebarList.h"
#include "RebarMarkList/RebarMarkList.h"
#include "RouteList/RouteList.h"
#include "SheetFrameList/SheetFrameList.h"
#include "SurveyPtList/SurveyPtList.h"
#include "arcset/arcset.h"
#include "balloonset/balloonset.h"
#include "bitmapset/bitmapset.h"
#include "bodyset/bodyset.h"
#include "clothoidset/clothoidset.h"
#include "gridset/gridset.h"
#include "hatchset/hatchset.h"
#include "labelset/labelset.h"
#include "measureset/measureset.h"
#include "mtextset/mtextset.h"
#include "objset/objset.h"
#include "openset/openset.h"
#include "pillarset/pillarset.h"
#include "polyset/polyset.h"
#include "signset/signset.h"
#include "splineset/splineset.h"
#include "stairset/stairset.h"
#include "steelset/steelset.h"
#include "wallset/wallset.h"

namespace {

template <typename List>
class ElementListStore : public ::testing::Test {};

using AllLists = ::testing::Types<
    CStreetList, CPillarList, CWallList, COpenwallList, CSteelList, CStairList, CKutaiList,
    CArcObjList, CSignList, CHatchingList, CMeasureList, CLabelList, CBalloonList, CSplineList,
    CBitmapList, CSheetFrameList, CCrossList, CSurveyPtList, CRebarList, CRebarDimList,
    CRebarMarkList, CRouteList, CObjectList, CPolyList, CMtextList, CIsoLineList, CClosoidList>;
// Both tests below run once for each list in AllLists, with the list as TypeParam; a new list is
// covered by adding it there.
TYPED_TEST_SUITE(ElementListStore, AllLists);

// The grid list holds a fixed array; every other list a pointer.
template <typename List>
constexpr bool kFixedArray = std::is_array_v<decltype(List::data)>;

// Reads the statics as the process left them, so it holds as long as earlier tests in the same
// process put the store back.
TYPED_TEST(ElementListStore, StartsEmpty) {
    EXPECT_EQ(TypeParam::No, 0);
    if constexpr (!kFixedArray<TypeParam>) {
        EXPECT_EQ(TypeParam::data, nullptr);
    }
}

TYPED_TEST(ElementListStore, ObjectsLeaveTheStoreAlone) {
    using Record = std::remove_pointer_t<std::decay_t<decltype(TypeParam::data)>>;
    // Static storage gives each list type its own two records, outside the list's allocator. The
    // fill pattern makes a changed byte visible, padding included.
    static Record held[2];
    std::memset(held, 0x5A, sizeof held);

    Record* records = nullptr;
    // A fixed array cannot be pointed elsewhere, so the pattern is copied into its first two
    // slots; a pointer is simply aimed at `held`.
    if constexpr (kFixedArray<TypeParam>) {
        records = TypeParam::data;
        std::memcpy(records, held, sizeof held);
    } else {
        TypeParam::data = held;
        records = held;
    }
    // With a count of 2, a constructor or destructor that cleared or walked the store would have
    // something to act on.
    TypeParam::No = 2;

    {
        // Covers default construction on stack and heap, and copying. The inner block ends before
        // the checks, so the destructors have run by then too.
        TypeParam on_stack;
        auto on_heap = std::make_unique<TypeParam>();
        TypeParam copy = on_stack;
        (void)copy;
    }

    EXPECT_EQ(TypeParam::No, 2);
    if constexpr (!kFixedArray<TypeParam>) {
        EXPECT_EQ(TypeParam::data, held);
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(records);
    for (size_t i = 0; i < 2 * sizeof(Record); ++i) {
        ASSERT_EQ(bytes[i], 0x5A) << "record byte " << i << " changed";
    }

    // Puts the empty state back for later tests. The pointer must not stay on `held`, which the
    // list did not allocate and could not release.
    TypeParam::No = 0;
    if constexpr (kFixedArray<TypeParam>) {
        std::memset(TypeParam::data, 0, sizeof TypeParam::data);
    } else {
        TypeParam::data = nullptr;
    }
}

}  // namespace
