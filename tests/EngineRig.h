#pragma once
// A command run on a surface without a window, with the default options;
// each dialog is answered through its model (OK on its presets unless a test
// says otherwise), and every point, text and engine report is recorded.
#include "TestHost.h"
#include "app/CommandTable.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace tolvane::test {

class ModelHost : public TestHost {
  public:
    // Answers dialog number `n` (0 for the first of a command); OK on the
    // presets when unset.
    std::function<void(DialogModel& model, int n)> answer;
    QList<int16_t> inputModes; // inputMode as each dialog opened

    void runDialog(DialogModel& model) override {
        const int n = dialogs++;
        dialogNames << model.name();
        if (st) inputModes << st->inputMode;
        if (answer)
            answer(model, n);
        else
            model.accept(nullptr);
    }
};

// Types the fields into the model, then presses OK.
inline void fillAndAccept(DialogModel& m,
                          std::initializer_list<std::pair<const char*, const char*>> fields) {
    for (const auto& [name, text] : fields)
        QVERIFY2(m.fill(QLatin1String(name), QLatin1String(text)), name);
    QVERIFY(m.accept(nullptr));
}

// The surface, state and records of a command run; `Host` answers the
// dialogs and messages.
template <typename Host> struct RigWith {
    State st;
    Surface surf{QSize(624, 392)};
    Host host;
    RunControl run;
    RandomSource random{1};
    Context ctx{st, surf, host, run, random};
    std::vector<EngineReport> reports;
    std::vector<PlotPoint> points;
    std::vector<PrintedText> texts;

    RigWith() {
        defaultOptions(st);
        host.st = &st;
        surf.setTextGrid();
        surf.setRecorder(&points);
        surf.setTextLog(&texts);
        run.onReport = [this](const EngineReport& r) { reports.push_back(r); };
    }
    // Runs a command of the table by its menu item's name.
    void command(const QString& object) {
        const Command* c = findCommand(object);
        QVERIFY2(c, qPrintable(object));
        run.beginCommand();
        execute(ctx, *c);
        run.endCommand();
    }
    bool printed(const QString& text, QPointF at = QPointF(-1, -1)) const {
        for (const PrintedText& t : texts)
            if (t.text == text && (at.x() < 0 || t.at == at)) return true;
        return false;
    }
    // Text printed right after the first `label` (the value that follows it).
    QString after(const QString& label) const {
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == label) return texts[i + 1].text;
        return {};
    }
    // Everything printed on a row from a column on, joined.
    QString row(double r, double fromCol = 0, double toCol = 80) const {
        QString line;
        for (const PrintedText& t : texts)
            if (t.at.y() == r && t.at.x() >= fromCol && t.at.x() < toCol) line += t.text;
        return line;
    }
    bool onTextGrid() const {
        return surf.left() == 0 && surf.top() == 0 && surf.right() == 79 && surf.bottom() == 24;
    }
    // Whether a pixel within `reach` pixels of a plot coordinate has colour c.
    bool colourNear(double x, double y, QRgb c, int reach = 1) {
        const double l = surf.left(), t = surf.top(), r = surf.right(), b = surf.bottom();
        surf.setCoordinates(-319, -199, 319, 199);
        const int px = int(std::floor(surf.pixelX(x))), py = int(std::floor(surf.pixelY(y)));
        surf.setCoordinates(l, t, r, b);
        const QImage& img = surf.image();
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (img.valid(px + dx, py + dy) && img.pixel(px + dx, py + dy) == c) return true;
        return false;
    }
};

// Dialogs answered through their models.
struct EngineRig : RigWith<ModelHost> {
    EngineRig() { st.frm.axisMode = AxisMode::ZPlus; }
};

inline bool near(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

} // namespace tolvane::test
