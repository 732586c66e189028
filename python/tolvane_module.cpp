// The Python module `tolvane`: the pictures of tolvane-render as numpy
// arrays, drawn by the same scene, command and engine code, in memory.
#include "python/Drawing.h"

#include "app/CommandTable.h"
#include "core/FileRead.h"
#include "core/OrderedPool.h"
#include "core/Parameters.h"
#include "core/View.h"
#include "core/WindowGeometry.h"
#include "dialogs/Dialogs.h"
#include "output/ImageFile.h"
#include "surface/Surface.h"

#include <QThread>

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace pybind11::literals;

namespace tolvane::py_module {

namespace {

using py::Drawing;

// tolvane.Refused: a value the command refuses, with the program's message.
struct Refused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Shorthands between QString and the std::string that pybind11 converts to and from Python str;
// both directions go through UTF-8.
std::string s(const QString& text) {
    return text.toStdString();
}

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

// Raised as Python's own exception of that type with `text`.
[[noreturn]] void raise(PyObject* type, const QString& text) {
    // The message is set as the pending Python error, and throwing error_already_set lets pybind11
    // hand that same error to the caller unchanged.
    PyErr_SetString(type, text.toUtf8().constData());
    throw pybind11::error_already_set();
}

// The ident of Python's main thread, recorded by define() when the module is imported; SignalWatch
// compares the current thread against it. It is 0 until then.
unsigned long mainThread = 0;

void needApplication() {
    // ensureApplication returns an empty string when the application is ready and the reason
    // otherwise. That reason is raised as RuntimeError before anything draws or reads an options
    // file.
    if (const QString why = py::ensureApplication(); !why.isEmpty()) raise(PyExc_RuntimeError, why);
}

// A file name as the system opens it: the bytes of a str, bytes or path.
FileName fileName(const pybind11::object& path) {
    // os.fsencode turns a str or path-like object into bytes with the file system's encoding and
    // passes bytes through unchanged, so a name that is not valid UTF-8 still reaches FileName as
    // the same bytes.
    const auto bytes = pybind11::module_::import("os").attr("fsencode")(path).cast<std::string>();
    return FileName(QByteArray::fromStdString(bytes));
}

// A value as the text a scene holds: a number as Python writes it (so that
// it reads back the same), or a list's item. Anything else is refused with
// its name.
QString valueText(pybind11::handle v, const QString& name) {
    // bool is checked first because Python's bool is a subclass of int; without this check True
    // would pass as 1.
    if (PyBool_Check(v.ptr()))
        raise(PyExc_ValueError, QStringLiteral("%1 must be a number, not %2")
                                    .arg(name, q(pybind11::repr(v).cast<std::string>())));
    // A str is taken as given, so that a list's item can be named; addLine later refuses line
    // breaks and '#' in it.
    if (pybind11::isinstance<pybind11::str>(v)) return q(v.cast<std::string>());
    // Ints, and non-float objects with __index__ such as numpy's integer scalars, are written
    // through int(), so numpy.int64(5) becomes "5".
    if (PyLong_Check(v.ptr()) || (!PyFloat_Check(v.ptr()) && PyIndex_Check(v.ptr())))
        return q(pybind11::str(pybind11::int_(pybind11::reinterpret_borrow<pybind11::object>(v)))
                     .cast<std::string>());
    if (PyFloat_Check(v.ptr()) || pybind11::hasattr(v, "__float__")) {
        const double d = pybind11::float_(pybind11::reinterpret_borrow<pybind11::object>(v));
        // The 'r' mode gives the same shortest round-trip text as Python's repr, e.g. 0.1 becomes
        // "0.1" and not "0.10000000000000001". Python allocates the buffer, so it is freed with
        // PyMem_Free.
        char* text = PyOS_double_to_string(d, 'r', 0, 0, nullptr);
        const QString t = QString::fromLatin1(text);
        PyMem_Free(text);
        return t;
    }
    // Anything else, such as None or a list, ends here as a ValueError quoting its repr.
    raise(PyExc_ValueError, QStringLiteral("%1 must be a number, not %2")
                                .arg(name, q(pybind11::repr(v).cast<std::string>())));
}

// The qualified names of the rows, used to list the accepted names in TypeError messages.
QStringList namesOf(const std::vector<const Parameter*>& rows) {
    QStringList names;
    for (const Parameter* p : rows)
        names << p->qname();
    return names;
}

const Command& pictureOf(const std::string& command) {
    // findPicture gives null for a name that is not a picture command, and that case is raised as
    // ValueError.
    const Command* cmd = findPicture(q(command));
    if (!cmd)
        raise(
            PyExc_ValueError,
            QStringLiteral("unknown command '%1'; tolvane.commands() names them").arg(q(command)));
    return *cmd;
}

// A line of the scene text; what could start another line or a comment is
// refused, since it would be read as one.
void addLine(QString& text, const QString& name, const QString& value) {
    // Every line goes through this check, the fixed ones too. So axis="z\nseed = 3" is refused
    // instead of adding a second line to the scene text.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')) ||
        value.contains(QLatin1Char('#')))
        raise(PyExc_ValueError,
              QStringLiteral("%1 must be a number or a list's item, not \"%2\"").arg(name, value));
    // Each line has the form "name = value", e.g. "omega = 2.5".
    text += name + QStringLiteral(" = ") + value + QLatin1Char('\n');
}

// The values of one dialog, checked against the parameter table: an unknown
// name is a TypeError naming it, a value that does not fit a ValueError.
void addValues(QString& text, const Command& cmd, int phase, const pybind11::dict& values,
               const char* caller) {
    // Phase 0 is the first dialog and phase 1 the second. A command whose dialog in that slot is
    // DialogId::None has no rows, so any name given to it is a TypeError with an empty list of
    // names.
    const DialogId id = cmd.dialogs[size_t(phase)];
    const std::vector<const Parameter*> rows =
        id == DialogId::None ? std::vector<const Parameter*>() : parametersOf(paramHomeOf(id));
    for (const auto& [key, value] : values) {
        // Keys go through str(), so a key that is not a string is looked up by its str text.
        const QString name = q(pybind11::str(key).cast<std::string>());
        const Parameter* row =
            id == DialogId::None ? nullptr : findParameter(paramHomeOf(id), name);
        if (!row)
            raise(PyExc_TypeError,
                  QStringLiteral("%1() got an unexpected value '%2' for %3%4; its values are: %5")
                      .arg(QLatin1String(caller), name, QLatin1String(cmd.render),
                           phase ? QStringLiteral("'s second dialog") : QString(),
                           namesOf(rows).join(QStringLiteral(", "))));
        // The value's text is checked against the row's own rules before it is written.
        // valueRefusal returns an empty string when the value fits, and the refusal text
        // otherwise, which becomes the ValueError.
        const QString t = valueText(value, name);
        if (const QString why = valueRefusal(*row, t); !why.isEmpty()) raise(PyExc_ValueError, why);
        // Second-dialog values carry the "second." prefix, e.g. "second.omega = 3".
        addLine(text, (phase ? QStringLiteral("second.") : QString()) + name, t);
    }
}

// The keyword arguments that draw(), Scene() and sweep() share. Most are kept as Python objects so
// that buildScene can check their types itself and word its own errors.
struct SceneArgs {
    pybind11::object size, seed, second, options, velocity;
    std::string axis;
    bool mono = false;
    pybind11::object zoom;
    std::string theme;
};

// The scene of draw()'s arguments, made as a scene file would be read: the
// scene format's own checks hold them.
Scene buildScene(const std::string& command, const SceneArgs& a, const pybind11::dict& values,
                 const char* caller) {
    // The text is built line by line, starting with "format = 1" and the command, and then parsed
    // by parseScene, so a value's range and form are judged as they would be in a saved scene
    // file.
    const Command& cmd = pictureOf(command);
    QString text = QStringLiteral("format = 1\n");
    addLine(text, QStringLiteral("command"), QLatin1String(cmd.render));
    addValues(text, cmd, 0, values, caller);
    // None means not given. Otherwise it must be a dict of values or the string "cancelled", and a
    // one-dialog command refuses it as TypeError.
    if (!a.second.is_none()) {
        if (!cmd.twoPhase())
            raise(PyExc_TypeError,
                  QStringLiteral("%1 has no second dialog").arg(QLatin1String(cmd.render)));
        if (pybind11::isinstance<pybind11::str>(a.second) &&
            a.second.cast<std::string>() == "cancelled")
            addLine(text, QStringLiteral("second"), QStringLiteral("cancelled"));
        else if (pybind11::isinstance<pybind11::dict>(a.second))
            addValues(text, cmd, 1, a.second.cast<pybind11::dict>(), caller);
        else
            raise(PyExc_TypeError,
                  QStringLiteral("second takes a dict of values or \"cancelled\""));
    }
    std::optional<State> optionsFile;
    QStringList told;
    // A dict is checked name by name against the option rows. A name that exists but is not a
    // number row is refused the same way as an unknown one. Any other value that is not None is
    // taken as the path of an options file.
    if (pybind11::isinstance<pybind11::dict>(a.options)) {
        const std::vector<const Parameter*> options = numericOptions();
        for (const auto& [key, value] : a.options.cast<pybind11::dict>()) {
            const QString name = q(pybind11::str(key).cast<std::string>());
            const Parameter* row = findParameter(ParamHome::Option, name);
            if (!row || !row->number)
                raise(PyExc_TypeError, QStringLiteral("unknown option '%1'; the options are: %2")
                                           .arg(name, namesOf(options).join(QStringLiteral(", "))));
            const QString t = valueText(value, name);
            if (const QString why = valueRefusal(*row, t); !why.isEmpty())
                raise(PyExc_ValueError, why);
            addLine(text, QStringLiteral("option.") + name, t);
        }
    } else if (!a.options.is_none()) {
        needApplication(); // start-up reads it onto a canvas
        const FileName path = fileName(a.options);
        // The file is first opened and read, with a limit of 1 << 20 bytes, only so that an
        // unreadable file gives OSError with its reason before start-up reads it.
        const FileRead file = readFileStart(path, 1 << 20);
        if (!file.read())
            raise(PyExc_OSError,
                  QStringLiteral("cannot read %1: %2").arg(path.display(), file.reason));
        // startedWith collects what it reports into `told`. The options it gives are applied to
        // the scene only after parsing, and each note becomes a RuntimeWarning then.
        optionsFile = py::startedWith(path, &told);
    }
    // Any iterable of two-item sequences is flattened into one line, e.g. [(0, 0.5), (1, 0.9)]
    // gives "velocity.table = 0 0.5 1 0.9". An empty iterable adds no line.
    if (!a.velocity.is_none()) {
        QStringList cells;
        for (pybind11::handle row : a.velocity) {
            const auto pair = pybind11::reinterpret_borrow<pybind11::sequence>(row);
            if (pybind11::len(pair) != 2)
                raise(PyExc_ValueError, QStringLiteral("velocity takes (time, v/c) pairs"));
            cells << valueText(pybind11::object(pair[0]), QStringLiteral("velocity"))
                  << valueText(pybind11::object(pair[1]), QStringLiteral("velocity"));
        }
        if (!cells.isEmpty())
            addLine(text, QStringLiteral("velocity.table"), cells.join(QLatin1Char(' ')));
    }
    // axis and theme are passed as given, and the scene parser decides whether it knows them.
    addLine(text, QStringLiteral("axis"), q(a.axis));
    // The colour line is written only for mono=True.
    if (a.mono) addLine(text, QStringLiteral("colour"), QStringLiteral("mono"));
    if (!a.seed.is_none()) {
        // The seed must have __index__ and must not be a bool. It is written as decimal int text,
        // and None leaves out the line.
        if (!PyIndex_Check(a.seed.ptr()) || PyBool_Check(a.seed.ptr()))
            raise(PyExc_ValueError, QStringLiteral("seed takes a whole number"));
        addLine(text, QStringLiteral("seed"),
                q(pybind11::str(pybind11::int_(a.seed)).cast<std::string>()));
    }
    if (!a.size.is_none()) {
        // Both items need __index__, so 624.0 is refused. For example, (624, 400) gives "size =
        // 624x400", and the parser judges the range.
        const auto wh = a.size.cast<pybind11::sequence>();
        if (pybind11::len(wh) != 2 || !PyIndex_Check(wh[0].ptr()) || !PyIndex_Check(wh[1].ptr()))
            raise(PyExc_ValueError, QStringLiteral("size takes (width, height) in pixels"));
        addLine(text, QStringLiteral("size"),
                QStringLiteral("%1x%2").arg(
                    q(pybind11::str(pybind11::int_(wh[0])).cast<std::string>()),
                    q(pybind11::str(pybind11::int_(wh[1])).cast<std::string>())));
    }
    // The zoom is always written, through valueText, so that 0.5 reads back as "0.5".
    addLine(text, QStringLiteral("zoom"), valueText(a.zoom, QStringLiteral("zoom")));
    addLine(text, QStringLiteral("theme"), q(a.theme));

    QString why;
    // The text is parsed under the name "scene", which is the prefix that the section() call below
    // strips from a refusal.
    std::optional<Scene> scene = parseScene(text.toUtf8(), QStringLiteral("scene"), &why);
    if (!scene) {
        // "scene:LINE: why": the line is ours, the reason the caller's.
        why = why.section(QStringLiteral(": "), 1);
        raise(PyExc_ValueError, why);
    }
    if (optionsFile) {
        // The options file replaces whatever options the parsed text set, and its optionsNotRead
        // is carried over as well.
        scene->options = optionsOf(*optionsFile);
        scene->optionsNotRead = optionsFile->frm.optionsNotRead;
        for (const QString& t : told)
            PyErr_WarnEx(PyExc_RuntimeWarning, t.toUtf8().constData(), 1);
    }
    // As tolvane-render: without second values the second dialog is typed
    // into as the first.
    if (cmd.twoPhase() && a.second.is_none()) scene->second = scene->first;
    return *scene;
}

// A picture of the module: the drawing, shared by the arrays that view it.
struct PyPicture {
    // A shared pointer, so that the numpy arrays returned by image() keep the Drawing alive
    // through the Picture object they hold as their base.
    std::shared_ptr<const Drawing> d;
};

// The watcher of Ctrl+C: the interpreter's signal handlers run only on the
// main thread, and only while it holds the GIL. A draw on the main thread
// takes the GIL for a moment every 50 ms to run them; a KeyboardInterrupt
// (or any error a handler raises) stops the run and is raised after it.
class SignalWatch {
  public:
    // The thread is fixed at construction. A draw started from any other Python thread gets no
    // stop function and cannot be interrupted by Ctrl+C.
    SignalWatch() : onMain_(PyThread_get_thread_ident() == mainThread) {}
    ~SignalWatch() {
        Py_XDECREF(type_);
        Py_XDECREF(value_);
        Py_XDECREF(trace_);
    }
    std::function<bool()> stop() {
        // An empty function when not on the main thread, since that thread could not run the
        // signal handlers anyway.
        if (!onMain_) return {};
        return [this] {
            const auto now = std::chrono::steady_clock::now();
            // A check is skipped, without taking the GIL, until 50 ms have passed since the last
            // one, or since construction for the first.
            if (now - last_ < std::chrono::milliseconds(50)) return false;
            last_ = now;
            // PyErr_CheckSignals runs the pending handlers and returns nonzero when one raised.
            // The error is fetched, which clears it from the interpreter, so the GIL is given back
            // with no error pending while the draw winds down.
            const pybind11::gil_scoped_acquire held;
            if (PyErr_CheckSignals() == 0) return false;
            PyErr_Fetch(&type_, &value_, &trace_);
            return true;
        };
    }
    // With the GIL held: the error a handler raised, if any.
    void raiseCaught() {
        if (!type_) return;
        // PyErr_Restore takes over the three references. Nulling them keeps the destructor from
        // releasing them a second time.
        PyErr_Restore(type_, value_, trace_);
        type_ = value_ = trace_ = nullptr;
        throw pybind11::error_already_set();
    }

