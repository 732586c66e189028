// Saving, copying and printing the picture, the graph scale, help and quit,
// through the core with a recording host: no widget.
#include "Fixtures.h"
#include "TestHost.h"
#include "app/CommandTable.h"
#include "core/WindowGeometry.h"
#include "output/CopyPrint.h"
#include "output/FormScaleModel.h"
#include "output/FormfileModel.h"
#include "output/Help.h"
#include "output/ImageFile.h"
#include "output/PictureFormats.h"
#include "output/Quit.h"
#include "output/SaveImage.h"
#include "surface/CanvasRecorder.h"
#include "surface/NumberFormat.h"

#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace tolvane;

namespace {

// A state, surface and recording host, with a little drawn on the surface.
struct Bench {
    State st;
    Surface surf{QSize(120, 80), 96};
    test::TestHost host;
    RunControl run;
    RandomSource random;
    // ctx is declared after st, surf, host, run and random because it is built from references to
    // them, and members are constructed in declaration order; moved above any of them, it would
    // bind to an object not yet built.
    Context ctx{st, surf, host, run, random};
    Bench() {
        // The recording host gets the bench's state by pointer; both are members of the same
        // Bench, so the pointer stays valid as long as the host does.
        host.st = &st;
        test::defaultOptions(st);
        // With Z+ set here and simKind still 0, the first name a save proposes is coulm00z.bmp, as
        // nameFollowsLastSimulationThroughTable expects.
        st.frm.axisMode = AxisMode::ZPlus;
        // The loop below reaches x from -100 to 95 and y from -60 to 57, so every point lies well
        // inside these -319..319 by -199..199 coordinates.
        surf.setCoordinates(-319, -199, 319, 199);
        // Forty points, with the third argument cycling 9 to 15 through i % 7, so the surface is
        // not blank and a saved copy that lost the drawing would not compare equal.
        for (int i = 0; i < 40; ++i)
            surf.pset(float(i * 5 - 100), float(i * 3 - 60), 9 + i % 7);
        // The text is drawn last, over the points; on this 120 by 80 surface it covers most of the
        // picture, which the 90 percent threshold in vectorSaveTakesTheTheme relies on.
        surf.setTextGrid();
        surf.LOCATE(2, 20);
        surf.printText(QStringLiteral("title"));
    }
};

// Answers "Save As" by typing `name` into its name box and pressing OK.
std::function<void(DialogModel&)> saveAs(const QString& name) {
    // The name check makes the test fail if the save command opens any dialog other than the file
    // chooser; Command1 is the button that commits the chooser, as formfileNavigation shows by
    // reading savePath after pressing it.
    return [name](DialogModel& m) {
        QCOMPARE(m.name(), QStringLiteral("Formfile"));
        m.setText(QStringLiteral("Text1"), name);
        m.press(QStringLiteral("Command1"), nullptr);
    };
}

// Finds a control's caption by its name; qFatal ends the whole test run on an unknown name, so no
// value is returned after the loop.
QString labelText(const DialogModel& m, const QString& name) {
    for (const DialogControl& c : m.controls())
        if (c.name == name) return c.caption;
    qFatal("no control %s", qPrintable(name));
}

// The row of the folder list that shows `name`.
int dirRow(const DialogModel& m, const QString& name) {
    // Rows are indented by depth, two blanks per level (see formfileLists), so each row is trimmed
    // before comparing; -1 means no row shows the name.
    const QStringList dirs = m.items(QStringLiteral("Dir1"));
    for (int i = 0; i < dirs.size(); ++i)
        if (dirs[i].trimmed() == name) return i;
    return -1;
}

// An unopenable file gives an empty array, so a file that was never written and an empty file look
// alike; the tests rely on this for "nothing written" checks.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs a test body with the working folder moved to `dir`.
class InFolder {
  public:
    // The old folder is captured in the initializer, before setCurrent runs, so the destructor can
    // return to it.
    explicit InFolder(const QString& dir) : old_(QDir::currentPath()) { QDir::setCurrent(dir); }
    // The tests declare this after their QTemporaryDir, so it is destroyed first and the working
    // folder is moved back before the temporary folder is removed.
    ~InFolder() { QDir::setCurrent(old_); }
    // Copying is disabled so that exactly one object restores the saved folder.
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;

  private:
    QString old_;
};

} // namespace

// QtTest runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH, one run per row.
class TestOutput : public QObject {
    Q_OBJECT
  private slots:
    void defaultNames_data();
    void defaultNames();
    void promptText();
    void saveProposesNameAndWritesBitmap();
    void nameFollowsLastSimulationThroughTable();
    void saveCancelAndClose_data();
    void saveCancelAndClose();
    void formatByEnding_data();
    void formatByEnding();
    void vectorSaveTakesTheTheme();
    void formatTableIsWhatEveryListSays();
    void failedWrites_data();
    void failedWrites();
    void refusedInTheChooser_data();
    void refusedInTheChooser();
    void noFilePartInAnyChooser_data();
    void noFilePartInAnyChooser();
    void existingFileAsksFirst_data();
    void existingFileAsksFirst();
    void namesAsTyped();
    void folderRemembered();

    void formfilePresets();
    void formfileLists();
    void formfileNavigation();
    void joinPath_data();
    void joinPath();

    void copy();
    void print();

    void scaleOpensModeless();
    void ratioHandlers_data();
    void ratioHandlers();
    void scaleOk_data();
    void scaleOk();
    void scaleOkDuringRunDoesNothing();
    void scaleCancelAndClose();
    void outerSizeKeptUsable_data();
    void outerSizeKeptUsable();

    void manualCandidates();
    void help_data();
    void help();
    void helpStartsBrowserAsItStands();
    void quit();
};

void TestOutput::defaultNames_data() {
    // The kind is carried as an int so that values outside SimKind's named members, such as -1 and
    // 100, can be fed in.
    QTest::addColumn<int>("simKind");
    QTest::addColumn<int>("axis");
    QTest::addColumn<QString>("name");
    // The axis values are carried as ints and narrowed to int16_t when passed to defaultImageName.
    const int z = AxisMode::ZPlus, x = AxisMode::XMinus;
    const struct {
        SimKind kind;
        const char* name;
    } plain[] = {
        {SimKind::FrontStatic, "fpropa00.bmp"},
        {SimKind::FrontNonRelativistic, "fpropa01.bmp"},
        {SimKind::FrontRelativistic, "fpropa02.bmp"},
        {SimKind::RestSource, "restsrce.bmp"},
        {SimKind::MovingSource, "movesrce.bmp"},
        {SimKind::RestAndMoving, "rstmvsrc.bmp"},
        {SimKind::SpinDistribution, "spindist.bmp"},
        {SimKind::Gravity, "gravitat.bmp"},
        {SimKind::GravityAndNonG, "nongravt.bmp"},
        {SimKind::Dragging, "pulsedrg.bmp"},
        {SimKind::NonRelDragging, "nonreldg.bmp"},
        {SimKind::Aberration, "aberrplt.bmp"},
        {SimKind::Schrodinger, "schrdngr.bmp"},
        {SimKind::NonRelTrajectory, "nonrelpl.bmp"},
    };
    // Each non-Coulomb kind is listed under both axis modes with the same expected name, which
    // checks that the axis is ignored for it.
    for (const auto& p : plain) {
        // The axis mode names only the Coulomb pictures.
        QTest::addRow("%d z", int(p.kind)) << int(p.kind) << z << p.name;
        QTest::addRow("%d x", int(p.kind)) << int(p.kind) << x << p.name;
    }
    // The three Coulomb kinds end their names in z or x after the axis mode, e.g. CoulombRest
    // gives coulm00z.bmp under Z+ and coulm00x.bmp under X-.
    QTest::newRow("coulomb rest z") << int(SimKind::CoulombRest) << z << "coulm00z.bmp";
    QTest::newRow("coulomb rest x") << int(SimKind::CoulombRest) << x << "coulm00x.bmp";
    QTest::newRow("coulomb moving z") << int(SimKind::CoulombMoving) << z << "coulm01z.bmp";
    QTest::newRow("coulomb moving x") << int(SimKind::CoulombMoving) << x << "coulm01x.bmp";
    QTest::newRow("coulomb both z") << int(SimKind::CoulombRestAndMove) << z << "coulm02z.bmp";
    QTest::newRow("coulomb both x") << int(SimKind::CoulombRestAndMove) << x << "coulm02x.bmp";
    // Kinds missing from the table above, including out-of-range -1 and 100, must get an empty
    // name.
    for (int other : {-1, 6, 9, 16, 19, 23, 29, 32, 100})
        QTest::addRow("other %d", other) << other << z << QString();
}

