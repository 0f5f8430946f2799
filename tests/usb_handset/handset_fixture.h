#pragma once
// A gadget handset on a fake gadget (fake_gadget.h) with a clock the test
// moves, and the waits its tests share.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>

#include "support/host_reports.h"
#include "fake_gadget.h"
#include "usb_handset/gadget_handset.h"
#include "usb_handset/handset_transcript.h"

namespace usbhandset_test {

class HandsetFixture : public ::testing::Test {
protected:
    void TearDown() override { handset_.reset(); }

    // Starts the handset and waits until its reader has the command node.
    void Start(bool autoStart = false, int writeLimitMs = kBoundMs) {
        usbhandset::GadgetHandset::Options options;
        options.nowMs = [this] { return now_.load(); };
        options.autoStartOn = autoStart;
        options.writeLimitMs = writeLimitMs;
        const int opened = gadget_.CommandOpens();
        handset_ = std::make_unique<usbhandset::GadgetHandset>(gadget_, transcript_, options);
        ASSERT_TRUE(gadget_.AwaitCommandOpens(opened + 1));
    }

    // What the host writes: a report with its id, which the wire drops.
    void HostWrites(const hostreports::Report& report) {
        ASSERT_TRUE(gadget_.WriteCommand(hostreports::OnTheWire(report)));
    }
    void HostWritesAll(const std::vector<hostreports::Report>& reports) {
        for (const auto& r : reports) HostWrites(r);
    }

    // Waits until `count` lines in all match.
    bool AwaitLines(const std::string& channel, const std::string& words, size_t count = 1) {
        return transcript_.Await(usbhandset::LineMatch{channel, words}, count, kBoundMs);
    }
    size_t CountLines(const std::string& channel, const std::string& words) {
        return transcript_.Count(usbhandset::LineMatch{channel, words});
    }
    // The texts of one channel, in order.
    std::vector<std::string> Texts(const std::string& channel) {
        std::vector<std::string> out;
        const std::string marker = " " + channel + " ";
        for (const std::string& line : transcript_.Lines()) {
            const size_t at = line.find(marker);
            if (at != std::string::npos && line.find(' ') == at) out.push_back(line.substr(at + marker.size()));
        }
        return out;
    }

    static Bytes KeyReport(uint8_t code) {
        Bytes report(9, 0);
        report[0] = 3;
        report[1] = code;
        return report;
    }

    std::atomic<uint64_t> now_{1000};
    FakeGadget gadget_;
    usbhandset::HandsetTranscript transcript_{[this] { return now_.load(); }};
    std::unique_ptr<usbhandset::GadgetHandset> handset_;
};

}  // namespace usbhandset_test
