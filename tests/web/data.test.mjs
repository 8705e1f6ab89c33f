// Measurements in the page: a file picked or dropped is drawn over the chart exactly as
// reflectance-export png --data draws it, listed and fitted as reflectance-export fit fits it;
// a bad file is one message beside the picker and changes nothing; removing them gives the chart.
// The reader's and the fit's words follow the page's language; the file outlives the program's
// end and "Start again"; full screen shows the fit; the empty sheet is the export's template.
// The English page is compared with the export's English words.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, downloads, export_fit, export_png, fitted, long_measurements, open, opened,
         pick, press, read_png, release_browser, run_export, settle, state, submit_n, use_browser } from "./support.mjs";

let browser, dir;
before(async () => {
  browser = await use_browser();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-data-"));
});
after(async () => {
  await release_browser(browser);
  fs.rmSync(dir, { recursive: true, force: true });
});

const lab = "# lab 3, group B\nangle;Rs%;Rp%\n10;4,3;3,7\n20;4,9;3,1\n30;5,9;2,2\n40;7,6;1,0\n" +
            "50;10,7;0,1\n55;13,2;0,0\n60;17,6;0,4\n70;30,0;4,3\n80;55,2;25,0\n";

function file(name, text) {
  const f = path.join(dir, name);
  fs.writeFileSync(f, text);
  return f;
}

// The chart as the English page shows it.
function export_png_with(args) {
  const out = path.join(dir, "export.png");
  run_export(["png", out, ...args, "--lang", "en"]);
  return read_png(fs.readFileSync(out));
}

const english = { language: "en-US" };

