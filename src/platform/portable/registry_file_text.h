#pragma once
// The registry file's text: keys as section headers, values as typed lines,
// UTF-8, one value a line.
//
//   [software\microsoft\multimedia\sound mapper\]
//   playback=sz:USB PHONE
//   apitimeoutdisabled=dword:1
//
// In names and texts a backslash, line feed, carriage return and '=' are
// written \\, \n, \r and \=. Blank lines and lines starting with ';' are
// comments.

#include <map>
#include <string>

#include "platform/registry.h"

namespace platform::portable {

using RegistryKeys = std::map<std::wstring, std::map<std::wstring, RegistryValue>>;

std::string SerialiseRegistry(const RegistryKeys& keys);

// Every line it understands; each line it does not is left out with a log
// line naming `fileName` and the line's number.
RegistryKeys ParseRegistry(const std::string& text, const std::string& fileName);

}  // namespace platform::portable
