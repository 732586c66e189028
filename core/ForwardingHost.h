/*
 * Holds a reference to another CommandHost and passes each overridden call straight to it with the
 * same arguments, returning its answer unchanged. A derived host overrides just the calls it
 * handles itself; the inner host must outlive this one, as only a reference is kept.
 */
#pragma once
// A host that hands every call on to another: the base of hosts that answer
// a few calls themselves and leave the rest to the front end's.
#include "core/Context.h"

namespace tolvane {

class ForwardingHost : public CommandHost {
  public:
    // The reference is fixed at construction; this host cannot be pointed at another one later.
    explicit ForwardingHost(CommandHost& inner) : inner_(inner) {}

    void setBusyPointer(bool busy) override { inner_.setBusyPointer(busy); }
    void yieldEvents() override { inner_.yieldEvents(); }
    void showDrawn() override { inner_.showDrawn(); }
    void message(const QString& text, const QString& title, Icon icon) override {
        inner_.message(text, title, icon);
    }
    bool confirm(const QString& text, const QString& title, Icon icon) override {
        return inner_.confirm(text, title, icon);
    }
    void runDialog(DialogModel& dialog) override { inner_.runDialog(dialog); }
    // The dialog is moved on to the inner host; this one keeps no pointer to it.
    void showModeless(std::unique_ptr<DialogModel> dialog) override {
        inner_.showModeless(std::move(dialog));
    }
    void keepAlive() override { inner_.keepAlive(); }
    void waitPaced(int64_t ns) override { inner_.waitPaced(ns); }
    QString optionPath() const override { return inner_.optionPath(); }
    void setWindowOuterSize(double w, double h) override { inner_.setWindowOuterSize(w, h); }
    // Whether copying succeeded is the inner host's answer, returned as is.
    bool copyToClipboard(const QImage& image) override { return inner_.copyToClipboard(image); }
    bool printImage(const QImage& image) override { return inner_.printImage(image); }
    bool startProgram(const QString& program, const QStringList& args) override {
        return inner_.startProgram(program, args);
    }
    bool openWithDesktop(const QString& path) override { return inner_.openWithDesktop(path); }
    void quit() override { inner_.quit(); }
    bool askYesNo(const QString& text, const QString& title) override {
        return inner_.askYesNo(text, title);
    }
    void saveSetting(const QString& key, int value) override { inner_.saveSetting(key, value); }
    void saveTextSetting(const QString& key, const QString& value) override {
        inner_.saveTextSetting(key, value);
    }
    QString textSetting(const QString& key) const override { return inner_.textSetting(key); }

  private:
    // Not owned: destroying this host leaves the inner one alone.
    CommandHost& inner_;
};

} // namespace tolvane
