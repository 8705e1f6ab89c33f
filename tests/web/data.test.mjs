// Measurements in the page: a file picked or dropped is drawn over the chart exactly as
// reflectance-export png --data draws it, listed and fitted as reflectance-export fit fits it;
// a bad file is one message beside the picker and changes nothing; removing them gives the chart.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_png, launch, open, press, read_png, run_export, settle,
         state, submit_n } from "./support.mjs";

let browser, dir;
before(async () => {
  browser = await launch();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-data-"));
});
after(async () => {
  await browser.close();
  fs.rmSync(dir, { recursive: true, force: true });
});

const lab = "# lab 3, group B\nangle;Rs%;Rp%\n10;4,3;3,7\n20;4,9;3,1\n30;5,9;2,2\n40;7,6;1,0\n" +
            "50;10,7;0,1\n55;13,2;0,0\n60;17,6;0,4\n70;30,0;4,3\n80;55,2;25,0\n";

function file(name, text) {
  const f = path.join(dir, name);
  fs.writeFileSync(f, text);
  return f;
}

function export_png_with(args) {
  const out = path.join(dir, "export.png");
  run_export(["png", out, ...args]);
  return read_png(fs.readFileSync(out));
}

async function pick(page, f) {
  const before = await page.evaluate(() => window.reflectanceFrames);
  await (await page.$("#data-file")).uploadFile(f);
  await page.waitForFunction(() => document.getElementById("data-message").textContent !== "");
  await page.waitForFunction((b) => window.reflectanceFrames > b ||
                                  !document.getElementById("data-table").tBodies[0].rows.length, {}, before);
  await settle(page);
  await fitted(page);
}

// The fit runs in a task of its own after the frame that shows the points.
async function fitted(page) {
  await page.waitForFunction(() => !document.getElementById("fit").hasAttribute("aria-busy"));
  return page.$eval("#fit", (f) => f.textContent);
}

describe("measurements", () => {
  test("picked: drawn as the export draws them, listed, fitted, and n set from the fit", async () => {
    const data = file("lab.csv", lab);
    const page = await open(browser);
    await submit_n(page, "1.50");
    await pick(page, data);
    assert.equal(compare(await canvas_pixels(page), export_png_with(["--data", data, "--n", "1.50"]), 0).max, 0);
    const rows = await page.$$eval("#data-table tbody tr", (trs) => trs.map((tr) => tr.textContent));
    assert.equal(rows.length, 9);
    const fit_line = run_export(["fit", data]).toString().trim();
    assert.equal(await page.$eval("#fit", (f) => f.textContent), fit_line);
    // The fit follows the direction, as the export's --direction 2.
    await press(page, "2");
    assert.equal(await fitted(page), run_export(["fit", data, "--direction", "2"]).toString().trim());
    await press(page, "1");
    await page.click("#fit-apply");
    await settle(page);
    assert.equal((await state(page)).n, /n = (\d\.\d\d)/.exec(fit_line)[1]);
    // Removed: the chart alone again.
    await page.click("#data-clear");
    await settle(page);
    const n = (await state(page)).n;
    assert.equal(compare(await canvas_pixels(page), export_png(n, 1), 0).max, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a bad file is one message beside the picker and changes nothing", async () => {
    const page = await open(browser);
    await pick(page, file("good.csv", lab));
    const drawn = await canvas_pixels(page);
    for (const [name, text, message] of [
      ["letters.csv", "angle,Rs\n10,abc\n", "2 行目: 'abc' は数ではありません"],
      ["range.csv", "angle,Rs\n95,0.1\n", "2 行目: 角度 '95' が 0 〜 90 度の外です"],
      ["empty.csv", "", "角度の列と測定値の列を示す見出しの行がありません (例: angle,Rs,Rp)"],
      ["binary.csv", "angle,Rs\n\u0000\u0001", "2 行目: 文字コードを読み取れない文字があります " +
       "(UTF-8、UTF-16、Shift_JIS のどれでもありません)。「CSV UTF-8」の形式で保存し直してください"],
      ["large.csv", "#".repeat((1 << 20) + 10), "ファイルが 1 MiB を超えています。"],
    ]) {
      await (await page.$("#data-file")).uploadFile(file(name, text));
      await page.waitForFunction((m) => document.getElementById("data-message").textContent === m, {}, message);
      await settle(page);
      assert.equal(compare(await canvas_pixels(page), drawn, 0).max, 0, name);
      assert.equal(await page.$$eval("#data-table tbody tr", (trs) => trs.length), 9, name);
    }
    // The reader's words follow the page's language.
    await page.click("#lang-en");
    await (await page.$("#data-file")).uploadFile(file("letters-en.csv", "angle,Rs\n10,abc\n"));
    await page.waitForFunction((m) => document.getElementById("data-message").textContent === m, {},
                               "line 2: 'abc' is not a number");
    await page.click("#lang-ja");  // remembered for the next page, which the later tests expect in Japanese
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a long file is drawn and fitted whole, listed in part, and keys are taken while it fits", async () => {
    let text = "angle,Rp\n";
    for (let k = 0; k < 10000; ++k) {
      const a = (89 * k / 9999).toFixed(4), c = Math.cos(a * Math.PI / 180), s = Math.sin(a * Math.PI / 180);
      const q = Math.sqrt(1.5 * 1.5 - s * s), p = (2.25 * c - q) / (2.25 * c + q);
      text += `${a},${(p * p + 0.001 * (1 + Math.sin(k))).toFixed(5)}\n`;
    }
    const data = file("long.csv", text);
    const page = await open(browser);
    await submit_n(page, "1.50");
    await pick(page, data);
    assert.equal(compare(await canvas_pixels(page), export_png_with(["--data", data, "--n", "1.50"]), 0).max, 0);
    assert.equal(await page.$eval("#data-message", (m) => m.textContent), "10000 行の測定値を読みました。");
    assert.equal(await page.$$eval("#data-table tbody tr", (trs) => trs.length), 100);
    assert.equal(await page.$eval("#data-table tfoot", (f) => f.hidden ? "" : f.textContent),
                 "ほか 9900 行 (図とフィットにはすべて使っています)");
    assert.equal(await fitted(page), run_export(["fit", data]).toString().trim());
    await page.click("#data-clear");
    // Keys pressed while the file is read and fitted are taken, and the fit follows them.
    await (await page.$("#data-file")).uploadFile(data);
    await page.keyboard.press("2");
    await page.keyboard.press("ArrowUp");
    await page.waitForFunction(() => document.getElementById("data-message").textContent !== "");
    await settle(page);
    assert.equal(await fitted(page), run_export(["fit", data, "--direction", "2"]).toString().trim());
    assert.equal(compare(await canvas_pixels(page),
                         export_png_with(["--data", data, "--n", "1.51", "--direction", "2"]), 0).max, 0);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("dropped on the page: read as when picked", async () => {
    const page = await open(browser);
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
});
