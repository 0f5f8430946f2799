#pragma once
// The handset gadget as configfs holds it (made by the rig's own script):
//   <gadget>/functions/hid.key/dev       "major:minor" of the key interface's node
//   <gadget>/functions/hid.command/dev   the same for the command interface
//   <gadget>/UDC                         a controller's name plugs the gadget
//                                        in, an empty line pulls it out
// The kernel makes the report nodes (/dev/hidgN) when the gadget is bound
// and removes them when it is unbound; they are found by device number.

#include <sys/types.h>

#include <optional>
#include <string>

#include "usb_handset/gadget_port.h"

namespace usbhandset {

class ConfigfsGadget : public GadgetPort {
public:
    struct Paths {
        std::string gadget;  // /sys/kernel/config/usb_gadget/<name>
        std::string udc;     // the device controller's name
        std::string devDir = "/dev";
        int nodeWaitMs = 2000;  // how long a plug waits for the nodes to appear
    };

    explicit ConfigfsGadget(Paths paths) : paths_(std::move(paths)) {}

    // Whether the gadget has both functions; false with the reason.
    bool Check(std::string& error) const;

    bool Plug(std::string& error) override;
    bool Unplug(std::string& error) override;
    int OpenCommandNode(std::string& error) override;
    int OpenKeyNode(std::string& error) override;

private:
    std::optional<std::string> BoundUdc(std::string& error) const;
    int OpenNode(const std::string& function, int flags, std::string& error) const;
    bool AwaitNodes(std::string& error) const;

    Paths paths_;
};

// The first device controller in the folder (/sys/class/udc) by name.
std::optional<std::string> FirstUdc(const std::string& classDir, std::string& error);
// The "major:minor" of a function's dev file.
bool ReadDeviceNumber(const std::string& path, dev_t& device, std::string& error);
// The path of the character node named hidg* in devDir with that number.
std::optional<std::string> FindHidgNode(const std::string& devDir, dev_t device);

}  // namespace usbhandset
