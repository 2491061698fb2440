#include "lists/ui/listframe.h"

#include <algorithm>

#include <QCheckBox>
#include <QLabel>

#include "platform/gui/gradientpanel.h"
#include "platform/gui/gradientprogressbar.h"

namespace kv::lists {

ListProgress BuildListProgress(QWidget &window)
{
    ListProgress p;
    p.panel = new gui::GradientPanel(&window);
    p.panel->setObjectName(QStringLiteral("GP_Progress"));
    p.caption = new QLabel(p.panel);
    p.caption->setGeometry(4, 2, 200, 16);
    p.bar = new gui::GradientProgressBar(p.panel);
    p.bar->setObjectName(QStringLiteral("PB_Bar"));
    p.chushi = new QCheckBox(QStringLiteral("中止"), p.panel);
    p.chushi->setObjectName(QStringLiteral("CB_Chushi"));
    p.panel->hide();
    return p;
}

void LayOutListProgress(const ListProgress &progress, int width, int height)
{
    progress.panel->setGeometry(0, height - kListProgressHeight, width, kListProgressHeight);
    progress.bar->setGeometry(208, 2, std::max(10, width - 304), 16);
    progress.chushi->setGeometry(width - 64, 1, 60, 18);
}

gui::GradientPanel *BuildListResultPanel(gui::GradientPanel &menu, int x)
{
    auto *kekka = new gui::GradientPanel(&menu);
    kekka->setObjectName(QStringLiteral("GP_Kekka"));
    kekka->SetGradationStartColor({255, 255, 255});
    kekka->SetGradationEndColor({230, 240, 230});
    kekka->setGeometry(x, 9, 200, 22);
    kekka->hide();
    return kekka;
}

int ListGridBottom(const ListProgress &progress, int height)
{
    return progress.panel->isVisible() ? height - kListProgressHeight : height;
}

} // namespace kv::lists
