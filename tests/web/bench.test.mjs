// A data logger's file of two runs dropped on the page: refused in the page's own words with the
// runs listed by name and rows, read once the student says which is s and which p, fitted with
// the table's zero free as reflectance-export fit fits the same file with the same options, and
// kept with its choices through "Start again"; with its curves drawn as png --fit draws them. A
// page never given a file shows none of it.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_fit, fitted, open, opened, press, read_png, release_browser, run_export, settle,
         use_browser } from "./support.mjs";

let browser, dir;
before(async () => {
  browser = await use_browser();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-bench-"));
});
after(async () => {
  await release_browser(browser);
  fs.rmSync(dir, { recursive: true, force: true });
});

// Glass (n 1.5) read on a table whose zero is 1.5 degrees off, s in one run and p in the other,
// the second run shorter.
function logger_file() {
  let text = "Angle (\u00b0) Run #1,Light Intensity (lx) Run #1,Angle (\u00b0) Run #2,Light Intensity (lx) Run #2\n";
  const r = (a, s) => {
    const c = Math.cos(a * Math.PI / 180), q = Math.sqrt(2.25 - Math.sin(a * Math.PI / 180) ** 2);
    const v = s ? (c - q) / (c + q) : (2.25 * c - q) / (2.25 * c + q);
    return (v * v).toFixed(5);
  };
  for (let k = 0; k < 14; ++k) {
    const read = 5 + 6 * k, a = read - 1.5;
    text += k < 12 ? `${read},${r(a, true)},${read},${r(a, false)}\n` : `${read},${r(a, true)},,\n`;
  }
  return text;
}

async function drop(page, text) {
  await page.evaluate((t) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([t], "logger.csv", { type: "text/csv" }));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, text);
  await page.waitForFunction(() => document.getElementById("data-message").textContent !== "");
  await settle(page);
}

async function runs_listed(page) {
  return page.$$eval("#runs:not([hidden]) #runs-list li", (lis) => lis.map((li) => li.querySelector("label").textContent));
}

const english = { language: "en-US" };

describe("the bench", () => {
  test("a page given no file shows neither the runs nor the fit's options", async () => {
    const page = await open(browser, english);
    assert.deepEqual(await page.$$eval("#runs, #bench", (els) => els.map((el) => el.hidden)), [true, true]);
    await page.close();
  });

  test("two runs: listed, chosen as s and p, fitted with the table's zero as the export fits them", async () => {
    const text = logger_file(), data = path.join(dir, "logger.csv");
    fs.writeFileSync(data, text);
    const page = await open(browser, english);
    await drop(page, text);
    assert.equal(await page.$eval("#data-message", (m) => m.textContent),
                 "The file holds several runs: choose below which light each is.");
    assert.deepEqual(await runs_listed(page), ["Run #1 (14 rows)", "Run #2 (12 rows)"]);
    assert.equal(await page.$eval("#data-table", (t) => t.hidden), true);

    await page.select("#run-0", "s");
    await page.select("#run-1", "p");
    await page.waitForFunction(() => document.getElementById("data-table").tBodies[0].rows.length === 26);
    assert.equal(await fitted(page), export_fit([data, "--s", "Run #1", "--p", "Run #2"]));

    await page.click("#bench summary");
    await page.click("#bench-angle");
    await page.waitForFunction(() => /\u03b80/.test(document.getElementById("fit").textContent));
    const fit = await fitted(page);
    assert.equal(fit, export_fit([data, "--s", "Run #1", "--p", "Run #2", "--free-angle"]));
    assert.match(fit, /^n = 1\.5/);

    // In Japanese, the same fit in the page's words.
    await page.click("#lang-ja");
    await page.waitForFunction((en) => document.getElementById("fit").textContent !== en, {}, fit);
    assert.match(await fitted(page), /\u03b80/);
    assert.deepEqual(await runs_listed(page), ["Run #1 (14 \u884c)", "Run #2 (12 \u884c)"]);
    await page.click("#lang-en");
    await fitted(page);

    // Kept with the file: the program started again reads the same bytes with the same choices.
    await press(page, "Escape");
    await page.waitForFunction(() => !document.getElementById("ended").hidden);
    await Promise.all([page.waitForNavigation(), page.click("#restart")]);
    await opened(page);
    await page.waitForFunction(() => document.getElementById("data-table").tBodies[0].rows.length === 26);
    assert.equal(await fitted(page), fit);
    assert.deepEqual(await page.$$eval("#run-0, #run-1", (s) => s.map((x) => x.value)), ["s", "p"]);
    assert.equal(await page.$eval("#bench-angle", (b) => b.checked), true);
    await page.close();
  });

  test("the fitted curves: drawn as png --fit draws them with the same options, gone when unticked", async () => {
    const text = logger_file(), data = path.join(dir, "logger.csv");
    fs.writeFileSync(data, text);
    const png = (more) => {
      const out = path.join(dir, "fit.png");
      run_export(["png", out, "--data", data, "--s", "Run #1", "--p", "Run #2", ...more, "--lang", "en"]);
      return read_png(fs.readFileSync(out));
    };
    const page = await open(browser, english);
    await drop(page, text);
    await page.select("#run-0", "s");
    await page.select("#run-1", "p");
    await page.waitForFunction(() => document.getElementById("data-table").tBodies[0].rows.length === 26);
    await page.click("#bench summary");
    await page.click("#bench-angle");
    await page.waitForFunction(() => /\u03b80/.test(document.getElementById("fit").textContent));
    const points = await canvas_pixels(page);
    await page.click("#bench-curve");
    await page.waitForFunction(() => document.getElementById("fit").getAttribute("aria-busy") === null);
    await settle(page);
    const curved = await canvas_pixels(page);
    const exported = png(["--fit", "--free-angle"]);
    assert.equal(compare(curved, exported, 0).max, 0, compare(curved, exported, 0).first);
    assert.notEqual(compare(curved, points, 0).max, 0, "the curves change the chart");
    await page.click("#bench-curve");
    await page.waitForFunction(() => document.getElementById("fit").getAttribute("aria-busy") === null);
    await settle(page);
    assert.equal(compare(await canvas_pixels(page), points, 0).max, 0);
    await page.close();
  });

  test("a level that does not read is said and changes nothing", async () => {
    const page = await open(browser, english);
    await drop(page, "angle,Rs\n10,0.05\n20,0.06\n30,0.07\n40,0.09\n50,0.13\n60,0.2\n");
    const before = await fitted(page);
    await page.click("#bench summary");
    await page.type("#bench-floor", "low");
    await page.click("#bench-form button[type=submit]");
    await page.waitForFunction(() => document.getElementById("bench-message").textContent !== "");
    assert.equal(await page.$eval("#bench-message", (m) => m.textContent), "Enter a number for the floor and the ceiling.");
    assert.equal(await fitted(page), before);
    await page.close();
  });
});
