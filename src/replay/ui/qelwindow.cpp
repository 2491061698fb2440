/*
 * Drives the replay window: it loads the settings and the race, builds the model and its
 * commentary, and then advances and draws one frame per timer tick. The constructor prepares the
 * widgets and the race, but nothing moves until start() has read the pictures and armed the timer.
 * From then on tick() calls runFrame() and arms the next tick itself. Menu and picture clicks
 * change the model between frames, while m_halted holds the race still and m_closeRequested makes
 * the next tick close the window. Closing saves the settings and deletes the replay file.
 */
#include "replay/ui/qelwindow.h"

#include <algorithm>
#include <system_error>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>

#include "platform/gui/gradientpanel.h"
#include "platform/gui/gradientpainter.h"
#include "platform/gui/uitext.h"
#include "platform/text/cp932.h"
#include "platform/text/fixedtext.h"
#include "replay/qelrace.h"
#include "replay/replayfile.h"
#include "replay/replaylayout.h"

namespace kv::replay {

using text::sj;

namespace {

// The picture below the bar takes the other 400 px of the 441 px window height.
constexpr int kBarHeight = 41;

QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// A widget that hands its painting and mouse to the window.
class HookWidget : public QWidget {
public:
    using QWidget::QWidget;
    // Hooks left unset are skipped, so each user fills in just the events it needs.
    std::function<void(QPainter &)> paint;
    std::function<void(QMouseEvent *)> press, move, release;
    std::function<void()> leave;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (paint)
            paint(p);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        if (press)
            press(e);
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (move)
            move(e);
    }
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        if (release)
            release(e);
    }
    void leaveEvent(QEvent *) override
    {
        if (leave)
            leave();
    }
};

// A title bar of the option panel with its close icon 8 to 20 px from the right edge.
class TitleBar : public gui::GradientPanel {
public:
    using gui::GradientPanel::GradientPanel;
    std::function<void()> closeIcon;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        gui::GradientPanel::paintEvent(e);
        QPainter p(this);
        // On a 383 x 24 bar x is 363 and y is 6, so the cross runs from 365 to 373 across, inside
        // the clickable strip.
        const int x = width() - 20, y = (height() - 12) / 2;
        p.setPen(QPen(Qt::white, 2));
        p.drawLine(x + 2, y + 2, x + 10, y + 10);
        p.drawLine(x + 10, y + 2, x + 2, y + 10);
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        // On a 383 px bar a press at x = 363 gives 20 and one at 375 gives 8, the two ends of the
        // strip that closes.
        const int fromRight = width() - static_cast<int>(e->position().x());
        if (fromRight >= 8 && fromRight <= 20 && closeIcon)
            closeIcon();
    }
};

} // namespace

// buildWidgets() has to come before formCreate(), which writes the loaded settings and the focus
// list into those widgets.
QelWindow::QelWindow(QelWindowSetup setup, QWidget *parent) : QWidget(parent), m_setup(std::move(setup))
{
    setWindowTitle(QStringLiteral("Qel"));
    setFixedSize(600, 441);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // Single shot, because each tick sets the delay to the next one from the time its own frame
    // took.
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &QelWindow::tick);
    buildWidgets();
    formCreate();
}

QelWindow::~QelWindow() = default;

