// Option.dat as the start reads it: completed, its damaged filter lines reset, its settings read
// and written back.

#include <cstddef>
#include <cstdint>

#include "fuzzinput.h"
#include "shell/optionsettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace kv::shell;
    kv::fuzz::Input in = kv::fuzz::Take(data, size);
    const kv::LocalDateTime today{2026, 1, 1, 9, 0, 0};
    CompleteOptionLines(in.lines, today);
    (void)ResetDamagedOptionLines(in.lines, today);
    OptionSettings settings = ReadOptionSettings(in.lines);
    WriteDialogOptionLines(in.lines, settings);
    (void)ReadOptionSettings(in.lines);
    return 0;
}
