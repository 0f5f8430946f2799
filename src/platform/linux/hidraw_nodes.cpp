#include "platform/linux/hidraw_nodes.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace platform::linuxos {

namespace fs = std::filesystem;

namespace {

constexpr char kNodePrefix[] = "hidraw";

std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A whole hexadecimal number of at most `maxDigits` digits, blanks around it
// allowed (sysfs ends its values with a line feed).
std::optional<uint32_t> ParseHex(const std::string& text, size_t maxDigits) {
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t\n");
    const std::string digits = text.substr(first, last - first + 1);
    if (digits.empty() || digits.size() > maxDigits ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    return static_cast<uint32_t>(std::stoul(digits, nullptr, 16));
}

// HID_ID=0003:000004D9:00002832 (bus, vendor, product) from a uevent file.
bool ParseHidId(const std::string& uevent, uint16_t& vendorId, uint16_t& productId) {
    std::istringstream lines(uevent);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("HID_ID=", 0) != 0) continue;
        const std::string value = line.substr(7);
        const size_t colon1 = value.find(':');
        const size_t colon2 = value.find(':', colon1 == std::string::npos ? colon1 : colon1 + 1);
        if (colon1 == std::string::npos || colon2 == std::string::npos) return false;
        const auto vendor = ParseHex(value.substr(colon1 + 1, colon2 - colon1 - 1), 8);
        const auto product = ParseHex(value.substr(colon2 + 1), 8);
        if (!vendor || !product || *vendor > 0xFFFF || *product > 0xFFFF) return false;
        vendorId = static_cast<uint16_t>(*vendor);
        productId = static_cast<uint16_t>(*product);
        return true;
    }
    return false;
}

unsigned long NodeNumber(const std::string& name) { return std::stoul(name.substr(sizeof(kNodePrefix) - 1)); }

}  // namespace

bool IsHidrawNodeName(const std::string& name) {
    const size_t prefix = sizeof(kNodePrefix) - 1;
    return name.size() > prefix && name.size() <= prefix + 9 && name.rfind(kNodePrefix, 0) == 0 &&
           name.find_first_not_of("0123456789", prefix) == std::string::npos;
}

std::optional<HidrawNode> DescribeHidrawNode(const fs::path& sysRoot, const std::string& name) {
    std::error_code ec;
    const fs::path hidDevice = fs::canonical(sysRoot / "class" / "hidraw" / name / "device", ec);
    if (ec) {
        LogA("hidraw: %s has no device in sysfs (%s)\n", name.c_str(), ec.message().c_str());
        return std::nullopt;
    }
    HidrawNode node;
    node.name = name;
    node.hidDevice = hidDevice;
    const auto uevent = ReadText(hidDevice / "uevent");
    if (!uevent || !ParseHidId(*uevent, node.vendorId, node.productId)) {
        LogA("hidraw: %s has no readable HID_ID in %s\n", name.c_str(), (hidDevice / "uevent").c_str());
        return std::nullopt;
    }
    const fs::path usbInterface = hidDevice.parent_path();
    if (const auto number = ReadText(usbInterface / "bInterfaceNumber")) {
        if (const auto value = ParseHex(*number, 2)) node.interfaceNumber = static_cast<int>(*value);
    }
    if (const auto bcd = ReadText(usbInterface.parent_path() / "bcdDevice")) {
        if (const auto value = ParseHex(*bcd, 4)) node.version = static_cast<uint16_t>(*value);
    }
    return node;
}

std::vector<HidrawNode> ListHidrawNodes(const fs::path& sysRoot, uint16_t vendorId, uint16_t productId) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(sysRoot / "class" / "hidraw", ec)) {
        const std::string name = entry.path().filename().string();
        if (IsHidrawNodeName(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return NodeNumber(a) < NodeNumber(b); });
    std::vector<HidrawNode> nodes;
    for (const std::string& name : names) {
        auto node = DescribeHidrawNode(sysRoot, name);
        if (node && node->vendorId == vendorId && node->productId == productId) nodes.push_back(std::move(*node));
    }
    return nodes;
}

std::wstring ComposeInterfacePath(uint16_t vendorId, uint16_t productId, std::optional<int> interfaceNumber,
                                  const std::string& nodeName) {
    char ids[48];
    if (interfaceNumber) {
        std::snprintf(ids, sizeof ids, "vid_%04x&pid_%04x&mi_%02x", vendorId, productId,
                      static_cast<unsigned>(*interfaceNumber & 0xFF));
    } else {
        std::snprintf(ids, sizeof ids, "vid_%04x&pid_%04x", vendorId, productId);
    }
    return L"\\\\?\\hid#" + Utf8ToWide(ids) + L"#" + Utf8ToWide(nodeName);
}

std::optional<std::string> NodeOfInterfacePath(const std::wstring& path) {
    const size_t hash = path.rfind(L'#');
    if (hash == std::wstring::npos) return std::nullopt;
    const std::string name = WideToUtf8(path.substr(hash + 1));
    if (!IsHidrawNodeName(name)) return std::nullopt;
    return name;
}

}  // namespace platform::linuxos
