// Qel's two files: the replay file qel.dat and its settings qel_cfg.dat.

#include <cstddef>
#include <cstdint>

#include "fuzzinput.h"
#include "replay/qelsettings.h"
#include "replay/replayfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kv::fuzz::Input in = kv::fuzz::Take(data, size);
    if ((in.choice & 1) == 0) {
        (void)kv::replay::CheckReplayLines(in.lines);
    } else {
        const kv::replay::QelSettings settings = kv::replay::ReadQelSettings(in.lines);
        (void)kv::replay::QelSettingsLines(settings);
    }
    return 0;
}