void TestOutput::defaultNames() {
    QFETCH(int, simKind);
    QFETCH(int, axis);
    QFETCH(QString, name);
    // The ints are cast back to the enum and the 16-bit axis type that defaultImageName takes.
    QCOMPARE(defaultImageName(SimKind(simKind), int16_t(axis)), name);
}

void TestOutput::promptText() {
    // The two lines of the prompt are separated by a carriage return and line feed, and the
    // brackets appear even when the name is empty.
    QCOMPARE(saveImagePrompt(QStringLiteral("restsrce.bmp")),
             QStringLiteral(
                 "Save graphic image as bitmap(.bmp) file.\r\nDefault name is [restsrce.bmp]."));
    QCOMPARE(saveImagePrompt(QString()),
             QStringLiteral("Save graphic image as bitmap(.bmp) file.\r\nDefault name is []."));
}

// One save from start to finish: the prompt, then the chooser with the proposed name, OK, and a
// bitmap in the working folder that matches the surface pixel for pixel.
void TestOutput::saveProposesNameAndWritesBitmap() {
    QTemporaryDir dir;
    const InFolder in(dir.path());
    Bench b;
    b.st.simKind = SimKind::RestSource;
    QString proposed, shownDir;
    // The answer runs while the chooser is open; it records what was proposed before pressing OK.
    b.host.answer = [&](DialogModel& m) {
        // The prompt came before the dialog.
        QCOMPARE(b.host.messages.size(), 1);
        proposed = m.text(QStringLiteral("Text1"));
        // The dialog reached here is the file chooser, so the model is cast to FormfileModel to
        // read the folder it shows.
        shownDir = static_cast<FormfileModel&>(m).directory();
        m.press(QStringLiteral("Command1"), nullptr);
    };
    M_save_Click(b.ctx);
    QCOMPARE(b.host.messages,
             QStringList{QStringLiteral(
                 "Save graphic image as bitmap(.bmp) file.\r\nDefault name is [restsrce.bmp].")});
    QCOMPARE(b.host.titles, QStringList{kAppTitle});
    QCOMPARE(b.host.icons, QList<CommandHost::Icon>{CommandHost::Icon::None});
    // After the save, the state holds the drive and folder defaults, and the name that was
    // proposed.
    QCOMPARE(b.st.saveDrive, QStringLiteral("c:"));
    QCOMPARE(b.st.saveDir, QStringLiteral("c:\\"));
    QCOMPARE(b.st.saveName, QStringLiteral("restsrce.bmp"));
    QCOMPARE(proposed, QStringLiteral("restsrce.bmp"));
    // "c:\" stands for the working folder.
    QCOMPARE(shownDir, QDir::toNativeSeparators(dir.path()));
    const QString path = dir.filePath(QStringLiteral("restsrce.bmp"));
    // savePath holds the full path in native separators, so the test builds the expected value the
    // same way.
    QCOMPARE(b.st.savePath, QDir::toNativeSeparators(path));
    const QByteArray bytes = fileBytes(path);
    QVERIFY(bytes.startsWith("BM"));
    QImage saved;
    QVERIFY(saved.loadFromData(bytes, "BMP"));
    // The loaded bitmap is converted to RGB32 before comparing, since the format BMP loading
    // returns need not match the surface image's.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), b.surf.image());
}

// The ending picks the format in any letter case; a name with no known ending gets .bmp appended,
// so "a.dat" is written as "a.dat.bmp".
void TestOutput::formatByEnding_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    // Each start column holds the first bytes of that format: "BM" for BMP, the PNG signature, the
    // XML declaration that opens SVG, and the PDF header.
    QTest::newRow("bitmap") << "a.bmp"
                            << "a.bmp" << QByteArray("BM");
    QTest::newRow("PNG in capitals") << "a.PNG"
                                     << "a.PNG" << QByteArray("\x89PNG");
    QTest::newRow("SVG") << "a.svg"
                         << "a.svg" << QByteArray("<?xml");
    QTest::newRow("PDF") << "a.Pdf"
                         << "a.Pdf" << QByteArray("%PDF");
    QTest::newRow("no ending") << "a"
                               << "a.bmp" << QByteArray("BM");
    QTest::newRow("another ending") << "a.dat"
                                    << "a.dat.bmp" << QByteArray("BM");
}

void TestOutput::formatByEnding() {
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    const InFolder in(dir.path());
    Bench b;
    // Running RS_start with the recorder as both drawing target and recording gives the vector
    // writers drawing commands to save, not just a bitmap.
    PictureRecorder recorder(b.surf);
    b.ctx.drawOn = &recorder;
    b.ctx.recording = &recorder;
    // acceptDefaults answers the dialogs the simulation command opens, so it runs with its default
    // inputs.
    b.host.dialog = test::acceptDefaults;
    execute(b.ctx, *findCommand(QStringLiteral("RS_start")));
    b.host.answer = saveAs(typed);
    M_save_Click(b.ctx);
    QCOMPARE(b.host.messages.size(), 1); // the prompt; nothing failed
    const QByteArray bytes = fileBytes(dir.filePath(written));
    QVERIFY2(bytes.startsWith(start), bytes.left(16).constData());
    // Exactly one file is left in the folder, so a name given another ending is not also written
    // under the name as typed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    // Raster files are checked pixel for pixel; vector files must carry their text as text, a font
    // entry in PDF or a text element in SVG.
    if (start == "BM" || start.endsWith("PNG")) {
        QImage saved;
        QVERIFY(saved.loadFromData(bytes));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), b.surf.image());
    } else {
        // Text stays text in a vector file.
        QVERIFY(bytes.contains(start == "%PDF" ? QByteArray("/Font") : QByteArray("<text")));
    }
}

