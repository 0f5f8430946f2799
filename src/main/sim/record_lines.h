#pragma once
// Another actor's record (a transcript, a list of received commands) read
// while that actor still writes it, as the rig's actors wait on each other.

#include <string>

namespace sim {

// How many lines of the file hold the text; 0 when it cannot be read (yet).
long long CountLinesContaining(const std::string& path, const std::string& text);

}  // namespace sim
