/*
 * Answers from a set of names that the test fills, matching by substring: with "browser.exe" in
 * it, the fragment "browser" counts as running.
 */
#pragma once

#include <set>
#include <string>

#include "platform/system/processfinder.h"

namespace kv::testsupport {

// "Runs" exactly the process names in `running`.
class FakeProcessFinder : public kv::ProcessFinder {
public:
    bool isRunning(std::string_view fragment) const override
    {
        for (const auto &name : running)
            if (name.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    std::set<std::string> running;
};

} // namespace kv::testsupport