void TestOutput::vectorSaveTakesTheTheme() {
    QTemporaryDir dir;
    const InFolder in(dir.path());
    Bench b;
    // With the light theme the surface has a white background, which the saved SVG must reproduce.
    b.surf.setTheme(Theme::Light);
    PictureRecorder recorder(b.surf);
    b.ctx.drawOn = &recorder;
    b.ctx.recording = &recorder;
    b.host.dialog = test::acceptDefaults;
    execute(b.ctx, *findCommand(QStringLiteral("RS_start")));
    b.host.answer = saveAs(QStringLiteral("light.svg"));
    M_save_Click(b.ctx);
    // The file drawn again is the picture shown on white, but for the
    // smoothing of its text.
    QSvgRenderer svg(fileBytes(dir.filePath(QStringLiteral("light.svg"))));
    QVERIFY(svg.isValid());
    const QImage& shown = b.surf.image();
    QImage back(shown.size(), QImage::Format_RGB32);
    // The canvas starts red, so any area the SVG leaves unpainted stays red and cannot pass for
    // the white background.
    back.fill(Qt::red);
    {
        QPainter p(&back);
        // Antialiasing is off so edges are drawn as hard pixels, closer to the surface, which is
        // drawn without smoothing.
        p.setRenderHint(QPainter::Antialiasing, false);
        svg.render(&p);
    }
    // The bottom-left corner lies outside the drawing, so white there in both images shows the
    // background itself was saved.
    QCOMPARE(shown.pixel(0, shown.height() - 1), qRgb(255, 255, 255));
    QCOMPARE(back.pixel(0, shown.height() - 1), qRgb(255, 255, 255));
    qsizetype same = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            same += back.pixel(x, y) == shown.pixel(x, y);
    // (The small picture is mostly its text.)
    QVERIFY2(same > shown.width() * shown.height() * 9 / 10, qPrintable(QString::number(same)));
}

void TestOutput::nameFollowsLastSimulationThroughTable() {
    QTemporaryDir dir;
    const InFolder in(dir.path());
    Bench b;
    b.host.dialog = test::acceptDefaults;
    // Before any simulation: simKind 0 in Z+ mode.
    QStringList proposed;
    // Each save cancels with Command2 so nothing is written, and then clears the answer so later
    // commands' dialogs are not answered by it.
    auto save = [&] {
        b.host.answer = [&](DialogModel& m) {
            proposed << m.text(QStringLiteral("Text1"));
            m.press(QStringLiteral("Command2"), nullptr);
        };
        execute(b.ctx, *findCommand(QStringLiteral("M_save")));
        b.host.answer = nullptr;
    };
    save();
    execute(b.ctx, *findCommand(QStringLiteral("SpinDis")));
    save();
    // Commands that draw nothing leave the name as it was.
    b.host.answer = [](DialogModel& m) { m.press(QStringLiteral("cmdCancel"), nullptr); };
    execute(b.ctx, *findCommand(QStringLiteral("Option")));
    execute(b.ctx, *findCommand(QStringLiteral("ScaleChange")));
    execute(b.ctx, *findCommand(QStringLiteral("Xminus")));
    save();
    b.st.simKind = SimKind::CoulombRestAndMove;
    save();
    execute(b.ctx, *findCommand(QStringLiteral("ZPlus")));
    save();
    // Traced: simKind 0 under Z+ gives coulm00z; SpinDis gives spindist; Option, ScaleChange and
    // Xminus leave it, since the axis only names Coulomb pictures; CoulombRestAndMove under X-
    // gives coulm02x; ZPlus then gives coulm02z.
    QCOMPARE(proposed, QStringList({"coulm00z.bmp", "spindist.bmp", "spindist.bmp", "coulm02x.bmp",
                                    "coulm02z.bmp"}));
}

void TestOutput::saveCancelAndClose_data() {
    // Both ways of leaving, the Cancel button and the window's close control, must leave the files
    // and savePath untouched.
    QTest::addColumn<bool>("close");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close control") << true;
}

void TestOutput::saveCancelAndClose() {
    QFETCH(bool, close);
    QTemporaryDir dir;
    const InFolder in(dir.path());
    Bench b;
    b.st.simKind = SimKind::RestSource;
    // An earlier save: closing must not write there again.
    const QString earlier = dir.filePath(QStringLiteral("earlier.bmp"));
    b.host.answer = saveAs(QStringLiteral("earlier.bmp"));
    M_save_Click(b.ctx);
    const QByteArray before = fileBytes(earlier);
    QVERIFY(!before.isEmpty());
    // The surface is cleared after the first save, so rewriting earlier.bmp now would change its
    // bytes and fail the comparison below.
    b.surf.clear();

    b.host.messages.clear();
    b.host.answer = [close](DialogModel& m) {
        m.setText(QStringLiteral("Text1"), QStringLiteral("other.bmp"));
        if (close)
            m.close();
        else
            QCOMPARE(m.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    };
    M_save_Click(b.ctx);
    // savePath is emptied even though the earlier save had set it.
    QCOMPARE(b.st.savePath, QString());
    QCOMPARE(fileBytes(earlier), before);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("other.bmp"))));
    QCOMPARE(b.host.messages.size(), 1); // the prompt only
}

// Every list of the formats (the chooser's patterns, the endings of
// messages, --help's --out line, the default ending, the writers) is read
// from the table: a row is all a new format needs.
void TestOutput::formatTableIsWhatEveryListSays() {
    // At least two rows are needed for pictureEndings to have both a comma list and an "or" before
    // the last ending.
    const auto rows = pictureFormats();
    QVERIFY(rows.size() >= 2);
    QStringList patterns, endings;
    for (const PictureFormatRow& f : rows) {
        const QString ending = QLatin1String(f.ending);
        // Table endings are stored lower case with their leading dot; the lookups below try the
        // upper-case spelling to show matching ignores case.
        QVERIFY2(ending.startsWith(QLatin1Char('.')) && ending == ending.toLower(), f.ending);
        patterns << QLatin1Char('*') + ending;
        endings << ending;
        // Either ending spelling finds the row, in any letter case.
        QCOMPARE(pictureFormatOf(QStringLiteral("a") + ending.toUpper()), &f);
        // The same lookup is checked through both name types, QString and FileName.
        QCOMPARE(pictureFormatOf(FileName(QByteArray("a") + ending.toUpper().toLatin1())), &f);
        QCOMPARE(isVectorPicture(FileName(QByteArray("a") + f.ending)), f.vector());
        QCOMPARE(withPictureEnding(QStringLiteral("a") + ending), QStringLiteral("a") + ending);
        // Each has its writer and its line in the manual.
        if (f.vector())
            QVERIFY2(f.vectorBytes, f.ending);
        else
            QVERIFY2(QImageWriter::supportedImageFormats().contains(f.imageFormat), f.ending);
        QVERIFY2(qstrlen(f.manual) > 0, f.ending);
        QVERIFY2(outOptionHelp().contains(ending), f.ending);
        QVERIFY2(pictureFormatList().contains(ending + QLatin1Char('\t') +
                                              QString::fromUtf8(f.manual) + QLatin1Char('\n')),
                 f.ending);
    }
    QCOMPARE(picturePatterns(), patterns);
    // The chooser's patterns begin with the picture patterns in table order; mid allows it to list
    // further patterns after them.
    QCOMPARE(FormfileModel::patterns().mid(0, patterns.size()), patterns);
    // With endings .bmp, .png and .svg this would read ".bmp, .png or .svg": all but the last
    // joined by commas, then "or" and the last.
    QCOMPARE(pictureEndings(), endings.mid(0, endings.size() - 1).join(QStringLiteral(", ")) +
                                   QStringLiteral(" or ") + endings.last());
    QCOMPARE(withPictureEnding(QStringLiteral("a.dat")),
             QStringLiteral("a.dat") + QLatin1String(defaultPictureFormat().ending));
    QCOMPARE(&defaultPictureFormat(), &rows.front());
    QVERIFY(!pictureFormatOf(QStringLiteral("a.gif")));
    QVERIFY(!pictureFormatOf(FileName(QByteArrayLiteral("a.bmp.txt"))));
}