  private:
    bool onMain_;
    // The clock starts at construction, so the first signal check happens no sooner than 50 ms
    // into the draw.
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
    // Owned references to the caught error, held from the fetch in stop() until raiseCaught() or
    // the destructor.
    PyObject *type_ = nullptr, *value_ = nullptr, *trace_ = nullptr;
};

// The drawing as the caller gets it: a refusal raised, with the program's
// message.
PyPicture finished(Drawing&& d) {
    // A null image is taken as a picture that could not be allocated. The MemoryError text comes
    // from pictureMemoryText for the scene's size and scale.
    if (d.image.isNull()) raise(PyExc_MemoryError, pictureMemoryText(d.scene.size, d.scale));
    if (d.outcome.refused) {
        QString why = d.outcome.why;
        // When phase is negative and the command told something, its messages joined by spaces
        // replace the outcome's reason. The fixed text below covers a refusal with no words at
        // all.
        if (d.outcome.phase < 0 && !d.messages.isEmpty()) why = d.messages.join(QLatin1Char(' '));
        if (why.isEmpty()) why = QStringLiteral("the command refused its values");
        throw Refused(s(why));
    }
    // The Drawing is moved, not copied, into the shared const object that the Picture and its
    // arrays use.
    return PyPicture{std::make_shared<const Drawing>(std::move(d))};
}

py::DrawLimits limitsOf(const pybind11::object& scale, const pybind11::object& maxSteps,
                        const pybind11::object& maxPoints) {
    py::DrawLimits l;
    // scale is cast to double, so ints and floats are both accepted. The negated range test also
    // refuses NaN, since every comparison with NaN is false.
    l.scale = scale.cast<double>();
    if (!(l.scale >= kMinScale && l.scale <= kMaxScale))
        raise(PyExc_ValueError, QStringLiteral("scale takes 1/4 to 16"));
    auto bound = [](const pybind11::object& v, const char* name) -> std::optional<long long> {
        if (v.is_none()) return std::nullopt;
        // A value without __index__ counts as 0, so 2.5 gets the same "1 or more" message as 0.
        // None leaves the program's own bound in place.
        const long long n = PyIndex_Check(v.ptr()) ? v.cast<long long>() : 0;
        if (n < 1)
            raise(PyExc_ValueError,
                  QStringLiteral("%1 takes a whole number of 1 or more").arg(QLatin1String(name)));
        return n;
    };
    if (auto n = bound(maxSteps, "max_steps")) l.maxSteps = *n;
    // The cast to unsigned comes after the n >= 1 check, so it cannot wrap.
    if (auto n = bound(maxPoints, "max_points")) l.maxPoints = uint64_t(*n);
    return l;
}

PyPicture drawScenePicture(Scene scene, const py::DrawLimits& limits) {
    needApplication();
    // A scene with no size, as a loaded scene file may be, is drawn at defaultDrawingAreaSize(96).
    if (!scene.size.isValid()) scene.size = defaultDrawingAreaSize(96);
    // The stop function captures `watch` by pointer, so `watch` must outlive the draw; both live
    // in this scope.
    SignalWatch watch;
    const std::function<bool()> stop = watch.stop();
    Drawing d;
    {
        // Other Python threads run while the picture is drawn, and the stop function takes the GIL
        // back only briefly for its checks.
        const pybind11::gil_scoped_release free;
        d = py::drawPicture(scene, limits, stop);
    }
    // The GIL is held again here. An error caught by a signal handler is raised before the result
    // is looked at, so an interrupted draw never returns a picture.
    watch.raiseCaught();
    return finished(std::move(d));
}

// tolvane.sweep: the pictures of one value's values, drawn on `jobs`
// threads, handed out in order; at most a few are drawn ahead of the one
// taken.
class Sweep {
  public:
    // With one job there is no pool, and each next() draws its scene on the caller's thread
    // through drawScenePicture, with the same Ctrl+C handling as draw().
    Sweep(std::vector<Scene> scenes, py::DrawLimits limits, int jobs)
        : scenes_(std::move(scenes)), limits_(limits) {
        if (jobs <= 1) return;
        pool_ = std::make_unique<OrderedPool<Drawing>>(
            int(scenes_.size()), jobs, 4 * jobs, [this](int i) {
                return py::drawPicture(scenes_[size_t(i)], limits_,
                                       [this] { return cancel_.load(); });
            });
    }
    // Stopping the pool first keeps its threads from outliving the scenes and limits they read.
    ~Sweep() { finish(); }
    Sweep(const Sweep&) = delete;
    Sweep& operator=(const Sweep&) = delete;

