#pragma once

#include <string>

#include <QObject>
#include <QPoint>

namespace kv::shell {
struct ScreenContext;
}

namespace kv::horses {

class HorseWindow;

// The horse record's commands: the menu bar (pedigree, favourite, the race lists of the horse,
// close), the rate bar, the header panels' links, the date list, and the hover of the history
// grid and the background. It lives as a child of its window.
class HorseWindowCommands : public QObject {
    Q_OBJECT

public:
    HorseWindowCommands(const shell::ScreenContext &context, HorseWindow &window);

    // The menu bar's command of a caption ("血統", "お気に入り", "馬別ﾘｽﾄ", "ﾚｰｽ別ﾘｽﾄ", "閉じる").
    void menuCommand(const std::string &caption);
    // The rate bar chose a rate: the statistics page again.
    void rateCommand();
    void SB_OkiniiriClick();
    // "馬別ﾘｽﾄ" (byHorse) or "ﾚｰｽ別ﾘｽﾄ": the history rows to the race result list.
    void raceList(bool byHorse);
    void CB_DateChange(int index);
    void GP_BackMouseMove();
    void SG_SeisekiMouseMove(QPoint pos);

private:
    const shell::ScreenContext &m_ctx;
    HorseWindow &m_window;
};

} // namespace kv::horses
