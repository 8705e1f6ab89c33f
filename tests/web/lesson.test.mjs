// The lesson's views and any two media on the page: the canvas is reflectance-export png --view
// for the same state, reached through the page's own controls (radio buttons, typed fields, the
// lists of named media, keys) and through links; the probe and the CSV give the view's values;
// a bad index is refused with a message and changes nothing; the keys of n and the direction go
// back to air and one medium.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, downloads, open, page_url, press, program, read_png, release_browser,
         run_export, same_csv, settle, use_browser } from "./support.mjs";

const axe_source = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

// reflectance-export png with these options, drawn once per run.
const drawn = new Map();
function export_view(args) {
  const key = JSON.stringify(args);
  if (!drawn.has(key)) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-lesson-"));
    try {
      run_export(["png", path.join(dir, "chart.png"), ...args]);
      drawn.set(key, read_png(fs.readFileSync(path.join(dir, "chart.png"))));
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
  return drawn.get(key);
}
async function assert_canvas(page, args, label) {
  const diff = compare(await canvas_pixels(page), export_view(args), 0);
  assert.equal(diff.max, 0, `${label}: ${diff.first}`);
}

const hash = (page) => page.evaluate(() => location.hash);
const text_of = (page, selector) => page.$eval(selector, (e) => e.textContent);

// Types each index into its field as a person would (all of the old text selected first; an
// empty text empties the field) and presses the media's Set button.
async function type_media(page, texts) {
  for (const [id, text] of [["#n1-field", texts[0]], ["#n2-field", texts[1]], ["#k2-field", texts[2]]]) {
    await page.click(id, { clickCount: 3 });
    await page.keyboard.press("Backspace");
    if (text) await page.keyboard.type(text);
  }
  await page.click('#media-form button[type="submit"]');
  await settle(page);
  return text_of(page, "#media-message");
}
async function pick_view(page, view) {
  await page.click(`#view-${view}`);
  await settle(page);
}

const views = ["R", "T", "amplitude", "phase"];
// Each media as typed on the page (silver by its Japanese name, which gives κ2) and as the
// export's options.
const media = [
  { typed: ["1", "1.5", ""], args: ["--n1", "1", "--n2", "1.5"], link: "n1=1&n2=1.5" },
  { typed: ["1.5", "1", "0"], args: ["--n1", "1.5", "--n2", "1"], link: "n1=1.5&n2=1" },
  { typed: ["1", "銀", "0"], args: ["--n1", "1", "--n2", "silver"], link: "n1=1&n2=0.056&k2=4.276" },
];

describe("views and media", () => {
  test("each view of air and glass both ways and of silver is the export's, through the controls", async () => {
    const page = await open(browser);
    for (const m of media) {
      assert.equal(await type_media(page, m.typed), "設定しました。");
      for (const view of views) {
        await pick_view(page, view);
        await assert_canvas(page, ["--view", view, ...m.args], `${view} ${m.args.join(" ")}`);
        assert.equal(await hash(page), `#${view === "R" ? "" : `view=${view}&`}${m.link}`);
      }
    }
    // The fields show the media as numbers.
    assert.deepEqual(await page.$$eval(".index", (fields) => fields.map((f) => f.value)), ["1", "0.056", "4.276"]);
    // The view is picked by the keyboard too.
    await page.focus("#view-amplitude");
    await press(page, " ");
    assert.equal((await program(page)).view, "amplitude");
    await assert_canvas(page, ["--view", "amplitude", "--n1", "1", "--n2", "silver"], "amplitude by the keyboard");
    // Silver's angles: no Brewster's or critical angle, its principal angle.
    const angles = run_export(["angles", "--n1", "1", "--n2", "silver"]).toString();
    assert.match(angles, new RegExp(`principal angle \\(least Rp\\): ${await text_of(page, "#principal")} deg`));
    assert.equal(await page.$eval("dd.principal", (d) => d.hidden), false);
    assert.equal(await page.$eval("dd.brewster", (d) => d.hidden), true);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the probe and the CSV give the view's values; bad indices and the keys", async () => {
    const page = await open(browser, { language: "en-GB" });
    const files = await downloads(page);
    const args = ["--n1", "1.5", "--n2", "1"];
    await type_media(page, ["1.5", "1", ""]);
    for (const view of views) {
      await pick_view(page, view);
      // 45 degrees at first, then 0.3 more for each view by the slider's keys: past the
      // critical angle.
      await page.focus("#probe-angle");
      await press(page, "ArrowRight", 3);
      const angle = await page.$eval("#probe-angle", (s) => s.value);
      const row = run_export(["csv", "--view", view, "--at", angle, ...args]).toString().trim().split("\n")[1]
        .split(",").slice(1).map(Number);
      const decimals = view === "amplitude" ? 4 : 2, scale = view === "R" || view === "T" ? 100 : 1;
      const expected = [Number(angle).toFixed(1), ...row.map((v) => (scale * v).toFixed(decimals))];
      const shown = (await text_of(page, "#probe")).replace(/− /g, "-").match(/-?\d+\.\d+/g);
      assert.deepEqual(shown, expected, `${view}: ${await text_of(page, "#probe")}`);
      await page.focus("#n1-field");  // the probe's line goes

      await page.click("#save-csv");
      const name = `reflectance${view === "R" ? "" : "-" + view}-n1_1.5-n2_1.csv`;
      // The browser's C library rounds sines and arc tangents in other last bits than the
      // native one, and the phases carry that into numbers above 1.
      same_csv((await files.fetch(name)).toString(),
               run_export(["csv", "--view", view, ...args]).toString(), view, 1e-12);
    }
    // Values of another view are not left beside the chart.
    await pick_view(page, "T");
    assert.equal(await text_of(page, "#probe"), "");
    await pick_view(page, "phase");
    // The chart's download is the view's chart, without the probe's line.
    await page.focus("#probe-angle");
    await page.click("#save-png");
    const saved = read_png(await files.fetch("reflectance-phase-n1_1.5-n2_1.png"));
    assert.equal(compare(saved, export_view(["--view", "phase", ...args, "--lang", "en"]), 0).max, 0, "PNG download");
    await page.focus("#n1-field");
    // A bad index: a message for it, and nothing changes.
    const before = await program(page);
    for (const [typed, message] of [
      [["1.5", "1", "21"], /κ2: enter a number from 0 to 20/],
      [["1.5", "0.5", ""], /n2: enter a number from 0.01 to 10 \(1 to 5 when κ2 is 0\)/],
      [["1.5", "1", "-1"], /κ2: enter a number from 0 to 20/],
      [["water", "6", ""], /n2:/],
      [["1.23456", "1", ""], /n1:/]]) {
      assert.match(await type_media(page, typed), message, typed.join(" "));
      assert.deepEqual(await program(page), before, typed.join(" "));
    }
    assert.equal(await page.$eval("#n2-field", (f) => f.getAttribute("aria-invalid")), "false");
    // The audit of the page's own suite, in this state: other media, a view, a refusal.
    await page.addScriptTag({ content: axe_source });
    assert.deepEqual(await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ["violations"] }))
      .violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`)), []);
    await assert_canvas(page, ["--view", "phase", ...args, "--lang", "en"], "after the refusals");
    // A key of n goes back to air and one medium at the keys' n and direction, in the same view:
    // glass into air was n 1.50 in direction 2, silver leaves them.
    await type_media(page, ["1", "silver", ""]);
    await page.focus("#save-csv");
    await press(page, "ArrowUp");
    assert.equal(await hash(page), "#view=phase&n=1.51&dir=2");
    await assert_canvas(page, ["--view", "phase", "--n", "1.51", "--direction", "2", "--lang", "en"],
                        "ArrowUp from other media");
    await type_media(page, ["1", "gold", ""]);
    await page.click("#direction-1");
    await settle(page);
    await assert_canvas(page, ["--view", "phase", "--n", "1.51", "--lang", "en"], "direction 1's button");
    await pick_view(page, "R");
    await assert_canvas(page, ["--n", "1.51", "--lang", "en"], "back to the window's chart");
    assert.equal(await hash(page), "#n=1.51&dir=1");
    files.done();
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The directions are those of the keys' pair of air and one medium: other media have none,
  // and neither button may look or be announced as pressed while they are shown.
  test("neither direction is pressed while other media are shown, and the right one after", async () => {
    const page = await open(browser);
    const directions = () => page.evaluate(() => ["direction-1", "direction-2"].map((id) => {
      const b = document.getElementById(id), style = getComputedStyle(b);
      return { pressed: b.getAttribute("aria-pressed"), look: `${style.backgroundColor} ${style.color}` };
    }));
    const [pressed, unpressed] = (await directions()).map((d) => d.look);
    assert.notEqual(pressed, unpressed);
    for (const [typed, back, pressed_id] of [[["1", "銀", ""], "#direction-2", 1],
                                             [["1.5", "1.33", ""], "#direction-1", 0],
                                             [["1", "2", "0.5"], "#direction-1", 0]]) {
      assert.equal(await type_media(page, typed), "設定しました。", typed.join(" "));
      const shown = await directions();
      assert.deepEqual(shown, [{ pressed: "false", look: unpressed }, { pressed: "false", look: unpressed }],
                       typed.join(" "));
      await page.click(back);
      await settle(page);
      const after = await directions();
      assert.deepEqual(after.map((d) => d.pressed), pressed_id ? ["false", "true"] : ["true", "false"], back);
      assert.equal(after[pressed_id].look, pressed, back);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the fields take the media as links and the command line do; a refused name lists the names", async () => {
    const page = await open(browser);
    for (const [typed, args] of [
      [["水", "Gold ", "0"], ["--n1", "water", "--n2", "gold"]],
      [["１．５", " 1", ""], ["--n1", "1.5", "--n2", "1"]],
      [["Crown-Glass", "ａｌｕｍｉｎｕｍ", "3"], ["--n1", "crown-glass", "--n2", "aluminium"]]]) {
      assert.equal(await type_media(page, typed), "設定しました。", typed.join(" "));
      await assert_canvas(page, args, typed.join(" "));
    }
    const before = await program(page);
    const clear = "水 water、クラウンガラス crown-glass、溶融石英 fused-silica、サファイア sapphire、ダイヤモンド diamond";
    assert.match(await type_media(page, ["錫", "1", ""]), new RegExp(`^n1 .*\\(${clear}\\)`));
    assert.match(await type_media(page, ["1", "錫", ""]), new RegExp(`^n2 .*\\(${clear}、アルミニウム aluminium、銀 silver、金 gold\\)`));
    assert.deepEqual(await program(page), before);
    // In the other language, the same refusal in its words and names.
    await page.click("#lang-en");
    await settle(page);
    assert.match(await text_of(page, "#media-message"),
                 /^n2: .*name: water, crown-glass, fused-silica, sapphire, diamond, aluminium, silver, gold\.$/);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("links open a view and media; one that cannot be read opens the start", async () => {
    for (const [fragment, args, rest] of [
      ["#view=phase&n1=crown-glass&n2=gold&marks=1&lang=en",
       ["--view", "phase", "--n1", "crown-glass", "--n2", "gold", "--marks", "--lang", "en"],
       "#view=phase&n1=1.5151&n2=0.1834&k2=3.4332&marks=1&lang=en"],
      ["#n=1.5&dir=2&view=amplitude", ["--view", "amplitude", "--n", "1.5", "--direction", "2"],
       "#view=amplitude&n=1.50&dir=2"]]) {
      const page = await open(browser, { url: page_url + fragment });
      await settle(page);
      await assert_canvas(page, args, fragment);
      assert.equal(await hash(page), rest);
      assert.equal(await text_of(page, "#link-message"), "");
      assert.deepEqual(page.errors, []);
      await page.close();
    }
    for (const fragment of ["#n=1.50&n1=1.2&view=T", "#view=T&n2=silver&k2=1", "#n1=&n2=1.5"]) {
      const page = await open(browser, { url: page_url + fragment });
      await settle(page);
      const now = await program(page);
      assert.deepEqual([now.view, now.media, now.n, now.direction], ["R", false, "1.33", 1], fragment);
      assert.match(await text_of(page, "#link-message"), /読めない/, fragment);
      await page.close();
    }
  });
});