    PyPicture next() {
        // After an interrupt the pictures not taken are not drawn.
        if (taken_ >= scenes_.size() || cancel_) throw pybind11::stop_iteration();
        // taken_ advances before the draw, so when a picture raises Refused the next call moves on
        // to the following scene.
        const size_t i = taken_++;
        if (!pool_) return drawScenePicture(scenes_[i], limits_);
        for (;;) {
            std::optional<Drawing> d;
            {
                const pybind11::gil_scoped_release free;
                // Waits without the GIL for picture i, up to 50 ms at a time. An empty result
                // means it is not ready yet, and signals are then checked with the GIL held.
                d = pool_->takeWithin(int(i), std::chrono::milliseconds(50));
            }
            if (d) return finished(std::move(*d));
            // On an interrupt the pool is stopped first. The handler's error, still pending from
            // PyErr_CheckSignals, is then raised, and later calls end the iteration.
            if (PyErr_CheckSignals() != 0) {
                finish();
                throw pybind11::error_already_set();
            }
        }
    }

    // Stops the runs in flight and waits for their threads.
    void finish() {
        // cancel_ is set even without a pool, so next() ends the iteration after finish().
        cancel_ = true;
        if (!pool_) return;
        // The GIL is released while stop() waits for the worker threads, so the wait does not hold
        // up other Python threads.
        const pybind11::gil_scoped_release free;
        pool_->stop();
    }

