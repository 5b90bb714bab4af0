// Prints the catalogue folders an installation lays out, one a line below
// the package's source folder, in the file system's form: the package
// target makes them from this list, so it cannot drift from the installer's
// table.
#include <cstdio>
#include <string>

#include "platform/os_path.h"
#include "records/catalogue_parts.h"

int main() {
    for (const catalogue_parts::Category& category : catalogue_parts::kCategories) {
        const std::string folder = std::string(catalogue_parts::kRootFolder) + "/" + category.folder;
        if (category.subfolderCount == 0) std::printf("%s\n", OsPath(folder).c_str());
        for (int i = 0; i < category.subfolderCount; ++i) {
            std::printf("%s\n", OsPath(folder + "/" + category.subfolders[i]).c_str());
        }
    }
    return 0;
}
