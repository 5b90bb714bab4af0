/*
 * Checks that a library is loaded by file name, that its table of entry points comes back through
 * a named function, and that a failure gives its reason. A loaded library keeps its static call
 * counter for the whole process, so the case that counts calls loads a copy of the file under
 * another name. Cases may point the loader at another folder; the fixture's teardown sets the
 * folder again, so that one case's choice does not reach the next.
 */
#include "platform/loaded_library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "loaded_library_fixture.h"

namespace loaded_library_test {
namespace {

namespace fs = std::filesystem;

// A folder of its own for a case, removed with it.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* root = std::getenv("KORVO_TEST_TMP");
        const fs::path base = root != nullptr && *root != '\0' ? fs::path(root) : fs::temp_directory_path();
        fs::create_directories(base);
        std::string pattern = (base / "korvo-loaded-XXXXXX").string();
        // mkdtemp writes the final name over the X's, so it needs the string's own buffer. On
        // failure path_ stays empty, which the cases assert against and the destructor takes as
        // nothing to remove.
        if (mkdtemp(&pattern[0]) != nullptr) path_ = pattern + "/";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    const std::string& Path() const { return path_; }

private:
    // Ends in "/", so that a file name can be appended directly.
    std::string path_;
};

class LoadedLibraryTest : public ::testing::Test {
protected:
    void TearDown() override { korvo_loaded::SetLibraryFolderForTesting(""); }
};

TEST_F(LoadedLibraryTest, OpensTheLibraryBesideTheLoaderAndHandsBackItsEntryPoints) {
    ASSERT_TRUE(fs::exists(korvo_loaded::LibraryFolder() + kLoadedFixture.file))
        << "the build lays the tree's libraries out in one folder: " << korvo_loaded::LibraryFolder();
    std::string why;
    const LoadedFixtureEntries* entries = korvo_loaded::Entries<LoadedFixtureEntries>(kLoadedFixture, &why);
    ASSERT_NE(entries, nullptr) << why;
    EXPECT_EQ(entries->add(2, 3), 5);
}

TEST_F(LoadedLibraryTest, ASecondCallReusesTheFirstLoad) {
    // A copy under a name of its own, so that this case makes the first load.
    ScratchFolder first;
    ScratchFolder empty;
    ASSERT_FALSE(first.Path().empty());
    ASSERT_FALSE(empty.Path().empty());
    fs::copy_file(korvo_loaded::LibraryFolder() + kLoadedFixture.file, first.Path() + "libkorvo_loaded_copy.so");
    // Only the file name differs; the copy still exports the function under its old name.
    const korvo_loaded::LoadedLibrary copy{"libkorvo_loaded_copy.so", kLoadedFixture.entries};

    korvo_loaded::SetLibraryFolderForTesting(first.Path());
    std::string why;
    const LoadedFixtureEntries* loaded = korvo_loaded::Entries<LoadedFixtureEntries>(copy, &why);
    ASSERT_NE(loaded, nullptr) << why;
    EXPECT_EQ(loaded->next_call(), 1);

    // Nothing to open any more where the loader looks: the second call
    // cannot have opened the library again.
    korvo_loaded::SetLibraryFolderForTesting(empty.Path());
    const LoadedFixtureEntries* again = korvo_loaded::Entries<LoadedFixtureEntries>(copy, &why);
    EXPECT_EQ(again, loaded) << why;
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->next_call(), 2) << "the library's own state is the first load's";
}

struct MissingCase {
    const char* name;
    korvo_loaded::LoadedLibrary library;
    const char* reason_names;  // what the reason must name
};

class LoadedLibraryMissing : public LoadedLibraryTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(LoadedLibraryMissing, IsReportedWithItsReasonEveryTime) {
    const MissingCase& c = GetParam();
    // The second round shows that a failure is not kept as a success; why is new each time, so the
    // first reason cannot satisfy the second check.
    for (int call = 0; call < 2; ++call) {
        std::string why;
        EXPECT_EQ(korvo_loaded::Entries<LoadedFixtureEntries>(c.library, &why), nullptr);
        EXPECT_NE(why.find(c.reason_names), std::string::npos) << why;
    }
}

// The first case fails at the file, the second opens the real library and fails at the function.
const MissingCase kMissing[] = {
    {"NoLibrary", {"libkorvo_no_such_library.so", "KorvoLoadedFixtureEntries"}, "libkorvo_no_such_library.so"},
    {"NoEntriesFunction", {"libkorvo_loaded_fixture.so", "KorvoNoSuchEntries"}, "KorvoNoSuchEntries"},
};

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Libraries, LoadedLibraryMissing, ::testing::ValuesIn(kMissing),
                         [](const ::testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

}  // namespace
}  // namespace loaded_library_test
