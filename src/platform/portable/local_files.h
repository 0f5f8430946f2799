#pragma once
// The files of the machine the program runs on: reads through the standard
// library, replacements through the backend family's own system calls.

#include "platform/files.h"

namespace platform {

class LocalFiles final : public Files {
public:
    int ReadWhole(const std::string& path, std::string& bytes) override;
    int ReplaceWhole(const std::string& target, const std::string& bytes) override;
};

}  // namespace platform
