// clang-format off
#include "platform/win32/windows_api.h"
// clang-format on
#include "platform/win32/testing/group_title_ink.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/win32/window_handles.h"

namespace platform::win32::testing {

namespace {

// Text is drawn dark; the frame line, the background and the etched
// highlights of any look are lighter than this.
constexpr int kInkLightness = 112;
// Neighbouring shades of one colour differ by less than this in the sum of
// their channels.
constexpr int kSameColour = 24;
// Where the frame lines are looked for: past the corners' curves.
constexpr int kCornerRoom = 4;

// A picture of 32 bits a pixel, top row first, with a device context that
// draws into it.
class Picture {
public:
    Picture(int width, int height) : width_(std::max(width, 1)), height_(std::max(height, 1)) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(nullptr);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<const uint32_t*>(bits);
        if (bitmap_) old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width_, height_};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~Picture() {
        if (old_) SelectObject(dc_, old_);
        if (bitmap_) DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    HDC Dc() const { return dc_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t At(int x, int y) const {
        GdiFlush();
        return bits_ ? bits_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] & 0xFFFFFF
                     : 0xFFFFFF;
    }

private:
    int width_;
    int height_;
    HDC dc_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HGDIOBJ old_ = nullptr;
    const uint32_t* bits_ = nullptr;
};

int Channel(uint32_t pixel, int shift) { return static_cast<int>((pixel >> shift) & 0xFF); }

bool Ink(uint32_t pixel) { return (Channel(pixel, 0) + Channel(pixel, 8) + Channel(pixel, 16)) / 3 < kInkLightness; }

bool SameColour(uint32_t a, uint32_t b) {
    int difference = 0;
    for (int shift : {0, 8, 16}) difference += std::abs(Channel(a, shift) - Channel(b, shift));
    return difference < kSameColour;
}

HFONT FontOf(HWND control) { return reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)); }

// The rows the title can take: a line of the box's font from the top.
int TitleRows(const Picture& picture, HWND box) {
    const HGDIOBJ old = SelectObject(picture.Dc(), FontOf(box));
    TEXTMETRICW metrics{};
    GetTextMetricsW(picture.Dc(), &metrics);
    SelectObject(picture.Dc(), old);
    return std::min(picture.Height(), static_cast<int>(metrics.tmHeight) + 1);
}

// The inked columns of rows [0, rows), within [from, to].
void FindInk(const Picture& picture, int rows, int from, int to, GroupTitleInk& ink) {
    for (int x = from; x <= to; ++x) {
        for (int y = 0; y < rows; ++y) {
            if (!Ink(picture.At(x, y))) continue;
            if (ink.first < 0) ink.first = x;
            ink.last = x;
            break;
        }
    }
}

// The frame's top line is the first row of the band that differs from the
// background at the box's right, where no title reaches.
void FindFrame(const Picture& picture, int rows, GroupTitleInk& ink) {
    const int right = picture.Width() - 1 - kCornerRoom;
    if (right <= kCornerRoom) return;
    const uint32_t background = picture.At(right, 0);
    for (int y = 1; y < rows; ++y) {
        const uint32_t frame = picture.At(right, y);
        if (SameColour(frame, background)) continue;
        int x = kCornerRoom;
        while (x < right && SameColour(picture.At(x, y), frame)) ++x;
        ink.frameEnds = x > kCornerRoom ? x - 1 : -1;
        x = right;
        while (x > kCornerRoom && SameColour(picture.At(x, y), frame)) --x;
        ink.frameResumes = x + 1;
        return;
    }
}

// The box's parent paints what lies behind the box first, as on the screen:
// the box draws its frame and title over it.
void PaintBehind(const Picture& picture, HWND box) {
    HWND parent = GetParent(box);
    if (!parent) return;
    POINT origin{0, 0};
    MapWindowPoints(box, parent, &origin, 1);
    POINT previous{};
    SetViewportOrgEx(picture.Dc(), -origin.x, -origin.y, &previous);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(picture.Dc()), 0);
    SetViewportOrgEx(picture.Dc(), previous.x, previous.y, nullptr);
}

std::wstring Draw(const Picture& picture, int rows, int columns) {
    std::wstring text;
    const uint32_t background = picture.At(picture.Width() - 1 - kCornerRoom, 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const uint32_t pixel = picture.At(x, y);
            text += Ink(pixel) ? L'#' : SameColour(pixel, background) ? L'.' : L'+';
        }
        text += L'\n';
    }
    return text;
}

}  // namespace

GroupTitleInk ReadGroupTitle(WindowHandle groupBox) {
    HWND box = ToHwnd(groupBox);
    RECT client{};
    GetClientRect(box, &client);
    Picture picture(client.right - client.left, client.bottom - client.top);
    PaintBehind(picture, box);
    SendMessageW(box, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.Dc()), PRF_CLIENT | PRF_ERASEBKGND);
    const int rows = TitleRows(picture, box);
    GroupTitleInk ink;
    FindInk(picture, rows, kCornerRoom, picture.Width() - 1 - kCornerRoom, ink);
    FindFrame(picture, rows, ink);
    constexpr int kShownPastTitle = 16;
    ink.picture = Draw(picture, rows, std::min(picture.Width(), std::max(ink.last, ink.frameResumes) + kShownPastTitle));
    return ink;
}

int UnclippedInkWidth(WindowHandle control, const std::wstring& text) {
    HWND window = ToHwnd(control);
    Picture measure(1, 1);
    const HGDIOBJ old = SelectObject(measure.Dc(), FontOf(window));
    SIZE extent{};
    GetTextExtentPoint32W(measure.Dc(), text.c_str(), static_cast<int>(text.size()), &extent);
    SelectObject(measure.Dc(), old);
    // A line's height of room on either side for glyphs that reach past
    // their advance.
    const int room = std::max(static_cast<int>(extent.cy), 1);
    Picture picture(static_cast<int>(extent.cx) + 2 * room, static_cast<int>(extent.cy) + 2);
    SelectObject(picture.Dc(), FontOf(window));
    SetTextColor(picture.Dc(), RGB(0, 0, 0));
    SetBkMode(picture.Dc(), TRANSPARENT);
    RECT line{room, 0, room + static_cast<int>(extent.cx), static_cast<int>(extent.cy)};
    DrawTextW(picture.Dc(), text.c_str(), static_cast<int>(text.size()), &line, DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    GroupTitleInk ink;
    FindInk(picture, picture.Height(), 0, picture.Width() - 1, ink);
    return ink.Width();
}

}  // namespace platform::win32::testing
