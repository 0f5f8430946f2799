#include "usb_handset/gadget_nodes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "usb_handset/report_io.h"

namespace usbhandset {

namespace fs = std::filesystem;

namespace {

const char kKeyFunction[] = "hid.key";
const char kCommandFunction[] = "hid.command";
constexpr int kNodeLookMs = 10;

std::string Trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// One write, as the kernel takes an attribute: its errno is the answer.
bool WriteAttribute(const std::string& path, const std::string& text, std::string& error) {
    const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + ErrnoText(errno);
        return false;
    }
    const ssize_t written = write(fd, text.data(), text.size());
    const int writeError = errno;
    close(fd);
    if (written == static_cast<ssize_t>(text.size())) return true;
    error = path + ": " + (written < 0 ? ErrnoText(writeError) : "short write");
    return false;
}

std::string FunctionDevFile(const std::string& gadget, const char* function) {
    return (fs::path(gadget) / "functions" / function / "dev").string();
}

}  // namespace

bool ConfigfsGadget::Check(std::string& error) const {
    dev_t device = 0;
    for (const char* function : {kKeyFunction, kCommandFunction}) {
        if (!ReadDeviceNumber(FunctionDevFile(paths_.gadget, function), device, error)) return false;
    }
    return BoundUdc(error).has_value();
}

// Plugging a gadget that is plugged already would be refused by the kernel
// with a bare "busy"; the message says which controller has it.
bool ConfigfsGadget::Plug(std::string& error) {
    const auto bound = BoundUdc(error);
    if (!bound) return false;
    if (!bound->empty()) {
        error = "the gadget is plugged already (into " + *bound + ")";
        return false;
    }
    return WriteAttribute((fs::path(paths_.gadget) / "UDC").string(), paths_.udc + "\n", error) && AwaitNodes(error);
}

bool ConfigfsGadget::Unplug(std::string& error) {
    const auto bound = BoundUdc(error);
    if (!bound) return false;
    if (bound->empty()) {
        error = "the gadget is not plugged";
        return false;
    }
    return WriteAttribute((fs::path(paths_.gadget) / "UDC").string(), "\n", error);
}

int ConfigfsGadget::OpenCommandNode(std::string& error) {
    return OpenNode(kCommandFunction, O_RDONLY | O_NONBLOCK | O_CLOEXEC, error);
}

int ConfigfsGadget::OpenKeyNode(std::string& error) {
    return OpenNode(kKeyFunction, O_WRONLY | O_NONBLOCK | O_CLOEXEC, error);
}

// The controller's name, empty when the gadget is not plugged.
std::optional<std::string> ConfigfsGadget::BoundUdc(std::string& error) const {
    std::string text;
    if (!ReadFile((fs::path(paths_.gadget) / "UDC").string(), text, error)) return std::nullopt;
    return Trimmed(text);
}

int ConfigfsGadget::OpenNode(const std::string& function, int flags, std::string& error) const {
    dev_t device = 0;
    if (!ReadDeviceNumber(FunctionDevFile(paths_.gadget, function.c_str()), device, error)) return -1;
    const auto node = FindHidgNode(paths_.devDir, device);
    if (!node) {
        error = "no node " + std::to_string(major(device)) + ":" + std::to_string(minor(device)) + " of " + function +
                " in " + paths_.devDir + " (is the gadget plugged?)";
        return -1;
    }
    const int fd = open(node->c_str(), flags);
    if (fd < 0) error = *node + ": " + ErrnoText(errno);
    return fd;
}

// The kernel makes the nodes as it binds the gadget; a device manager may
// still be settling them when the plug returns.
bool ConfigfsGadget::AwaitNodes(std::string& error) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(paths_.nodeWaitMs);
    for (;;) {
        bool all = true;
        for (const char* function : {kKeyFunction, kCommandFunction}) {
            dev_t device = 0;
            all = all && ReadDeviceNumber(FunctionDevFile(paths_.gadget, function), device, error) &&
                  FindHidgNode(paths_.devDir, device).has_value();
        }
        if (all) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            error = "plugged, but its report nodes did not appear in " + paths_.devDir + " within " +
                    std::to_string(paths_.nodeWaitMs) + " ms";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kNodeLookMs));
    }
}

std::optional<std::string> FirstUdc(const std::string& classDir, std::string& error) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(classDir, ec)) names.push_back(entry.path().filename().string());
    if (names.empty()) {
        error = "no USB device controller in " + classDir + (ec ? ": " + ec.message() : "");
        return std::nullopt;
    }
    return *std::min_element(names.begin(), names.end());
}

bool ReadDeviceNumber(const std::string& path, dev_t& device, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    unsigned majorNumber = 0, minorNumber = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%u:%u%c", &majorNumber, &minorNumber, &end) < 2 || (end != 0 && end != '\n')) {
        error = path + ": not a device number: '" + Trimmed(text) + "'";
        return false;
    }
    device = makedev(majorNumber, minorNumber);
    return true;
}

std::optional<std::string> FindHidgNode(const std::string& devDir, dev_t device) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(devDir, ec)) {
        if (entry.path().filename().string().rfind("hidg", 0) != 0) continue;
        struct stat node {};
        if (stat(entry.path().c_str(), &node) == 0 && S_ISCHR(node.st_mode) && node.st_rdev == device) {
            return entry.path().string();
        }
    }
    return std::nullopt;
}

}  // namespace usbhandset
