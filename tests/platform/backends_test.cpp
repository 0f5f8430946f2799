#include "platform/backends.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/portable/memory_registry.h"
#include "support/counting_key_tones.h"

namespace {

using testing_support::CountingKeyTones;

TEST(BackendsTest, KeyToneSlotIsEmptyUntilInstalledAndEmptyAgainAfter) {
    ASSERT_EQ(platform::InstalledKeyToneLibrary(), nullptr);
    EXPECT_EQ(platform::InstalledBackends().keyTones, nullptr);
    CountingKeyTones tones;
    {
        platform::ScopedBackends backends({.keyTones = &tones});
        EXPECT_EQ(platform::InstalledKeyToneLibrary(), &tones);
        EXPECT_EQ(platform::InstalledBackends().keyTones, &tones);
    }
    EXPECT_EQ(platform::InstalledKeyToneLibrary(), nullptr);
}

// A set built on the installed one replaces only what it changes, and the
// outer set comes back whole when it goes.
TEST(BackendsTest, SetBuiltOnTheInstalledOneChangesOnlyItsSlot) {
    platform::MemoryRegistry registry;
    CountingKeyTones outer, inner;
    platform::ScopedBackends outerSet({.registry = &registry, .keyTones = &outer});
    {
        platform::Backends changed = platform::InstalledBackends();
        changed.keyTones = &inner;
        platform::ScopedBackends innerSet(changed);
        EXPECT_EQ(&platform::CurrentRegistry(), &registry);
        EXPECT_EQ(platform::InstalledKeyToneLibrary(), &inner);
    }
    EXPECT_EQ(&platform::CurrentRegistry(), &registry);
    EXPECT_EQ(platform::InstalledKeyToneLibrary(), &outer);
}

}  // namespace
