// The store of the preview and search tests: a plain drawing with backups
// off and an empty layer-set file, in sections of its own (`prefix`.n, n
// counting up through the process) so each case starts afresh.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "listcommon/test_drawing.h"
#include "platform/file.h"
#include "platform/home.h"
#include "zemfiletest/drawing_fixture.h"
#include "zeminfo/zeminfo.h"

inline void UsePreviewStore(zemfile_test::DrawingFile* file, const char* prefix) {
    static int sections = 0;
    listcommon::testing::UsePlainDrawing(4);
    CZemInfo::b_mode.backup = 0;
    LAYSET_HEAD none{};
    std::string layer_sets;
    ASSERT_TRUE(HomePath(kLayerSetFile, &layer_sets));
    CFile out(layer_sets.c_str(), CFile::modeCreate | CFile::modeWrite);
    out.Write(&none, sizeof none);
    out.Close();
    file->FreeMemory();
    const std::string name = std::string(prefix) + "." + std::to_string(++sections);
    ASSERT_EQ(file->AllocateMemory(name.c_str(), 100, 100, 100, 100, 100), 1);
}
