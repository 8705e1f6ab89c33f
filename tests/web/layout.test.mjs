// The chart's size and the panel's place on the screens of a classroom: projectors, a tablet and
// a phone, at 1:1, scaled to the screen and in full screen; what the screen shows of the chart
// is its pixels, sampled nearest-neighbour, in its own colours only.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_png, long_measurements, open, opened, pick, press, read_png,
         release_browser, settle, state, use_browser } from "./support.mjs";

let browser;
const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-layout-"));
before(async () => { browser = await use_browser(); });
after(async () => { await release_browser(browser); fs.rmSync(dir, { recursive: true, force: true }); });

async function measure(page) {
  await settle(page);
  return page.evaluate(() => {
    const box = (id) => { const r = document.getElementById(id).getBoundingClientRect();
                          return { x: r.x, y: r.y, width: r.width, height: r.height, right: r.right, bottom: r.bottom }; };
    const root = document.fullscreenElement || document.documentElement;
    return { chart: box("chart"), readouts: box("readouts"), panel: box("panel"),
             view: { width: window.innerWidth, height: window.innerHeight },
             overflow: [root.scrollWidth > window.innerWidth, root.scrollHeight > window.innerHeight] };
  });
}

// Every device pixel the screen shows inside the chart's box is one of the canvas's colours,
// and every colour of the canvas is still there (no line dropped by the sampling).
async function assert_pure(page, chart, dpr, label) {
  const shot = read_png(Buffer.from(await page.screenshot({ captureBeyondViewport: false })));
  const canvas = await canvas_pixels(page);
  const colours = new Set();
  for (let p = 0; p < canvas.rgba.length; p += 4) colours.add(canvas.rgba.readUIntBE(p, 3));
  const seen = new Set();
  const x0 = Math.ceil(chart.x * dpr - 0.01), x1 = Math.floor(chart.right * dpr + 0.01);
  const y0 = Math.ceil(chart.y * dpr - 0.01), y1 = Math.floor(chart.bottom * dpr + 0.01);
  for (let y = y0; y < y1; ++y)
    for (let x = x0; x < x1; ++x) {
      const c = shot.rgba.readUIntBE((y * shot.width + x) * 4, 3);
      if (!colours.has(c)) assert.fail(`${label}: device pixel (${x}, ${y}) is #${c.toString(16).padStart(6, "0")}`);
      seen.add(c);
    }
  assert.deepEqual([...colours].filter((c) => !seen.has(c)), [], `${label}: colours lost`);
}

function assert_on_screen(box, view, label) {
  assert.ok(box.x >= 0 && box.y >= 0 && box.right <= view.width + 0.01 && box.bottom <= view.height + 0.01,
            `${label}: ${JSON.stringify(box)} outside ${view.width} x ${view.height}`);
}

// The chart's size in CSS pixels on each screen: at 1:1 (what a desktop opens with), scaled to
// the screen (what the tablet and the phone open with), and in full screen. Null: it depends on the height of the panel's text, and the
// chart then only has to be at least 1:1 with the readouts (or the whole compact panel) on the
// screen below it and no more than a few pixels of the height to spare.
const screens = [
  { width: 1920, height: 1080, dpr: 1, plain: [800, 600], scaled: [1418, 1064], full: [1440, 1080] },
  { width: 1024, height: 768, dpr: 1, plain: [800, 600], scaled: null, full: null, touch: true },
  { width: 820, height: 1180, dpr: 2, plain: [400, 300], scaled: [800, 600], full: [800, 600], top: true, opens: "scaled" },
  { width: 390, height: 844, dpr: 3, plain: [800 / 3, 200], scaled: [374, 841 / 3], full: [390, 877 / 3], top: true,
    opens: "scaled" },
];

// Presses "scale to screen" from the foot of the page: the chart then starts the view, as far
// as the page scrolls.
async function press_scale(page, label) {
  await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
  await page.click("#scale");
  const place = await page.evaluate(() => ({
    scroll: window.scrollY, most: document.documentElement.scrollHeight - window.innerHeight,
    top: document.getElementById("chart").getBoundingClientRect().top + window.scrollY }));
  assert.ok(Math.abs(place.scroll - Math.min(place.top, place.most)) < 1, `${label}: ${JSON.stringify(place)}`);
}

