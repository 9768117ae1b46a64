// The browser build's figures (bench/web-bench), measured in Debian's headless chromium as a
// 390x844 phone at a device pixel ratio of 3:
//   - what the first screen downloads, gzip-compressed as a compressing server would send it;
//   - the first drawn frame of the login screen after navigation, as is and with the CPU slowed
//     6x (CDP Emulation.setCPUThrottlingRate), fresh browser profile each time (no cache);
//   - frames a second in the busiest stage with the CPU slowed 4x and 6x;
//   - the wasm heap in use over an autoplay of many stages (flat: no growth after the first ones).
//
//   node web-bench.js URL SITE_DIR [ROUNDS] [STAGES]
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");
const b = require("./browser");

const [url, siteDir, roundsArg, stagesArg] = process.argv.slice(2);
const ROUNDS = Number(roundsArg || 3);
const STAGES = Number(stagesArg || 30);
const BUSIEST = process.env.TANKRANK_WEB_BUSIEST || "stage_city_04";
const pageUrl = (q) => url + (url.endsWith("/") ? "" : "/") + "index.html?" + q;
const median = (xs) => { const s = [...xs].sort((a, c) => a - c); return s[Math.floor(s.length / 2)]; };
const mb = (n) => (n / 1048576).toFixed(2) + " MB";

