#pragma once
// Where a group box's title leaves ink when the box draws itself, read from
// a picture of the box, and how wide the same text's ink is when nothing
// clips it: a title the box cuts is narrower, and a frame line that runs
// into the title leaves no gap beside it.

#include <string>

#include "platform/window_handle.h"

namespace platform::win32::testing {

struct GroupTitleInk {
    // The title's first and last inked columns in the box's client area;
    // -1 when the box drew no title.
    int first = -1;
    int last = -1;
    // The frame line's top edge beside the title: the column where it ends
    // before the title and the one where it starts again after it; -1 when
    // there is no such line.
    int frameEnds = -1;
    int frameResumes = -1;
    // The title's band as text, a character a pixel ('#' ink, '+' frame or
    // other marks, '.' background), for a failing test to show.
    std::wstring picture;

    int Width() const { return first < 0 ? 0 : last - first + 1; }
};

// The group box drawn as it paints itself into a picture of its own.
GroupTitleInk ReadGroupTitle(WindowHandle groupBox);

// The width of the ink of `text` drawn in one line, unclipped, in the
// control's font.
int UnclippedInkWidth(WindowHandle control, const std::wstring& text);

}  // namespace platform::win32::testing
