#pragma once
// The main window's client area: shows the surface's persistent image in its
// placement (the whole area, or centred and scaled in full screen, with
// margins in the background colour), and turns Ctrl+wheel and dragging into
// requests to zoom and pan.
#include <QImage>
#include <QRect>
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
    // Where the picture is shown, in this widget's coordinates (side by
    // side, both).
    void setPlacement(QRect placement);
    // The picture shown at the left of the surface's (side by side); a null
    // image: none.
    void setLeft(const QImage& left);
    QRect placement() const { return placement_; }
    // The labels shown under the picture (at the picture's device pixel
    // ratio); null: none.
    void setBand(const QImage& band);
    // A position in the widget as a logical pixel position of the picture.
    QPointF toPicture(QPointF widgetPos) const;

  signals:
    // Ctrl+wheel: magnify by `factor` about a point of the picture.
    void zoomRequested(double factor, QPointF at);
    // A drag with the left button, in logical pixels of the picture.
    void panRequested(QPointF by);
    // The widget's size or device pixel ratio changed.
    void viewChanged();

  protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    double pictureScale() const;
    // The left picture's logical width: where the surface's begins.
    int leftWidth() const;

    Surface& surface_;
    QRect placement_;
    QImage band_;
    QImage left_;
    double paintedRatio_ = 0;
    int wheelAngle_ = 0;
    bool dragging_ = false;
    QPointF dragFrom_;
};

} // namespace tolvane
