#pragma once
// A command host for tests: a dialog is answered with OK on its presets, by
// a function that writes the shared state as its OK or Cancel would, or by
// one that works the dialog's model; message boxes are recorded and answered
// with OK; modeless dialogs are kept; the desktop is recorded.
#include "core/Context.h"
#include "core/Random.h"
#include "core/RunControl.h"
#include "surface/Surface.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace tolvane::test {

class TestHost : public CommandHost {
  public:
    std::function<void(State&)> dialog;       // called for each dialog opening
    std::function<void(DialogModel&)> answer; // or this, given the dialog's model
    QStringList messages;
    QStringList titles; // of the messages, in order
    QList<Icon> icons;
    QStringList dialogNames; // the dialogs opened, in order
    bool confirmAnswer = true;
    int dialogs = 0, yields = 0, busyChanges = 0;
    bool busy = false;
    std::function<void()> onYield;
    State* st = nullptr;

    void message(const QString& text, const QString& title, Icon icon) override {
        messages << text;
        titles << title;
        icons << icon;
    }
    bool confirm(const QString& text, const QString& title, Icon icon) override {
        message(text, title, icon);
        return confirmAnswer;
    }
    bool yesAnswer = false;
    QStringList questions;
    bool askYesNo(const QString& text, const QString&) override {
        questions << text;
        return yesAnswer;
    }
    void runDialog(DialogModel& model) override {
        ++dialogs;
        dialogNames << model.name();
        if (answer)
            answer(model);
        else if (dialog && st)
            dialog(*st);
        else
            model.accept(nullptr);
    }
    void setBusyPointer(bool b) override {
        busy = b;
        ++busyChanges;
    }
    void yieldEvents() override {
        ++yields;
        if (onYield) onYield();
    }
    void showDrawn() override { ++shown; }
    int shown = 0;

    std::vector<std::unique_ptr<DialogModel>> modeless;
    void showModeless(std::unique_ptr<DialogModel> model) override {
        dialogNames << model->name();
        modeless.push_back(std::move(model));
    }

    QString options = kOptionFile;
    QString optionPath() const override { return options; }
    QList<QSizeF> outerSizes; // twips
    void setWindowOuterSize(double w, double h) override { outerSizes << QSizeF(w, h); }

    // The desktop: what was asked of it, and what it answers.
    QList<QImage> clipboard, printed;
    QList<QStringList> started; // program, then its arguments
    bool desktopWorks = true;
    int quits = 0;
    bool copyToClipboard(const QImage& image) override {
        clipboard << image;
        return desktopWorks;
    }
    bool printImage(const QImage& image) override {
        printed << image;
        return desktopWorks;
    }
    bool startProgram(const QString& program, const QStringList& args) override {
        started << (QStringList{program} + args);
        return desktopWorks;
    }
    bool openWithDesktop(const QString& path) override {
        openedWithDesktop << path;
        return defaultHandlerWorks;
    }
    QStringList openedWithDesktop;
    bool defaultHandlerWorks = true;
    void quit() override { ++quits; }
    QMap<QString, int> settings;
    void saveSetting(const QString& key, int value) override { settings[key] = value; }
    QMap<QString, QString> textSettings;
    void saveTextSetting(const QString& key, const QString& value) override {
        textSettings[key] = value;
    }
    QString textSetting(const QString& key) const override { return textSettings.value(key); }

    // A fake wall clock that paced waits move on.
    int64_t clockNs = 0;
    int waits = 0;
    std::function<void()> onWait;
    void waitPaced(int64_t ns) override {
        ++waits;
        clockNs += ns;
        if (onWait) onWait();
    }
};

// Accepts the dialog with its presets, as OK on an unchanged FormIn2 does.
inline void acceptDefaults(State& st) {
    st.x0 = 0;
    st.y0 = 0;
    st.knode = 2;
    st.vc = 0.1;
    st.jmode = 0;
    st.cancelFlag = 0;
}

// The options of the default Option.dat.
inline void defaultOptions(State& st) {
    st.clight = 20;
    st.omega1 = 12;
    st.omega2 = 40;
    st.accel = 0.05;
    st.dtime1 = 0.001;
    st.dtime2 = 0.0005;
    st.dtime3 = 0.5;
    st.rmax1 = 250;
    st.rmax2 = 185;
    st.rmax3 = 180;
    st.frm.dt = 0.001;
    for (int i = 1; i <= 8; ++i)
        st.frm.colorTable[i] = int16_t(i + 8);
}

// What a command or a dialog model runs in: a state of its own with the
// default options, a small surface, this host, a run and a random source.
struct ContextRig {
    State st;
    Surface surf{QSize(80, 50), 96};
    TestHost host;
    RunControl run;
    RandomSource random;
    Context ctx{st, surf, host, run, random};
    ContextRig() {
        host.st = &st;
        defaultOptions(st);
    }
};

// A ContextRig whose options file lies in a folder of its own.
struct OptionsRig : ContextRig {
    QTemporaryDir dir;
    OptionsRig() { host.options = dir.filePath(QStringLiteral("Option.dat")); }
};

// The source dialogs' values, none as their presets, so that a box filled
// from the state is told from one filled from a preset.
inline void setSourceValues(State& st, int16_t inputMode, SimKind simKind, const char* comment) {
    st.inputMode = inputMode;
    st.simKind = simKind;
    st.commentText = QString::fromLatin1(comment);
    st.x0 = 7;
    st.y0 = 8;
    st.vc = 0.9;
    st.knode = 9;
    st.rxz = 1.5;
    st.ryz = 2.5;
    st.omega1 = 12;
    st.rmax = 250;
}

} // namespace tolvane::test