void TestOutput::failedWrites_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    // Two failures the chooser cannot foresee: the name is a pipe, or the folder cannot be
    // written.
    QTest::newRow("a pipe") << "pipe.bmp"
                            << "fifo";
    QTest::newRow("a read-only folder") << "ro/a.bmp"
                                        << "readonly";
}

void TestOutput::failedWrites() {
    // Failures the chooser cannot see: the write itself is refused, the user
    // is told why, and nothing takes the place of what was there.
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const InFolder in(dir.path());
    const QString target = dir.filePath(name);
    // mkfifo makes a named pipe with owner read and write; it exists, so the save asks to replace
    // it.
    if (kind == QLatin1String("fifo")) QCOMPARE(::mkfifo(qPrintable(target), 0600), 0);
    if (kind == QLatin1String("readonly")) {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ro")));
        QFile::setPermissions(dir.filePath(QStringLiteral("ro")),
                              QFile::ReadOwner | QFile::ExeOwner);
        // A user who can write to a folder without write permission, such as root, would succeed,
        // so the case is skipped.
        if (QFileInfo(dir.filePath(QStringLiteral("ro"))).isWritable())
            QSKIP("running as a user that may write anywhere");
    }
    Bench b;
    // Yes is answered to the replace question so the save goes on to attempt the write.
    b.host.yesAnswer = true; // replace the pipe
    b.host.answer = saveAs(name);
    M_save_Click(b.ctx);
    // Two messages are expected: the prompt and then the failure report.
    QCOMPARE(b.host.messages.size(), 2);
    const QString report = b.host.messages[1];
    QVERIFY2(report.contains(b.st.savePath), qPrintable(report));
    const QStringList lines = report.split(QLatin1Char('\n'));
    // The report has three lines, the path among them, and the third line must give a reason.
    QCOMPARE(lines.size(), 3);
    QVERIFY2(!lines[2].trimmed().isEmpty(), "no reason given");
    const QFileInfo after(target);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(after.exists() && !after.isFile() && !after.isDir());
        QVERIFY(report.contains(QStringLiteral("not a regular file")));
    }
    if (kind == QLatin1String("readonly")) QVERIFY(!after.exists());
    // The System filter makes the listing include the pipe, which is then removed; anything else
    // left would be a partial or temporary file.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    left.removeAll(QStringLiteral("pipe.bmp"));
    QCOMPARE(left, QStringList());
}

void TestOutput::refusedInTheChooser_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // Reasons with %1 are filled in by the test with the folder it expects to be named, absolute
    // for a relative name.
    QTest::newRow("no such folder") << "missing/a.bmp"
                                    << "The folder %1 does not exist.";
    QTest::newRow("absolute, no such folder") << "/proc/nosuch/x.bmp"
                                              << "The folder /proc/nosuch does not exist.";
    QTest::newRow("no name") << ""
                             << "Type a file name.";
    QTest::newRow("a folder by that name") << "sub.bmp"
                                           << "%1 is a folder.";
    // It would have been written as the hidden file "sub.bmp/.bmp".
    QTest::newRow("a folder's name ending in /") << "sub.bmp/"
                                                 << "Type a file name.";
    QTest::newRow("the working folder") << "./"
                                        << "Type a file name.";
    QTest::newRow("the folder above") << ".."
                                      << "Type a file name.";
}

void TestOutput::noFilePartInAnyChooser_data() {
    QTest::addColumn<int>("use");
    QTest::addColumn<QString>("name");
    // The same check is run through each file use, so the refusal does not depend on which command
    // opened the chooser.
    QTest::newRow("picture") << int(FileUse::SavePicture) << "sub/";
    QTest::newRow("data to save") << int(FileUse::SaveData) << "sub/";
    QTest::newRow("data to read") << int(FileUse::ReadData) << "sub/";
    QTest::newRow("data to read, a folder's dot") << int(FileUse::ReadData) << "sub/.";
}

void TestOutput::noFilePartInAnyChooser() {
    // Every chooser refuses a name that names no file, and stays open.
    QFETCH(int, use);
    QFETCH(QString, name);
    QTemporaryDir dir;
    const InFolder in(dir.path());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    Bench b;
    QString refusal;
    DialogModel::Outcome outcome = DialogModel::Outcome::Close;
    b.host.answer = [&](DialogModel& m) {
        // OK is pressed with the name, the outcome and refusal are recorded, and then Command2
        // cancels so chooseFile returns.
        m.setText(QStringLiteral("Text1"), name);
        outcome = m.press(QStringLiteral("Command1"), &refusal);
        m.press(QStringLiteral("Command2"), nullptr);
    };
    // chooseFile returns an empty string when the chooser is cancelled; test01.dat is only the
    // name it proposes.
    QCOMPARE(chooseFile(b.ctx, FileUse(use), QStringLiteral("test01.dat")), QString());
    QCOMPARE(outcome, DialogModel::Outcome::Refused);
    QCOMPARE(refusal, QStringLiteral("Type a file name."));
    // Hidden files are listed too, since a write of "sub/" could have produced a file named only
    // by an ending.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden),
             QStringList());
}

void TestOutput::refusedInTheChooser() {
    // The chooser stays open saying why, and nothing is written.
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const InFolder in(dir.path());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub.bmp")));
    Bench b;
    QString refusal, focus;
    DialogModel::Outcome outcome = DialogModel::Outcome::Close;
    b.host.answer = [&](DialogModel& m) {
        m.setText(QStringLiteral("Text1"), name);
        outcome = m.press(QStringLiteral("Command1"), &refusal);
        // After a refusal the focus must be back in the name box so the user can type again.
        focus = m.focus();
    };
    M_save_Click(b.ctx);
    QCOMPARE(outcome, DialogModel::Outcome::Refused);
    // The expected folder: none for the absolute case, whose reason is already complete; the
    // missing subfolder for a relative path; the typed name itself for the folder named sub.bmp.
    const QString where = name.startsWith(QLatin1Char('/')) ? QString()
                          : name.contains(QLatin1Char('/'))
                              ? dir.filePath(QStringLiteral("missing"))
                              : dir.filePath(name);
    QCOMPARE(refusal, reason.contains(QStringLiteral("%1")) ? reason.arg(where) : reason);
    QCOMPARE(focus, QStringLiteral("Text1"));
    QCOMPARE(b.st.savePath, QString());
    QCOMPARE(b.host.messages.size(), 1); // the prompt only
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

void TestOutput::existingFileAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the file and the chooser") << false;
    QTest::newRow("Yes replaces it") << true;
}

void TestOutput::existingFileAsksFirst() {
    QFETCH(bool, yes);
    QTemporaryDir dir;
    const InFolder in(dir.path());
    const QString target = dir.filePath(QStringLiteral("old.bmp"));
    // writeOptionsFile is used only to put arbitrary bytes under the name old.bmp, so the file
    // already exists and is plainly not a picture.
    test::writeOptionsFile(dir.path(), "not a picture", QStringLiteral("old.bmp"));
    Bench b;
    b.host.yesAnswer = yes;
    DialogModel::Outcome outcome = DialogModel::Outcome::Refused;
    // The refusal starts as a non-empty marker so the check below proves the press wrote an empty
    // string, rather than leaving it unset.
    QString refusal = QStringLiteral("unset");
    b.host.answer = [&](DialogModel& m) {
        m.setText(QStringLiteral("Text1"), QStringLiteral("old.bmp"));
        outcome = m.press(QStringLiteral("Command1"), &refusal);
    };
    M_save_Click(b.ctx);
    // The question names the file as typed, not its full path.
    QCOMPARE(b.host.questions, QStringList{QStringLiteral("old.bmp already exists. Replace it?")});
    if (!yes) {
        // No message: the chooser simply stays open.
        QCOMPARE(outcome, DialogModel::Outcome::Refused);
        QCOMPARE(refusal, QString());
        QCOMPARE(fileBytes(target), QByteArray("not a picture"));
        QCOMPARE(b.host.messages.size(), 1);
        return;
    }
    QCOMPARE(outcome, DialogModel::Outcome::Close);
    // After Yes, the old bytes are gone and the file is a bitmap of the surface.
    QImage saved(target, "BMP");
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), b.surf.image());
}

