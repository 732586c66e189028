#include "app/ui/PanelDock.h"

#include "app/ui/ParameterPanelView.h"

#include <QMainWindow>
#include <QScreen>

#include <algorithm>

namespace tolvane {

namespace {
// The panel's width in the window, in pixels.
constexpr int kPanelWidth = 264;
// How long the panel's values rest before its command line follows them.
constexpr int kCommandLineRestMs = 200;
} // namespace

PanelDock::PanelDock(ParameterPanel& panel, QMainWindow* window,
                     std::function<QString()> commandLine)
    : QDockWidget(window), view_(new ParameterPanelView(panel, this)),
      commandLine_(std::move(commandLine)) {
    setObjectName(QStringLiteral("ParameterPanelDock"));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this)); // F9 shows and hides it
    setWidget(view_);
    window->addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    rest_.setSingleShot(true);
    rest_.setInterval(kCommandLineRestMs);
    connect(&rest_, &QTimer::timeout, this, &PanelDock::showCommandLine);
    connect(view_, &ParameterPanelView::copyRequested, this, [this] {
        if (rest_.isActive()) showCommandLine();
        view_->copyCommandLine();
    });
}

int PanelDock::panelWidth(bool fullScreen) const {
    const QWidget* window = parentWidget();
    if (!fullScreen || !window || !window->screen()) return kPanelWidth;
    return std::max(kPanelWidth, window->screen()->geometry().width() / 5);
}

void PanelDock::showCommandLine() {
    rest_.stop();
    view_->setCommandLine(commandLine_());
}

} // namespace tolvane
