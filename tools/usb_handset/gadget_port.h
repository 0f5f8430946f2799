#pragma once
// What the gadget handset needs of the kernel's USB gadget: plugging it into
// the host (binding it to a device controller), pulling it out again, and
// opening its two report nodes, which the kernel makes while the gadget is
// bound and takes away when it is unbound. The program works on a configfs
// gadget (gadget_nodes.h); tests stand in with socket pairs.

#include <string>

namespace usbhandset {

class GadgetPort {
public:
    virtual ~GadgetPort() = default;

    virtual bool Plug(std::string& error) = 0;
    virtual bool Unplug(std::string& error) = 0;
    // A new non-blocking descriptor that the caller closes, or -1 with the
    // reason. The command node gives the host's output reports (32 bytes,
    // no report id); the key node takes input reports (report id first).
    virtual int OpenCommandNode(std::string& error) = 0;
    virtual int OpenKeyNode(std::string& error) = 0;
};

}  // namespace usbhandset
