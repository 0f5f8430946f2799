#!/bin/sh
# Without the handset the program starts all the same and says so (the
# connection update's not-started branch); the first arrival opens both
# interfaces and the start report starts it.
. "$(dirname "$0")/../../rig/checks.sh"
expect_log "Read USB failed: m_ReadHandle is not valid"
expect_log_order "MODE_UNCONNECTED 111" \
    "DBT_DEVICEARRIVAL: Start Connect" "create Write Device success" "Create Read Device" \
    "Device start"
expect_order "gadget plug" "handset-cmd CMD_INIT" "gadget press 240" "handset-cmd CMD_DEVICE_START 80 4 0" \
    "gadget press 16"
expect_blank_at_exit
finish
