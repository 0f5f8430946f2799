#include "main/sim/default_key_code.h"

#include <cstdint>

#include "common/key_ids.h"
#include "common/settings.h"

namespace sim {

int DefaultCodeForKey(const std::string& keyName) {
    static const common::CAppSettings defaults;
    for (int code = common::kFirstMappedCode; code <= common::kLastMappedCode; ++code) {
        char fallback[16];
        const uint32_t key = static_cast<uint32_t>(defaults.VAL_KEYSCAN[code - common::kFirstMappedCode].load());
        if (keyName == common::KeyName(key, fallback)) return code;
    }
    return 0;
}

}  // namespace sim
