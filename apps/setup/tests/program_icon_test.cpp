// The program icon in the desktop's hicolor theme: the desktop entry's
// Icon= name is found by the theme lookup of a toolkit at the sizes
// desktops ask, through the system's theme description when there is one
// (the installer then writes none, which would hide the system's folders)
// or through the installer's own; the uninstaller's clean-up takes away
// what only the icons needed and leaves what another program put there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "setup/registration.h"
#include "setup_test_env.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The Icon= value of a desktop entry.
QString IconName(const fs::path& entry) {
    const std::string text = Text(entry);
    const size_t at = text.find("\nIcon=");
    if (at == std::string::npos) return {};
    const size_t end = text.find('\n', at + 1);
    return QString::fromStdString(text.substr(at + 6, end - at - 6));
}

// Pixmaps need the application object: one for the process (offscreen),
// never destroyed, as the other Qt tests make it.
void NeedApplication() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr) return;
    static int argc = 3;
    static char name[] = "setup_tests";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    new QApplication(argc, argv);
}

// The hicolor theme's lookup as a desktop does it, in the folders the
// environment names ($XDG_DATA_HOME/icons, then each $XDG_DATA_DIRS/icons).
QIcon FromTheme(const SetupTestEnvironment& env, const QString& name) {
    QIcon::setThemeSearchPaths({QString::fromStdString(env.DataHome() + "/icons"),
                                QString::fromStdString(env.Root() + "/system/icons")});
    QIcon::setThemeName("hicolor");
    return QIcon::fromTheme(name);
}

class ProgramIcon : public ::testing::Test {
protected:
    void SetUp() override {
        NeedApplication();
        source = env.Root() + "/package/ZEMP50";
        target = env.DataHome() + "/korvo";
        fs::create_directories(source + "/icons");
        fs::create_directories(target);
        for (int size : setup::kIconSizes) {
            QImage icon(size, size, QImage::Format_ARGB32);
            icon.fill(0xFF1F3A7A);
            ASSERT_TRUE(icon.save(QString::fromStdString(source + "/icons/korvo-" + std::to_string(size) + ".png")));
        }
    }

    SetupTestEnvironment env;
    std::string source;
    std::string target;
};

TEST_F(ProgramIcon, TheEntrysIconIsFoundByNameAtEverySizeAndTheCleanUpLeavesOthersIcons) {
    struct Case {
        const char* what;
        bool systemTheme;  // the system's data folder describes hicolor
        bool ownIndex;     // the installer writes its own description
    };
    const Case cases[] = {
        {"the system describes the theme", true, false},
        {"no system description: the installer's own", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::error_code ignored;
        fs::remove_all(env.DataHome() + "/icons", ignored);
        fs::remove_all(env.Root() + "/system/icons", ignored);
        if (c.systemTheme) {
            std::string directories, sections;
            for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
                const std::string n = std::to_string(size) + "x" + std::to_string(size) + "/apps";
                directories += (directories.empty() ? "" : ",") + n;
                sections += "\n[" + n + "]\nSize=" + std::to_string(size) + "\nContext=Applications\nType=Threshold\n";
            }
            fs::create_directories(env.Root() + "/system/icons/hicolor");
            std::ofstream(env.Root() + "/system/icons/hicolor/index.theme")
                << "[Icon Theme]\nName=Hicolor\nComment=Fallback\nDirectories=" << directories << "\n" << sections;
        }
        const setup::RegistrationResult written = setup::WriteDesktopEntries(source, target);
        ASSERT_TRUE(written.ok) << written.message;
        const fs::path hicolor = env.DataHome() + "/icons/hicolor";
        EXPECT_EQ(fs::exists(hicolor / "index.theme"), c.ownIndex);

        const QString name = IconName(env.DataHome() + "/applications/" + setup::kMainEntry);
        ASSERT_EQ(name, "korvo");
        const QIcon icon = FromTheme(env, name);
        ASSERT_FALSE(icon.isNull()) << "no icon named " << name.toStdString();
        for (int size : setup::kIconSizes) {
            const QImage drawn = icon.pixmap(size, size).toImage();
            EXPECT_EQ(drawn.width(), size) << size;
            EXPECT_EQ(drawn.pixel(size / 2, size / 2), 0xFF1F3A7Au) << "not the program's icon at " << size;
        }

        // Another program's icon in the user's theme keeps the folders
        // and the description it needs.
        fs::create_directories(hicolor / "48x48/apps");
        std::ofstream(hicolor / "48x48/apps/other.png") << "another program's icon";
        for (const std::string& file : setup::RegisteredFiles()) fs::remove(file, ignored);
        setup::RemoveEmptiedIconFolders();
        EXPECT_TRUE(fs::exists(hicolor / "48x48/apps/other.png"));
        EXPECT_FALSE(fs::exists(hicolor / "16x16"));
        EXPECT_EQ(fs::exists(hicolor / "index.theme"), c.ownIndex);
        // Without it, the folders and the installer's description go.
        fs::remove(hicolor / "48x48/apps/other.png");
        setup::RemoveEmptiedIconFolders();
        EXPECT_FALSE(fs::exists(env.DataHome() + "/icons"));
    }
}

}  // namespace
