#include "common/device_names.h"

namespace common {

DeviceName g_OutDeviceName;
DeviceName g_InDeviceName;

}  // namespace common
