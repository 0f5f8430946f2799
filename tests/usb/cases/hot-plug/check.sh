#!/bin/sh
# Each pull is handled as a removal (the unconnected mode, the tray tip
# saying so), each plug as an arrival that reopens both interfaces and
# starts the handset again on its start report.
. "$(dirname "$0")/../../rig/checks.sh"
expect_log_order "Device start" \
    "DBT_DEVICEREMOVECOMPLETE: Start Disconnect" "SwitchMode:16" "tip: USB Phone: handset not connected" \
    "DBT_DEVICEARRIVAL: Start Connect" "create Write Device success" "Create Read Device" \
    "Device start" "tip: USB Phone: connected to Skype" \
    "DBT_DEVICEREMOVECOMPLETE: Start Disconnect" "tip: USB Phone: handset not connected" \
    "DBT_DEVICEARRIVAL: Start Connect" "Device start" "tip: USB Phone: connected to Skype"
expect_order "handset-cmd CMD_DEVICE_START 80 4 0" "gadget unplug" "gadget plug" "handset-cmd CMD_INIT" \
    "handset-cmd CMD_DEVICE_START 80 4 0" "gadget press 16" "gadget unplug" "gadget plug" "handset-cmd CMD_INIT" \
    "handset-cmd CMD_DEVICE_START 80 4 0" "gadget press 16"
expect_blank_at_exit
finish
