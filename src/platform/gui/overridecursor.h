#pragma once

namespace kv::gui {

// Shows a busy cursor for its lifetime and puts the previous one back, also on early returns.
class OverrideCursor {
public:
    enum class Kind {
        Hourglass,         // long jobs
        ApplicationStart,  // the arrow with the hourglass: horse-list search, course analysis,
                           // real-time download
    };

    explicit OverrideCursor(Kind kind = Kind::Hourglass);
    ~OverrideCursor();
    OverrideCursor(const OverrideCursor &) = delete;
    OverrideCursor &operator=(const OverrideCursor &) = delete;
};

} // namespace kv::gui
