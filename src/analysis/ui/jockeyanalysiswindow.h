#pragma once

#include "analysis/ui/personanalysiswindow.h"

namespace kv::analysis {

// The jockey analysis: the jockey's rides and their tallies.
class JockeyAnalysisWindow : public PersonAnalysisWindow {
    Q_OBJECT

public:
    explicit JockeyAnalysisWindow(const shell::ScreenContext &context, QWidget *parent = nullptr)
        : PersonAnalysisWindow(context, AnalysisSubject::Jockey, parent) {}
};

} // namespace kv::analysis
