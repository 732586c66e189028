#pragma once
// The interface's language, chosen once at start: Japanese where the system
// asks for it (LANG, LC_MESSAGES, LANGUAGE), the source texts (English)
// otherwise. TOLVANE_LANG overrides the system: "ja", or "en" / "C" for the
// source texts. The pictures' own texts are never translated.
#include <QString>

class QCoreApplication;

namespace tolvane {

// The language the interface will speak: "ja", or empty for the source texts.
QString interfaceLanguage();

// Installs the program's translation and Qt's own for that language into
// `app`; false when the program's own is missing (the source texts stay).
bool installTranslations(QCoreApplication& app);

} // namespace tolvane
