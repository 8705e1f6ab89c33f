// The link as a QR code for the class's phones: what the screen shows of it is the code's own
// pixels, whole device pixels per module in black and white, as large as the window holds it,
// and Debian's zbarimg reads back the link from a screenshot; the dialog closes by its button,
// Esc and a click beside it and keeps the keys from the program; from this computer the code
// opens the state at the site's address, which is kept; printed, the page holds the code while
// it is shown and is as before once it is closed.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { compare, frames, long_measurements, open, page_url, pick, press, read_png, release_browser, settle,
         state, use_browser } from "./support.mjs";

let browser, dir;
before(async () => {
  browser = await use_browser();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-qr-"));
});
after(async () => {
  await release_browser(browser);
  fs.rmSync(dir, { recursive: true, force: true });
});

const host = "https://school.example/";
const site = `${host}physics/reflectance/`;

// The part of a screenshot (device pixels) that shows a code, with a margin, as a grey image:
// PGM, which zbarimg reads as it reads a PNG.
function crop(shot, box, margin) {
  const x0 = Math.max(0, Math.floor(box.x - margin)), y0 = Math.max(0, Math.floor(box.y - margin));
  const x1 = Math.min(shot.width, Math.ceil(box.x + box.width + margin));
  const y1 = Math.min(shot.height, Math.ceil(box.y + box.height + margin));
  const grey = Buffer.alloc((x1 - x0) * (y1 - y0));
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const p = (y * shot.width + x) * 4;
      grey[(y - y0) * (x1 - x0) + x - x0] = Math.round((shot.rgba[p] + shot.rgba[p + 1] + shot.rgba[p + 2]) / 3);
    }
  return Buffer.concat([Buffer.from(`P5\n${x1 - x0} ${y1 - y0}\n255\n`, "latin1"), grey]);
}

// The text of the code in an image, as Debian's zbarimg reads it.
let decoded = 0;
function decode(image) {
  const file = path.join(dir, `code-${++decoded}.pgm`);
  fs.writeFileSync(file, image);
  try {
    return execFileSync("zbarimg", ["--quiet", "--raw", file], { encoding: "utf8" }).replace(/\n$/, "");
  } catch (e) {
    if (e.code === "ENOENT") throw new Error("no zbarimg: the QR tests read the codes with Debian's zbar-tools, which ./test.sh installs");
    throw new Error(`zbarimg found no code in ${file} (exit status ${e.status})`);
  }
}

const shown = (page, id) => page.$eval(`#${id}`, (e) => e.getClientRects().length > 0);
const message = (page) => page.$eval("#qr-message", (p) => p.textContent);

async function show_code(page) {
  await page.click("#show-qr");
  await page.waitForFunction(() => document.getElementById("qr").open);
}

// What the screen shows of the code: in a screenshot at the canvas's place, which starts on a
// device pixel, the canvas's bitmap exactly, and that bitmap whole modules of k x k device pixels,
// black or white, with four white modules around. Returns the code's
// modules, k, the screenshot of it as PNG, and the dialog's and the window's boxes.
async function screen_code(page) {
  const seen = await page.evaluate(() => {
    const c = document.getElementById("qr-code"), r = c.getBoundingClientRect(), dialog = document.getElementById("qr");
    const d = dialog.getBoundingClientRect(), box = getComputedStyle(document.getElementById("qr-box"));
    return { url: c.toDataURL("image/png"), k: Number(c.dataset.scale), dpr: window.devicePixelRatio,
             box: { x: r.x, y: r.y, width: r.width, height: r.height },
             dialog: { x: d.x, y: d.y, width: d.width, height: d.height, right: d.right, bottom: d.bottom },
             across: dialog.offsetWidth - dialog.clientWidth + parseFloat(box.paddingLeft) + parseFloat(box.paddingRight),
             view: { width: window.innerWidth, height: window.innerHeight } };
  });
  const bitmap = read_png(Buffer.from(seen.url.slice(seen.url.indexOf(",") + 1), "base64"));
  const { k, dpr } = seen;
  assert.ok(Number.isInteger(k) && k >= 1, `k ${k}`);
  assert.equal(bitmap.width % k, 0);
  assert.equal(bitmap.width, bitmap.height);
  const side = bitmap.width / k;
  assert.ok(Math.abs(seen.box.width * dpr - bitmap.width) < 0.01, `${seen.box.width} CSS pixels for ${bitmap.width}`);
  const dark = (x, y) => bitmap.rgba[((y * k) * bitmap.width + x * k) * 4] === 0;
  for (let p = 0; p < bitmap.width * bitmap.height; ++p) {
    const x = p % bitmap.width, y = Math.floor(p / bitmap.width);
    const v = bitmap.rgba.readUInt32BE(p * 4);
    assert.ok(v === 0x000000ff || v === 0xffffffff, `pixel (${x}, ${y}) is ${v.toString(16)}`);
    assert.equal(v === 0x000000ff, dark(Math.floor(x / k), Math.floor(y / k)), `pixel (${x}, ${y}) leaves its module`);
  }
  for (let m = 0; m < side; ++m)
    for (const [x, y] of [[m, 0], [m, 1], [m, 2], [m, 3], [0, m], [1, m], [2, m], [3, m]])
      assert.ok(!dark(x, y) && !dark(side - 1 - x, side - 1 - y), `module (${x}, ${y}) of the quiet zone`);
  // The canvas starts on a device pixel, and the screen shows its bitmap there as it is.
  const shot = read_png(Buffer.from(await page.screenshot()));
  const at = { x: seen.box.x * dpr, y: seen.box.y * dpr, width: bitmap.width, height: bitmap.height };
  assert.ok(Number.isInteger(at.x) && Number.isInteger(at.y), `the code at (${at.x}, ${at.y}) device pixels`);
  const part = { width: bitmap.width, height: bitmap.height, rgba: Buffer.alloc(bitmap.rgba.length) };
  for (let y = 0; y < bitmap.height; ++y)
    shot.rgba.copy(part.rgba, y * bitmap.width * 4, ((at.y + y) * shot.width + at.x) * 4,
                   ((at.y + y) * shot.width + at.x + bitmap.width) * 4);
  const diff = compare(part, bitmap, 0);
  assert.equal(diff.max, 0, `the screen shows the code otherwise: ${diff.first}`);
  const modules = (x, y) => dark(x + 4, y + 4);
  return { modules, size: side - 8, k, dpr, image: crop(shot, at, 0), width: seen.box.width,
           dialog: seen.dialog, view: seen.view, across: seen.across };
}

