#include "platform/linux/hidraw_host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/desktop.h"
#include "platform/device_change.h"
#include "platform/linux/hid_report_descriptor.h"
#include "platform/linux/hidraw_nodes.h"
#include "platform/linux/uevent_monitor.h"
#include "platform/linux/wake_event.h"
#include "platform/log.h"

namespace platform::linuxos {

namespace fs = std::filesystem;

namespace {

constexpr uint16_t kHandsetVendorId = 0x04D9;
constexpr uint16_t kHandsetProductId = 0x2832;
// How long an arrived node may stay closed to us while the device manager
// applies its rules, in steps.
constexpr int kAccessWaitSteps = 20;
constexpr int kAccessWaitStepMs = 50;

uint32_t ErrorOfDeviceErrno(int number) {
    return number == ENODEV || number == EIO || number == ESHUTDOWN || number == ENXIO ? kErrorDeviceNotConnected
                                                                                        : kErrorGenFailure;
}

// The descriptor's summary, or nullopt with a log line; `readable` tells an
// unreadable file from a malformed one.
std::optional<ReportDescriptorSummary> ReadDescriptor(const HidrawNode& node, bool& readable) {
    const fs::path file = node.hidDevice / "report_descriptor";
    std::ifstream in(file, std::ios::binary);
    readable = static_cast<bool>(in);
    if (!readable) {
        LogA("hidraw: %s: cannot read %s\n", node.name.c_str(), file.c_str());
        return std::nullopt;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string problem;
    auto summary = ParseReportDescriptor(bytes.data(), bytes.size(), problem);
    if (!summary) LogA("hidraw: %s: report descriptor refused: %s\n", node.name.c_str(), problem.c_str());
    return summary;
}

// The node below /dev, for reading and writing; invalid, with a log line and
// the error, when it cannot be opened.
UniqueFd OpenDeviceNode(const fs::path& file, uint32_t& error) {
    UniqueFd fd(::open(file.c_str(), O_RDWR | O_CLOEXEC));
    if (fd.IsValid()) return fd;
    const int number = errno;
    LogA("hidraw: cannot open %s: %s%s\n", file.c_str(), std::strerror(number),
         number == EACCES ? " (a udev rule gives the user access to the handset's nodes)" : "");
    error = number == EACCES || number == EPERM ? kErrorAccessDenied
            : number == ENOENT                  ? kErrorFileNotFound
                                                : ErrorOfDeviceErrno(number);
    return fd;
}

}  // namespace

struct HidrawHost::OpenNode {
    HidrawNode node;
    bool descriptorReadable = false;
    std::optional<ReportDescriptorSummary> descriptor;
    UniqueFd device;  // ReadWrite only
    WakeEvent closed;
};

HidrawHost::HidrawHost(Options options) : options_(std::move(options)) {}

HidrawHost::~HidrawHost() { StopDeviceNotifications(); }

HidPathResult HidrawHost::InterfacePath(size_t index, std::wstring& path) {
    const auto nodes = ListHidrawNodes(options_.sysRoot, kHandsetVendorId, kHandsetProductId);
    if (index >= nodes.size()) return HidPathResult::NoMore;
    const HidrawNode& node = nodes[index];
    path = ComposeInterfacePath(node.vendorId, node.productId, node.interfaceNumber, node.name);
    return HidPathResult::Ok;
}

HidHandle HidrawHost::Open(const std::wstring& path, HidAccess access, uint32_t& error) {
    const auto name = NodeOfInterfacePath(path);
    if (!name) {
        LogW(L"hidraw: %ls names no hidraw node", path.c_str());
        error = kErrorFileNotFound;
        return kInvalidHidHandle;
    }
    auto node = std::make_shared<OpenNode>();
    const auto described = DescribeHidrawNode(options_.sysRoot, *name);
    if (!described) {
        error = kErrorFileNotFound;
        return kInvalidHidHandle;
    }
    node->node = *described;
    node->descriptor = ReadDescriptor(node->node, node->descriptorReadable);
    if (access == HidAccess::ReadWrite) {
        node->device = OpenDeviceNode(options_.devRoot / *name, error);
        if (!node->device.IsValid()) return kInvalidHidHandle;
    }
    if (!node->closed.IsValid()) {
        error = kErrorGenFailure;
        return kInvalidHidHandle;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const HidHandle handle{nextHandle_++};
    handles_[handle.value] = std::move(node);
    error = 0;
    return handle;
}

std::shared_ptr<HidrawHost::OpenNode> HidrawHost::Find(HidHandle handle) {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto it = handles_.find(handle.value);
    return it == handles_.end() ? nullptr : it->second;
}

std::shared_ptr<HidrawHost::OpenNode> HidrawHost::FindReadWrite(HidHandle handle, uint32_t& error) {
    auto node = Find(handle);
    if (!node) {
        error = kErrorInvalidHandle;
    } else if (!node->device.IsValid()) {
        error = kErrorAccessDenied;
        node.reset();
    }
    return node;
}

bool HidrawHost::GetAttributes(HidHandle handle, HidAttributes& attributes) {
    const auto node = Find(handle);
    if (!node) return false;
    attributes.vendorId = node->node.vendorId;
    attributes.productId = node->node.productId;
    attributes.versionNumber = node->node.version;
    return true;
}

HidCapsResult HidrawHost::GetCaps(HidHandle handle, HidCaps& caps) {
    const auto node = Find(handle);
    if (!node || !node->descriptorReadable) return HidCapsResult::NoPreparsedData;
    if (!node->descriptor) return HidCapsResult::CapsFailed;
    caps = node->descriptor->caps;
    return HidCapsResult::Ok;
}

bool HidrawHost::Read(HidHandle handle, uint8_t* buffer, size_t length, size_t& bytesRead, uint32_t& error) {
    bytesRead = 0;
    const auto node = FindReadWrite(handle, error);
    if (!node) return false;
    // An unnumbered report arrives without the 0 byte the program expects.
    const size_t idByte = node->descriptor && !node->descriptor->numberedReports ? 1 : 0;
    if (length <= idByte) {
        error = kErrorGenFailure;
        return false;
    }
    for (;;) {
        switch (WaitReadable(node->device.Get(), node->closed, -1)) {
            case WaitResult::Woken:
                error = kErrorOperationAborted;
                return false;
            case WaitResult::Readable:
                break;
            default:
                error = kErrorDeviceNotConnected;
                return false;
        }
        const ssize_t n = ::read(node->device.Get(), buffer + idByte, length - idByte);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n < 0) {
            error = ErrorOfDeviceErrno(errno);
            return false;
        }
        if (idByte) buffer[0] = 0;
        bytesRead = static_cast<size_t>(n) + idByte;
        return true;
    }
}

bool HidrawHost::Write(HidHandle handle, const uint8_t* buffer, size_t length, uint32_t& error) {
    const auto node = FindReadWrite(handle, error);
    if (!node) return false;
    for (;;) {
        const ssize_t n = ::write(node->device.Get(), buffer, length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrorOfDeviceErrno(errno);
            return false;
        }
        if (static_cast<size_t>(n) != length) {
            error = kErrorGenFailure;
            return false;
        }
        return true;
    }
}

// The node's descriptors close when the last user lets go: a read still
// waiting holds them until it has seen the wake-up.
void HidrawHost::Close(HidHandle handle) {
    std::shared_ptr<OpenNode> node;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = handles_.find(handle.value);
        if (it == handles_.end()) return;
        node = std::move(it->second);
        handles_.erase(it);
    }
    node->closed.Signal();
}

bool HidrawHost::RegisterDeviceNotification(WindowHandle window) {
    std::lock_guard<std::mutex> lock(mutex_);
    windows_.push_back(window);
    if (monitor_) return true;
    UniqueFd socket = options_.openEventSocket ? options_.openEventSocket() : UeventMonitor::OpenKernelSocket();
    if (!socket.IsValid()) return false;
    monitor_ = std::make_unique<UeventMonitor>(std::move(socket), 
                                              [this](const HidrawChange& change, UeventMonitor& monitor) {
                                                  Deliver(change, monitor);
                                              });
    return true;
}

void HidrawHost::StopDeviceNotifications() {
    UeventMonitor* monitor = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        monitor = monitor_.get();
    }
    if (monitor) monitor->Stop();
}

void HidrawHost::AwaitAccess(const std::wstring& path, UeventMonitor& monitor) {
    const auto name = NodeOfInterfacePath(path);
    if (!name) return;
    const fs::path file = options_.devRoot / *name;
    for (int step = 0; step < kAccessWaitSteps && ::access(file.c_str(), R_OK | W_OK) != 0; ++step) {
        if (!monitor.Pause(kAccessWaitStepMs)) return;
    }
}

void HidrawHost::Deliver(const HidrawChange& change, UeventMonitor& monitor) {
    const bool arrival = change.event == DBT_DEVICEARRIVAL;
    LogW(L"hidraw: %ls %ls", arrival ? L"arrival of" : L"removal of", change.path.c_str());
    if (arrival) AwaitAccess(change.path, monitor);
    std::vector<WindowHandle> windows;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        windows = windows_;
    }
    DevBroadcastDeviceInterface record;
    record.dbcc_name = change.path;
    for (const WindowHandle window : windows) {
        CurrentDesktop().SendMessage(window, WM_DEVICECHANGE, change.event, reinterpret_cast<LPARAM>(&record));
    }
}

}  // namespace platform::linuxos
