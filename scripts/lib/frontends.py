"""Zifora's board on real front-ends, run by scripts/frontends inside a network
namespace of its own (loopback only).

For each front-end and look the same puzzle and keys go to two VDRs: one with
the test display (its PNG is the reference) and one whose OSD a real
front-end shows in Xvfb: xineliboutput's vdr-sxfe, or Kodi with the VNSI
add-on. The X display's screenshot is matched to the reference (the OSD's
place and scale found by normalised cross-correlation) and compared at the
reference's flat opaque pixels, colour by colour within a tolerance, and by
the mean colours of small squares (numbers and text show there).
"""

import argparse
import json
import os
import re
import resource
import select
import signal
import socket
import subprocess
import sys
import time

import numpy as np
from PIL import Image, ImageDraw, ImageGrab

TOLERANCE = 48  # largest difference of a colour channel that still matches
BAD_SHARE = 0.01  # a block whose share of mismatching points exceeds this fails
BLOCK = 16  # the reference's blocks, in pixels
MEAN = 8  # the squares whose mean colours are compared, in reference pixels
MEAN_TOLERANCE = 38  # largest difference of a mean colour channel that still matches
SCREEN_WAIT = 60  # seconds a front-end may take to show a state
KODI_START = 120  # seconds Kodi may take to answer JSON-RPC
KODI_STEP = 30  # seconds a window or focus may take to follow an input action
# zifora generate --seed 11 --difficulty easy --format text
PUZZLE = "_5____7__+___7_9_16+6__41__2_+__6137___+38_6_2_71+___8549__+_2__76__9+46_9_1___+__7____3_"


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def poll(what, timeout, fn, interval=0.05):
    """Calls fn until it returns something true; that value, or Failure."""
    end = time.monotonic() + timeout
    last = None
    while True:
        try:
            last = fn()
        except (OSError, ValueError) as e:
            last = None
            err = e
        else:
            err = None
        if last:
            return last
        if time.monotonic() > end:
            what = what() if callable(what) else what
            raise Failure(f"timed out after {timeout} s waiting for {what}" + (f" ({err})" if err else ""))
        time.sleep(interval)


def svdrp(port, command):
    """VDR's reply lines to one command as (code, [text, ...])."""
    with socket.create_connection(("127.0.0.1", port), timeout=30) as s:
        f = s.makefile("rwb")
        greeting = f.readline()
        if not greeting.startswith(b"220"):
            raise OSError(f"SVDRP greeting {greeting!r}")
        f.write(command.encode() + b"\r\n")
        f.flush()
        lines, code = [], 0
        while True:
            line = f.readline().decode("utf-8", "replace").rstrip("\r\n")
            if len(line) < 4:
                raise OSError(f"short SVDRP reply {line!r}")
            lines.append(line[4:])
            if line[3] != "-":
                code = int(line[:3])
                break
        f.write(b"QUIT\r\n")
        f.flush()
    return code, lines


def no_core_files():
    # Kodi may crash while quitting; its exit code tells, a core file
    # of half a gigabyte does not help.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))


