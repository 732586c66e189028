"""The Python module against tolvane-render: the same pixels, points, files
and scenes, its errors, and its threads."""
import os
import pathlib
import re
import signal
import struct
import subprocess
import sys
import textwrap
import threading

import numpy as np
import pytest

import tolvane

HERE = pathlib.Path(__file__).resolve().parent
BUILD = pathlib.Path(tolvane.__file__).resolve().parent.parent
RENDER = os.environ.get("TOLVANE_RENDER", str(BUILD / "tolvane-render"))


def without_date(data):
    """A file's bytes with a PDF's date of writing left out."""
    return re.sub(rb"/CreationDate \(D:[^)]*\)", b"/CreationDate (D:0)", data)


def render(args, cwd):
    """tolvane-render in `cwd` (no Option.dat there: the installed defaults)."""
    return subprocess.run([RENDER, *args], cwd=cwd, capture_output=True, text=True, timeout=300)


def read_bmp(path):
    """The RGB pixels of an uncompressed 24- or 32-bit BMP."""
    data = pathlib.Path(path).read_bytes()
    assert data[:2] == b"BM"
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    bits = struct.unpack_from("<H", data, 28)[0]
    assert bits in (24, 32), bits
    step = bits // 8
    row = (width * step + 3) // 4 * 4
    rows = np.frombuffer(data, np.uint8, row * abs(height), offset).reshape(abs(height), row)
    pixels = rows[:, : width * step].reshape(abs(height), width, step)[:, :, 2::-1]
    return pixels[::-1] if height > 0 else pixels


def read_points(path):
    """The --points file as float32 x, y and integer palette columns."""
    text = pathlib.Path(path).read_text()
    if not text:
        return np.zeros((0, 2), np.float32), np.zeros(0, np.int64)
    rows = np.loadtxt(path, delimiter=",", ndmin=2, dtype=np.float64)
    xy = np.loadtxt(path, delimiter=",", ndmin=2, dtype=np.float32, usecols=(0, 1))
    return xy, rows[:, 2].astype(np.int64)


def assert_same_points(picture, path):
    points = picture.points()
    assert points.dtype == np.float64 and points.shape[1:] == (3,)
    xy, palette = read_points(path)
    assert points.shape[0] == xy.shape[0]
    # The points are the engine's floats: the file's nine digits read back
    # as the same floats.
    assert np.array_equal(points[:, :2].astype(np.float32), xy)
    assert np.array_equal(points[:, :2], points[:, :2].astype(np.float32).astype(np.float64))
    assert np.array_equal(points[:, 2].astype(np.int64), palette)


def engine_lines(stdout):
    return [l for l in stdout.splitlines() if l.startswith("engine=")]


def report_lines(picture):
    lines = []
    for r in picture.report:
        line = f"engine={r['engine']} steps={r['steps']} points={r['points']} t={r['t']:.12g}"
        if r["last_y"] is not None:
            line += f" last_y={r['last_y']:.12g}"
        lines.append(line + f" end={r['end']}")
    return lines


# Each picture command with its presets and a seed, and cases with typed
# values, second dialogs, modes, options and a view.
CASES = [(c, {}, []) for c in tolvane.commands()] + [
    ("rest-and-moving", {"x0": -40, "second": {"vc": 0.5}}, ["--set", "x0=-40", "--second", "vc=0.5"]),
    ("moving-source", {"mode": "linear", "A": 0.15, "B": 0.015},
     ["--set", "mode=linear", "--set", "A=0.15", "--set", "B=0.015"]),
    ("coulomb-rest-and-move", {"axis": "x", "second": {"vc": 0.4}}, ["--axis", "x", "--second", "vc=0.4"]),
    ("front-static", {"x0": -40, "y0": 30, "mono": True}, ["--set", "x0=-40", "--set", "y0=30", "--mono"]),
    ("non-rel-trajectory", {"second": "cancelled"}, ["--cancel-second"]),
    ("dragging", {"size": (300, 200), "zoom": 2, "scale": 1.5}, ["--size", "300x200", "--zoom", "2", "--scale", "1.5"]),
    ("gravity", {"max_steps": 500}, ["--max-steps", "500"]),
]


@pytest.mark.parametrize("command,kwargs,args", CASES, ids=[
    c + ("" if not a else "+" + "".join(a).replace("-", "")[:30]) for c, _, a in CASES])
