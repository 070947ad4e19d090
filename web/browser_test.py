#!/usr/bin/python3
"""Plays the browser build in headless Chromium, as a phone would, through the DevTools protocol.

    python3 web/browser_test.py BUILD_WEB_DIR [--screens DIR]

Serves BUILD_WEB_DIR on 127.0.0.1, opens it at 390 x 844 CSS pixels with touch, waits for the
menu, taps START, drags to steer, reads the game's console lines to see the level play and
watches the phone vibrate, hides the page, then reloads it and checks that the progress, the
level's kept replay and what the hidden page stored came back from IndexedDB; last, a visit
whose read of IndexedDB fails must leave the saved progress as it was. Writes
web-menu.png and web-play.png into --screens (default: BUILD_WEB_DIR/screens). Exit 0 when all
held. Every wait is for something the page says, with timeouts meant for a slow 2-core machine.
"""

import argparse
import base64
import json
import os
import re
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket  # Debian's python3-websocket

WIDTH, HEIGHT, SCALE = 390, 844, 2
MENU_READY = r'Scene 1 "Game" loaded'
DATA = "/zedrally"
KEPT_REPLAY = DATA + "/replays/level-1-last.zrr"
HIDE_MARK = DATA + "/stored-when-hidden"
# Stands in for a phone's vibration motor: the page's calls are counted, not felt.
VIBRATION_RECORDER = """
window.zrTestVibrations = [];
navigator.vibrate = function (pattern) { window.zrTestVibrations.push(pattern); return true; };
"""
# The page's first read of IndexedDB fails (as a broken or blocked store would), later ones work.
UNREADABLE_ONCE = """
(function () {
  var read = IDBIndex.prototype.openKeyCursor, failed = false;
  IDBIndex.prototype.openKeyCursor = function () {
    if (!failed) { failed = true; throw new DOMException('unreadable for the test', 'UnknownError'); }
    return read.apply(this, arguments);
  };
})();
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, check, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}")


class Page:
    """One DevTools connection to a page; collects its console lines."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.console = []

    def _handle(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in args))
        elif method == "Runtime.exceptionThrown":
            details = message["params"]["exceptionDetails"]
            self.console.append("EXCEPTION " + details.get("exception", {}).get("description", details.get("text", "")))

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            self._handle(message)

    def pump(self, seconds=0.0):
        """Reads the events that arrived (console lines) for up to `seconds`."""
        end = time.monotonic() + seconds
        while True:
            self.ws.settimeout(max(0.01, end - time.monotonic()))
            try:
                self._handle(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
            finally:
                self.ws.settimeout(120)
            if time.monotonic() >= end:
                return

    def wait_line(self, pattern, timeout, start=0):
        """The first console line from index `start` on matching `pattern`."""
        regex = re.compile(pattern)

        def found():
            self.pump(0.1)
            return next((line for line in self.console[start:] if regex.search(line)), None)

        return wait_for(f"a console line matching {pattern!r}", found, timeout)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return result.get("result", {}).get("value")

    def wait_true(self, what, expression, timeout):
        """Waits until `expression` is true in the page (console lines are read meanwhile)."""

        def check():
            self.pump(0.1)
            return bool(self.evaluate(expression))

        return wait_for(what, check, timeout)

    def exists(self, path):
        return bool(self.evaluate(f"FS.analyzePath({json.dumps(path)}).exists"))

    def in_indexeddb(self, path):
        """Whether the page's IndexedDB holds the file `path` of the data folder."""
        expression = """new Promise(function (resolve) {
          var open = indexedDB.open(%s);
          open.onerror = function () { resolve(false); };
          open.onsuccess = function () {
            var db = open.result;
            try {
              var get = db.transaction(['FILE_DATA']).objectStore('FILE_DATA').getKey(%s);
              get.onsuccess = function () { db.close(); resolve(get.result !== undefined); };
              get.onerror = function () { db.close(); resolve(false); };
            } catch (error) { db.close(); resolve(false); }
          };
        })""" % (json.dumps(DATA), json.dumps(path))
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        return bool(result.get("result", {}).get("value"))

    def wait_stored(self, timeout=60):
        """Waits until the page's IndexedDB writes are done."""
        self.wait_true("the save's IndexedDB write", "!Module.zrPersisting()", timeout)

    def screenshot(self, path):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, x=None, y=None):
        points = [] if x is None else [{"x": x, "y": y, "id": 0}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, x, y):
        self.touch("touchStart", x, y)
        self.pump(0.12)
        self.touch("touchEnd")

    def drag(self, points, step_seconds=0.05):
        self.touch("touchStart", *points[0])
        for x, y in points[1:]:
            self.pump(step_seconds)
            self.touch("touchMove", x, y)
        self.pump(step_seconds)
        self.touch("touchEnd")