// The error correction level from the code's format bits beside its top-left finder, the two
// highest under their mask 10: 00 is M.
function correction(code) {
  return ["M", "L", "H", "Q"][(Number(code.modules(0, 8)) ^ 1) * 2 + Number(code.modules(1, 8))];
}

describe("QR code", () => {
  const screens = [
    { width: 1920, height: 1080, dpr: 1 }, { width: 1024, height: 768, dpr: 1 },
    { width: 820, height: 1180, dpr: 2 }, { width: 390, height: 844, dpr: 3 },
  ];
  test("on a web host: the page's link, crisp, as large as the window holds it, read back by zbarimg", async () => {
    for (const s of screens) {
      const label = `${s.width}x${s.height}@${s.dpr}`;
      const url = `${site}index.html#view=T&n=1.52&dir=2&marks=1&lang=en`;
      const page = await open(browser, { url, served: host, width: s.width, height: s.height, scale: s.dpr,
                                         touch: s.dpr > 1 });
      await show_code(page);
      const code = await screen_code(page);
      const link = await page.evaluate(() => location.href);
      assert.equal(link, url, label);
      assert.equal(decode(code.image), link, label);
      assert.equal(correction(code), "M", label);
      assert.equal(await page.$eval("#qr-link", (p) => p.textContent), link, label);
      assert.equal(await page.$eval("#qr-code", (c) => c.getAttribute("aria-label")), `QR code of the link ${link}`);
      assert.equal(await message(page), "", label);
      assert.equal(await shown(page, "qr-site-form"), false, label);
      // Within the window, and the next larger code would leave it: one with the fewest device
      // pixels more per module at which it is still whole CSS pixels on this screen, beside the
      // dialog's border and padding or above the rest of the dialog.
      const { dialog, view, size } = code;
      let step = 1;
      while ((size + 8) * step % code.dpr !== 0) ++step;
      const more = (size + 8) * step / code.dpr;
      assert.ok(code.width >= Math.min(view.width, view.height) / 2, `${label}: a code of ${code.width} CSS pixels`);
      assert.ok(dialog.x >= 0 && dialog.y >= 0 && dialog.right <= view.width && dialog.bottom <= view.height,
                `${label}: ${JSON.stringify(dialog)}`);
      assert.ok(code.width + more + code.across > view.width - 16 || dialog.height + more > view.height - 16,
                `${label}: k = ${code.k} leaves room for more (${JSON.stringify(dialog)})`);
      assert.deepEqual(page.errors, [], label);
      await page.close();
    }
  });

  // Nothing of the encoder is read or run before the first frame: it waits as inert text after
  // the program, apart from the page's script.
  test("the encoder runs only when a code is first asked for", async () => {
    const page = await open(browser, { url: `${site}#n=1.50`, served: host });
    const seen = () => page.evaluate(() => ({
      inert: document.getElementById("qr-encoder").type,
      after_program: !!(document.getElementById("program").compareDocumentPosition(document.getElementById("qr-encoder")) &
                        Node.DOCUMENT_POSITION_FOLLOWING),
      in_script: [...document.scripts].some((s) => s.type === "" && s.id !== "qr-encoder" && s.textContent.includes("lean-qr error")),
      run: typeof window.reflectanceQrEncoder,
    }));
    assert.deepEqual(await seen(), { inert: "text/plain", after_program: true, in_script: false, run: "undefined" });
    await show_code(page);
    assert.equal((await seen()).run, "object");
    await page.close();
  });

  test("the code follows the state it is opened in; the start state's is the bare address", async () => {
    const page = await open(browser, { url: `${site}index.html`, served: host, language: "en-US" });
    await show_code(page);
    assert.equal(decode((await screen_code(page)).image), `${site}index.html`);
    await page.click("#qr-close");
    await press(page, "ArrowUp", 2);
    await press(page, "2");
    await show_code(page);
    assert.equal(decode((await screen_code(page)).image), `${site}index.html#n=1.35&dir=2`);
    await page.close();
  });

  test("closed by its button, Esc and a click beside it; the keys stay away from the program meanwhile", async () => {
    const page = await open(browser, { url: `${site}#n=1.50`, served: host });
    const opener = () => page.evaluate(() => document.activeElement.id);
    const is_open = () => page.$eval("#qr", (d) => d.open);
    // By keyboard: Enter on the button, the focus in the dialog, Esc.
    await page.focus("#show-qr");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("qr").open);
    assert.equal(await opener(), "qr-close");
    const count = await frames(page);
    await press(page, "ArrowUp", 3);
    await press(page, "q");
    await press(page, "2");
    await press(page, "Escape");
    assert.equal(await is_open(), false);
    assert.equal(await opener(), "show-qr");
    assert.equal(await page.evaluate(() => window.reflectanceEnded), undefined);
    assert.equal(await frames(page), count);
    assert.equal((await state(page)).n, "1.50");
    // The button inside, and a click beside the code but not one on it.
    await show_code(page);
    await page.click("#qr-close");
    assert.equal(await is_open(), false);
    await show_code(page);
    await page.click("#qr-link");
    await page.click("#qr-code");
    assert.equal(await is_open(), true);
    await page.mouse.click(3, 3);
    assert.equal(await is_open(), false);
    assert.equal(await opener(), "show-qr");
    // The keys reach the program again.
    await press(page, "ArrowUp");
    assert.equal((await state(page)).n, "1.51");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("from this computer: why there is no code, then the code at the site's address, which is kept", async () => {
    const fragment = "#n=1.52&dir=2&lang=en";
    const page = await open(browser, { url: page_url + fragment });
    await show_code(page);
    const why = await message(page);
    assert.match(why, /^This page is opened from this computer itself.*phone cannot open/);
    assert.equal(await shown(page, "qr-code"), false);
    assert.equal(await shown(page, "qr-print"), false);
    assert.equal(await page.evaluate(() => document.activeElement.id), "qr-site");
    const set_site = async (text) => {
      await page.click("#qr-site", { clickCount: 3 });
      await page.keyboard.press("Backspace");
      if (text) await page.keyboard.type(text);
      await page.keyboard.press("Enter");
    };
    // Only an http or https address makes a code: none of these, nor does the state change.
    for (const bad of ["javascript:alert(1)", "ftp://school.example/", "school.example/physics", "https://"]) {
      await set_site(bad);
      assert.equal(await message(page), "Enter an address that starts with http:// or https://.", bad);
      assert.equal(await shown(page, "qr-code"), false, bad);
      assert.equal(await page.$eval("#qr-site", (f) => f.getAttribute("aria-invalid")), "true", bad);
    }
    // The address's own fragment gives way to the state's.
    await set_site(`${site}#view=phase`);
    assert.equal(await message(page), "");
    assert.equal(decode((await screen_code(page)).image), site + fragment);
    assert.equal(await page.$eval("#qr-link", (p) => p.textContent), site + fragment);
    assert.equal(await page.$eval("#qr-site", (f) => f.value), site);
    // Kept for the next visit; emptied, forgotten.
    await page.keyboard.press("Escape");
    await page.reload();
    await settle(page);
    await show_code(page);
    assert.equal(await page.$eval("#qr-site", (f) => f.value), site);
    assert.equal(await page.evaluate(() => document.activeElement.id), "qr-close");
    assert.equal(decode((await screen_code(page)).image), site + fragment);
    await set_site("");
    assert.equal(await message(page), why);
    assert.equal(await shown(page, "qr-code"), false);
    await page.keyboard.press("Escape");
    await page.reload();
    await settle(page);
    await show_code(page);
    assert.equal(await shown(page, "qr-code"), false);
    assert.deepEqual(page.errors, []);
    await page.close();
    // A server on this machine is no address for a phone either; the page says so in Japanese too.
    const local = await open(browser, { url: "http://127.0.0.1:8000/reflectance.html#n=1.52", served: "http://127.0.0.1:8000/" });
    await show_code(local);
    assert.match(await message(local), /スマートフォン/);
    assert.equal(await shown(local, "qr-code"), false);
    assert.equal(await shown(local, "qr-site-form"), true);
    await local.close();
  });

  // The layout of the printed page where it tells: the chart, the values, the code.
  const paper = (page) => page.evaluate(() => {
    const box = (id) => {
      const e = document.getElementById(id) || document.querySelector(id);
      if (!e || !e.getClientRects().length) return null;
      const r = e.getBoundingClientRect();
      return [r.x, r.y, r.width, r.height];
    };
    const controls = [...document.querySelectorAll("button, input, form, dialog")]
      .filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.tagName);
    return { chart: box("chart"), panel: box("panel"), status: box("status"), readouts: box("readouts"),
             probe: box("probe"), code: box("qr-paper"), svg: box("#qr-paper svg"), controls,
             caption: document.querySelector("#qr-paper figcaption").textContent };
  });
  const pages = (pdf) => (Buffer.from(pdf).toString("latin1").match(/\/Type\s*\/Page(?!s)/g) || []).length;

  test("printed while it is shown, the code is on the one A4 page below the values; closed, the page is as before", async () => {
    const url = `${site}#n=1.52&dir=2`;
    const before_code = await open(browser, { url, served: host });
    await before_code.focus("#probe-angle");
    await press(before_code, "ArrowRight", 5);
    await before_code.emulateMediaType("print");
    await settle(before_code);
    const plain = await paper(before_code);
    await before_code.close();
    assert.equal(plain.code, null);

    const page = await open(browser, { url, served: host });
    await page.focus("#probe-angle");
    await press(page, "ArrowRight", 5);
    await show_code(page);
    // Its button prints.
    await page.evaluate(() => { window.printed = 0; window.print = () => { window.printed += 1; }; });
    await page.click("#qr-print");
    assert.equal(await page.evaluate(() => window.printed), 1);
    await page.emulateMediaType("print");
    await settle(page);
    const printed = await paper(page);
    assert.deepEqual(printed.controls, []);
    assert.ok(printed.code && printed.code[1] >= printed.probe[1] + printed.probe[3], JSON.stringify(printed));
    assert.ok(Math.abs(printed.svg[2] - 36 * 96 / 25.4) < 1 && printed.svg[2] === printed.svg[3], JSON.stringify(printed.svg));
    assert.equal(printed.caption, url);
    assert.deepEqual([printed.chart, printed.status, printed.readouts, printed.probe],
                     [plain.chart, plain.status, plain.readouts, plain.probe]);
    assert.equal(pages(await page.pdf({ format: "A4" })), 1);
    assert.equal(pages(await page.pdf({ format: "A4", preferCSSPageSize: true })), 1);
    // What the paper shows of it, read back: at the page's top, as printed pages start there.
    await page.evaluate(() => window.scrollTo(0, 0));
    const [x, y, width, height] = printed.svg;
    assert.ok(y + height + 8 <= 1024, "the code on paper lies beyond the window's height");
    assert.equal(decode(crop(read_png(Buffer.from(await page.screenshot())), { x, y, width, height }, 8)), url);
    // Closed, the printed page is the one without a code.
    await page.emulateMediaType("screen");
    await page.keyboard.press("Escape");
    await page.emulateMediaType("print");
    await settle(page);
    const { caption, ...closed } = await paper(page), { caption: none, ...never } = plain;
    assert.deepEqual(closed, never, caption);
    assert.equal(none, "");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("printed with any file of measurements, in either language, the code still fits the one page", async () => {
    const file = path.join(dir, "long.csv");
    fs.writeFileSync(file, long_measurements(2));
    for (const language of ["ja-JP", "en-US"]) {
      const page = await open(browser, { url: `${site}#n=1.50&dir=2&marks=1`, served: host, language });
      await page.focus("#probe-angle");
      await press(page, "ArrowRight");
      await pick(page, file);
      await show_code(page);
      await page.emulateMediaType("print");
      await settle(page);
      const printed = await paper(page);
      assert.ok(printed.code, language);
      assert.equal(pages(await page.pdf({ format: "A4" })), 1, language);
      assert.deepEqual(page.errors, [], language);
      await page.close();
    }
  });
});
