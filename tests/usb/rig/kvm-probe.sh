#!/bin/sh
# The guest script of boot.sh's KVM probe: shows that the guest got this far.
touch "$1/kvm-probe"
echo o > /proc/sysrq-trigger