describe("screens", () => {
  for (const s of screens) {
    test(`${s.width} x ${s.height} at device scale ${s.dpr}`, async () => {
      const page = await open(browser, { width: s.width, height: s.height, scale: s.dpr, touch: s.touch ?? s.dpr > 1 });
      await press(page, "ArrowUp", 17);
      await press(page, "2");
      const pressed = () => page.$eval("#scale", (b) => b.getAttribute("aria-pressed"));
      // Phones and tablets open scaled, the desktops at 1:1.
      assert.equal(await pressed(), String(s.opens === "scaled"), `${s.width}x${s.height} opens`);
      for (const mode of s.opens === "scaled" ? ["scaled", "plain", "full"] : ["plain", "scaled", "full"]) {
        const label = `${s.width}x${s.height} ${mode}`;
        if (mode === "scaled" && await pressed() === "false") await press_scale(page, label);
        if (mode === "plain" && await pressed() === "true") await press_scale(page, label);
        if (mode === "full") {
          if (await pressed() === "true") await page.click("#scale");  // back to 1:1: full screen scales by itself
          assert.equal(await pressed(), "false");
          await page.click("#fullscreen");
          await page.waitForFunction(() => document.fullscreenElement === document.getElementById("layout"));
          await settle(page);
          // Entering full screen shows the chart from its top.
          const top = await page.evaluate(() => document.getElementById("chart").getBoundingClientRect().top);
          assert.ok(top >= -0.5 && top < s.height / 2, `${label}: the chart's top at ${top}`);
        }
        await page.evaluate(() => { window.scrollTo(0, 0); document.getElementById("layout").scrollTo(0, 0); });
        const m = await measure(page);
        const size = [m.chart.width, m.chart.height];
        if (s[mode]) {
          assert.ok(Math.abs(size[0] - s[mode][0]) < 0.02 && Math.abs(size[1] - s[mode][1]) < 0.02,
                    `${label}: ${size}`);
        } else {
          assert.ok(size[0] * s.dpr >= 800, `${label}: ${size}`);
          const kept = mode === "full" ? m.panel : m.readouts;
          assert.ok(m.view.height - kept.bottom < 20, `${label}: ${m.view.height - kept.bottom} px to spare`);
        }
        // A whole number of device pixels, at least one for each of the chart's.
        const device = size[0] * s.dpr;
        assert.ok(Math.abs(device - Math.round(device)) < 0.05 && Math.round(device) >= 800, `${label}: ${device}`);
        if (s.top && mode !== "plain") {
          assert.ok(m.panel.y >= m.chart.bottom, `${label}: the chart is on top`);
          assert.ok(m.chart.x <= 12 && s.width - m.chart.right <= 12, `${label}: at full width`);
        }
        assert_on_screen(m.readouts, m.view, label);
        if (mode !== "plain") assert_on_screen(m.chart, m.view, label);
        if (mode === "full") assert_on_screen(m.panel, m.view, label);
        if (mode !== "plain" || s.width === 1024) assert.deepEqual(m.overflow[0], false, `${label}: scrolls sideways`);
        await assert_pure(page, m.chart, s.dpr, label);
        if (mode === "scaled") {
          // Scaled in direction 1, whose readouts have no critical angle, then direction 2: the
          // chart makes room for the line that comes.
          await press(page, "1");
          await page.click("#scale");
          await page.click("#scale");
          await press(page, "2");
          await page.evaluate(() => window.scrollTo(0, 0));
          const again = await measure(page);
          assert_on_screen(again.readouts, again.view, `${label}, scaled in direction 1`);
          assert.ok(Math.abs(again.chart.width - m.chart.width) < 0.01, `${label}: ${again.chart.width}`);
        }
      }
      // The canvas itself is the same chart throughout.
      assert.equal(compare(await canvas_pixels(page), export_png("1.50", 2), 0).max, 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// What the first frame holds besides the chart: in the frame itself, nothing has read the
// state yet (its readings cost the frame a few milliseconds). A desktop's panel follows after
// that frame, with them; a phone's, laid out with the first frame since it opens scaled, shows
// them in it.
function first_frame_probe() {
  const seen = window.firstFrameSeen = {};
  const n = () => document.getElementById("n").textContent;
  requestAnimationFrame(function look() {
    if (!window.reflectanceFrames) return requestAnimationFrame(look);
    seen.in_frame = n();
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      seen.painted = { panel: !document.getElementById("panel").classList.contains("after-chart"), n: n() };
    };
    channel.port2.postMessage(0);
  });
}
describe("the first frame", () => {
  for (const [screen, panel, n] of [[{ width: 1280, height: 1024 }, false, "?"],
                                    [{ width: 390, height: 844, scale: 3, touch: true }, true, "1.33"]]) {
    test(`at ${screen.width} x ${screen.height}: the panel ${panel ? "with" : "after"} it, with its readings`, async () => {
      const page = await open(browser, { ...screen, script: first_frame_probe });
      assert.deepEqual(await page.evaluate(() => window.firstFrameSeen), { in_frame: "?", painted: { panel, n } });
      assert.equal((await state(page)).n, "1.33");
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

describe("full screen", () => {
  test("a compact panel with large targets that works by touch", async () => {
    const page = await open(browser, { width: 1024, height: 768, touch: true });
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById("layout"));
    await settle(page);
    const shown = await page.evaluate(() => [...document.querySelectorAll("button, input, #readouts, #status")]
      .filter((e) => e.getClientRects().length > 0)
      .map((e) => { const r = e.getBoundingClientRect();
                    return e.tagName === "BUTTON" ? [e.id, r.width >= 44 && r.height >= 44] : e.id; }));
    assert.deepEqual(shown, ["status", "readouts", ["n-minus", true], ["n-plus", true],
                             ["direction-1", true], ["direction-2", true], ["marks", true], ["fullscreen", true]]);
    for (const id of ["n-plus", "n-plus", "direction-2"]) {
      const box = await (await page.$(`#${id}`)).boundingBox();
      await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    }
    await settle(page);
    const s = await state(page);
    assert.equal(s.n, "1.35");
    assert.match(s.direction, /^2/);
    assert.equal(compare(await canvas_pixels(page), export_png("1.35", 2), 0).max, 0);
    // The button leaves full screen, for a whiteboard without an Esc key.
    const box = await (await page.$("#fullscreen")).boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => !document.fullscreenElement);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  for (const key of ["KeyQ", "Escape"]) {
    test(`${key} in full screen leaves it with the notice; Start again resumes the state and marks`, async () => {
      const page = await open(browser, { width: 1920, height: 1080 });
      await press(page, "ArrowUp", 17);
      await press(page, "2");
      await page.click("#fullscreen");
      await page.waitForFunction(() => document.fullscreenElement === document.getElementById("layout"));
      await page.click("#marks");
      await press(page, "ArrowUp");
      await press(page, key);
      await page.waitForFunction(() => !document.fullscreenElement);
      const ended = await page.evaluate(() => {
        const r = document.getElementById("ended").getBoundingClientRect();
        return { status: window.reflectanceEnded, inside: r.top >= 0 && r.bottom <= window.innerHeight && r.height > 0,
                 focused: document.activeElement.id };
      });
      assert.deepEqual(ended, { status: 0, inside: true, focused: "restart" });
      await Promise.all([page.waitForNavigation(), page.keyboard.press("Enter")]);
      await opened(page);
      await settle(page);
      const s = await state(page);
      assert.equal(s.n, "1.51");
      assert.match(s.direction, /^2/);
      assert.equal(await page.$eval("#marks", (b) => b.getAttribute("aria-pressed")), "true");
      assert.equal(compare(await canvas_pixels(page), export_png("1.51", 2, ["--marks"]), 0).max, 0);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

// What a student reads while pointing at the chart, the probe's values and the fit of the file
// just loaded, lies on the screen beside it, with the page not scrolled, however many rows the
// file has: on a laptop and on a projector at 1:1.
describe("beside the chart", () => {
  for (const [width, height] of [[1366, 768], [1920, 1080]]) {
    test(`${width} x ${height}: the probe's values and the fit beside the chart, after a file`, async () => {
      const page = await open(browser, { width, height });
      const file = path.join(dir, "long.csv");
      fs.writeFileSync(file, long_measurements());
      await pick(page, file);
      const chart = await (await page.$("#chart")).boundingBox();
      await page.mouse.move(chart.x + chart.width / 2, chart.y + chart.height / 2);
      await settle(page);
      const m = await page.evaluate(() => {
        const box = (id) => { const r = document.getElementById(id).getBoundingClientRect();
                              return { x: r.x, y: r.y, width: r.width, height: r.height, right: r.right, bottom: r.bottom }; };
        return { chart: box("chart"), probe: box("probe"), fit: box("fit"), scroll: window.scrollY,
                 text: document.getElementById("probe").textContent,
                 view: { width: window.innerWidth, height: window.innerHeight } };
      });
      const label = `${width}x${height}`;
      assert.match(m.text, /^[0-9.]+°: Rs /, label);
      assert.ok(m.fit.height > 0, label);
      assert.equal(m.scroll, 0, label);
      for (const id of ["chart", "probe", "fit"]) assert_on_screen(m[id], m.view, `${label} ${id}`);
      for (const id of ["probe", "fit"]) assert.ok(m[id].x >= m.chart.right, `${label}: ${id} beside the chart`);
      assert.deepEqual(page.errors, []);
      await page.close();
    });
  }
});

