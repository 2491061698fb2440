#pragma once

#include "shell/screenkind.h"

namespace kv::shell {

// What the link dispatcher and the menu commands need of a child window.
class ScreenWindow {
public:
    virtual ~ScreenWindow() = default;
    // The window's activation handler: takes the hand-over while its pending flag is set and
    // clears the flag; otherwise does nothing.
    virtual void FormActivate() = 0;
    // The race card only: drops every reference into the race cache so that it can be freed.
    virtual void ClearCardData() {}
    // The race calendar only: shows the races of the selected day again (new real-time data).
    virtual void ShowRaceList() {}
};

// The main window's child windows as the dispatcher sees them.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;
    // The first open child window (in the order they were opened) bearing the kind's name.
    [[nodiscard]] virtual ScreenWindow *FindScreen(ScreenKind kind) = 0;
    // Shows the window, repaints it, returns it to the normal state and makes it the active child;
    // becoming active runs its activation handler when it was not the active child already.
    virtual void BringForward(ScreenWindow &window) = 0;
    // Creates the window of the kind as a child: it is shown and activated, so its activation
    // handler runs. Nothing when no screen of that kind is built into the program.
    virtual ScreenWindow *CreateScreen(ScreenKind kind) = 0;
};

} // namespace kv::shell