void TestOutput::namesAsTyped() {
    // An absolute name is used as it is; a name with a folder part goes
    // below the chosen folder.
    QTemporaryDir dir, other;
    const InFolder in(dir.path());
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    Bench b;
    // A relative name with a folder part lands in that subfolder of the working folder.
    b.host.answer = saveAs(QStringLiteral("sub/rel.bmp"));
    M_save_Click(b.ctx);
    QVERIFY(fileBytes(dir.filePath(QStringLiteral("sub/rel.bmp"))).startsWith("BM"));
    // The absolute name goes to the other temporary folder, and its .png ending makes a PNG there.
    b.host.answer = saveAs(other.filePath(QStringLiteral("abs.png")));
    M_save_Click(b.ctx);
    QVERIFY(fileBytes(other.filePath(QStringLiteral("abs.png"))).startsWith("\x89PNG"));
    QCOMPARE(b.host.messages.size(), 2); // the two prompts
}

void TestOutput::folderRemembered() {
    // The next chooser, of any use, opens where the last one chose.
    QTemporaryDir dir, other;
    const InFolder in(dir.path());
    Bench b;
    b.host.answer = saveAs(other.filePath(QStringLiteral("a.bmp")));
    M_save_Click(b.ctx);
    QString opened;
    // The second chooser, for reading data, must open in the folder the save just used, whatever
    // the use of either.
    b.host.answer = [&](DialogModel& m) {
        opened = static_cast<FormfileModel&>(m).directory();
        QCOMPARE(m.text(QStringLiteral("Text1")), QStringLiteral("test01.dat"));
        m.press(QStringLiteral("Command2"), nullptr);
    };
    QCOMPARE(chooseFile(b.ctx, FileUse::ReadData, QStringLiteral("test01.dat")), QString());
    QCOMPARE(opened, QDir::toNativeSeparators(other.path()));
    // A remembered folder that is gone: the working folder again.
    b.host.textSettings[QStringLiteral("folder")] = other.filePath(QStringLiteral("gone"));
    chooseFile(b.ctx, FileUse::ReadData, QStringLiteral("test01.dat"));
    QCOMPARE(opened, QDir::toNativeSeparators(dir.path()));
}

void TestOutput::formfilePresets() {
    QTemporaryDir dir;
    const InFolder in(dir.path());
    State st;
    st.saveDrive = QStringLiteral("c:");
    st.saveDir = QStringLiteral("c:\\");
    st.saveName = QStringLiteral("spindist.bmp");
    // savePath is set to a marker to show that merely building the chooser leaves it unchanged.
    st.savePath = QStringLiteral("kept until OK or Cancel");
    FormfileModel m(st);
    const QString here = QDir::toNativeSeparators(dir.path());
    QCOMPARE(m.caption(), QStringLiteral("Save As"));
    QCOMPARE(m.directory(), here);
    QCOMPARE(m.text(QStringLiteral("Text1")), QStringLiteral("spindist.bmp"));
    // The name label repeats the name box's text after its caption.
    QCOMPARE(labelText(m, QStringLiteral("Label3")), QStringLiteral("File Name：spindist.bmp"));
    QCOMPARE(labelText(m, QStringLiteral("Label4")), here);
    QCOMPARE(labelText(m, QStringLiteral("Label1")), QStringLiteral("Drive："));
    QCOMPARE(labelText(m, QStringLiteral("Label2")), QStringLiteral("Directry："));
    QCOMPARE(st.savePath, QStringLiteral("kept until OK or Cancel"));
    // The drive list holds the file-system roots; the working folder's is chosen.
    const QStringList drives = m.items(QStringLiteral("Drive1"));
    // The drive list holds the native root, and the selected entry is the root of the working
    // folder.
    QVERIFY(drives.contains(QDir::toNativeSeparators(QDir::rootPath())));
    QCOMPARE(drives.value(m.choice(QStringLiteral("Drive1"))),
             QDir::toNativeSeparators(QDir::rootPath()));
    // A preset folder that exists is used as it is.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("elsewhere")));
    // A saveDir naming an existing folder is shown as it is, not mapped to the working folder as
    // "c:\" is.
    st.saveDir = dir.filePath(QStringLiteral("elsewhere"));
    FormfileModel m2(st);
    QCOMPARE(m2.directory(), QDir::toNativeSeparators(st.saveDir));
}