void QelWindow::buildWidgets()
{
    m_bar = new gui::GradientPanel(this);
    m_bar->setGeometry(0, 0, 600, kBarHeight);
    m_bar->SetGradationVector(true);
    auto *buttons = new HookWidget(m_bar);
    buttons->setGeometry(8, 10, QelMenu::kColumns * (QelMenu::kCellWidth + QelMenu::kGridLine), QelMenu::kCellHeight);
    // Without tracking, move events arrive only while a button is held and the hover highlight
    // would not follow the mouse.
    buttons->setMouseTracking(true);
    buttons->paint = [this](QPainter &p) { paintMenu(p); };
    buttons->move = [this, buttons](QMouseEvent *e) {
        m_menu.mouseMove(QelMenu::ColumnAt(static_cast<int>(e->position().x())));
        buttons->update();
    };
    buttons->leave = [this, buttons] {
        // With any other value of pressed the menu keeps its state when the mouse leaves, and the
        // release handler settles it.
        if (m_menu.pressed == -2) {
            m_menu.leaveButtons();
            buttons->update();
        }
    };
    buttons->press = [this, buttons](QMouseEvent *e) {
        if (e->button() != Qt::LeftButton)
            return;
        m_menu.mouseDown();
        buttons->update();
    };
    buttons->release = [this, buttons](QMouseEvent *e) {
        if (e->button() != Qt::LeftButton)
            return;
        // The release counts over the button it happens on.
        m_menu.mouseMove(QelMenu::ColumnAt(static_cast<int>(e->position().x())));
        const QelCommand c = m_menu.mouseUp();
        buttons->update();
        // Runs last because a command may close the window or restart the race, which replaces
        // m_menu.
        command(c);
    };
    m_buttons = buttons;
    // The bar around the buttons reports its own mouse moves, which also end the hover.
    connect(m_bar, &gui::GradientPanel::mouseMoved, this, [this] {
        m_menu.leaveButtons();
        m_buttons->update();
    });

    m_focusLabel = new QLabel(U(" ﾌｫｰｶｽ"), m_bar);
    m_focusLabel->setGeometry(222, 11, 54, 20);
    m_focusLabel->setAutoFillBackground(true);
    m_focus = new QComboBox(m_bar);
    m_focus->setGeometry(278, 10, 176, 22);
    // Only marks the change for the renderer; the chosen index itself is handed to the model by
    // runFrame(). The renderer is null until start() has succeeded, hence the check.
    connect(m_focus, &QComboBox::currentIndexChanged, this, [this] {
        if (m_model != nullptr && m_renderer != nullptr && m_model->raceState() > 0)
            m_renderer->horses.focusChanged = true;
    });
    m_sizeLabel = new QLabel(U(" ｻｲｽﾞ"), m_bar);
    m_sizeLabel->setGeometry(466, 11, 48, 20);
    m_sizeLabel->setAutoFillBackground(true);
    m_size = new QSpinBox(m_bar);
    m_size->setGeometry(516, 10, 70, 22);
    m_size->setRange(1, 16);
    m_size->setValue(6);

    auto *picture = new HookWidget(this);
    picture->setGeometry(0, kBarHeight, 600, 400);
    // Repaints come from the stored m_picture, so uncovering the window never advances the race;
    // before the first frame the area is black.
    picture->paint = [this](QPainter &p) {
        if (!m_picture.isNull())
            p.drawImage(0, 0, m_picture);
        else
            p.fillRect(QRect(0, 0, 600, 400), Qt::black);
    };
    picture->press = [this](QMouseEvent *e) {
        if (e->button() == Qt::LeftButton)
            clickPicture();
    };
    m_pictureWidget = picture;

    // The option panel.
    m_panel = new QFrame(this);
    m_panel->setGeometry((600 - 385) / 2, kBarHeight + 40, 385, 257);
    m_panel->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    auto *title = new TitleBar(m_panel);
    title->setGeometry(1, 1, 383, 24);
    title->SetCaption(U("設定"));
    title->closeIcon = [this] { closeOptionPanel(); };
    m_panelTitle = title;
    m_confirm = new QCheckBox(U("終了確認を行う"), m_panel);
    m_confirm->setGeometry(16, 34, 340, 22);
    m_card = new QCheckBox(U("出馬表を表示する"), m_panel);
    m_card->setGeometry(16, 58, 340, 22);
    m_defaultFocus = new QCheckBox(U("選択馬を初期フォーカスにする"), m_panel);
    m_defaultFocus->setGeometry(16, 82, 340, 22);
    m_numbers = new QCheckBox(U("馬名に馬番を追加して表示する"), m_panel);
    m_numbers->setGeometry(16, 106, 340, 22);
    m_waitLabel = new QLabel(U(" ｳｴｲﾄ"), m_panel);
    m_waitLabel->setGeometry(16, 136, 54, 20);
    m_waitLabel->setAutoFillBackground(true);
    m_wait = new QSpinBox(m_panel);
    m_wait->setGeometry(74, 134, 90, 24);
    m_wait->setRange(0, 9999);
    auto *versionTitle = new TitleBar(m_panel);
    versionTitle->setGeometry(1, 170, 383, 24);
    versionTitle->SetCaption(U("バージョン情報"));
    versionTitle->closeIcon = [this] { closeOptionPanel(); };
    m_versionTitle = versionTitle;
    m_version = new QLabel(m_panel);
    m_version->setGeometry(8, 198, 369, 22);
    m_version->setAutoFillBackground(true);
    m_softInfo = new QLabel(m_panel);
    m_softInfo->setGeometry(8, 224, 369, 22);
    m_softInfo->setAutoFillBackground(true);
    m_panel->hide();
}