class Process:
    """A child in a session of its own, in the folder of its log (a core
    file stays there); stop() ends that session only."""

    def __init__(self, argv, log, env=None, pass_fds=()):
        self.log = log
        self.out = open(log, "wb")
        self.proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=self.out, stderr=subprocess.STDOUT,
                                     env=env, cwd=os.path.dirname(log), start_new_session=True,
                                     preexec_fn=no_core_files, pass_fds=pass_fds)

    def alive(self):
        return self.proc.poll() is None

    def stop(self, timeout=15):
        if self.alive():
            try:
                os.killpg(self.proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                self.proc.wait(timeout)
            except subprocess.TimeoutExpired:
                os.killpg(self.proc.pid, signal.SIGKILL)
                self.proc.wait()
        self.out.close()
        return self.proc.returncode


class Vdr:
    def __init__(self, build, directory, look, output_args, extra_plugins=(), setup=(), files=None):
        self.dir = directory
        self.port = free_port()
        cfg = os.path.join(directory, "cfg")
        for d in ("cfg/plugins", "video", "cache", "res"):
            os.makedirs(os.path.join(directory, d), exist_ok=True)
        write(os.path.join(cfg, "svdrphosts.conf"), "127.0.0.1\n")
        write(os.path.join(cfg, "channels.conf"), "")
        write(os.path.join(cfg, "sources.conf"), "")
        for path, text in (files or {}).items():
            os.makedirs(os.path.dirname(os.path.join(cfg, path)), exist_ok=True)
            write(os.path.join(cfg, path), text)
        lines = ["ChannelInfoTime = 1", f"zifora.Look = {look}", "zifora.Transparency = 0", "zifora.Highlight = 0"]
        write(os.path.join(cfg, "setup.conf"), "\n".join(lines + list(setup)) + "\n")
        plugins = "/usr/lib/vdr/plugins"
        argv = ["vdr", "-c", cfg, "-v", os.path.join(directory, "video"),
                "--cachedir=" + os.path.join(directory, "cache"), "--resdir=" + os.path.join(directory, "res"),
                "--localedir=" + os.path.join(build, "locale"), "-E-", "--no-kbd", "-l", "3", "-p", str(self.port)]
        argv += output_args
        for plugin in extra_plugins:
            argv += ["-L", plugins, "-P", plugin]
        argv += ["-L", os.path.join(build, "lib"), "-P", "zifora", "-L", plugins, "-P", "svdrposd"]
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="", LD_PRELOAD=os.path.join(build, "syslog_shim.so"))
        self.log = os.path.join(directory, "vdr.log")
        self.process = Process(argv, self.log, env=env)
        poll("VDR's SVDRP", 30, lambda: self.running() and self.command("PLUG")[0] == 214)

    def running(self):
        if not self.process.alive():
            raise Failure(f"VDR ended (exit code {self.process.proc.returncode}); its log: {self.log}")
        return True

    def command(self, text):
        self.running()
        return svdrp(self.port, text)

    def ok(self, text):
        code, lines = self.command(text)
        if not 200 <= code < 300 and not 900 <= code < 1000:
            raise Failure(f"VDR answered \"{text}\" with {code} {' / '.join(lines)}")
        return lines

    def log_has(self, pattern):
        with open(self.log, "rb") as f:
            return re.search(pattern.encode(), f.read()) is not None

    def errors(self):
        with open(self.log, "rb") as f:
            return [l.decode("utf-8", "replace").strip() for l in f if b"ERROR" in l]

    def state(self):
        """Zifora's board state: the puzzle's text (numbers and marks), the cursor."""
        text = self.ok("PLUG zifora GET")[0]
        status = dict(l.split(" ", 1) if " " in l else (l, "") for l in self.ok("PLUG zifora STATUS"))
        return text, status.get("cursor")

    def no_menu(self):
        return self.command("PLUG svdrposd LSTO")[0] == 930

    def stop(self):
        return self.process.stop()


def write(path, text):
    with open(path, "w") as f:
        f.write(text)


def keys_for(cursor):
    """Round the cursor's neighbours, then Right until an empty cell, a
    number there (wrong or right), Down, and Green (a mark)."""
    cells = PUZZLE.replace("+", "")
    keys, pos = ["Left", "Up", "Right", "Down"], int(cursor)
    while cells[pos] != "_" and len(keys) < 12:
        keys.append("Right")
        pos = pos - pos % 9 + (pos % 9 + 1) % 9
    return keys + ["5", "Down", "Green"]


def open_boards(vdrs):
    """Sets the puzzle and opens Zifora on it in each VDR, one right after
    the other (the status line's playing time then reads alike); the state."""
    for vdr in vdrs:
        vdr.ok("PLUG zifora SET " + PUZZLE)
    for vdr in vdrs:
        vdr.ok("PLUG zifora MAIN")
    states = []
    for vdr in vdrs:
        poll("Zifora's board (no VDR menu on the OSD)", 20, vdr.no_menu)
        states.append(poll("the puzzle on the board", 20, lambda: vdr.state()[0] == PUZZLE and vdr.state()))
    if len(set(states)) != 1:
        raise Failure(f"the VDRs' boards differ: {states}")
    return states[0]


# ---- pictures ----------------------------------------------------------------

def grab(display):
    return ImageGrab.grab(xdisplay=display).convert("RGB")


def over_black(rgba):
    a = np.asarray(rgba.convert("RGBA")).astype(np.float32)
    rgb = a[..., :3] * (a[..., 3:4] / 255.0)
    return rgb, a[..., 3]


def gray(rgb):
    return rgb[..., 0] * 0.299 + rgb[..., 1] * 0.587 + rgb[..., 2] * 0.114


