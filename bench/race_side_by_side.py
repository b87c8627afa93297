#!/usr/bin/env python3
"""The real race beside a packaged peer, as a new player runs both on a software renderer.

Runs the built `skidrift` (track 36, Box Cutter, chosen through the menus with real key events from a scratch
profile with tracks 1 to 36 open, shadows off and on, the car held at full throttle) and the packaged peer
`extremetuxracer` (its Bunny Hill race, frame cap off, paddling) in turn, each in a 1280 x 720 window on an X
server of its own, both (and their X servers) pinned to the same cores with Mesa llvmpipe on as many raster
threads and vblank_mode=0, and reads Mesa's own frame-time dump (GALLIUM_HUD ... GALLIUM_HUD_DUMP_DIR) over the
race after a warm-up. Runs are interleaved: each pair is Skidrift with shadows off, the peer, Skidrift with shadows
on; right after each of Skidrift's races the build's bench_race_frame runs with the same shadow setting on the same
cores, so that the benchmark and the real race it stands for meet the same load. Prints the table of
bench/results.md (medians over the pairs) with the load average of every run, and writes it with each run's figures,
log and pictures to <build>/bench/race_side_by_side/.

Usage: bench/race_side_by_side.py [--build build] [--game-directory .] [--pairs 3] [--cpus 6,7]
  --build names the build whose bin/skidrift runs, --game-directory the directory it runs in (its data/): a
  build kept elsewhere is compared with the same script (--out and --no-frame-bench leave that build untouched).
After each Skidrift race it goes back to the menus (pause, "Level Select") and times the menu's return.
Needs Xvfb and xdotool (the project's set-up installs them); installs xwd (x11-apps) and the peer with apt-get
(through sudo when not root) when they are missing: both only for the measurement. The peer keeps its options in
~/.etr/options.txt of the user running it: the file is set for the runs and put back afterwards.
"""

import argparse
import os
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SOURCE_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PEER = "/usr/games/etr"
PEER_PACKAGE = "extremetuxracer"
WIDTH, HEIGHT = 1280, 720
TRACK_NUMBER = 36
TRACK_STEM = "box_cutter"
DEADLINE = 120.0


# ---------------------------------------------------------------------------------------------------------------- #
# The X side: pictures of a window, keys and the mouse, all through the ordinary X tools.

class Picture:
    def __init__(self, width, height, stride, pixels):
        self.width, self.height, self.stride, self.pixels = width, height, stride, pixels

    def at(self, x, y):
        offset = y * self.stride + 4 * x
        blue, green, red = self.pixels[offset], self.pixels[offset + 1], self.pixels[offset + 2]
        return red, green, blue

    # Every 16th pixel of every 16th row: enough to tell pictures apart without reading 900,000 pixels.
    def samples(self):
        return [self.at(x, y) for y in range(0, self.height, 16) for x in range(0, self.width, 16)]

    def write_png(self, path):
        rows = []
        for y in range(self.height):
            row = self.pixels[y * self.stride:y * self.stride + 4 * self.width]
            rgb = bytearray(3 * self.width)
            rgb[0::3], rgb[1::3], rgb[2::3] = row[2::4], row[1::4], row[0::4]
            rows.append(b"\x00" + bytes(rgb))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as file:
            file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
                       chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


def difference(a, b):
    if a is None or b is None or a.width != b.width or a.height != b.height:
        return 1 << 30
    return sum(1 for p, q in zip(a.samples(), b.samples()) if max(abs(p[0] - q[0]), abs(p[1] - q[1]), abs(p[2] - q[2])) > 24)


