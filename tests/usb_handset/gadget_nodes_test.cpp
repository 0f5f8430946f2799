// The configfs gadget on a folder laid out as configfs shows it, with
// links to real character devices standing in for the report nodes:
// plugging writes the controller's name, nodes are found by device number.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "usb_handset/gadget_nodes.h"

namespace {

namespace fs = std::filesystem;
using usbhandset::ConfigfsGadget;

// /dev/null is 1:3 and /dev/zero 1:5 on every Linux system.
class GadgetNodesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(Gadget() / "functions" / "hid.key");
        fs::create_directories(Gadget() / "functions" / "hid.command");
        fs::create_directories(Dev());
        folder_.Write("gadget/functions/hid.key/dev", "1:5\n");
        folder_.Write("gadget/functions/hid.command/dev", "1:3\n");
        folder_.Write("gadget/UDC", "\n");
    }

    fs::path Gadget() const { return folder_.Path() / "gadget"; }
    fs::path Dev() const { return folder_.Path() / "dev"; }
    void LinkNode(const std::string& name, const std::string& device) { fs::create_symlink(device, Dev() / name); }
    ConfigfsGadget MakeGadget(int nodeWaitMs = 2000) const {
        return ConfigfsGadget(ConfigfsGadget::Paths{Gadget().string(), "dummy_udc.0", Dev().string(), nodeWaitMs});
    }
    std::string Udc() const { return folder_.Read("gadget/UDC"); }

    testing_support::TempFolder folder_;
};

dev_t DeviceOf(int fd) {
    struct stat node {};
    return fstat(fd, &node) == 0 ? node.st_rdev : 0;
}

TEST_F(GadgetNodesTest, PlugWritesTheControllerAndUnplugAnEmptyLine) {
    LinkNode("hidg0", "/dev/zero");
    LinkNode("hidg1", "/dev/null");
    ConfigfsGadget gadget = MakeGadget();
    std::string error;
    EXPECT_FALSE(gadget.Unplug(error));
    EXPECT_EQ(error, "the gadget is not plugged");
    ASSERT_TRUE(gadget.Plug(error)) << error;
    EXPECT_EQ(Udc(), "dummy_udc.0\n");
    EXPECT_FALSE(gadget.Plug(error));
    EXPECT_EQ(error, "the gadget is plugged already (into dummy_udc.0)");
    ASSERT_TRUE(gadget.Unplug(error)) << error;
    EXPECT_EQ(Udc(), "\n");
}

TEST_F(GadgetNodesTest, PlugFailsWhenTheNodesDoNotAppear) {
    LinkNode("hidg0", "/dev/zero");  // the command interface's node is missing
    ConfigfsGadget gadget = MakeGadget(50);
    std::string error;
    EXPECT_FALSE(gadget.Plug(error));
    EXPECT_EQ(error, "plugged, but its report nodes did not appear in " + Dev().string() + " within 50 ms");
}

TEST_F(GadgetNodesTest, NodesAreFoundByDeviceNumber) {
    LinkNode("null", "/dev/zero");  // not a hidg node, whatever its number
    LinkNode("hidg7", "/dev/null");
    ConfigfsGadget gadget = MakeGadget();
    std::string error;
    const int command = gadget.OpenCommandNode(error);
    ASSERT_GE(command, 0) << error;
    EXPECT_EQ(DeviceOf(command), makedev(1, 3));
    close(command);
    EXPECT_EQ(gadget.OpenKeyNode(error), -1);
    EXPECT_EQ(error, "no node 1:5 of hid.key in " + Dev().string() + " (is the gadget plugged?)");
    LinkNode("hidg8", "/dev/zero");
    const int key = gadget.OpenKeyNode(error);
    ASSERT_GE(key, 0) << error;
    EXPECT_EQ(DeviceOf(key), makedev(1, 5));
    close(key);
}

TEST_F(GadgetNodesTest, CheckWantsBothFunctionsAndTheUdcFile) {
    std::string error;
    EXPECT_TRUE(MakeGadget().Check(error)) << error;
    fs::remove_all(Gadget() / "functions" / "hid.command");
    EXPECT_FALSE(MakeGadget().Check(error));
    EXPECT_NE(error.find("hid.command/dev"), std::string::npos) << error;
}

TEST(GadgetNodes, DeviceNumbersAreMajorColonMinor) {
    testing_support::TempFolder folder;
    struct Case {
        const char* text;
        bool ok;
        dev_t device;
    };
    const Case cases[] = {
        {"240:1\n", true, makedev(240, 1)}, {"240:17", true, makedev(240, 17)}, {"240\n", false, 0},
        {"x:1\n", false, 0},                {"240:1x\n", false, 0},              {"", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        folder.Write("dev", c.text);
        dev_t device = 0;
        std::string error;
        EXPECT_EQ(usbhandset::ReadDeviceNumber((folder.Path() / "dev").string(), device, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(device, c.device);
        }
    }
}

TEST(GadgetNodes, FirstUdcIsTheFirstByName) {
    testing_support::TempFolder folder;
    std::string error;
    EXPECT_FALSE(usbhandset::FirstUdc(folder.Path().string(), error).has_value());
    EXPECT_EQ(error, "no USB device controller in " + folder.Path().string());
    for (const char* name : {"dummy_udc.1", "dummy_udc.0", "fe980000.usb"}) fs::create_directory(folder.Path() / name);
    EXPECT_EQ(usbhandset::FirstUdc(folder.Path().string(), error), "dummy_udc.0");
}

}  // namespace
