// The probe: an angle picked with the slider's own keys or a pointer over the plot shows the
// values of reflectance-export csv --at and a line on the chart, which goes when the probe is
// left (the values stay) and never reaches the PNG download.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, downloads, export_png, open, press, read_png, release_browser, run_export, settle,
         state, submit_n, use_browser } from "./support.mjs";

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

// What the panel must show at `angle`: the export's row, in percent with two decimals.
function expected(angle, n, direction) {
  const row = run_export(["csv", "--at", angle, "--n", n, "--direction", String(direction)])
    .toString().trim().split("\n")[1].split(",").map(Number);
  const pc = (v) => (100 * v).toFixed(2);
  return `${(+angle).toFixed(1)}°: Rs ${pc(row[1])} %, Rp ${pc(row[2])} %, R ${pc(row[3])} %, T ${pc(row[4])} %`;
}

const probe_text = (page) => page.$eval("#probe", (o) => o.textContent);

// The columns of the canvas that differ from the native chart, and whether each differing pixel
// is the probe's amber.
function differing_columns(canvas, chart) {
  const columns = new Set();
  let all_amber = true;
  for (let p = 0; p < 800 * 600; ++p) {
    const a = canvas.rgba.subarray(p * 4, p * 4 + 3), b = chart.rgba.subarray(p * 4, p * 4 + 3);
    if (a[0] !== b[0] || a[1] !== b[1] || a[2] !== b[2]) {
      columns.add(p % 800);
      all_amber &&= a[0] === 255 && a[1] === 191 && a[2] === 0;
    }
  }
  return { columns: [...columns], all_amber };
}

describe("probe", () => {
  test("the slider's keys pick an angle; the chart's keys keep their meaning", async () => {
    const page = await open(browser);
    await submit_n(page, "1.50");
    await page.focus("#probe-angle");
    await settle(page);
    assert.equal(await probe_text(page), expected("45", "1.50", 1));
    await press(page, "ArrowRight", 3);
    assert.equal(await probe_text(page), expected("45.3", "1.50", 1));
    await press(page, "End");
    assert.equal(await probe_text(page), expected("90", "1.50", 1));
    await press(page, "Home");
    assert.equal(await probe_text(page), expected("0", "1.50", 1));
    assert.equal((await state(page)).n, "1.50", "arrows on the slider are no n keys");
    const { columns, all_amber } = differing_columns(await canvas_pixels(page), export_png("1.50", 1));
    assert.deepEqual(columns, [135]);
    assert.ok(all_amber);
    // Leaving the slider takes the line away; the chart's keys work as before.
    await page.focus("#n-field");
    await page.$eval("#n-field", (f) => f.blur());
    await press(page, "ArrowUp");
    assert.equal((await state(page)).n, "1.51");
    await settle(page);
    assert.equal(compare(await canvas_pixels(page), export_png("1.51", 1), 0).max, 0);
    assert.equal(await probe_text(page), expected("0", "1.50", 1), "the values picked last stay");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a pointer over the plot picks the angle under it; off the plot, the chart is exact", async () => {
    const page = await open(browser);
    await submit_n(page, "1.50");
    await press(page, "2");
    const box = await (await page.$("#chart")).boundingBox();
    for (const [angle, x] of [["56.3", 135 + 6 * 56.3], ["41.8", 135 + 6 * 41.8], ["10", 195]]) {
      await page.mouse.move(box.x + x, box.y + 300);
      await settle(page);
      assert.equal(await probe_text(page), expected(angle, "1.50", 2));
      const { columns, all_amber } = differing_columns(await canvas_pixels(page), export_png("1.50", 2));
      assert.deepEqual(columns, [Math.floor(135 + 6 * +angle + 0.5)]);
      assert.ok(all_amber);
    }
    await page.mouse.move(box.x + 20, box.y + 300);  // left of the plot
    await settle(page);
    assert.equal(compare(await canvas_pixels(page), export_png("1.50", 2), 0).max, 0);
    await page.mouse.move(box.x + 400, box.y + 300);
    await page.mouse.move(box.x + 400, box.y + box.height + 50);  // off the canvas
    await settle(page);
    assert.equal(compare(await canvas_pixels(page), export_png("1.50", 2), 0).max, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the PNG download never holds the probe's line", async () => {
    const page = await open(browser);
    const files = await downloads(page);
    await page.focus("#probe-angle");
    await press(page, "ArrowLeft", 5);
    const probed = await canvas_pixels(page);
    // A click would move focus and take the line away; the keyboard keeps the probe in use.
    await page.$eval("#save-png", (b) => b.click());
    const png = read_png(await files.fetch("reflectance-n1.33-direction1.png"));
    assert.equal(compare(png, export_png("1.33", 1), 0).max, 0, "the download is the chart alone");
    await settle(page);
    assert.equal(compare(await canvas_pixels(page), probed, 0).max, 0, "the line is back on the canvas");
    files.done();
    await page.close();
  });
});
