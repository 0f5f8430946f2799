#include "world/virtual_handset.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "platform/clock.h"

namespace world {

using namespace platform;
using namespace platform::sim;

namespace {
constexpr uint16_t kUsagePage = 0xFF00;
constexpr uint16_t kKeyUsage = 0xA5;
constexpr uint16_t kCommandUsage = 0x01;

std::wstring MakePath(int instance, int mi) {
    wchar_t path[160];
    std::swprintf(path, 160, L"\\\\?\\HID#VID_04D9&PID_2832&MI_%02d#7&%08x&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}",
                  mi, 0x1a2b3c00u + static_cast<unsigned>(instance));
    return path;
}

}  // namespace

VirtualHandset::VirtualHandset(int instance) : instance_(instance) {}

VirtualHandset::~VirtualHandset() { Unplug(); }

void VirtualHandset::SetReportLengths(uint16_t input, uint16_t output) {
    std::lock_guard<std::mutex> lock(mutex_);
    inputLength_ = input;
    outputLength_ = output;
}

std::wstring VirtualHandset::KeyInterfacePath() const { return MakePath(instance_, 0); }
std::wstring VirtualHandset::CommandInterfacePath() const { return MakePath(instance_, 1); }

void VirtualHandset::Plug(VirtualHidBus& bus) {
    Unplug();
    HidInterfaceDescription key;
    key.path = KeyInterfacePath();
    key.vendorId = kVendorId;
    key.productId = kProductId;
    key.usagePage = kUsagePage;
    key.usage = kKeyUsage;
    HidInterfaceDescription command = key;
    command.path = CommandInterfacePath();
    command.usage = kCommandUsage;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        key.inputReportLength = inputLength_;
        command.outputReportLength = outputLength_;
        bus_ = &bus;
        decoder_.Reset();
    }
    // The command interface comes up first, then the key interface, each
    // with its own arrival notification.
    const auto commandId =
        bus.AttachInterface(command, [this](const uint8_t* data, size_t length) { OnOutput(data, length); });
    const auto keyId = bus.AttachInterface(key);
    std::lock_guard<std::mutex> lock(mutex_);
    keyInterface_ = keyId;
    commandInterface_ = commandId;
}

void VirtualHandset::Unplug() {
    VirtualHidBus* bus;
    VirtualHidBus::InterfaceId key, command;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bus = bus_;
        key = keyInterface_;
        command = commandInterface_;
        bus_ = nullptr;
    }
    if (!bus) return;
    bus->DetachInterface(key);
    bus->DetachInterface(command);
}

bool VirtualHandset::IsPlugged() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bus_ != nullptr;
}

bool VirtualHandset::InjectInput(std::vector<uint8_t> report) {
    VirtualHidBus* bus;
    VirtualHidBus::InterfaceId key;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        bus = bus_;
        key = keyInterface_;
    }
    return bus && bus->InjectInput(key, std::move(report));
}

bool VirtualHandset::Press(uint8_t code) {
    size_t length;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        length = std::max<size_t>(inputLength_, 2);
    }
    std::vector<uint8_t> report(length, 0);
    report[0] = 3;
    report[1] = code;
    return InjectInput(std::move(report));
}

void VirtualHandset::SetEventListener(std::function<void(const HandsetEvent&)> listener) {
    std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
    std::lock_guard<std::mutex> lock(mutex_);
    listener_ = std::move(listener);
}

std::vector<RecordedReport> VirtualHandset::Reports() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return reports_;
}

std::vector<HandsetEvent> VirtualHandset::Events() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return events_;
}

std::vector<HandsetCommand> VirtualHandset::Commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<HandsetCommand> out;
    for (const auto& e : events_) {
        if (const auto* c = std::get_if<HandsetCommand>(&e)) out.push_back(*c);
    }
    return out;
}

void VirtualHandset::ClearRecords() {
    std::lock_guard<std::mutex> lock(mutex_);
    reports_.clear();
    events_.clear();
}

void VirtualHandset::OnOutput(const uint8_t* data, size_t length) {
    std::lock_guard<std::recursive_mutex> delivery(deliveryMutex_);
    std::optional<HandsetEvent> event;
    std::function<void(const HandsetEvent&)> listener;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<uint8_t> bytes(data, data + length);
        reports_.push_back(RecordedReport{CurrentClock().GetTickCount64(), bytes});
        event = decoder_.Decode(bytes);
        if (!event) return;
        events_.push_back(*event);
        listener = listener_;
    }
    if (listener) listener(*event);
}

}  // namespace world
