#pragma once

#include "analysis/ui/personanalysiswindow.h"

namespace kv::analysis {

// The trainer analysis: the stable's horses and their runs for the trainer.
class CDataWindow : public PersonAnalysisWindow {
    Q_OBJECT

public:
    explicit CDataWindow(const app::ScreenContext &context, QWidget *parent = nullptr)
        : PersonAnalysisWindow(context, AnalysisSubject::Trainer, parent) {}
};

} // namespace kv::analysis
