#pragma once

#include <filesystem>
#include <vector>

#include "shell/manualpage.h"

namespace kv::testsupport {

// Records the pages it was asked to open and answers `answer`; no browser starts. An opener handed
// over to a window records into a list the test keeps.
class RecordingManualOpener : public kv::shell::ManualOpener {
    std::vector<std::filesystem::path> m_own;

public:
    RecordingManualOpener() : opened(m_own) {}
    explicit RecordingManualOpener(std::vector<std::filesystem::path> &into) : opened(into) {}
    RecordingManualOpener(const RecordingManualOpener &) = delete;
    RecordingManualOpener &operator=(const RecordingManualOpener &) = delete;

    bool OpenPage(const std::filesystem::path &file) override
    {
        opened.push_back(file);
        return answer;
    }

    std::vector<std::filesystem::path> &opened;
    bool answer = true;
};

} // namespace kv::testsupport