def test_pixels_points_and_report_equal_the_renderer(tmp_path, command, kwargs, args):
    picture = tolvane.draw(command, seed=1, **kwargs)
    done = render([command, "--seed", "1", *args, "--out", "r.bmp", "--points", "r.txt"], tmp_path)
    assert done.returncode == 0, done.stderr
    image = picture.image()
    assert image.dtype == np.uint8 and image.ndim == 3 and image.shape[2] == 3
    assert np.array_equal(image, read_bmp(tmp_path / "r.bmp"))
    assert_same_points(picture, tmp_path / "r.txt")
    assert report_lines(picture) == engine_lines(done.stdout)


def test_commands_are_the_renderers_list(tmp_path):
    listed = [l.split()[0] for l in render(["--list"], tmp_path).stdout.splitlines()]
    assert tolvane.commands() == listed
    assert len(listed) == 17


@pytest.mark.parametrize("command", tolvane.commands())
def test_parameters_are_the_renderers(tmp_path, command):
    rows = render(["--list-parameters", command], tmp_path).stdout.splitlines()
    params = tolvane.parameters(command)
    dialog = [p for p in params if p["home"] != "option"]
    assert len(dialog) == len(rows)
    for p, row in zip(dialog, rows):
        option, name, kind, unit, span = row.split("\t")
        assert (p["name"], p["kind"], p["unit"] or "-") == (name, kind, unit)
        assert p["home"] == {"--set": "first", "--second": "second"}[option]
        if kind == "list":
            assert "|".join(p["choices"]) == span
        else:
            low, high = (float(v) for v in span.split(".."))
            assert (p["minimum"], p["maximum"]) == (low, high)
    options = [p["name"] for p in params if p["home"] == "option"]
    assert options == ["clight", "omega1", "omega2", "accel", "dtime1", "dtime2", "dtime3",
                       "rmax1", "rmax2", "rmax3"]


def test_docstrings_list_every_value():
    for p in tolvane.parameters("rest-and-moving") + tolvane.parameters("front-static") + \
            tolvane.parameters("coulomb-rest"):
        assert f"    {p['name']} (" in tolvane.draw.__doc__
        assert f"    {p['name']} (" in tolvane.sweep.__doc__
        assert f"    {p['name']} (" in tolvane.Scene.__doc__
    for f in (tolvane.commands, tolvane.parameters, tolvane.draw_scene, tolvane.Picture.image,
              tolvane.Picture.points, tolvane.Picture.save, tolvane.Scene.load, tolvane.Scene.save):
        assert f.__doc__ and len(f.__doc__) > 40


@pytest.mark.parametrize("ending", ["bmp", "png", "svg", "pdf"])
def test_save_writes_the_renderers_file(tmp_path, ending):
    picture = tolvane.draw("rest-and-moving", seed=3, x0=-40, second={"vc": 0.5})
    out = tmp_path / f"r.{ending}"
    done = render(["rest-and-moving", "--seed", "3", "--set", "x0=-40", "--second", "vc=0.5",
                   "--out", out.name], tmp_path)
    assert done.returncode == 0, done.stderr
    mine = tmp_path / "mine" / out.name
    mine.parent.mkdir()
    picture.save(mine)
    assert without_date(mine.read_bytes()) == without_date(out.read_bytes())
    if ending == "png":
        assert picture._repr_png_() == out.read_bytes()


def test_save_refuses_an_ending_and_leaves_an_old_file(tmp_path):
    picture = tolvane.draw("spin-distribution")
    with pytest.raises(ValueError, match=r"\.bmp, \.png, \.svg or \.pdf"):
        picture.save(tmp_path / "x.jpg")
    assert not (tmp_path / "x.jpg").exists()
    with pytest.raises(OSError, match="cannot write"):
        picture.save(tmp_path / "no-such-folder" / "x.png")
    # A folder in the way: refused, and nothing of it changed.
    (tmp_path / "d.png").mkdir()
    with pytest.raises(OSError):
        picture.save(tmp_path / "d.png")
    assert (tmp_path / "d.png").is_dir() and not any((tmp_path / "d.png").iterdir())


def test_arrays_view_the_picture_and_keep_it(tmp_path):
    image = tolvane.draw("front-static").image()
    # The picture lives on in the array's base, however it was dropped.
    assert image.base is not None
    assert not image.flags.writeable
    with pytest.raises(ValueError):
        image[0, 0, 0] = 1
    copy = image.copy()
    copy[0, 0] = (1, 2, 3)
    assert tuple(copy[0, 0]) == (1, 2, 3)
    assert image.shape == (400, 624, 3)


