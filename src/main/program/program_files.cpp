#include "main/program/program_files.h"

#include <string>
#include <vector>

#include "platform/log.h"

namespace program {

namespace fs = std::filesystem;

namespace {

// Each file in a folder of the resources, and where it goes.
struct Copy {
    fs::path from;
    fs::path to;
};

std::vector<Copy> FilesToCopy(const fs::path& resources, const fs::path& folder) {
    std::vector<Copy> copies = {{resources / "Corvane.ini", folder / "Corvane.ini"}};
    const struct {
        const char* source;
        fs::path target;
    } folders[] = {{"Language", folder / "Language"}, {"RingTone", folder / "RingTone"}, {"KeyTone", folder}};
    for (const auto& f : folders) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(resources / f.source, ec)) {
            if (entry.is_regular_file(ec)) copies.push_back({entry.path(), f.target / entry.path().filename()});
        }
        if (ec) platform::LogA("Program files: cannot list %s: %s\n", (resources / f.source).string().c_str(), ec.message().c_str());
    }
    return copies;
}

}  // namespace

bool InstallProgramFiles(const fs::path& resources, const fs::path& folder, ExistingFiles existing) {
    const auto options =
        existing == ExistingFiles::Replace ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
    std::error_code made;
    fs::create_directories(folder, made);
    if (made) {
        platform::LogA("Program files: cannot make %s: %s\n", folder.string().c_str(), made.message().c_str());
        return false;
    }
    bool ok = true;
    for (const Copy& copy : FilesToCopy(resources, folder)) {
        std::error_code ec;
        fs::create_directories(copy.to.parent_path(), ec);
        if (!ec) fs::copy_file(copy.from, copy.to, options, ec);
        if (ec) {
            platform::LogA("Program files: cannot copy %s to %s: %s\n", copy.from.string().c_str(), copy.to.string().c_str(),
                           ec.message().c_str());
            ok = false;
        }
    }
    return ok;
}

}  // namespace program
