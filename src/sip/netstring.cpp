#include "sip/netstring.h"

#include <algorithm>
#include <cctype>

#include "platform/log.h"

namespace sip {

namespace {
// Digits enough for any length below the limit, and one more to notice a
// longer one.
constexpr size_t kMaxLengthDigits = 10;
}  // namespace

std::string EncodeNetstring(const std::string& payload) {
    return std::to_string(payload.size()) + ":" + payload + ",";
}

void NetstringDecoder::Feed(const char* data, size_t size) {
    buffer_.append(data, size);
    Split();
}

bool NetstringDecoder::Next(std::string& frame) {
    if (frames_.empty()) return false;
    frame = std::move(frames_.front());
    frames_.pop_front();
    return true;
}

void NetstringDecoder::Split() {
    while (!buffer_.empty()) {
        if (toComma_) {
            const size_t comma = buffer_.find(',');
            buffer_.erase(0, comma == std::string::npos ? buffer_.size() : comma + 1);
            toComma_ = comma == std::string::npos;
            continue;
        }
        if (skip_ > 0) {
            const size_t skipped = std::min(skip_, buffer_.size());
            buffer_.erase(0, skipped);
            skip_ -= skipped;
            continue;
        }
        size_t digits = 0;
        while (digits < buffer_.size() && std::isdigit(static_cast<unsigned char>(buffer_[digits]))) ++digits;
        if (digits > kMaxLengthDigits) {
            DropFrame("length too long");
            continue;
        }
        if (digits == buffer_.size()) return;  // the length is still coming
        if (digits == 0 || buffer_[digits] != ':') {
            DropFrame("no length");
            continue;
        }
        const size_t length = std::stoull(buffer_.substr(0, digits));
        if (length > limit_) {
            // Its length is known: skip it whole, however it arrives.
            ++dropped_;
            platform::LogA("sip: dropped a control frame (%zu bytes, longer than %zu)\n", length, limit_);
            buffer_.erase(0, digits + 1);
            skip_ = length + 1;
            continue;
        }
        const size_t end = digits + 1 + length;
        if (buffer_.size() <= end) return;  // the payload or its comma is still coming
        if (buffer_[end] != ',') {
            DropFrame("no closing comma");
            continue;
        }
        frames_.push_back(buffer_.substr(digits + 1, length));
        buffer_.erase(0, end + 1);
    }
}

// The stream cannot be trusted past a bad frame's start; what follows the
// next comma is the likeliest start of a good one. The comma may come in a
// later piece, so the decoder goes on passing bytes over until it does: how
// the stream was cut must not change what is read from it.
void NetstringDecoder::DropFrame(const char* why) {
    ++dropped_;
    platform::LogA("sip: dropped a control frame (%s)\n", why);
    toComma_ = true;
}

}  // namespace sip
