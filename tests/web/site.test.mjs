// The static site beside the page (build-web/site/), served from a sub-path of a small host on
// 127.0.0.1 as a school's web server would: installable, kept by its service worker so that it
// opens with the server gone, and replaced by a new build on the next visit, which the page says
// once.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, test } from "node:test";
import { canvas_pixels, compare, export_png, open, opened, page_file, release_browser, settle, state,
         use_browser } from "./support.mjs";

const site = path.join(path.dirname(page_file), "site");
const base = "/school/reflectance/";
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

// Serves the folder `host.root` under `base`, the folder itself as its index.html; while
// `host.up` is false every connection is dropped, as if the server were gone.
function serve() {
  const host = { root: site, up: true, port: 0 };
  host.server = http.createServer((request, response) => {
    if (!host.up) { request.socket.destroy(); return; }
    const url = new URL(request.url, "http://host");
    let file = null;
    if (url.pathname.startsWith(base)) {
      const name = url.pathname.slice(base.length) || "index.html";
      const full = path.join(host.root, name);
      if (full.startsWith(host.root + path.sep) && fs.existsSync(full) && fs.statSync(full).isFile()) file = full;
    }
    if (!file) { response.writeHead(404).end(); return; }
    response.writeHead(200, { "content-type": types[path.extname(file)] || "application/octet-stream" });
    response.end(fs.readFileSync(file));
  });
  return new Promise((resolve) => host.server.listen(0, "127.0.0.1", () => {
    host.port = host.server.address().port;
    resolve(host);
  }));
}

const source = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const version = (dir) => /^var version = "([^"]+)";$/m.exec(fs.readFileSync(path.join(dir, "sw.js"), "utf8"))[1];

// Writes the folder's sw.js for the files in it, as the build does.
function seal(dir) {
  execFileSync("cmake", [`-DSITE_DIR=${path.join(source, "src/web/site")}`, `-DOUT=${dir}`,
                         `-DVERSION=${version(site).replace(/-[0-9a-f]{12}$/, "")}`,
                         "-P", path.join(source, "src/web/site/worker.cmake")]);
}

// Asks the page's registration to look for a new worker on the host, and waits for it (or one
// that the visit already found) to end its install: the state it reached, or null when the host
// had nothing new.
function updated(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    await registration.update().catch(() => {});
    const worker = registration.installing || registration.waiting;
    if (!worker) return null;
    return new Promise((resolve) => {
      const settled = () => worker.state !== "installing";
      if (settled()) resolve(worker.state);
      else worker.addEventListener("statechange", () => { if (settled()) resolve(worker.state); });
    });
  });
}

