#!/bin/sh
# The fast pull is taken as a removal, and the program goes on: it quits on
# the quit message with its exit status 0 (the case's verdict asks that).
. "$(dirname "$0")/../../rig/checks.sh"
expect_log_order "Device start" \
    "DBT_DEVICEREMOVECOMPLETE: Start Disconnect" "MODE_UNCONNECTED 111" "SwitchMode:16"
expect_order "handset-cmd CMD_DEVICE_START 80 4 0" "gadget unplug" "gadget plug"
finish
