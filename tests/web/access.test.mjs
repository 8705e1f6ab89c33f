// For every student: an accessibility audit (axe-core, run in the page) finds nothing in any of
// the page's states; the chart's text alternative follows what it shows; changes are said once
// the input rests; every control is reached by keyboard with a visible focus, never the chart.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_png, open, press, release_browser, settle,
         use_browser } from "./support.mjs";

const axe_source = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

let browser, dir;
before(async () => {
  browser = await use_browser();
  dir = fs.mkdtempSync(path.join(os.tmpdir(), "reflectance-access-"));
});
after(async () => {
  await release_browser(browser);
  fs.rmSync(dir, { recursive: true, force: true });
});

const lab = "angle;Rs%;Rp%\n10;4,3;3,7\n30;5,9;2,2\n50;10,7;0,1\n60;17,6;0,4\n80;55,2;25,0\n";

async function violations(page) {
  await settle(page);
  if (!(await page.evaluate(() => "axe" in window))) await page.addScriptTag({ content: axe_source });
  return page.evaluate(async () => (await window.axe.run(document, { resultTypes: ["violations"] })).violations
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
}

async function load_lab(page) {
  const file = path.join(dir, "lab.csv");
  fs.writeFileSync(file, lab);
  await (await page.$("#data-file")).uploadFile(file);
  await page.waitForFunction(() => {
    const fit = document.getElementById("fit");
    return !fit.hidden && !fit.hasAttribute("aria-busy") && fit.textContent !== "";
  });
}

const label = (page) => page.$eval("#chart", (c) => c.getAttribute("aria-label"));

describe("accessibility", () => {
  test("the audit finds no violation in any state of the page, in either language", async () => {
    const states = {
      "at the start": async () => {},
      "probe, measurements, marks, a bad n": async (page) => {
        await load_lab(page);
        await page.click("#marks");
        await page.focus("#probe-angle");
        await press(page, "ArrowRight", 3);
        await page.type("#n-field", "9");
        await page.keyboard.press("Enter");
      },
      "scaled to the screen": async (page) => { await page.click("#scale"); },
      "full screen": async (page) => {
        await page.click("#fullscreen");
        await page.waitForFunction(() => document.fullscreenElement);
      },
      "ended": async (page) => { await press(page, "q"); },
      "the link's QR code, a bad address of the site typed": async (page) => {
        await page.click("#show-qr");
        await page.type("#qr-site", "school.example");
        await page.keyboard.press("Enter");
      },
      "the link's QR code at the site's address": async (page) => {
        await page.click("#show-qr");
        await page.type("#qr-site", "https://school.example/physics/");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => !document.getElementById("qr-code").hidden);
      },
    };
    for (const [language, width, height, scale] of [["ja-JP", 1280, 1024, 1], ["en-GB", 390, 844, 3]])
      for (const [name, reach] of Object.entries(states)) {
        const page = await open(browser, { language, width, height, scale });
        await reach(page);
        assert.deepEqual(await violations(page), [], `${language} ${width}x${height}: ${name}`);
        assert.deepEqual(page.errors, []);
        await page.close();
      }
  });

  test("the chart's text alternative follows the state, the probe, the fit and the marks", async () => {
    const page = await open(browser, { language: "en-US" });
    await settle(page);
    assert.match(await label(page), /^Chart of the reflectance .* n = 1\.33, direction 1 \(air → medium\)\. Reflectance at normal incidence 2\.01 %, Brewster's angle 53\.06°\.$/);
    await press(page, "2");
    assert.match(await label(page), /direction 2 \(medium → air\).*critical angle 48\.75°\.$/);
    await page.focus("#probe-angle");
    await settle(page);
    const probe = await page.$eval("#probe", (o) => o.textContent);
    assert.ok((await label(page)).endsWith(` Picked angle ${probe}.`));
    assert.equal(await page.$eval("#probe-angle", (s) => s.getAttribute("aria-valuetext")), probe);
    await load_lab(page);
    assert.match(await label(page), /Fit of the measurements: n = 1\.\d+ (± 0\.\d+|\+0\.\d+ −0\.\d+) from 10 values \(rms residual [\d.]+\)\.$/);
    await page.click("#marks");
    await settle(page);
    assert.ok((await label(page)).endsWith(" Teaching marks shown."));
    await page.click("#lang-ja");
    await settle(page);
    assert.match(await label(page), /^入射角に対する光の反射率のグラフ.*n = 1\.33、方向 2 \(物質中→空中\)。.*臨界角 48\.75°。.*目盛りと補助線を表示中。$/);
    await page.close();
  });

  // The rest time is the test's: the page's timers of a second or more wait until it calls
  // rest(), so that the key presses count as one burst however slowly the machine delivers them.
  const held_timers = () => {
    const set = window.setTimeout, clear = window.clearTimeout, held = new Map();
    let last = 0;
    window.setTimeout = (f, ms, ...args) => {
      if (!(ms >= 1000) || typeof f !== "function") return set(f, ms, ...args);
      held.set(`held ${++last}`, () => f(...args));
      return `held ${last}`;
    };
    window.clearTimeout = (id) => { if (!held.delete(id)) clear(id); };
    window.rest = () => {
      const due = [...held.values()];
      held.clear();
      due.forEach((f) => f());
      return due.length;
    };
  };

  test("a change is said once the keys rest, not at every step of a held key", async () => {
    const page = await open(browser, { script: held_timers });
    await page.evaluate(() => {
      window.said = [];
      new MutationObserver(() => window.said.push(document.getElementById("announce").textContent))
        .observe(document.getElementById("announce"), { childList: true, characterData: true, subtree: true });
      window.rest();  // the state the page opened with, which goes unsaid
    });
    await page.keyboard.down("ArrowUp");
    for (let k = 0; k < 19; ++k) await page.keyboard.down("ArrowUp");
    await page.keyboard.up("ArrowUp");
    await settle(page);
    // Nothing said while the keys have not rested, then one state, that of the last step.
    assert.deepEqual(await page.evaluate(() => window.said), []);
    assert.equal(await page.evaluate(() => window.rest()), 1);
    await page.click("#direction-2");
    await settle(page);
    assert.equal(await page.evaluate(() => window.rest()), 1);
    await settle(page);
    assert.deepEqual(await page.evaluate(() => window.said), [
      "n = 1.53、方向 1 (空中→物質中)。垂直入射の反射率 4.39 %、ブリュースター角 56.83°。",
      "n = 1.53、方向 2 (物質中→空中)。垂直入射の反射率 4.39 %、ブリュースター角 33.17°、臨界角 40.81°。"]);
    assert.equal(await page.$eval("#announce", (p) => p.getAttribute("role")), "status");
    await page.close();
  });

  test("Tab reaches every control with a visible focus, and never the chart", async () => {
    const page = await open(browser);
    const reached = [];
    for (let k = 0; k < 40; ++k) {
      await page.keyboard.press("Tab");
      const focus = await page.evaluate(() => {
        const e = document.activeElement, style = getComputedStyle(e);
        return { id: e.id || e.tagName, outline: `${style.outlineStyle} ${style.outlineWidth}` };
      });
      if (reached.length && focus.id === reached[0]) break;
      reached.push(focus.id);
      if (focus.id !== "BODY") assert.equal(focus.outline, "solid 3px", focus.id);
    }
    const controls = await page.evaluate(() => [...document.querySelectorAll("button, input")]
      .filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.tagName));
    assert.deepEqual(reached.filter((id) => id !== "BODY"), controls);
    // A click on the chart focuses nothing on it, and its pixels stay the chart's.
    const box = await (await page.$("#chart")).boundingBox();
    await page.mouse.click(box.x + 20, box.y + 20);
    assert.notEqual(await page.evaluate(() => document.activeElement.id), "chart");
    await settle(page);
    assert.equal(compare(await canvas_pixels(page), export_png("1.33", 1), 0).max, 0);
    await page.close();
  });
});
