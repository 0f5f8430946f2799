#include "platform/linux/uevent_message.h"

#include <vector>

#include "platform/device_change.h"
#include "platform/linux/hidraw_nodes.h"

namespace platform::linuxos {

namespace {

std::vector<std::string> Components(const std::string& path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) parts.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool IsHex(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// "BBBB:VVVV:PPPP.NNNN", the name the kernel gives a HID device.
bool ParseHidDeviceName(const std::string& name, uint16_t& vendorId, uint16_t& productId) {
    if (name.size() != 19 || name[4] != ':' || name[9] != ':' || name[14] != '.') return false;
    const std::string vendor = name.substr(5, 4);
    const std::string product = name.substr(10, 4);
    if (!IsHex(name.substr(0, 4)) || !IsHex(vendor) || !IsHex(product) || !IsHex(name.substr(15))) return false;
    vendorId = static_cast<uint16_t>(std::stoul(vendor, nullptr, 16));
    productId = static_cast<uint16_t>(std::stoul(product, nullptr, 16));
    return true;
}

// "1-1.4:1.2": bus-ports:configuration.interface, the numbers in decimal.
std::optional<int> InterfaceNumberOf(const std::string& name) {
    const size_t colon = name.rfind(':');
    const size_t dot = name.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon) return std::nullopt;
    const std::string number = name.substr(dot + 1);
    if (number.empty() || number.size() > 3 || number.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoi(number);
}

}  // namespace

std::optional<Uevent> ParseUevent(const char* data, size_t size, std::string& problem) {
    const std::string bytes(data, size);
    const size_t headerEnd = bytes.find('\0');
    if (headerEnd == std::string::npos || bytes.find('@') >= headerEnd) {
        problem = "no action@path header";
        return std::nullopt;
    }
    Uevent event;
    for (size_t at = headerEnd + 1; at < bytes.size();) {
        const size_t end = bytes.find('\0', at);
        if (end == std::string::npos) {
            problem = "a field without its end (a cut message)";
            return std::nullopt;
        }
        const std::string field = bytes.substr(at, end - at);
        const size_t equals = field.find('=');
        const std::string key = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? std::string() : field.substr(equals + 1);
        if (key == "ACTION") event.action = value;
        if (key == "DEVPATH") event.devPath = value;
        if (key == "SUBSYSTEM") event.subsystem = value;
        if (key == "DEVNAME") event.devName = value;
        at = end + 1;
    }
    if (event.action.empty() || event.devPath.empty() || event.subsystem.empty()) {
        problem = "no ACTION, DEVPATH or SUBSYSTEM";
        return std::nullopt;
    }
    return event;
}

std::optional<HidrawChange> HidrawChangeOf(const Uevent& uevent) {
    if (uevent.subsystem != "hidraw") return std::nullopt;
    HidrawChange change;
    if (uevent.action == "add") {
        change.event = DBT_DEVICEARRIVAL;
    } else if (uevent.action == "remove") {
        change.event = DBT_DEVICEREMOVECOMPLETE;
    } else {
        return std::nullopt;
    }
    const std::vector<std::string> parts = Components(uevent.devPath);
    if (parts.empty()) return std::nullopt;
    // DEVNAME may carry a folder below /dev; the node's own name is enough.
    const std::vector<std::string> nameParts = Components(uevent.devName);
    const std::string node = nameParts.empty() ? parts.back() : nameParts.back();
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    std::optional<int> interfaceNumber;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!ParseHidDeviceName(parts[i], vendorId, productId)) continue;
        if (i > 0) interfaceNumber = InterfaceNumberOf(parts[i - 1]);
        break;
    }
    change.path = ComposeInterfacePath(vendorId, productId, interfaceNumber, node);
    return change;
}

}  // namespace platform::linuxos
