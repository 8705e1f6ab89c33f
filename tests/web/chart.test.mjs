// The canvas against the native chart (reflectance-export png) after real key presses, held
// keys, and the quit keys with starting again.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { assert_drew_nothing, canvas_pixels, compare, export_png, frames, open, press, release_browser, settle,
         state, submit_n, use_browser } from "./support.mjs";

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

async function assert_chart(page, n, direction) {
  const diff = compare(await canvas_pixels(page), export_png(n, direction));
  assert.ok(diff.max <= 1, `n ${n} direction ${direction}: ${diff.first}`);
  assert.equal((await state(page)).n, n);
}

describe("the canvas is the native chart", () => {
  // Each bound is crossed by keys from a few steps before it, which the n field sets: the walk
  // over the whole range by keys is the native window's test, on the same C++.
  test("through the keys: start, 17 up and 2, both bounds in both directions", async () => {
    const page = await open(browser);
    await assert_chart(page, "1.33", 1);
    await press(page, "ArrowUp", 17);
    await press(page, "2");
    await assert_chart(page, "1.50", 2);
    await submit_n(page, "4.95");
    await press(page, "ArrowRight", 8);
    await assert_chart(page, "5.00", 2);
    await press(page, "1");
    await assert_chart(page, "5.00", 1);
    const before_refused = await frames(page);
    await press(page, "ArrowUp");
    await shifted(page, "Equal");  // "+"
    await assert_chart(page, "5.00", 1);
    await assert_drew_nothing(page, before_refused, () => page.keyboard.press("ArrowDown"),
                              "a refused step draws nothing");
    await submit_n(page, "1.06");
    await press(page, "ArrowDown", 8);
    await assert_chart(page, "1.01", 1);
    await press(page, "2");
    await press(page, "ArrowLeft");
    await press(page, "-");
    await assert_chart(page, "1.01", 2);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The browser's C library computes sin, tan and atan with other last bits than the native
  // one; no pixel may move for it. test_softgl compares softgl.cpp with OSMesa natively for all
  // 800 states; these few run the same drawing on the browser's own maths.
  test("a few n in both directions, exactly", async () => {
    const page = await open(browser);
    for (const direction of [1, 2])
      for (const n of ["1.01", "1.33", "1.50", "2.42", "5.00"]) {
        await submit_n(page, n);
        await page.evaluate((d) => Module._web_set_direction(d), direction);
        await settle(page);
        const diff = compare(await canvas_pixels(page), export_png(n, direction), 0);
        assert.equal(diff.max, 0, `n ${n} direction ${direction}: ${diff.first}`);
        assert.equal((await state(page)).n, n);
      }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the canvas shows through unchanged: 800 x 600 at 1:1, nothing over it", async () => {
    const page = await open(browser);
    const box = await page.$eval("#chart", (c) => {
      const r = c.getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height, bw: c.width, bh: c.height,
               outline: getComputedStyle(c).outlineStyle, border: getComputedStyle(c).borderTopWidth };
    });
    assert.deepEqual([box.width, box.height, box.bw, box.bh], [800, 600, 800, 600]);
    assert.equal(box.border, "0px");
    // What the screen shows where the canvas is: exactly its pixels.
    const shot = await page.screenshot({ clip: { x: box.x, y: box.y, width: 800, height: 600 } });
    const { read_png } = await import("./support.mjs");
    const diff = compare(read_png(Buffer.from(shot)), await canvas_pixels(page));
    assert.ok(diff.max <= 1, diff.first);
    await page.close();
  });
});

// A key typed with Shift held, as "+" and "Q" are on a keyboard.
async function shifted(page, code) {
  await page.keyboard.down("Shift");
  await page.keyboard.press(code);
  await page.keyboard.up("Shift");
  await settle(page);
}

describe("keys", () => {
  test("each key of a step, from the main keys and the keypad", async () => {
    const page = await open(browser);
    const steps = [
      [() => press(page, "ArrowUp"), "1.34"], [() => press(page, "ArrowRight"), "1.35"],
      [() => shifted(page, "Equal"), "1.36"], [() => press(page, "NumpadAdd"), "1.37"],
      [() => press(page, "ArrowDown"), "1.36"], [() => press(page, "ArrowLeft"), "1.35"],
      [() => press(page, "Minus"), "1.34"], [() => press(page, "NumpadSubtract"), "1.33"],
    ];
    for (const [step, n] of steps) {
      await step();
      assert.equal((await state(page)).n, n);
    }
    await page.close();
  });

  test("a held key repeats: each repeated keydown is one step", async () => {
    const page = await open(browser);
    await page.keyboard.down("ArrowUp");
    for (let k = 0; k < 9; ++k) await page.keyboard.down("ArrowUp");  // repeats while held
    await page.keyboard.up("ArrowUp");
    await settle(page);
    assert.equal((await state(page)).n, "1.43");
    await page.keyboard.down("-");
    for (let k = 0; k < 4; ++k) await page.keyboard.down("-");
    await page.keyboard.up("-");
    await settle(page);
    assert.equal((await state(page)).n, "1.38");
    await page.close();
  });

  test("a key press shows its frame in the next animation frame", async () => {
    const page = await open(browser);
    for (const key of ["ArrowUp", "2", "ArrowLeft"]) {
      const count = await frames(page);
      await page.keyboard.press(key);
      const next = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(window.reflectanceFrames))));
      assert.equal(next, count + 1, key);
    }
    await page.close();
  });

  test("keys that change nothing draw nothing", async () => {
    const page = await open(browser);
    const count = await frames(page);
    for (const key of ["1", "=", "0", "3", "a", "F1", "Home"]) await press(page, key);
    await shifted(page, "Digit2");  // "@" (or '"'): not the key 2
    await shifted(page, "Digit1");
    assert.match((await state(page)).direction, /^1/);
    assert.equal((await state(page)).n, "1.33");
    await assert_drew_nothing(page, count, () => page.keyboard.press("ArrowUp"));
    await page.close();
  });

  for (const key of ["Escape", "KeyQ", "Shift+KeyQ"]) {
    test(`${key} ends the program; the page says so and starts again`, async () => {
      const page = await open(browser);
      await press(page, "ArrowUp", 3);
      if (key.startsWith("Shift+")) await shifted(page, key.slice(6));
      else await press(page, key);
      const ended = await page.evaluate(() => ({
        status: window.reflectanceEnded,
        notice: !document.getElementById("ended").hidden,
        text: document.getElementById("ended").textContent.trim(),
        chart: !document.getElementById("stage").hidden,
      }));
      assert.deepEqual([ended.status, ended.notice, ended.chart], [0, true, false]);
      assert.match(ended.text, /終了/);
      // Nothing acts any more, and the end is no error.
      const count = await frames(page);
      await press(page, "ArrowUp");
      await page.click("#n-plus");
      await settle(page);
      assert.equal(await frames(page), count);
      assert.deepEqual(page.errors, []);
      // Starting again resumes at the same n and direction: the page's link holds them.
      await Promise.all([page.waitForNavigation(), page.click("#restart")]);
      await page.waitForFunction(() => document.getElementById("n").textContent === "1.36");
      await settle(page);
      await assert_chart(page, "1.36", 1);
      await page.close();
    });
  }
});
