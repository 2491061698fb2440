#pragma once

#include "analysis/ui/personanalysiswindow.h"

namespace kv::analysis {

// The trainer analysis: the stable's horses and their runs for the trainer.
class TrainerAnalysisWindow : public PersonAnalysisWindow {
    Q_OBJECT

public:
    explicit TrainerAnalysisWindow(const shell::ScreenContext &context, QWidget *parent = nullptr)
        : PersonAnalysisWindow(context, AnalysisSubject::Trainer, parent) {}
};

} // namespace kv::analysis
