#include "core/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tolvane {

namespace {

// The languages this program has translations for.
const QStringList kTranslated{QStringLiteral("ja")};

QString translatedOf(const QString& name) {
    const QString lang = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    return kTranslated.contains(lang) ? lang : QString();
}

} // namespace

QString interfaceLanguage() {
    const QString chosen = qEnvironmentVariable("TOLVANE_LANG").trimmed();
    if (!chosen.isEmpty()) return translatedOf(chosen);
    // The first language the user lists decides: someone who asks for
    // English before Japanese gets English.
    const QStringList wanted = QLocale::system().uiLanguages();
    return wanted.isEmpty() ? QString() : translatedOf(wanted.first());
}

bool installTranslations(QCoreApplication& app) {
    const QString lang = interfaceLanguage();
    if (lang.isEmpty()) return true;
    auto* own = new QTranslator(&app);
    if (!own->load(QStringLiteral(":/i18n/tolvane_") + lang + QStringLiteral(".qm"))) {
        delete own;
        return false;
    }
    // Qt's own dialogs and buttons (the file chooser's, the message boxes'),
    // where the system has Qt's translations; without them they stay English.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + lang,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    QCoreApplication::installTranslator(own);
    return true;
}

} // namespace tolvane