test("the site's index is the page with its manifest, icons and a versioned service worker", () => {
  const index = fs.readFileSync(path.join(site, "index.html"), "utf8");
  const links = /<link rel="manifest"[^]*?(?=<title>)/.exec(index);
  assert.ok(links, "no manifest link before the title");
  // Apart from the links in its head, the same bytes as the single page.
  assert.equal(index.replace(links[0], ""), fs.readFileSync(page_file, "utf8"));
  assert.doesNotMatch(fs.readFileSync(page_file, "utf8"), /<link rel="manifest"/);
  const project = /project\(reflectance VERSION ([0-9.]+)/.exec(
    fs.readFileSync(path.join(path.dirname(new URL(import.meta.url).pathname), "../../CMakeLists.txt"), "utf8"))[1];
  assert.match(version(site), new RegExp(`^${project.replaceAll(".", "\\.")}-[0-9a-f]{12}$`));
  const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
  for (const icon of manifest.icons) assert.ok(fs.existsSync(path.join(site, icon.src)), icon.src);
  assert.ok(manifest.icons.some((icon) => icon.purpose === "maskable" && icon.sizes === "512x512"));
  // Its names are the page's title, as the page's texts have it, each before its parenthesis
  // where the manifest shortens it.
  const texts = JSON.parse(/<script type="application\/json" id="page-texts">(.*?)<\/script>/s.exec(index)[1]);
  assert.equal(manifest.short_name, texts.ja.title.slice(0, texts.ja.title.indexOf(" (")));
  assert.equal(manifest.name, `${texts.ja.title} — ${texts.en.title.slice(0, texts.en.title.indexOf(" ("))}`);
  assert.equal(manifest.name, "光の反射率 (Fresnelの式) — Reflectance of light");
});

test("installable; with the server gone it opens from its cache; a new build replaces it, said once", async () => {
  const host = await serve();
  const next = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-site-"));
  const upload = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-upload-"));
  const url = `http://127.0.0.1:${host.port}${base}`;
  try {
    // In the browser's own profile: a browser offers no install in a private context.
    const page = await open(browser.defaultBrowserContext(), { url });
    const cdp = await page.createCDPSession();
    const manifest = await cdp.send("Page.getAppManifest");
    assert.equal(manifest.url, `${url}manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    assert.equal(JSON.parse(manifest.data).short_name, "光の反射率");
    assert.deepEqual((await cdp.send("Page.getInstallabilityErrors")).installabilityErrors, []);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    const kept = () => page.evaluate(async () => {
      const keys = await caches.keys();
      const index = await (await caches.open(keys[0])).match("index.html");
      return { keys, index: index && await index.text() };
    });
    assert.deepEqual((await kept()).keys, [`reflectance ${url} ${version(site)}`]);

    // The server gone: the site opens all the same, the chart exact and the keys working.
    host.up = false;
    await page.reload();
    await opened(page);
    await settle(page);
    const diff = compare(await canvas_pixels(page), export_png("1.33", 1), 0);
    assert.equal(diff.max, 0, diff.first);
    await page.keyboard.press("ArrowUp");
    await settle(page);
    assert.equal((await state(page)).n, "1.34");
    assert.equal(await page.$("#site-message"), null);

    // A new build with another version, sealed by the build's own step. Its upload, sw.js
    // before index.html: a visit meanwhile stays on the old page, says nothing and keeps no
    // file under the new version's name, however often it comes back.
    fs.cpSync(site, next, { recursive: true });
    fs.appendFileSync(path.join(next, "index.html"), "<!-- the next build -->\n");
    seal(next);
    assert.notEqual(version(next), version(site));
    fs.cpSync(site, upload, { recursive: true });
    fs.copyFileSync(path.join(next, "sw.js"), path.join(upload, "sw.js"));
    host.root = upload;
    host.up = true;
    for (let visit = 0; visit < 2; ++visit) {
      await page.reload();
      await opened(page);
      assert.equal(await updated(page), "redundant");
      assert.ok(!(await page.content()).includes("<!-- the next build -->"));
      assert.deepEqual((await kept()).keys, [`reflectance ${url} ${version(site)}`]);
      assert.equal(await page.$("#site-message"), null);
    }
    // The upload complete: the next visit installs the new build, which the page opened from the
    // old cache says once, and the cache holds the new build's files only.
    fs.copyFileSync(path.join(next, "index.html"), path.join(upload, "index.html"));
    await page.reload();
    await opened(page);
    await page.waitForFunction(() => document.getElementById("site-message")?.textContent ===
                                     "新しい版を入れました。ページを開き直すと使えます。");
    const now = await kept();
    assert.deepEqual(now.keys, [`reflectance ${url} ${version(next)}`]);
    assert.ok(now.index.endsWith("<!-- the next build -->\n"), "the cache keeps the old index.html");
    // Opened again, from the new cache, and with nothing newer on the server: no notice.
    await page.reload();
    await opened(page);
    const again = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      await registration.update();
      return { installing: registration.installing, message: document.getElementById("site-message") };
    });
    assert.deepEqual(again, { installing: null, message: null });
    assert.ok((await page.content()).includes("<!-- the next build -->"));
    assert.deepEqual(page.errors, []);
    // The profile is shared with the other suites: the site leaves nothing in it.
    await page.evaluate(async () => {
      await (await navigator.serviceWorker.ready).unregister();
      for (const key of await caches.keys()) await caches.delete(key);
    });
    await page.close();
  } finally {
    host.server.closeAllConnections();
    host.server.close();
    fs.rmSync(next, { recursive: true, force: true });
    fs.rmSync(upload, { recursive: true, force: true });
  }
});