def ncc_map(image, template):
    """Normalised cross-correlation of template at every place inside image."""
    H, W = image.shape
    h, w = template.shape
    if h > H or w > W or h < 8 or w < 8:
        return None
    t = template - template.mean()
    tnorm = np.sqrt((t * t).sum())
    if tnorm == 0:
        return None
    fi = np.fft.rfft2(image, s=(H, W))
    ft = np.fft.rfft2(t[::-1, ::-1], s=(H, W))
    corr = np.fft.irfft2(fi * ft, s=(H, W))[h - 1:H, w - 1:W]
    s1 = np.pad(image, ((1, 0), (1, 0))).cumsum(0).cumsum(1)
    s2 = np.pad(image * image, ((1, 0), (1, 0))).cumsum(0).cumsum(1)
    n = h * w

    def window(s):
        return s[h:, w:] - s[:-h, w:] - s[h:, :-w] + s[:-h, :-w]

    ssum, ssq = window(s1), window(s2)
    var = np.maximum(ssq - ssum * ssum / n, 1e-6)
    return corr / (np.sqrt(var) * tnorm)


def scaled(array, fx, fy):
    h, w = array.shape
    size = (max(1, round(w * fx)), max(1, round(h * fy)))
    return np.asarray(Image.fromarray(array.astype(np.float32), "F").resize(size, Image.BILINEAR))


def best_place(shot, tpl, scales, x0=0, y0=0, margin=None, down=1):
    """(score, sx, sy, x, y), the best of the scale pairs; the place in shot pixels."""
    best = (-2.0, 1.0, 1.0, 0, 0)
    for sx, sy in scales:
        t = scaled(tpl, sx / down, sy / down)
        if margin is None:
            region, rx, ry = shot, 0, 0
        else:
            rx, ry = max(0, x0 - margin), max(0, y0 - margin)
            region = shot[ry:y0 + margin + t.shape[0], rx:x0 + margin + t.shape[1]]
        m = ncc_map(region, t)
        if m is None:
            continue
        y, x = np.unravel_index(np.argmax(m), m.shape)
        if m[y, x] > best[0]:
            best = (float(m[y, x]), sx, sy, (rx + int(x)) * down, (ry + int(y)) * down)
    return best


def locate(shot_gray, tpl_gray):
    """(score, sx, sy, x, y): where the template sits in the shot, at which
    scale across and down (a front-end may scale the OSD to its video's
    aspect)."""
    down = 4
    coarse = [0.3 * 1.05 ** i for i in range(46)]
    _, sx, sy, x, y = best_place(scaled(shot_gray, 1 / down, 1 / down), tpl_gray,
                                 [(a, b) for a in coarse for b in coarse], down=down)
    for step, margin in ((0.01, 3 * down), (0.0025, 3)):
        fine = [(sx * (1 + i * step), sy * (1 + j * step)) for i in range(-4, 5) for j in range(-4, 5)]
        best = best_place(shot_gray, tpl_gray, fine, x, y, margin)
        _, sx, sy, x, y = best
    return best


def compare(reference_png, shot, hint=None):
    """The match of a screenshot with the reference PNG: a dict of figures.
    With a hint (an earlier result), its place is tried first."""
    rgb, alpha = over_black(Image.open(reference_png))
    ys, xs = np.nonzero(alpha > 0)
    if len(xs) == 0:
        raise Failure(f"the reference {reference_png} shows no OSD")
    bx0, bx1, by0, by1 = xs.min(), xs.max() + 1, ys.min(), ys.max() + 1
    tpl_rgb = rgb[by0:by1, bx0:bx1]
    tpl_alpha = alpha[by0:by1, bx0:bx1]
    shot_rgb = np.asarray(shot).astype(np.float32)
    if hint:
        result = measure(tpl_rgb, tpl_alpha, bx0, by0, shot_rgb, hint["place"])
        if passed(result):
            return result
    return measure(tpl_rgb, tpl_alpha, bx0, by0, shot_rgb, locate(gray(shot_rgb), gray(tpl_rgb)))


