// Printing: one A4 page with the chart at its own pixels on top, then the state, the readouts
// and the probe's values; no control of the page.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { launch, open, press, settle } from "./support.mjs";

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser.close(); });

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
