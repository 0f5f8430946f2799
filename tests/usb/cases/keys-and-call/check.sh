#!/bin/sh
# The presses reach the modes as the simulator's do (the same mode changes
# and Skype commands), the long press is one, the key light follows the
# keys, the call rings, is answered by the hook and hung up by it.
. "$(dirname "$0")/../../rig/checks.sh"
expect_modes_as_simulated "$(dirname "$0")/same.sim"
# From the hook's answer on: before it, the call's queries on their own
# thread and the receive thread's commands may interleave either way.
expect_commands_as_simulated "$(dirname "$0")/same.sim" "SET CALL 7 STATUS INPROGRESS"
expect_log "LONG KEY PRESSED!"
# KEY_5 is hardware code 8, KEY_0 code 10, the hook down 16 and up 1.
expect_order "handset-cmd CMD_DEVICE_START 80 4 0" "gadget press 8" "handset-cmd CMD_LIGHT_ON" \
    "gadget press 10" "gadget press 16" "handset-cmd CMD_LIGHT_OFF" \
    "handset-cmd CMD_STATUS_ALERT" "handset-cmd CMD_RING 4 0 0" "gadget press 1" "handset-cmd CMD_STATUS_IDLE" "handset-cmd CMD_RING_STOP" "handset-cmd CMD_STATUS_TALK" \
    "gadget press 16" "handset-cmd CMD_STATUS_IDLE"
expect_command "SET CALL 7 STATUS INPROGRESS"
expect_command "SET CALL 7 STATUS FINISHED"
expect_blank_at_exit
finish
