#pragma once

#include <QPoint>

class QWidget;

// What the screens share of their MDI frame: placing it and closing it.
namespace kv::gui {

// Moves the window's MDI frame (or the window itself when it has none).
void MoveScreenFrame(QWidget &window, QPoint at);

// Closes the window's MDI frame (or the window itself when it has none).
void CloseScreen(QWidget &window);

} // namespace kv::gui
