// The stack of thin films on the page: each preset, a stack typed into the layers' rows, the
// slider's thickness and a link all draw reflectance-export png of the same options, exactly;
// the link keeps the stack within 300 bytes; the colours are those of reflectance-export angles;
// the page without films is today's, its state without them.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, open, page_url, program, read_png, release_browser, run_export, settle,
         use_browser } from "./support.mjs";

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

// The presets as the page's bridge gives them (its menu's value, the key of its name and the
// texts of its fields: light, layers, substrate, back, wavelength, angle, view, vary, largest
// thickness), from the page opened.
async function presets_of(page) {
  return page.evaluate(() => JSON.parse(Module.UTF8ToString(Module._web_films_presets())));
}
function expanded(layers) {
  return layers.replace(/\(([^()]*)\)x(\d+)/g, (whole, group, times) => Array(+times).fill(group).join(","));
}
function options_of(p) {
  const [light, layers, substrate, back, wavelength, angle, view, vary, max] = p;
  const spectrum = view.startsWith("spectrum"), thickness = view.startsWith("thickness");
  const args = ["--n1", light || "1"];
  const add = (option, value) => { if (value) args.push(option, value); };
  add("--layers", expanded(layers));
  add("--n2", substrate);
  add("--back", back);
  if (!spectrum) add("--wavelength", wavelength);
  if (spectrum || thickness) add("--angle", angle);
  add("--view", view);
  if (thickness) { add("--vary", vary); add("--max-thickness", max); }
  return args;
}
function export_films(args) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-films-"));
  try {
    run_export(["png", path.join(dir, "chart.png"), ...args]);
    return read_png(fs.readFileSync(path.join(dir, "chart.png")));
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
async function assert_canvas(page, args, label) {
  await settle(page);
  const diff = compare(await canvas_pixels(page), export_films(args), 0);
  assert.equal(diff.max, 0, `${label}: ${diff.first}`);
}
async function pick_preset(page, name) {
  if (await page.$eval("#films", (d) => d.hidden)) await page.click("#films-open");
  await page.select("#films-preset", name);
  await settle(page);
}

describe("thin films", () => {
  test("each preset draws the export's chart, exactly, and its link stays short", async () => {
    const page = await open(browser);
    const presets = await presets_of(page);
    // The menu offers every preset, in the bridge's order, each by its name in the page's language.
    const menu = await page.$$eval("#films-preset option", (os) => os.map((o) => [o.value, o.dataset.text, o.textContent]));
    assert.deepEqual(menu.slice(1).map((o) => o.slice(0, 2)), Object.entries(presets).map(([k, p]) => [k, p.name]));
    for (const [value, , label] of menu) assert.notEqual(label, "", value);
    for (const [name, { texts: p }] of Object.entries(presets)) {
      await pick_preset(page, name);
      await assert_canvas(page, options_of(p), name);
      const hash = await page.evaluate(() => location.hash);
      assert.ok(hash.length - 1 <= 300, `${name}: ${hash}`);
      assert.equal((await program(page)).films.view, p[6], name);
      assert.deepEqual(await page.$$eval("#films-form [id^=films-]:is(input, select)", (fs) => fs.map((f) => f.value)),
                       p.filter((v, k) => k !== 1), `${name}: its fields`);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the layers' rows: add, reorder and remove, then show", async () => {
    const page = await open(browser);
    await pick_preset(page, "coating");
    await page.click("#films-add");
    await page.$eval("#films-layers li:last-child .films-medium", (f) => { f.value = "TiO2"; });
    await page.$eval("#films-layers li:last-child .films-nm", (f) => { f.value = "60"; });
    await page.click("#films-layers li:last-child .films-up");
    await page.click("#films-form button[type=submit]");
    await assert_canvas(page, ["--layers", "TiO2:60,MgF2:99.6", "--n2", "crown-glass", "--view", "spectrum"],
                        "two layers");
    await page.click("#films-layers li:first-child .films-remove");
    await page.click("#films-form button[type=submit]");
    await assert_canvas(page, ["--layers", "MgF2:99.6", "--n2", "crown-glass", "--view", "spectrum"], "removed");
    // A layer the export refuses is refused in the page's language, then in the one picked, and
    // the chart stays.
    await page.$eval("#films-layers li .films-nm", (f) => { f.value = "-3"; });
    await page.click("#films-form button[type=submit]");
    assert.equal(await page.$eval("#films-message", (m) => m.textContent),
                 "表示できません: 層 1 の厚さは 0〜100000 nm の数 (小数第4位まで) で入力してください (入力: 「-3」)。");
    await assert_canvas(page, ["--layers", "MgF2:99.6", "--n2", "crown-glass", "--view", "spectrum"], "refused");
    await page.click("#lang-en");
    assert.equal(await page.$eval("#films-message", (m) => m.textContent),
                 "Cannot show it: Layer 1: enter a thickness from 0 to 100000 nm with at most four decimals (not “-3”).");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // "q" typed into a field ended the program: the keys of the films' fields are the fields'.
  test("keys typed in the films' fields stay there", async () => {
    const page = await open(browser);
    await page.click("#films-open");
    for (const [id, text] of [["#films-substrate", "quartz"], ["#films-light", "q1"], ["#films-wavelength", "550"]]) {
      await page.type(id, text);
      assert.equal(await page.$eval(id, (f) => f.value), text, id);
    }
    await settle(page);
    assert.equal(await page.$eval("#ended", (e) => e.hidden), true);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the slider's thickness redraws the chart as it moves", async () => {
    const page = await open(browser);
    await pick_preset(page, "soap");
    await page.focus("#films-slider");  // as when dragged, or moved by its keys
    for (const nm of ["120", "455.5"]) {
      await page.$eval("#films-slider", (s, v) => {
        s.value = v;
        s.dispatchEvent(new Event("input", { bubbles: true }));
      }, nm);
      await assert_canvas(page, ["--layers", "water:" + nm, "--n2", "1", "--view", "spectrum"], nm);
      assert.equal(await page.$eval("#films-layers .films-nm", (f) => f.value), nm, "the row follows");
    }
    // Shown again from the rows, the stack keeps the slider's thickness.
    await page.click("#films-form button[type=submit]");
    await assert_canvas(page, ["--layers", "water:455.5", "--n2", "1", "--view", "spectrum"], "from the rows");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the probe reads the spectrum's values at a wavelength, as csv --at gives them", async () => {
    const page = await open(browser, { language: "en-GB" });
    await pick_preset(page, "coating");
    await page.$eval("#probe-angle", (s) => {
      s.value = "500";
      s.dispatchEvent(new Event("input", { bubbles: true }));
    });
    const row = String(run_export(["csv", "--layers", "MgF2:99.6", "--n2", "crown-glass", "--view", "spectrum",
                                   "--at", "500"])).split("\n")[1].split(",").map(Number);
    const pct = (v) => (100 * v).toFixed(2);
    assert.equal(await page.$eval("#probe", (o) => o.textContent),
                 `500.0 nm: Rs ${pct(row[1])} %, Rp ${pct(row[2])} %, R ${pct(row[3])} %`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a pointer over a spectrum or the fringes draws the probe's line at its column, over the export's chart", async () => {
    const page = await open(browser);
    const presets = await presets_of(page);
    const amber = 0xffbf00;
    // x over the plot of 540 pixels from 135: the value the page picks there, in tenths, and the
    // column the chart puts it in.
    for (const [name, x, value] of [["coating", 300, 502.2], ["coating", 405, 580], ["frustrated", 300, 305.6]]) {
      await pick_preset(page, name);
      await page.$eval("#chart", (c) => c.scrollIntoView());
      const box = await (await page.$("#chart")).boundingBox();
      await page.mouse.move(box.x + x * box.width / 800, box.y + 300 * box.height / 600);
      await settle(page);
      const shown = await page.$eval("#probe", (o) => o.textContent);
      assert.equal(+await page.$eval("#probe-angle", (s) => s.value), value, name);
      assert.ok(shown.startsWith(`${value.toFixed(1)} nm`), `${name}: ${shown}`);
      const chart = await canvas_pixels(page), plain = export_films(options_of(presets[name].texts));
      const changed = new Set(), line = [];
      for (let p = 0; p < 800 * 600; ++p) {
        const px = chart.rgba.readUIntBE(p * 4, 3);
        if (px !== plain.rgba.readUIntBE(p * 4, 3)) changed.add(p % 800);
        if (p % 800 === x && px === amber) line.push(Math.floor(p / 800));
      }
      assert.deepEqual([...changed], [x], `${name} at ${x}`);
      assert.deepEqual([line[0], line.length], [70, 501], `${name}: from the plot's top edge to its bottom`);
      // Off the plot the line goes, and the chart is the export's again.
      await page.mouse.move(box.x + 50 * box.width / 800, box.y + 300 * box.height / 600);
      await settle(page);
      assert.equal(compare(await canvas_pixels(page), plain, 0).max, 0, name);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("dragging on the ray picture beside a spectrum sets the stack's angle of incidence", async () => {
    const page = await open(browser, { width: 1920, height: 1080 });
    const presets = await presets_of(page);
    await pick_preset(page, "coating");
    await page.click("#rays-button");
    await settle(page);
    const slider = await page.$eval("#probe-angle", (s) => s.value);
    const box = await (await page.$("#rays")).boundingBox();
    const at = (x, y) => [box.x + x * box.width / 800, box.y + y * box.height / 600];
    // The angle of a point of the picture from its point of incidence (400, 330), in tenths.
    const angle_at = (x, y) => Math.round(Math.atan2(Math.abs(x - 400), 330 - y) * 1800 / Math.PI) / 10;
    const points = [[300, 230], [150, 280], [600, 60]];
    await page.mouse.move(...at(...points[0]));
    await page.mouse.down();
    for (const [k, [x, y]] of points.entries()) {
      if (k > 0) await page.mouse.move(...at(x, y));
      await settle(page);
      const angle = String(angle_at(x, y));
      assert.equal(await page.$eval("#films-angle", (f) => f.value), angle);
      assert.equal((await program(page)).films.angle, angle);
      const texts = [...presets.coating.texts];
      texts[5] = angle;
      const chart = compare(await canvas_pixels(page), export_films(options_of(texts)), 0);
      assert.equal(chart.max, 0, `chart at ${angle}: ${chart.first}`);
      const url = await page.evaluate(() => document.getElementById("rays").toDataURL("image/png"));
      const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-films-"));
      try {
        run_export(["png", path.join(dir, "rays.png"), "--view", "rays", "--angle", angle, "--layers", "MgF2:99.6",
                    "--n2", "crown-glass", "--wavelength", "550"]);
        const diff = compare(read_png(Buffer.from(url.slice(url.indexOf(",") + 1), "base64")),
                             read_png(fs.readFileSync(path.join(dir, "rays.png"))), 0);
        assert.equal(diff.max, 0, `picture at ${angle}: ${diff.first}`);
      } finally {
        fs.rmSync(dir, { recursive: true, force: true });
      }
    }
    await page.mouse.up();
    await settle(page);
    // The probe's wavelength is not the picture's to move; the link keeps the angle.
    assert.equal(await page.$eval("#probe-angle", (s) => s.value), slider);
    const last = String(angle_at(...points.at(-1)));
    await page.waitForFunction((d) => location.hash.includes(`&deg=${d}&`), { timeout: 5000 }, last);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a link opens the stack, and the page writes the same link", async () => {
    const fragment = "layers=(TiO2:51.9,SiO2:94.3)x10&n2=crown-glass&wl=550&view=spectrum";
    const page = await open(browser, { url: page_url + "#" + fragment });
    await assert_canvas(page, options_of((await presets_of(page)).bragg.texts), "bragg");
    assert.equal(await page.evaluate(() => location.hash), "#" + fragment);
    assert.equal(await page.$eval("#link-message", (m) => m.textContent), "");
    await page.close();
  });

  // A named layer with a factor on its index, as the fit of its index leaves it.
  test("a link and a row take a named layer's factor, NAME*F, as --layers does", async () => {
    const fragment = "layers=MgF2*1.000122:611.9547&n2=crown-glass&back=1&view=spectrum";
    const page = await open(browser, { url: page_url + "#" + fragment });
    const args = ["--layers", "MgF2*1.000122:611.9547", "--n2", "crown-glass", "--back", "1", "--view", "spectrum"];
    await assert_canvas(page, args, "link");
    assert.equal(await page.evaluate(() => location.hash), "#" + fragment);
    assert.equal(await page.$eval("#link-message", (m) => m.textContent), "");
    assert.equal(await page.$eval("#films-layers li .films-medium", (f) => f.value), "MgF2*1.000122");
    if (await page.$eval("#films", (d) => d.hidden)) await page.click("#films-open");
    await page.$eval("#films-layers li .films-medium", (f) => { f.value = "MgF2*0.9"; });
    await page.click("#films-form button[type=submit]");
    await assert_canvas(page, ["--layers", "MgF2*0.9:611.9547", ...args.slice(2)], "row");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("a link of films with the ray picture draws the stack at the link's angle and keeps it", async () => {
    const fragment = "layers=MgF2:99.6&n2=crown-glass&wl=550&view=spectrum&rays=1&angle=30.5&pol=p";
    const page = await open(browser, { url: page_url + "#" + fragment });
    await page.waitForFunction(() => window.reflectanceRaysFrames >= 1);
    await settle(page);
    const url = await page.evaluate(() => document.getElementById("rays").toDataURL("image/png"));
    const rays = read_png(Buffer.from(url.slice(url.indexOf(",") + 1), "base64"));
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-films-"));
    try {
      run_export(["png", path.join(dir, "rays.png"), "--view", "rays", "--angle", "30.5", "--polarisation", "p",
                  "--layers", "MgF2:99.6", "--n2", "crown-glass", "--wavelength", "550"]);
      const diff = compare(rays, read_png(fs.readFileSync(path.join(dir, "rays.png"))), 0);
      assert.equal(diff.max, 0, diff.first);
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
    await page.waitForFunction((h) => location.hash === h, { timeout: 5000 }, "#" + fragment);
    assert.equal(await page.$eval("#link-message", (m) => m.textContent), "");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the colours are the export's, and the text alternative says the stack", async () => {
    const page = await open(browser, { language: "en-GB" });
    await pick_preset(page, "coating");
    const lines = String(run_export(["angles", "--layers", "MgF2:99.6", "--n2", "crown-glass",
                                     "--wavelength", "550", "--angle", "0"]));
    const reflected = /reflected colour: (#[0-9a-f]{6})/.exec(lines)[1];
    assert.equal(await page.$eval("#films-reflected-text", (o) => o.textContent), reflected);
    const label = await page.$eval("#chart", (c) => c.getAttribute("aria-label"));
    assert.match(label, /MgF2 99\.6 nm/);
    assert.ok(label.includes(reflected), label);
    await page.click("#films-off");
    await settle(page);
    assert.equal((await program(page)).films, undefined);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The QR dialog from this computer, with the site's address typed in: a preset's link is a
  // code; a stack of 150 layers, none repeated, is too long for one.
  test("the QR dialog makes a preset's link a code and says a long stack's is too long", async () => {
    const layers = Array.from({ length: 150 }, (v, k) => `1.5+0.0001i:${1000 + k}.5`).join(",");
    for (const [fragment, said] of [["layers=(TiO2:51.9,SiO2:94.3)x10&n2=crown-glass&wl=550&view=spectrum", ""],
                                    [`layers=${layers}&n2=1.52&view=spectrum`, "The address is too long for a QR code."]]) {
      const page = await open(browser, { url: page_url + "#" + fragment, language: "en-GB" });
      assert.equal((await program(page)).films.count, fragment.startsWith("layers=(") ? 20 : 150);
      await page.click("#show-qr");
      await page.waitForFunction(() => document.getElementById("qr").open);
      await page.type("#qr-site", "https://school.example/");
      await page.keyboard.press("Enter");
      assert.equal(await page.$eval("#qr-message", (p) => p.textContent), said, fragment.slice(0, 40));
      assert.equal(await page.$eval("#qr-code", (c) => c.hidden), said !== "");
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });
});
