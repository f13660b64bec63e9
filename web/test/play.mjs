// Plays the web build in headless Chromium the way a person would, by clicks on the canvas: the
// logo and the menu appear, Play, the intro skipped, the tutorial's first advisor presented, a
// suggestion chosen; then the page is reloaded and the game resumes on the day it saved in
// IndexedDB. It also checks that audio waits for the first click, that opening a page hands the
// address to window.open unchanged however it is quoted, and measures the frame time during a
// chart animation and the load time to the interactive menu (reported, never failing: a busy
// machine is slower), the bytes fetched before the menu (failing above their limit), and that the
// sounds come only after the menu. A screenshot of each step goes
// to build-web/screenshots/.
//
// The installed app: the saved game survives a reload, a closed tab and an update of the app; a
// second tab waits instead of writing the same profile; a save the browser's storage refuses is
// told as a failed save; the game installs (the browser finds its manifest and worker) and,
// opened once, starts and plays a day offline. The site is served from a copy of the build
// (build-web/test-site), so that the update can stamp a new version of it the way a build does.
//
// On a phone (touch emulation, held upright and sideways): taps reach the menu and a suggestion,
// the suggestion's card swiped aside picks the option on that side and a short swipe springs
// back, a double tap neither zooms nor scrolls the page, and a hidden page pauses the game until
// it is shown again.
//
// Chromium is Debian's: TARNWICK_CHROMIUM, else `chromium` or `chromium-browser` on PATH; no
// browser is ever downloaded. Where to click comes from the game itself through a read-only
// test hook (tarnwick_test_probe), which tells where each pressable button stands.

import { chromium } from "playwright-core";
import {
  accessSync,
  constants,
  cpSync,
  mkdirSync,
  readFileSync,
  rmSync,
  statSync,
  writeFileSync,
} from "node:fs";
import { delimiter, join, resolve } from "node:path";
import { gzipSync } from "node:zlib";
import { stampServiceWorker } from "../finish-site.mjs";
import { startServer } from "../serve.mjs";

const SITE = resolve(process.env.TARNWICK_WEB_SITE ?? "build-web/site");
const TEST_SITE = resolve(process.env.TARNWICK_WEB_TEST_SITE ?? "build-web/test-site");
const SHOTS = resolve(process.env.TARNWICK_WEB_SHOTS ?? "build-web/screenshots");
const LOADS = Number(process.env.TARNWICK_WEB_LOADS ?? 5);
const VIEWPORT = { width: 1280, height: 720 };
// The page before its menu: the most it may fetch (gzipped), the same on every load of a build;
// today's build fetches 4.01 MB (3.82 MiB), so the limit is 4 MiB: a few builds' worth of growth
// in the code, while a track or the 2x sprites slipping back into the preload (a megabyte or
// more) fails it. The load time to the interactive menu beyond the logo's own time (median of
// LOADS fresh loads; about 1 s on an idle machine, its target 1.5 s) is reported beside it: a
// time depends on how busy the machine is, so it is a figure to read, not a check.
const BYTES_BEFORE_MENU_LIMIT = 4 * 1048576;
const INTERACTIVE_TARGET_MS = 1500;
// Long enough for a cold start of the page on a slow two-core machine.
const STEP_TIMEOUT_MS = 60000;

function findChromium() {
  const named = process.env.TARNWICK_CHROMIUM;
  if (named) {
    accessSync(named, constants.X_OK);
    return named;
  }
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = join(folder, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {
        // not in this folder
      }
    }
  }
  throw new Error("no chromium on PATH and TARNWICK_CHROMIUM is unset (apt-get install chromium)");
}

function sleep(ms) {
  return new Promise((done) => setTimeout(done, ms));
}

// The game's description of its screen, or null before the game runs.
function probe(page) {
  return page.evaluate(() =>
    typeof Module !== "undefined" && Module.tarnwickStarted
      ? JSON.parse(Module.UTF8ToString(Module._tarnwick_test_probe()))
      : null,
  );
}

// Shown every probe the waits below take, when set (a step that watches for a moment).
let onEachProbe = null;

