"""The page in three browser engines, for the tests that run in each: the
Browser of page_test.py for Chromium, and its like for Firefox and for
WebKit, with what those tests ask of a browser (driver, viewport, keys,
await_division, close) and what the accessibility test asks besides:
emulate(media, scheme), the page printed or in a colour scheme, where
`prints` says whether the engine can show it printed.

- Chromium: Debian's chromium and chromium-driver through Selenium, as
  page_test.py drives it; media and colour scheme through the DevTools
  protocol (Emulation.setEmulatedMedia).
- Firefox: Debian's firefox-esr, which speaks WebDriver BiDi itself
  (--remote-debugging-port) with no geckodriver, which Debian does not
  have.  A small client of that protocol over a websocket (Debian's
  python3-websocket) stands in for Selenium's driver: navigate, run a
  script, find elements, click and type with BiDi's input actions, as a
  WebDriver does.  Headless, in a fresh profile in a temporary folder
  whose prefs turn off what reaches the network (updates, telemetry,
  remote settings, safe browsing, media plugins, captive portal,
  prefetching).  The page printed and its colour scheme are set as
  Firefox's own developer tools set them (the tab's BrowsingContext
  mediumOverride and prefersColorSchemeOverride), from the browser's
  window, which BiDi reaches with --remote-allow-system-access from 153
  ESR on.  140 ESR's BiDi does not: there the page is not printed, and
  the dark scheme is Firefox's pref, which it is started anew with.
- WebKit: Debian's webkit2gtk-driver (WebKitWebDriver, a W3C WebDriver,
  and its MiniBrowser) through Selenium, in an Xvfb of its own: WebKitGTK
  has no headless mode.  MiniBrowser's toolbar is let shrink (GTK's own
  style sheet, in a configuration folder of the test's) so that the
  page can be as narrow as 400 px.  The dark scheme is MiniBrowser's
  --dark-mode, so a change of scheme starts the browser anew; WebDriver
  cannot emulate print media, so the page printed is out of its reach.

In Firefox and WebKit a click waits, as a person does, for its element
to be in view and still (the page draws its parts as they come into
view, which moves what is below them).  Each browser is closed by
close(), its processes ended and its temporary folders removed; the
processes started here also end if the test is killed
(PR_SET_PDEATHSIG).
"""

import ctypes
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.remote.webdriver import WebDriver as RemoteWebDriver
from selenium.webdriver.remote.webelement import WebElement
from selenium.webdriver.webkitgtk.options import Options as WebKitGTKOptions
from selenium.webdriver.webkitgtk.service import Service as WebKitGTKService

from page_test import WAIT, Browser, Failed, check

FIREFOX = "/usr/bin/firefox-esr"
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
XVFB = "/usr/bin/Xvfb"

# What a Firefox of a fresh profile would fetch, turned off before it
# starts (the machines that run the tests may have no network); Firefox
# adds its own recommended prefs for automation once BiDi is on.
FIREFOX_PREFS = {
    "app.normandy.enabled": False,
    "app.normandy.api_url": "",
    "app.shield.optoutstudies.enabled": False,
    "app.update.auto": False,
    "app.update.checkInstallTime": False,
    "app.update.disabledForTesting": True,
    "app.update.staging.enabled": False,
    "browser.aboutwelcome.enabled": False,
    "browser.discovery.enabled": False,
    "browser.newtabpage.enabled": False,
    "browser.newtabpage.activity-stream.feeds.system.topstories": False,
    "browser.newtabpage.activity-stream.feeds.topsites": False,
    "browser.ping-centre.telemetry": False,
    "browser.region.network.url": "",
    "browser.region.update.enabled": False,
    "browser.safebrowsing.blockedURIs.enabled": False,
    "browser.safebrowsing.downloads.enabled": False,
    "browser.safebrowsing.malware.enabled": False,
    "browser.safebrowsing.phishing.enabled": False,
    "browser.search.geoip.url": "",
    "browser.search.update": False,
    "browser.sessionstore.resume_from_crash": False,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage": "about:blank",
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.startup.page": 0,
    "browser.topsites.contile.enabled": False,
    "browser.translations.enable": False,
    "browser.uitour.enabled": False,
    "captivedetect.canonicalURL": "",
    "datareporting.healthreport.uploadEnabled": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.firstRunURL": "",
    "dom.push.connection.enabled": False,
    "extensions.blocklist.enabled": False,
    "extensions.getAddons.cache.enabled": False,
    "extensions.systemAddon.update.enabled": False,
    "extensions.update.enabled": False,
    "geo.provider.network.url": "",
    "media.gmp-gmpopenh264.enabled": False,
    "media.gmp-manager.chromium-update-url": "",
    "media.gmp-manager.url": "",
    "media.gmp-provider.enabled": False,
    "media.gmp-widevinecdm.enabled": False,
    "media.gmp-widevinecdm.visible": False,
    "messaging-system.rsexperimentloader.enabled": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    "network.dns.disablePrefetch": True,
    "network.http.speculative-parallel-limit": 0,
    "network.prefetch-next": False,
    "network.trr.mode": 5,
    "services.settings.server": "data:,#remote-settings-dummy/v1",
    "startup.homepage_welcome_url": "about:blank",
    "startup.homepage_welcome_url.additional": "",
    "toolkit.telemetry.archive.enabled": False,
    "toolkit.telemetry.enabled": False,
    "toolkit.telemetry.server": "data:,",
    "toolkit.telemetry.unified": False,
    "trailhead.firstrun.didSeeAboutWelcome": True,
}