async function firstFrame(browser, throttle) {
  const context = await b.phoneContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const files = new Set();
  page.on("request", (r) => files.add(new URL(r.url()).pathname.replace(/^\//, "") || "index.html"));
  if (throttle > 1) await cdp.send("Emulation.setCPUThrottlingRate", {rate: throttle});
  await page.goto(pageUrl("no-offline"));
  await b.waitForFirstFrame(page, 120000);
  const ms = await page.evaluate(() => window.tankrankPage.firstFrameAt);
  await context.close();
  return {ms, files: [...files]};
}

/// Display frames a second (requestAnimationFrame) over 10 s in the busiest stage with the CPU
/// slowed `throttle` times, the gaps between frames longer than 20 ms (a frame missed), and the
/// game's own share of each: its frame callback, timed by emscripten's pre- and post-main-loop
/// hooks. With `baseline`, the same of a bare WebGL canvas of the same size (web/test/
/// bench-baseline.html), measured in the same run: what this browser delivers with nothing to draw.
async function frameRate(browser, throttle, baseline = false) {
  const context = await b.phoneContext(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (baseline) {
    const html = fs.readFileSync(path.join(__dirname, "bench-baseline.html"), "utf8");
    await page.route("**/bench-baseline.html", (r) => r.fulfill({contentType: "text/html", body: html}));
    await page.goto(url + (url.endsWith("/") ? "" : "/") + "bench-baseline.html");
    await page.waitForTimeout(2000);
  } else {
    await page.goto(pageUrl(`account=logged-in&scene=${BUSIEST}&no-offline`));
    await b.waitForFirstFrame(page, 60000);
    await page.waitForTimeout(6000);  // past the prepare count-down: the tanks move
  }
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: throttle});
  const fps = await page.evaluate(() => new Promise((resolve) => {
    const steps = [];
    let started = 0;
    if (typeof Module !== "undefined") {
      Module.preMainLoop = () => { started = performance.now(); };
      Module.postMainLoop = () => { steps.push(performance.now() - started); };
    }
    let frames = 0, last = 0, missed = 0;
    const t0 = performance.now();
    function tick(now) {
      frames++;
      if (last && now - last > 20) missed++;
      last = now;
      if (now - t0 < 10000) return requestAnimationFrame(tick);
      steps.sort((a, c) => a - c);
      resolve({fps: frames / ((now - t0) / 1000), missed, median: steps[steps.length >> 1] || 0,
               p95: steps[Math.floor(steps.length * 0.95)] || 0});
    }
    requestAnimationFrame(tick);
  }));
  await cdp.send("Emulation.setCPUThrottlingRate", {rate: 1});
  await context.close();
  return fps;
}

(async () => {
  const browser = await b.launch();
  const rows = [];
  try {
    // --- first frame, and what it needed ---
    let needed = [];
    for (const throttle of [1, 6]) {
      const times = [];
      for (let i = 0; i < ROUNDS; i++) {
        const r = await firstFrame(browser, throttle);
        times.push(r.ms);
        needed = r.files;
      }
      const target = throttle === 1 ? 1000 : 3000;
      rows.push([`first drawn frame of login${throttle > 1 ? `, CPU ${throttle}x slower` : ""}`,
                 `${Math.round(median(times))} ms (${times.map(Math.round).join(", ")})`, `≤ ${target} ms`,
                 median(times) <= target ? "met" : "not met"]);
    }
    let total = 0, raw = 0;
    const parts = [];
    for (const f of needed.filter((f) => fs.existsSync(path.join(siteDir, f))).sort()) {
      const bytes = fs.readFileSync(path.join(siteDir, f));
      const gz = zlib.gzipSync(bytes, {level: 9}).length;
      total += gz;
      raw += bytes.length;
      parts.push(`${f} ${mb(gz)}`);
    }
    rows.unshift(["transfer for the first screen, gzip", `${mb(total)} (${mb(raw)} unpacked: ${parts.join(", ")})`, "≤ 3.00 MB",
               total <= 3 * 1048576 ? "met" : "not met"]);

    // --- frame rate in the busiest stage, CPU 4x and 6x slower ---
    for (const throttle of [4, 6]) {
      const bare = await frameRate(browser, throttle, true);
      const fps = await frameRate(browser, throttle);
      rows.push([`frames a second, ${BUSIEST}, CPU ${throttle}x slower`,
                 `${fps.fps.toFixed(1)} (${fps.missed} gaps over 20 ms in 10 s; a bare WebGL canvas of the same size: ` +
                 `${bare.fps.toFixed(1)}, ${bare.missed} gaps)`, "60", fps.fps >= 58 ? "met" : "not met"]);
      rows.push([`  the game's frame callback there`,
                 `median ${fps.median.toFixed(1)} ms, 95th percentile ${fps.p95.toFixed(1)} ms`, "≤ 16.7 ms",
                 fps.p95 <= 16.7 ? "met" : "not met"]);
    }

    // --- the heap over an autoplay ---
    {
      const context = await b.phoneContext(browser);
      const page = await context.newPage();
      const samples = [];
      let done = null;
      page.on("console", async (m) => {
        const t = m.text();
        if (/^stage \d+: /.test(t) || t.startsWith("autoplay: ")) {
          const s = await page.evaluate(() => ({
            inUse: Module.ccall("tankrank_web_heap_in_use", "number", [], []), memory: HEAP8.length,
          })).catch(() => null);
          if (s) samples.push(s);
          if (t.startsWith("autoplay: ")) done = t;
        }
      });
      const t0 = Date.now();
      await page.goto(pageUrl(`autoplay=${STAGES}&seed=1&no-offline`));
      await b.waitFor("the autoplay's end", async () => done, STAGES * 120000, 1000);
      const seconds = (Date.now() - t0) / 1000;
      await context.close();
      const third = Math.max(1, Math.floor(samples.length / 3));
      const early = samples[third - 1], last = samples[samples.length - 1];
      const growth = last.inUse - early.inUse;
      rows.push([`wasm heap in use over ${STAGES} autoplayed stages (${seconds.toFixed(0)} s)`,
                 `${mb(early.inUse)} after stage ${third}, ${mb(last.inUse)} at the end (${growth >= 0 ? "+" : ""}${(growth / 1024).toFixed(0)} KB); ` +
                 `memory ${mb(last.memory)}; ${done}`, "flat", Math.abs(growth) < 256 * 1024 ? "met" : "not met"]);
    }
  } finally {
    await browser.close();
  }
  console.log("| figure | measured | goal | |");
  console.log("|---|---|---|---|");
  for (const r of rows) console.log(`| ${r.join(" | ")} |`);
})().catch((e) => { console.error(e); process.exit(1); });
