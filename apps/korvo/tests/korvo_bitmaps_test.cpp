// korvo's bitmaps as its dialogs and tree views find them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "korvo_resources.h"

namespace {

// The test walks the items of both dialog modules, takes the bitmap number out of each picture
// control's text and looks that number up. The lookup is given a number and no module, so the
// fixture registers all three modules beforehand and unregisters them afterwards.
const ResourceModule* const kModules[] = {&korvo_dialogs_a, &korvo_dialogs_b, &korvo_bitmaps};

class KorvoBitmapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const ResourceModule* m : kModules) RegisterResourceModule(m);
    }
    void TearDown() override {
        for (const ResourceModule* m : kModules) UnregisterResourceModule(m);
    }
};

TEST_F(KorvoBitmapsTest, EveryPictureOfTheDialogsAndTheTreeImagesAreThere) {
    const std::string prefix = "bitmap:";
    int pictures = 0;
    for (const ResourceModule* module : {&korvo_dialogs_a, &korvo_dialogs_b}) {
        for (uint32_t d = 0; d < module->dialogCount; ++d) {
            const ResDialog& dialog = module->dialogs[d];
            for (uint32_t i = 0; i < dialog.count; ++i) {
                const ResDialogItem& item = dialog.items[i];
                if (item.kind != DialogItemKind::kPicture || item.text == nullptr) continue;
                const std::string text = item.text;
                if (text.compare(0, prefix.size(), prefix) != 0) continue;
                ++pictures;
                // "bitmap:401" gives 401. strtoul stops at the first character that is no digit
                // and gives 0 when there are no digits, so such a text is looked up as bitmap 0.
                const UINT id = static_cast<UINT>(std::strtoul(text.c_str() + prefix.size(), nullptr, 10));
                const ResImage* bitmap = FindBitmapResource(id);
                ASSERT_NE(bitmap, nullptr) << "dialog " << dialog.id << " shows " << text;
                EXPECT_NE(bitmap->pixels, nullptr) << text;
            }
        }
    }
    // Without this the test would pass having checked nothing if no picture's text began with the
    // prefix.
    EXPECT_GT(pictures, 0);

    // The tree views' image list cuts 401 into three 16 x 16 images.
    const ResImage* strip = FindBitmapResource(401);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->width, 48);
    EXPECT_EQ(strip->height, 16);
}

}  // namespace
