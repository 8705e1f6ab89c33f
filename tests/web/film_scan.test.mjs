// A spectrometer's spectrum on the page: dropped or picked on the data panel it is drawn over
// the films' spectrum view exactly as reflectance-export png --view spectrum --data draws it,
// raw counts through a dark and a reference spectrum too; the thickness fit's report is
// reflectance-export fit --fit-thickness's, in either language, and the fitted stack with the
// points is png --fit's, pixel for pixel; a spectrum at fault is refused in the page's words,
// and a file of measurements afterwards is read as ever.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_fit, fitted, open, page_url, pick, program, read_png, release_browser,
         run_export, settle, use_browser } from "./support.mjs";

let browser, dir;
before(async () => {
  browser = await use_browser();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-spectrum-"));
});
after(async () => {
  await release_browser(browser);
  fs.rmSync(dir, { recursive: true, force: true });
});

function file(name, text) {
  const f = path.join(dir, name);
  fs.writeFileSync(f, text);
  return f;
}

// Air, a layer of 1.38 and d nm on 1.52, at normal incidence.
function airy(d, nm) {
  const n = 1.38, ns = 1.52, r01 = (1 - n) / (1 + n), r12 = (n - ns) / (n + ns);
  const phase = 4 * Math.PI * n * d / nm, c = Math.cos(phase), s = Math.sin(phase);
  // (r01 + r12 z) / (1 + r01 r12 z), z = e^(i phase)
  const nr = r01 + r12 * c, ni = r12 * s, dr = 1 + r01 * r12 * c, di = r01 * r12 * s;
  return (nr * nr + ni * ni) / (dr * dr + di * di);
}
const wavelengths = Array.from({ length: 200 }, (_, k) => 400 + 2 * k);
const percent = "Wavelength (nm),Reflectance (%)\n" +
                wavelengths.map((nm) => `${nm},${(100 * airy(612, nm)).toFixed(5)}\n`).join("");
function marked(value) {
  return "Data from a test Node\nIntegration Time (sec): 0.1\n>>>>>Begin Spectral Data<<<<<\n" +
         wavelengths.map((nm) => `${nm}\t${value(nm).toFixed(4)}\n`).join("") + ">>>>>End Spectral Data<<<<<\n";
}
const bare = (0.52 / 2.52) ** 2, lamp = (nm) => 1000 + 3 * (nm - 400);
const dark = marked(() => 50), reference = marked((nm) => 50 + lamp(nm));
const counts = marked((nm) => 50 + lamp(nm) * airy(612, nm) / bare);

// The films' stack of the page's link, as the export's options.
const link = "#layers=1.38:400&n2=1.52&view=spectrum";
const stack = ["--n1", "1", "--layers", "1.38:400", "--n2", "1.52", "--view", "spectrum"];
const english = { language: "en-US", url: page_url + link };

function export_png(args) {
  const out = path.join(dir, "export.png");
  run_export(["png", out, ...stack, ...args]);
  return read_png(fs.readFileSync(out));
}
async function assert_canvas(page, args, label) {
  await settle(page);
  const diff = compare(await canvas_pixels(page), export_png(args), 0);
  assert.equal(diff.max, 0, `${label}: ${diff.first}`);
}
async function message(page) {
  await page.waitForFunction(() => document.getElementById("data-message").textContent !== "");
  await settle(page);
  return page.$eval("#data-message", (m) => m.textContent);
}
async function drop(page, name, text) {
  await page.evaluate((n, t) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([t], n, { type: "text/plain" }));
    document.body.dispatchEvent(new DragEvent("dragover", { dataTransfer: transfer, bubbles: true, cancelable: true }));
    document.body.dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, name, text);
  return message(page);
}
async function fit(page) {
  await page.$eval("#spectrum-report", (r) => { r.textContent = ""; });
  await page.click("#spectrum-fit");
  await page.waitForFunction(() => {
    const r = document.getElementById("spectrum-report");
    return !r.hasAttribute("aria-busy") && r.textContent !== "";
  });
  await settle(page);
  return page.$eval("#spectrum-report", (r) => r.textContent);
}
async function spectrum_message(page) {
  return page.$eval("#spectrum-message", (m) => m.textContent);
}

