#include "sip/contacts_file.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace sip {

std::string BareAddress(const std::string& address) {
    std::string bare = address;
    const size_t open = bare.find('<');
    if (open != std::string::npos) bare = bare.substr(open + 1, bare.find('>', open) - open - 1);
    if (bare.rfind("sip:", 0) == 0) bare = bare.substr(4);
    return bare.substr(0, bare.find(';'));
}

Contacts Contacts::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Contacts();
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

Contacts Contacts::Parse(const std::string& text) {
    std::vector<Contact> contacts;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        std::istringstream words(line);
        Contact c;
        if (!(words >> c.handle) || c.handle[0] == '#') continue;
        if (!(words >> c.address)) {
            platform::LogA("sip: contacts line %d has no address: %s\n", number, line.c_str());
            continue;
        }
        std::getline(words >> std::ws, c.name);
        while (!c.name.empty() && (c.name.back() == '\r' || c.name.back() == ' ')) c.name.pop_back();
        if (c.name.empty()) c.name = c.handle;
        contacts.push_back(std::move(c));
    }
    return Contacts(std::move(contacts));
}

std::string Contacts::AddressOf(const std::string& handle) const {
    for (const Contact& c : contacts_) {
        if (c.handle == handle) return c.address;
    }
    return handle;
}

const Contact* Contacts::FindByAddress(const std::string& address) const {
    const std::string wanted = BareAddress(address);
    for (const Contact& c : contacts_) {
        if (BareAddress(c.address) == wanted) return &c;
    }
    return nullptr;
}

}  // namespace sip
