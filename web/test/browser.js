// The pieces scripts/web-test and bench/web-bench share: Debian's chromium driven through
// playwright-core (nothing downloaded: the browser is the one on PATH), a phone-shaped page with
// touch, the game's console, its data folder, and touches sent the way a phone sends them
// (CDP Input.dispatchTouchEvent).
"use strict";
const {chromium} = require("playwright-core");
const {execFileSync} = require("child_process");

/// The phone: 390x844 CSS pixels at a device pixel ratio of 3, touch, mobile viewport.
const PHONE = {width: 390, height: 844, scale: 3};

function chromiumPath() {
  if (process.env.TANKRANK_CHROMIUM) return process.env.TANKRANK_CHROMIUM;
  return execFileSync("sh", ["-c", "command -v chromium"], {encoding: "utf8"}).trim();
}

async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    // WebGL on the CPU (headless chromium has no GPU here); root needs --no-sandbox.
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist"],
  });
}

async function phoneContext(browser, phone = PHONE) {
  return browser.newContext({
    viewport: {width: phone.width, height: phone.height},
    deviceScaleFactor: phone.scale,
    isMobile: true,
    hasTouch: true,
  });
}

/// A page of the game with its console kept in `lines`.
async function openGame(context, url) {
  const page = await context.newPage();
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("page error: " + e.message));
  await page.goto(url);
  return {page, lines, cdp: await context.newCDPSession(page)};
}

async function waitFor(what, test, timeoutMs, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const v = await test();
    if (v) return v;
    if (Date.now() > end) throw new Error("timed out waiting for " + what);
    await new Promise((r) => setTimeout(r, stepMs));
  }
}

async function waitForFirstFrame(page, timeoutMs = 30000) {
  await waitFor("the first frame", async () => page.evaluate(() => {
    const p = window.tankrankPage;
    if (p && p.error) throw new Error("the page shows an error: " + p.error);
    return p && p.firstFrameAt !== null;
  }), timeoutMs);
}

/// A file of the game's data folder (/data), or null.
async function readDataFile(page, name) {
  return page.evaluate((n) => {
    try { return FS.readFile("/data/" + n, {encoding: "utf8"}); } catch (e) { return null; }
  }, name);
}

/// The saved profile, or null.
async function savedProfile(page) {
  const text = await readDataFile(page, "playerSave.bytes");
  try { return text ? JSON.parse(text) : null; } catch (e) { return null; }
}

/// The game's screen in its own pixels and the device pixel ratio.
async function screen(page) {
  return page.evaluate(() => ({
    width: Module.canvas.width, height: Module.canvas.height, ratio: window.devicePixelRatio,
    args: window.tankrankPage.arguments,
  }));
}

// --- touch, in CSS pixels ---
async function touch(cdp, type, x, y) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{x, y, id: 1, radiusX: 4, radiusY: 4, force: 1}],
  });
}
async function tap(cdp, x, y) {
  await touch(cdp, "touchStart", x, y);
  await new Promise((r) => setTimeout(r, 80));
  await touch(cdp, "touchEnd", x, y);
}
/// Presses at (x, y), drags by (dx, dy) in `steps` moves a frame apart, holds, and lifts.
async function drag(cdp, x, y, dx, dy, steps = 8, holdMs = 150) {
  await touch(cdp, "touchStart", x, y);
  for (let i = 1; i <= steps; i++) {
    await new Promise((r) => setTimeout(r, 17));
    await touch(cdp, "touchMove", x + dx * i / steps, y + dy * i / steps);
  }
  await new Promise((r) => setTimeout(r, holdMs));
  await touch(cdp, "touchEnd", x + dx, y + dy);
}

module.exports = {PHONE, launch, phoneContext, openGame, waitFor, waitForFirstFrame, readDataFile, savedProfile,
                  screen, touch, tap, drag};
