#pragma once
// The main window's client area: shows the surface's persistent image.
#include <QWidget>

namespace tolvane {

class Surface;

class DrawingArea : public QWidget {
    Q_OBJECT
  public:
    explicit DrawingArea(Surface& surface, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // Schedules a repaint of what the surface changed since the last one.
    void updateDrawn();

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    Surface& surface_;
};

} // namespace tolvane
