// Every picture command, for its defaults and for cases with typed fields,
// gives the bitmap it gave when these hashes were recorded, byte for byte;
// in the interface's other languages too (TOLVANE_LANG), which must not
// reach a picture.
#include "Fixtures.h"
#include "core/Translations.h"
#include "render/Renderer.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QtTest>

using namespace tolvane;

class TestPictures : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void sameBitmap_data();
    void sameBitmap();

  private:
    QTemporaryDir dir_;
    QString options_;
};

void TestPictures::initTestCase() {
    QVERIFY(dir_.isValid());
    options_ = test::writeOptionsFile(dir_.path());
    if (!interfaceLanguage().isEmpty()) {
        QVERIFY(installTranslations(*QCoreApplication::instance()));
        // The dialogs the runs answer now speak the language.
        QVERIFY(QCoreApplication::translate("FormIn2", "Parameter Input") !=
                QLatin1String("Parameter Input"));
    }
}

void TestPictures::sameBitmap_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("sha256");
    QFile f(QStringLiteral(TOLVANE_TEST_DATA "/pictures.sha256"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty()) continue;
        QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QByteArray hash = words.takeFirst().toLatin1();
        QTest::newRow(qPrintable(words.join(QLatin1Char(' ')))) << words << hash;
    }
}

void TestPictures::sameBitmap() {
    QFETCH(QStringList, args);
    QFETCH(QByteArray, sha256);
    const QString out = dir_.filePath(QStringLiteral("picture.bmp"));
    QString o, e;
    QTextStream os(&o), es(&e);
    const int status =
        runRenderer(args + QStringList{"--out", out, "--seed", "1", "--options", options_}, os, es);
    os.flush();
    // A refused run still writes its picture (the title and the summary).
    const bool stopped =
        o.contains(QLatin1String("end=refused")) || o.contains(QLatin1String("end=empty"));
    QCOMPARE(status, stopped ? kStatusStopped : 0);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex(), sha256);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
