#!/bin/sh
# Both interfaces found at start-up (no arrival needed), each by its own
# interface number; the idle screen the handset decoded is the simulator's
# for the same settings (the icon, and the rows without the clock: the
# user's name, the soft keys' labels); the display blanked at exit.
. "$(dirname "$0")/../../rig/checks.sh"
expect_log_before "ReadDeviceFirst: CreateFile(m_ReadHandle): \\\\?\\hid#vid_04d9&pid_2832&mi_00" "DBT_DEVICEARRIVAL"
expect_log_before "WriteDeviceFirst: CreateFile(m_WriteHandle): \\\\?\\hid#vid_04d9&pid_2832&mi_01" "DBT_DEVICEARRIVAL"
expect_order "handset-cmd CMD_INIT" "gadget press 240" "handset-cmd CMD_DEVICE_START 80 4 0"
expect_screen_as_simulated "$(dirname "$0")/idle.sim" 1 3
expect_icon_as_simulated "$(dirname "$0")/idle.sim"
expect_blank_at_exit
finish
