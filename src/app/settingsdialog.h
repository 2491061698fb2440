#pragma once

#include <array>

#include <QDialog>

#include "shell/optionsettings.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

namespace kv::app {

// The settings dialog: the Option.dat values the user sets here (bet amount, the trainer and
// jockey analyses' first periods, rate, start window, messages, time-series odds, printing, the race card's past-results count). The values it does
// not show pass through unchanged.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SettingsDialog(const shell::OptionSettings &settings, QWidget *parent = nullptr);

    // The settings with the dialog's values.
    [[nodiscard]] shell::OptionSettings settings() const;

private:
    shell::OptionSettings m_base;
    QSpinBox *m_betAmount = nullptr;
    QComboBox *m_trainerPeriod = nullptr;
    QComboBox *m_jockeyPeriod = nullptr;
    QComboBox *m_rate = nullptr;
    QComboBox *m_startWindow = nullptr;
    std::array<QCheckBox *, 6> m_messages{};
    QCheckBox *m_useTimeSeries = nullptr;
    QCheckBox *m_deleteTimeSeries = nullptr;
    QComboBox *m_paperSize = nullptr;
    QComboBox *m_orientation = nullptr;
    QCheckBox *m_oldMethod = nullptr;
    QComboBox *m_font = nullptr;
    QCheckBox *m_fitToPaper = nullptr;
    QCheckBox *m_specialPosts = nullptr;
    QCheckBox *m_colour = nullptr;
    QSpinBox *m_pastRuns = nullptr;
};

} // namespace kv::app
