/*
 * Builds the strip's controls and wires them to a Timeline. User actions call into the Timeline,
 * and refresh() copies the Timeline's state back into the widgets, so a change shows only once
 * refresh runs. While playing, a timer fires about every 16 ms, and tick passes the real
 * milliseconds since the previous tick to Timeline::advance. The elapsed clock is the only state
 * the strip keeps besides its widgets.
 */
#include "app/ui/TimelineStrip.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace tolvane {

namespace {
// Provides a tr() that translates under the TimelineStrip context.
struct Txt {
    Q_DECLARE_TR_FUNCTIONS(TimelineStrip)
};

// About a frame of the screen.
constexpr int kTickMs = 16;

// Two decimals in the user's locale: 1.5 shows as "1.50", or "1,50" where the comma is the decimal
// sign.
QString timeText(double t) {
    return QLocale().toString(t, 'f', 2);
}
} // namespace

TimelineStrip::TimelineStrip(Timeline& timeline, QWidget* parent)
    : QWidget(parent), timeline_(timeline), play_(new QToolButton(this)),
      back_(new QToolButton(this)), forward_(new QToolButton(this)),
      slider_(new QSlider(Qt::Horizontal, this)), time_(new QLabel(this)), note_(new QLabel(this)),
      speed_(new QComboBox(this)), timer_(new QTimer(this)) {
    setObjectName(QStringLiteral("timelineStrip"));
    setAccessibleName(Txt::tr("Timeline"));
    play_->setObjectName(QStringLiteral("timelinePlay"));
    back_->setObjectName(QStringLiteral("timelineBack"));
    forward_->setObjectName(QStringLiteral("timelineForward"));
    slider_->setObjectName(QStringLiteral("timelineSlider"));
    time_->setObjectName(QStringLiteral("timelineTime"));
    note_->setObjectName(QStringLiteral("timelineNote"));
    speed_->setObjectName(QStringLiteral("timelineSpeed"));

    back_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    forward_->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    back_->setToolTip(Txt::tr("A step back"));
    forward_->setToolTip(Txt::tr("A step forward"));
    back_->setAccessibleName(Txt::tr("Step back"));
    forward_->setAccessibleName(Txt::tr("Step forward"));
    play_->setAccessibleName(Txt::tr("Play"));
    slider_->setAccessibleName(Txt::tr("Moment of the build-up"));
    time_->setAccessibleName(Txt::tr("Engine time"));
    note_->setAccessibleName(Txt::tr("Timeline note"));
    speed_->setAccessibleName(Txt::tr("Playing speed"));
    // The slider works in timeline positions. The arrow keys move one timeline step, and a page is
    // a tenth of the range. Integer division applies: with 1000 positions and 100 steps, an arrow
    // moves 10 and a page 100.
    slider_->setRange(0, Timeline::kPositions);
    slider_->setSingleStep(Timeline::kPositions / Timeline::kSteps);
    slider_->setPageStep(Timeline::kPositions / 10);
    // Items are added in kSpeeds order, so a combo index is the same index that Timeline::speed
    // and setSpeed use.
    for (double s : Timeline::kSpeeds)
        speed_->addItem(Txt::tr("%1x").arg(QLocale().toString(s)));
    speed_->setCurrentIndex(timeline_.speed());
    note_->setWordWrap(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(play_);
    row->addWidget(back_);
    row->addWidget(forward_);
    row->addWidget(slider_, 1);
    row->addWidget(time_);
    row->addWidget(note_, 1);
    row->addWidget(speed_);

    timer_->setInterval(kTickMs);
    connect(timer_, &QTimer::timeout, this, &TimelineStrip::tick);
    connect(play_, &QToolButton::clicked, this, [this] { timeline_.togglePlay(); });
    connect(back_, &QToolButton::clicked, this, [this] { timeline_.stepBy(-1); });
    connect(forward_, &QToolButton::clicked, this, [this] { timeline_.stepBy(1); });
    // Moving the slider pauses first, so the timer cannot pull the position away from where the
    // user put it.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        timeline_.pause();
        timeline_.setPosition(v);
    });
    connect(speed_, &QComboBox::currentIndexChanged, this,
            [this](int i) { timeline_.setSpeed(i); });
    refresh();
}

void TimelineStrip::refresh() {
    const bool usable = timeline_.usable();
    // Only the play, step and slider controls depend on usability; the speed list stays enabled.
    for (QWidget* w : {static_cast<QWidget*>(play_), static_cast<QWidget*>(back_),
                       static_cast<QWidget*>(forward_), static_cast<QWidget*>(slider_)})
        w->setEnabled(usable);
    {
        // Without the blocker, setValue would emit valueChanged and the handler would pause the
        // timeline on every refresh during play.
        const QSignalBlocker quiet(slider_);
        slider_->setValue(timeline_.position());
    }
    const bool playing = timeline_.playing();
    play_->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    play_->setToolTip(playing ? Txt::tr("Pause") : Txt::tr("Play"));
    play_->setAccessibleName(playing ? Txt::tr("Pause") : Txt::tr("Play"));
    time_->setVisible(usable);
    note_->setVisible(!usable);
    note_->setText(timeline_.note());
    time_->setText(
        Txt::tr("t = %1 of %2")
            .arg(timeText(timeline_.timeAt(timeline_.position())), timeText(timeline_.total())));
    // The clock is restarted only when the timer starts, so the first tick measures from now and
    // not from the last stop. A timer that is already running is left alone so that its interval
    // is not reset.
    if (playing && !timer_->isActive()) {
        clock_.start();
        timer_->start();
    } else if (!playing) {
        timer_->stop();
    }
}

void TimelineStrip::tick() {
    // restart() returns the milliseconds since the last tick and resets the clock, so playback
    // follows real time even when ticks arrive late.
    const qint64 ms = clock_.restart();
    timeline_.advance(double(ms));
}

} // namespace tolvane