void QelWindow::applyColours(bool ex)
{
    // "ケルバEX" files bring Kelvaro EX's colours.
    const look::Rgb label = ex ? look::Rgb{25, 100, 140} : look::Rgb{48, 78, 120};
    if (ex) {
        m_bar->SetGradationStartColor({255, 255, 255});
        m_bar->SetGradationEndColor({192, 192, 192});
    } else {
        m_bar->SetGradationStartColor({92, 122, 166});
        m_bar->SetGradationEndColor({26, 44, 78});
    }
    // The Window colour shows on these widgets because buildWidgets() turned on their automatic
    // background fill. The focus label's colour also serves paintMenu() as the hover colour.
    for (QWidget *w : std::initializer_list<QWidget *>{m_focusLabel, m_sizeLabel, m_waitLabel, m_version, m_softInfo, m_panel}) {
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, gui::ToQColor(label));
        pal.setColor(QPalette::WindowText, Qt::white);
        w->setPalette(pal);
    }
    for (gui::GradientPanel *t : {m_panelTitle, m_versionTitle}) {
        t->SetGradationStartColor(ex ? look::Rgb{25, 100, 140} : look::Rgb{30, 50, 90});
        t->SetGradationEndColor(ex ? look::Rgb{2, 159, 216} : look::Rgb{80, 120, 180});
        t->SetFontColor({255, 255, 255});
    }
}

// Runs at construction and again from restart(), so everything a race changes is set afresh here,
// including the size box and the focus list that runFrame() may have disabled. The replay file is
// read anew each time and therefore must stay on disk until the window closes.
void QelWindow::formCreate()
{
    const auto settingsFile = m_setup.folders.settingsFolder / kQelSettingsFileName;
    m_settings = LoadQelSettings(settingsFile);
    m_confirm->setChecked(m_settings.confirmClose);
    m_card->setChecked(m_settings.showRaceCard);
    m_defaultFocus->setChecked(m_settings.selectedAsFocus);
    m_numbers->setChecked(m_settings.numbersWithNames);
    m_wait->setValue(m_settings.extraWait);
    m_size->setEnabled(true);
    m_size->setValue(m_settings.zoomSize);
    // Without a factory the generator starts from the fixed seed 1. On a restart the commentary
    // that was given the old generator is already gone when this replaces it.
    m_random = m_setup.makeRandom ? m_setup.makeRandom() : std::make_unique<LcgRandom>(1);

    const ReplayFile file = ReadReplayFile(m_setup.folders.workFolder / std::string(kReplayFileName));
    applyColours(file.exColours);
    // A rejected file is reported but does not end the set-up: LoadQelRace still yields a race,
    // and its closeRequested decides whether the first tick closes the window.
    if (file.outcome == ReplayFile::Outcome::Rejected && m_setup.notifier != nullptr)
        m_setup.notifier->showMessage(sj(kReplayFileErrorTitle), sj(kReplayFileErrorText), MessageIcon::Information);
    QelRace race = LoadQelRace(file, m_settings, *m_random);
    m_closeRequested = race.closeRequested;
    setWindowTitle(gui::ToQString(race.caption));
    {
        // Clearing and refilling the list moves its current index; the blocker keeps those changes
        // from being taken for a choice of the user.
        const QSignalBlocker block(m_focus);
        m_focus->clear();
        for (const std::string &item : race.focusItems)
            m_focus->addItem(gui::ToQString(item));
        // With 16 runners up to 17 rows open without scrolling.
        m_focus->setMaxVisibleItems(race.runnerCount + 1);
        m_focus->setCurrentIndex(race.focusIndex);
        m_focus->setEnabled(true);
    }
    m_menu = QelMenu{};
    // The race is moved into the model, so whatever the window needs from it has to be taken above
    // this line.
    m_model = std::make_unique<RaceModel>(std::move(race), m_settings.showRaceCard, m_settings.zoomSize);
    m_commentary = std::make_unique<Commentary>(
        *m_random, [this](std::string_view s) { return m_text.width(s, TextStyle{16, false, 0xFFFFFF}); },
        m_settings.numbersWithNames);
    // The callback holds a plain pointer while m_commentary owns the object, so the model must not
    // run after the commentary is gone; restart() drops the model first.
    Commentary *c = m_commentary.get();
    m_model->commentary = [c](RaceModel &model) {
        c->update(model);
        model.finishStage = c->finishStage();
    };
    m_model->finishStage = 0;
}

