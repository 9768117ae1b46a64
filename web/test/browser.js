// The pieces scripts/web-test and bench/web-bench share: Debian's chromium driven through
// playwright-core (nothing downloaded: the browser is the one on PATH), a phone-shaped page with
// touch, the game's console, its data folder, and touches sent the way a phone sends them
// (CDP Input.dispatchTouchEvent).
"use strict";
const {chromium} = require("playwright-core");
const {execFileSync} = require("child_process");
const zlib = require("zlib");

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

/// The pixels of an 8-bit RGB or RGBA PNG (what chromium's screenshots are): {width, height, rgba}.
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos), kind = buf.toString("ascii", pos + 4, pos + 8);
    const data = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === "IHDR") {
      width = data.readUInt32BE(0); height = data.readUInt32BE(4); type = data[9];
      if (data[8] !== 8 || (type !== 2 && type !== 6) || data[12] !== 0) throw new Error("unexpected PNG format");
    } else if (kind === "IDAT") idat.push(data);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3, stride = width * bpp;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= bpp ? line[i - bpp] : 0, up = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += up;
      else if (filter === 3) v += (a + up) >> 1;
      else if (filter === 4) {
        const p = a + up - c, pa = Math.abs(p - a), pb = Math.abs(p - up), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? up : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      out[(y * width + x) * 4] = line[x * bpp];
      out[(y * width + x) * 4 + 1] = line[x * bpp + 1];
      out[(y * width + x) * 4 + 2] = line[x * bpp + 2];
      out[(y * width + x) * 4 + 3] = bpp === 4 ? line[x * bpp + 3] : 255;
    }
    prev = line;
  }
  return {width, height, rgba: out};
}

/// The centre of the box around the pixels that `match(r, g, b)` picks, in the picture's pixels,
/// within rows `top`..`bottom` (fractions of the height); null when there are fewer than `least`.
function findColour(png, match, top = 0, bottom = 1, least = 20) {
  let n = 0, x0 = Infinity, y0 = Infinity, x1 = -1, y1 = -1;
  for (let y = Math.floor(png.height * top); y < Math.floor(png.height * bottom); y++)
    for (let x = 0; x < png.width; x++) {
      const i = (y * png.width + x) * 4;
      if (!match(png.rgba[i], png.rgba[i + 1], png.rgba[i + 2])) continue;
      n++;
      x0 = Math.min(x0, x); x1 = Math.max(x1, x); y0 = Math.min(y0, y); y1 = Math.max(y1, y);
    }
  return n >= least ? {x: (x0 + x1) / 2, y: (y0 + y1) / 2, count: n} : null;
}

module.exports = {decodePng, findColour, PHONE, launch, phoneContext, openGame, waitFor, waitForFirstFrame, readDataFile, savedProfile,
                  screen, touch, tap, drag};
