#pragma once
// The SIP phone's contacts: a text file, one contact a line,
//
//     <handle> <SIP address> [<display name>]
//
// e.g. "alice sip:alice@example.org Alice Smith". Blank lines and lines that
// start with '#' are passed over; a line without an address is logged and
// passed over.

#include <filesystem>
#include <string>
#include <vector>

namespace sip {

struct Contact {
    std::string handle;
    std::string address;
    std::string name;  // the handle when the line gives none
};

class Contacts {
public:
    Contacts() = default;
    explicit Contacts(std::vector<Contact> contacts) : contacts_(std::move(contacts)) {}
    // A missing file is an empty list.
    static Contacts Load(const std::filesystem::path& file);
    static Contacts Parse(const std::string& text);

    const std::vector<Contact>& All() const { return contacts_; }
    // What to dial for a handle: a contact's address, or the handle as it is
    // (a number or user@host, which baresip completes from the account).
    std::string AddressOf(const std::string& handle) const;
    // The contact a caller's address belongs to (compared without "sip:",
    // parameters or a display part); null when none.
    const Contact* FindByAddress(const std::string& address) const;

private:
    std::vector<Contact> contacts_;
};

// "sip:alice@host:5060;transport=udp" -> "alice@host:5060".
std::string BareAddress(const std::string& address);

}  // namespace sip