// Needs the model made by formCreate(). Returns false when a picture file cannot be loaded; the
// window then closes from the event loop rather than inside this call.
bool QelWindow::start()
{
    std::string message;
    // The renderer was built on m_pictures, so it goes before those are rebuilt.
    m_renderer.reset();
    if (!LoadQelImages(m_setup.folders.imageFolder, m_images, message)) {
        if (m_setup.notifier != nullptr)
            m_setup.notifier->showMessage(sj(kReplayFileErrorTitle), message, MessageIcon::Information);
        // The request also makes closeEvent() skip its question, and the zero delay brings the
        // closing tick as soon as control is back in the event loop.
        m_closeRequested = true;
        m_timer.start(0);
        return false;
    }
    m_pictures = BuildQelPictures(m_images, m_model->race());
    // The model receives the address of a picture inside m_pictures, which is why m_pictures is
    // filled first and kept as a member.
    m_model->setMiniMap(&m_pictures.scenery.plate);
    m_renderer = std::make_unique<FrameRenderer>(m_pictures, m_text);
    m_started = true;
    m_timer.start(0);
    return true;
}

// Returns true only when a frame was drawn; tick() chooses its next delay by that.
bool QelWindow::runFrame()
{
    if (m_model == nullptr || m_renderer == nullptr)
        return false;
    // The race also stands still while the focus list is open, so the user can choose without
    // missing anything.
    if (m_focus->view()->isVisible() || m_halted || !m_model->wantsFrame())
        return false;
    // Taken before the work, so that the time spent on computing and drawing counts towards the
    // frame's interval.
    m_frameStart = std::chrono::steady_clock::now();
    // Focus and size go in before the advance, so the frame drawn below already follows the
    // current choice.
    m_model->setFocusItem(m_focus->currentIndex());
    m_model->setZoomSize(m_size->value());
    m_model->advanceFrame();
    m_renderer->render(*m_model, m_commentary.get(), m_frame);
    // Once the model freezes the size, the box shows 16 and is locked. The isEnabled() test makes
    // this happen once per race.
    if (m_model->zoomSizeFrozen() && m_size->isEnabled()) {
        m_size->setValue(16);
        m_size->setEnabled(false);
    }
    if (!m_model->focusListEnabled() && m_focus->isEnabled())
        m_focus->setEnabled(false);
    if (m_model->menuMask() != m_menu.mask) {
        m_menu.mask = m_model->menuMask();
        m_buttons->update();
    }
    showPicture();
    return true;
}

void QelWindow::tick()
{
    // Returns without arming the timer again, so the closing tick is the last one.
    if (m_closeRequested) {
        close();
        return;
    }
    if (runFrame()) {
        // The next frame is due 65 ms plus the wait after this one began; the program sleeps
        // until then.
        const auto due = m_frameStart + std::chrono::milliseconds(65 + m_settings.extraWait);
        // With an extra wait of 20 the interval is 85 ms: a frame that took 30 ms leaves 55, one
        // that took 100 leaves -15, which becomes 0 below, so a late frame is followed at once.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - std::chrono::steady_clock::now());
        m_timer.start(static_cast<int>(std::max<std::int64_t>(0, left.count())));
        return;
    }
    // The overlay is left out on the race card and after the end, where standing still is not the
    // user's pause.
    if (m_model != nullptr && m_model->paused() && m_model->raceState() != StateCard
        && m_model->raceState() != StateEnded)
        drawStopOverlay();
    // Nothing to draw: look again a frame later (a click or the panel may let the race go on).
    m_timer.start(65);
}