class Display:
    def __init__(self, cpus, width, height):
        self.number = None
        for number in range(140, 200):
            if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
                self.number = number
                break
        self.name = ":%d" % self.number
        self.server = subprocess.Popen(["taskset", "-c", cpus, "Xvfb", self.name, "-screen", "0", "%dx%dx24" % (width, height),
                                        "-noreset", "-nolisten", "tcp"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists("/tmp/.X11-unix/X%d" % self.number), 20.0)
        self.environment = dict(os.environ, DISPLAY=self.name)

    def run(self, *arguments):
        return subprocess.run(list(arguments), env=self.environment, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)

    def find_window(self, name):
        result = self.run("xdotool", "search", "--name", name)
        windows = result.stdout.decode().split()
        return windows[0] if windows else None

    def picture(self, window):
        result = self.run("xwd", "-silent", "-id", window)
        data = result.stdout
        if result.returncode != 0 or len(data) < 100:
            return None
        header = struct.unpack(">25I", data[:100])
        width, height, stride, colours = header[4], header[5], header[12], header[19]
        pixels = data[header[0] + 12 * colours:]
        if header[11] != 32 or len(pixels) < stride * height:
            return None
        return Picture(width, height, stride, pixels)

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", window)

    def key_down(self, key):
        self.run("xdotool", "keydown", key)

    def key_up(self, key):
        self.run("xdotool", "keyup", key)

    def click(self, x, y):
        self.run("xdotool", "mousemove", str(x), str(y), "click", "1")

    def close(self):
        self.server.terminate()
        self.server.wait()


def wait_until(condition, limit=DEADLINE, pause=0.02):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if condition():
            return True
        time.sleep(pause)
    return condition()


def settled(display, window, quiet=1.2, limit=15.0):
    """The window's picture once it has not changed (but for a few samples) for `quiet` seconds, or at the limit."""
    last, since = display.picture(window), time.monotonic()
    end = time.monotonic() + limit
    while time.monotonic() < end:
        time.sleep(0.1)
        current = display.picture(window)
        if difference(current, last) > 3:
            last, since = current, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return last
    return last


def hold_until_changed(display, window, key, before, hold=0.25, limit=30.0):
    """Presses the key (held long enough for a slow frame to see it) until the picture differs from `before`."""
    end = time.monotonic() + limit
    while time.monotonic() < end:
        display.key_down(key)
        time.sleep(hold)
        display.key_up(key)
        if wait_until(lambda: difference(display.picture(window), before) > 0, 3.0, 0.05):
            return True
    return False


# ---------------------------------------------------------------------------------------------------------------- #
# One run: start, first picture, into the race, then the measured stretch of racing.

class Process:
    def __init__(self, arguments, environment, directory, log):
        self.log = open(log, "wb")
        self.start = time.monotonic()
        self.process = subprocess.Popen(arguments, env=environment, cwd=directory, stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)

    def cpu_seconds(self):
        with open("/proc/%d/stat" % self.process.pid) as file:
            fields = file.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def resident_megabytes(self):
        with open("/proc/%d/status" % self.process.pid) as file:
            for line in file:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.process.wait()
        self.log.close()


def hud_environment(base, dump_directory, cpus_count):
    environment = dict(base)
    environment.update(LP_NUM_THREADS=str(cpus_count), vblank_mode="0", GALLIUM_HUD="fps,frametime", GALLIUM_HUD_PERIOD="0",
                       GALLIUM_HUD_DUMP_DIR=dump_directory, ALSOFT_DRIVERS="null")
    return environment


def frame_lines(dump_directory):
    for name in os.listdir(dump_directory):
        if name.startswith("frametime"):
            with open(os.path.join(dump_directory, name)) as file:
                return file.read().split("\n")[:-1]
    return []


def measure_race(game, dump_directory, warm_up, seconds, display, window, picture_path):
    """Frame times (Mesa's dump), CPU per frame and peak resident memory over `seconds` after `warm_up`."""
    time.sleep(warm_up)
    first_line = len(frame_lines(dump_directory))
    cpu_before = game.cpu_seconds()
    peak = game.resident_megabytes()
    end = time.monotonic() + seconds
    pictured = False
    while time.monotonic() < end:
        time.sleep(0.5)
        peak = max(peak, game.resident_megabytes())
        if not pictured and time.monotonic() > end - seconds / 2:
            # One picture halfway, to see what was measured; the X server's copy costs the game a frame or two.
            picture = display.picture(window)
            if picture is not None:
                picture.write_png(picture_path)
            pictured = True
    cpu_after = game.cpu_seconds()
    lines = frame_lines(dump_directory)
    frames = [float(value) for value in lines[first_line:len(lines)] if value]
    if not frames:
        raise RuntimeError("no frame times in " + dump_directory)
    frames.sort()
    return {
        "median": statistics.median(frames),
        "p95": frames[min(len(frames) - 1, int(0.95 * (len(frames) - 1) + 0.5))],
        "frames": len(frames),
        "cpu_per_frame": 1000.0 * (cpu_after - cpu_before) / len(frames),
        "resident": peak,
    }


def track_stems():
    """The built-in tracks' file stems in their order, from the game's own table."""
    with open(os.path.join(SOURCE_DIR, "source", "game", "track_manager.cpp")) as file:
        return re.findall(r'\{ "([a-z0-9_]+)", "[^"]*", [0-9]+, [0-9]+, [0-9]+, [0-9]+ \}', file.read())


def profile_bytes():
    """user.dat: a player of our own (so Race leads to level select) with tracks 1 to 36 open, so that Down walks
    the first column of level select to track 36. A record is matched to its track by its path alone."""
    stems = track_stems()[:TRACK_NUMBER]
    if len(stems) != TRACK_NUMBER or stems[-1] != TRACK_STEM:
        raise RuntimeError("the track table does not put %s at %d" % (TRACK_STEM, TRACK_NUMBER))
    records = b""
    for stem in stems:
        record = bytearray(1488)
        path = ("data/tracks/%s.trk" % stem).encode()
        record[0:len(path)] = path
        record[344] = 1  # unlocked
        records += bytes(record)
    header = struct.pack("<Q", 3) + b"Bench".ljust(16, b"\0") + b"0123456789abcdef0123456789abcdef\0" + struct.pack("<Q", len(stems))
    return header + records


def run_skidrift(display, options, shadows, out_directory, tag):
    home = tempfile.mkdtemp(prefix="skidrift_side_by_side_")
    try:
        saves = os.path.join(home, "config", "Tarnwheel", "Skidrift", "saves")
        os.makedirs(saves)
        with open(os.path.join(saves, "user.dat"), "wb") as file:
            file.write(profile_bytes())
        with open(os.path.join(saves, "user_settings.cfg"), "w") as file:
            file.write('{ "show_shadows": %s, "window_width": %d, "window_height": %d }\n' % ("true" if shadows else "false", WIDTH, HEIGHT))
        dump = os.path.join(home, "hud")
        os.makedirs(dump)
        environment = hud_environment(display.environment, dump, options.cpus.count(",") + 1)
        environment.update(XDG_CONFIG_HOME=os.path.join(home, "config"), HOME=home)
        binary = os.path.abspath(os.path.join(options.build, "bin", "skidrift"))
        game = Process(["taskset", "-c", options.cpus, binary], environment, options.game_directory, os.path.join(out_directory, tag + ".log"))
        try:
            return drive_skidrift(display, options, game, dump, out_directory, tag)
        finally:
            game.stop()
    finally:
        shutil.rmtree(home, ignore_errors=True)


def first_frame(display, game, name, dump_directory):
    """The game's window, and the time from the process start to its first frame shown: the first line of Mesa's
    frame-time dump, written at the first buffer swap."""
    def swapped():
        for entry in os.listdir(dump_directory):
            if entry.startswith("frametime") and os.path.getsize(os.path.join(dump_directory, entry)) > 0:
                return True
        return False

    if not wait_until(swapped, DEADLINE, 0.002):
        raise RuntimeError("no frame from " + name)
    shown = 1000.0 * (time.monotonic() - game.start)
    window = [None]

    def found():
        window[0] = display.find_window(name)
        return window[0] is not None

    if not wait_until(found, DEADLINE, 0.05):
        raise RuntimeError("no window named " + name)
    return window[0], shown


def is_sky(pixel):
    return pixel[2] > 100 and pixel[2] > pixel[0] + 40


def drive_skidrift(display, options, game, dump, out_directory, tag):
    window, start_ms = first_frame(display, game, "^Skidrift!$", dump)
    display.focus(window)

    def title_shown():
        picture = display.picture(window)
        return picture is not None and is_sky(picture.at(2, 2)) and is_sky(picture.at(picture.width - 3, 2))

    if not wait_until(title_shown, DEADLINE, 0.1):
        raise RuntimeError("the title never came")
    title_notice = settled(display, window)
    steps = [("Return", "the notice"), ("Return", "Race")] + [("Down", "a row down")] * ((TRACK_NUMBER - 1) // 5) + [("Return", "the track")]
    screen = title_notice
    for key, what in steps:
        if not hold_until_changed(display, window, key, screen):
            raise RuntimeError("%s: %s changed nothing" % (tag, what))
        screen = settled(display, window)
    screen.write_png(os.path.join(out_directory, tag + "_information.png"))

    # "Go Race!": from the key going down to the race on the screen (most of the picture changed, and stays the race).
    display.key_down("Return")
    pressed = time.monotonic()
    looks = [0, None]

    def race_shown():
        picture = display.picture(window)
        if picture is None:
            return False
        # Not the information any more, nor the black between the scenes' fades.
        samples = picture.samples()
        dark = sum(1 for pixel in samples if max(pixel) < 16)
        if difference(picture, screen) > len(samples) // 3 and dark < len(samples) // 2:
            looks[0] += 1
            looks[1] = looks[1] or time.monotonic()
        else:
            looks[0], looks[1] = 0, None
        return looks[0] >= 2

    time.sleep(0.25)
    display.key_up("Return")
    if not wait_until(race_shown, DEADLINE, 0.01):
        last = display.picture(window)
        if last is not None:
            last.write_png(os.path.join(out_directory, tag + "_no_race.png"))
        raise RuntimeError("%s: the race never came" % tag)
    go_race_ms = 1000.0 * (looks[1] - pressed)
    display.key_down("Up")
    figures = measure_race(game, dump, options.warm_up, options.seconds, display, window, os.path.join(out_directory, tag + "_race.png"))
    display.key_up("Up")
    figures.update(first_picture=start_ms, go_race=go_race_ms)
    figures.update(way_back(display, window, out_directory, tag))
    return figures


def way_back(display, window, out_directory, tag):
    """The way back from the race: pause, "Level Select" on the pause panel, and from that key going down to the
    first picture of the menu (not the paused race, not black) and to the menu whole (the picture it settles on,
    its fade-in over). Every picture seen between the key and the menu whole is kept in order
    (<tag>_way_back_NN.png) to look for a frozen or half-drawn frame."""
    before = display.picture(window)
    if not hold_until_changed(display, window, "Escape", before):
        raise RuntimeError("%s: Escape did not pause the race" % tag)
    paused = settled(display, window)
    for _ in range(2):  # Continue, Restart, Level Select
        if not hold_until_changed(display, window, "Down", paused):
            raise RuntimeError("%s: Down did not move on the pause panel" % tag)
        paused = settled(display, window)
    paused.write_png(os.path.join(out_directory, tag + "_paused.png"))
    display.key_down("Return")
    pressed = time.monotonic()
    seen = []
    released = False
    while time.monotonic() - pressed < 4.0:
        picture = display.picture(window)
        if picture is not None:
            seen.append((time.monotonic(), picture))
        if not released and time.monotonic() - pressed > 0.25:
            display.key_up("Return")
            released = True
    if not released:
        display.key_up("Return")
    menu = settled(display, window)
    menu.write_png(os.path.join(out_directory, tag + "_menu_after_race.png"))
    first_menu = whole = None
    kept = 0
    for seen_at, picture in seen:
        samples = picture.samples()
        dark = sum(1 for pixel in samples if max(pixel) < 16)
        if first_menu is None and difference(picture, paused) > len(samples) // 3 and dark < len(samples) // 2:
            first_menu = seen_at
        if whole is None and difference(picture, menu) <= 3:
            whole = seen_at
        if whole is None and kept < 40 and (kept == 0 or difference(picture, seen[kept - 1][1]) > 0):
            picture.write_png(os.path.join(out_directory, "%s_way_back_%02d.png" % (tag, kept)))
            kept += 1
    if first_menu is None or whole is None:
        raise RuntimeError("%s: the menu never came back" % tag)
    return {"menu_first": 1000.0 * (first_menu - pressed), "menu_whole": 1000.0 * (whole - pressed)}


# ---------------------------------------------------------------------------------------------------------------- #
# The peer.

PEER_OPTIONS = {"fullscreen": "1", "res_type": "0", "framerate": "0"}


def peer_options_path():
    import pwd
    return os.path.join(pwd.getpwuid(os.getuid()).pw_dir, ".etr", "options.txt")


def set_peer_options(path):
    """Full screen at the X server's own size (1280 x 720: a window of that size), no frame cap."""
    lines = open(path).read().split("\n") if os.path.exists(path) else []
    kept = set()
    for index, line in enumerate(lines):
        stripped = line.strip()
        for key, value in PEER_OPTIONS.items():
            if stripped.startswith("[%s]" % key):
                lines[index] = "  [%s] %s" % (key, value)
                kept.add(key)
    lines += ["  [%s] %s" % (key, value) for key, value in PEER_OPTIONS.items() if key not in kept]
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as file:
        file.write("\n".join(lines))


def ensure_peer():
    """The peer and the window reader, installed for the measurement only when missing."""
    missing = [package for path, package in ((PEER, PEER_PACKAGE), ("/usr/bin/xwd", "x11-apps")) if not os.path.exists(path)]
    if not missing:
        return
    print("installing %s for the measurement only" % " and ".join(missing), flush=True)
    prefix = [] if os.getuid() == 0 else ["sudo"]
    environment = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(prefix + ["apt-get", "update", "-q"], check=True, env=environment)
    subprocess.run(prefix + ["apt-get", "install", "-y", "-q"] + missing, check=True, env=environment)


def run_peer(display, options, out_directory, tag):
    dump = tempfile.mkdtemp(prefix="peer_side_by_side_")
    try:
        environment = hud_environment(display.environment, dump, options.cpus.count(",") + 1)
        game = Process(["taskset", "-c", options.cpus, PEER], environment, "/tmp", os.path.join(out_directory, tag + ".log"))
        try:
            window, start_ms = first_frame(display, game, "Tux Racer", dump)
            display.focus(window)
            screen = settled(display, window)
            # The player, then Practice, then the first course (Bunny Hill) and its "Race!" button.
            for key in ["Return", "Down", "Return"]:
                if not hold_until_changed(display, window, key, screen, hold=0.1):
                    raise RuntimeError("peer: %s changed nothing" % key)
                if key != "Down":
                    screen = settled(display, window)
            screen.write_png(os.path.join(out_directory, tag + "_courses.png"))
            pressed = time.monotonic()
            display.click(int(WIDTH * 778 / 1280), int(HEIGHT * 631 / 720))
            if not wait_until(lambda: difference(display.picture(window), screen) > len(screen.samples()) // 3, DEADLINE, 0.01):
                raise RuntimeError("peer: the race never came")
            go_race_ms = 1000.0 * (time.monotonic() - pressed)
            display.key_down("Up")
            figures = measure_race(game, dump, options.warm_up, options.seconds, display, window, os.path.join(out_directory, tag + "_race.png"))
            display.key_up("Up")
            figures.update(first_picture=start_ms, go_race=go_race_ms)
            return figures
        finally:
            game.stop()
    finally:
        shutil.rmtree(dump, ignore_errors=True)


# ---------------------------------------------------------------------------------------------------------------- #

def run_race_frame_bench(options, out_directory, shadows, tag):
    """bench_race_frame of the same build in the same setup (its own X server pinned with it, Mesa's HUD on, as the
    game ran), run right after the real race of the same shadow setting so that both see the machine's load of that
    moment: its median and 95th percentile frame, or None when the build has no benchmark."""
    program = os.path.join(os.path.abspath(options.build), "bin", "bench_race_frame")
    if not os.path.exists(program):
        return None
    display = Display(options.cpus, WIDTH + 200, HEIGHT + 200)
    dump = tempfile.mkdtemp(prefix="bench_side_by_side_")
    try:
        environment = hud_environment(display.environment, dump, options.cpus.count(",") + 1)
        environment["SKIDRIFT_BENCH_KEEP_DIRECTORY"] = "1"
        result = subprocess.run(["taskset", "-c", options.cpus, program, "--benchmark_filter=RaceFrame/shadows:%d/" % (1 if shadows else 0)],
                                env=environment, cwd=options.game_directory, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    finally:
        display.close()
        shutil.rmtree(dump, ignore_errors=True)
    output = result.stdout.decode(errors="replace")
    with open(os.path.join(out_directory, tag + ".txt"), "w") as file:
        file.write(output)
    found = re.search(r"RaceFrame/shadows:[01].*median_ms=([0-9.]+) p95_ms=([0-9.]+)", output)
    return {"median": float(found.group(1)), "p95": float(found.group(2))} if found else None


def load_average():
    return open("/proc/loadavg").read().split()[0]


def middle(runs, key):
    return statistics.median([run[key] for run in runs])


def table(skidrift_off, skidrift_on, peer, loads, bench):
    def ratio(a, b):
        return "%.1fx" % (a / b) if b > 0 else "-"

    rows = ["| | Skidrift | peer | ratio |", "|---|---|---|---|"]
    for label, runs in (("race frame, shadows off, median / p95", skidrift_off), ("race frame, shadows on (the default), median / p95", skidrift_on)):
        rows.append("| %s | %.1f / %.1f ms | %.1f / %.1f ms | %s |" % (label, middle(runs, "median"), middle(runs, "p95"), middle(peer, "median"),
                                                                   middle(peer, "p95"), ratio(middle(runs, "median"), middle(peer, "median"))))
    rows.append("| CPU time per frame, off / on | %.0f / %.0f ms | %.0f ms | |" % (middle(skidrift_off, "cpu_per_frame"), middle(skidrift_on, "cpu_per_frame"),
                                                                          middle(peer, "cpu_per_frame")))
    rows.append("| resident memory in the race (peak), off / on | %.0f / %.0f MB | %.0f MB | %s |" % (
        middle(skidrift_off, "resident"), middle(skidrift_on, "resident"), middle(peer, "resident"),
        ratio(max(middle(skidrift_off, "resident"), middle(skidrift_on, "resident")), middle(peer, "resident"))))
    starts = skidrift_off + skidrift_on
    rows.append("| process start to first frame shown | %.0f ms | %.0f ms | %s |" % (middle(starts, "first_picture"), middle(peer, "first_picture"),
                                                                         ratio(middle(starts, "first_picture"), middle(peer, "first_picture"))))
    rows.append("| \"Go Race!\" (\"Race!\") to the race on the screen, median / slowest | %.0f / %.0f ms | %.0f ms | |" % (
        middle(starts, "go_race"), max(run["go_race"] for run in starts), middle(peer, "go_race")))
    rows.append("| \"Level Select\" on the pause panel to the menu's first picture / the menu whole, median / slowest | %.0f / %.0f ms, %.0f / %.0f ms | | |" % (
        middle(starts, "menu_first"), max(run["menu_first"] for run in starts), middle(starts, "menu_whole"), max(run["menu_whole"] for run in starts)))
    # Each benchmark run follows the real race of its pair and setting; the ratio is taken per pair.
    def pair_ratios(real, measured):
        return [run["median"] / figures["median"] for run, figures in zip(real, measured) if figures is not None]
    off_ratios, on_ratios = pair_ratios(skidrift_off, bench["off"]), pair_ratios(skidrift_on, bench["on"])
    if off_ratios and on_ratios:
        rows.append("| bench_race_frame median, off / on (the real race against it, per pair) | %.1f / %.1f ms (%s / %s) | | |" % (
            middle([figures for figures in bench["off"] if figures], "median"), middle([figures for figures in bench["on"] if figures], "median"), ", ".join("%.2fx" % value for value in off_ratios),
            ", ".join("%.2fx" % value for value in on_ratios)))
    rows.append("")
    rows.append("Frame times are Mesa's own dump (GALLIUM_HUD frametime) over the measured stretch; the first frame shown is the "
                "first line of that dump (the first buffer swap); the race on the screen is seen in the window's pixels.")
    rows.append("")
    rows.append("Load average (1 min) at each run: " + ", ".join(loads))
    return "\n".join(rows)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(SOURCE_DIR, "build"), help="build directory with bin/skidrift")
    parser.add_argument("--game-directory", default=SOURCE_DIR, help="the game's working directory (holds data/)")
    parser.add_argument("--pairs", type=int, default=3)
    parser.add_argument("--cpus", default="6,7", help="the cores both games (and their X server) are pinned to")
    parser.add_argument("--warm-up", type=float, default=10.0, help="seconds of racing before the measurement")
    parser.add_argument("--seconds", type=float, default=35.0, help="seconds of racing measured")
    parser.add_argument("--out", help="where the table, logs and pictures go (default <build>/bench/race_side_by_side), for a "
                        "build that must stay untouched")
    parser.add_argument("--no-frame-bench", action="store_true", help="skip bench_race_frame (it keeps its pictures in its own build)")
    options = parser.parse_args()

    ensure_peer()
    out_directory = options.out or os.path.join(os.path.abspath(options.build), "bench", "race_side_by_side")
    os.makedirs(out_directory, exist_ok=True)
    options_path = peer_options_path()
    saved_options = open(options_path).read() if os.path.exists(options_path) else None
    set_peer_options(options_path)
    skidrift_off, skidrift_on, peer, loads = [], [], [], []
    bench = {"off": [], "on": []}
    print("side by side on cores %s, LP_NUM_THREADS=%d, %dx%d, %d pairs; %s" % (
        options.cpus, options.cpus.count(",") + 1, WIDTH, HEIGHT, options.pairs, subprocess.run(["uptime"], stdout=subprocess.PIPE).stdout.decode().strip()),
        flush=True)
    try:
        for pair in range(1, options.pairs + 1):
            for kind in ("off", "peer", "on"):
                # The peer fills the X server's screen at its size; the game's window stands at (100, 100).
                display = Display(options.cpus, WIDTH, HEIGHT) if kind == "peer" else Display(options.cpus, WIDTH + 200, HEIGHT + 200)
                try:
                    tag = "pair%d_%s" % (pair, "peer" if kind == "peer" else "skidrift_shadows_" + kind)
                    load = load_average()
                    figures = run_peer(display, options, out_directory, tag) if kind == "peer" else run_skidrift(display, options, kind == "on", out_directory, tag)
                finally:
                    display.close()
                loads.append("%s %s" % (tag, load))
                (peer if kind == "peer" else skidrift_on if kind == "on" else skidrift_off).append(figures)
                print("%-28s load %s: frame median %.1f ms, p95 %.1f ms (%d frames), CPU %.0f ms a frame, resident %.0f MB, "
                      "first frame %.0f ms, race %.0f ms after the press%s" % (
                          tag, load, figures["median"], figures["p95"], figures["frames"], figures["cpu_per_frame"], figures["resident"],
                          figures["first_picture"], figures["go_race"],
                          ", menu %.0f / whole %.0f ms after \"Level Select\"" % (figures["menu_first"], figures["menu_whole"]) if "menu_first" in figures else ""),
                      flush=True)
                if kind != "peer" and not options.no_frame_bench:
                    # The benchmark right after the real race of the same setting, on the same cores.
                    bench_tag = "pair%d_bench_race_frame_shadows_%s" % (pair, kind)
                    bench_load = load_average()
                    measured = run_race_frame_bench(options, out_directory, kind == "on", bench_tag)
                    bench[kind].append(measured)
                    if measured is not None:
                        loads.append("%s %s" % (bench_tag, bench_load))
                        print("%-28s load %s: frame median %.1f ms, p95 %.1f ms" % (bench_tag, bench_load, measured["median"], measured["p95"]), flush=True)
    finally:
        if saved_options is None:
            os.remove(options_path)
        else:
            with open(options_path, "w") as file:
                file.write(saved_options)
    result = table(skidrift_off, skidrift_on, peer, loads, bench)
    print("\n" + result)
    with open(os.path.join(out_directory, "table.md"), "w") as file:
        file.write(result + "\n")


if __name__ == "__main__":
    sys.exit(main())