  private:
    std::vector<Scene> scenes_;
    py::DrawLimits limits_;
    // The index of the next scene to hand out; scenes before it have been taken.
    size_t taken_ = 0;
    // Atomic, because the worker threads read it through their stop functions while the caller's
    // thread sets it.
    std::atomic<bool> cancel_{false};
    std::unique_ptr<OrderedPool<Drawing>> pool_; // last: its threads read the rest
};

// A dialog's value as Python takes it back: a number, or a list's item.
pybind11::object valueObject(const QString& text) {
    // Text that strictNumber reads as a number comes back as float, even a whole one, so "3" gives
    // 3.0. Any other text comes back as str.
    if (const std::optional<double> v = strictNumber(text)) return pybind11::float_(*v);
    return pybind11::str(s(text));
}

// Names and values are added in the order the scene holds them.
pybind11::dict valuesDict(const QList<SceneValue>& values) {
    pybind11::dict d;
    for (const SceneValue& v : values)
        d[pybind11::str(s(v.name))] = valueObject(v.text);
    return d;
}

// ParamKind::Text, and any kind not listed, is reported as "text".
const char* kindName(ParamKind kind) {
    switch (kind) {
    case ParamKind::Number:
        return "number";
    case ParamKind::Whole:
        return "whole";
    case ParamKind::List:
        return "list";
    case ParamKind::Text:
        break;
    }
    return "text";
}

// A preset is returned as a float when it reads as a number and as a str otherwise. A row with no
// preset gives None.
pybind11::dict parameterDict(const Parameter& p, const char* home) {
    pybind11::dict d;
    d["name"] = p.name;
    d["label"] = p.label;
    d["unit"] = p.unit;
    d["kind"] = kindName(p.kind);
    d["minimum"] = p.minimum;
    d["maximum"] = p.maximum;
    d["step"] = p.step;
    d["preset"] = p.preset ? valueObject(QLatin1String(p.preset)) : pybind11::none();
    pybind11::list choices;
    for (const QString& c : p.choiceList())
        choices.append(s(c));
    d["choices"] = choices;
    d["home"] = home;
    return d;
}

// One row of the docstrings' lists: "omega (rad/s, -100..100): ω0", with
// the dialog's label where it says more than the name.
QString rowText(const Parameter& p) {
    QStringList parts;
    // unit is a C string, and the unit is listed only when its first character is not the
    // terminator.
    if (*p.unit) parts << QLatin1String(p.unit);
    // A list row shows its choices joined by '|'. Every other kind shows its slider range, e.g.
    // "(rad/s, -100..100)".
    if (p.kind == ParamKind::List)
        parts << p.choiceList().join(QLatin1Char('|'));
    else
        parts << QStringLiteral("%1..%2").arg(p.minimum).arg(p.maximum);
    if (p.preset) parts << QStringLiteral("preset %1").arg(QLatin1String(p.preset));
    QString label = QString::fromUtf8(p.label).trimmed();
    // A trailing colon is dropped from the label, and the label is appended only when it differs
    // from the name, so a label "omega:" on the name omega adds nothing.
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    const QString row = QStringLiteral("%1 (%2)").arg(p.qname(), parts.join(QStringLiteral(", ")));
    return label == p.qname() ? row : row + QStringLiteral(": ") + label;
}

// The values of every picture command, from the parameter table, for the
// docstrings.
std::string valuesDoc() {
    QString doc =
        QStringLiteral("\nValues by dialog (name (unit, slider range, preset): label):\n");
    // The three dialogs are listed in this order, and a dialog that no picture command uses is
    // skipped.
    for (const DialogId id : {DialogId::FormIn2, DialogId::FormIn1, DialogId::FormIn3}) {
        QStringList first, second;
        for (const Command* c : pictureCommands()) {
            // A command is listed under a dialog when it is the command's first dialog, its
            // second, or both.
            if (c->dialogs[0] == id) first << QLatin1String(c->render);
            if (c->dialogs[1] == id) second << QLatin1String(c->render);
        }
        if (first.isEmpty() && second.isEmpty()) continue;
        doc += QStringLiteral("\n  the values of %1").arg(first.join(QStringLiteral(", ")));
        if (!second.isEmpty())
            doc += QStringLiteral(" (and `second` of %1)").arg(second.join(QStringLiteral(", ")));
        doc += QStringLiteral(":\n");
        for (const Parameter* p : parametersOf(paramHomeOf(id)))
            doc += QStringLiteral("    ") + rowText(*p) + QLatin1Char('\n');
    }
    doc += QStringLiteral("\n  options (a dict of these, or the path of an options file):\n");
    for (const Parameter* p : numericOptions())
        doc += QStringLiteral("    ") + rowText(*p) + QLatin1Char('\n');
    // Commands that have no first dialog are named together at the end.
    QStringList none;
    for (const Command* c : pictureCommands())
        if (c->dialogs[0] == DialogId::None) none << QLatin1String(c->render);
    if (!none.isEmpty())
        doc += QStringLiteral("\n  no values: %1\n").arg(none.join(QStringLiteral(", ")));
    return s(doc);
}

// The description of the scene arguments, shared by draw()'s and Scene's docstrings.
constexpr char kSceneArgsDoc[] = R"(
size: (width, height) of the picture in pixels, each 1 to 20000.
seed: the random numbers' seed (the line-pulse pictures); None: the clock,
    and Picture.scene() holds the seed taken.
second: the second dialog's values of a two-phase command, a dict by name,
    or "cancelled"; None: typed into as the first, as tolvane-render does.
options: a dict of option values by name, or the path of an options file;
    None: the installed defaults (a fresh start's). No Option.dat is read
    unless named.
velocity: (time, v/c) pairs, rows 1 to 20 of the velocity profile.
axis: "z" (Z+) or "x" (X-), the Coulomb pictures' axis.
mono: black and white.
zoom: the plot magnified about its centre, 1/64 to 1024.
theme: "light" (on white, the colours darkened to read on it; black and
    white stays as it is) or "dark" (as drawn).
values: the first dialog's values by their --set names, each a number or
    one of a list's items.
)";

// Docstring texts filled in by define() before the calls that pass their c_str() to pybind11.
std::string drawDoc;
std::string sceneDoc;
std::string sweepDoc;

} // namespace

