#pragma once
// The magnification shown over the picture for a moment when it changes in
// full screen, where the title that shows it is hidden. A label of the
// window's above the drawing area, so never part of the picture that is
// saved, copied or printed, nor of a grab of the drawing area.
#include <QLabel>

class QTimer;

namespace tolvane {

class ZoomNote : public QLabel {
    Q_OBJECT
  public:
    static constexpr int kShownMs = 1500;

    // `over`: the drawing area, a sibling of the note.
    ZoomNote(QWidget* over, QWidget* parent);
    // The view changed: shows `zoom` over `placement` (the picture in the
    // drawing area) when it differs from the last one and the window is in
    // full screen; out of full screen the note goes.
    void viewChanged(double zoom, bool fullScreen, QRect placement);

  private:
    QWidget* over_;
    QTimer* timer_;
    double zoom_ = 1;
};

} // namespace tolvane