# The media and colour scheme the engine shows a page in, checked in the
# page itself.
MATCHES = r"""
const media = arguments[0], scheme = arguments[1];
return matchMedia(media === 'print' ? 'print' : 'screen').matches &&
       (!scheme || matchMedia('(prefers-color-scheme: ' + scheme + ')')
                       .matches);
"""


class Unsupported(Failed):
    """What the engine's driver cannot do."""


def _die_with_parent():
    """In a child before exec: SIGTERM when the test's process ends,
    however it ends."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)               # PR_SET_PDEATHSIG


def _end(process, grace=10):
    """Ends a process started here, and its group, by its id."""
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(grace)
    except subprocess.TimeoutExpired:
        try:
            os.killpg(process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        process.wait()


def _tail(path, lines=20):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return "".join(f.readlines()[-lines:])
    except OSError:
        return ""


class Chromium(Browser):
    """page_test.py's Browser, with media and colour scheme emulated."""

    name = "chromium"
    prints = True

    def __init__(self, chromium, chromedriver):
        super().__init__(chromium, chromedriver)
        self.version = self.driver.capabilities.get("browserVersion")

    def emulate(self, media="", scheme=None):
        features = ([{"name": "prefers-color-scheme", "value": scheme}]
                    if scheme else [])
        self.driver.execute_cdp_cmd("Emulation.setEmulatedMedia",
                                    {"media": media, "features": features})


# Firefox: a client of WebDriver BiDi that does what Selenium's driver
# does for the tests.

class BiDiError(Failed):
    pass


