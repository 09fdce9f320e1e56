#!/usr/bin/env python3
"""The app against its yardsticks, side by side in one run (see docs/performance.md).

  start   cold start to the first frame of the home page with a warm cache,
          against an empty Qt Quick window started the same way, and against
          two sketches: the home page's shape in the stock controls, and the
          home's item count in plain Qt Quick items (the toolkit's floors);
          with --floor also the home sketch with one thing the home screen
          needs added at a time, then all together (benchmarks/sketch/)
  memory  PSS and RSS with 1,000 drafts, 50 goals and 150 conversation rows,
          against headless Chromium showing the same JSON as a plain page
  idle    wake-ups and CPU time over two minutes signed in with the window
          hidden, against the count the poll timers should cause

Run through benchmarks/app-vs-browser, which builds what this needs and
starts the private D-Bus session and keyring the app keeps its session in.
"""
import argparse
import html
import http.server
import json
import os
import queue
import re
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

DRAFTS, GOALS, ROWS = 1000, 50, 150
EMAIL, PASSWORD = "ada@vezaru.example", "correct horse"
SEAT_TOKEN = "d1.c-ada.dev-mac1.standin-seat-secret-0001"
# The app's own poll paces in seconds (VezaruCore/app/AppModel.h).
# Each home read (crew) also reads the groups list again.
POLLS = {"approvals": 15, "goals": 20, "events": 60, "crew": 15, "groups": 15}
THREAD_EVERY, MINUTE = 3, 60
HOME_PAGES = ("todayPage", "homePage")


def log(*parts):
    print(*parts, file=sys.stderr, flush=True)


# ---- processes and /proc

def children(pid):
    """Every descendant of pid, from the parent fields of /proc/*/stat."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                parents.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo.extend(parents.get(p, []))
    return out


def rollup(pid):
    """(PSS, RSS) in kB from /proc/PID/smaps_rollup."""
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("Pss", "Rss"):
                values[key] = int(rest.split()[0])
    return values.get("Pss", 0), values.get("Rss", 0)


def tree_memory(pid):
    pss = rss = count = 0
    for p in children(pid):
        try:
            a, b = rollup(p)
        except OSError:
            continue
        pss, rss, count = pss + a, rss + b, count + 1
    return pss, rss, count


def by_mapping(pid):
    """PSS in kB of one process by kind of mapping, from /proc/PID/smaps."""
    kinds = {}
    kind = None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split()
            if head and "-" in head[0] and ":" not in head[0]:
                name = head[5] if len(head) > 5 else ""
                base = os.path.basename(name)
                if name == "[heap]":
                    kind = "heap ([heap])"
                elif name == "":
                    kind = "anonymous (malloc arenas, QML/JS heap, images)"
                elif name.startswith("["):
                    kind = "other " + name
                elif base.endswith((".ttf", ".otf", ".ttc")):
                    kind = "font files"
                elif base.startswith("libQt6"):
                    kind = "Qt libraries"
                elif base.startswith(("libVadiziRO", "libVezaru", "vezaru")):
                    kind = "our code"
                elif ".so" in base:
                    kind = "other libraries"
                elif name.startswith("/memfd:") or name.startswith("/dev/shm") or "SYSV" in name:
                    kind = "shared memory (window buffers)"
                else:
                    kind = "other files (" + base + ")" if base.endswith((".qmlc", ".cache")) else "other files"
            elif head and head[0] == "Pss:" and kind:
                kinds[kind] = kinds.get(kind, 0) + int(head[1])
    return dict(sorted(kinds.items(), key=lambda item: -item[1]))


def wakeups(pid):
    """Context switches summed over the threads now alive, by thread id."""
    counts = {}
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                total = 0
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
                counts[tid] = total
        except OSError:
            pass
    return counts


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


# ---- the virtual screen, the stand-in and the app

class Screen:
    def __init__(self):
        # The X server takes the first free display and names it on its
        # standard output: choosing one here would race other screens starting.
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        number = self.proc.stdout.readline().strip()
        if not number.isdigit():
            self.proc.kill()
            raise RuntimeError("Xvfb did not start")
        self.display = f":{number}"

    def xdo(self, *args):
        env = dict(os.environ, DISPLAY=self.display)
        return subprocess.run(["xdotool", *args], env=env, capture_output=True, text=True, timeout=20)

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


class Standin:
    def __init__(self, build):
        self.proc = subprocess.Popen(
            [f"{build}/tools/standin/vezaru-standin", "--port", "0", "--drafts", str(DRAFTS), "--goals", str(GOALS),
             "--rows", str(ROWS)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("listening on "):
            raise RuntimeError("the stand-in did not start: " + line)
        self.url = line.split()[-1]
        self.requests = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stderr:
            self.requests.put((time.monotonic(), line.strip()))

    def served(self):
        """The requests logged since the last call."""
        out = []
        while not self.requests.empty():
            out.append(self.requests.get())
        return out

    def get(self, path):
        request = urllib.request.Request(self.url + path, headers={"Authorization": "Bearer " + SEAT_TOKEN})
        with urllib.request.urlopen(request, timeout=30) as reply:
            body = json.load(reply)
        return body.get("data", body) if isinstance(body, dict) else body

    def close(self):
        self.proc.terminate()
        self.proc.wait(10)


class Folders:
    """The app's private home: settings, data, cache and runtime folders."""

    def __init__(self, root):
        self.root = root
        self.env = {}
        for name in ("XDG_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"):
            folder = os.path.join(root, name)
            os.makedirs(folder, mode=0o700, exist_ok=True)
            self.env[name] = folder
        self.hook = os.path.join(root, "hook", "socket")
        os.makedirs(os.path.dirname(self.hook), mode=0o700, exist_ok=True)


