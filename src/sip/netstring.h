#pragma once
// Netstrings ("<length>:<bytes>,"), the framing of baresip's TCP control:
// one JSON object a frame.

#include <cstddef>
#include <deque>
#include <string>

namespace sip {

std::string EncodeNetstring(const std::string& payload);

// Takes the bytes of a stream as they come, in pieces of any size, and hands
// out whole frames. A frame longer than the limit is passed over whole; one
// without a length or its closing comma is dropped up to the next comma.
// Each drop leaves a log line.
class NetstringDecoder {
public:
    static constexpr size_t kDefaultLimit = 1 << 20;

    explicit NetstringDecoder(size_t limit = kDefaultLimit) : limit_(limit) {}

    void Feed(const char* data, size_t size);
    // Takes the oldest whole frame; false when there is none yet.
    bool Next(std::string& frame);
    // Frames dropped so far as malformed or overlong.
    size_t Dropped() const { return dropped_; }

private:
    // Reads whole frames out of buffer_ into frames_.
    void Split();
    // Drops the frame that starts the buffer and resynchronises after it.
    void DropFrame(const char* why);

    size_t limit_;
    std::string buffer_;
    std::deque<std::string> frames_;
    size_t dropped_ = 0;
    size_t skip_ = 0;  // bytes of an overlong frame still to pass over
    bool toComma_ = false;  // passing over a bad frame up to its next comma
};

}  // namespace sip