void define(pybind11::module_& m) {
    // Each docstring begins with its own signature, in Python's terms.
    pybind11::options options;
    // The pybind11::options object keeps signatures off for the rest of define(), so pybind11 adds
    // no generated signature above each docstring's own first line.
    options.disable_function_signatures();
    // Read at import, for SignalWatch. threading.main_thread().ident is the same number that
    // PyThread_get_thread_ident gives on that thread.
    mainThread = m.import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
    // Refused becomes a subclass of ValueError, so `except ValueError` also catches it, and a
    // thrown C++ Refused arrives in Python as that type.
    pybind11::register_exception<Refused>(m, "Refused", PyExc_ValueError);
    m.attr("Refused").attr("__doc__") =
        "A value the command refuses (a ValueError), with the program's message.";
    m.attr("__version__") = TOLVANE_VERSION;

    // The parameter listing is built once and appended to all three docstrings.
    const std::string values = valuesDoc();
    drawDoc = "draw(command, *, size=(624, 400), seed=None, second=None, options=None, "
              "velocity=None, axis='z', mono=False, scale=1, zoom=1, theme='dark', max_steps=None, "
              "max_points=None, **values) -> Picture\n\n"
              "Draws one picture as tolvane-render draws it (the same pixels and points for "
              "the same values and seed). The GIL is released while it is drawn; Ctrl+C stops "
              "it. Raises Refused for a value the command refuses, TypeError for an unknown "
              "value name, ValueError for a value that is not a number.\n" +
              std::string(kSceneArgsDoc) +
              "scale: the picture at that many pixels per logical pixel, 1/4 to 16.\n"
              "max_steps, max_points: a lower bound of each engine run than the program's.\n" +
              values;
    sceneDoc = "Scene(command, *, size=(624, 400), seed=None, second=None, options=None, "
               "velocity=None, axis='z', mono=False, zoom=1, theme='dark', **values)\n\n"
               "Everything one picture depends on; the scene files of tolvane-render "
               "--scene and --save-scene, and of the window's Save Scene.\n" +
               std::string(kSceneArgsDoc) + values;
    sweepDoc = "sweep(command, name, values, *, jobs=None, **kwargs) -> iterator of Picture\n\n"
               "The pictures of `command` with its first dialog's value `name` at each of "
               "`values` (any iterable of numbers), in their order, drawn on `jobs` threads "
               "(None: the number of processors), the same pictures as one after another. "
               "kwargs are draw()'s.\n" +
               values;

    m.def(
        "commands",
        [] {
            // Names come in pictureCommands()'s order.
            std::vector<std::string> names;
            for (const Command* c : pictureCommands())
                names.push_back(c->render);
            return names;
        },
        "commands() -> list of str\n\nThe picture commands, as tolvane-render --list names them.");

    m.def(
        "parameters",
        [](const std::string& command) {
            const Command& cmd = pictureOf(command);
            pybind11::list rows;
            // Rows from the first dialog, then the second, then every numeric option. Each row's
            // "home" says which draw() argument takes it.
            for (int phase = 0; phase < 2; ++phase) {
                if (cmd.dialogs[size_t(phase)] == DialogId::None) continue;
                for (const Parameter* p : parametersOf(paramHomeOf(cmd.dialogs[size_t(phase)])))
                    rows.append(parameterDict(*p, phase ? "second" : "first"));
            }
            for (const Parameter* p : numericOptions())
                rows.append(parameterDict(*p, "option"));
            return rows;
        },
        "command"_a,
        "parameters(command) -> list of dict\n\n"
        "The command's values from the parameter table: name, label, unit, kind (number, "
        "whole, list), the slider's minimum, maximum and step, preset (None: taken from "
        "the options or the command), a list's choices, and home: first (the first "
        "dialog, draw()'s keyword values), second (the second dialog, draw()'s `second`) "
        "or option (draw()'s `options`).");

    // Scene() builds through buildScene with "Scene" as the caller name, so its TypeError messages
    // name Scene() and not draw().
    pybind11::class_<Scene>(m, "Scene", sceneDoc.c_str())
        .def(pybind11::init([](const std::string& command, pybind11::object size,
                               pybind11::object seed, pybind11::object second,
                               pybind11::object options, pybind11::object velocity,
                               const std::string& axis, bool mono, pybind11::object zoom,
                               const std::string& theme, const pybind11::kwargs& values) {
                 return buildScene(command,
                                   {size, seed, second, options, velocity, axis, mono, zoom, theme},
                                   values, "Scene");
             }),
             "command"_a, pybind11::kw_only(), "size"_a = pybind11::make_tuple(624, 400),
             "seed"_a = pybind11::none(), "second"_a = pybind11::none(),
             "options"_a = pybind11::none(), "velocity"_a = pybind11::none(), "axis"_a = "z",
             "mono"_a = false, "zoom"_a = 1, "theme"_a = "dark")
        .def_static(
            "load",
            [](const pybind11::object& path) {
                const FileName name = fileName(path);
                // One byte more than kSceneFileLimit is asked for, so a file past the limit is
                // read as longer than it rather than cut to exactly it.
                const FileRead file = readFileStart(name, kSceneFileLimit + 1);
                if (!file.read())
                    raise(PyExc_OSError,
                          QStringLiteral("cannot read %1: %2").arg(name.display(), file.reason));
                QString why;
                const std::optional<Scene> scene =
                    parseScene(file.bytes, name.lastPart().display(), &why);
                if (!scene) raise(PyExc_ValueError, why);
                return *scene;
            },
            "path"_a,
            "Scene.load(path) -> Scene\n\nReads a scene file; OSError when it cannot be read, "
            "ValueError naming the line when it is refused.")
        .def(
            "save",
            [](const Scene& scene, const pybind11::object& path) {
                QString why;
                if (!writeSceneFile(scene, fileName(path), &why))
                    raise(PyExc_OSError,
                          QStringLiteral("cannot write %1: %2").arg(fileName(path).display(), why));
            },
            "path"_a, "save(path)\n\nWrites the scene file, whole or not at all.")
        .def(
            "text", [](const Scene& scene) { return s(QString::fromUtf8(sceneText(scene))); },
            "text() -> str\n\nThe scene file's text.")
        .def_property_readonly("command", [](const Scene& sc) { return s(sc.command); })
        .def_property_readonly(
            "values", [](const Scene& sc) { return valuesDict(sc.first); },
            "The first dialog's values given, by name.")
        .def_property_readonly(
            "second",
            [](const Scene& sc) -> pybind11::object {
                // "cancelled" is checked first. Otherwise a command that is not found, or has only
                // one dialog, gives None.
                if (sc.secondCancelled) return pybind11::str("cancelled");
                const Command* cmd = sc.picture();
                if (!cmd || !cmd->twoPhase()) return pybind11::none();
                return valuesDict(sc.second);
            },
            "The second dialog's values, \"cancelled\", or None for a one-dialog command.")
        .def_property_readonly("options",
                               [](const Scene& sc) {
                                   pybind11::dict d;
                                   const std::vector<const Parameter*> rows = numericOptions();
                                   // Options are paired with the option rows by position, up to
                                   // the shorter of the two.
                                   for (size_t i = 0; i < rows.size() && i < sc.options.size(); ++i)
                                       d[rows[i]->name] = sc.options[i];
                                   return d;
                               })
        .def_property_readonly("velocity",
                               [](const Scene& sc) {
                                   size_t rows = 0;
                                   // Index 0 is skipped. rows ends as the last index whose time or
                                   // v/c is nonzero, so zero rows inside the profile are kept and
                                   // trailing ones dropped. If only rows 1 and 3 are set, three
                                   // pairs come back.
                                   for (size_t i = 1; i < sc.timeData.size(); ++i)
                                       if (sc.timeData[i] != 0 || sc.betaData[i] != 0) rows = i;
                                   std::vector<std::pair<double, double>> pairs;
                                   for (size_t i = 1; i <= rows; ++i)
                                       pairs.emplace_back(sc.timeData[i], sc.betaData[i]);
                                   return pairs;
                               })
        .def_property_readonly(
            "axis", [](const Scene& sc) { return sc.axis == AxisMode::XMinus ? "x" : "z"; })
        .def_property_readonly("mono", [](const Scene& sc) { return sc.mono; })
        .def_property_readonly(
            "theme", [](const Scene& sc) { return sc.theme == Theme::Light ? "light" : "dark"; })
        .def_property_readonly("seed", [](const Scene& sc) { return sc.seed; })
        .def_property_readonly("size",
                               [](const Scene& sc) -> std::optional<std::pair<int, int>> {
                                   // None when the scene has no size, e.g. one loaded from a file
                                   // without it.
                                   if (!sc.size.isValid()) return std::nullopt;
                                   return std::pair(sc.size.width(), sc.size.height());
                               })
        .def_property_readonly("zoom", [](const Scene& sc) { return sc.zoom; })
        .def_property_readonly("pan",
                               [](const Scene& sc) { return std::pair(sc.pan.x(), sc.pan.y()); })
        .def("__eq__", [](const Scene& a, const Scene& b) { return a == b; })
        .def("__repr__", [](const Scene& sc) { return "<tolvane.Scene " + s(sc.command) + ">"; });

    pybind11::class_<PyPicture>(m, "Picture",
                                "A picture drawn by tolvane.draw: its pixels, points, engine "
                                "reports and scene.")
        .def(
            "image",
            [](const pybind11::object& self) {
                const QImage& img = self.cast<const PyPicture&>().d->image;
                // The pixels as they lie (0xffRRGGBB words), viewed as RGB
                // bytes without a copy; the picture lives as long as the array.
                const pybind11::ssize_t channel = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? -1 : 1;
                const uchar* first = img.constBits() + (channel < 0 ? 2 : 1);
                pybind11::array_t<uint8_t> a(
                    {pybind11::ssize_t(img.height()), pybind11::ssize_t(img.width()),
                     pybind11::ssize_t(3)},
                    {pybind11::ssize_t(img.bytesPerLine()), pybind11::ssize_t(4), channel}, first,
                    self);
                // The writeable flag is cleared through pybind11's internal array proxy, so
                // writing into the view raises in numpy.
                pybind11::detail::array_proxy(a.ptr())->flags &=
                    ~pybind11::detail::npy_api::NPY_ARRAY_WRITEABLE_;
                return a;
            },
            "image() -> numpy.ndarray\n\n"
            "The pixels, uint8 of shape (height, width, 3), RGB: those of tolvane-render "
            "--out x.bmp. A read-only view of the picture's own memory (copy() to change it).")
        .def(
            "points",
            [](const PyPicture& p) {
                const std::vector<PlotPoint>& pts = p.d->points;
                // Unlike image(), this is a fresh N×3 array that the points are copied into.
                pybind11::array_t<double> a({pybind11::ssize_t(pts.size()), pybind11::ssize_t(3)});
                double* out = a.mutable_data();
                for (const PlotPoint& pt : pts) {
                    *out++ = pt.x;
                    *out++ = pt.y;
                    *out++ = pt.palette;
                }
                return a;
            },
            "points() -> numpy.ndarray\n\n"
            "The plotted points, float64 of shape (N, 3): x, y (the plot's coordinates) and "
            "palette (-1: the foreground colour); the rows of tolvane-render --points.")
        .def(
            "save",
            [](const PyPicture& p, const pybind11::object& path) {
                const FileName name = fileName(path);
                // The format comes from the name's ending. An ending not listed by
                // pictureEndings() is a ValueError raised before anything is written.
                if (!pictureFormatOf(name))
                    raise(PyExc_ValueError, QStringLiteral("%1: a picture's name ends in %2")
                                                .arg(name.display(), pictureEndings()));
                QString why;
                bool written = false;
                {
                    // The GIL is released while the file is written.
                    const pybind11::gil_scoped_release free;
                    written = py::savePicture(*p.d, name, &why);
                }
                if (!written)
                    raise(PyExc_OSError,
                          QStringLiteral("cannot write %1: %2").arg(name.display(), why));
            },
            "path"_a,
            "save(path)\n\nWrites the picture in the format of the name's ending (.bmp, .png, "
            ".svg, .pdf), whole or not at all, as tolvane-render --out does.")
        .def_property_readonly(
            "report",
            [](const PyPicture& p) {
                pybind11::list rows;
                for (const EngineReport& r : p.d->reports) {
                    pybind11::dict d;
                    d["engine"] = s(r.engine);
                    d["steps"] = r.steps;
                    d["points"] = r.points;
                    d["t"] = r.t;
                    // last_y is None when the engine reports no last y.
                    d["last_y"] =
                        r.hasLastY ? pybind11::object(pybind11::float_(r.lastY)) : pybind11::none();
                    d["end"] = s(runEndName(r.end));
                    rows.append(d);
                }
                return rows;
            },
            "The engine runs, one dict each: engine, steps, points, t, last_y (None where "
            "the engine has none), end (radius, limit, stopped, refused or empty).")
        .def_property_readonly(
            "messages",
            [](const PyPicture& p) {
                std::vector<std::string> said;
                for (const QString& t : p.d->messages)
                    said.push_back(s(t));
                return said;
            },
            "What the command told, as the window shows it in a message box.")
        .def(
            "scene", [](const PyPicture& p) { return p.d->scene; },
            "scene() -> Scene\n\nThe scene the picture was drawn from, with its seed.")
        .def_property_readonly("command", [](const PyPicture& p) { return s(p.d->scene.command); })
        .def_property_readonly(
            "size",
            [](const PyPicture& p) { return std::pair(p.d->image.width(), p.d->image.height()); })
        .def("_repr_png_",
             [](const PyPicture& p) {
                 // _repr_png_ is the method IPython and Jupyter call to show an object as an
                 // image; the PNG is encoded without the GIL.
                 QByteArray png;
                 {
                     const pybind11::gil_scoped_release free;
                     png = py::pngBytes(p.d->image);
                 }
                 return pybind11::bytes(png.constData(), size_t(png.size()));
             })
        .def("__repr__", [](const PyPicture& p) {
            return "<tolvane.Picture " + s(p.d->scene.command) + " " +
                   std::to_string(p.d->image.width()) + "x" + std::to_string(p.d->image.height()) +
                   ", " + std::to_string(p.d->points.size()) + " points>";
        });

    m.def(
        "draw",
        [](const std::string& command, pybind11::object size, pybind11::object seed,
           pybind11::object second, pybind11::object options, pybind11::object velocity,
           const std::string& axis, bool mono, pybind11::object scale, pybind11::object zoom,
           const std::string& theme, pybind11::object maxSteps, pybind11::object maxPoints,
           const pybind11::kwargs& values) {
            // The limits are checked before the scene is built, so a bad scale is reported ahead
            // of any value error.
            const py::DrawLimits limits = limitsOf(scale, maxSteps, maxPoints);
            return drawScenePicture(
                buildScene(command,
                           {size, seed, second, options, velocity, axis, mono, zoom, theme}, values,
                           "draw"),
                limits);
        },
        "command"_a, pybind11::kw_only(), "size"_a = pybind11::make_tuple(624, 400),
        "seed"_a = pybind11::none(), "second"_a = pybind11::none(), "options"_a = pybind11::none(),
        "velocity"_a = pybind11::none(), "axis"_a = "z", "mono"_a = false, "scale"_a = 1,
        "zoom"_a = 1, "theme"_a = "dark", "max_steps"_a = pybind11::none(),
        "max_points"_a = pybind11::none(), drawDoc.c_str());

    m.def(
        "draw_scene",
        [](const Scene& scene, pybind11::object scale, pybind11::object maxSteps,
           pybind11::object maxPoints) {
            // The Scene is drawn as it is, and drawScenePicture gives it the default size when it
            // has none.
            return drawScenePicture(scene, limitsOf(scale, maxSteps, maxPoints));
        },
        "scene"_a, pybind11::kw_only(), "scale"_a = 1, "max_steps"_a = pybind11::none(),
        "max_points"_a = pybind11::none(),
        "draw_scene(scene, *, scale=1, max_steps=None, max_points=None) -> Picture\n\n"
        "Draws a Scene as tolvane-render --scene draws it.");

    // The Sweep object is its own iterator.
    pybind11::class_<Sweep>(m, "Sweep", "The iterator of tolvane.sweep.")
        .def("__iter__", [](pybind11::object self) { return self; })
        .def("__next__", &Sweep::next);

    m.def(
        "sweep",
        [](const std::string& command, const std::string& name, const pybind11::iterable& values,
           pybind11::object jobs, pybind11::object size, pybind11::object seed,
           pybind11::object second, pybind11::object options, pybind11::object velocity,
           const std::string& axis, bool mono, pybind11::object scale, pybind11::object zoom,
           const std::string& theme, pybind11::object maxSteps, pybind11::object maxPoints,
           const pybind11::kwargs& kwargs) {
            // The application is ensured here because, with several jobs, next() draws through the
            // pool and never passes through drawScenePicture.
            const py::DrawLimits limits = limitsOf(scale, maxSteps, maxPoints);
            needApplication();
            const Command& cmd = pictureOf(command);
            // The swept name must be one of the first dialog's values; a command without a first
            // dialog refuses any name.
            if (cmd.dialogs[0] == DialogId::None ||
                !findParameter(paramHomeOf(cmd.dialogs[0]), q(name)))
                raise(PyExc_TypeError, QStringLiteral("sweep() got an unexpected value '%1' for %2")
                                           .arg(q(name), QLatin1String(cmd.render)));
            std::vector<Scene> scenes;
            // Every scene is built before sweep() returns, so a bad value raises at the call and
            // not during iteration. Each scene rereads an options file given by path.
            for (pybind11::handle v : values) {
                pybind11::dict one;
                for (const auto& [key, value] : kwargs)
                    one[key] = value;
                // The swept name is set after kwargs are copied, so it overrides a keyword of the
                // same name: omega=5 with values [1, 2] draws omega 1, then 2.
                one[pybind11::str(name)] = v;
                Scene sc = buildScene(
                    command, {size, seed, second, options, velocity, axis, mono, zoom, theme}, one,
                    "sweep");
                // Sizes are filled in here because pool workers draw their scenes without passing
                // through drawScenePicture.
                if (!sc.size.isValid()) sc.size = defaultDrawingAreaSize(96);
                scenes.push_back(std::move(sc));
            }
            // jobs defaults to the processor count. A non-integer jobs counts as 0, which is
            // refused.
            int n = QThread::idealThreadCount();
            if (!jobs.is_none()) {
                n = PyIndex_Check(jobs.ptr()) ? jobs.cast<int>() : 0;
                if (n < 1) raise(PyExc_ValueError, QStringLiteral("jobs takes 1 or more"));
            }
            // Clamped to 1 through the number of scenes: 8 processors and 3 values give 3 threads.
            // An empty sweep gives 1, so there is no pool and the iterator ends at once.
            n = std::clamp(n, 1, int(std::max<size_t>(1, scenes.size())));
            // pybind11 takes ownership of the returned Sweep.
            return std::make_unique<Sweep>(std::move(scenes), limits, n);
        },
        "command"_a, "name"_a, "values"_a, pybind11::kw_only(), "jobs"_a = pybind11::none(),
        "size"_a = pybind11::make_tuple(624, 400), "seed"_a = pybind11::none(),
        "second"_a = pybind11::none(), "options"_a = pybind11::none(),
        "velocity"_a = pybind11::none(), "axis"_a = "z", "mono"_a = false, "scale"_a = 1,
        "zoom"_a = 1, "theme"_a = "dark", "max_steps"_a = pybind11::none(),
        "max_points"_a = pybind11::none(), sweepDoc.c_str());
}

} // namespace tolvane::py_module

PYBIND11_MODULE(tolvane, m) {
    // The module docstring; define() adds every function and class.
    m.doc() = "Tolvane's pictures from Python: draw a picture command as tolvane-render draws "
              "it, and take its pixels and points as numpy arrays.";
    tolvane::py_module::define(m);
}