// The message's colour, and its contrast with the page's background as WCAG reckons it.
async function message_colour(page) {
  const [colour, background] = await page.evaluate(() => [
    getComputedStyle(document.getElementById("data-message")).color,
    getComputedStyle(document.body).backgroundColor]);
  const luminance = (css) => {
    const [r, g, b] = css.match(/\d+/g).slice(0, 3).map((v) => {
      v /= 255;
      return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(colour), luminance(background)].sort((x, y) => y - x);
  return { colour, contrast: (light + 0.05) / (dark + 0.05) };
}

// Ends the program with `key`, starts it again and waits until the page has looked for a kept
// file (it does so as the first frame is painted, before it shows the panel, which opened
// waits for).
async function restart(page, key) {
  await press(page, key);
  await page.waitForFunction(() => !document.getElementById("ended").hidden);
  await Promise.all([page.waitForNavigation(), page.click("#restart")]);
  await opened(page);
  await settle(page);
}

async function listed(page) {
  return page.$$eval("#data-table:not([hidden]) tbody tr", (trs) => trs.length);
}

describe("measurements", () => {
  test("picked: drawn as the export draws them, listed, fitted, and n set from the fit", async () => {
    const data = file("lab.csv", lab);
    const page = await open(browser, english);
    await submit_n(page, "1.50");
    await pick(page, data);
    assert.equal(compare(await canvas_pixels(page), export_png_with(["--data", data, "--n", "1.50"]), 0).max, 0);
    const rows = await page.$$eval("#data-table tbody tr", (trs) => trs.map((tr) => tr.textContent));
    assert.equal(rows.length, 9);
    const fit_line = run_export(["fit", data]).toString().trim();
    assert.equal(await page.$eval("#fit", (f) => f.textContent), fit_line);
    // The fit follows the direction, as the export's --direction 2.
    await press(page, "2");
    assert.equal(await fitted(page), export_fit([data, "--direction", "2"]));
    await press(page, "1");
    await page.click("#fit-apply");
    await settle(page);
    assert.equal((await state(page)).n, /n = (\d\.\d\d)/.exec(fit_line)[1]);
    // Removed: the chart alone again.
    await page.click("#data-clear");
    await settle(page);
    const n = (await state(page)).n;
    assert.equal(compare(await canvas_pixels(page), export_png(n, 1, ["--lang", "en"]), 0).max, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a bad file is one message beside the picker, in its own legible colour, and changes nothing", async () => {
    const page = await open(browser, english);
    await pick(page, file("good.csv", lab));
    const drawn = await canvas_pixels(page);
    const good = await message_colour(page);
    for (const [name, text, message] of [
      ["letters.csv", "angle,Rs\n10,abc\n", "line 2: 'abc' is not a number"],
      ["range.csv", "angle,Rs\n95,0.1\n", "line 2: the angle '95' is outside 0 to 90 degrees"],
      ["empty.csv", "", "no line names an angle column and a reading column, such as angle,Rs,Rp"],
      ["binary.csv", "angle,Rs\n\u0000\u0001", "line 2: the control byte 0x00, which no text file holds"],
      ["large.csv", "#".repeat((1 << 20) + 10), "The file is larger than 1 MiB."],
    ]) {
      await (await page.$("#data-file")).uploadFile(file(name, text));
      await page.waitForFunction((m) => document.getElementById("data-message").textContent === m, {}, message);
      await settle(page);
      assert.equal(compare(await canvas_pixels(page), drawn, 0).max, 0, name);
      assert.equal(await page.$$eval("#data-table tbody tr", (trs) => trs.length), 9, name);
      const bad = await message_colour(page);
      assert.notEqual(bad.colour, good.colour, name);
      assert.ok(bad.contrast >= 4.5 && good.contrast >= 4.5, `${name}: ${bad.contrast}, ${good.contrast}`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a long file is drawn and fitted whole, listed in part, and keys are taken while it fits", async () => {
    const data = file("long.csv", long_measurements());
    const page = await open(browser, english);
    await submit_n(page, "1.50");
    await pick(page, data);
    assert.equal(compare(await canvas_pixels(page), export_png_with(["--data", data, "--n", "1.50"]), 0).max, 0);
    assert.equal(await page.$eval("#data-message", (m) => m.textContent), "10000 rows of measurements read.");
    assert.equal(await page.$$eval("#data-table tbody tr", (trs) => trs.length), 100);
    assert.equal(await page.$eval("#data-table tfoot .on-screen", (f) => f.hidden ? "" : f.textContent),
                 "and 9900 rows more (all are drawn and fitted)");
    assert.equal(await fitted(page), run_export(["fit", data]).toString().trim());
    await page.click("#data-clear");
    // Keys pressed while the file is read and fitted are taken, and the fit follows them.
    await (await page.$("#data-file")).uploadFile(data);
    await page.keyboard.press("2");
    await page.keyboard.press("ArrowUp");
    await page.waitForFunction(() => document.getElementById("data-message").textContent !== "");
    await settle(page);
    // Readings of light from air into the medium give no result from the medium into air.
    assert.equal(await fitted(page), export_fit([data, "--direction", "2"]));
    assert.equal(compare(await canvas_pixels(page),
                         export_png_with(["--data", data, "--n", "1.51", "--direction", "2"]), 0).max, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("dropped on the page: read as when picked", async () => {
    const page = await open(browser, english);
    await page.evaluate((text) => {
      const transfer = new DataTransfer();
      transfer.items.add(new File([text], "lab.csv", { type: "text/csv" }));
      document.body.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
      document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }, lab);
    await page.waitForFunction(() => document.getElementById("data-table").tBodies[0].rows.length === 9);
    await settle(page);
    assert.equal(compare(await canvas_pixels(page), export_png_with(["--data", file("drop.csv", lab)]), 0).max, 0);
    await page.close();
  });

  // The Japanese words come from the reader and the fit.
  test("the reader's problem and the fit in the page's language, said again when it is switched", async () => {
    const data = file("lab.csv", lab);
    const page = await open(browser);
    await pick(page, data);
    const japanese = /[\u3040-\u30ff\u4e00-\u9fff]/;
    const shown = () => page.evaluate(() => ["data-message", "fit", "fit-apply"].map((id) =>
      document.getElementById(id).textContent));
    const ja = await shown();
    assert.equal(ja[0], "9 行の測定値を読みました。");
    assert.match(ja[1], japanese);
    assert.equal(ja[2], "n = 1.50 にする");
    await page.click("#lang-en");
    await fitted(page);
    assert.deepEqual(await shown(), ["9 rows of measurements read.", run_export(["fit", data]).toString().trim(),
                                     "Set n = 1.50"]);
    await page.click("#lang-ja");
    await fitted(page);
    assert.deepEqual(await shown(), ja);

    await (await page.$("#data-file")).uploadFile(file("letters.csv", "angle,Rs\n10,abc\n"));
    await page.waitForFunction((m) => document.getElementById("data-message").textContent !== m, {}, ja[0]);
    const problem = await page.$eval("#data-message", (m) => m.textContent);
    assert.match(problem, japanese);
    const english_problem = "line 2: 'abc' is not a number";
    assert.notEqual(problem, english_problem);
    for (const [lang, message] of [["en", english_problem], ["ja", problem]]) {
      await page.click(`#lang-${lang}`);
      assert.equal(await page.$eval("#data-message", (m) => m.textContent), message, lang);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("kept through the program's end and Start again, until removed", async () => {
    const data = file("lab.csv", lab);
    const page = await open(browser, english);
    await submit_n(page, "1.50");
    await pick(page, data);
    const picked = await canvas_pixels(page);
    for (const key of ["KeyQ", "Escape"]) {
      await restart(page, key);
      await page.waitForFunction(() => document.getElementById("data-table").tBodies[0].rows.length === 9);
      await settle(page);
      assert.equal(await fitted(page), run_export(["fit", data]).toString().trim(), key);
      assert.equal(await page.$eval("#data-message", (m) => m.textContent), "9 rows of measurements read.", key);
      assert.equal(compare(await canvas_pixels(page), picked, 0).max, 0, key);
    }
    await page.click("#data-clear");
    await restart(page, "KeyQ");
    assert.equal(await listed(page), 0);
    assert.equal(compare(await canvas_pixels(page), export_png("1.50", 1, ["--lang", "en"]), 0).max, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("without room in the session's storage a file is read but not kept, and no older one returns", async () => {
    const short = file("short.csv", "angle,Rs\n10,0.05\n20,0.06\n30,0.07\n");
    for (const [label, script, first] of [
      // Full: the file before was kept, the next one is not.
      ["full", null, async (page) => {
        await pick(page, file("lab.csv", lab));
        await page.evaluate(() => {
          Storage.prototype.setItem = () => { throw new DOMException("full", "QuotaExceededError"); };
        });
      }],
      // None at all, as in some private windows.
      ["none", () => {
        Object.defineProperty(window, "sessionStorage", { get() { throw new DOMException("denied", "SecurityError"); } });
      }, async () => {}],
    ]) {
      const page = await open(browser, { ...english, script });
      await first(page);
      await pick(page, short);
      assert.equal(await listed(page), 3, label);
      await restart(page, "KeyQ");
      assert.equal(await listed(page), 0, label);
      assert.deepEqual(page.errors, [], label);
      await page.close();
    }
  });

  test("full screen shows the fit and its button, which sets n by touch", async () => {
    const data = file("lab.csv", lab);
    const page = await open(browser, { ...english, width: 1024, height: 768, touch: true });
    await pick(page, data);
    await page.click("#fullscreen");
    await page.waitForFunction(() => document.fullscreenElement === document.getElementById("layout"));
    await settle(page);
    const seen = await page.evaluate(() => ["fit", "fit-apply", "data-file", "data-sheet", "data-message", "data-table"]
      .filter((id) => document.getElementById(id).getClientRects().length > 0)
      .map((id) => { const r = document.getElementById(id).getBoundingClientRect();
                     return [id, r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth]; }));
    assert.deepEqual(seen, [["fit", true], ["fit-apply", true]]);
    assert.equal(await fitted(page), run_export(["fit", data]).toString().trim());
    const box = await (await page.$("#fit-apply")).boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await settle(page);
    assert.equal((await state(page)).n, "1.50");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the empty measurement sheet is reflectance-export template's, in the page's language", async () => {
    const page = await open(browser);
    const files = await downloads(page);
    for (const [lang, label] of [["ja", "空の測定シート (CSV)"], ["en", "Empty measurement sheet (CSV)"]]) {
      await page.click(`#lang-${lang}`);
      assert.equal(await page.$eval("#data-sheet", (b) => b.textContent), label);
      await page.click("#data-sheet");
      assert.equal((await files.fetch("reflectance-sheet.csv")).toString("latin1"),
                   run_export(["template", "--lang", lang]).toString("latin1"), lang);
    }
    files.done();
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
