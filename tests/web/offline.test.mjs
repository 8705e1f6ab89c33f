// The single file needs nothing beside it: opened from disk with the network off it asks for
// nothing but itself; served by scripts/web.sh on 127.0.0.1 it works the same.
import assert from "node:assert/strict";
import { spawn, spawnSync } from "node:child_process";
import net from "node:net";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";
import { canvas_pixels, compare, export_png, open, opened, page_file, page_url, prefer_language,
         release_browser, settle, state, use_browser } from "./support.mjs";

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

async function chart_at_start(page) {
  await opened(page, { timeout: 20000 });
  await settle(page);
  const diff = compare(await canvas_pixels(page), export_png("1.33", 1));
  assert.ok(diff.max <= 1, diff.first);
  assert.equal((await state(page)).n, "1.33");
}

// Both pages prefer Japanese: the chart is then the native one.
test("from file:// with the network off, the page asks for nothing but itself", async () => {
  const page = await browser.newPage();
  await prefer_language(page, "ja-JP");
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await page.setOfflineMode(true);
  const requests = [];
  await page.setRequestInterception(true);
  // The program's WebAssembly is inside the page as text that the page decodes itself: not even
  // a data: URL is asked for.
  page.on("request", (r) => {
    requests.push(r.url().slice(0, 200));
    if (r.url() === page_url) r.continue();
    else r.abort();
  });
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  await page.goto(page_url);
  await chart_at_start(page);
  await page.keyboard.press("ArrowUp");
  await settle(page);
  assert.equal((await state(page)).n, "1.34");
  assert.deepEqual(requests, [page_url]);
  assert.deepEqual(errors, []);
  // The program's console lines, written once the chart is shown, and nothing else.
  assert.deepEqual(lines, ["Reflection Coefficient of Light", "[up/down]: change index of refraction",
                           "[ESC]:     close the window"]);
  // The benchmark's timing hooks are in its own page only.
  assert.deepEqual(await page.evaluate(() => [typeof window.reflectanceTimes, typeof window.reflectanceFirstFrame]),
                   ["undefined", "undefined"]);
  await page.close();
});

// Browsers without Uint8Array.fromBase64 decode the WebAssembly with atob, and those that refuse
// to compile it synchronously compile it asynchronously; the chart is the same (in Japanese, as
// the native one).
test("without Uint8Array.fromBase64 or synchronous compiling the program draws the same chart", async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  await prefer_language(page, "ja-JP");
  await page.evaluateOnNewDocument(() => {
    delete Uint8Array.fromBase64;
    WebAssembly.Module = function () { throw new RangeError("no synchronous compiling here"); };
  });
  await page.goto(page_url);
  await chart_at_start(page);
  assert.equal(await page.evaluate(() => typeof Uint8Array.fromBase64), "undefined");
  assert.deepEqual(errors, []);
  await page.close();
});

function free_port() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on("error", reject);
  });
}

// --serve-only: a test installs and builds nothing, it serves the page under test and the site
// beside it.
test("scripts/web.sh serves the page and the site on 127.0.0.1 and prints their addresses", async () => {
  const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
  const port = await free_port();
  const server = spawn(path.join(root, "scripts/web.sh"), ["--serve-only", page_file, "--port", String(port)],
                       { detached: true, stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  server.stdout.on("data", (d) => { output += d; });
  server.stderr.on("data", (d) => { output += d; });
  try {
    const address = `http://127.0.0.1:${port}/reflectance.html`;
    for (let k = 0; k < 1200 && !output.includes(address); ++k) await new Promise((r) => setTimeout(r, 100));
    assert.ok(output.includes(address), `no address printed:\n${output}`);
    const page = await browser.newPage();
    await prefer_language(page, "ja-JP");
    // The address is printed once it answers: the first request is served.
    const response = await page.goto(address);
    assert.equal(response.status(), 200);
    await chart_at_start(page);
    // Only the page and the site are served, not the build folder beside them.
    const other = await page.goto(`http://127.0.0.1:${port}/CMakeCache.txt`);
    assert.equal(other.status(), 404);
    await page.close();
    // The site, whose service worker installs from 127.0.0.1 and keeps it.
    const site = `http://127.0.0.1:${port}/site/`;
    assert.ok(output.includes(site), `no site address printed:\n${output}`);
    const kept = await open(browser.defaultBrowserContext(), { url: site });
    await kept.waitForFunction(() => navigator.serviceWorker.controller !== null);
    assert.deepEqual(await kept.evaluate(async () => (await caches.keys()).length), 1);
    assert.deepEqual(kept.errors, []);
    // The profile is shared with the other suites: the site leaves nothing in it.
    await kept.evaluate(async () => {
      await (await navigator.serviceWorker.ready).unregister();
      for (const key of await caches.keys()) await caches.delete(key);
    });
    await kept.close();
  } finally {
    process.kill(-server.pid, "SIGTERM");
  }
});

// A port that another server holds is said as such, and no address is printed as served.
test("scripts/web.sh on a port in use says so and prints no address", async () => {
  const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
  const holder = net.createServer();
  await new Promise((resolve) => holder.listen(0, "127.0.0.1", resolve));
  try {
    const port = holder.address().port;
    const run = spawnSync(path.join(root, "scripts/web.sh"), ["--serve-only", page_file, "--port", String(port)],
                          { encoding: "utf8", timeout: 20000 });
    assert.equal(run.status, 1, run.stdout + run.stderr);
    assert.match(run.stderr, new RegExp(`web\\.sh: cannot serve on 127\\.0\\.0\\.1:${port}: `));
    assert.equal(run.stdout, "");
  } finally {
    holder.close();
  }
});

test("scripts/web.sh --serve-only without a page says so and serves nothing", () => {
  const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
  const missing = path.join(root, "build-web/no-such-page.html");
  const run = spawnSync(path.join(root, "scripts/web.sh"), ["--serve-only", missing], { encoding: "utf8", timeout: 20000 });
  assert.equal(run.status, 1, run.stdout + run.stderr);
  assert.match(run.stderr, /no page at '.*no-such-page\.html'/);
  assert.equal(run.stdout, "");
});