void QelWindow::showPicture()
{
    // This image only wraps the frame's own buffer. The conversion below makes the copy that
    // m_picture keeps, so later rendering into m_frame cannot alter what is on screen.
    const QImage view(m_frame.scanLine(0), m_frame.width(), m_frame.height(), m_frame.stride(), QImage::Format_BGR888);
    m_picture = view.convertToFormat(QImage::Format_RGB32);
    // The new picture carries no overlay, so the next pause has to draw it again.
    m_stopShown = false;
    m_pictureWidget->update();
}

// Draws into m_picture itself, and the next frame wipes it out by replacing the picture. The flag
// keeps the idle ticks of a long pause from painting it again every 65 ms.
void QelWindow::drawStopOverlay()
{
    if (m_picture.isNull() || m_stopShown)
        return;
    m_stopShown = true;
    QPainter p(&m_picture);
    // QRect takes both corner points as inside, so the box is 201 x 31 px.
    p.fillRect(QRect(QPoint(204, 160), QPoint(404, 190)), Qt::black);
    p.setFont(QtFrameText::FontOf(TextStyle{18, false, 0}));
    p.setPen(QColor(255, 0, 0));
    p.drawText(QRect(260, 162, 200, 30), Qt::AlignLeft | Qt::AlignTop, U("ＳＴＯＰ..."));
    p.end();
    m_pictureWidget->update();
}

void QelWindow::paintMenu(QPainter &p)
{
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    font.setBold(true);
    p.setFont(font);
    const QColor hoverColour = m_focusLabel->palette().color(QPalette::Window);
    for (int c = 0; c < QelMenu::kColumns; ++c) {
        const QRect cell(c * (QelMenu::kCellWidth + QelMenu::kGridLine), 0, QelMenu::kCellWidth, QelMenu::kCellHeight);
        const bool enabled = m_menu.enabled(c);
        // The highlight also needs the window to be active, so a mouse passing over an inactive
        // Qel lights nothing.
        const bool hovered = enabled && c == m_menu.hover && isActiveWindow();
        QColor background;
        if (!enabled) {
            background = QColor(143, 143, 143);
            p.fillRect(cell, background);
        } else if (hovered) {
            background = hoverColour;
            p.fillRect(cell, background);
        } else {
            background = Qt::white;
            p.fillRect(cell, Qt::white);
            QLinearGradient g(0, 8, 0, 20);
            g.setColorAt(0, Qt::white);
            g.setColorAt(1, QColor(192, 192, 192));
            p.fillRect(QRect(cell.left() + 2, 8, cell.width() - 4, 13), g);
        }
        p.setPen(QColor(64, 64, 64));
        // Dark lines at the top and left make the hovered cell look sunken; at the bottom and
        // right they make the others look raised.
        if (hovered) {
            p.drawLine(cell.topLeft(), cell.topRight());
            p.drawLine(cell.topLeft(), cell.bottomLeft());
        } else {
            p.drawLine(cell.bottomLeft(), cell.bottomRight());
            p.drawLine(cell.topRight(), cell.bottomRight());
        }
        // A button shown as pressed moves its caption 1 px right and down.
        const int shift = m_menu.pressedShown && c == m_menu.pressed ? 1 : 0;
        const QString caption = U(QelMenu::Caption(c));
        // The caption is drawn twice, first 1 px further right and down as an underlay. On
        // disabled cells this is a light grey edge; elsewhere it has the cell's own background
        // colour. The order matters, as the real caption must lie on top.
        p.setPen(enabled ? background : QColor(192, 192, 192));
        p.drawText(cell.translated(1 + shift, 1 + shift), Qt::AlignCenter, caption);
        p.setPen(hovered ? Qt::white : Qt::black);
        p.drawText(cell.translated(shift, shift), Qt::AlignCenter, caption);
    }
}

bool QelWindow::optionPanelShown() const
{
    // isHidden() tells whether the panel itself was hidden, whereas isVisible() would also be
    // false while the whole window is not shown.
    return !m_panel->isHidden();
}

