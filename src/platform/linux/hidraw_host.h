#pragma once
// The HID host on Linux: the handset's interfaces through the kernel's
// hidraw nodes, found in sysfs, with their arrivals and removals from the
// kernel's device events (platform/hid_host.h has the contract).
//
// Paths are composed (platform/linux/hidraw_nodes.h). Capabilities come from
// the interface's report descriptor in sysfs, so a query handle opens
// nothing below /dev and works without the right to use the node. A read
// waits on the node and on a wake-up descriptor of its handle, which Close
// signals. Reports of a descriptor without report ids start with a 0 byte,
// as on Windows: reads put it in front, and hidraw takes it off writes.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/hid_host.h"
#include "platform/linux/uevent_message.h"
#include "platform/linux/unique_fd.h"

namespace platform::linuxos {

class UeventMonitor;

// Errors of Open besides those of the port.
constexpr uint32_t kErrorFileNotFound = 2;  // no such node, or a path that names none
constexpr uint32_t kErrorAccessDenied = 5;  // the node may not be opened (or a query handle read)

class HidrawHost final : public HidHost {
public:
    struct Options {
        std::filesystem::path sysRoot = "/sys";
        std::filesystem::path devRoot = "/dev";
        // Where device events come from; null: the kernel's event socket.
        std::function<UniqueFd()> openEventSocket;
    };

    explicit HidrawHost(Options options);
    ~HidrawHost() override;
    HidrawHost(const HidrawHost&) = delete;
    HidrawHost& operator=(const HidrawHost&) = delete;

    HidPathResult InterfacePath(size_t index, std::wstring& path) override;
    HidHandle Open(const std::wstring& path, HidAccess access, uint32_t& error) override;
    bool GetAttributes(HidHandle handle, HidAttributes& attributes) override;
    HidCapsResult GetCaps(HidHandle handle, HidCaps& caps) override;
    bool Read(HidHandle handle, uint8_t* buffer, size_t length, size_t& bytesRead, uint32_t& error) override;
    bool Write(HidHandle handle, const uint8_t* buffer, size_t length, uint32_t& error) override;
    void Close(HidHandle handle) override;
    // Starts the device-event thread on the first call.
    bool RegisterDeviceNotification(WindowHandle window) override;

    // Ends the device-event thread and joins it (before the program's end;
    // the destructor does it too). No notification is sent after it.
    void StopDeviceNotifications();

private:
    struct OpenNode;

    std::shared_ptr<OpenNode> Find(HidHandle handle);
    // The node of a handle opened for reading and writing, or null with the
    // error a read or write on the handle gives.
    std::shared_ptr<OpenNode> FindReadWrite(HidHandle handle, uint32_t& error);
    // On the device-event thread: sends WM_DEVICECHANGE to every registered
    // window, each on its own thread, with no lock held.
    void Deliver(const HidrawChange& change, UeventMonitor& monitor);
    // Gives the system's device manager a moment to grant access to a node
    // that has just arrived.
    void AwaitAccess(const std::wstring& path, UeventMonitor& monitor);

    Options options_;
    std::mutex mutex_;
    std::map<int32_t, std::shared_ptr<OpenNode>> handles_;
    int32_t nextHandle_ = 1;
    std::vector<WindowHandle> windows_;
    // Kept until the host goes, stopped or not.
    std::unique_ptr<UeventMonitor> monitor_;
};

}  // namespace platform::linuxos
