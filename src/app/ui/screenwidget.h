#pragma once

#include <QWidget>

#include "app/screenhost.h"

namespace kv::app {

// The base of every child window of the main window.
class ScreenWidget : public QWidget, public ScreenWindow {
    Q_OBJECT
public:
    explicit ScreenWidget(QWidget *parent = nullptr) : QWidget(parent) {}
};

} // namespace kv::app