def quick_env(screen, extra=None):
    env = dict(os.environ, DISPLAY=screen.display, QT_QPA_PLATFORM="xcb", QT_QUICK_BACKEND="software")
    env.update(extra or {})
    return env


class App:
    def __init__(self, build, screen, standin, folders, marks=HOME_PAGES):
        env = quick_env(screen, folders.env)
        # No password check (an empty PAM folder): where one asks for a
        # password, a saved session opens behind the lock, not on the home page.
        nopam = os.path.join(folders.root, "no-pam")
        os.makedirs(nopam, exist_ok=True)
        env.update(VEZARU_TEST_HOOK=folders.hook, VEZARU_FRAME_MARK=",".join(marks), VEZARU_START_TRACE="1",
                   VEZARU_TEST_PAM=nopam)
        self.hook = folders.hook
        self.screen = screen
        self.marks = queue.Queue()
        self.trace = {}  # start-trace name: monotonic ns
        self.started = time.monotonic_ns()
        # The app's own log when asked for (qt.scenegraph.time.renderloop adds each frame's phases).
        errors = os.environ.get("VEZARU_BENCH_APP_STDERR")
        self.errors = open(errors, "a") if errors else subprocess.DEVNULL
        self.proc = subprocess.Popen([f"{build}/Vezaru/vezaru", "-VezaruBaseURL", standin.url], env=env,
                                     stdout=subprocess.PIPE, stderr=self.errors, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            if line.startswith("frame-mark "):
                _, name, ns = line.split()
                self.marks.put((name, int(ns)))
            elif line.startswith("start-trace "):
                _, name, ns = line.split()[:3]
                self.trace[name] = int(ns)

    def mark(self, timeout=120):
        """(name, seconds from start) of the first page mark."""
        name, ns = self.marks.get(timeout=timeout)
        return name, (ns - self.started) / 1e9

    def marks_until(self, wanted, timeout=120):
        """Every page mark up to and with `wanted`: [(name, monotonic ns)]."""
        seen = []
        end = time.monotonic() + timeout
        while True:
            name, ns = self.marks.get(timeout=max(0.1, end - time.monotonic()))
            seen.append((name, ns))
            if name == wanted:
                return seen

    def traced(self):
        """The start-up trace so far, in ms from the process start, in time order."""
        return {name: round((ns - self.started) / 1e6, 1)
                for name, ns in sorted(self.trace.items(), key=lambda item: item[1])}

    def ask(self, request):
        for _ in range(100):
            try:
                with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                    s.settimeout(20)
                    s.connect(self.hook)
                    s.sendall(json.dumps(request).encode() + b"\n")
                    data = b""
                    while not data.endswith(b"\n"):
                        chunk = s.recv(65536)
                        if not chunk:
                            break
                        data += chunk
                    return json.loads(data or b"{}")
            except (FileNotFoundError, ConnectionRefusedError):
                time.sleep(0.2)
        return {}

    def find(self, name, under=""):
        return self.ask({"find": name, "under": under})

    def shows(self, name, under=""):
        return bool(self.find(name, under).get("visible"))

    def wait_shows(self, name, timeout=60, under=""):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.proc.poll() is not None:
                raise RuntimeError("the app ended")
            if self.shows(name, under):
                return True
            time.sleep(0.2)
        return False

    def click(self, name, under=""):
        if not self.wait_shows(name, 60, under):
            raise RuntimeError(f"{name} does not show")
        item = self.find(name, under)
        # The window is 800 high at the screen's top-left: scroll an item below it up first.
        for _ in range(30):
            if item["y"] + item["h"] / 2 <= 780:
                break
            self.screen.xdo("mousemove", str(round(item["x"] + item["w"] / 2)), "400", "click", "5")
            time.sleep(0.1)
            item = self.find(name, under)
        x, y = round(item["x"] + item["w"] / 2), round(item["y"] + item["h"] / 2)
        self.screen.xdo("mousemove", str(x), str(y), "click", "1")
        time.sleep(0.3)

    def type_into(self, field, text):
        self.click(field)
        self.screen.xdo("key", "ctrl+a")
        self.screen.xdo("type", "--delay", "20", text)

    def grab(self, path):
        return self.ask({"grab": path}).get("ok")

    def hide(self):
        """Unmaps the main window: no window manager runs on the virtual screen to close it,
        and to the app an unmapped window is one not on screen, as a closed one."""
        found = self.screen.xdo("search", "--onlyvisible", "--pid", str(self.proc.pid))
        for wid in found.stdout.split():
            self.screen.xdo("windowunmap", wid)

    def quit(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(30)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.errors is not subprocess.DEVNULL:
            self.errors.close()


def sign_in(build, screen, standin, folders, shots, settle=8):
    """Signs in through the window and, with a settle time, leaves a warm cache behind.
    Returns the ms from the service's sign-in answer to the home page's first frame
    and the pages whose first frame came before it (the tab layout's, when it flashed)."""
    app = App(build, screen, standin, folders)
    try:
        if not app.wait_shows("signInPage", 120):
            raise RuntimeError("no sign-in page")
        app.click("otherWaysButton")
        app.click("passwordButton")
        app.type_into("passwordEmailField", EMAIL)
        app.type_into("passwordSecretField", PASSWORD)
        app.click("passwordSignInButton")
        marks = app.marks_until("homePage", 120)
        answer = app.trace.get("sign-in-answer")
        home = marks[-1][1]
        if settle:
            time.sleep(settle)  # every store read once and written to the cache
            app.grab(os.path.join(shots, "signed-in.png"))
        return {"answer_to_home_ms": round((home - answer) / 1e6) if answer else None,
                "shown_before_home": [name for name, _ in marks[:-1]]}
    finally:
        app.quit()


def forget_saved_sessions():
    """Deletes every item of the private keyring: a fresh home must not find the
    session an earlier run saved there, or it opens signed in."""
    def call(path, method, *args):
        return subprocess.run(["gdbus", "call", "--session", "--dest", "org.freedesktop.secrets", "--object-path",
                               path, "--method", method, *args], check=True, capture_output=True, text=True).stdout
    found = call("/org/freedesktop/secrets", "org.freedesktop.Secret.Service.SearchItems", "{}")
    for item in re.findall(r"'(/org/freedesktop/secrets/collection/[^']+)'", found):
        call(item, "org.freedesktop.Secret.Item.Delete")


def measure_sign_in(build, screen, standin, work, shots, runs):
    """Sign-in with a password into a fresh home, each run."""
    out = []
    for n in range(runs):
        forget_saved_sessions()
        fresh = Folders(os.path.join(work, f"sign-in-{n}"))
        out.append(sign_in(build, screen, standin, fresh, shots, settle=0))
        log(f"  sign-in run {n + 1}: answer to home {out[-1]['answer_to_home_ms']} ms, "
            f"before it {out[-1]['shown_before_home'] or 'nothing'}")
    times = [run["answer_to_home_ms"] for run in out if run["answer_to_home_ms"] is not None]
    return {"runs": out, "answer_to_home_median_ms": round(statistics.median(times)) if times else None,
            "layouts_replaced": sum(1 for run in out if run["shown_before_home"])}


# ---- the three measures

SKETCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "home_sketch.qml")
ITEMS_SKETCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "items_sketch.qml")
# --floor: the home sketch with one thing the home screen needs added at a time, then
# all of them (benchmarks/sketch/): name, what it adds, empty_window's options, its file.
FLOOR = [
    ("files", "split into 74 files as the app's window is", [], "files/Main.qml"),
    ("module", "the same 74 files as a module in the binary, byte code as the app's", [],
     "qrc:/qt/qml/SketchFiles/Main.qml"),
    ("items", "the app's item count at its first frame", [], "items.qml"),
    ("fonts", "the app's bundled faces in its 13 weights and sizes", ["--fonts", "{fonts}"], "fonts.qml"),
    ("painted", "painted faces and soft shadows", ["--painted"], "painted.qml"),
    ("accessible", "an accessible name and role on every row and control", [], "accessible.qml"),
    ("all", "all of these together", ["--fonts", "{fonts}", "--painted"], "all/Main.qml"),
]


