// Plays the web build in headless Chromium the way a person would, by clicks on the canvas: the
// logo and the menu appear, Play, the intro skipped, the tutorial's first advisor presented, a
// suggestion chosen; then the page is reloaded and the game resumes on the day it saved in
// IndexedDB. It also checks that audio waits for the first click, that opening a page hands the
// address to window.open unchanged however it is quoted, and measures the load time to the
// interactive menu and the frame time during a chart animation. A screenshot of each step goes
// to build-web/screenshots/.
//
// Chromium is Debian's: TARNWICK_CHROMIUM, else `chromium` or `chromium-browser` on PATH; no
// browser is ever downloaded. Where to click comes from the game itself through a read-only
// test hook (tarnwick_test_probe), which tells where each pressable button stands.

import { chromium } from "playwright-core";
import { accessSync, constants, mkdirSync, rmSync, statSync } from "node:fs";
import { delimiter, join, resolve } from "node:path";
import { startServer } from "../serve.mjs";

const SITE = resolve(process.env.TARNWICK_WEB_SITE ?? "build-web/site");
const SHOTS = resolve(process.env.TARNWICK_WEB_SHOTS ?? "build-web/screenshots");
const LOADS = Number(process.env.TARNWICK_WEB_LOADS ?? 5);
const VIEWPORT = { width: 1280, height: 720 };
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

async function newPage(browser) {
  const context = await browser.newContext({ viewport: VIEWPORT });
  const page = await context.newPage();
  // The pages the game opens are recorded, not opened.
  await page.addInitScript(() => {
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
  return { context, page };
}

// Milliseconds from the start of a fresh load until the game shows its logo, and until the
// menu's Play button can be pressed (the logo stands for a while in between).
async function timeToMenu(browser, url) {
  const { context, page } = await newPage(browser);
  const start = Date.now();
  await page.goto(url);
  await waitFor(page, "the logo", (screen) => screen.logo, STEP_TIMEOUT_MS);
  const logo = Date.now() - start;
  await waitFor(page, "the menu", (screen) => screen.targets.play !== undefined);
  const menu = Date.now() - start;
  await context.close();
  return { logo, menu };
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

async function main() {
  statSync(join(SITE, "tarnwick.wasm"));
  // Only this run's pictures stay, so an old failure's picture is never taken for a new one.
  rmSync(SHOTS, { recursive: true, force: true });
  mkdirSync(SHOTS, { recursive: true });
  const executablePath = findChromium();
  const server = await startServer(SITE, 0);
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

  const { page } = await newPage(browser);
  const errors = [];
  watchForErrors(page, errors);
  let passed = 0;
  let failed = 0;
  const figures = {};

  const steps = [
    ["the logo and then the menu appear", async () => {
      const audioOpened = page.waitForEvent("console", {
        predicate: (message) => /Audio: |No audio device/.test(message.text()),
        timeout: STEP_TIMEOUT_MS,
      });
      await page.goto(url);
      await audioOpened;
      await waitFor(page, "the logo", (screen) => screen.logo);
      await sleep(500);
      await shot(page, "01-logo");
      await waitForSettled(page, "play");
      await shot(page, "02-menu");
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
    ["the reloaded page resumes the saved day from IndexedDB", async () => {
      await page.reload();
      const screen = await waitFor(page, `the game to resume on day ${figures.savedDay}`, (now) =>
        now.day === figures.savedDay && now.scenes.includes("Main") &&
        Object.keys(now.targets).length > 0);
      await sleep(500);
      await shot(page, "09-resumed");
      if (screen.targets.play !== undefined) {
        throw new Error("the menu was shown instead of the resumed game");
      }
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
    [`page load to the interactive menu (${LOADS} fresh loads)`, async () => {
      const logo = [];
      const menu = [];
      for (let i = 0; i < LOADS; ++i) {
        const times = await timeToMenu(browser, url);
        logo.push(times.logo);
        menu.push(times.menu);
      }
      console.log(`  load to the logo: median ${median(logo)} ms of ${logo.join(", ")} ms`);
      console.log(`  load to the interactive menu: median ${median(menu)} ms of ${menu.join(", ")} ms`);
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