void QelWindow::command(QelCommand c)
{
    if (m_model == nullptr)
        return;
    switch (c) {
    case QelCommand::Close:
        close();
        break;
    case QelCommand::Play:
        // After the end, Play starts the same race over. It returns at once because restart() has
        // replaced the model and the commentary.
        if (m_model->raceState() == StateEnded) {
            restart();
            return;
        }
        // A true result from the model means that the window is to close.
        if (m_model->playButton())
            close();
        else if (m_commentary != nullptr)
            m_commentary->clearFifthLineWait();
        break;
    case QelCommand::Stop:
        m_model->togglePause();
        break;
    case QelCommand::Settings: {
        m_version->setText(U(" Qel.exe Ver") + U(kQelVersion));
        // Full-width spaces are turned into plain ones before trimming, so a creator line made up
        // only of them counts as empty and is shown as unknown.
        const std::string creator =
            text::TrimmedAscii(text::FullWidthSpacesToHalf(m_model->race().creatorLine));
        m_softInfo->setText(U(" データ作成：") + (creator.empty() ? U("不明") : gui::ToQString(creator)));
        m_panel->show();
        m_panel->raise();
        // The timer goes on ticking, but runFrame() refuses to draw until closeOptionPanel()
        // clears this.
        m_halted = true;
        break;
    }
    case QelCommand::None:
        break;
    }
}

// A true result closes the window, as with the Play button; otherwise the click releases the
// commentary's wait in the same way.
void QelWindow::clickPicture()
{
    if (m_model == nullptr)
        return;
    if (m_model->clickPicture(false)) {
        close();
        return;
    }
    if (m_commentary != nullptr)
        m_commentary->clearFifthLineWait();
}

void QelWindow::closeOptionPanel()
{
    // The new wait applies from the next frame on. The check boxes are read when the window
    // closes.
    m_settings.extraWait = m_wait->value();
    m_panel->hide();
    m_halted = false;
}

// Order matters: the timer stops first so that no tick meets half-built state, then the renderer
// and the model go before the commentary that the model's callback points to. formCreate() and
// start() then build them again.
void QelWindow::restart()
{
    m_timer.stop();
    m_renderer.reset();
    m_model.reset();
    m_commentary.reset();
    formCreate();
    start();
}

void QelWindow::closeEvent(QCloseEvent *event)
{
    // A further close request that arrives while the first is being carried out, for instance
    // during the message about a failed save, passes without saving twice.
    if (m_closing) {
        event->accept();
        return;
    }
    // The race is held while the question is open. The earlier value is restored on "no", because
    // an open option panel must keep the race halted.
    const bool wasHalted = m_halted;
    m_halted = true;
    // The question follows the check box as it stands now, even if that was never saved, and is
    // skipped when the program itself asked to close.
    if (!m_closeRequested && m_confirm->isChecked() && m_setup.notifier != nullptr
        && !m_setup.notifier->askYesNo(sj("確認"), sj("終了します。"))) {
        m_halted = wasHalted;
        event->ignore();
        return;
    }
    m_closing = true;
    m_timer.stop();
    // Starts from m_settings so that values without a check box, such as the extra wait, are
    // carried over into the saved file.
    QelSettings s = m_settings;
    s.confirmClose = m_confirm->isChecked();
    s.showRaceCard = m_card->isChecked();
    s.selectedAsFocus = m_defaultFocus->isChecked();
    s.numbersWithNames = m_numbers->isChecked();
    const int state = m_model != nullptr ? m_model->raceState() : StateCard;
    s = SettingsOnClose(s, state, gui::ToSjis(m_size->text()));
    // A failed save is reported but does not keep the window open.
    const SaveResult saved = SaveQelSettings(m_setup.folders.settingsFolder / kQelSettingsFileName, s);
    if (!saved.ok && m_setup.notifier != nullptr)
        m_setup.notifier->showMessage(sj("Qel"), sj("qel_cfg.dat を保存できませんでした。") + "\n" + saved.error,
                                      MessageIcon::Information);
    std::error_code ec;
    // The replay file is used up by one session. With the error code overload a file that is
    // already gone or locked raises no exception, and the window closes regardless.
    std::filesystem::remove(m_setup.folders.workFolder / std::string(kReplayFileName), ec);
    event->accept();
}

} // namespace kv::replay
