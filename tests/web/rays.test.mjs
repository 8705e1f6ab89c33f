// The ray picture beside the chart: pixel for pixel reflectance-export png --view rays for the
// same state, driven by the probe's angle and by dragging on it with a pointer or a finger, in
// the link, on the screens of a classroom, in full screen and in print; a page without it is
// the page as it was.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_png, open, press, read_png, release_browser, run_export, settle, submit_n,
         use_browser } from "./support.mjs";

let browser;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-rays-"));
before(async () => { browser = await use_browser(); });
after(async () => { await release_browser(browser); fs.rmSync(dir, { recursive: true, force: true }); });

async function rays_pixels(page) {
  const url = await page.evaluate(() => document.getElementById("rays").toDataURL("image/png"));
  return read_png(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
}

// reflectance-export png --view rays --angle ANGLE with `more` options, each drawn once.
const exported = new Map();
function export_rays(angle, more) {
  const args = ["--view", "rays", "--angle", angle, ...more];
  const key = JSON.stringify(args);
  if (!exported.has(key)) {
    const file = path.join(dir, `rays-${exported.size}.png`);
    run_export(["png", file, ...args]);
    exported.set(key, read_png(fs.readFileSync(file)));
  }
  return exported.get(key);
}

async function assert_rays(page, angle, more, label) {
  const diff = compare(await rays_pixels(page), export_rays(angle, more), 0);
  assert.equal(diff.max, 0, `${label}: ${diff.first}`);
}

// The slider moved as its keys move it: an input event at the new value.
async function slide(page, angle) {
  await page.$eval("#probe-angle", (s, a) => { s.value = a; s.dispatchEvent(new Event("input")); }, angle);
  await settle(page);
}

async function pick_light(page, light) {
  await page.click(`#rays-light button[data-light="${light}"]`);
  await settle(page);
}

async function set_media(page, n1, n2) {
  await page.$eval("#n1-field", (f, v) => { f.value = v; }, n1);
  await page.$eval("#n2-field", (f, v) => { f.value = v; }, n2);
  await page.$eval("#k2-field", (f) => { f.value = ""; f.form.requestSubmit(); });
  await settle(page);
}

const label_of = (page) => page.$eval("#rays", (c) => c.getAttribute("aria-label"));

describe("the picture is the export's", () => {
  // Each direction, Brewster's angle in p and in both, just below and above the critical angle,
  // a metal, normal and grazing incidence, and the marks in English.
  test("a table of states, one page", async () => {
    const page = await open(browser, { width: 1920, height: 1080 });
    await page.click("#rays-button");
    await settle(page);
    const states = [
      { n: "1.50", dir: 1, angle: "30", light: "unpolarised", text: /19\.47°/ },
      { n: "1.50", dir: 2, angle: "30", light: "s", text: /48\.59°/ },
      { n: "1.50", dir: 1, angle: "56.3", light: "p", text: /R 0\.00 %/ },
      { n: "1.50", dir: 1, angle: "56.3", light: "both", text: /Rs 14\.79 %、Rp 0\.00 %/ },
      { n: "1.50", dir: 2, angle: "41.8", light: "unpolarised", text: /屈折角 8[0-9]\.[0-9]{2}°/ },
      { n: "1.50", dir: 2, angle: "41.9", light: "unpolarised", text: /全反射.* [0-9.]+ 波長/ },
      { media: ["1", "silver"], angle: "60", light: "both", text: /金属/ },
      { n: "1.33", dir: 1, angle: "0", light: "p", text: /入射角 0\.0°/ },
      { n: "1.33", dir: 1, angle: "90", light: "unpolarised", text: /R 100\.00 %/ },
      { n: "2.42", dir: 2, angle: "45", light: "both", marks: true, lang: "en", text: /Total internal reflection/ },
    ];
    for (const s of states) {
      const label = JSON.stringify(s);
      if (s.media) await set_media(page, ...s.media);
      else {
        await submit_n(page, s.n);
        await page.evaluate((d) => Module._web_set_direction(d), s.dir);
      }
      if (s.marks) await page.click("#marks");
      if (s.lang) await page.click(`#lang-${s.lang}`);
      await pick_light(page, s.light);
      await slide(page, s.angle);
      const more = [...(s.media ? ["--n1", s.media[0], "--n2", s.media[1]] : ["--n", s.n, "--direction", String(s.dir)]),
                    "--polarisation", s.light, ...(s.marks ? ["--marks"] : []), ...(s.lang ? ["--lang", s.lang] : [])];
      await assert_rays(page, s.angle, more, label);
      assert.match(await label_of(page), s.text, label);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("without a probe: 45 degrees, and the page says so", async () => {
    const page = await open(browser);
    await page.click("#rays-button");
    await settle(page);
    await assert_rays(page, "45", [], "no probe");
    const note = await page.$eval("#rays-note", (p) => [p.hidden, p.textContent]);
    assert.deepEqual(note, [false, "入射角をまだ選んでいないので、光線の図は 45° で表示しています。"]);
    assert.match(await label_of(page), /45°/);
    assert.match(await label_of(page), /45° で表示/);
    await slide(page, "20");
    assert.equal(await page.$eval("#rays-note", (p) => p.hidden), true);
    assert.doesNotMatch(await label_of(page), /45° で表示/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

// The angle of incidence of a point of the picture, from the point of incidence (400, 330) of
// its 800 x 600 pixels, as the page reads it: tenths of a degree.
function angle_at(x, y) {
  return Math.round(Math.atan2(Math.abs(x - 400), 330 - y) * 1800 / Math.PI) / 10;
}

describe("dragging on the picture", () => {
  for (const finger of [false, true]) {
    test(`by ${finger ? "a finger" : "a mouse"}: the angle, the probe's line, both pictures in one frame`, async () => {
      const page = await open(browser, { width: 1920, height: 1080, touch: finger });
      await submit_n(page, "1.50");
      await page.click("#rays-button");
      await settle(page);
      // Which animation frame drew each picture.
      await page.evaluate(() => {
        window.tick = 0;
        (function count() { window.tick++; requestAnimationFrame(count); })();
        window.drawn = [];
        const chart = Module.onFrame, rays = Module.onRaysFrame;
        Module.onFrame = function () { window.drawn.push(["chart", window.tick]); chart(); };
        Module.onRaysFrame = function () { window.drawn.push(["rays", window.tick]); rays(); };
      });
      const box = await (await page.$("#rays")).boundingBox();
      const at = (x, y) => [box.x + x * box.width / 800, box.y + y * box.height / 600];
      const points = [[300, 230], [150, 280], [390, 30], [700, 100]];
      if (finger) await page.touchscreen.touchStart(...at(...points[0]));
      else {
        await page.mouse.move(...at(...points[0]));
        await page.mouse.down();
      }
      for (const [k, [x, y]] of points.entries()) {
        if (k > 0) {
          if (finger) await page.touchscreen.touchMove(...at(x, y));
          else await page.mouse.move(...at(x, y));
        }
        await settle(page);
        const angle = angle_at(x, y);
        const shown = await page.evaluate(() => [+document.getElementById("probe-angle").value,
                                                 document.getElementById("probe").textContent]);
        assert.equal(shown[0], angle, `${x}, ${y}`);
        assert.ok(shown[1].startsWith(`${angle.toFixed(1)}°`), shown[1]);
        await assert_rays(page, String(angle), ["--n", "1.50", "--direction", "1"], `${x}, ${y}`);
        // The probe's line on the chart at that angle, and nothing else changed.
        const chart = await canvas_pixels(page), plain = export_png("1.50", 1);
        const columns = new Set();
        for (let p = 0; p < 800 * 600; ++p)
          if (chart.rgba.readUIntBE(p * 4, 3) !== plain.rgba.readUIntBE(p * 4, 3)) columns.add(p % 800);
        assert.deepEqual([...columns], [Math.floor(135 + 6 * angle + 0.5)], `${x}, ${y}`);
      }
      if (finger) await page.touchscreen.touchEnd();
      else await page.mouse.up();
      await settle(page);
      // The line goes with the drag; the picture keeps its angle.
      assert.equal(compare(await canvas_pixels(page), export_png("1.50", 1), 0).max, 0);
      await assert_rays(page, String(angle_at(...points.at(-1))), ["--n", "1.50", "--direction", "1"], "after");
      const drawn = await page.evaluate(() => window.drawn);
      assert.ok(drawn.length >= 2 * points.length, JSON.stringify(drawn));
      for (let k = 0; k < drawn.length; k += 2) {
        assert.deepEqual([drawn[k][0], drawn[k + 1][0]], ["chart", "rays"], JSON.stringify(drawn));
        assert.equal(drawn[k][1], drawn[k + 1][1], `the same animation frame: ${JSON.stringify(drawn)}`);
      }
      assert.deepEqual(page.errors, []);
      assert.deepEqual(page.warnings, []);
      await page.close();
    });
  }

  test("the slider's keys and a pointer on the chart drive it too", async () => {
    const page = await open(browser, { width: 1920, height: 1080 });
    await page.click("#rays-button");
    await page.focus("#probe-angle");
    await press(page, "End");
    await assert_rays(page, "90", [], "End");
    await press(page, "ArrowLeft", 3);
    await assert_rays(page, "89.7", [], "ArrowLeft");
    const chart = await (await page.$("#chart")).boundingBox();
    await page.mouse.move(chart.x + 135 + 6 * 33.3, chart.y + 300);
    await settle(page);
    await assert_rays(page, "33.3", [], "pointer on the chart");
    await page.close();
  });
});

describe("the link", () => {
  test("keeps the picture, its angle and its light, and opens them again", async () => {
    const page = await open(browser, { width: 1920, height: 1080,
                                       url: (await import("./support.mjs")).page_url + "#n=1.50&dir=2&rays=1&angle=41.9&pol=both" });
    await settle(page);
    await assert_rays(page, "41.9", ["--n", "1.50", "--direction", "2", "--polarisation", "both"], "opened");
    assert.equal(compare(await canvas_pixels(page), export_png("1.50", 2), 0).max, 0, "no probe line on the chart");
    assert.match(await page.$eval("#probe", (o) => o.textContent), /^41\.9°/);
    // The fragment follows once the state rests.
    const hash = (h) => page.waitForFunction((h) => location.hash === h, { timeout: 5000 }, h);
    await hash("#n=1.50&dir=2&rays=1&angle=41.9&pol=both");
    await pick_light(page, "unpolarised");
    await hash("#n=1.50&dir=2&rays=1&angle=41.9");
    await pick_light(page, "s");
    await slide(page, "12.5");
    await hash("#n=1.50&dir=2&rays=1&angle=12.5&pol=s");
    await page.click("#rays-button");
    await settle(page);
    assert.equal(await page.evaluate(() => location.hash), "#n=1.50&dir=2");
    // A long drag replaces the page's entry once it rests, not in every frame.
    await page.click("#rays-button");
    await page.evaluate(() => {
      window.replaced = 0;
      const replace = history.replaceState.bind(history);
      history.replaceState = (...args) => { window.replaced++; replace(...args); };
    });
    const box = await (await page.$("#rays")).boundingBox();
    await page.mouse.move(box.x + 300, box.y + 230);
    await page.mouse.down();
    for (let k = 0; k < 30; ++k) {
      await page.mouse.move(box.x + 300 - 3 * k, box.y + 230);
      await settle(page);
    }
    await page.mouse.up();
    await hash(`#n=1.50&dir=2&rays=1&angle=${angle_at(300 - 87, 230).toFixed(1)}&pol=s`);
    assert.ok(await page.evaluate(() => window.replaced) <= 3, `${await page.evaluate(() => window.replaced)} entries`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The QR code of the link holds up to 200 bytes: the longest fragment of any state, with the
  // picture, stays within them and opens that state again.
  test("the longest fragment with the picture is written back as it was, within 200 bytes", async () => {
    const { page_url } = await import("./support.mjs");
    const longest = "#view=amplitude&n1=4.9999&n2=9.9999&k2=19.9999&marks=1&rays=1&angle=89.9&pol=both&lang=en";
    const page = await open(browser, { url: page_url + longest, width: 1920, height: 1080 });
    await page.waitForFunction((h) => location.hash === h, { timeout: 5000 }, longest);
    assert.ok(Buffer.byteLength(longest) <= 200);
    assert.equal(await page.$eval("#link-message", (m) => m.textContent), "");
    await assert_rays(page, "89.9", ["--n1", "4.9999", "--n2", "9.9999", "--k2", "19.9999", "--polarisation", "both",
                                     "--marks", "--lang", "en"], longest);
    await page.close();
  });

  test("a picture's part that cannot be read opens the start", async () => {
    const { page_url } = await import("./support.mjs");
    for (const fragment of ["rays=1&angle=90.5", "rays=1&angle=45.25", "angle=45", "rays=1&pol=x"]) {
      const page = await open(browser, { url: `${page_url}#${fragment}` });
      await settle(page);
      assert.match(await page.$eval("#link-message", (m) => m.textContent), /リンク/, fragment);
      assert.equal(await page.$eval("#stage", (s) => s.classList.contains("with-rays")), false, fragment);
      await page.close();
    }
  });

  test("the first frame is the chart alone; the picture follows", async () => {
    const { page_url } = await import("./support.mjs");
    const script = () => {
      let frames;
      Object.defineProperty(window, "reflectanceFrames", {
        get: () => frames,
        set: (v) => { if (v === 1) window.raysAtFirst = window.reflectanceRaysFrames || 0; frames = v; },
      });
    };
    const page = await open(browser, { url: `${page_url}#rays=1&angle=20`, script });
    await page.waitForFunction(() => window.reflectanceRaysFrames >= 1);
    assert.equal(await page.evaluate(() => window.raysAtFirst), 0);
    await page.close();
    // Without it, nothing of it is drawn or shown.
    const plain = await open(browser);
    await press(plain, "ArrowUp");
    assert.deepEqual(await plain.evaluate(() => [window.reflectanceRaysFrames,
                                                 getComputedStyle(document.getElementById("rays")).display,
                                                 document.getElementById("rays-light").getClientRects().length]),
                     [null, "none", 0]);
    await plain.close();
  });
});

// Where the pictures lie on each screen, and what shows of them: their own colours only.
async function layout_of(page) {
  await settle(page);
  return page.evaluate(() => {
    const box = (el) => { const r = el.getBoundingClientRect();
                          return { x: r.x, y: r.y, width: r.width, height: r.height, right: r.right, bottom: r.bottom }; };
    const shown = (id) => getComputedStyle(document.getElementById(id)).display !== "none";
    return { chart: shown("chart") && box(document.getElementById("chart")),
             rays: shown("rays") && box(document.getElementById("rays")),
             probe: box(document.getElementById("probe")),
             flip: !document.getElementById("picture-switch").hidden,
             view: { width: window.innerWidth, height: window.innerHeight } };
  });
}

function on_screen(box, view) {
  return box.x >= 0 && box.y >= 0 && box.right <= view.width + 0.01 && box.bottom <= view.height + 0.01;
}

describe("screens", () => {
  test("1920 x 1080: beside the chart at 1:1, the probe's values on the screen", async () => {
    const page = await open(browser, { width: 1920, height: 1080 });
    await page.click("#rays-button");
    await slide(page, "30");
    const m = await layout_of(page);
    assert.deepEqual([m.chart.width, m.chart.height, m.rays.width, m.rays.height], [800, 600, 800, 600]);
    assert.equal(m.rays.y, m.chart.y);
    assert.ok(m.rays.x >= m.chart.right, "beside");
    assert.equal(m.flip, false);
    for (const id of ["chart", "rays", "probe"]) assert.ok(on_screen(m[id], m.view), `${id}: ${JSON.stringify(m[id])}`);
    await page.close();
  });

  test("1366 x 768: one at a time with the switch, the probe's values beside", async () => {
    const page = await open(browser, { width: 1366, height: 768 });
    await page.click("#rays-button");
    await slide(page, "30");
    let m = await layout_of(page);
    assert.equal(m.flip, true);
    assert.equal(m.rays, false);
    assert.deepEqual([m.chart.width, m.chart.height], [800, 600]);
    await page.click("#picture-switch");
    m = await layout_of(page);
    assert.equal(m.chart, false);
    // In the chart's place, at the top of the view.
    assert.deepEqual([m.rays.x, m.rays.width, m.rays.height], [8, 800, 600]);
    assert.ok(m.rays.y >= 0 && m.rays.y <= 8, `${m.rays.y}`);
    assert.ok(on_screen(m.probe, m.view) && m.probe.x >= m.rays.right, JSON.stringify(m.probe));
    assert.equal(await page.$eval("#picture-switch", (b) => b.textContent), "グラフを見る");
    await page.click("#picture-switch");
    m = await layout_of(page);
    assert.equal(m.rays, false);
    await page.close();
  });

  for (const [width, height, dpr] of [[820, 1180, 2], [390, 844, 3]]) {
    test(`${width} x ${height} at device scale ${dpr}, tall: below the chart, scaled, the probe's values in view`,
         async () => {
      const page = await open(browser, { width, height, scale: dpr, touch: true });
      await page.click("#rays-button");
      await slide(page, "30");
      const m = await layout_of(page);
      assert.ok(m.rays.y >= m.chart.bottom, "below");
      assert.equal(m.rays.width, m.chart.width);
      assert.ok(m.chart.width * dpr >= 800, `${m.chart.width}`);
      for (const id of ["chart", "rays", "probe"]) assert.ok(on_screen(m[id], m.view), `${id}: ${JSON.stringify(m[id])}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }

  for (const [width, height, both] of [[1920, 1080, true], [1366, 768, false]]) {
    test(`${width} x ${height}: full screen and scaled to the screen ${both ? "show both" : "show one at a time"}`,
         async () => {
      const page = await open(browser, { width, height });
      await page.click("#rays-button");
      await slide(page, "60");
      await page.click("#scale");
      let m = await layout_of(page);
      assert.equal(!!m.rays && !!m.chart, both, `scaled: ${JSON.stringify(m)}`);
      assert.equal(m.flip, !both);
      await page.click("#scale");
      await page.click("#fullscreen");
      await page.waitForFunction(() => document.fullscreenElement === document.getElementById("layout"));
      m = await layout_of(page);
      assert.equal(!!m.rays && !!m.chart, both, `full screen: ${JSON.stringify(m)}`);
      for (const id of both ? ["chart", "rays"] : ["chart"]) {
        assert.ok(on_screen(m[id], m.view), `${id}: ${JSON.stringify(m[id])}`);
        assert.ok(m[id].width >= 800, `${id}: ${m[id].width}`);
      }
      assert.equal(await page.$eval("#picture-switch", (b) => b.getClientRects().length > 0), !both);
      // What the screen shows of the picture is its pixels.
      if (both) {
        const shot = read_png(Buffer.from(await page.screenshot()));
        const pixels = await rays_pixels(page), k = m.rays.width / 800;
        for (const [x, y] of [[700, 100], [700, 500], [50, 200], [60, 450]]) {
          const sx = Math.floor(m.rays.x + (x + 0.5) * k), sy = Math.floor(m.rays.y + (y + 0.5) * k);
          assert.equal(shot.rgba.readUIntBE((sy * shot.width + sx) * 4, 3), pixels.rgba.readUIntBE((y * 800 + x) * 4, 3),
                       `(${x}, ${y})`);
        }
      }
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

function pdf_pages(pdf) {
  return (Buffer.from(pdf).toString("latin1").match(/\/Type\s*\/Page(?!s)/g) || []).length;
}

test("print: both pictures and the probe's values on one A4 page", async () => {
  for (const [width, height] of [[1366, 768], [1920, 1080]]) {
    const page = await open(browser, { width, height });
    await page.click("#rays-button");
    await slide(page, "50");
    await page.emulateMediaType("print");
    await settle(page);
    const seen = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const chart = box("chart"), rays = box("rays");
      return { sizes: [chart.width, chart.height, rays.width, rays.height], side: rays.top === chart.top && rays.left >= chart.right,
               probe: box("probe").top >= chart.bottom && document.getElementById("probe").textContent };
    });
    assert.deepEqual(seen.sizes, [400, 300, 400, 300]);
    assert.equal(seen.side, true);
    assert.match(seen.probe, /^50\.0°/);
    const pdf = await page.pdf({ format: "A4" });
    assert.equal(pdf_pages(pdf), 1);
    assert.equal(pdf_pages(await page.pdf({ format: "A4", preferCSSPageSize: true })), 1);
    // Each picture goes to paper whole, 800 x 600 pixels at half the size.
    const text = Buffer.from(pdf).toString("latin1");
    assert.deepEqual([text.match(/\/Width 800\b/g)?.length, text.match(/\/Height 600\b/g)?.length], [2, 2]);
    await page.close();
  }
});
