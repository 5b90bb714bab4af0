// A folder of the test's own standing for the user's home, settings and
// desktop folders, and a small package to install from.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "homefiles/init_param_file.h"
#include "platform/os_path.h"
#include "records/catalogue_parts.h"
#include "setup/install_steps.h"
#include "setup/registration.h"

namespace setup_test {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The file system's form of a system path (CP932 names become UTF-8).
inline fs::path Disk(const std::string& systemPath) { return fs::path(OsPath(systemPath).str()); }

class SetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The catalogue folders' paths go into the library-path file's
        // 100-byte fields, as they do from a user's home: below the test
        // process's own folder, whose path grows with the tree's, they
        // would not fit. The folder goes with the case, passed or not.
        std::string pattern = "/tmp/korvo-setup.XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        for (const char* folder : {"home", "data", "config", "dirs", "media"}) fs::create_directories(root_ / folder);
        setenv("HOME", (root_ / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        setenv("XDG_DATA_DIRS", (root_ / "dirs").c_str(), 1);
        unsetenv("KORVO_HOME");
        MakePackage();
    }
    void TearDown() override {
        // The desktop's tools may still be refreshing the caches in here.
        setup::FinishDesktopRefresh();
        std::error_code ignored;
        fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }

    // The package: setup at its root, ZEMP50 below it.
    void MakePackage() {
        const fs::path z = Source();
        WriteText(root_ / "media/setup", "the installer at the package root");
        WriteText(z / "bin/korvo", "korvo program");
        WriteText(z / "bin/plotdrv", "plotdrv program");
        WriteText(z / "bin/setup", "setup program");
        fs::permissions(z / "bin/korvo", fs::perms(0755));
        WriteText(z / "lib/libplatform.so", "a library");
        WriteText(z / "lib/libZemFile.so.5", "another library");
        WriteText(z / "DATA/pens.dat", "default pens");
        WriteText(z / "DATA/secslope.zem", "a picture");
        WriteText(z / "DATA/parts.lst", "a list");
        WriteText(z / "DATA/notes.txt", "not a settings file");
        init_param::Image image;
        ASSERT_TRUE(init_param::Write((z / "DATA/init_param.dat").string(), image));
        WriteText(z / "USER/sample.zem", "a sample drawing");
        WriteText(z / "korvo.pdf", "%PDF-1.4 manual");
        for (const catalogue_parts::Category& category : catalogue_parts::kCategories) {
            const std::string folder = std::string(catalogue_parts::kRootFolder) + "/" + category.folder;
            if (category.subfolderCount == 0) WriteText(z / Disk(folder + "/part.zem"), "part");
            for (int i = 0; i < category.subfolderCount; ++i) {
                WriteText(z / Disk(folder + "/" + category.subfolders[i] + "/part.zem"), "part");
            }
        }
    }

    fs::path Source() const { return root_ / "media/ZEMP50"; }
    fs::path Target() const { return root_ / "data/korvo"; }

    setup::Selection Choose(bool program, std::initializer_list<int> catalogues) const {
        setup::Selection selection;
        selection.program = program;
        for (int flag : catalogues) selection.catalogue[flag - 1] = true;
        selection.source = Source().string();
        selection.target = Target().string();
        return selection;
    }

    fs::path root_;
};

}  // namespace setup_test
