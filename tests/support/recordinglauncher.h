/*
 * Keeps the program and arguments of each start in call order and launches nothing; the call is
 * recorded even when `result` is set to false.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/system/processlauncher.h"

namespace kv::testsupport {

// Records every start; answers with `result`.
class RecordingLauncher : public kv::ProcessLauncher {
public:
    struct Call {
        std::filesystem::path program;
        std::vector<std::string> arguments;
    };
    bool start(const std::filesystem::path &program, const std::vector<std::string> &arguments) override
    {
        calls.push_back({program, arguments});
        return result;
    }
    std::vector<Call> calls;
    bool result = true;
};

} // namespace kv::testsupport