def measure(tpl_rgb, tpl_alpha, bx0, by0, shot_rgb, place):
    score, scx, scy, ox, oy = place
    # Flat opaque points: a square around each, as far as one shot pixel
    # reaches back, holds one colour only.
    r = max(1, int(np.ceil(1 / min(scx, scy))))
    h, w = tpl_alpha.shape
    flat = tpl_alpha == 255
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            shifted = np.roll(np.roll(tpl_rgb, dy, 0), dx, 1)
            flat &= np.all(shifted == tpl_rgb, axis=2)
            flat &= np.roll(np.roll(tpl_alpha, dy, 0), dx, 1) == 255
    flat[:r, :] = flat[-r:, :] = False
    flat[:, :r] = flat[:, -r:] = False
    py, px = np.nonzero(flat)
    sx = np.rint(ox + (px + 0.5) * scx - 0.5).astype(int)
    sy = np.rint(oy + (py + 0.5) * scy - 0.5).astype(int)
    inside = (sx >= 1) & (sy >= 1) & (sx < shot_rgb.shape[1] - 1) & (sy < shot_rgb.shape[0] - 1)
    py, px, sx, sy = py[inside], px[inside], sx[inside], sy[inside]
    want = tpl_rgb[py, px]
    best = np.full(len(px), 1e9, np.float32)
    for dy in (-1, 0, 1):
        for dx in (-1, 0, 1):
            got = shot_rgb[sy + dy, sx + dx]
            best = np.minimum(best, np.abs(got - want).max(axis=1))
    bad = best > TOLERANCE
    blocks = {}
    for y, x, b in zip(py // BLOCK, px // BLOCK, bad):
        n, k = blocks.get((y, x), (0, 0))
        blocks[(y, x)] = (n + 1, k + int(b))
    failed = sorted((k / n, (x * BLOCK + bx0, y * BLOCK + by0), n, k) for (y, x), (n, k) in blocks.items()
                    if n >= 8 and k / n > BAD_SHARE)
    # The mean colour of each opaque square (numbers and text show there),
    # on the screen over the square's exact place, edge pixels by the share
    # of them it covers.
    means = []
    for y in range(0, h - MEAN + 1, MEAN):
        for x in range(0, w - MEAN + 1, MEAN):
            if not np.all(tpl_alpha[y:y + MEAN, x:x + MEAN] == 255):
                continue
            want_mean = tpl_rgb[y:y + MEAN, x:x + MEAN].reshape(-1, 3).mean(0)
            # The best of the square and its neighbours one pixel away.
            found = []
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    got_mean = box_mean(shot_rgb, ox + x * scx + dx, ox + (x + MEAN) * scx + dx,
                                        oy + y * scy + dy, oy + (y + MEAN) * scy + dy)
                    if got_mean is not None:
                        found.append((float(np.abs(want_mean - got_mean).max()),
                                      (int(ox + x * scx + dx), int(oy + y * scy + dy)), got_mean))
            if found:
                diff, at, got_mean = min(found, key=lambda m: m[0])
                means.append((diff, (x + bx0, y + by0), want_mean, at, got_mean))
    bad_means = sorted((m for m in means if m[0] > MEAN_TOLERANCE), key=lambda m: -m[0])
    examples = []
    for i in np.nonzero(bad)[0][:: max(1, int(bad.sum()) // 5 or 1)][:5]:
        examples.append((int(px[i] + bx0), int(py[i] + by0), hexrgb(want[i]), int(sx[i]), int(sy[i]),
                         hexrgb(shot_rgb[sy[i], sx[i]])))
    return {
        "place": place, "score": score, "scale": (scx, scy), "x": ox, "y": oy, "points": int(len(px)),
        "bad": int(bad.sum()), "failed_blocks": failed[::-1], "squares": len(means), "bad_squares": bad_means, "examples": examples, "bad_at": (sx[bad], sy[bad]),
        "box": (ox, oy, round(w * scx), round(h * scy)),
    }


def coverage(a, b):
    """The pixels from floor(a) that [a, b) covers, and the share of each."""
    first, last = int(np.floor(a)), int(np.ceil(b))
    edges = np.arange(first, last + 1, dtype=np.float64)
    return first, np.clip(np.minimum(edges[1:], b) - np.maximum(edges[:-1], a), 0, 1)


def box_mean(image, x0, x1, y0, y1):
    """The mean colour of image over the rectangle [x0, x1) x [y0, y1)."""
    fx, wx = coverage(x0, x1)
    fy, wy = coverage(y0, y1)
    if fx < 0 or fy < 0 or fx + len(wx) > image.shape[1] or fy + len(wy) > image.shape[0]:
        return None
    weights = np.outer(wy, wx)
    block = image[fy:fy + len(wy), fx:fx + len(wx)]
    return (block * weights[..., None]).sum((0, 1)) / weights.sum()


def hexrgb(c):
    return "#%02x%02x%02x" % tuple(int(round(v)) for v in c[:3])


def passed(result):
    return (result["score"] > 0.5 and result["points"] > 1000 and not result["failed_blocks"]
            and result["squares"] > 100 and not result["bad_squares"])


def mark(shot, result, path):
    """The screenshot with the matched place framed and every mismatch in magenta."""
    image = shot.copy()
    draw = ImageDraw.Draw(image)
    x, y, w, h = result["box"]
    draw.rectangle([x - 1, y - 1, x + w, y + h], outline=(0, 255, 0))
    for sx, sy in zip(*result["bad_at"]):
        draw.point((int(sx), int(sy)), fill=(255, 0, 255))
    image.save(path)


def describe(result):
    text = (f"{result['points']} points compared, {result['bad']} differ by more than {TOLERANCE}; "
            f"OSD found at {result['x']},{result['y']} scaled {result['scale'][0]:.3f} across, "
            f"{result['scale'][1]:.3f} down (correlation {result['score']:.3f})")
    for share, (x, y), n, k in result["failed_blocks"][:6]:
        text += f"\n      block at reference {x},{y}: {k} of {n} points differ"
    text += (f"\n      {result['squares']} squares of {MEAN} x {MEAN} compared by their mean colour, "
             f"{len(result['bad_squares'])} differ by more than {MEAN_TOLERANCE}")
    for diff, (x, y), want, (sx, sy), got in result["bad_squares"][:6]:
        text += f"\n      square at reference {x},{y} {hexrgb(want)} -> screen {sx},{sy} {hexrgb(got)}"
    for rx, ry, want, sx, sy, got in result["examples"]:
        text += f"\n      reference {rx},{ry} {want} -> screen {sx},{sy} {got}"
    return text


# ---- the runs ----------------------------------------------------------------

class Run:
    def __init__(self, args):
        self.args = args
        self.out = args.out
        self.results = []

    def check(self, frontend, look_name, look, size, limits, start_frontend):
        """One front-end and look: the board opened, then a few keys, each
        state on the front-end compared with the test display's."""
        name = f"{frontend}-{look_name}-{size}"
        print(f"-- {frontend}, {look_name} look, VDR's screen {size}", flush=True)
        ref = Vdr(self.args.build, os.path.join(self.args.work, name + "-reference"), look,
                  ["-L", os.path.join(self.args.build, "lib"), "-P", f"testdisplay --size={size} --limits={limits}"])
        fe = None
        try:
            ref_press = lambda key: ref.ok("PLUG testdisplay PRESS " + key)
            fe = start_frontend(name, look, size)
            fe_vdr = fe.vdr

            def fe_press(key, after):
                fe.press(key)
                poll(f"the front-end's VDR to handle {key} (sent {fe.how})", 20, lambda: fe_vdr.state() == after)

            ref_state = open_boards([ref, fe_vdr])
            poll("the test display's board", 20, lambda: not ref.ok("PLUG testdisplay OSDS")[0].startswith("none"))
            opened = self.picture(name, "1-open", ref, fe.display)
            keys = keys_for(ref_state[1])
            for key in keys:
                ref_press(key)
                fe_press(key, ref.state())
            self.picture(name, "2-keys", ref, fe.display, " ".join(keys) + f", sent {fe.how}", opened)
            if fe.probe:
                self.probe_keys(name, fe)
            bad = [e for e in fe_vdr.errors() + ref.errors() if "zifora" in e.lower() or "SetAreas" in e]
            if bad:
                raise Failure("VDR logged: " + " / ".join(bad[:3]))
        except Failure as e:
            print(f"   FAIL {name}: {e}", flush=True)
            self.results.append((name, "FAIL", str(e)))
        finally:
            notes = fe.stop() if fe else []
            if ref.stop() != 0:
                notes.append(f"the test display's VDR ended with exit code {ref.process.proc.returncode}")
            for note in notes:
                print(f"   FAIL {name}: {note}", flush=True)
                self.results.append((name, "FAIL", note))

    def probe_keys(self, name, fe):
        """Which of the keys a front-end may keep to itself reach Zifora.
        Each is followed by Blue: once the command menu is open, VDR has
        handled both, and the board's state tells what the key did. Before
        FastFwd the command menu's Undo leaves a step to redo."""
        vdr = fe.vdr

        def status():
            lines = dict(l.split(" ", 1) if " " in l else (l, "") for l in vdr.ok("PLUG zifora STATUS"))
            lines["status"] = lines.get("status", "").split(" ", 1)[-1]  # without the playing time
            lines.pop("cursor", None)
            return lines

        def menu_items():
            return [l[2:].strip() for l in vdr.ok("PLUG svdrposd LSTO") if l[:2] in ("I:", "S:")]

        def open_commands():
            fe.press("Blue")
            poll("the command menu", 20, lambda: "T:Commands" in vdr.ok("PLUG svdrposd LSTO"))

        def close_menu():
            fe.press("Back")
            poll("the board again (no menu)", 20, vdr.no_menu)

        reached, kept = [], []
        for key in ("FastRew", "FastFwd", "Next"):
            if key == "FastFwd":
                before = status()
                open_commands()
                undo = [i.split(" ", 1)[0] for i in menu_items() if i.split(" ", 1)[-1] == "Undo"]
                if not undo or not undo[0].isdigit():
                    raise Failure(f"no numbered Undo in the command menu: {menu_items()}")
                fe.press(undo[0])
                poll("Undo from the command menu", 20, lambda: vdr.no_menu() and status()["history"] != before["history"])
            before = status()
            fe.press(key)
            open_commands()
            after = status()
            close_menu()
            changed = [f"{k} {v}" for k, v in after.items() if before.get(k) != v]
            label = f"{key} ({fe.action(key)}" + (f": {'; '.join(changed)})" if changed else ")")
            (reached if changed else kept).append(label)
        print(f"   keys through {fe.how}: reach Zifora: {', '.join(reached) or 'none of them'}; "
              f"do not: {', '.join(kept) or 'none'}", flush=True)

    def picture(self, name, state, ref, display, keys="", hint=None):
        """Polls until the front-end's screen matches the test display's
        picture, both taken anew each time (the playing time moves on); the
        last comparison. The OSD's place of a hint (an earlier comparison)
        is tried first."""
        png = os.path.join(self.out, f"{name}-{state}-testdisplay.png")
        shot_png = os.path.join(self.out, f"{name}-{state}-screen.png")
        last = {"result": hint}

        def matches():
            ref.ok("PLUG testdisplay SNAP " + png)
            shot = grab(display)
            last["shot"], last["result"] = shot, compare(png, shot, last.get("result"))
            return passed(last["result"])

        label = f"{name} {state}" + (f" (keys {keys})" if keys else "")
        try:
            poll(f"the front-end's picture to match {os.path.basename(png)}", SCREEN_WAIT, matches, interval=0.3)
            verdict = "pass"
        except Failure:
            verdict = "FAIL"
        if "shot" not in last or last["result"] is None:
            raise Failure(f"{label}: no screenshot of {display}")
        last["shot"].save(shot_png)
        if verdict != "pass":
            mark(last["shot"], last["result"], os.path.join(self.out, f"{name}-{state}-differences.png"))
        print(f"   {verdict} {label}: {describe(last['result'])}", flush=True)
        print(f"      screen {shot_png}\n      test display {png}", flush=True)
        self.results.append((f"{name} {state}", verdict, ""))
        return last["result"]

    # xineliboutput: VDR serves on loopback, vdr-sxfe shows it in Xvfb.
    def xine(self, name, look, size):
        display, xvfb = self.xvfb(name, "720x576")
        port = free_port()
        vdr = None
        try:
            vdr = Vdr(self.args.build, os.path.join(self.args.work, name), look,
                      ["-L", "/usr/lib/vdr/plugins", "-P", f"xineliboutput --local=none --remote=127.0.0.1:{port}"],
                      setup=["xineliboutput.Remote.UseBroadcast = 0"],
                      files={"plugins/xineliboutput/allowed_hosts.conf": "127.0.0.1\n"})
            home = os.path.join(vdr.dir, "home")
            os.makedirs(home, exist_ok=True)
            sxfe = Process(["vdr-sxfe", "--tcp", "--video=xshm", "--audio=none", "--display=" + display,
                            "--width=720", "--height=576", "--nokbd", "--noxkbd", "--nocec",
                            "--config=" + os.path.join(home, "xine-config"), f"xvdr+tcp://127.0.0.1:{port}"],
                           os.path.join(vdr.dir, "sxfe.log"), env=dict(os.environ, HOME=home, DISPLAY=display))
            poll("vdr-sxfe's connection to VDR", 30,
                 lambda: (sxfe.alive() or fail(f"vdr-sxfe ended; its log: {sxfe.log}"))
                 and log_has(sxfe.log, r"Data stream connected"))
        except BaseException:
            if vdr:
                vdr.stop()
            xvfb.stop()
            raise

        def stop():
            sxfe.stop()
            notes = vdr_exit(vdr)
            xvfb.stop()
            return notes

        return Frontend(display, vdr, lambda key: vdr.ok("HITK " + key), "VDR's SVDRP (HITK)", stop, probe=True)

    def xvfb(self, name, size):
        """Xvfb on a display number of its own choice (other X servers of
        the machine share the socket folder with this namespace)."""
        os.makedirs(self.args.work, exist_ok=True)
        read, write_end = os.pipe()
        try:
            xvfb = Process(["Xvfb", "-displayfd", str(write_end), "-screen", "0", size + "x24", "-nolisten", "tcp"],
                           os.path.join(self.args.work, name + "-xvfb.log"), pass_fds=(write_end,))
        finally:
            os.close(write_end)
        number = b""
        with os.fdopen(read, "rb") as answer:
            end = time.monotonic() + 20
            while not number.endswith(b"\n"):
                ready, _, _ = select.select([answer], [], [], max(0, end - time.monotonic()))
                chunk = answer.read1(16) if ready else b""
                if not chunk:
                    xvfb.stop()
                    raise Failure(f"Xvfb named no display; its log: {xvfb.log}")
                number += chunk
        display = ":" + number.decode().strip()
        poll(f"Xvfb on {display}", 20, lambda: (xvfb.alive() or fail("Xvfb ended")) and grab(display))
        return display, xvfb

    # Kodi: VDR with vnsiserver, Kodi with the VNSI add-on, its VDR admin
    # window opened through the settings, VDR's OSD in it.
    def kodi(self, name, look, size):
        display, xvfb = self.xvfb(name, "1280x720")
        port = free_port()
        vdr = kodi = None
        directory = os.path.join(self.args.work, name)
        try:
            vdr = Vdr(self.args.build, directory, look,
                      ["-L", os.path.join(self.args.build, "lib"), "-P", f"testdisplay --size={size}"],
                      extra_plugins=[f"vnsiserver -p {port}"],
                      files={"plugins/vnsiserver/allowed_hosts.conf": "127.0.0.1\n"})
            home = os.path.join(directory, "home")
            addon = os.path.join(home, ".kodi/userdata/addon_data/pvr.vdr.vnsi")
            os.makedirs(addon, exist_ok=True)
            write(os.path.join(addon, "settings.xml"),
                  '<settings version="2">\n    <setting id="host">127.0.0.1</setting>\n'
                  f'    <setting id="port">{port}</setting>\n</settings>\n')
            kodi = Process(["kodi", "--windowing=x11"], os.path.join(directory, "kodi.out"),
                           env=dict(os.environ, HOME=home, DISPLAY=display, LIBGL_ALWAYS_SOFTWARE="1"))
            rpc = Kodi(kodi, os.path.join(home, ".kodi/temp/kodi.log"))
            try:
                rpc.start(vdr)
            except Failure as e:
                raise Failure(f"{e}\n      Kodi's log {rpc.log}, its lines about VNSI and windows:\n" +
                              "\n".join("        " + l for l in rpc.log_lines(r"vnsi|VNSI|[Ww]indow|[Dd]ialog")[-12:]))
        except BaseException:
            for p in (kodi, vdr, xvfb):
                if p:
                    p.stop()
            raise

        def stop():
            rpc.quit()
            if kodi.proc.returncode and kodi.proc.returncode < 0:
                print(f"   note: Kodi ended by signal {-kodi.proc.returncode} while quitting", flush=True)
            notes = vdr_exit(vdr)
            xvfb.stop()
            return notes

        return Frontend(display, vdr, rpc.press, "Kodi's input actions (JSON-RPC)", stop, rpc.action, probe=True)


class Frontend:
    """A started front-end: its X display, its VDR, how keys reach VDR
    through it, and stop(), which answers what went wrong on the way out."""

    def __init__(self, display, vdr, press, how, stop, action=None, probe=False):
        self.display, self.vdr, self.press, self.how, self.stop = display, vdr, press, how, stop
        self.action = action or (lambda key: "HITK " + key)
        self.probe = probe


def vdr_exit(vdr):
    code = vdr.stop()
    return [] if code == 0 else [f"the front-end's VDR ended with exit code {code}; its log: {vdr.log}"]


def fail(message):
    raise Failure(message)


def log_has(path, pattern):
    try:
        with open(path, "rb") as f:
            return re.search(pattern.encode(), f.read()) is not None
    except FileNotFoundError:
        return False


class Kodi:
    def __init__(self, process, log):
        self.process = process
        self.log = log
        self.id = 0

    def call(self, method, params=None):
        if not self.process.alive():
            raise Failure(f"Kodi ended; its log: {self.log}")
        self.id += 1
        with socket.create_connection(("127.0.0.1", 9090), timeout=10) as s:
            s.sendall(json.dumps({"jsonrpc": "2.0", "id": self.id, "method": method,
                                  "params": params or {}}).encode())
            buf, decoder = "", json.JSONDecoder()
            while True:
                chunk = s.recv(65536)
                if not chunk:
                    raise OSError("Kodi closed JSON-RPC")
                buf += chunk.decode("utf-8", "replace")
                while buf:
                    buf = buf.lstrip()
                    try:
                        obj, end = decoder.raw_decode(buf)
                    except ValueError:
                        break
                    buf = buf[end:]
                    if obj.get("id") == self.id:
                        if "error" in obj:
                            raise Failure(f"Kodi's {method}: {obj['error']}")
                        return obj["result"]

    # VDR's keys as Kodi's actions; the VNSI add-on's OSD window turns them
    # back into VDR's keys.
    ACTIONS = {"Up": "up", "Down": "down", "Left": "left", "Right": "right", "Ok": "select", "Back": "back",
               "Red": "red", "Green": "green", "Yellow": "yellow", "Blue": "blue", "FastRew": "rewind",
               "FastFwd": "fastforward", "Next": "skipnext", "Info": "info",
               **{str(d): f"number{d}" for d in range(10)}}

    def action(self, key):
        return self.ACTIONS[key]

    def press(self, key):
        self.call("Input.ExecuteAction", {"action": self.action(key)})

    def quit(self):
        """Kodi's own way out, then the signal."""
        try:
            self.call("Application.Quit")
            self.process.proc.wait(30)
        except (Failure, OSError, subprocess.TimeoutExpired):
            pass
        self.process.stop()

    def log_lines(self, pattern):
        try:
            with open(self.log, errors="replace") as f:
                return [l.rstrip() for l in f if re.search(pattern, l)]
        except FileNotFoundError:
            return ["(no log)"]

    def gui(self):
        r = self.call("GUI.GetProperties", {"properties": ["currentwindow", "currentcontrol"]})
        return r["currentwindow"]["id"], r["currentcontrol"]["label"]

    def step(self, action, window, control):
        """One input action, then a wait for the window and focused control it leads to."""
        if action:
            self.call("Input." + action)
        poll(lambda: f"Kodi's window {window} with \"{control}\" focused (now {self.safe_gui()})", KODI_STEP,
             lambda: self.gui() == (window, control), interval=0.1)

    def safe_gui(self):
        try:
            return self.gui()
        except (Failure, OSError):
            return "unknown"

    def start(self, vdr):
        poll("Kodi's JSON-RPC on 127.0.0.1:9090", KODI_START, lambda: self.call("JSONRPC.Ping") == "pong", 0.5)
        # A fresh profile asks whether to enable the add-on that has
        # settings; "Yes" opens its settings and leaves it disabled, so the
        # question is answered No (Back) and JSON-RPC enables it.
        def enabled():
            if self.gui()[0] == 10100:
                self.call("Input.Back")
                return False
            if self.call("Addons.GetAddonDetails", {"addonid": "pvr.vdr.vnsi", "properties": ["enabled"]}) \
                    ["addon"]["enabled"]:
                return True
            self.call("Addons.SetAddonEnabled", {"addonid": "pvr.vdr.vnsi", "enabled": True})
            return False
        poll("the VNSI add-on enabled", 60, enabled, 0.2)
        poll("Kodi's VNSI add-on logged in to vnsiserver", 60,
             lambda: vdr.log_has(r"VNSI: Welcome client 'XBMC Media Center'"), 0.2)
        poll("Kodi's home window", 30, lambda: self.gui()[0] == 10000, 0.2)
        self.call("GUI.ActivateWindow", {"window": "pvrsettings"})
        self.step(None, 10021, "General")
        self.step("Right", 10021, "PVR client add-ons")
        self.step("Down", 10021, "Client specific settings")
        self.step("Select", 14000, "VDR OSD")
        # The OSD's button: while it has the focus, keys go to VDR.
        self.step("Right", 14000, "Controlling OSD - press info to exit")
        poll("the VNSI add-on's OSD connection", 30, lambda: vdr.log_has(r"VNSI: new osd provider"), 0.2)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("frontends", nargs="*", default=["xineliboutput", "kodi"])
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    run = Run(args)
    # The front-end, the look, VDR's screen size, the test display's limits
    # (those of the OSD the front-end gets).
    checks = [
        ("xineliboutput", "classic", 0, "720x576", "none", run.xine),
        ("xineliboutput", "modern", 1, "720x576", "none", run.xine),
        ("kodi", "classic", 0, "720x576", "vnsi", run.kodi),
        ("kodi", "modern", 1, "720x576", "vnsi", run.kodi),
        ("kodi", "modern", 1, "1920x1080", "vnsi", run.kodi),
    ]
    for frontend in args.frontends:
        if frontend not in ("xineliboutput", "kodi"):
            sys.exit(f"unknown front-end {frontend}")
    for frontend, look_name, look, size, limits, start in checks:
        if frontend in args.frontends:
            run.check(frontend, look_name, look, size, limits, start)
    print("== front-ends")
    for name, verdict, why in run.results:
        print(f"   {verdict:4} {name}" + (f": {why.splitlines()[0]}" if why else ""))
    print(f"   pictures in {args.out}")
    sys.exit(0 if run.results and all(v == "pass" for _, v, _ in run.results) else 1)


if __name__ == "__main__":
    main()
