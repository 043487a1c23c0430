#!/usr/bin/python3
"""The page in headless Chromium, driven over the DevTools protocol like a player's browser.

Serves build-web/page on 127.0.0.1, opens it in a fresh profile and checks:
  - the first frame is drawn with WebGL 2 and looks like the native offscreen picture of the
    same screen (within a tolerance: the browser runs in real time, so the cable sways);
  - the real mouse starts the game and drags the plug into the socket, and level 1 is cleared;
  - the saves survive a reload: the page comes back on level 2;
and prints the figures: first-frame time, and (with --fps-level N) the frame rate of level N.

  tests/app/web/browser_test.py BUILD_WEB NATIVE_WATTWAY [--shots DIR] [--fps-level 12]
"""
import argparse
import base64
import functools
import http.server
import io
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket
from PIL import Image, ImageChops, ImageStat  # Debian's python3-pil

WIDTH, HEIGHT = 540, 960  # the page's size, 9:16 like the game's picture
VIRTUAL_W, VIRTUAL_H = 1080.0, 1920.0
TIMEOUT = 60.0


class Failure(Exception):
    pass


def serve(folder, remote_config):
    """The page, and at /remote_config.json the given remote configuration (the fetch test)."""
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

        def do_GET(self):
            if self.path.split("?")[0] != "/remote_config.json":
                return super().do_GET()
            body = open(remote_config, "rb").read()
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

    handler = functools.partial(Quiet, directory=folder)

    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True

    server = Server(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """One headless Chromium with its own profile, and a DevTools connection to its page."""

    def __init__(self, profile):
        self.profile = profile
        args = ["chromium", "--headless=new", "--no-sandbox", "--no-first-run", "--no-default-browser-check",
                "--disable-gpu-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
                "--remote-debugging-port=0", "--remote-allow-origins=*", f"--user-data-dir={profile}",
                f"--window-size={WIDTH},{HEIGHT}", "--autoplay-policy=no-user-gesture-required", "about:blank"]
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        deadline = time.time() + TIMEOUT
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                raise Failure("chromium did not start")
            time.sleep(0.1)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=TIMEOUT, suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1, mobile=False)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message["result"]

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout=TIMEOUT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.05)
        raise Failure(f"timed out waiting for {what}; the page said:\n  " + "\n  ".join(self.console[-15:]))

    def state(self):
        return json.loads(self.evaluate("Module._wattway_state ? UTF8ToString(Module._wattway_state()) : 'null'") or "null")

    def screen_point(self, virtual):
        """A virtual-screen point (origin bottom-left) in page pixels, through the 9:16 letterbox."""
        box = self.evaluate("(() => { const r = Module.canvas.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        left, top, width, height = box
        scale = min(width / VIRTUAL_W, height / VIRTUAL_H)
        x0 = left + (width - VIRTUAL_W * scale) / 2
        y0 = top + (height - VIRTUAL_H * scale) / 2
        return x0 + virtual[0] * scale, y0 + (VIRTUAL_H - virtual[1]) * scale

    def mouse(self, kind, point, buttons):
        self.call("Input.dispatchMouseEvent", type=kind, x=point[0], y=point[1], button="left", buttons=buttons, clickCount=1)

    def screenshot(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    def close(self):
        try:
            self.ws.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()


def open_game(browser, url):
    started = time.time()
    browser.call("Page.navigate", url=url)
    browser.wait_for("typeof Module === 'object' && Module.firstFrameAt !== undefined", "the first frame")
    first_frame_ms = browser.evaluate("Module.firstFrameAt")
    renderer = browser.evaluate("Module.wattwayRenderer || ''")
    return first_frame_ms, renderer, time.time() - started


def locate(browser, name):
    found = browser.wait_for(f"JSON.parse(Module.ccall('wattway_locate', 'string', ['string'], ['{name}']))",
                             f"{name} on screen")
    return found["x"], found["y"]


def drag(browser, start, end, frames=40):
    browser.mouse("mouseMoved", start, 0)
    browser.mouse("mousePressed", start, 1)
    for i in range(1, frames + 1):
        t = i / frames
        browser.mouse("mouseMoved", (start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t), 1)
        time.sleep(1 / 60)
    time.sleep(0.4)
    browser.mouse("mouseReleased", end, 0)


def game_state(browser):
    s = browser.state() or {}
    return s.get("game", {}).get("state"), s.get("levels", {}).get("CurrentLevel")


def settled_picture(browser, timeout=TIMEOUT):
    """The page once the game has started and its picture has stopped fading in (two pictures in a
    row alike), with the time it settled at."""
    browser.wait_for("JSON.parse(UTF8ToString(Module._wattway_state())).game.isInitialized", "the game to start")
    deadline = time.time() + timeout
    last = browser.screenshot()
    while time.time() < deadline:
        time.sleep(0.3)
        picture = browser.screenshot()
        if mean_difference(picture, last) < 0.5:
            return picture, browser.evaluate("performance.now()")
        last = picture
    raise Failure("the picture never settled")


def mean_difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3.0


def compare_with_native(picture, native_binary, shots):
    """Mean difference per channel (0-255) between the page and the native offscreen picture."""
    native_file = os.path.join(shots, "native_level1.png")
    with tempfile.TemporaryDirectory() as data:
        subprocess.run([native_binary, "--headless", "--level", "1", "--frames", "150", "--data-dir", data,
                        "--screenshot", native_file], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    native = Image.open(native_file).convert("RGB").resize(picture.size, Image.BILINEAR)
    return mean_difference(picture, native)


def frame_rate(browser, base_url, level, seconds=5.0):
    open_game(browser, f"{base_url}?level={level}")
    browser.evaluate("Module.frameTimes = []")
    time.sleep(seconds)
    times = browser.evaluate("Module.frameTimes")
    if len(times) < 2:
        return 0.0
    return (len(times) - 1) / ((times[-1] - times[0]) / 1000.0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build_web")
    parser.add_argument("native_wattway")
    parser.add_argument("--shots", default=None, help="keep the screenshots in this folder")
    parser.add_argument("--fps-level", type=int, default=0)
    # The same screen differs by under 1 (the cable's sway); a missing object or a wrong colour
    # costs several, a blank page 200.
    parser.add_argument("--tolerance", type=float, default=3.0, help="largest mean difference per channel")
    args = parser.parse_args()

    shots = args.shots or tempfile.mkdtemp(prefix="wattway-web-shots.")
    os.makedirs(shots, exist_ok=True)
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))  # tests/app/web/
    server = serve(os.path.join(args.build_web, "page"), os.path.join(source, "content", "settings", "remote_config.json"))
    base_url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="wattway-chromium.")
    failures = 0
    passed = 0

    def check(name, ok, detail=""):
        nonlocal failures, passed
        print(f"{'ok' if ok else 'FAILED'}: {name}{(' (' + detail + ')') if detail else ''}", flush=True)
        if ok:
            passed += 1
        else:
            failures += 1

    browser = Browser(profile)
    try:
        first_ms, renderer, _ = open_game(browser, base_url)
        print(f"figure: first frame {first_ms:.0f} ms after navigation; renderer {renderer}")
        check("the page draws with WebGL 2", "WebGL 2" in renderer or "OpenGL ES 3" in renderer, renderer)
        picture, picture_at = settled_picture(browser)
        print(f"figure: the title has faded in {picture_at:.0f} ms after navigation")
        picture.save(os.path.join(shots, "page_level1.png"))
        difference = compare_with_native(picture, args.native_wattway, shots)
        check("the page looks like the native picture", difference <= args.tolerance, f"mean difference {difference:.1f} of 255")

        # The title waits for a tap; then the real mouse drags the plug into the socket.
        browser.mouse("mousePressed", browser.screen_point((540, 150)), 1)
        time.sleep(0.05)
        browser.mouse("mouseReleased", browser.screen_point((540, 150)), 0)
        browser.wait_for("JSON.parse(UTF8ToString(Module._wattway_state())).game.state === 'InGame'", "the game to start")
        time.sleep(0.2)
        drag(browser, browser.screen_point(locate(browser, "plug:0")), browser.screen_point(locate(browser, "socket:0")))
        browser.wait_for("JSON.parse(UTF8ToString(Module._wattway_state())).levels.CurrentLevel === 2", "level 1 to be cleared", timeout=30)
        check("a mouse drag clears level 1", True)
        browser.wait_for("Module.savesCommitted > 0", "the saves to reach the browser's storage")
        browser.screenshot().save(os.path.join(shots, "page_cleared.png"))

        open_game(browser, base_url)
        browser.wait_for("(() => { const s = JSON.parse(UTF8ToString(Module._wattway_state())); return s.levels && s.levels.CurrentLevel; })()", "the level")
        state, level = game_state(browser)
        check("a reload keeps the level", level == 2, f"level {level} after the reload")

        if args.fps_level:
            fps = frame_rate(browser, base_url, args.fps_level)
            print(f"figure: level {args.fps_level} runs at {fps:.1f} frames a second in headless Chromium (SwiftShader)")
    except Failure as failure:
        check("the browser run", False, str(failure))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)

    # Remote values over the page's fetch, in a profile of its own: the only source of the cache
    # of remote values in its save folder is the answer.
    profile = tempfile.mkdtemp(prefix="wattway-chromium.")
    browser = Browser(profile)
    try:
        remote = f"http://127.0.0.1:{server.server_address[1]}/remote_config.json"
        open_game(browser, f"{base_url}?remote-config={remote}")
        cached = browser.wait_for("FS.analyzePath('/saves/remote_config_cache.json').exists", "the fetched remote values", timeout=30)
        failed = [line for line in browser.console if "fetch failed" in line or "timed out" in line]
        check("remote values arrive over fetch", bool(cached) and not failed, "; ".join(failed))
    except Failure as failure:
        check("remote values arrive over fetch", False, str(failure))
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)
        server.shutdown()
    print(f"browser: {passed} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