// Polls the probe until `test` holds; the probe that passed.
async function waitFor(page, what, test, timeout = STEP_TIMEOUT_MS) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page);
    if (last !== null && onEachProbe !== null) {
      await onEachProbe(last);
    }
    if (last !== null && test(last)) {
      return last;
    }
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; the screen was ${JSON.stringify(last)}`);
}

// Waits until the named button can be pressed and has stood still for a moment (its entrance
// has ended); its point and the probe's screen size.
async function waitForSettled(page, target, timeout = STEP_TIMEOUT_MS) {
  let previous = null;
  let still = 0;
  const found = await waitFor(page, `the ${target} button to settle`, (screen) => {
    const at = screen.targets[target];
    if (!at) {
      previous = null;
      still = 0;
      return false;
    }
    still = previous && Math.hypot(at[0] - previous[0], at[1] - previous[1]) < 0.5 ? still + 1 : 0;
    previous = at;
    return still >= 6;
  }, timeout);
  return { at: found.targets[target], screen: found.screen };
}

// A click on the canvas where the game draws `at` (screen pixels of the game).
async function clickGamePoint(page, at, screen) {
  const box = await page.locator("#canvas").boundingBox();
  await page.mouse.click(box.x + (at[0] * box.width) / screen[0], box.y + (at[1] * box.height) / screen[1]);
}

async function press(page, target, timeout = STEP_TIMEOUT_MS) {
  const { at, screen } = await waitForSettled(page, target, timeout);
  await clickGamePoint(page, at, screen);
  // The button must take the click: it stops being offered where it stood.
  await waitFor(page, `the ${target} button to take the click`, (now) => {
    const still = now.targets[target];
    return !still || still[0] !== at[0] || still[1] !== at[1];
  }, timeout);
}

async function shot(page, name) {
  const file = join(SHOTS, `${name}.png`);
  await page.screenshot({ path: file });
  console.log(`  screenshot ${file}`);
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function percentile(values, fraction) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))];
}

// Page errors and the game's error lines fail the run.
function watchForErrors(page, errors) {
  page.on("pageerror", (error) => errors.push(`page error: ${error.message}`));
  page.on("console", (message) => {
    const text = message.text();
    if (/\[(error|critical)\]/i.test(text) || /Start-up failed|Aborted\(/.test(text)) {
      errors.push(`console: ${text}`);
    }
  });
}

async function newPage(browser, options = { viewport: VIEWPORT }) {
  const context = await browser.newContext(options);
  // The pages the game opens are recorded, not opened. Every page of the context gets this.
  await context.addInitScript(() => {
    // The audio contexts the page makes, each with whether the page had been clicked when it
    // was made and the states it went through. Headless Chromium lets any page play sound, so a
    // context made before the first click is held suspended here, as a desktop browser holds
    // it; the game must resume it on the first click or key. (A test's evaluate counts as a
    // click for the browser, so the page is asked nothing before the game makes its context.)
    window.tarnwickAudio = [];
    const BrowserAudioContext = window.AudioContext;
    window.AudioContext = window.webkitAudioContext = class extends BrowserAudioContext {
      constructor(...options) {
        super(...options);
        const record = { clickedBefore: navigator.userActivation.hasBeenActive, states: [] };
        window.tarnwickAudio.push(record);
        this.addEventListener("statechange", () => record.states.push(this.state));
        if (!record.clickedBefore) {
          this.suspend();
        }
      }
    };
    window.tarnwickOpened = [];
    window.open = (url, target, features) => {
      window.tarnwickOpened.push({ url, target, features });
      return null;
    };
  });
  const page = await context.newPage();
  return { context, page };
}

// A fresh load up to the menu's Play button taking a press: milliseconds until the logo shows,
// until the menu is interactive, and the same without the time the logo stood on the screen
// (authored, not loading); and the bytes the page fetched until then, gzipped as a server
// would send them (web/serve.mjs sends them as they are, so they are compressed here).
async function loadToMenu(browser, url) {
  const { context, page } = await newPage(browser);
  const fetched = [];
  page.on("response", (response) => {
    const asked = Date.now();
    fetched.push(response.finished().then(async () => ({
      asked,
      at: Date.now(),
      url: response.url(),
      bytes: response.status() === 200 ? gzipSync(await response.body()).length : 0,
    })).catch(() => ({ asked, at: Infinity, url: response.url(), bytes: 0 })));
  });
  const start = Date.now();
  await page.goto(url);
  await waitFor(page, "the logo", (screen) => screen.logo, STEP_TIMEOUT_MS);
  const logo = Date.now() - start;
  await waitFor(page, "the logo to end", (screen) => !screen.logo);
  const logoShown = Date.now() - start - logo;
  await waitFor(page, "the menu", (screen) => screen.targets.play !== undefined);
  const menuAt = Date.now();
  const menu = menuAt - start;
  const all = await Promise.all(fetched);
  await context.close();
  // The sounds go out in the very frame the menu first takes a tap, which the probe, polled,
  // sees a little later: they count as after the menu, unless one was asked for while the logo
  // still stood (during the load).
  const sound = (file) => /\/data\/audio\//.test(new URL(file.url).pathname);
  const before = all.filter((file) => file.at <= menuAt && !sound(file));
  return {
    logo,
    menu,
    interactive: menu - logoShown,
    bytes: before.reduce((sum, file) => sum + file.bytes, 0),
    files: before.map((file) => new URL(file.url).pathname),
    earlySounds: all.filter((file) => sound(file) && file.asked < start + logo + logoShown)
      .map((file) => new URL(file.url).pathname),
  };
}

const SAVE_FILE = "/tarnwick-data/json_savegame";

// The day of the game saved in the page's data folder, or null when none is saved.
function savedDay(page) {
  return page.evaluate((file) => {
    if (!Module.FS.analyzePath(file).exists) {
      return null;
    }
    const json = JSON.parse(Module.FS.readFile(file, { encoding: "utf8" }).replace(/^\uFEFF/, ""));
    const session = json.gameSessionData;
    return session && typeof session.day === "number" ? session.day : null;
  }, SAVE_FILE);
}

// Presses what a player would press next until `done` (which may wait) holds; the order follows the screens'
// stacking (a summary over a result over a dialog over the cards).
async function playUntil(page, what, done, timeout = 180000) {
  const order = ["gameOver", "nextDay", "result", "tutorialClose", "optionA", "advisor"];
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const screen = await probe(page);
    if (await done(screen)) {
      return screen;
    }
    const next = order.find((name) => screen.targets[name]);
    if (next) {
      // A button that goes away before it settles gives way to what came instead.
      await press(page, next, 5000).catch(() => {});
    } else {
      await sleep(50);
    }
  }
  throw new Error(`timed out playing until ${what}`);
}

// The first console line of `page` that `test` accepts, from now on. A step may await it after
// other waits; should it time out first, the step fails when it awaits it, not the whole run.
function consoleLine(page, test) {
  const line = page.waitForEvent("console", {
    predicate: (message) => test(message.text()),
    timeout: STEP_TIMEOUT_MS * 3,
  });
  line.catch(() => {});
  return line;
}

// Waits until `page` shows the game resumed on `day`, not the menu.
async function resumes(page, day) {
  const screen = await waitFor(page, `the game to resume on day ${day}`, (now) =>
    now.day === day && now.scenes.includes("Main") && Object.keys(now.targets).length > 0);
  if (screen.targets.play !== undefined) {
    throw new Error("the menu was shown instead of the resumed game");
  }
  return screen;
}

// Plays until a day that `wanted` accepts is on the screen and saved in the data folder, and
// the save is in IndexedDB; that day.
async function playUntilSaved(page, wanted) {
  let saved = null;
  await playUntil(page, "a later day is saved", async (screen) => {
    if (screen.day === null || !wanted(screen.day)) {
      return false;
    }
    saved = await savedDay(page);
    return saved === screen.day;
  });
  await page.waitForFunction(() => Module.tarnwickPersistIdle(), null, { timeout: 10000 });
  return saved;
}

// The versions of the game the page's origin keeps for offline starts.
function cachedVersions(page) {
  return page.evaluate(async () =>
    (await caches.keys()).filter((name) => name.startsWith("tarnwick-")));
}

// The ways a browser refuses a copy to IndexedDB: a write refused at once (the quota is known to
// be spent), and a transaction aborted at its commit (the way a full quota usually shows); with
// what the game's log line then says.
const QUOTA_CASES = [
  ["a write the storage refuses at once", "throw", /QuotaExceededError/],
  ["a copy whose transaction is aborted", "abort", /Abort|aborted|Inactive/],
];

// A phone held sideways, for the installed app.
const PHONE = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true,
  hasTouch: true };

// Manifest problems and installability errors the browser reports for the page. A test
// browser context is a private one, which the installability check names; that one is not
// the page's.
async function installability(context, page) {
  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  await cdp.detach();
  return {
    manifestErrors: manifest.errors.map((error) => error.message),
    hasManifest: manifest.url.endsWith("manifest.webmanifest") && manifest.data.length > 0,
    errors: installabilityErrors.map((error) => error.errorId).filter((id) => id !== "in-incognito"),
    ignored: installabilityErrors.map((error) => error.errorId).filter((id) => id === "in-incognito"),
  };
}


// Phones held upright and sideways, with touch and a dense screen.
const PHONES = [
  ["390x844", { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true }],
  ["844x390", { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true,
    hasTouch: true }],
];

// The page point (CSS pixels) where the game draws `at` (screen pixels of the game).
async function pagePoint(page, at, screen) {
  const box = await page.locator("#canvas").boundingBox();
  return { x: box.x + (at[0] * box.width) / screen[0], y: box.y + (at[1] * box.height) / screen[1] };
}

// A finger's tap where the named button has settled; waits until the button took it.
async function touchPress(page, target) {
  const { at, screen } = await waitForSettled(page, target);
  const point = await pagePoint(page, at, screen);
  await page.touchscreen.tap(point.x, point.y);
  await waitFor(page, `the ${target} button to take the tap`, (now) => {
    const still = now.targets[target];
    return !still || still[0] !== at[0] || still[1] !== at[1];
  });
}

// A finger put on the card's centre, moved sideways by `share` of the card's width in `steps`
// moves `stepMs` apart, then lifted; the screen seen just before the lift, when `whileHeld` (if
// given) has run.
async function swipeCard(page, cdp, share, steps, stepMs, whileHeld = async () => {}) {
  const screen = await waitFor(page, "the suggestion's card", (now) => now.card !== null &&
    now.targets.optionA !== undefined);
  const from = await pagePoint(page, screen.card.at, screen.screen);
  const box = await page.locator("#canvas").boundingBox();
  const distance = (share * screen.card.width * box.width) / screen.screen[0];
  const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x, y, id: 1 }] });
  await touch("touchStart", from.x, from.y);
  for (let step = 1; step <= steps; ++step) {
    await sleep(stepMs);
    await touch("touchMove", from.x + (distance * step) / steps, from.y);
  }
  await sleep(50);
  const held = await probe(page);
  await whileHeld();
  await touch("touchEnd", from.x + distance, from.y);
  return { held, options: screen.card.options };
}

// The page's scroll and zoom.
function pageView(page) {
  return page.evaluate(() => ({ scale: window.visualViewport.scale, x: window.scrollX,
    y: window.scrollY, top: document.scrollingElement.scrollTop }));
}

// Makes the page hidden or shown as a browser does when its tab goes to the background: the
// animation frames stop first, then the page's visibility changes.
async function setHidden(page, hidden) {
  await page.evaluate((toHidden) => {
    if (toHidden) {
      Module.pauseMainLoop();
    }
    Object.defineProperty(document, "hidden", { configurable: true, get: () => toHidden });
    Object.defineProperty(document, "visibilityState", { configurable: true,
      get: () => (toHidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
    if (!toHidden) {
      Module.resumeMainLoop();
    }
  }, hidden);
}

function phoneSteps(browser, url, errors) {
  return PHONES.flatMap(([size, options]) => {
    let phone = null;
    let cdp = null;
    return [
      [`touch (${size}): taps reach the menu and a suggestion`, async () => {
        phone = await newPage(browser, options);
        watchForErrors(phone.page, errors);
        cdp = await phone.context.newCDPSession(phone.page);
        await phone.page.goto(url);
        await waitForSettled(phone.page, "play");
        await shot(phone.page, `20-${size}-menu`);
        await touchPress(phone.page, "play");
        await touchPress(phone.page, "skipIntro");
        await touchPress(phone.page, "tutorialClose");
        const next = await waitFor(phone.page, "the advisor's card or suggestion", (screen) =>
          screen.targets.advisor !== undefined || screen.targets.optionA !== undefined);
        if (next.targets.optionA === undefined) {
          await touchPress(phone.page, "advisor");
        }
        await waitForSettled(phone.page, "optionA");
        await shot(phone.page, `21-${size}-suggestion`);
      }],
      [`no zoom (${size}): a double tap and a drag neither zoom nor scroll the page`, async () => {
        const screen = await waitFor(phone.page, "the card", (now) => now.card !== null);
        const point = await pagePoint(phone.page, screen.card.at, screen.screen);
        await phone.page.touchscreen.tap(point.x, point.y);
        await sleep(60);
        await phone.page.touchscreen.tap(point.x, point.y);
        await cdp.send("Input.dispatchTouchEvent", { type: "touchStart",
          touchPoints: [{ x: point.x, y: point.y, id: 2 }] });
        for (let step = 1; step <= 5; ++step) {
          await cdp.send("Input.dispatchTouchEvent", { type: "touchMove",
            touchPoints: [{ x: point.x, y: point.y - step * 40, id: 2 }] });
        }
        await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
        await sleep(500);
        const view = await pageView(phone.page);
        if (view.scale !== 1 || view.x !== 0 || view.y !== 0 || view.top !== 0) {
          throw new Error(`the page zoomed or scrolled: ${JSON.stringify(view)}`);
        }
        const after = await probe(phone.page);
        if (after.targets.optionA === undefined || after.resultOption !== null) {
          throw new Error("a tap on the card's text picked an option");
        }
        console.log(`  visualViewport.scale ${view.scale}, scrolled to ${view.x},${view.y}`);
      }],
      [`swipe (${size}): a short swipe springs back and picks nothing`, async () => {
        const { held } = await swipeCard(phone.page, cdp, -0.1, 10, 60, () =>
          shot(phone.page, `22-${size}-dragged`));
        if (!held.card || !held.card.dragged || held.card.offset > -0.05 * held.card.width) {
          throw new Error(`the card did not follow the finger: ${JSON.stringify(held.card)}`);
        }
        const back = await waitFor(phone.page, "the card to spring back", (now) =>
          now.card !== null && now.card.offset === 0 && !now.card.dragged, 5000);
        if (back.resultOption !== null || back.targets.optionA === undefined) {
          throw new Error("a short swipe picked an option");
        }
      }],
      [`swipe (${size}): swiped to the left, the card picks the option shown on the left`, async () => {
        await waitForSettled(phone.page, "optionA");
        const { options } = await swipeCard(phone.page, cdp, -0.4, 8, 30);
        const result = await waitFor(phone.page, "the result", (now) => now.resultOption !== null);
        await waitForSettled(phone.page, "result");
        await shot(phone.page, `23-${size}-swiped-result`);
        if (result.resultOption !== options[0]) {
          throw new Error(`the result shows ${result.resultOption}, not ${options[0]} (left)`);
        }
        console.log(`  the left option ${options[0]} was taken by a swipe to the left`);
      }],
      [`paused when hidden (${size}): a hidden page pauses the game, shown it resumes`, async () => {
        const before = await probe(phone.page);
        await setHidden(phone.page, true);
        const hidden = await probe(phone.page);
        if (!hidden.paused) {
          throw new Error("the game was not paused when the page was hidden");
        }
        // A browser that still runs frames for a hidden page: the game stands still anyway.
        await phone.page.evaluate(() => Module.resumeMainLoop());
        await sleep(300);
        const a = await probe(phone.page);
        await sleep(500);
        const b = await probe(phone.page);
        if (a.frames !== b.frames || !b.paused) {
          throw new Error(`frames ran while hidden: ${a.frames} then ${b.frames}`);
        }
        await phone.page.evaluate(() => Module.pauseMainLoop());
        await setHidden(phone.page, false);
        const shown = await waitFor(phone.page, "the game to resume", (now) =>
          !now.paused && now.frames > b.frames + 10, 10000);
        console.log(`  frames ${before.frames} -> ${b.frames} hidden (held), ${shown.frames} shown`);
        await phone.context.close();
      }],
    ];
  });
}

async function main() {
  statSync(join(SITE, "tarnwick.wasm"));
  statSync(join(SITE, "service-worker.js"));
  // Only this run's pictures stay, so an old failure's picture is never taken for a new one.
  rmSync(SHOTS, { recursive: true, force: true });
  mkdirSync(SHOTS, { recursive: true });
  rmSync(TEST_SITE, { recursive: true, force: true });
  cpSync(SITE, TEST_SITE, { recursive: true });
  const pageTexts = JSON.parse(readFileSync(join(TEST_SITE, "page-texts.json"), "utf8"));
  const executablePath = findChromium();
  const server = await startServer(TEST_SITE, 0);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const args = ["--autoplay-policy=user-gesture-required", "--mute-audio"];
  if (process.getuid && process.getuid() === 0) {
    args.push("--no-sandbox");
  }
  // Playwright lets pages play sound unasked by default; a browser as people have it does not.
  const browser = await chromium.launch({
    executablePath,
    headless: true,
    args,
    ignoreDefaultArgs: ["--autoplay-policy=no-user-gesture-required"],
  });
  console.log(`web-test: Chromium ${browser.version()} (${executablePath}) on ${url}`);

  let { context, page } = await newPage(browser);
  const errors = [];
  watchForErrors(page, errors);
  // Opens another page of the main context, watched like the first.
  const anotherPage = async () => {
    const another = await context.newPage();
    watchForErrors(another, errors);
    return another;
  };
  let passed = 0;
  let failed = 0;
  const figures = {};

  const steps = [
    ["the logo and then the menu appear", async () => {
      const audioOpened = page.waitForEvent("console", {
        predicate: (message) => /Audio: |No audio device/.test(message.text()),
        timeout: STEP_TIMEOUT_MS,
      });
      // The sounds are not in the preloaded data: the menu's theme is fetched once the menu takes
      // taps, and starts when it has arrived.
      const menuMusic = consoleLine(page, (text) => text.includes("audio/music/menu.ogg arrived"));
      await page.goto(url);
      await audioOpened;
      await waitFor(page, "the logo", (screen) => screen.logo);
      await sleep(500);
      await shot(page, "01-logo");
      await waitForSettled(page, "play");
      await shot(page, "02-menu");
      await menuMusic;
    }],
    ["audio waits for the first click, then plays", async () => {
      const audio = () => page.evaluate(() => window.tarnwickAudio);
      const before = await audio();
      if (before.length !== 1 || before[0].clickedBefore || before[0].states.at(-1) !== "suspended") {
        throw new Error(`before any click the audio should wait: ${JSON.stringify(before)}`);
      }
      await press(page, "play");
      await page.waitForFunction(() => window.tarnwickAudio[0].states.at(-1) === "running", null, {
        timeout: 10000,
      });
      console.log(`  audio context states: ${(await audio())[0].states.join(" -> ")} (the first click)`);
    }],
    ["Play leads to the intro, which is skipped", async () => {
      await waitForSettled(page, "skipIntro");
      await shot(page, "03-intro");
      await press(page, "skipIntro");
    }],
    ["the tutorial presents its first advisor", async () => {
      await waitForSettled(page, "tutorialClose");
      await shot(page, "04-first-advisor");
      const screen = await probe(page);
      if (screen.day !== 0) {
        throw new Error(`the tutorial should start on day 0, not ${screen.day}`);
      }
    }],
    ["a suggestion is chosen by clicks on the canvas", async () => {
      await press(page, "tutorialClose");
      // The tutorial may open the advisor's suggestion at once or show the advisor's card first.
      const next = await waitFor(page, "the advisor's card or suggestion", (screen) =>
        screen.targets.advisor !== undefined || screen.targets.optionA !== undefined);
      if (next.targets.optionA === undefined) {
        await press(page, "advisor");
      }
      await waitForSettled(page, "optionA");
      await shot(page, "05-suggestion");
      await press(page, "optionA");
      await waitForSettled(page, "result");
      await shot(page, "06-result");
    }],
    ["the tutorial is played to its end, the chart animating, and the game saved", async () => {
      // Each frame's time in the page while the chart animates: the game's whole frame, from
      // the browser's call to its return.
      await page.evaluate(() => {
        window.tarnwickChartFrames = [];
        let start = 0;
        Module.preMainLoop = () => {
          start = performance.now();
        };
        Module.postMainLoop = () => {
          const screen = JSON.parse(Module.UTF8ToString(Module._tarnwick_test_probe()));
          if (screen.chartAnimating) {
            window.tarnwickChartFrames.push(performance.now() - start);
          }
        };
      });
      let chartShot = false;
      onEachProbe = async (screen) => {
        if (screen.chartAnimating && !chartShot) {
          chartShot = true;
          await sleep(700);
          await shot(page, "07-chart-animation");
        }
      };
      await playUntil(page, "the first ordinary day is saved", async (screen) => {
        if (screen.day === null || screen.day < 1) {
          return false;
        }
        figures.savedDay = await savedDay(page);
        return figures.savedDay === screen.day;
      });
      onEachProbe = null;
      if (!chartShot) {
        throw new Error("no chart animation was seen while playing the tutorial");
      }
      await page.waitForFunction(() => Module.tarnwickPersistIdle(), null, { timeout: 10000 });
      await shot(page, "08-day-saved");
      const frames = await page.evaluate(() => window.tarnwickChartFrames);
      if (frames.length < 30) {
        throw new Error(`only ${frames.length} frames of chart animation were seen`);
      }
      console.log(`  saved on day ${figures.savedDay}; chart animation: ${frames.length} frames, ` +
        `median ${median(frames).toFixed(2)} ms, 95th percentile ` +
        `${percentile(frames, 0.95).toFixed(2)} ms, slowest ${Math.max(...frames).toFixed(2)} ms`);
    }],
    ["reload: the reloaded page resumes the saved day from IndexedDB", async () => {
      await page.reload();
      await resumes(page, figures.savedDay);
      await sleep(500);
      await shot(page, "09-resumed");
    }],
    ["closed tab: a new page of the same browser resumes the saved day", async () => {
      await page.waitForFunction(() => Module.tarnwickPersistIdle(), null, { timeout: 10000 });
      await page.close();
      page = await anotherPage();
      await page.goto(url);
      await resumes(page, figures.savedDay);
    }],
    ["second tab: a second page says the game is open elsewhere, then takes over", async () => {
      const second = await anotherPage();
      await second.goto(url);
      await second.waitForFunction(() =>
        typeof Module !== "undefined" && Module.tarnwickOpenElsewhere &&
        !document.getElementById("elsewhere").hidden, null, { timeout: STEP_TIMEOUT_MS });
      const waiting = await second.evaluate(() => ({
        text: document.getElementById("elsewhere").textContent,
        started: Module.tarnwickStarted,
        mounted: Module.FS !== undefined && Module.FS.analyzePath("/tarnwick-data").exists,
      }));
      await shot(second, "10-second-tab");
      if (waiting.text !== pageTexts.English.Web_OpenElsewhere || waiting.started ||
          waiting.mounted) {
        throw new Error(`the second tab should wait with its message: ${JSON.stringify(waiting)}`);
      }
      // The first tab goes on playing and saving meanwhile.
      const before = figures.savedDay;
      figures.savedDay = await playUntilSaved(page, (day) => day > before);
      await page.close();
      page = second;
      await resumes(page, figures.savedDay);
      const hidden = await page.evaluate(() => document.getElementById("elsewhere").hidden);
      if (!hidden) {
        throw new Error("the message stayed on the page that took over");
      }
      console.log(`  the second tab waited, then resumed day ${figures.savedDay} saved by the first`);
    }],
    ...QUOTA_CASES.map(([name, refusal, logged]) => [`quota: ${name}`, async () => {
      await page.evaluate((mode) => {
        window.tarnwickRefuseWrites = mode;
        if (window.tarnwickRefusalShim) {
          return;
        }
        window.tarnwickRefusalShim = true;
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
          if (window.tarnwickRefuseWrites === "throw") {
            throw new DOMException("The quota has been exceeded.", "QuotaExceededError");
          }
          const request = put.apply(this, args);
          if (window.tarnwickRefuseWrites === "abort") {
            this.transaction.abort();
          }
          return request;
        };
      }, refusal);
      const told = consoleLine(page, (text) =>
        text.includes("the profile could not be saved") && logged.test(text));
      const notice = await playUntil(page, "the failed save is told", async (screen) =>
        screen.notice === "Notice_SaveFailed");
      await told;
      await shot(page, `11-quota-${refusal}`);
      // Those errors were the point of the case.
      errors.splice(0, errors.length, ...errors.filter((line) => !/could not be (saved|written)/.test(line)));
      await page.evaluate(() => {
        window.tarnwickRefuseWrites = null;
      });
      const kept = consoleLine(page, (text) => text.includes("the profile is saved again"));
      figures.savedDay = await playUntilSaved(page, (day) => day > notice.day);
      await kept;
      await page.waitForFunction(() => Module.tarnwickPersistIdle(), null, { timeout: 10000 });
      await page.reload();
      await resumes(page, figures.savedDay);
      console.log(`  day ${notice.day}'s save was refused and told; day ${figures.savedDay} was ` +
        "saved once the storage took writes again and resumed after a reload");
    }]),
    ["update: a new build is cached on the next visit and the page says so", async () => {
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
        { timeout: STEP_TIMEOUT_MS });
      const before = await cachedVersions(page);
      writeFileSync(join(TEST_SITE, "index.html"),
        readFileSync(join(TEST_SITE, "index.html"), "utf8") + "<!-- a later build -->\n");
      figures.newVersion = stampServiceWorker(TEST_SITE);
      if (before.length !== 1 || before[0] === `tarnwick-${figures.newVersion}`) {
        throw new Error(`one older version should be cached before the update: ${before}`);
      }
      await page.waitForFunction(() => Module.tarnwickPersistIdle(), null, { timeout: 10000 });
      await page.reload();
      await page.waitForSelector("#update:not([hidden])", { timeout: STEP_TIMEOUT_MS });
      const notice = await page.evaluate(() => ({
        text: document.getElementById("update-text").textContent,
        button: document.getElementById("update-restart").textContent,
      }));
      await shot(page, "12-update-notice");
      if (notice.text !== pageTexts.English.Web_UpdateReady ||
          notice.button !== pageTexts.English.Web_UpdateRestart) {
        throw new Error(`the update notice reads ${JSON.stringify(notice)}`);
      }
      const after = await cachedVersions(page);
      if (after.length !== 1 || after[0] !== `tarnwick-${figures.newVersion}`) {
        throw new Error(`only the new version should be cached after the update: ${after}`);
      }
      console.log(`  ${before[0]} replaced by ${after[0]}; the notice: "${notice.text}" [${notice.button}]`);
    }],
    ["update keeps saves: the restart runs the new build on the saved day", async () => {
      await Promise.all([
        page.waitForEvent("load", { timeout: STEP_TIMEOUT_MS }),
        page.click("#update-restart"),
      ]);
      await resumes(page, figures.savedDay);
      const served = await page.evaluate(async () => (await (await fetch("index.html")).text()));
      if (!served.includes("a later build")) {
        throw new Error("the restarted page is not the new build");
      }
      await shot(page, "13-updated");
    }],
    ["opening a page hands the address to window.open unchanged", async () => {
      const address = "https://tarnwick.example/it's/\"quoted\"/back\\slash/</script>?a='1'&b=\"2\"";
      const opened = await page.evaluate((text) => {
        const handed = Module.ccall("tarnwick_test_open_page", "number", ["string"], [text]);
        return { handed, calls: window.tarnwickOpened };
      }, address);
      if (opened.handed !== 1 || opened.calls.length !== 1 || opened.calls[0].url !== address ||
          opened.calls[0].target !== "_blank") {
        throw new Error(`window.open got ${JSON.stringify(opened)} for ${JSON.stringify(address)}`);
      }
    }],
    ["the privacy page the game writes opens from its own file system", async () => {
      const opened = await page.evaluate(async () => {
        window.tarnwickOpened.length = 0;
        const handed = Module.ccall("tarnwick_test_open_privacy_page", "number", [], []);
        const calls = window.tarnwickOpened;
        const html = calls.length === 1 ? await (await fetch(calls[0].url)).text() : "";
        const id = Module.FS.readFile("/tarnwick-data/analytics-id", { encoding: "utf8" }).trim();
        return { handed, urls: calls.map((call) => call.url), hasId: id !== "" && html.includes(id) };
      });
      if (opened.handed !== 1 || opened.urls.length !== 1 || !opened.urls[0].startsWith("blob:") ||
          !opened.hasId) {
        throw new Error(`the privacy page did not open as a page of its own: ${JSON.stringify(opened)}`);
      }
    }],
    ["offline: the game, opened once, installs, starts and plays a day without a network", async () => {
      const phone = await newPage(browser, PHONE);
      const app = phone.page;
      watchForErrors(app, errors);
      try {
        await app.goto(url);
        await app.evaluate(async () => {
          await navigator.serviceWorker.ready;
        });
        await app.waitForFunction(() => navigator.serviceWorker.controller !== null, null,
          { timeout: STEP_TIMEOUT_MS });
        await waitForSettled(app, "play");
        const install = await installability(phone.context, app);
        if (!install.hasManifest || install.manifestErrors.length > 0 || install.errors.length > 0) {
          throw new Error(`the page does not install: ${JSON.stringify(install)}`);
        }
        await shot(app, "14-phone-menu");
        console.log(`  installable: the manifest parses without a problem and the browser names no ` +
          `installability error${install.ignored.length > 0 ? ` (besides ${install.ignored})` : ""}`);
        const cache = await app.evaluate(async () => {
          const [name] = (await caches.keys()).filter((key) => key.startsWith("tarnwick-"));
          const kept = await caches.open(name);
          let bytes = 0;
          const requests = await kept.keys();
          for (const request of requests) {
            bytes += (await (await kept.match(request)).arrayBuffer()).byteLength;
          }
          return { name, files: requests.length, bytes };
        });
        await phone.context.setOffline(true);
        const network = await app.evaluate(() =>
          fetch(`not-kept-${Date.now()}`).then(() => "reached", () => "unreachable"));
        if (network !== "unreachable") {
          throw new Error("the network was still reachable offline");
        }
        await app.reload();
        await press(app, "play");
        await press(app, "skipIntro");
        await press(app, "tutorialClose");
        const next = await waitFor(app, "the advisor's card or suggestion", (screen) =>
          screen.targets.advisor !== undefined || screen.targets.optionA !== undefined);
        if (next.targets.optionA === undefined) {
          await press(app, "advisor");
        }
        await waitForSettled(app, "optionA");
        await shot(app, "15-phone-offline-suggestion");
        await press(app, "optionA");
        const day = await playUntil(app, "the next day offline", async (screen) =>
          screen.day !== null && screen.day >= 1);
        await shot(app, "16-phone-offline-next-day");
        console.log(`  ${cache.name}: ${cache.files} files, ${(cache.bytes / 1048576).toFixed(1)} MiB ` +
          `kept; offline, the menu, a suggestion and day ${day.day} were reached`);
      } finally {
        await phone.context.close();
      }
    }],
    ...phoneSteps(browser, url, errors),
    [`page load to the interactive menu (${LOADS} fresh loads)`, async () => {
      const loads = [];
      for (let i = 0; i < LOADS; ++i) {
        loads.push(await loadToMenu(browser, url));
      }
      const figure = (name) => loads.map((load) => load[name]);
      const bytes = median(figure("bytes"));
      const interactive = median(figure("interactive"));
      const megabytes = (count) => (count / 1e6).toFixed(2);
      console.log(`  load to the logo: median ${median(figure("logo"))} ms of ${figure("logo").join(", ")} ms`);
      console.log(`  load to the interactive menu: median ${median(figure("menu"))} ms of ` +
        `${figure("menu").join(", ")} ms`);
      console.log(`  the same without the logo's own time: median ${interactive} ms of ` +
        `${figure("interactive").join(", ")} ms (target ${INTERACTIVE_TARGET_MS} ms)`);
      console.log(`  fetched before the menu: median ${megabytes(bytes)} MB gzipped ` +
        `(limit ${megabytes(BYTES_BEFORE_MENU_LIMIT)} MB): ${loads[0].files.join(" ")}`);
      const sounds = loads.flatMap((load) => load.earlySounds);
      if (sounds.length > 0) {
        throw new Error(`sounds were fetched during the load: ${[...new Set(sounds)].join(", ")}`);
      }
      if (bytes > BYTES_BEFORE_MENU_LIMIT) {
        throw new Error(`the page fetched ${megabytes(bytes)} MB before the menu`);
      }
    }],
  ];

  for (const [name, run] of steps) {
    try {
      await run();
      if (errors.length > 0) {
        throw new Error(errors.splice(0).join("\n"));
      }
      ++passed;
      console.log(`ok - ${name}`);
    } catch (error) {
      ++failed;
      console.log(`FAIL - ${name}: ${error.message}`);
      await shot(page, "failure").catch(() => {});
      break;
    }
  }
  const skipped = steps.length - passed - failed;
  await browser.close();
  server.close();
  console.log(`web-test: ${passed} passed, ${failed} failed${skipped > 0 ? `, ${skipped} skipped` : ""}`);
  process.exitCode = failed > 0 || skipped > 0 ? 1 : 0;
}

main().catch((error) => {
  console.error(`web-test: ${error.message}`);
  process.exitCode = 1;
});