void TestOutput::formfileLists() {
    QTemporaryDir dir;
    const InFolder in(dir.path());
    for (const char* f :
         {"b.bmp", "A.BMP", "c.dat", "d.png", "e.txt", "bmp", ".hidden.bmp", "f.SVG", "g.pdf"})
        test::writeOptionsFile(dir.path(), "x", QLatin1String(f));
    QDir(dir.path()).mkdir(QStringLiteral("folder.bmp"));
    QDir(dir.path()).mkdir(QStringLiteral("Zeta"));
    // pipe.dat has a data ending but is a pipe, and the folder folder.bmp has a picture ending;
    // neither belongs in a list of files only.
    QCOMPARE(::mkfifo(qPrintable(dir.filePath(QStringLiteral("pipe.dat"))), 0600), 0);
    State st;
    st.saveDrive = QStringLiteral("c:");
    st.saveDir = QStringLiteral("c:\\");
    FormfileModel m(st);
    // The picture formats and data files, files only, whatever the case.
    QCOMPARE(m.items(QStringLiteral("File1")),
             QStringList({"A.BMP", "b.bmp", "c.dat", "d.png", "f.SVG", "g.pdf"}));
    // -1 means no file is selected when the chooser opens.
    QCOMPARE(m.choice(QStringLiteral("File1")), -1);
    // The folder list: the path from the root down, then the subfolders.
    const QStringList dirs = m.items(QStringLiteral("Dir1"));
    const int current = m.choice(QStringLiteral("Dir1"));
    QCOMPARE(dirs.first(), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(dirs[current].trimmed(), QFileInfo(dir.path()).fileName());
    QCOMPARE(dirs.mid(current + 1).replaceInStrings(QStringLiteral(" "), QString()),
             QStringList({"folder.bmp", "Zeta"}));
    // Each step down the path stands further in; subfolders one step more.
    for (int i = 0; i < dirs.size(); ++i) {
        // Rows up to the current folder are its ancestors, indented two blanks per level; every
        // subfolder sits one level below the current one. E.g. with the current folder at row 3,
        // its subfolders start with 8 blanks.
        const int depth = std::min(i, current + 1);
        QVERIFY(dirs[i].startsWith(QString(depth * 2, QLatin1Char(' '))));
        QVERIFY(!dirs[i].startsWith(QString(depth * 2 + 1, QLatin1Char(' '))));
    }

    // Clicking a file copies its name into the name box and the label.
    m.choose(QStringLiteral("File1"), 1);
    QCOMPARE(m.text(QStringLiteral("Text1")), QStringLiteral("b.bmp"));
    QCOMPARE(labelText(m, QStringLiteral("Label3")), QStringLiteral("File Name：b.bmp"));
    m.setText(QStringLiteral("Text1"), QStringLiteral("typed"));
    QCOMPARE(labelText(m, QStringLiteral("Label3")), QStringLiteral("File Name：typed"));
}

void TestOutput::formfileNavigation() {
    QTemporaryDir dir;
    const InFolder in(dir.path());
    QDir(dir.path()).mkpath(QStringLiteral("sub/deeper"));
    test::writeOptionsFile(dir.filePath(QStringLiteral("sub")), "x", QStringLiteral("in.dat"));
    State st;
    st.saveDrive = QStringLiteral("c:");
    st.saveDir = QStringLiteral("c:\\");
    st.saveName = QStringLiteral("a.bmp");
    FormfileModel m(st);
    // The sub row must come after the current folder's row, that is among its subfolders.
    const int sub = dirRow(m, QStringLiteral("sub"));
    QVERIFY(sub > m.choice(QStringLiteral("Dir1")));
    m.choose(QStringLiteral("Dir1"), sub);
    const QString subPath = QDir::toNativeSeparators(dir.filePath(QStringLiteral("sub")));
    QCOMPARE(m.directory(), subPath);
    // Once the user moves to another folder, the caption changes from "Save As" to show that
    // folder's path.
    QCOMPARE(m.caption(), QStringLiteral("Save File Path：") + subPath);
    QCOMPARE(labelText(m, QStringLiteral("Label4")), subPath);
    QCOMPARE(m.files(), QStringList{QStringLiteral("in.dat")});
    // Committing sets savePath to the folder joined to the name.
    m.press(QStringLiteral("Command1"), nullptr);
    QCOMPARE(st.savePath, subPath + QDir::separator() + QStringLiteral("a.bmp"));

    // Up to the root: one separator between the root and the name.
    m.choose(QStringLiteral("Dir1"), 0);
    QCOMPARE(m.directory(), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(m.caption(), QStringLiteral("Save File Path：") + m.directory());
    m.press(QStringLiteral("Command1"), nullptr);
    // At the root the root's own separator is kept and no second one is added before the name.
    QCOMPARE(st.savePath, QDir::toNativeSeparators(QDir::rootPath()) + QStringLiteral("a.bmp"));

    // Choosing the working folder's drive goes back to the working folder.
    m.choose(QStringLiteral("Drive1"), m.choice(QStringLiteral("Drive1")));
    QCOMPARE(m.directory(), QDir::toNativeSeparators(dir.path()));
    QCOMPARE(m.caption(), QStringLiteral("Save File Path：") + m.directory());
    // Choices outside the lists change nothing.
    m.choose(QStringLiteral("Dir1"), 9999);
    m.choose(QStringLiteral("File1"), -1);
    QCOMPARE(m.directory(), QDir::toNativeSeparators(dir.path()));
    QCOMPARE(m.text(QStringLiteral("Text1")), QStringLiteral("a.bmp"));
}

void TestOutput::joinPath_data() {
    QTest::addColumn<QString>("dir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    const QString s = QDir::separator();
    const QString root = QDir::toNativeSeparators(QDir::rootPath());
    // A separator is added between the folder and the name only when the folder does not already
    // end in one; an empty name still leaves the trailing separator.
    QTest::newRow("root") << root << "a.bmp" << root + "a.bmp";
    QTest::newRow("folder") << root + "tmp" + s + "x"
                            << "a.bmp" << root + "tmp" + s + "x" + s + "a.bmp";
    QTest::newRow("folder ending in a separator")
        << root + "tmp" + s << "a.bmp" << root + "tmp" + s + "a.bmp";
    QTest::newRow("empty name") << root + "tmp"
                                << "" << root + "tmp" + s;
}

void TestOutput::joinPath() {
    QFETCH(QString, dir);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(FormfileModel::joinPath(dir, name), path);
}

void TestOutput::copy() {
    Bench b;
    // Saying no at the confirmation leaves the clipboard empty; the question is asked with its own
    // title and an exclamation icon.
    b.host.confirmAnswer = false;
    M_copy_Click(b.ctx);
    QCOMPARE(b.host.messages, QStringList{QStringLiteral("Copy Window Image to Clip-Board?")});
    QCOMPARE(b.host.titles, QStringList{QStringLiteral("Certifying")});
    QCOMPARE(b.host.icons, QList<CommandHost::Icon>{CommandHost::Icon::Exclamation});
    QVERIFY(b.host.clipboard.isEmpty());

    b.host.confirmAnswer = true;
    M_copy_Click(b.ctx);
    QCOMPARE(b.host.clipboard.size(), 1);
    // After yes, the clipboard holds exactly the surface image, and there have been two
    // confirmations.
    QCOMPARE(b.host.clipboard[0], b.surf.image());
    QCOMPARE(b.host.messages.size(), 2);

    // A clip board that cannot be reached is reported.
    b.host.desktopWorks = false;
    M_copy_Click(b.ctx);
    QCOMPARE(b.host.messages.last(), clipboardFailedText());
}

void TestOutput::print() {
    Bench b;
    // Printing asks nothing first; the surface image goes straight to the host.
    ImagePrint_Click(b.ctx);
    QCOMPARE(b.host.printed.size(), 1);
    QCOMPARE(b.host.printed[0], b.surf.image());
    QVERIFY(b.host.messages.isEmpty());

    // When printing fails, a message is shown with the program's title and no icon.
    b.host.desktopWorks = false;
    ImagePrint_Click(b.ctx);
    QCOMPARE(b.host.messages,
             QStringList{QStringLiteral("Can not print. Perhaps printer not ready.")});
    QCOMPARE(b.host.titles, QStringList{kAppTitle});
    QCOMPARE(b.host.icons, QList<CommandHost::Icon>{CommandHost::Icon::None});
    // The picture is as it was.
    QCOMPARE(b.host.printed[1], b.host.printed[0]);
}

void TestOutput::scaleOpensModeless() {
    Bench b;
    // ScaleChange opens the scale window without blocking: it is recorded among the modeless
    // dialogs, and the modal count stays zero.
    execute(b.ctx, *findCommand(QStringLiteral("ScaleChange")));
    QCOMPARE(b.host.modeless.size(), size_t(1));
    QCOMPARE(b.host.dialogs, 0); // nothing modal
    DialogModel& m = *b.host.modeless[0];
    QCOMPARE(m.name(), QStringLiteral("FormScale"));
    QCOMPARE(m.caption(), QStringLiteral("Graphic Scale Setting"));
    // The boxes open with 12.5 and 7.8 centimetres, and the ratio box unticked.
    QCOMPARE(m.text(QStringLiteral("Text1")), QStringLiteral("12.5"));
    QCOMPARE(m.text(QStringLiteral("Text2")), QStringLiteral("7.8"));
    QVERIFY(!m.checked(QStringLiteral("chkRatio")));
    QCOMPARE(labelText(m, QStringLiteral("chkRatio")),
             QStringLiteral("Holds the ratio of width/height. as 1.6"));
    QCOMPARE(labelText(m, QStringLiteral("Label4")), QStringLiteral("(cm)  X"));
}

void TestOutput::ratioHandlers_data() {
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    // "tick" and "untick" change the ratio box instead of leaving a text box.
    QTest::addColumn<QString>("leaves"); // the box that loses the focus, or "tick"
    QTest::addColumn<QString>("widthAfter");
    QTest::addColumn<QString>("heightAfter");
    // With the ratio held, the other box is recomputed with 1.6: 12.5 / 1.6 gives " 7.8125", 1 /
    // 1.6 gives " .625", 5 * 1.6 gives " 8". Non-negative values get a leading blank and no zero
    // before the point, negative ones do not, as in "-8"; text that is not a number counts as 0.
    QTest::newRow("tick with the default width") << false << "12.5"
                                                 << "7.8"
                                                 << "tick"
                                                 << "12.5"
                                                 << " 7.8125";
    QTest::newRow("width 1") << true << "1"
                             << "7.8"
                             << "Text1"
                             << "1"
                             << " .625";
    QTest::newRow("width 16") << true << "16"
                              << "7.8"
                              << "Text1"
                              << "16"
                              << " 10";
    QTest::newRow("height 5") << true << "12.5"
                              << "5"
                              << "Text2"
                              << " 8"
                              << "5";
    QTest::newRow("width not a number") << true << "abc"
                                        << "7.8"
                                        << "Text1"
                                        << "abc"
                                        << " 0";
    QTest::newRow("negative height") << true << "12.5"
                                     << "-5"
                                     << "Text2"
                                     << "-8"
                                     << "-5";
    // Unticked, leaving a box changes nothing, and unticking changes nothing either.
    QTest::newRow("unticked width") << false << "16"
                                    << "7.8"
                                    << "Text1"
                                    << "16"
                                    << "7.8";
    QTest::newRow("unticked height") << false << "12.5"
                                     << "5"
                                     << "Text2"
                                     << "12.5"
                                     << "5";
    QTest::newRow("untick") << true << "16"
                            << "7.8"
                            << "untick"
                            << "16"
                            << "7.8";
}

void TestOutput::ratioHandlers() {
    QFETCH(bool, ticked);
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, leaves);
    QFETCH(QString, widthAfter);
    QFETCH(QString, heightAfter);
    Bench b;
    FormScaleModel m(b.ctx);
    if (ticked) {
        // Ticking already sets the height from the default width; the values set next then replace
        // both boxes.
        m.setChecked(QStringLiteral("chkRatio"), true);
        QCOMPARE(m.text(QStringLiteral("Text2")), QStringLiteral(" 7.8125"));
    }
    m.setText(QStringLiteral("Text1"), width);
    m.setText(QStringLiteral("Text2"), height);
    if (leaves == QLatin1String("tick"))
        m.setChecked(QStringLiteral("chkRatio"), true);
    else if (leaves == QLatin1String("untick"))
        m.setChecked(QStringLiteral("chkRatio"), false);
    else
        m.lostFocus(leaves);
    QCOMPARE(m.text(QStringLiteral("Text1")), widthAfter);
    QCOMPARE(m.text(QStringLiteral("Text2")), heightAfter);
}

// The outer size is 90 + 567 × width by 840 + 567 × height, e.g. 12.5 and 7.8 give 7177.5 by
// 5262.6; text that is not a number counts as 0, leaving 90 by 840. The font is 8 points up to
// 14.9 cm wide and 9 from 15 cm.
void TestOutput::scaleOk_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<float>("outerWidth");
    QTest::addColumn<float>("outerHeight");
    QTest::addColumn<double>("points");
    QTest::newRow("defaults") << "12.5"
                              << "7.8" << 7177.5f << 5262.6f << 8.0;
    QTest::newRow("14.9 cm") << "14.9"
                             << "9.3" << float(90 + 567 * 14.9) << float(840 + 567 * 9.3) << 8.0;
    QTest::newRow("15 cm") << "15"
                           << "9.375" << 8595.0f << float(840 + 567 * 9.375) << 9.0;
    QTest::newRow("16 cm") << " 16"
                           << " 10" << 9162.0f << 6510.0f << 9.0;
    QTest::newRow("not numbers") << "wide"
                                 << "" << 90.0f << 840.0f << 8.0;
}

void TestOutput::scaleOk() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(float, outerWidth);
    QFETCH(float, outerHeight);
    QFETCH(double, points);
    Bench b;
    FormScaleModel m(b.ctx);
    m.setText(QStringLiteral("Text1"), width);
    m.setText(QStringLiteral("Text2"), height);
    QCOMPARE(m.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(b.host.outerSizes.size(), 1);
    QCOMPARE(float(b.host.outerSizes[0].width()), outerWidth);
    QCOMPARE(float(b.host.outerSizes[0].height()), outerHeight);
    // graphWidth and graphHeight take the leading number of each box, so " 16" reads as 16.
    QCOMPARE(b.st.graphWidth, numfmt::leadingNumber(width));
    QCOMPARE(b.st.graphHeight, numfmt::leadingNumber(height));
    // The font the surface gets must match surfaceFont at the chosen points and the bench's 96
    // dpi.
    QCOMPARE(b.surf.font().pixelSize(), surfaceFont(points, 96).pixelSize());
    QCOMPARE(FormScaleModel::fontPointSize(b.st.graphWidth), points);
}

void TestOutput::scaleOkDuringRunDoesNothing() {
    Bench b;
    FormScaleModel m(b.ctx);
    m.setText(QStringLiteral("Text1"), QStringLiteral("16"));
    const int pixels = b.surf.font().pixelSize();
    // While a command is running, OK does nothing and the window stays; once it ends, the same
    // press applies the size and closes.
    b.run.beginCommand();
    QCOMPARE(m.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Stay);
    QVERIFY(b.host.outerSizes.isEmpty());
    QCOMPARE(b.st.graphWidth, 0.0);
    QCOMPARE(b.surf.font().pixelSize(), pixels);
    b.run.endCommand();
    QCOMPARE(m.press(QStringLiteral("Command1"), nullptr), DialogModel::Outcome::Close);
    QCOMPARE(b.host.outerSizes.size(), 1);
}

void TestOutput::scaleCancelAndClose() {
    Bench b;
    b.st.graphWidth = 3;
    const int pixels = b.surf.font().pixelSize();
    FormScaleModel m(b.ctx);
    m.setText(QStringLiteral("Text1"), QStringLiteral("20"));
    // Neither Cancel nor the close control applies the typed width: graphWidth keeps its 3, and
    // the font and outer size are unchanged.
    QCOMPARE(m.press(QStringLiteral("Command2"), nullptr), DialogModel::Outcome::Close);
    FormScaleModel m2(b.ctx);
    m2.setText(QStringLiteral("Text1"), QStringLiteral("20"));
    m2.close();
    QVERIFY(b.host.outerSizes.isEmpty());
    QCOMPARE(b.st.graphWidth, 3.0);
    QCOMPARE(b.surf.font().pixelSize(), pixels);
}

void TestOutput::outerSizeKeptUsable_data() {
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<QSize>("size");
    const QSize screen(1280, 1024);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Twips become pixels at 1440 per inch: 9162 × 96 / 1440 = 610.8, giving 611, and 6510 gives
    // 434; at 120 dpi, 763.5 and 542.5 round up to 764 by 543.
    QTest::newRow("16 x 10 cm") << 9162.0 << 6510.0 << 96.0 << QSize(611, 434);
    QTest::newRow("defaults") << 7177.5 << 5262.6 << 96.0 << QSize(479, 351);
    QTest::newRow("at 120 dpi") << 9162.0 << 6510.0 << 120.0 << QSize(764, 543);
    // Sizes below 240 by 160 at 96 dpi, negative ones and NaN give that minimum; larger sizes and
    // infinity are held to the screen.
    QTest::newRow("0 cm") << 90.0 << 840.0 << 96.0 << QSize(240, 160);
    QTest::newRow("negative") << -5000.0 << -1.0 << 96.0 << QSize(240, 160);
    QTest::newRow("larger than the screen") << 1e6 << 1e7 << 96.0 << screen;
    QTest::newRow("infinite") << inf << inf << 96.0 << screen;
    QTest::newRow("not a number") << nan << nan << 96.0 << QSize(240, 160);
    // The minimum scales with dpi, so at 192 dpi it is 480 by 320.
    QTest::newRow("minimum at 192 dpi") << 0.0 << 0.0 << 192.0 << QSize(480, 320);
}

void TestOutput::outerSizeKeptUsable() {
    QFETCH(double, w);
    QFETCH(double, h);
    QFETCH(double, dpi);
    QFETCH(QSize, size);
    QCOMPARE(outerSizeFromTwips(w, h, dpi, QSize(1280, 1024)), size);
    // A screen smaller than the minimum: the minimum wins.
    QCOMPARE(outerSizeFromTwips(1e6, 1e6, 96, QSize(100, 100)), QSize(240, 160));
}

void TestOutput::manualCandidates() {
    // Candidates are the manual beside the program, then share/tolvane under the parent folder,
    // then share/tolvane one folder higher; from /usr/bin the last one becomes /share/tolvane.
    QCOMPARE(
        tolvane::manualCandidates(QStringLiteral("/opt/tolvane/bin")),
        QStringList({"/opt/tolvane/bin/tolvaneman.htm", "/opt/tolvane/share/tolvane/tolvaneman.htm",
                     "/opt/share/tolvane/tolvaneman.htm"}));
    QCOMPARE(tolvane::manualCandidates(QStringLiteral("/usr/bin")),
             QStringList({"/usr/bin/tolvaneman.htm", "/usr/share/tolvane/tolvaneman.htm",
                          "/share/tolvane/tolvaneman.htm"}));
    // The installed window program finds the installed manual.
    QCOMPARE(tolvane::manualCandidates(QStringLiteral("/usr/libexec/tolvane")).last(),
             QStringLiteral("/usr/share/tolvane/tolvaneman.htm"));
}

void TestOutput::help_data() {
    QTest::addColumn<bool>("beside");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("opened"); // "beside", "installed" or none
    QTest::addColumn<bool>("browserMessage");
    QTest::addColumn<bool>("handlerWorks"); // the desktop's program for HTML
    // Columns: whether a manual exists beside the program or in the share folder, whether the
    // browser starts, which manual is expected to open, whether the browser-setting message is
    // shown, and whether the desktop's HTML program works.
    QTest::newRow("build tree") << true << false << true << "beside" << false << true;
    QTest::newRow("installed") << false << true << true << "installed" << false << true;
    QTest::newRow("both: beside first") << true << true << true << "beside" << false << true;
    QTest::newRow("browser fails") << true << false << false << "beside" << true << true;
    QTest::newRow("browser and desktop fail")
        << false << true << false << "installed" << true << false;
    QTest::newRow("no manual") << false << false << true << "" << false << true;
}

void TestOutput::help() {
    QFETCH(bool, beside);
    QFETCH(bool, installed);
    QFETCH(bool, starts);
    QFETCH(QString, opened);
    QFETCH(bool, browserMessage);
    QFETCH(bool, handlerWorks);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("bin"));
    QDir(dir.path()).mkpath(QStringLiteral("share/tolvane"));
    const QString besidePath = dir.filePath(QStringLiteral("bin/tolvaneman.htm"));
    const QString installedPath = dir.filePath(QStringLiteral("share/tolvane/tolvaneman.htm"));
    if (beside) test::writeOptionsFile(dir.filePath(QStringLiteral("bin")), "<html>", kManualName);
    if (installed)
        test::writeOptionsFile(dir.filePath(QStringLiteral("share/tolvane")), "<html>",
                               kManualName);
    Bench b;
    b.st.browserPath = QStringLiteral("/usr/bin/some-browser");
    // desktopWorks stands here for whether starting the browser succeeds.
    b.host.desktopWorks = starts;
    b.host.defaultHandlerWorks = handlerWorks;
    openManual(b.ctx, dir.filePath(QStringLiteral("bin")));
    // With no manual at all, nothing is started, and one message names both places searched and
    // the manual's file name.
    if (opened.isEmpty()) {
        QVERIFY(b.host.started.isEmpty());
        QCOMPARE(b.host.messages.size(), 1);
        QVERIFY(b.host.messages[0].contains(QDir::toNativeSeparators(besidePath)));
        QVERIFY(b.host.messages[0].contains(QDir::toNativeSeparators(installedPath)));
        QVERIFY(b.host.messages[0].contains(kManualName));
        return;
    }
    const QString manual = opened == QLatin1String("beside") ? besidePath : installedPath;
    const QStringList started = {QStringLiteral("/usr/bin/some-browser"),
                                 QDir::toNativeSeparators(manual)};
    // The browser is started once, with the program as set and the native path of the first manual
    // found; the host records the attempt even when it fails.
    QCOMPARE(b.host.started, QList<QStringList>{started});
    // After the browser's message, the desktop's own program opens it.
    QCOMPARE(b.host.openedWithDesktop, browserMessage ? QStringList{manual} : QStringList());
    QStringList said;
    if (browserMessage)
        said << QStringLiteral("Option Setting of Web browser will be missed. Please check it");
    if (browserMessage && !handlerWorks)
        said << QStringLiteral("The manual ") + QDir::toNativeSeparators(manual) +
                    QStringLiteral(" could not be opened with the desktop's program for web "
                                   "pages either.");
    QCOMPARE(b.host.messages, said);
}

