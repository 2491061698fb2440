#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QImage>
#include <QTimer>
#include <QWidget>

#include "platform/system/notifier.h"
#include "replay/abitmap.h"
#include "replay/commentary.h"
#include "replay/framerenderer.h"
#include "replay/qelfolders.h"
#include "replay/qelmenu.h"
#include "replay/qelsettings.h"
#include "replay/racemodel.h"
#include "replay/replayimages.h"
#include "replay/ui/qtframetext.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QSpinBox;

namespace kv::gui {
class GradientPanel;
}

namespace kv::replay {

// What the window needs from its program: its folders, where its messages go and the source of
// its random choices (seeded once per run; the restart makes a new one).
struct QelWindowSetup {
    QelFolders folders;
    Notifier *notifier = nullptr;
    std::function<std::unique_ptr<RandomSource>()> makeRandom;
};

inline constexpr const char *kQelVersion = "1.08a";

// Qel's one window: the top bar with its four buttons, the focus list and the size box, the race
// picture below it and the option panel over it. One frame of the race every 65 ms plus the wait
// setting, timed on the monotonic clock; between frames the program sleeps.
class QelWindow : public QWidget {
    Q_OBJECT

public:
    explicit QelWindow(QelWindowSetup setup, QWidget *parent = nullptr);
    ~QelWindow() override;

    // Loads the images and starts the frames; false (message shown, window closing) when a picture
    // is missing or damaged.
    bool start();
    // One frame now, as the frame driver would run it; false when no frame was due.
    bool runFrame();

    [[nodiscard]] RaceModel *model() { return m_model.get(); }
    [[nodiscard]] Commentary *commentary() { return m_commentary.get(); }
    [[nodiscard]] const QImage &picture() const { return m_picture; }
    [[nodiscard]] QelMenu &menu() { return m_menu; }
    [[nodiscard]] bool halted() const { return m_halted; }
    [[nodiscard]] bool optionPanelShown() const;
    // The commands of the four buttons and a click on the picture, as the mouse gives them.
    void command(QelCommand command);
    void clickPicture();
    // The option panel's close icon: takes the wait and lets the frames run again.
    void closeOptionPanel();
    [[nodiscard]] QSpinBox *waitBox() const { return m_wait; }
    [[nodiscard]] QCheckBox *confirmBox() const { return m_confirm; }
    [[nodiscard]] QComboBox *focusBox() const { return m_focus; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void formCreate();
    void buildWidgets();
    void applyColours(bool ex);
    void scheduleFrame();
    void tick();
    void showPicture();
    void drawStopOverlay();
    void paintMenu(QPainter &painter);
    void restart();

    QelWindowSetup m_setup;
    QelSettings m_settings;
    std::unique_ptr<RandomSource> m_random;
    std::unique_ptr<RaceModel> m_model;
    std::unique_ptr<Commentary> m_commentary;
    QelImages m_images;
    QelPictures m_pictures;
    QtFrameText m_text;
    std::unique_ptr<FrameRenderer> m_renderer;
    TABitmap m_frame;
    QImage m_picture;
    QelMenu m_menu;
    bool m_halted = false;
    bool m_closeRequested = false;
    bool m_closing = false;
    bool m_started = false;
    bool m_stopShown = false;   // the pause notice is on the picture
    std::string m_lastMask;
    QTimer m_timer;
    std::chrono::steady_clock::time_point m_frameStart{};

    kv::gui::GradientPanel *m_bar = nullptr;
    QWidget *m_buttons = nullptr;
    QLabel *m_focusLabel = nullptr;
    QComboBox *m_focus = nullptr;
    QLabel *m_sizeLabel = nullptr;
    QSpinBox *m_size = nullptr;
    QWidget *m_pictureWidget = nullptr;
    QFrame *m_panel = nullptr;
    kv::gui::GradientPanel *m_panelTitle = nullptr;
    kv::gui::GradientPanel *m_versionTitle = nullptr;
    QCheckBox *m_confirm = nullptr;
    QCheckBox *m_card = nullptr;
    QCheckBox *m_defaultFocus = nullptr;
    QCheckBox *m_numbers = nullptr;
    QLabel *m_waitLabel = nullptr;
    QSpinBox *m_wait = nullptr;
    QLabel *m_version = nullptr;
    QLabel *m_softInfo = nullptr;
};

} // namespace kv::replay
