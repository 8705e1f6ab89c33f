// Printing: one A4 page with the chart at its own pixels on top, then the state, the readouts,
// the fit and the probe's values, and the measurements' first rows; no control of the page.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";
import { long_measurements, open, pick, press, release_browser, settle, use_browser } from "./support.mjs";

let browser, dir;
before(async () => {
  browser = await use_browser();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-print-"));
});
after(async () => {
  await release_browser(browser);
  fs.rmSync(dir, { recursive: true, force: true });
});

// The pages of a PDF: its page objects, "/Type /Page" but not "/Type /Pages".
function pages(pdf) {
  return (Buffer.from(pdf).toString("latin1").match(/\/Type\s*\/Page(?!s)/g) || []).length;
}

test("one A4 page: the chart on top at its pixels, the values below, no controls", async () => {
  const page = await open(browser);
  await press(page, "2");
  await page.focus("#probe-angle");
  await press(page, "ArrowRight", 5);
  await page.emulateMediaType("print");
  await settle(page);
  const seen = await page.evaluate(() => {
    const shown = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== "hidden";
    const chart = document.getElementById("chart").getBoundingClientRect();
    const below = (id) => document.getElementById(id).getBoundingClientRect().top >= chart.bottom;
    return {
      chart: [chart.width, chart.height, chart.top < 20],
      rendering: getComputedStyle(document.getElementById("chart")).imageRendering,
      controls: [...document.querySelectorAll("button, input, form, #keys")].filter(shown).map((e) => e.id || e.tagName),
      values: ["status", "readouts", "probe"].map((id) => shown(document.getElementById(id)) && below(id)),
      probe: document.getElementById("probe").textContent,
    };
  });
  assert.deepEqual(seen.chart, [800, 600, true]);
  assert.equal(seen.rendering, "pixelated");
  assert.deepEqual(seen.controls, []);
  assert.deepEqual(seen.values, [true, true, true]);
  assert.match(seen.probe, /^45\.5°/);
  assert.equal(pages(await page.pdf({ format: "A4" })), 1);
  assert.equal(pages(await page.pdf({ format: "A4", preferCSSPageSize: true })), 1);
  await page.close();
});

test("one A4 page with any file of measurements, in either language: the fit and the first rows", async () => {
  const long = path.join(dir, "long.csv"), short = path.join(dir, "short.csv");
  fs.writeFileSync(long, long_measurements(2));
  fs.writeFileSync(short, "angle,Rs,Rp\n10,0.05,0.04\n30,0.06,0.03\n50,0.11,0.00\n70,0.30,0.04\n");
  for (const language of ["ja-JP", "en-US"]) {
    for (const [file, rows, more] of [[long, 20, /\b9980\b/], [short, 4, null]]) {
      const label = `${language} ${path.basename(file)}`;
      const page = await open(browser, { language });
      await press(page, "2");  // the fit's lines with the critical angle
      await page.focus("#probe-angle");
      await press(page, "ArrowRight");
      await pick(page, file);
      await page.emulateMediaType("print");
      await settle(page);
      const seen = await page.evaluate(() => {
        const shown = (el) => el.getClientRects().length > 0;
        const chart = document.getElementById("chart").getBoundingClientRect().bottom;
        const fit = document.getElementById("fit");
        const footer = [...document.querySelectorAll("#data-table tfoot tr")].filter(shown);
        return {
          fit: shown(fit) && fit.getBoundingClientRect().top >= chart && fit.textContent.split("\n").length >= 2,
          rows: [...document.querySelectorAll("#data-table tbody tr")].filter(shown).length,
          more: footer.map((tr) => tr.textContent).join(),
        };
      });
      assert.equal(seen.fit, true, label);
      assert.equal(seen.rows, rows, label);
      if (more) assert.match(seen.more, more, label);
      else assert.equal(seen.more, "", label);
      assert.equal(pages(await page.pdf({ format: "A4" })), 1, label);
      assert.deepEqual(page.errors, [], label);
      await page.close();
    }
  }
});
