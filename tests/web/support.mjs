// Shared by the browser tests: Debian's Chromium through puppeteer-core, the page's canvas as
// pixels, reflectance-export's PNG and CSV, and a small PNG reader.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

export const page_file = process.env.REFLECTANCE_WEB_PAGE;
export const export_tool = process.env.REFLECTANCE_EXPORT;
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
function need(name, file, how) {
  if (!file || !fs.existsSync(file)) throw new Error(`${name} must name an existing file (got ${file}); ${how}`);
}
// Without the page or the browser the suite is skipped, saying why, so that a plain ctest passes
// on a machine without a web build; where the suite must be whole (REFLECTANCE_REQUIRE_ALL=1, as
// the ci preset sets) it fails instead.
for (const [what, file, how] of [
  ["the page", page_file, "build it first (cmake --preset web && cmake --build --preset web)"],
  ["Chromium", chromium, "./test.sh installs it"]]) {
  if (file && fs.existsSync(file)) continue;
  if (process.env.REFLECTANCE_REQUIRE_ALL === "1") need(what, file, how);
  console.log(`SKIPPED: no ${what} (${file || "not named"}): ${how}`);
  process.exit(0);
}
export const page_url = pathToFileURL(page_file).href;

// Headless, with nothing that reaches the network by itself, in a fresh profile. Driven through
// a pipe: Chromium ends with this process however it ends, and a browser that dies says so at
// once instead of leaving the tests waiting. In one process, unless asked otherwise: its pages
// render on threads of the browser instead of in a process started for each, which halves the
// CPU time that opening a page costs (about 0.7 s instead of 1.3 s on two cores); such a browser
// has its default context only, so the suites keep apart by having a browser each.
export async function launch({ one_process = true } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    pipe: true,
    userDataDir: profile,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           ...(one_process ? ["--single-process"] : [])],
  });
  let closing = false;
  browser.on("disconnected", () => {
    if (closing) return;
    console.error("Chromium ended while the tests were using it");
    process.exitCode = 1;
  });
  // A page opened on the browser, in its default context, is a first visit: nothing that earlier
  // tests left in the file pages' storage (a remembered language) is there.
  const new_page = browser.newPage.bind(browser);
  browser.newPage = async () => {
    const page = await new_page();
    const cdp = await page.createCDPSession();
    await cdp.send("Storage.clearDataForOrigin", { origin: "file://", storageTypes: "local_storage" });
    await cdp.detach();
    return page;
  };
  const close = browser.close.bind(browser);
  browser.close = async () => {
    closing = true;
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// The Chromiums of the suites that one process runs (run.mjs runs them all): a suite takes one
// in its before hook and gives it back in its after hook, so that each browser serves one suite
// at a time, whose tests open their pages one after another. Pages of tests that run at the same
// time are then in browsers of their own and share no storage, downloads folder or focus. The
// browsers stay open for the next suite until close_browsers().
const idle = [], launched = [];
export function use_browser() {
  if (idle.length) return idle.pop();
  const browser = launch();
  launched.push(browser);
  return browser;
}
// A browser that a failed suite left closed is not handed to the next one.
export async function release_browser(browser) {
  if (browser.connected) idle.push(browser);
}
export async function close_browsers() {
  const all = launched.splice(0);
  idle.length = 0;
  await Promise.all(all.map(async (browser) => (await browser).close().catch(() => {})));
}

// A page at 1280 x 1024, device scale 1, with the given language first, on a touch screen if
// asked; collects page errors, and console errors and warnings in page.warnings. `script` runs
// in each of its documents before the page's own. On a browser, the page is a first visit (see
// launch); in a context, it finds what that context keeps. With `served`, an address such as
// "https://school.example/", the browser answers every request below it with the page's bytes
// itself and refuses any other but file:// (nothing reaches the network), so that `url` can be
// the page on a school's web host.
export async function open(target, { language = "ja-JP", url = page_url, width = 1280, height = 1024,
                                     scale = 1, touch = false, script = null, served = null } = {}) {
  const page = await target.newPage();
  if (served) {
    const bytes = fs.readFileSync(page_file);
    await page.setRequestInterception(true);
    page.on("request", (request) => {
      if (request.url().startsWith(served)) request.respond({ status: 200, contentType: "text/html; charset=utf-8", body: bytes });
      else if (request.url().startsWith("file:")) request.continue();
      else request.abort();
    });
  }
  page.errors = [];
  page.warnings = [];
  page.on("pageerror", (e) => page.errors.push(String(e)));
  page.on("console", (m) => {
    if (["error", "warn", "warning"].includes(m.type())) page.warnings.push(`${m.type()}: ${m.text()}`);
    if (m.type() === "error") page.errors.push(m.text());
  });
  await page.setViewport({ width, height, deviceScaleFactor: scale, hasTouch: touch });
  await prefer_language(page, language);
  if (script) await page.evaluateOnNewDocument(script);
  await page.goto(url);
  await opened(page);
  return page;
}

// Until the program has drawn its first frame and the page has shown its panel after it.
export async function opened(page, { timeout = 30000 } = {}) {
  await page.waitForFunction(() => window.reflectanceFrames >= 1 &&
                                   !document.getElementById("panel").classList.contains("after-chart"),
                             { timeout });
}

// The language the page's browser prefers, from the next document on.
export async function prefer_language(page, language) {
  await page.evaluateOnNewDocument((lang) => {
    Object.defineProperty(Navigator.prototype, "languages", { get: () => [lang] });
    Object.defineProperty(Navigator.prototype, "language", { get: () => lang });
  }, language);
}

// Waits until the frames asked for by the last input have been drawn: the program redraws in
// the next animation frame.
export async function settle(page) {
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

export async function frames(page) {
  return page.evaluate(() => window.reflectanceFrames);
}

// That whatever ran since the frame counter read `count` drew nothing, shown against `change`,
// which certainly draws: a frame asked for before it is drawn in the next animation frame, apart
// from the change's own, so the counter must end exactly one higher.
export async function assert_drew_nothing(page, count, change, label) {
  await settle(page);
  await change();
  await page.waitForFunction((c) => window.reflectanceFrames > c, {}, count);
  await settle(page);
  assert.equal(await frames(page), count + 1, label);
}

// The canvas as the browser encodes it to PNG: a few tens of kilobytes over the wire instead of
// the 1.9 MB of its raw pixels, and the same RGBA, which PNG keeps unpremultiplied as
// getImageData gives it.
export async function canvas_pixels(page) {
  const url = await page.evaluate(() => document.getElementById("chart").toDataURL("image/png"));
  return read_png(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

export async function state(page) {
  return page.evaluate(() => ({
    n: document.getElementById("n").textContent,
    direction: document.getElementById("direction").textContent,
    normal: document.getElementById("normal").textContent,
    brewster: document.getElementById("brewster").textContent,
    critical: document.querySelector("dd.critical").hidden ? null
                                                           : document.getElementById("critical").textContent,
  }));
}

// The state as the program gives it to the page (web_state), beside the page's own readings.
export async function program(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._web_state())));
}

export function run_export(args) {
  need("REFLECTANCE_EXPORT", export_tool, "the native reflectance-export, which CTest names");
  return execFileSync(export_tool, args, { maxBuffer: 1 << 26 });
}

// The native chart; `more` are further options of png, such as ["--lang", "en", "--marks"].
// The same options draw the same chart, so each is drawn once per run of the suites.
const exported = new Map();
export function export_png(n, direction, more = []) {
  const args = ["--n", n, "--direction", String(direction), ...more];
  const key = JSON.stringify(args);
  if (!exported.has(key)) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-export-"));
    const file = path.join(dir, "chart.png");
    try {
      run_export(["png", file, ...args]);
      exported.set(key, read_png(fs.readFileSync(file)));
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
  return exported.get(key);
}

// 8-bit RGB or RGBA, not interlaced, as RGBA.
export function read_png(bytes) {
  if (bytes.subarray(0, 8).toString("latin1") !== "\x89PNG\r\n\x1a\n") throw new Error("not a PNG");
  let at = 8, width = 0, height = 0, type = 0;
  const idat = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.subarray(at + 4, at + 8).toString("latin1");
    const data = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      type = data[9];
      if (data[8] !== 8 || (type !== 2 && type !== 6) || data[12] !== 0)
        throw new Error(`unsupported PNG: depth ${data[8]} type ${type} interlace ${data[12]}`);
    } else if (kind === "IDAT") {
      idat.push(data);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const channels = type === 6 ? 4 : 3, stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = prev[i], c = i >= channels ? prev[i - channels] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const pa = Math.abs(b - c), pb = Math.abs(a - c), pc = Math.abs(a + b - 2 * c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + p) & 255;
    }
    for (let x = 0; x < width; ++x) {
      for (let k = 0; k < 3; ++k) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}

// The largest difference of any channel, and where the first pixel beyond `tolerance` lies.
export function compare(a, b, tolerance = 1) {
  if (a.width !== b.width || a.height !== b.height)
    return { max: 255, first: `sizes ${a.width}x${a.height} and ${b.width}x${b.height}` };
  let max = 0, first = null;
  for (let i = 0; i < a.rgba.length; ++i) {
    const d = Math.abs(a.rgba[i] - b.rgba[i]);
    if (d > max) max = d;
    if (d > tolerance && first === null) {
      const p = i >> 2;
      first = `pixel (${p % a.width}, ${Math.floor(p / a.width)}): ` +
              `${[...a.rgba.subarray(p * 4, p * 4 + 4)]} against ${[...b.rgba.subarray(p * 4, p * 4 + 4)]}`;
    }
  }
  return { max, first };
}

// Sets the n field as a script can (past its maxlength) and submits it; returns the message.
export async function submit_n(page, text) {
  await page.$eval("#n-field", (f, text) => { f.value = text; f.form.requestSubmit(); }, text);
  await settle(page);
  return page.$eval("#n-message", (m) => m.textContent);
}

// Presses a key `count` times, as separate presses.
export async function press(page, key, count = 1) {
  for (let k = 0; k < count; ++k) await page.keyboard.press(key);
  await settle(page);
}

// Picks a file of measurements in the page and waits until it has been read (or refused), drawn
// and fitted.
export async function pick(page, file) {
  const before = await page.evaluate(() => window.reflectanceFrames);
  await (await page.$("#data-file")).uploadFile(file);
  await page.waitForFunction(() => document.getElementById("data-message").textContent !== "");
  await page.waitForFunction((b) => window.reflectanceFrames > b ||
                                  !document.getElementById("data-table").tBodies[0].rows.length, {}, before);
  await settle(page);
  await fitted(page);
}

// The fit's text, once it is there: it runs in a task of its own after the frame that shows
// the points.
export async function fitted(page) {
  await page.waitForFunction(() => !document.getElementById("fit").hasAttribute("aria-busy"));
  return page.$eval("#fit", (f) => f.textContent);
}

// Ten thousand readings of Rp for n = 1.5 with a little noise, in the direction given: a file near
// the reader's limits.
export function long_measurements(direction = 1) {
  let text = "angle,Rp\n";
  for (let k = 0; k < 10000; ++k) {
    const a = (89 * k / 9999).toFixed(4), c = Math.cos(a * Math.PI / 180), s = Math.sin(a * Math.PI / 180);
    let p = 1;  // from the medium into air, past the critical angle
    if (direction === 1) {
      const q = Math.sqrt(1.5 * 1.5 - s * s);
      p = (2.25 * c - q) / (2.25 * c + q);
    } else if (1.5 * s < 1) {
      const q = 1.5 * Math.sqrt(1 - 2.25 * s * s);
      p = (c - q) / (c + q);
    }
    text += `${a},${(p * p + 0.001 * (1 + Math.sin(k))).toFixed(5)}\n`;
  }
  return text;
}

// What the page shows for a fit: reflectance-export fit's lines, or its reason when it gives no
// result.
export function export_fit(args) {
  need("REFLECTANCE_EXPORT", export_tool, "the native reflectance-export, which CTest names");
  const r = spawnSync(export_tool, ["fit", ...args]);
  if (r.status === 0) return r.stdout.toString().trim();
  return r.stderr.toString().trim().replace(/^reflectance-export: '[^']*', /, "");
}

// Chromium writes a download under a temporary name and renames it when it is whole: the file's
// name is the state to wait for, up to this long on a busy machine.
const download_timeout_ms = 30000;

// Downloads of the page's context go to a folder of their own; fetch(name) waits for the file's
// bytes. Chromium may reserve the final name as an empty file while it still writes the bytes
// under a .crdownload name, so a file is whole once it has bytes and nothing is still being
// written beside it (no download of the page is ever empty).
export async function downloads(page) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-downloads-"));
  const cdp = await page.createCDPSession();
  const context = page.browserContext().id;
  await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: dir,
                                                  ...(context ? { browserContextId: context } : {}) });
  return {
    async fetch(name) {
      const file = path.join(dir, name);
      const whole = () => fs.existsSync(file) && fs.statSync(file).size > 0 &&
                          !fs.readdirSync(dir).some((f) => f.endsWith(".crdownload"));
      for (const end = Date.now() + download_timeout_ms; !whole() && Date.now() < end;)
        await new Promise((r) => setTimeout(r, 50));
      assert.ok(whole(), `no whole download ${name} within ${download_timeout_ms} ms`);
      const bytes = fs.readFileSync(file);
      fs.rmSync(file);  // the next download of the same name keeps it
      return bytes;
    },
    done() { fs.rmSync(dir, { recursive: true, force: true }); },
  };
}

// The page's CSV against reflectance-export's: the same rows and header, each number the same
// text where the two agree, and elsewhere within `tolerance` of it, relative to the value where
// that exceeds 1 (the browser's maths library rounds a few results differently in the last
// place). Returns how many numbers differed.
export function same_csv(web, native, label, tolerance = 1e-14) {
  const a = web.split("\n"), b = native.split("\n");
  assert.equal(a.length, b.length, label);
  assert.equal(a[0], b[0], label);
  let differ = 0;
  for (let r = 1; r < a.length; ++r) {
    const x = a[r].split(","), y = b[r].split(",");
    assert.equal(x.length, y.length, `${label} row ${r}`);
    assert.equal(x[0], y[0], `${label} row ${r}: angle`);
    for (let k = 1; k < x.length; ++k) {
      const d = Math.abs(Number(x[k]) - Number(y[k]));
      if (d === 0) assert.equal(x[k], y[k], `${label} row ${r} column ${k}`);
      else ++differ;
      assert.ok(d <= tolerance * Math.max(1, Math.abs(Number(y[k]))),
                `${label} row ${r} column ${k}: ${x[k]} against ${y[k]}`);
    }
  }
  return differ;
}