def floor_args(build, options, qml):
    sketches = os.path.join(os.path.dirname(os.path.abspath(__file__)), "sketch")
    return [option.format(fonts=os.path.join(build, "fonts")) for option in options] + [
        qml if qml.startswith("qrc:") else os.path.join(sketches, qml)]


def yardstick(build, screen, qml=None, options=(), program="empty_window"):
    """Seconds from the process start to the first frame of the empty window, or of
    the window in `qml` (after the program's `options`), and the items it made."""
    started = time.monotonic_ns()
    window = subprocess.Popen([f"{build}/benchmarks/{program}", *options] + ([qml] if qml else []), env=quick_env(screen),
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    line = window.stdout.readline()
    window.wait(30)
    fields = line.split()
    return (int(fields[2]) - started) / 1e9, int(fields[3])


def measure_start(build, screen, standin, folders, work, runs, floor=False):
    ours, empty, sketch, items, traces, browser = [], [], [], [], [], []
    sketch_items = items_count = None
    floors = {name: {"adds": adds, "ms": []} for name, adds, _, _ in FLOOR} if floor else {}
    for _, _, options, qml in FLOOR if floor else []:
        *flags, path = floor_args(build, options, qml)
        yardstick(build, screen, path, flags, "floor_window")  # its files compiled to the disk cache once
    page = None
    beacon = PaintBeacon() if shutil.which("chromium") else None
    if beacon:
        data_page, profile = os.path.join(work, "start.html"), os.path.join(work, "chromium-start")
        write_page(standin, data_page, beacon.script)
        browser_first_paint(screen, data_page, profile, beacon)  # its cache and profile made once
    for n in range(runs):
        # Interleaved, so a change in the machine's load falls on both.
        app = App(build, screen, standin, folders)
        page, seconds = app.mark()
        # The first request may leave after the first frame.
        end = time.monotonic() + 30
        while "first-request" not in app.trace and time.monotonic() < end:
            time.sleep(0.05)
        app.quit()
        ours.append(seconds)
        traces.append(app.traced())
        empty.append(yardstick(build, screen)[0])
        sketch_seconds, sketch_items = yardstick(build, screen, SKETCH)
        sketch.append(sketch_seconds)
        items_seconds, items_count = yardstick(build, screen, ITEMS_SKETCH)
        items.append(items_seconds)
        for name, _, options, qml in FLOOR if floor else []:
            *flags, path = floor_args(build, options, qml)
            seconds, made = yardstick(build, screen, path, flags, "floor_window")
            floors[name]["ms"].append(round(seconds * 1000, 1))
            floors[name]["items"] = made
        if beacon:
            browser.append(browser_first_paint(screen, data_page, profile, beacon))
        log(f"  start run {n + 1}: app {ours[-1] * 1000:.0f} ms, empty window {empty[-1] * 1000:.0f} ms, "
            f"sketch {sketch[-1] * 1000:.0f} ms ({sketch_items} items), plain items {items[-1] * 1000:.0f} ms "
            f"({items_count} items), chromium's first paint "
            f"{f'{browser[-1] * 1000:.0f} ms' if browser else 'not run'}, "
            f"first request {traces[-1].get('first-request')} ms"
            + "".join(f", {name} {f['ms'][-1]:.0f} ms" for name, f in floors.items()))
    if beacon:
        beacon.close()
    names = []
    for trace in traces:
        names += [name for name in trace if name not in names]
    breakdown = {name: statistics.median(trace[name] for trace in traces if name in trace) for name in names}
    requests = [trace["first-request"] for trace in traces if "first-request" in trace]
    return {"page": page, "app_ms": [round(s * 1000) for s in ours], "empty_ms": [round(s * 1000) for s in empty],
            "app_median_ms": round(statistics.median(ours) * 1000),
            "empty_median_ms": round(statistics.median(empty) * 1000),
            "ratio": round(statistics.median(ours) / statistics.median(empty), 2),
            "sketch_ms": [round(s * 1000) for s in sketch], "sketch_items": sketch_items,
            "sketch_median_ms": round(statistics.median(sketch) * 1000),
            "sketch_ratio": round(statistics.median(sketch) / statistics.median(empty), 2),
            "items_sketch_ms": [round(s * 1000) for s in items], "items_sketch_items": items_count,
            "items_sketch_median_ms": round(statistics.median(items) * 1000),
            "items_sketch_ratio": round(statistics.median(items) / statistics.median(empty), 2),
            "app_to_sketch": round(statistics.median(ours) / statistics.median(sketch), 2),
            "browser_ms": [round(s * 1000) for s in browser],
            "browser_median_ms": round(statistics.median(browser) * 1000) if browser else None,
            "app_to_browser": round(statistics.median(ours) / statistics.median(browser), 2) if browser else None,
            "first_request_ms": [round(r) for r in requests],
            "first_request_median_ms": round(statistics.median(requests)) if requests else None,
            "trace_median_ms": dict(sorted(breakdown.items(), key=lambda item: item[1])), "traces": traces,
            "floor": {name: dict(f, median_ms=round(statistics.median(f["ms"]), 1),
                                 to_sketch=round(statistics.median(f["ms"]) / 1000 / statistics.median(sketch), 2),
                                 app_to_it=round(statistics.median(ours) * 1000 / statistics.median(f["ms"]), 2))
                      for name, f in floors.items()}}


def page_html(approvals, goals, thread):
    """The same data as one plain page: every draft, goal and row as text."""
    e = lambda value: html.escape(str(value if value is not None else ""))
    out = ["<!doctype html><meta charset=utf-8><title>Vezaru data</title>",
           "<style>body{font-family:sans-serif;margin:24px}section{margin-bottom:32px}"
           "article{border:1px solid #ddd;border-radius:8px;padding:8px 12px;margin:8px 0}</style>"]
    out.append(f"<section><h1>Drafts ({len(approvals)})</h1>")
    for d in approvals:
        display = d.get("display") or {}
        facts = "".join(f"<dt>{e(f.get('label'))}</dt><dd>{e(f.get('value'))}</dd>" for f in display.get("facts", []))
        args = d.get("args") or {}
        out.append(f"<article><h3>{e(d.get('summary'))}</h3><dl>{facts}</dl>"
                   f"<p>{e(args.get('body') or args.get('text') or '')}</p><p><i>{e(display.get('why'))}</i></p>"
                   "<button>Approve</button> <button>Not this</button></article>")
    out.append(f"</section><section><h1>Goals ({len(goals)})</h1>")
    for g in goals:
        goal = g.get("goal") or {}
        tasks = "".join(f"<li>{e(t.get('title'))} ({e(t.get('day'))}, {e(t.get('status'))})</li>"
                        for t in g.get("tasks", []))
        out.append(f"<article><h3>{e(goal.get('title'))}</h3><p>{e(goal.get('note'))}</p><ul>{tasks}</ul></article>")
    out.append(f"</section><section><h1>Conversation ({len(thread)})</h1>")
    for r in thread:
        out.append(f"<p><b>{e(r.get('who'))}</b> <small>{e(r.get('ts'))}</small><br>{e(r.get('text'))}</p>")
    out.append("</section>")
    return "\n".join(out)


def write_page(standin, path, script=""):
    """The memory figure's page of the stand-in's data, with `script` at its head."""
    approvals = standin.get("/api/dash/approvals")
    goals = standin.get("/api/dash/goals")
    thread = standin.get("/api/dash/thread")
    with open(path, "w") as f:
        f.write(script + page_html(approvals.get("items", []), goals.get("goals", []), thread.get("items", [])))
    return approvals, goals, thread


class PaintBeacon:
    """A local server the page tells its first contentful paint, as wall-clock ms."""

    def __init__(self):
        beacon = self
        self.times = queue.Queue()

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                if self.path.startswith("/paint?at="):
                    beacon.times.put(float(self.path.split("=", 1)[1]) / 1000)
                self.send_response(204)
                self.end_headers()

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.script = ("<script>new PerformanceObserver(list => { for (const e of list.getEntries())"
                       " if (e.name === 'first-contentful-paint') new Image().src ="
                       f" 'http://127.0.0.1:{self.server.server_address[1]}/paint?at=' +"
                       " (performance.timeOrigin + e.startTime); }).observe({type: 'paint', buffered: true});"
                       "</script>")

    def close(self):
        self.server.shutdown()


def browser_env(screen):
    """Chromium on the screen, off the private bus: a window there starts the accessibility
    bus, whose registry writes to this script's standard output, the JSON's."""
    env = dict(os.environ, DISPLAY=screen.display, NO_AT_BRIDGE="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)
    return env


def browser_first_paint(screen, page, profile, beacon):
    """Seconds from Chromium's start to the page's first contentful paint, in a window on
    the same screen as the app, with the profile of the runs before (a warm cache)."""
    while not beacon.times.empty():
        beacon.times.get()
    started = time.time()
    browser = subprocess.Popen(
        ["chromium", "--no-sandbox", "--disable-gpu", "--no-first-run", "--no-default-browser-check",
         f"--user-data-dir={profile}", "--window-position=0,0", "--window-size=1120,800", "file://" + page],
        env=browser_env(screen), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        return beacon.times.get(timeout=60) - started
    finally:
        os.killpg(browser.pid, signal.SIGTERM)
        browser.wait(30)


def show_everything(app, shots):
    """Opens the drafts, a goal and the conversation in turn, ending on the conversation.
    Either layout: the home one (sidebar rows) or the tab one."""
    steps = []
    names = app.ask({"names": ""}).get("names", [])
    goal_rows = [n for n in names if n.startswith("row_goal_")]
    # The drafts: the home layout's chief card or the tab layout's tray walks through them in a sheet.
    go_through = next((n for n in ("chiefGoThrough", "needsYouGoThrough") if n in names), None)
    for wanted in [go_through, "waitingSheetClose", *goal_rows[:1], "row_goals", "row_chief", "row_talk"]:
        if wanted is None or (wanted == "waitingSheetClose" and go_through not in steps):
            continue
        if wanted in names or wanted == "waitingSheetClose":
            app.click(wanted)
            steps.append(wanted)
            time.sleep(3)
            app.grab(os.path.join(shots, f"memory-{len(steps)}-{wanted}.png"))
    return steps


def measure_memory(build, screen, standin, folders, work, shots, settle):
    app = App(build, screen, standin, folders)
    try:
        app.mark()
        time.sleep(settle)
        app.grab(os.path.join(shots, "memory-home.png"))
        steps = show_everything(app, shots)
        time.sleep(settle)
        pss, rss, count = tree_memory(app.proc.pid)
        mapping = by_mapping(app.proc.pid)
        shown = app.ask({"names": ""}).get("names", [])
    finally:
        app.quit()

    page = os.path.join(work, "data.html")
    approvals, goals, thread = write_page(standin, page)
    profile = os.path.join(work, "chromium")
    browser = subprocess.Popen(
        ["chromium", "--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run", "--remote-debugging-port=0",
         f"--user-data-dir={profile}", "--window-size=1120,800", "file://" + page],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        time.sleep(settle + 10)
        bpss, brss, bcount = tree_memory(browser.pid)
    finally:
        os.killpg(browser.pid, signal.SIGTERM)
        browser.wait(30)
    return {"app_pss_kb": pss, "app_rss_kb": rss, "app_processes": count, "pages_opened": steps,
            "browser_pss_kb": bpss, "browser_rss_kb": brss, "browser_processes": bcount,
            "pss_ratio": round(pss / bpss, 2) if bpss else None,
            "rss_ratio": round(rss / brss, 2) if brss else None, "app_pss_by_mapping_kb": mapping,
            "data": {"drafts": len(approvals.get("items", [])), "goals": len(goals.get("goals", [])),
                     "rows": len(thread.get("items", []))},
            "page_bytes": os.path.getsize(page), "shown_names": len(shown)}


def measure_idle(build, screen, standin, folders, seconds, settle):
    app = App(build, screen, standin, folders)
    try:
        app.mark()
        time.sleep(settle)  # the launch's own reads done
        app.hide()
        time.sleep(5)
        standin.served()
        before_w, before_cpu = wakeups(app.proc.pid), cpu_seconds(app.proc.pid)
        time.sleep(seconds)
        after_w, after_cpu = wakeups(app.proc.pid), cpu_seconds(app.proc.pid)
        served = standin.served()
        threads = len(after_w)
        names = {}
        for tid in after_w:
            try:
                with open(f"/proc/{app.proc.pid}/task/{tid}/comm") as f:
                    names[tid] = f.read().strip()
            except OSError:
                pass
    finally:
        app.quit()
    woke = sum(after_w[t] - before_w.get(t, 0) for t in after_w)
    by_thread = {}
    for tid, count in after_w.items():
        name = names.get(tid, tid)
        by_thread[name] = by_thread.get(name, 0) + count - before_w.get(tid, 0)
    paths = {}
    for _, line in served:
        parts = line.split()
        if len(parts) >= 2:
            paths[parts[1]] = paths.get(parts[1], 0) + 1
    polls = {name: seconds // every for name, every in POLLS.items()}
    timers = sum(polls.values()) + seconds // THREAD_EVERY + seconds // MINUTE
    return {"seconds": seconds, "wakeups": woke, "cpu_ms": round((after_cpu - before_cpu) * 1000),
            "threads": threads, "wakeups_by_thread": by_thread, "expected_requests": sum(polls.values()), "expected_timer_fires": timers,
            "requests_served": len(served), "requests_by_path": paths,
            "wakeups_per_timer_fire": round(woke / timers, 1) if timers else None}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--idle", type=int, default=120)
    parser.add_argument("--settle", type=int, default=10)
    parser.add_argument("--sign-ins", type=int, default=3)
    parser.add_argument("--only", default="start,signin,memory,idle")
    parser.add_argument("--shots", default=None)
    parser.add_argument("--floor", action="store_true",
                        help="also start the home sketch's variants, one thing the home screen needs added at a time")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    shots = args.shots or os.path.join(build, "screens", "bench")
    os.makedirs(shots, exist_ok=True)
    work = tempfile.mkdtemp(prefix="vezaru-bench-")
    screen = standin = None
    results = {"machine": {"cores": os.cpu_count(), "load_before": os.getloadavg()}}
    try:
        screen = Screen()
        standin = Standin(build)
        folders = Folders(work)
        log("signing in once (the first start fills the cache)")
        results["first_sign_in"] = sign_in(build, screen, standin, folders, shots)
        wanted = args.only.split(",")
        if "start" in wanted:
            log("start-up")
            results["start"] = measure_start(build, screen, standin, folders, work, args.runs, args.floor)
        if "memory" in wanted:
            log("memory")
            results["memory"] = measure_memory(build, screen, standin, folders, work, shots, args.settle)
        if "idle" in wanted:
            log(f"idle for {args.idle} s")
            results["idle"] = measure_idle(build, screen, standin, folders, args.idle, args.settle)
        if "signin" in wanted:
            log("sign-in")
            results["signin"] = measure_sign_in(build, screen, standin, work, shots, args.sign_ins)
        results["machine"]["load_after"] = os.getloadavg()
    finally:
        if standin:
            standin.close()
        if screen:
            screen.close()
        shutil.rmtree(work, ignore_errors=True)
    print(json.dumps(results, indent=2))
    summary(results)


def summary(results):
    s, m, i, g = results.get("start"), results.get("memory"), results.get("idle"), results.get("signin")
    if s:
        log(f"start: app {s['app_median_ms']} ms to the first frame of {s['page']}, empty window "
            f"{s['empty_median_ms']} ms: ratio {s['ratio']} (goal 1.5 or less)")
        log(f"the toolkit's floor: the home page's sketch in the stock controls ({s['sketch_items']} items) "
            f"{s['sketch_median_ms']} ms: ratio {s['sketch_ratio']} to the empty window; "
            f"{s['items_sketch_items']} plain Qt Quick items {s['items_sketch_median_ms']} ms: ratio "
            f"{s['items_sketch_ratio']}")
        log(f"the app to the sketch of its home: {s['app_to_sketch']} (goal 1.3 or less); to Chromium's first "
            f"paint of the same data, {s['browser_median_ms']} ms: {s['app_to_browser']} (goal 0.5 or less)")
        log(f"first request: {s['first_request_median_ms']} ms after the process started "
            f"(goal: within the empty window's {s['empty_median_ms']} ms)")
        for name, f in s.get("floor", {}).items():
            log(f"  floor: the sketch, {f['adds']} ({name}, {f['items']} items): {f['median_ms']:.0f} ms, "
                f"{f['to_sketch']} times the sketch; the app {f['app_to_it']} times it")
        log("start-up trace, median ms from the process start: "
            + ", ".join(f"{name} {ms:.0f}" for name, ms in s["trace_median_ms"].items()))
    if g:
        ratio = ""
        if s and g["answer_to_home_median_ms"] is not None:
            ratio = (f": ratio {g['answer_to_home_median_ms'] / s['empty_median_ms']:.2f} to the empty window, "
                     f"{g['answer_to_home_median_ms'] / s['sketch_median_ms']:.2f} to the sketch (goal 1.3 or less)")
        log(f"sign-in: the service's answer to the home page's first frame {g['answer_to_home_median_ms']} ms"
            f"{ratio}; a layout shown and replaced in {g['layouts_replaced']} of {len(g['runs'])} runs")
    if m:
        log(f"memory: app PSS {m['app_pss_kb'] // 1024} MB (RSS {m['app_rss_kb'] // 1024} MB), chromium PSS "
            f"{m['browser_pss_kb'] // 1024} MB (RSS {m['browser_rss_kb'] // 1024} MB, {m['browser_processes']} "
            f"processes): ratio {m['pss_ratio']} (goal 0.33 or less)")
    if i:
        log(f"idle {i['seconds']} s: {i['wakeups']} wake-ups, {i['cpu_ms']} ms CPU, {i['requests_served']} requests "
            f"(the poll timers: {i['expected_requests']} requests, {i['expected_timer_fires']} timer fires)")


if __name__ == "__main__":
    main()