@pytest.mark.parametrize("kwargs,error,words", [
    ({"foo": 1}, TypeError, ["'foo'", "rest-source", "x0"]),
    ({"second": {"vc": 0.5}}, TypeError, ["second dialog"]),
    ({"options": {"speed": 3}}, TypeError, ["'speed'", "clight"]),
    ({"x0": "abc"}, ValueError, ["x0", "abc"]),
    ({"x0": [1]}, ValueError, ["x0"]),
    ({"x0": float("nan")}, ValueError, ["x0", "nan"]),
    ({"x0": True}, ValueError, ["x0"]),
    ({"knode": "1\nseed = 5"}, ValueError, ["knode"]),
    ({"mode": "fast"}, ValueError, ["mode", "constant", "fast"]),
    ({"options": {"clight": "x"}}, ValueError, ["clight"]),
    ({"axis": "y"}, ValueError, ["axis"]),
    ({"size": (0, 10)}, ValueError, ["size"]),
    ({"zoom": 5000}, ValueError, ["zoom"]),
    ({"seed": -1}, ValueError, ["seed"]),
    ({"scale": 100}, ValueError, ["scale"]),
    ({"max_steps": 0}, ValueError, ["max_steps"]),
    ({"velocity": [(0, 0.1, 3)]}, ValueError, ["velocity"]),
    ({"velocity": [(i, 0.1) for i in range(21)]}, ValueError, ["velocity.table", "20"]),
    ({"options": "/no/such/Option.dat"}, OSError, ["/no/such/Option.dat"]),
])
def test_errors_name_the_value(kwargs, error, words):
    with pytest.raises(error) as caught:
        tolvane.draw("rest-source", **kwargs)
    assert not isinstance(caught.value, tolvane.Refused)
    for w in words:
        assert w in str(caught.value)


def test_unknown_command():
    with pytest.raises(ValueError, match="'nope'"):
        tolvane.draw("nope")
    with pytest.raises(ValueError, match="'nope'"):
        tolvane.parameters("nope")


@pytest.mark.parametrize("command,kwargs,args", [
    ("moving-source", {"vc": 1}, ["--set", "vc=1"]),
    ("rest-source", {"options": {"dtime1": 0}}, None),
    ("aberration", {"omega": 1e-300}, ["--set", "omega=1e-300"]),
    # Refused by the dialog itself, before any run.
    ("rest-source", {"knode": 70000}, ["--set", "knode=70000"]),
])
def test_refused_is_a_value_error_with_the_programs_message(tmp_path, command, kwargs, args):
    with pytest.raises(tolvane.Refused) as caught:
        tolvane.draw(command, seed=1, **kwargs)
    assert isinstance(caught.value, ValueError)
    if args is not None:
        done = render([command, "--seed", "1", *args], tmp_path)
        assert done.returncode in (2, 3)
        said = done.stderr.splitlines()[-1].removeprefix("tolvane-render: ")
        assert str(caught.value) == said
    assert str(caught.value)


def test_options_as_a_file_and_as_a_dict(tmp_path):
    options = (BUILD / "share" / "tolvane" / "Option.dat").read_text().replace("20,12", "24,12", 1)
    (tmp_path / "o.dat").write_text(options)
    done = render(["rest-source", "--options", "o.dat", "--out", "r.bmp"], tmp_path)
    assert done.returncode == 0, done.stderr
    expected = read_bmp(tmp_path / "r.bmp")
    assert np.array_equal(tolvane.draw("rest-source", options=tmp_path / "o.dat").image(), expected)
    assert np.array_equal(tolvane.draw("rest-source", options={"clight": 24}).image(), expected)
    assert not np.array_equal(tolvane.draw("rest-source").image(), expected)


def test_an_option_dat_in_the_working_folder_is_not_read(tmp_path, monkeypatch):
    (tmp_path / "Option.dat").write_text("5,12,40,0.05\n0.001,0.0005,0.5,250,185,180\n\"x\"\n")
    monkeypatch.chdir(tmp_path)
    here = tolvane.draw("rest-source").image()
    monkeypatch.chdir(HERE)
    assert np.array_equal(here, tolvane.draw("rest-source").image())


def test_velocity_pairs_as_the_renderers_file(tmp_path):
    # One cell a line: time, v/c, time, v/c ...
    (tmp_path / "v.dat").write_text("0\n0.1\n5\n0.6\n")
    pairs = [(0, 0.1), (5, 0.6)]
    done = render(["moving-source", "--set", "mode=file", "--velocity", "v.dat", "--out", "r.bmp",
                   "--save-scene", "r.tolvane"], tmp_path)
    assert done.returncode == 0, done.stderr
    picture = tolvane.draw("moving-source", mode="file", velocity=pairs)
    assert picture.scene().velocity == [(0.0, 0.1), (5.0, 0.6)]
    assert np.array_equal(picture.image(), read_bmp(tmp_path / "r.bmp"))


