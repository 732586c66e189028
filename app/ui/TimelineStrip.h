#pragma once
// The timeline's strip under the drawing area: play or pause, a step back
// and forward, the slider over the build-up with its time, and the speed;
// a note in place of the time when the timeline cannot be used.
#include "app/Timeline.h"

#include <QElapsedTimer>
#include <QWidget>

class QComboBox;
class QLabel;
class QSlider;
class QTimer;
class QToolButton;

namespace tolvane {

class TimelineStrip : public QWidget {
    Q_OBJECT
  public:
    TimelineStrip(Timeline& timeline, QWidget* parent);

    QSlider* slider() const { return slider_; }
    QToolButton* playButton() const { return play_; }
    QLabel* note() const { return note_; }
    // Shows the timeline as it stands now.
    void refresh();

  private:
    void tick();

    Timeline& timeline_;
    QToolButton *play_, *back_, *forward_;
    QSlider* slider_;
    QLabel *time_, *note_;
    QComboBox* speed_;
    QTimer* timer_;
    QElapsedTimer clock_;
};

} // namespace tolvane
