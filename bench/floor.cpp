// The least a process can do to produce the rest-source picture: start Qt Gui
// offscreen, draw the title, store the spiral's pixels, save a BMP. Timing the
// renderer against it shows what its own start-up and layers cost.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <cstdint>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // fonts need the platform plugin
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("floor.bmp");

    constexpr int W = 624, H = 400;
    QImage img(W, H, QImage::Format_RGB32);
    img.fill(Qt::black);

    {
        QPainter p(&img);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(12);
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QPoint(154, 366),
                   QStringLiteral("Spin Trajectory of Nodal Flux by rest source"));
    }

    // Same default run as the renderer: two nodes, c 20, omega 12, dt 0.001.
    auto* px = reinterpret_cast<uint32_t*>(img.bits());
    const qsizetype stride = img.bytesPerLine() / 4;
    constexpr uint32_t colour[2] = {0xFF00FFFFu, 0xFFFF0000u};
    double t = 0;
    for (int step = 0; step < 12685; ++step) {
        const double R = 20 * t;
        for (int i = 0; i < 2; ++i) {
            const double th = 12 * t + i * 3.141592;
            const double X = R * std::cos(th), Y = -R * std::sin(th);
            const double col = std::floor((X + 319) * W / 638.0);
            const double row = std::floor((Y + 199) * H / 398.0);
            if (col >= 0 && col < W && row >= 0 && row < H)
                px[qsizetype(row) * stride + qsizetype(col)] = colour[i];
        }
        t += 0.001;
    }

    return img.save(path, "BMP") ? 0 : 1;
}