def chromium_command(port, profile):
    command = ["chromium", "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
               "--autoplay-policy=no-user-gesture-required", "--mute-audio",
               f"--window-size={WIDTH},{HEIGHT}", f"--user-data-dir={profile}",
               f"--remote-debugging-port={port}", "about:blank"]
    if os.geteuid() == 0:
        command.insert(1, "--no-sandbox")
    return command


def open_page(debug_port):
    def target():
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{debug_port}/json/list", timeout=2) as r:
                pages = [t for t in json.load(r) if t.get("type") == "page"]
        except OSError:
            return None
        return pages[0]["webSocketDebuggerUrl"] if pages else None

    page = Page(wait_for("Chromium's DevTools", target, 60))
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
              deviceScaleFactor=SCALE, mobile=True)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=VIBRATION_RECORDER)
    return page


def run(web_dir, screens):
    missing = [name for name in ("index.html", "zedrally.js", "zedrally.wasm", "zedrally.data")
               if not os.path.isfile(os.path.join(web_dir, name))]
    if missing:
        print(f"browser test: FAILED: {web_dir} lacks {', '.join(missing)}: build it first (scripts/build-web)")
        return 1
    os.makedirs(screens, exist_ok=True)
    http_port, debug_port = free_port(), free_port()
    profile = tempfile.mkdtemp(prefix="zedrally-chromium-")
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(http_port), "--bind",
                               "127.0.0.1", "--directory", web_dir],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    browser = subprocess.Popen(chromium_command(debug_port, profile),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        wait_for("the web server", lambda: _answers(http_port), 30)
        page = open_page(debug_port)
        url = f"http://127.0.0.1:{http_port}/"

        opened = time.monotonic()
        page.call("Page.navigate", url=url)
        page.wait_line(r"Zed Rally starting", 180)
        accept_privacy(page)
        start_seconds = time.monotonic() - opened
        print(f"browser test: menu interactive {start_seconds:.2f} s after the page opened")
        page.pump(1.0)  # the menu's entrance animation, for the screenshot only
        page.screenshot(os.path.join(screens, "web-menu.png"))

        starts = start_level(page)
        # Steer: a finger swept left and right across the lower half.
        for _ in range(3):
            page.drag([(WIDTH / 2 + dx, HEIGHT * 0.7) for dx in (0, -60, -120, -60, 0, 60, 120, 60, 0)])
        page.screenshot(os.path.join(screens, "web-play.png"))
        mark = len(page.console)
        page.wait_line(r"\] level_finish", 400, mark)
        print("browser test: level 1 ended, " + page.wait_line(r"^result = ", 30, mark))
        page.wait_true("the level's kept replay", f"FS.analyzePath({json.dumps(KEPT_REPLAY)}).exists", 30)
        page.wait_stored()
        if not page.in_indexeddb(KEPT_REPLAY):
            print(f"browser test: FAILED: the level's kept replay ({KEPT_REPLAY}) never reached IndexedDB")
            return 1
        vibrations = page.evaluate("window.zrTestVibrations") or []
        print(f"browser test: {len(vibrations)} vibrations, {sum(vibrations)} ms in all")
        if not vibrations or not all(isinstance(v, int) and v > 0 for v in vibrations):
            print(f"browser test: FAILED: the game did not vibrate the phone as it should ({vibrations[:10]})")
            return 1

        # A page put away may be discarded without another frame: hiding it stores the folder.
        page.evaluate("window.zrTestStored = false; "
                      "Module.onPersisted = function () { window.zrTestStored = true; }; "
                      f"FS.writeFile({json.dumps(HIDE_MARK)}, 'hidden'); "
                      "window.dispatchEvent(new PageTransitionEvent('pagehide')); true")
        page.wait_true("the IndexedDB write of the hidden page", "window.zrTestStored", 60)

        mark = len(page.console)
        page.call("Page.reload")
        page.wait_line(MENU_READY, 180, mark)
        if any('alert "Privacy Policy"' in line for line in page.console[mark:]):
            print("browser test: FAILED: the accepted privacy policy was asked again after a reload")
            return 1
        if not page.exists(HIDE_MARK):
            print(f"browser test: FAILED: what the hidden page stored ({HIDE_MARK}) was lost over a reload")
            return 1
        again = start_level(page)
        print(f"browser test: level starts {starts} before the reload, {again} after it")
        problems = [line for line in page.console if line.startswith("EXCEPTION") or "Aborted" in line]
        if problems:
            print("browser test: errors in the page:\n  " + "\n  ".join(problems))
            return 1
        if again != starts + 1:
            print("browser test: FAILED: the progress was not kept over a reload")
            return 1

        # A visit that cannot read the saved data plays from the start but stores nothing over
        # it: the next visit finds the progress as it was.
        page.wait_stored()
        unreadable = page.call("Page.addScriptToEvaluateOnNewDocument", source=UNREADABLE_ONCE)
        mark = len(page.console)
        page.call("Page.reload")
        page.wait_line(r"saved data could not be read", 180, mark)
        accept_privacy(page, mark)
        page.call("Page.removeScriptToEvaluateOnNewDocument", identifier=unreadable["identifier"])
        start_level(page)
        page.wait_stored()
        mark = len(page.console)
        page.call("Page.reload")
        page.wait_line(MENU_READY, 180, mark)
        # Neither that visit nor the one before finished a level: the same stored count.
        later = start_level(page)
        print(f"browser test: level starts {later} after a visit that could not read the save")
        if later != again:
            print("browser test: FAILED: a visit that could not read the saved data replaced it")
            return 1
        print("browser test: passed")
        return 0
    except Exception as error:  # report what the page said before failing
        print(f"browser test: FAILED: {error}")
        if "page" in locals():
            print("last console lines:\n  " + "\n  ".join(page.console[-40:]))
            page.screenshot(os.path.join(screens, "web-failure.png"))
            print(f"browser test: the screen at the failure is in {screens}/web-failure.png")
        return 1
    finally:
        browser.terminate()
        server.terminate()
        for process in (browser, server):
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
        shutil.rmtree(profile, ignore_errors=True)


def _answers(port):
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/", timeout=2):
            return True
    except OSError:
        return False


def retry_until(page, action, pattern, mark, timeout, every=5.0):
    """Does `action` until a console line from `mark` on matches `pattern`."""
    end = time.monotonic() + timeout
    while True:
        action()
        try:
            return page.wait_line(pattern, min(every, max(0.1, end - time.monotonic())), mark)
        except TimeoutError:
            if time.monotonic() >= end:
                raise


def accept_privacy(page, mark=0):
    """A first visit asks for the privacy policy: taps "OK" (right of the two buttons) until the
    menu loads (a tap before the dialog takes touches is lost)."""
    page.wait_line(r'alert "Privacy Policy"', 120, mark)
    mark = len(page.console)
    page.pump(0.5)
    retry_until(page, lambda: page.tap(WIDTH * 0.71, HEIGHT * 0.635), MENU_READY, mark, 180, 2.0)


def start_level(page):
    """Taps "TAP TO START" (low in the middle); the save's count of level starts."""
    mark = len(page.console)
    retry_until(page, lambda: page.tap(WIDTH / 2, HEIGHT * 0.877), r"\] level_start", mark, 120)
    line = page.wait_line(r"level_count = \d+", 30, mark)
    return int(re.search(r"level_count = (\d+)", line).group(1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("web_dir")
    parser.add_argument("--screens")
    args = parser.parse_args()
    return run(args.web_dir, args.screens or os.path.join(args.web_dir, "screens"))


if __name__ == "__main__":
    sys.exit(main())