def test_a_scene_saved_from_python_draws_the_same_in_the_renderer(tmp_path):
    scene = tolvane.Scene("rest-and-moving", seed=7, x0=-40, second={"vc": 0.5, "mode": "linear"},
                          options={"clight": 24}, mono=True, zoom=2, size=(500, 300))
    scene.save(tmp_path / "talk.tolvane")
    assert tolvane.Scene.load(tmp_path / "talk.tolvane") == scene
    done = render(["--scene", "talk.tolvane", "--out", "r.bmp", "--points", "r.txt"], tmp_path)
    assert done.returncode == 0, done.stderr
    picture = tolvane.draw_scene(scene)
    assert np.array_equal(picture.image(), read_bmp(tmp_path / "r.bmp"))
    assert_same_points(picture, tmp_path / "r.txt")
    assert scene.values == {"x0": -40.0}
    assert scene.second == {"vc": 0.5, "mode": "linear"}
    assert (scene.seed, scene.size, scene.zoom, scene.mono, scene.axis) == (7, (500, 300), 2.0, True, "z")


def test_the_renderers_scene_draws_the_same_in_python(tmp_path):
    done = render(["dragging", "--set", "omega=3", "--seed", "11", "--save-scene", "d.tolvane",
                   "--out", "r.bmp"], tmp_path)
    assert done.returncode == 0, done.stderr
    picture = tolvane.draw_scene(tolvane.Scene.load(tmp_path / "d.tolvane"))
    assert np.array_equal(picture.image(), read_bmp(tmp_path / "r.bmp"))


def test_a_light_scene_draws_on_white_as_the_renderer(tmp_path):
    done = render(["spin-distribution", "--theme", "light", "--save-scene", "l.tolvane",
                   "--out", "r.bmp"], tmp_path)
    assert done.returncode == 0, done.stderr
    picture = tolvane.draw_scene(tolvane.Scene.load(tmp_path / "l.tolvane"))
    assert np.array_equal(picture.image(), read_bmp(tmp_path / "r.bmp"))
    assert tuple(picture.image()[-1, 0]) == (255, 255, 255)


def test_draw_in_the_light_theme_as_the_renderer(tmp_path):
    done = render(["rest-source", "--theme", "light", "--out", "r.bmp"], tmp_path)
    assert done.returncode == 0, done.stderr
    light = tolvane.draw("rest-source", theme="light")
    assert np.array_equal(light.image(), read_bmp(tmp_path / "r.bmp"))
    assert light.scene().theme == "light"
    dark = tolvane.draw("rest-source")
    assert dark.scene().theme == "dark"
    assert np.array_equal(tolvane.draw("rest-source", theme="dark").image(), dark.image())
    assert not np.array_equal(light.image(), dark.image())
    tolvane.Scene("rest-source", theme="light").save(tmp_path / "l.tolvane")
    assert "theme = light\n" in (tmp_path / "l.tolvane").read_text()
    with pytest.raises(ValueError, match="theme takes light or dark"):
        tolvane.draw("rest-source", theme="white")


def test_scene_files_refused_and_unread(tmp_path):
    (tmp_path / "bad.tolvane").write_text("format = 1\ncommand = rest-source\nx0 = abc\n")
    with pytest.raises(ValueError, match=r"bad\.tolvane:3: x0"):
        tolvane.Scene.load(tmp_path / "bad.tolvane")
    with pytest.raises(OSError):
        tolvane.Scene.load(tmp_path / "missing.tolvane")
    with pytest.raises(OSError):
        tolvane.Scene("rest-source").save(tmp_path / "no-such-folder" / "s.tolvane")


def test_a_picture_without_a_seed_keeps_the_clocks():
    picture = tolvane.draw("aberration")
    seed = picture.scene().seed
    assert seed is not None
    again = tolvane.draw("aberration", seed=seed)
    assert np.array_equal(picture.image(), again.image())
    assert np.array_equal(tolvane.draw_scene(picture.scene()).points(), picture.points())


def test_sweep_on_two_threads_gives_one_threads_pictures():
    values = np.linspace(0, 0.8, 5)
    one = list(tolvane.sweep("moving-source", "vc", values, jobs=1, seed=2))
    two = list(tolvane.sweep("moving-source", "vc", values, jobs=2, seed=2))
    assert len(one) == len(two) == 5
    for v, a, b in zip(values, one, two):
        assert a.scene().values["vc"] == pytest.approx(v)
        assert np.array_equal(a.image(), b.image())
        assert np.array_equal(a.points(), b.points())
        assert np.array_equal(a.image(), tolvane.draw("moving-source", seed=2, vc=v).image())
    # The pictures differ from value to value.
    assert not np.array_equal(one[0].image(), one[-1].image())