describe("a spectrum on the page", () => {
  test("dropped: said, drawn as png --data, fitted as fit --fit-thickness and drawn as png --fit", async () => {
    const page = await open(browser, english);
    const data = file("film.csv", percent);
    assert.equal(await drop(page, "film.csv", percent), "Spectrum read: 200 rows, 400 to 798 nm, reflectance in %.");
    assert.equal(await page.$eval("#films", (f) => f.hidden), false);
    assert.equal(await page.$eval("#spectrum", (f) => f.hidden), false);
    assert.match(await spectrum_message(page), /drawn over the films' spectrum/);
    assert.equal(await page.$eval("#spectrum-layer", (l) => l.max), "1");  // the stack's one layer
    await assert_canvas(page, ["--data", data, "--lang", "en"], "the points");

    const flags = ["--layers", "1.38:400", "--n2", "1.52", "--fit-thickness", "1"];
    assert.equal(await fit(page), export_fit([data, ...flags]));
    await assert_canvas(page, ["--data", data, "--fit", "--fit-thickness", "1", "--lang", "en"], "the fit");
    assert.deepEqual((await program(page)).films.thickness, ["612"]);
    // The slider follows the fitted layer.
    assert.equal(await page.$eval("#films-thickness", (t) => t.textContent), "612 nm");

    // Its index too, from the start the stack had.
    await page.evaluate(() => Module._web_layer_thickness(1, 400));
    await page.click("#spectrum-index");
    assert.equal(await fit(page), export_fit([data, ...flags, "--fit-index", "1"]));
    await assert_canvas(page, ["--data", data, "--fit", "--fit-thickness", "1", "--fit-index", "1", "--lang", "en"],
                        "the fit with the index");

    // In Japanese, the report's lines and the message are said again.
    await page.click("#lang-ja");
    await settle(page);
    const report = await page.$eval("#spectrum-report", (r) => r.textContent);
    assert.match(report, /^膜厚 d = .* \(第 1 層\)\n屈折率 n = /);
    assert.match(await page.$eval("#data-message", (m) => m.textContent), /^スペクトルを読みました: 200 行、400〜798 nm、反射率 \(%\)。$/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("raw counts: refused until the dark, the reference and its medium are in, then drawn", async () => {
    const page = await open(browser, english);
    const sample = file("sample.txt", counts), dark_file = file("dark.txt", dark), ref_file = file("ref.txt", reference);
    await (await page.$("#data-file")).uploadFile(sample);
    assert.match(await message(page), /^Spectrum read: 200 rows, 400 to 798 nm, the detector's raw counts\.$/);
    assert.match(await spectrum_message(page), /raw counts: give the dark and the reference spectrum's files/);
    await assert_canvas(page, ["--lang", "en"], "no points");
    await (await page.$("#spectrum-dark")).uploadFile(dark_file);
    await (await page.$("#spectrum-reference")).uploadFile(ref_file);
    await page.waitForFunction(() => /"dark":true,"reference":true/.test(Module.UTF8ToString(Module._web_spectrum())));
    assert.match(await spectrum_message(page), /raw counts: give the dark/);
    // Keys typed in the films' fields are the fields', none the program's ("q" would end it).
    for (const [id, text] of [["#films-substrate", "quartz"], ["#spectrum-medium", "kryptonite"]]) {
      await page.$eval(id, (f) => { f.value = ""; });
      await page.type(id, text);
      assert.equal(await page.$eval(id, (f) => f.value), text, id);
    }
    await page.$eval("#films-substrate", (f) => { f.value = "1.52"; });
    await settle(page);
    assert.equal(await page.$eval("#ended", (e) => e.hidden), true);
    await page.$eval("#spectrum-medium", (f) => f.dispatchEvent(new Event("change")));
    assert.equal(await spectrum_message(page), "Enter the reference's medium as an index or a name of the films' media.");
    await page.$eval("#spectrum-medium", (f) => { f.value = "1.52"; f.dispatchEvent(new Event("change")); });
    await page.waitForFunction(() => /drawn/.test(document.getElementById("spectrum-message").textContent));
    const raw = ["--data", sample, "--dark", dark_file, "--reference", ref_file, "--reference-medium", "1.52"];
    await assert_canvas(page, [...raw, "--lang", "en"], "the counts made reflectance");
    const flags = ["--layers", "1.38:400", "--n2", "1.52", "--fit-thickness", "1"];
    assert.equal(await fit(page), export_fit([sample, "--dark", dark_file, "--reference", ref_file,
                                              "--reference-medium", "1.52", ...flags]));
    await assert_canvas(page, [...raw, "--fit", "--fit-thickness", "1", "--lang", "en"], "their fit");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a spectrum at fault in the page's words; a file of measurements afterwards as ever", async () => {
    const page = await open(browser, { url: page_url + link });
    const bad = "Wavelength (nm),Reflectance (%)\n400,7\n420,x\n440,7\n";
    const ja = await drop(page, "bad.csv", bad);
    assert.match(ja, /二つの数が必要です/);
    await page.click("#lang-en");
    await settle(page);
    assert.match(await page.$eval("#data-message", (m) => m.textContent), /expected two numbers, got/);
    // No header of either reader: the measurements' reader's words, as before.
    assert.doesNotMatch(await drop(page, "notes.txt", "hello\n"), /spectrum/i);
    // The fit without a spectrum is refused in the page's words.
    const lab = file("lab.csv", "angle,Rp\n10,0.0375\n20,0.0303\n30,0.0196\n40,0.0072\n50,0.0003\n60,0.0149\n70,0.0816\n");
    await pick(page, lab);
    assert.equal(await page.$eval("#data-message", (m) => m.textContent), "7 rows of measurements read.");
    assert.equal(await fitted(page), export_fit([lab]));
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});
