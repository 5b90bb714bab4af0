// The installer's tests run in a home of their own: HOME, XDG_DATA_HOME,
// XDG_CONFIG_HOME and XDG_DATA_DIRS in a fresh temporary folder, never the
// machine's, and the old values back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#if SETUP_HAS_CORE
#include "setup/registration.h"
#endif

class SetupTestEnvironment {
public:
    SetupTestEnvironment() {
        char pattern[] = "/tmp/setup-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        root_ = made != nullptr ? made : "/tmp";
        Set("HOME", root_ + "/home");
        Set("XDG_DATA_HOME", root_ + "/home/.local/share");
        Set("XDG_CONFIG_HOME", root_ + "/home/.config");
        Set("XDG_DATA_DIRS", root_ + "/system");
        std::filesystem::create_directories(root_ + "/home/.local/share");
        std::filesystem::create_directories(root_ + "/home/.config");
        std::filesystem::create_directories(root_ + "/system/applications");
    }
    ~SetupTestEnvironment() {
#if SETUP_HAS_CORE
        // The desktop's tools an installation in this process started may
        // still be writing in here.
        setup::FinishDesktopRefresh();
#endif
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    SetupTestEnvironment(const SetupTestEnvironment&) = delete;
    SetupTestEnvironment& operator=(const SetupTestEnvironment&) = delete;

    const std::string& Root() const { return root_; }
    std::string Home() const { return root_ + "/home"; }
    std::string DataHome() const { return root_ + "/home/.local/share"; }

    void Set(const std::string& name, const std::string& value) {
        if (saved_.count(name) == 0) {
            const char* old = std::getenv(name.c_str());
            saved_[name] = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        }
        setenv(name.c_str(), value.c_str(), 1);
    }

    // A PDF viewer the desktop knows: a desktop entry for application/pdf
    // in the user's applications whose Exec names `program`, made
    // executable when `exists`.
    void AddPdfViewer(bool exists) {
        const std::string program = root_ + "/bin/pdf viewer";
        if (exists) {
            std::filesystem::create_directories(root_ + "/bin");
            std::ofstream(program) << "#!/bin/sh\n";
            chmod(program.c_str(), 0755);
        }
        std::filesystem::create_directories(DataHome() + "/applications");
        std::ofstream(DataHome() + "/applications/test-pdfviewer.desktop")
            << "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\"" << program
            << "\" %f\nMimeType=application/pdf;\n";
        std::ofstream(root_ + "/home/.config/mimeapps.list")
            << "[Default Applications]\napplication/pdf=test-pdfviewer.desktop\n";
    }

private:
    std::string root_;
    std::map<std::string, std::optional<std::string>> saved_;
};
