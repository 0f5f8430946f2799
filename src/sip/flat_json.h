#pragma once
// The little JSON baresip's control speaks: one object a message, whose
// values we read are strings, booleans and numbers. Nested objects and
// arrays (statistics we have no use for) are passed over.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace sip {

using FlatObject = std::map<std::string, std::string>;

// The object's members with their values as text: strings unescaped,
// true/false/null and numbers as written. Nothing when the text is not one
// well-formed object.
std::optional<FlatObject> ParseFlatObject(const std::string& text);

// An object of string members, in the order given.
std::string WriteFlatObject(const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace sip