class BiDi:
    """One WebDriver BiDi connection: commands sent, their answers awaited,
    events let go (none is subscribed to)."""

    def __init__(self, url):
        import websocket                        # Debian's python3-websocket
        # Firefox refuses a connection that names an origin.
        self.ws = websocket.create_connection(url, timeout=WAIT + 30,
                                              suppress_origin=True)
        self.last = 0

    def __call__(self, method, **params):
        self.last += 1
        self.ws.send(json.dumps({"id": self.last, "method": method,
                                 "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.last:
                break
        if message.get("type") == "error":
            raise BiDiError("%s: %s: %s" % (method, message.get("error"),
                                            message.get("message")))
        return message["result"]

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


# An element brought into view and left there until it stops moving (a
# driver clicks where it finds the element).
SETTLE = r"""
const e = arguments[0], done = arguments[arguments.length - 1];
let last = null, still = 0, looks = 0;
(function look() {
  const r = e.getBoundingClientRect();
  const seen = r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight &&
               r.right <= innerWidth;
  if (!seen) {
    e.scrollIntoView({block: 'center', inline: 'nearest'});
    last = null;
    still = 0;
  } else {
    still = last && last.top === r.top && last.left === r.left ? still + 1
                                                               : 0;
    last = r;
  }
  if (still >= 2 || ++looks > 200) {
    done(seen);
  } else {
    requestAnimationFrame(look);
  }
})();
"""


class Element:
    """An element of the page, as BiDi shares it."""

    def __init__(self, driver, shared_id):
        self.driver = driver
        self.shared_id = shared_id

    def __eq__(self, other):
        return (isinstance(other, Element) and
                other.shared_id == self.shared_id)

    def __hash__(self):
        return hash(self.shared_id)

    def get_attribute(self, name):
        return self.driver.execute_script(
            "return arguments[0].getAttribute(arguments[1])", self, name)

    def click(self):
        """WebDriver's element click: into view, then the mouse pressed and
        released at its centre."""
        self.driver.execute_async_script(SETTLE, self)
        self.driver.perform([{
            "type": "pointer", "id": "mouse",
            "parameters": {"pointerType": "mouse"},
            "actions": [
                {"type": "pointerMove", "x": 0, "y": 0,
                 "origin": {"type": "element",
                            "element": {"sharedId": self.shared_id}}},
                {"type": "pointerDown", "button": 0},
                {"type": "pointerUp", "button": 0}]}])

    def clear(self):
        """WebDriver's element clear of a field: focused, emptied (input
        and change said if it held anything), left."""
        self.driver.execute_script(r"""
            const e = arguments[0];
            e.focus();
            if (e.value !== '') {
              e.value = '';
              e.dispatchEvent(new Event('input', {bubbles: true}));
              e.dispatchEvent(new Event('change', {bubbles: true}));
            }
            e.blur();""", self)

    def send_keys(self, *keys):
        """WebDriver's element send keys: the field focused, its caret at
        its end if it was not, then each key pressed and released."""
        self.driver.execute_script(r"""
            const e = arguments[0];
            if (document.activeElement !== e) {
              e.focus();
              if (typeof e.value === 'string' && e.setSelectionRange) {
                try { e.setSelectionRange(e.value.length, e.value.length); }
                catch (error) {}
              }
            }""", self)
        self.driver.type_keys(*keys)


class BiDiDriver:
    """The part of Selenium's WebDriver the tests use, over BiDi, in one
    top-level browsing context."""

    def __init__(self, bidi, context, after_navigation):
        self.bidi = bidi
        self.context = context
        self.after_navigation = after_navigation

    # Values to and from the page (BiDi's LocalValue and RemoteValue).

    def local(self, v):
        if v is None:
            return {"type": "null"}
        if isinstance(v, bool):
            return {"type": "boolean", "value": v}
        if isinstance(v, (int, float)):
            return {"type": "number", "value": v}
        if isinstance(v, str):
            return {"type": "string", "value": v}
        if isinstance(v, Element):
            return {"sharedId": v.shared_id}
        if isinstance(v, (list, tuple)):
            return {"type": "array", "value": [self.local(x) for x in v]}
        if isinstance(v, dict):
            return {"type": "object",
                    "value": [[str(k), self.local(x)] for k, x in v.items()]}
        raise TypeError("cannot send %r to the page" % (v,))

    def remote(self, r):
        kind = r["type"]
        value = r.get("value")
        if kind in ("undefined", "null"):
            return None
        if kind == "number":
            special = {"NaN": float("nan"), "-0": -0.0,
                       "Infinity": float("inf"),
                       "-Infinity": float("-inf")}
            return special.get(value, value) if isinstance(value, str) \
                else value
        if kind == "bigint":
            return int(value)
        if kind in ("array", "set", "nodelist", "htmlcollection"):
            return [self.remote(x) for x in value or []]
        if kind in ("object", "map"):
            return {k if isinstance(k, str) else json.dumps(self.remote(k)):
                    self.remote(x) for k, x in value or []}
        if kind == "node":
            return Element(self, r["sharedId"])
        if kind in ("string", "boolean"):
            return value
        return r                        # a function, a window, ...

    def call(self, declaration, args, realm_target=None):
        got = self.bidi("script.callFunction",
                        functionDeclaration=declaration,
                        arguments=[self.local(a) for a in args],
                        target=realm_target or {"context": self.context},
                        awaitPromise=True)
        if got["type"] == "exception":
            details = got["exceptionDetails"]
            raise BiDiError("script: %s" % details.get("text"))
        return self.remote(got["result"])

    # Selenium's WebDriver.

    def get(self, url):
        self.bidi("browsingContext.navigate", context=self.context, url=url,
                  wait="complete")
        self.after_navigation()

    @property
    def current_url(self):
        tree = self.bidi("browsingContext.getTree", root=self.context,
                         maxDepth=0)
        return tree["contexts"][0]["url"]

    def execute_script(self, script, *args):
        return self.call("function () {\n%s\n}" % script, args)

    def execute_async_script(self, script, *args):
        return self.call(
            "function () {\n"
            "  const args = Array.prototype.slice.call(arguments);\n"
            "  return new Promise(function (resolve) {\n"
            "    args.push(resolve);\n"
            "    (function () {\n%s\n}).apply(null, args);\n"
            "  });\n"
            "}" % script, args)

    def find_elements(self, by, value):
        if by == "id":
            script = "return [...document.querySelectorAll(" \
                     "'#' + CSS.escape(arguments[0]))]"
        elif by == "css selector":
            script = "return [...document.querySelectorAll(arguments[0])]"
        else:
            raise Unsupported("find_elements by %s" % by)
        return self.execute_script(script, value)

    def find_element(self, by, value):
        found = self.find_elements(by, value)
        check(found, "no element %s %r" % (by, value))
        return found[0]

    # Input.

    def perform(self, actions):
        self.bidi("input.performActions", context=self.context,
                  actions=actions)

    def type_keys(self, *keys):
        """Each character of keys pressed and released, in turn, where the
        focus is (Selenium's Keys are WebDriver's key values)."""
        presses = []
        for text in keys:
            for key in text:
                presses += [{"type": "keyDown", "value": key},
                            {"type": "keyUp", "value": key}]
        self.perform([{"type": "key", "id": "keyboard",
                       "actions": presses}])


class Firefox(Browser):
    """Debian's firefox-esr, headless, driven over WebDriver BiDi."""

    name = "firefox"

    def __init__(self, binary=FIREFOX):
        check(os.access(binary, os.X_OK),
              "%s is missing: tools/install-deps test installs firefox-esr"
              % binary)
        self.binary = binary
        self.process = None
        self.bidi = None
        self.driver = None
        self.media, self.scheme = "", None
        self.started_dark = False
        self.starts = 0
        self.size = None
        self.folder = tempfile.mkdtemp(prefix="page-test-firefox-")
        try:
            self.start()
        except BaseException:
            self.close()
            raise

    def start(self):
        """Firefox started on a fresh profile; the scheme it starts in
        is its own colour scheme, or dark where asked."""
        self.starts += 1
        profile = os.path.join(self.folder, "profile-%d" % self.starts)
        os.mkdir(profile)
        prefs = dict(FIREFOX_PREFS)
        if self.started_dark:
            prefs["layout.css.prefers-color-scheme.content-override"] = 0
        with open(os.path.join(profile, "user.js"), "w",
                  encoding="utf-8") as f:
            for name, value in prefs.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(name),
                                                   json.dumps(value)))
        self.log = os.path.join(self.folder, "firefox.log")
        # A release build heeds services.settings.server only when told
        # to in its environment.
        env = dict(os.environ, MOZ_CRASHREPORTER_DISABLE="1",
                   MOZ_CRASHREPORTER_SHUTDOWN="1",
                   MOZ_REMOTE_SETTINGS_DEVTOOLS="1")
        env.pop("DISPLAY", None)
        with open(self.log, "ab") as log:
            self.process = subprocess.Popen(
                [self.binary, "--headless", "--no-remote",
                 "-profile", profile, "--remote-debugging-port", "0",
                 "--remote-allow-system-access", "about:blank"],
                stdin=subprocess.DEVNULL, stdout=log, stderr=log, env=env,
                start_new_session=True, preexec_fn=_die_with_parent)
        # The port BiDi listens on, chosen by Firefox, is written in the
        # profile once it listens.
        server = os.path.join(profile, "WebDriverBiDiServer.json")
        deadline = time.monotonic() + 60
        while True:
            check(self.process.poll() is None,
                  "firefox-esr exited (%s) as it started:\n%s"
                  % (self.process.returncode, _tail(self.log)))
            check(time.monotonic() < deadline,
                  "firefox-esr did not listen for WebDriver BiDi in 60 s:\n"
                  + _tail(self.log))
            try:
                with open(server, encoding="utf-8") as f:
                    where = json.load(f)
                break
            except (OSError, ValueError):
                time.sleep(0.1)
        self.bidi = BiDi("ws://%s:%d/session" % (where["ws_host"],
                                                 where["ws_port"]))
        self.session = self.bidi("session.new", capabilities={
            "alwaysMatch": {"acceptInsecureCerts": False}})
        self.version = self.session["capabilities"]["browserVersion"]
        tree = self.bidi("browsingContext.getTree")
        context = tree["contexts"][0]["context"]
        # The browser's own window, where Firefox has BiDi reach it (from
        # 153 ESR on; an older one answers with the tab).
        chrome = self.bidi("browsingContext.getTree",
                           **{"moz:scope": "chrome"})["contexts"]
        self.chrome = None
        if chrome and chrome[0]["url"].startswith("chrome://"):
            self.chrome = {"context": chrome[0]["context"]}
        if self.driver is None:
            self.driver = BiDiDriver(self.bidi, context, self.reapply)
        else:
            self.driver.bidi, self.driver.context = self.bidi, context

    @property
    def prints(self):
        return self.chrome is not None

    def stop(self):
        if self.bidi is not None:
            try:
                self.bidi("browser.close")
            except Exception:
                pass
            self.bidi.close()
            self.bidi = None
        if self.process is not None:
            try:
                self.process.wait(15)
            except subprocess.TimeoutExpired:
                pass
            _end(self.process)
            self.process = None

    def close(self):
        try:
            self.stop()
        finally:
            shutil.rmtree(self.folder, ignore_errors=True)

    def viewport(self, width, height):
        self.size = (width, height)
        self.bidi("browsingContext.setViewport", context=self.driver.context,
                  viewport={"width": width, "height": height},
                  devicePixelRatio=1)

    def keys(self, *keys):
        self.driver.type_keys(*keys)

    def emulate(self, media="", scheme=None):
        if self.chrome is None:
            # Where BiDi cannot reach the browser's window: no print, and
            # the dark scheme by Firefox's pref, which it starts with.
            if media:
                raise Unsupported("Firefox %s cannot be shown a page as %s "
                                  "over BiDi" % (self.version, media))
            if (scheme == "dark") != self.started_dark:
                self.stop()
                self.started_dark = scheme == "dark"
                self.start()
                if self.size:
                    self.viewport(*self.size)
            self.scheme = scheme
            return
        self.media, self.scheme = media, scheme
        try:
            self.reapply(always=True)
        except BaseException:
            self.media, self.scheme = "", None
            raise

    def reapply(self, always=False):
        """The media and scheme asked for, set on the tab's browsing
        context (a navigation may replace it), then awaited in the page."""
        if self.chrome is None or (not always and not self.media and
                                   not self.scheme):
            return
        self.driver.call(
            "function (media, scheme) {"
            "  const context = gBrowser.selectedBrowser.browsingContext;"
            "  context.mediumOverride = media;"
            "  context.prefersColorSchemeOverride = scheme || 'none';"
            "}", [self.media, self.scheme], self.chrome)
        deadline = time.monotonic() + 10
        while not self.driver.execute_script(MATCHES, self.media,
                                             self.scheme):
            check(time.monotonic() < deadline, "Firefox did not show the "
                  "page as %s in the %s scheme" % (self.media or "screen",
                                                   self.scheme or "default"))
            time.sleep(0.02)


class SettledElement(WebElement):
    """A WebElement clicked once it is in view and still."""

    def click(self):
        self.parent.execute_async_script(SETTLE, self)
        super().click()


class SettledDriver(RemoteWebDriver):
    _web_element_cls = SettledElement


class Current:
    """The driver of a browser that may be started anew: whoever holds it
    reaches the one of now."""

    def __init__(self, browser):
        self.__dict__["_browser"] = browser

    def __getattr__(self, name):
        return getattr(self._browser.session, name)


class WebKit(Browser):
    """Debian's WebKitGTK: WebKitWebDriver and its MiniBrowser, in an Xvfb
    started here."""

    name = "webkit"
    prints = False

    def __init__(self, driver=WEBKIT_DRIVER, xvfb=XVFB):
        for path, package in ((driver, "webkit2gtk-driver"),
                              (xvfb, "xvfb")):
            check(os.access(path, os.X_OK), "%s is missing: tools/"
                  "install-deps test installs %s" % (path, package))
        self.xvfb = None
        self.service = None
        self.session = None
        self.dark = False
        self.size = None
        self.folder = tempfile.mkdtemp(prefix="page-test-webkit-")
        try:
            self.start(driver, xvfb)
        except BaseException:
            self.close()
            raise

    def start(self, driver, xvfb):
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            [xvfb, "-displayfd", str(write), "-screen", "0", "1920x1200x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            start_new_session=True, preexec_fn=_die_with_parent)
        os.close(write)
        with os.fdopen(read) as f:
            display = f.readline().strip()
        check(display, "Xvfb did not start")
        # MiniBrowser's toolbar may shrink, so that its window, and the
        # page with it, can be as narrow as a phone: GTK's own style
        # sheet, in a configuration folder of the test's.
        config = os.path.join(self.folder, "config")
        os.makedirs(os.path.join(config, "gtk-3.0"))
        with open(os.path.join(config, "gtk-3.0", "gtk.css"), "w",
                  encoding="utf-8") as f:
            f.write("* { min-width: 0; }\n")
        env = dict(os.environ, DISPLAY=":" + display,
                   XDG_CONFIG_HOME=config,
                   XDG_CACHE_HOME=os.path.join(self.folder, "cache"),
                   XDG_DATA_HOME=os.path.join(self.folder, "data"),
                   NO_AT_BRIDGE="1")
        env.pop("WAYLAND_DISPLAY", None)
        self.log = os.path.join(self.folder, "webkit.log")
        self.service = WebKitGTKService(
            driver, log_path=self.log, env=env,
            popen_kw={"start_new_session": True,
                      "preexec_fn": _die_with_parent})
        self.service.start()
        self.open_session()
        self.driver = Current(self)

    def open_session(self):
        options = WebKitGTKOptions()
        # WebKitWebDriver passes --automation itself only to a browser it
        # is given no arguments for.
        options.add_argument("--automation")
        if self.dark:
            options.add_argument("--dark-mode")
        try:
            self.session = SettledDriver(
                command_executor=self.service.service_url, options=options)
        except Exception as e:
            raise Failed("WebKitWebDriver started no browser: %s\n%s"
                         % (e, _tail(self.log)))
        self.version = self.session.capabilities.get("browserVersion")
        self.session.set_script_timeout(WAIT + 30)
        self.session.set_page_load_timeout(WAIT)
        if self.size:
            self.viewport(*self.size)

    def close(self):
        try:
            if self.session is not None:
                try:
                    self.session.quit()
                except Exception:
                    pass
            if self.service is not None:
                try:
                    self.service.stop()
                except Exception:
                    pass
                _end(getattr(self.service, "process", None))
        finally:
            _end(self.xvfb)
            shutil.rmtree(self.folder, ignore_errors=True)

    def viewport(self, width, height):
        """The window sized so that the page inside it is width by height:
        MiniBrowser's toolbar takes some of the window's height."""
        self.size = (width, height)
        d = self.session
        for _ in range(3):
            inner = d.execute_script("return [innerWidth, innerHeight]")
            if inner == [width, height]:
                return
            rect = d.get_window_rect()
            d.set_window_rect(width=rect["width"] + width - inner[0],
                              height=rect["height"] + height - inner[1])
        inner = d.execute_script("return [innerWidth, innerHeight]")
        check(inner == [width, height], "WebKit's page is %r, not %dx%d"
              % (inner, width, height))

    def keys(self, *keys):
        ActionChains(self.session).send_keys(*keys).perform()

    def emulate(self, media="", scheme=None):
        if media:
            raise Unsupported("WebKitWebDriver cannot show a page as %s"
                              % media)
        dark = scheme == "dark"
        if dark != self.dark:
            self.session.quit()
            self.session = None
            self.dark = dark
            self.open_session()


BROWSERS = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
