// The manual the build writes (apps/korvo/manual/) against the program:
// every command id that starts an installed module has its entry on the
// page the manual's index file names, and the Help menu's entries open the
// manual once it lies in the home folder. Each case runs in a process of
// its own.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "dialogs/manual_command.h"
#include "module_registry.h"
#include "ui_told.h"
#include "whole_program.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of page `page` of the manual as pdftotext gives it.
std::string PageText(int page) {
    const std::string command = "pdftotext -q -enc UTF-8 -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " '" KORVO_MANUAL_FILE "' -";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
        pclose(pipe);
    }
    return text;
}

using ManualEndToEnd = WholeProgram;

TEST_F(ManualEndToEnd, EveryCommandThatStartsAModuleHasItsEntryOnItsPage) {
    ASSERT_NE(StartDrawing(), nullptr);
    std::map<int, int> pages;
    std::istringstream index(ReadAll(KORVO_MANUAL_INDEX));
    for (int id = 0, page = 0; index >> id >> page;) pages[id] = page;
    ASSERT_FALSE(pages.empty()) << "the manual's index " KORVO_MANUAL_INDEX " is empty";
    std::map<int, std::string> texts;
    int live = 0;
    for (int id = 1; id < 65536; ++id) {
        if (!CModuleRegistry::Ready(id)) continue;
        ++live;
        const auto at = pages.find(id);
        ASSERT_NE(at, pages.end()) << "command " << id << " (" << CModuleRegistry::OwnerName(id)
                                   << ") has no entry in the manual";
        if (!texts.count(at->second)) texts[at->second] = PageText(at->second);
        // The entry's heading names its id ("(コマンド番号 N)").
        EXPECT_NE(texts[at->second].find(" " + std::to_string(id) + ")"), std::string::npos)
            << "command " << id << " is not on page " << at->second;
    }
    EXPECT_GT(live, 200);
}

TEST_F(ManualEndToEnd, TheHelpEntriesOpenTheInstalledManual) {
    ASSERT_NE(StartDrawing(), nullptr);
    // Without the manual in the home folder the entries are greyed.
    std::string manual;
    ASSERT_TRUE(HomePath("korvo.pdf", &manual));
    EXPECT_FALSE(IsCommandEnabled(frame_, 888));
    std::ofstream(manual, std::ios::binary) << ReadAll(KORVO_MANUAL_FILE);
    // A stand-in opener on PATH that writes the path it is given.
    std::string pattern = std::string(std::getenv("KORVO_TEST_TMP")) + "/manual.XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string folder = pattern;
    const std::string opener = folder + "/xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > \"" << folder << "/args.tmp\"\nmv \"" << folder
                          << "/args.tmp\" \"" << folder << "/args\"\n";
    ASSERT_EQ(chmod(opener.c_str(), 0700), 0);
    const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", (folder + ":" + path).c_str(), 1);
    for (const int id : {888, 999}) {
        std::remove((folder + "/args").c_str());
        Choose(id);
        std::string opened;
        for (int i = 0; i < 200 && opened.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            opened = ReadAll(folder + "/args");
        }
        EXPECT_EQ(opened, OsPath(manual).str() + "\n") << id;
    }
    setenv("PATH", path.c_str(), 1);
    std::remove((folder + "/args").c_str());
    std::remove(opener.c_str());
    rmdir(folder.c_str());
    for (const std::string& told : ToldMessages()) EXPECT_NE(told, kManualNotShownMessage);
}

}  // namespace
