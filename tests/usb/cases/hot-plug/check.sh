#!/bin/sh
# The pull is handled as a removal (the connection update's not-started
# branch, which shows the not-connected tip, and the unconnected mode), the
# plug as an arrival that reopens both interfaces and starts the handset
# again on its start report. (A headless Wine session has no notification
# area, so the tip itself cannot be read there.)
. "$(dirname "$0")/../../rig/checks.sh"
expect_log_order "Device start" \
    "DBT_DEVICEREMOVECOMPLETE: Start Disconnect" "MODE_UNCONNECTED 111" "SwitchMode:16" \
    "DBT_DEVICEARRIVAL: Start Connect" "create Write Device success" "Create Read Device" \
    "Device start"
expect_order "handset-cmd CMD_DEVICE_START 80 4 0" "gadget unplug" "gadget plug" "handset-cmd CMD_INIT" \
    "handset-cmd CMD_DEVICE_START 80 4 0" "gadget press 16"
expect_blank_at_exit
finish