void TestOutput::helpStartsBrowserAsItStands() {
    QTemporaryDir dir;
    test::writeOptionsFile(dir.path(), "<html>", kManualName);
    Bench b;
    // Blanks and commas stay in the program's name; nothing is split off.
    b.st.browserPath = QStringLiteral("/opt/My Browser, 2/run it --private");
    openManual(b.ctx, dir.path());
    QCOMPARE(b.host.started.size(), 1);
    QCOMPARE(b.host.started[0].size(), 2);
    QCOMPARE(b.host.started[0][0], QStringLiteral("/opt/My Browser, 2/run it --private"));
    // mnSim_Click looks beside this program and in its share folder.
    Bench c;
    // mnSim_Click searches from the test program's own folder, so the result depends on whether a
    // manual lies there: a message naming the first candidate, or one browser start.
    mnSim_Click(c.ctx);
    const QStringList where = tolvane::manualCandidates(QCoreApplication::applicationDirPath());
    if (!QFile::exists(where[0]) && !QFile::exists(where[1]))
        QVERIFY(c.host.messages.value(0).contains(QDir::toNativeSeparators(where[0])));
    else
        QCOMPARE(c.host.started.size(), 1);
}

void TestOutput::quit() {
    Bench b;
    // A command is running while quit is chosen, so quit must request that it stop.
    b.run.beginCommand();
    M_quit_Click(b.ctx);
    QCOMPARE(b.host.quits, 1);
    QVERIFY(b.run.stopRequested());
    // Quit leaves the options file alone.
    QTemporaryDir dir;
    const QString options = test::writeOptionsFile(dir.path());
    // The options file's bytes and modification time are kept, so the second quit, run through the
    // command table, must not rewrite it.
    const QDateTime written = QFileInfo(options).lastModified();
    b.host.options = options;
    execute(b.ctx, *findCommand(QStringLiteral("M_quit")));
    QCOMPARE(b.host.quits, 2);
    QCOMPARE(fileBytes(options), test::kDefaultOptions);
    QCOMPARE(QFileInfo(options).lastModified(), written);
}

QTEST_MAIN(TestOutput)
#include "tst_output.moc"
