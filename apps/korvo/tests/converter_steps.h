// What the converters' end-to-end cases do around a conversion: a file put
// in place, a file chosen in the menu command's file dialog as the user
// does, the loop pumped until the conversion is over, and the files a
// folder ends with.
#pragma once

#include <QFileDialog>
#include <QString>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "end_to_end_fixture.h"
#include "qt_file_dialog_steps.h"

namespace converter_steps {

// `bytes` as the whole of the file at `path`.
inline void PutFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The names in `folder`, sorted; none when it cannot be read.
inline std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        names.push_back(entry.path().filename());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Chooses `path` in Qt's file dialog of the menu command `id` as the user
// does: the path typed into the name field, then Enter. The command runs
// the dialog from a later round of the loop.
inline void ChooseInFileDialog(CMainFrame* frame, int id, const std::string& path) {
    using namespace qt_file_dialog_steps;
    auto fd = std::make_shared<QFileDialog*>(nullptr);
    const QString typed = QString::fromStdString(path);
    RunSteps({[fd] { return (*fd = ShownFileDialog()) != nullptr; },
              [fd, typed] {
                  if (!TypeNameByKeys(*fd, typed)) return false;
                  PressEnter(*fd);
                  return true;
              }},
             CancelShownFileDialog);
    ASSERT_TRUE(ChooseMenuBarItem(*frame, id)) << id;
}

// Pumps until `done` holds, at most `seconds`: a conversion under the
// sanitizers takes longer than the fixture's two seconds.
inline bool PumpFor(int seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        CheckMessage();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace converter_steps
