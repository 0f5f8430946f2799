#pragma once
// The files the program expects in its folder: the default Corvane.ini, the
// language files (Language/), the ring tones (RingTone/) and the key tones
// (KeyTone/*, put in the folder itself), copied from the resources.

#include <filesystem>

namespace program {

enum class ExistingFiles { Replace, Keep };

// Copies every file; with Keep, a file already in the folder (the user's
// settings, a tone of their own) stays as it is. False, with a log line for
// each file, when some could not be copied.
bool InstallProgramFiles(const std::filesystem::path& resources, const std::filesystem::path& folder,
                         ExistingFiles existing);

}  // namespace program
