// The controls around the chart: buttons (clicked and held), the n field, the readouts, both
// downloads and the whole-number scaling.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { assert_drew_nothing, canvas_pixels, compare, downloads, export_png, frames, open, press, read_png,
         release_browser, run_export, same_csv, settle, state, submit_n, use_browser } from "./support.mjs";

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

async function type_n(page, text) {
  await page.click("#n-field", { clickCount: 3 });
  await page.keyboard.press("Backspace");
  if (text) await page.keyboard.type(text);
  await page.keyboard.press("Enter");
  await settle(page);
  return page.$eval("#n-message", (m) => m.textContent);
}

// Keeps the ids of the page's timers that have neither run nor been cleared in
// window.pendingTimers; an interval stays there until it is cleared.
function count_timers() {
  const pending = window.pendingTimers = new Set();
  const { setTimeout: later, setInterval: every, clearTimeout: cancel, clearInterval: stop } = window;
  window.setTimeout = (f, ...rest) => {
    const id = later((...a) => { pending.delete(id); if (typeof f === "function") f(...a); }, ...rest);
    pending.add(id);
    return id;
  };
  window.setInterval = (...a) => { const id = every(...a); pending.add(id); return id; };
  window.clearTimeout = (id) => { pending.delete(id); cancel(id); };
  window.clearInterval = (id) => { pending.delete(id); stop(id); };
}