def test_sweep_refusals_and_names():
    with pytest.raises(TypeError, match="'speed'"):
        tolvane.sweep("moving-source", "speed", [1, 2])
    with pytest.raises(ValueError, match="jobs"):
        tolvane.sweep("moving-source", "vc", [0.1], jobs=0)
    pictures = tolvane.sweep("moving-source", "vc", [0.1, 1.0, 0.2], jobs=2)
    assert next(pictures).scene().values["vc"] == 0.1
    with pytest.raises(tolvane.Refused):
        next(pictures)
    assert list(tolvane.sweep("moving-source", "vc", [], jobs=2)) == []


def test_threads_drawing_at_once_give_the_same_pictures():
    commands = tolvane.commands()
    alone = {c: tolvane.draw(c, seed=5) for c in commands}
    got = {}
    failed = []

    def draw_all(order):
        try:
            for c in order:
                got[(order[0], c)] = tolvane.draw(c, seed=5)
        except Exception as e:  # reported below
            failed.append(e)

    threads = [threading.Thread(target=draw_all, args=(commands,)),
               threading.Thread(target=draw_all, args=(commands[::-1],))]
    for t in threads:
        t.start()
    for t in threads:
        t.join(300)
    assert not failed
    assert len(got) == 2 * len(commands)
    for (_, c), p in got.items():
        assert np.array_equal(p.image(), alone[c].image()), c
        assert np.array_equal(p.points(), alone[c].points()), c


LONG_DRAW = dict(knode=32767, omega=0.5, scale=4, max_points=10_000_000)


def test_the_gil_is_released_while_drawing():
    started = threading.Event()
    done = []

    def draw():
        started.set()
        done.append(tolvane.draw("rest-source", **LONG_DRAW))

    # No forced switch between threads: a draw holding the GIL would keep it
    # until its thread ends.
    interval = sys.getswitchinterval()
    sys.setswitchinterval(100)
    try:
        thread = threading.Thread(target=draw)
        thread.start()
        started.wait()
        while_drawing = not done
        thread.join(300)
    finally:
        sys.setswitchinterval(interval)
    assert done and while_drawing


def test_ctrl_c_stops_a_draw_with_keyboard_interrupt(tmp_path):
    script = textwrap.dedent(f"""
        import sys, time, tolvane
        print("ready", flush=True)
        start = time.monotonic()
        try:
            tolvane.draw("rest-source", **{LONG_DRAW!r})
            print("drawn", flush=True)
        except KeyboardInterrupt:
            print("interrupted %.3f" % (time.monotonic() - start), flush=True)
        pictures = tolvane.sweep("rest-source", "omega", [0.5] * 50, jobs=2, **{LONG_DRAW!r})
        try:
            list(pictures)
            print("swept", flush=True)
        except KeyboardInterrupt:
            # The runs in flight were stopped; the rest are not drawn.
            print("sweep interrupted", next(pictures, "and over"), flush=True)
    """)
    child = subprocess.Popen([sys.executable, "-c", script], stdout=subprocess.PIPE, text=True,
                             env=dict(os.environ, PYTHONPATH=str(BUILD / "python")))
    assert child.stdout.readline() == "ready\n"
    # Python's import and Qt's start-up are done; the draw is under way.
    threading.Event().wait(0.3)
    child.send_signal(signal.SIGINT)
    line = child.stdout.readline()
    threading.Event().wait(0.3)
    child.send_signal(signal.SIGINT)
    rest = child.communicate(timeout=120)[0]
    assert line.startswith("interrupted"), line
    print(line.strip(), "(seconds from the draw's start)")
    assert rest == "sweep interrupted and over\n"


def test_the_front_radius_example_measures_the_light_velocity():
    done = subprocess.run([sys.executable, str(HERE.parent.parent / "examples" / "front_radius.py")],
                          capture_output=True, text=True, timeout=120,
                          env=dict(os.environ, PYTHONPATH=str(BUILD / "python")))
    assert done.returncode == 0, done.stderr
    rows = [l.split() for l in done.stdout.splitlines()[2:]]
    assert len(rows) == 18
    for i, (front, t, radius, speed) in enumerate(rows, 1):
        assert int(front) == i and float(t) == pytest.approx(0.5 * i)
        assert float(radius) == pytest.approx(10 * i, abs=0.01)
        assert float(speed) == pytest.approx(20, abs=0.001)
