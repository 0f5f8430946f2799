#pragma once
// A group box's title as its window carries it. The themed group box clips
// its title to the text's measured width and starts its frame line right
// where that width ends, while many glyphs reach a pixel past their advance
// ("o", "a", the hook of "J"): bare, such a title would lose its outer pixel
// and the line would touch it. A space on either side gives the ink its room
// and keeps the line off the text, themed or not. The program sets and reads
// its titles without the spaces.

#include <string>

namespace platform::win32 {

// The window text for `title`; an untitled box stays untitled, with an
// unbroken frame.
std::wstring GroupBoxWindowText(const std::wstring& title);
// The title a group box's window text carries.
std::wstring GroupBoxTitle(const std::wstring& windowText);

}  // namespace platform::win32