describe("buttons", () => {
  test("n + and n − step like the keys; direction buttons switch", async () => {
    const page = await open(browser);
    await page.click("#n-plus");
    await page.click("#n-plus");
    await settle(page);
    assert.equal((await state(page)).n, "1.35");
    await page.click("#n-minus");
    await page.click("#direction-2");
    await settle(page);
    const s = await state(page);
    assert.equal(s.n, "1.34");
    assert.match(s.direction, /^2/);
    const diff = compare(await canvas_pixels(page), export_png("1.34", 2));
    assert.ok(diff.max <= 1, diff.first);
    // Choosing the direction already shown draws nothing, as the key does.
    const count = await frames(page);
    await page.click("#direction-2");
    await assert_drew_nothing(page, count, () => page.click("#direction-1"));
    assert.match((await state(page)).direction, /^1/);
    await page.close();
  });

  test("the named calls behind the buttons keep the keys' rules", async () => {
    const page = await open(browser);
    const cases = [
      { call: "_web_step_n", arg: 1000, n: "5.00", direction: "1" },  // n stops at its limits
      { call: "_web_step_n", arg: -1, n: "4.99", direction: "1" },
      { call: "_web_step_n", arg: -1000, n: "1.01", direction: "1" },
      { call: "_web_step_n", arg: 0, n: "1.01", direction: "1" },
      { call: "_web_set_direction", arg: 2, returns: 1, n: "1.01", direction: "2" },
      { call: "_web_set_direction", arg: 3, returns: 0, n: "1.01", direction: "2" },  // refused
      { call: "_web_set_direction", arg: 0, returns: 0, n: "1.01", direction: "2" },
      { call: "_web_set_direction", arg: 1, returns: 1, n: "1.01", direction: "1" },
    ];
    for (const c of cases) {
      const returned = await page.evaluate(({ call, arg }) => Module[call](arg), c);
      await settle(page);
      const s = await state(page);
      const label = `${c.call}(${c.arg})`;
      if ("returns" in c) assert.equal(returned, c.returns, label);
      assert.equal(s.n, c.n, label);
      assert.equal(s.direction[0], c.direction, label);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the marks button lays the teaching marks over the chart and takes them away", async () => {
    const page = await open(browser);
    await page.click("#direction-2");
    await page.click("#marks");
    await settle(page);
    assert.equal(await page.$eval("#marks", (b) => b.getAttribute("aria-pressed")), "true");
    let diff = compare(await canvas_pixels(page), export_png("1.33", 2, ["--marks"]), 0);
    assert.equal(diff.max, 0, diff.first);
    assert.equal(await page.evaluate(() => location.hash), "#n=1.33&dir=2&marks=1");
    // They follow the state, and Enter on the focused button takes them away.
    await press(page, "ArrowUp", 17);
    diff = compare(await canvas_pixels(page), export_png("1.50", 2, ["--marks"]), 0);
    assert.equal(diff.max, 0, diff.first);
    await page.focus("#marks");
    await press(page, "Enter");
    assert.equal(await page.$eval("#marks", (b) => b.getAttribute("aria-pressed")), "false");
    diff = compare(await canvas_pixels(page), export_png("1.50", 2), 0);
    assert.equal(diff.max, 0, diff.first);
    assert.equal(await page.evaluate(() => location.hash), "#n=1.50&dir=2");
    await page.close();
  });

  // The page repeats by timers: once every timer has run or been cleared, no step can follow,
  // and a repeat that goes on never lets them all end.
  test("a held button repeats until it is let go", async () => {
    const page = await open(browser, { script: count_timers });
    const box = await (await page.$("#n-plus")).boundingBox();
    await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
    await page.mouse.down();
    await page.waitForFunction(() => parseFloat(document.getElementById("n").textContent) >= 1.38);
    await page.mouse.up();
    await settle(page);
    const held = (await state(page)).n;
    await page.waitForFunction(() => window.pendingTimers.size === 0);
    await settle(page);
    assert.equal((await state(page)).n, held, "no step after the button is let go");
    await page.close();
  });
});

describe("the n field", () => {
  test("good values set n; bad ones get a message and change nothing", async () => {
    const page = await open(browser);
    await type_n(page, "1.50");
    assert.equal((await state(page)).n, "1.50");
    let diff = compare(await canvas_pixels(page), export_png("1.50", 1));
    assert.ok(diff.max <= 1, diff.first);
    // Typing into the field never reaches the program's keys ("2" would switch the direction).
    await type_n(page, "2");
    assert.deepEqual([(await state(page)).n, (await state(page)).direction.startsWith("1")], ["2.00", true]);
    await type_n(page, "5");
    assert.equal((await state(page)).n, "5.00");
    // As a Japanese keyboard types it: full-width, after an ideographic space.
    await type_n(page, "\u3000１．５２");
    assert.equal((await state(page)).n, "1.52");
    await type_n(page, "1.01");
    assert.equal((await state(page)).n, "1.01");

    const count = await frames(page);
    for (const bad of ["1.005", "5.01", "1.00", "0.5", "abc", "", "1. 5", "1.5x", "1,50", "nan", "inf"]) {
      const message = await type_n(page, bad);
      assert.match(message, /1\.01.*5\.00/, `no message for '${bad}'`);
      assert.equal((await state(page)).n, "1.01", `'${bad}' changed n`);
      assert.equal(await page.$eval("#n-field", (f) => f.getAttribute("aria-invalid")), "true");
    }
    await assert_drew_nothing(page, count, () => page.click("#direction-2"), "a bad value draws nothing");
    diff = compare(await canvas_pixels(page), export_png("1.01", 2));
    assert.ok(diff.max <= 1, diff.first);
    await page.close();
  });

  // The page hands C++ the bytes with their length, so C's end of string at a NUL cuts nothing
  // off; and the rule is reflectance-export's decimal one, without C's hex or exponents.
  test("the whole text is checked: a NUL, hex and exponents are refused", async () => {
    const page = await open(browser);
    for (const bad of ["1.5\u0000<b>", "1.50\u0000", "0x1.8p0", "15e-1"]) {
      const message = await submit_n(page, bad);
      assert.match(message, /1\.01.*5\.00/, `no message for ${JSON.stringify(bad)}`);
      assert.equal((await state(page)).n, "1.33", `${JSON.stringify(bad)} changed n`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a long text never reaches C++, and the page goes on working", async () => {
    const page = await open(browser);
    const long = "1".repeat(2_000_000);
    // Pasted or typed: the field keeps its first 16 characters.
    await page.focus("#n-field");
    await page.keyboard.sendCharacter(long);
    assert.equal(await page.$eval("#n-field", (f) => f.value.length), 16);
    // Set by a script past maxlength: refused in the page, with the cap in the message.
    assert.equal(await submit_n(page, long), "16 文字までで入力してください。");
    assert.equal(await submit_n(page, "1.50" + " ".repeat(13)), "16 文字までで入力してください。");
    assert.equal((await state(page)).n, "1.33");
    // C++ refuses a length beyond its buffer without reading a byte: from the end of memory a
    // read would trap.
    const refused = await page.evaluate(() => {
      const at = Module._web_n_text(), cap = Module._web_n_text_capacity();
      Module.HEAPU8.set(new TextEncoder().encode("1.50"), at);
      return [Module._web_set_n(Module.HEAPU8.length - 8, 2_000_000), Module._web_set_n(at, cap + 1),
              Module._web_set_n(at, -1), Module._web_set_n(at, 4)];
    });
    assert.deepEqual(refused, [0, 0, 0, 1]);
    await settle(page);
    await page.click("#direction-2");
    await settle(page);
    const diff = compare(await canvas_pixels(page), export_png("1.50", 2), 0);
    assert.equal(diff.max, 0, diff.first);
    await press(page, "ArrowUp");
    assert.equal((await state(page)).n, "1.51");
    await page.click("#n-minus");
    await settle(page);
    assert.equal((await state(page)).n, "1.50");
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("readouts", () => {
  // Worked out by hand: R0 = ((n - 1) / (n + 1))^2, Brewster tan(theta) = n (direction 1) or
  // 1 / n (direction 2), critical sin(theta) = 1 / n.
  const cases = [
    { n: "1.50", direction: 1, normal: "4.00", brewster: "56.31", critical: null },
    { n: "1.50", direction: 2, normal: "4.00", brewster: "33.69", critical: "41.81" },
    { n: "1.33", direction: 1, normal: "2.01", brewster: "53.06", critical: null },
    { n: "2.00", direction: 2, normal: "11.11", brewster: "26.57", critical: "30.00" },
    { n: "5.00", direction: 2, normal: "44.44", brewster: "11.31", critical: "11.54" },
    { n: "1.01", direction: 1, normal: "0.00", brewster: "45.29", critical: null },
  ];
  test("the page and reflectance-export angles show the same figures", async () => {
    const page = await open(browser);
    for (const c of cases) {
      await type_n(page, c.n);
      await page.click(`#direction-${c.direction}`);
      await settle(page);
      const s = await state(page);
      assert.deepEqual([s.normal, s.brewster, s.critical], [c.normal, c.brewster, c.critical],
                       `n ${c.n} direction ${c.direction}`);
      const printed = run_export(["angles", "--n", c.n, "--direction", String(c.direction)]).toString();
      let expected = `reflectance at normal incidence: ${c.normal} %\nBrewster's angle: ${c.brewster} deg\n`;
      expected += c.critical ? `critical angle: ${c.critical} deg\n`
                             : "no critical angle: n1 < n2, no total reflection\n";
      assert.equal(printed, expected);
    }
    await page.close();
  });
});

// The browser's C library computes sine, tangent and arc tangent with other last bits than the
// native one: the CSV agrees in everything else, and each reflectance (between 0 and 1) to
// within 1e-14 in these states (1.51e-14 at worst over all 800, scripts/web-csv-compare.mjs).
describe("downloads", () => {
  test("PNG of the canvas's pixels and CSV of reflectance-export's bytes", async () => {
    const page = await open(browser);
    const files = await downloads(page);
    const fetch = async (button, name) => {
      await page.click(button);
      return files.fetch(name);
    };
    for (const [n, direction] of [["1.33", 1], ["1.50", 2], ["5.00", 2]]) {
      await type_n(page, n);
      await page.click(`#direction-${direction}`);
      await settle(page);
      const stem = `reflectance-n${n}-direction${direction}`;
      const csv = await fetch("#save-csv", `${stem}.csv`);
      same_csv(csv.toString(), run_export(["csv", "--n", n, "--direction", String(direction)]).toString(),
               `n ${n} direction ${direction}`);
      const png = read_png(await fetch("#save-png", `${stem}.png`));
      assert.deepEqual([png.width, png.height], [800, 600]);
      assert.equal(compare(png, await canvas_pixels(page), 0).max, 0, "the PNG is the canvas");
      const diff = compare(png, export_png(n, direction));
      assert.ok(diff.max <= 1, diff.first);
    }
    // With the marks on, the download holds them.
    await page.click("#marks");
    await settle(page);
    const marked = read_png(await fetch("#save-png", "reflectance-n5.00-direction2.png"));
    assert.equal(compare(marked, export_png("5.00", 2, ["--marks"]), 0).max, 0, "the PNG holds the marks");
    files.done();
    await page.close();
  });

  // The keys step n by adding 0.01 in binary, so the keys' n is not always the shown n that the
  // export parses: after 17 steps up from 1.33 it lies a few units in the last place from 1.50,
  // and rows near the critical angle written for it would differ from the export's by about
  // 1e-13, beyond what the browser's sine and tangent explain. The CSV is the shown n's.
  for (const [steps, n] of [[3, "1.36"], [17, "1.50"]]) {
    test(`after ${steps} key presses up and 2 the CSV is reflectance-export csv's for ${n}`, async () => {
      const page = await open(browser);
      const files = await downloads(page);
      await press(page, "ArrowUp", steps);
      await press(page, "2");
      assert.equal((await state(page)).n, n);
      await page.click("#save-csv");
      const csv = await files.fetch(`reflectance-n${n}-direction2.csv`);
      same_csv(csv.toString(), run_export(["csv", "--n", n, "--direction", "2"]).toString(), `${steps} steps up`);
      files.done();
      await page.close();
    });
  }
});

describe("touch", () => {
  // GLUT listens for touches on the window, where they are passive: its preventDefault there was
  // a console error for every touch on the chart.
  test("taps and drags on the chart leave the console clean; buttons and scrolling still work", async () => {
    const page = await open(browser, { touch: true, width: 900, height: 700 });
    assert.equal(await page.evaluate(() => "ontouchstart" in document.documentElement), true);
    const box = await (await page.$("#chart")).boundingBox();
    const cdp = await page.createCDPSession();
    const touch = (type, x, y) => cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: type === "touchEnd" ? [] : [{ x: box.x + x, y: box.y + y }] });
    for (let k = 0; k < 200; ++k) await page.touchscreen.tap(box.x + 20 + (k * 37) % 760, box.y + 20 + (k * 53) % 560);
    // Drags down the chart: the page scrolls, as a touch page should.
    const scrolled = [];
    for (let k = 0; k < 4; ++k) {
      await page.evaluate(() => window.scrollTo(0, 0));
      await touch("touchStart", 400, 500);
      for (let y = 480; y >= 100; y -= 20) await touch("touchMove", 400, y);
      await touch("touchEnd");
      await settle(page);
      scrolled.push(await page.evaluate(() => window.scrollY));
    }
    assert.ok(scrolled.every((y) => y > 0), `a drag on the chart scrolls the page: ${scrolled}`);
    assert.equal((await state(page)).n, "1.33", "a touch on the chart is no key");
    // The last drag may leave the page still gliding, and a tap then only stops the glide: wait
    // until it rests, then bring the button onto the screen.
    const rest = () => page.evaluate(() => new Promise((resolve) => {
      let last = -1, still = 0;
      (function look() {
        still = window.scrollY === last ? still + 1 : 0;
        last = window.scrollY;
        if (still >= 10) resolve(); else requestAnimationFrame(look);
      })();
    }));
    await rest();
    await page.$eval("#n-plus", (b) => b.scrollIntoView({ block: "center" }));
    await rest();
    const buttons = await (await page.$("#n-plus")).boundingBox();
    await page.touchscreen.tap(buttons.x + buttons.width / 2, buttons.y + buttons.height / 2);
    await settle(page);
    assert.equal((await state(page)).n, "1.34");
    await press(page, "ArrowUp");
    assert.equal((await state(page)).n, "1.35");
    assert.deepEqual(page.warnings, []);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe("page", () => {
  // Without "scale to screen": full screen and the other sizes are in layout.test.mjs.
  test("the chart scales by whole numbers only", async () => {
    const cases = [
      { width: 1280, height: 1024, scale: 1, css: 800, device: 800 },
      { width: 1000, height: 700, scale: 1, css: 800, device: 800 },    // never smaller than 1:1
      { width: 2000, height: 1400, scale: 1, css: 1600, device: 1600 },
      { width: 3000, height: 1300, scale: 1, css: 1600, device: 1600 },  // the height decides
      { width: 3200, height: 2000, scale: 1, css: 2400, device: 2400 },
      { width: 1280, height: 1024, scale: 2, css: 800, device: 1600 },
      { width: 1280, height: 800, scale: 1.5, css: 800 / 1.5, device: 800 },
    ];
    const page = await open(browser);
    for (const c of cases) {
      await page.setViewport({ width: c.width, height: c.height, deviceScaleFactor: c.scale });
      await settle(page);
      const got = await page.$eval("#chart", (e) => {
        const r = e.getBoundingClientRect();
        return { width: r.width, height: r.height, buffer: [e.width, e.height],
                 rendering: getComputedStyle(e).imageRendering };
      });
      const label = `${c.width}x${c.height}@${c.scale}`;
      assert.ok(Math.abs(got.width - c.css) < 0.01 && Math.abs(got.height - c.css * 0.75) < 0.01,
                `${label}: ${got.width} x ${got.height}`);
      assert.equal(Math.round(got.width * c.scale), c.device, label);
      assert.deepEqual(got.buffer, [800, 600]);
      assert.equal(got.rendering, "pixelated");
    }
    await page.close();
  });
});
