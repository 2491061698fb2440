#pragma once

#include <functional>

#include <QPoint>

class QSize;
class QWidget;

// What the screens share of their MDI frame: placing it and closing it.
namespace kv::gui {

// Moves the window's MDI frame (or the window itself when it has none).
void MoveScreenFrame(QWidget &window, QPoint at);

// Closes the window's MDI frame (or the window itself when it has none).
void CloseScreen(QWidget &window);

// Refuses every close of the window while `refuse` says so: a job of the main window may still be
// reading what the window shows. The MDI frame asks the window first, so this holds for both.
void RefuseCloseWhile(QWidget &window, std::function<bool()> refuse);

// Gives the window's MDI frame the fixed form of a dialog-like screen: it can be made an icon and
// closed, not maximised; the frame moves to the area's top left and shows. Nothing without an MDI
// frame.
void MakeFixedScreenFrame(QWidget &window);

// Places the window's MDI frame once over the whole client area of its MDI area, less a small
// margin, and at least `minimum` large; false (nothing moved) without an MDI frame.
bool PlaceOverClientArea(QWidget &window, QSize minimum);

} // namespace kv::gui
