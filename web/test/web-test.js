// The browser build's end-to-end tests (scripts/web-test): the site served on 127.0.0.1, played in
// Debian's headless chromium as a 390x844 phone with touch.
//
//   node web-test.js URL NATIVE_TANKRANK OUT_DIR
//
// Where to touch comes from the native game itself: it runs at the page's screen size and dumps
// its scenes, so the taps follow the layout without numbers copied here. Each check prints one
// line; the last line is "N passed, N failed".
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const {execFileSync} = require("child_process");
const b = require("./browser");

const [url, nativeGame, outDir] = process.argv.slice(2);
if (!url || !nativeGame || !outDir) {
  console.error("usage: node web-test.js URL NATIVE_TANKRANK OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, {recursive: true});
const AUTOPLAY_STAGES = Number(process.env.TANKRANK_WEB_AUTOPLAY_STAGES || 10);
const AUTOPLAY_SEED = Number(process.env.TANKRANK_WEB_AUTOPLAY_SEED || 11);
const PLAY_SEED = 2;  // a fresh profile's first stage with this seed is the still tank of grass_01

const results = [];
async function check(name, body) {
  const t0 = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`web-test: ${name} ok (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    results.push(false);
    console.log(`web-test: ${name} FAILED: ${e && e.stack ? e.stack : e}`);
  }
}
function expect(cond, message) { if (!cond) throw new Error(message); }

function pageUrl(query) { return url + (url.endsWith("/") ? "" : "/") + "index.html?" + query; }

/// Runs the native game headless at the page's screen size; returns its standard output.
function native(screen, args) {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "tankrank-web-test-"));
  try {
    const safe = screen.args[screen.args.indexOf("--safe-area") + 1];
    return execFileSync(nativeGame, ["--headless", "--size", `${screen.width}x${screen.height}`, "--safe-area", safe,
                                     "--data-dir", dataDir, ...args],
                        {encoding: "utf8", env: {...process.env, SDL_AUDIODRIVER: "dummy"}, stdio: ["ignore", "pipe", "pipe"]});
  } finally {
    fs.rmSync(dataDir, {recursive: true, force: true});
  }
}

/// Where the native game puts each object the tests touch, in the page's CSS pixels.
function layout(screen) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tankrank-web-layout-"));
  const script = path.join(dir, "layout.script");
  fs.writeFileSync(script, [
    "wait 1", `dump ${dir}/login.json`, "click btn_accountLogin", "wait 2", `dump ${dir}/home.json`,
    "click name_player", "wait 1", `dump ${dir}/editor.json`, "click btn_close",
    "wait 1", "click btn_start", "wait 2", `dump ${dir}/stage.json`, ""].join("\n"));
  native(screen, ["--seed", String(PLAY_SEED), "--script", script]);
  // An object by the end of its path (the first active one), so that a new parent in the scene
  // does not break the test.
  const at = (file, tail) => {
    const dump = JSON.parse(fs.readFileSync(path.join(dir, file), "utf8"));
    const o = dump.objects.find((x) => x.active && (x.path === tail || x.path.endsWith("/" + tail)));
    if (!o) throw new Error(`no active ${tail} in the native ${file}`);
    return {x: o.position[0] / screen.ratio, y: (screen.height - o.position[1]) / screen.ratio};
  };
  const l = {
    login: at("login.json", "btn_accountLogin"),
    start: at("home.json", "btn_start"),
    card: at("home.json", "name_player"),
    field: at("editor.json", "field_input/text"),
    store: at("editor.json", "btn_edit/text"),
    knob: at("stage.json", "Joystick/Knob"),
    stage: JSON.parse(fs.readFileSync(path.join(dir, "stage.json"), "utf8")).scene,
  };
  fs.rmSync(dir, {recursive: true, force: true});
  return l;
}

(async () => {
  const browser = await b.launch();
  let screen = null;
  try {
    // --- the autoplay bot, in the page and natively, with the same seed and screen ---
    await check(`autoplay of ${AUTOPLAY_STAGES} stages gives the native counts (seed ${AUTOPLAY_SEED})`, async () => {
      const context = await b.phoneContext(browser);
      const {page, lines} = await b.openGame(context, pageUrl(`autoplay=${AUTOPLAY_STAGES}&seed=${AUTOPLAY_SEED}&no-offline`));
      await b.waitForFirstFrame(page);
      screen = await b.screen(page);
      const summary = await b.waitFor("the autoplay summary", async () => lines.find((l) => l.startsWith("autoplay: ")),
                                      AUTOPLAY_STAGES * 120000, 500);
      const stagesWeb = lines.filter((l) => /^stage \d+: /.test(l));
      const out = native(screen, ["--autoplay", String(AUTOPLAY_STAGES), "--seed", String(AUTOPLAY_SEED)]).split("\n");
      const stagesNative = out.filter((l) => /^stage \d+: /.test(l));
      const summaryNative = out.find((l) => l.startsWith("autoplay: "));
      fs.writeFileSync(path.join(outDir, "autoplay.txt"),
                       ["page:", ...stagesWeb, summary, "native:", ...stagesNative, summaryNative, ""].join("\n"));
      expect(summary === summaryNative, `page "${summary}" but native "${summaryNative}"`);
      expect(JSON.stringify(stagesWeb) === JSON.stringify(stagesNative), "the per-stage lines differ (see autoplay.txt)");
      await context.close();
    });
    if (!screen) {
      const context = await b.phoneContext(browser);
      const {page} = await b.openGame(context, pageUrl("no-offline"));
      await b.waitForFirstFrame(page);
      screen = await b.screen(page);
      await context.close();
    }
    expect(screen.width === b.PHONE.width * b.PHONE.scale && screen.height === b.PHONE.height * b.PHONE.scale,
           `the game's screen is ${screen.width}x${screen.height}, not the phone's whole screen`);
    const at = layout(screen);

    // --- one player on one phone: log in, clear the first stage by touch, reload, rename ---
    const context = await b.phoneContext(browser);
    const {page, lines, cdp} = await b.openGame(context, pageUrl(`seed=${PLAY_SEED}`));
    await check("login, then a touch drag on the joystick, a release and a tap on the ring clear the first stage", async () => {
      expect(at.stage === "stage_grass_01", `the native game drew ${at.stage} for this seed`);
      await b.waitForFirstFrame(page);
      await page.waitForTimeout(1000);
      await page.screenshot({path: path.join(outDir, "1-login.png")});
      await b.tap(cdp, at.login.x, at.login.y);
      await b.waitFor("the profile", () => b.savedProfile(page), 10000);
      await page.waitForTimeout(1500);
      await page.screenshot({path: path.join(outDir, "2-home.png")});
      const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none");
      expect(audio === "running", `sound is "${audio}" after the first touch`);
      await b.tap(cdp, at.start.x, at.start.y);
      await page.waitForTimeout(7000);  // the prepare panel's count-down
      await page.screenshot({path: path.join(outDir, "3-stage.png")});
      // Drag the knob up (the turret aims straight up the field at the tank) and let go.
      await b.drag(cdp, at.knob.x, at.knob.y, 0, -72);
      // The hit opens the quick-time ring at a random spot, in slow motion: find it on the screen
      // (its red) and tap it.
      const ring = await b.waitFor("the quick-time ring", async () => {
        const png = b.decodePng(await page.screenshot({scale: "css"}));
        return b.findColour(png, (r, g, bl) => r > 240 && g > 50 && g < 100 && bl > 30 && bl < 90, 0.1, 0.95);
      }, 15000, 200);
      await page.screenshot({path: path.join(outDir, "4-quick-time.png")});
      await b.tap(cdp, ring.x, ring.y);
      const cleared = await b.waitFor("the stage's badges in the saved profile",
                                      async () => { const p = await b.savedProfile(page); return p && p.Badge > 0 ? p : null; },
                                      60000, 250);
      await page.waitForTimeout(5000);
      await page.screenshot({path: path.join(outDir, "5-cleared.png")});
      expect(cleared.Badge >= 1, "no badge was earned");
      expect(!lines.some((l) => l.startsWith("page error")), "the page reported an error");
    });
    await check("a reload keeps the profile and the login", async () => {
      const before = await b.savedProfile(page);
      expect(before && before.Badge > 0, "nothing to keep: the stage was not cleared");
      await page.evaluate(() => window.tankrankPage.flushed());
      lines.length = 0;
      await page.reload();
      await b.waitForFirstFrame(page);
      await page.waitForTimeout(2000);
      await page.screenshot({path: path.join(outDir, "6-reloaded.png")});
      const after = await b.savedProfile(page);
      expect(after && JSON.stringify(after) === JSON.stringify(before),
             `after the reload the profile is ${JSON.stringify(after)}, before it was ${JSON.stringify(before)}`);
      expect(!lines.includes("当前未登录"), "the reload asked for a login again");
    });
    await check("the name field takes typed Chinese text (keyboard and IME)", async () => {
      await b.tap(cdp, at.card.x, at.card.y);
      await page.waitForTimeout(800);
      await b.tap(cdp, at.field.x, at.field.y);
      await b.waitFor("the phone keyboard's text box", () => page.evaluate(() => document.activeElement &&
                                                                             document.activeElement.id === "text"), 5000);
      // Clear the stored name: backspaces as a phone keyboard sends them (deletions, no key code).
      for (let i = 0; i < 4; i++) await page.keyboard.press("Backspace");
      await page.keyboard.insertText("坦克");
      // An IME composing 王 from pinyin, then committing it.
      await cdp.send("Input.imeSetComposition", {text: "w", selectionStart: 1, selectionEnd: 1});
      await cdp.send("Input.imeSetComposition", {text: "wang", selectionStart: 4, selectionEnd: 4});
      await page.waitForTimeout(100);
      await page.screenshot({path: path.join(outDir, "7-composing.png")});
      await cdp.send("Input.insertText", {text: "王"});
      await page.waitForTimeout(300);
      await page.screenshot({path: path.join(outDir, "8-typed.png")});
      await b.tap(cdp, at.store.x, at.store.y);
      const saved = await b.waitFor("the new name in the saved profile",
                                    async () => { const p = await b.savedProfile(page); return p && p.Name !== "玩家" ? p : null; },
                                    5000);
      expect(saved.Name === "坦克王", `the saved name is "${saved.Name}"`);
    });
    await check("a rotation and a notch re-lay the screen", async () => {
      // Landscape: the game's screen follows the viewport at the same pixel ratio.
      await page.setViewportSize({width: b.PHONE.height, height: b.PHONE.width});
      await b.waitFor("the landscape screen", async () => { const s = await b.screen(page);
        return s.width === b.PHONE.height * b.PHONE.scale && s.height === b.PHONE.width * b.PHONE.scale; }, 5000);
      await page.waitForTimeout(500);
      await page.screenshot({path: path.join(outDir, "10-landscape.png")});
      await page.setViewportSize({width: b.PHONE.width, height: b.PHONE.height});
      await b.waitFor("the portrait screen again", async () => { const s = await b.screen(page);
        return s.width === b.PHONE.width * b.PHONE.scale && s.height === b.PHONE.height * b.PHONE.scale; }, 5000);
      // A notch and a home bar (safe-area insets in CSS pixels) reach the game in its pixels.
      await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: {top: 47, bottom: 34, left: 0, right: 0}});
      await page.evaluate(() => window.dispatchEvent(new Event("resize")));
      const safe = await b.waitFor("the safe area", () => page.evaluate(() => {
        const a = window.tankrankPage.safeArea;
        return a && a[1] > 0 ? a : null;
      }), 5000);
      const k = b.PHONE.scale;
      expect(JSON.stringify(safe) === JSON.stringify([0, 47 * k, b.PHONE.width * k, (b.PHONE.height - 47 - 34) * k]),
             `the safe area handed to the game is ${safe}`);
      await page.waitForTimeout(500);
      await page.screenshot({path: path.join(outDir, "11-notch.png")});
      await cdp.send("Emulation.setSafeAreaInsetsOverride", {insets: {top: 0, bottom: 0, left: 0, right: 0}});
      await page.evaluate(() => window.dispatchEvent(new Event("resize")));
    });
    await check("once loaded, the game starts without a network (service worker)", async () => {
      await page.goto(pageUrl(""));
      await page.evaluate(() => navigator.serviceWorker.ready);
      await b.waitFor("the offline copy", () => page.evaluate(async () =>
        (await caches.keys()).some((k) => k.startsWith("tankrank-"))), 20000);
      await page.waitForTimeout(1000);
      await context.setOffline(true);
      await page.reload();
      await b.waitForFirstFrame(page);
      await page.screenshot({path: path.join(outDir, "9-offline.png")});
      const p = await b.savedProfile(page);
      expect(p && p.Name === "坦克王", "offline, the saved profile is not there");
      await context.setOffline(false);
    });
    fs.writeFileSync(path.join(outDir, "console.txt"), lines.join("\n") + "\n");
    await context.close();

    await check("without WebAssembly or IndexedDB the page says so instead of staying blank", async () => {
      for (const [missing, hide] of [["WebAssembly", () => { delete window.WebAssembly; }],
                                     ["IndexedDB", () => { Object.defineProperty(window, "indexedDB", {get: () => undefined}); }]]) {
        const c = await b.phoneContext(browser);
        await c.addInitScript(hide);
        const p = await c.newPage();
        await p.goto(pageUrl("no-offline"));
        const text = await b.waitFor("the error message", () => p.evaluate(() => {
          const e = document.getElementById("error");
          return e && getComputedStyle(e).display !== "none" ? e.textContent : null;
        }), 5000);
        expect(text.includes(missing), `the message for a missing ${missing} is "${text}"`);
        await p.screenshot({path: path.join(outDir, `12-no-${missing}.png`)});
        await c.close();
      }
    });
  } catch (e) {
    results.push(false);
    console.log(`web-test: FAILED: ${e && e.stack ? e.stack : e}`);
  } finally {
    await browser.close();
  }
  const passed = results.filter((r) => r).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(results.length > 0 && passed === results.length ? 0 : 1);
})();
