// The page's language: Japanese for a browser that prefers Japanese, English for any other; a
// switch on the page, remembered for the next visit; the link's lang; the chart's captions
// following the page.
import assert from "node:assert/strict";
import fs from "node:fs";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_png, open, page_file, page_url, press, release_browser, settle, state,
         use_browser } from "./support.mjs";

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

const ja = { lang: "ja", title: "光の反射率 (Fresnelの式)", key: "屈折率 n を 0.01 増やす", colour: /^青: s 偏光/ };
const en = { lang: "en", title: "Reflectance of light (Fresnel's equations)",
             key: "raise the index of refraction n by 0.01", colour: /^blue: s-polarised/ };

async function shown(page) {
  return page.evaluate(() => ({
    lang: document.documentElement.lang,
    title: document.title,
    heading: document.querySelector("h1").textContent,
    key: document.querySelector("#keys li span").textContent,
    colour: document.querySelector("#colour-key li").textContent.trim(),
    pressed: ["lang-ja", "lang-en"].filter((id) => document.getElementById(id).getAttribute("aria-pressed") === "true"),
  }));
}

function assert_language(got, want, label) {
  assert.deepEqual([got.lang, got.title, got.heading, got.key, got.pressed],
                   [want.lang, want.title, want.title, want.key, [`lang-${want.lang}`]], label);
  assert.match(got.colour, want.colour, label);
}

// The chart is exactly the native one in the page's language.
async function assert_captions(page, want, n = "1.33", direction = 1) {
  const diff = compare(await canvas_pixels(page), export_png(n, direction, ["--lang", want.lang]), 0);
  assert.equal(diff.max, 0, `${want.lang}: ${diff.first}`);
}

describe("language", () => {
  test("Japanese for a browser that prefers it, English for any other", async () => {
    for (const [language, want] of [["ja-JP", ja], ["ja", ja], ["en-US", en], ["de-DE", en], ["zh-CN", en],
                                    ["fr", en]]) {
      const page = await open(browser, { language });
      await settle(page);
      assert_language(await shown(page), want, language);
      await assert_captions(page, want);
      assert.deepEqual(page.errors, [], language);
      await page.close();
    }
  });

  test("the switch changes everything at once, is remembered, and goes into the link", async () => {
    // The choice is kept in the browser's storage: the first page is a first visit, the later
    // ones, opened in the same context, find what it kept.
    const context = browser.defaultBrowserContext();
    let page = await open(browser, { language: "de-DE" });
    await press(page, "ArrowUp", 17);
    await press(page, "2");
    await page.focus("#probe-angle");
    await settle(page);
    const probe_en = await page.$eval("#probe", (o) => o.textContent);
    await page.click("#lang-ja");
    await settle(page);
    assert_language(await shown(page), ja, "after the switch");
    await page.$eval("#probe-angle", (s) => s.blur());
    await settle(page);
    await assert_captions(page, ja, "1.50", 2);
    assert.match((await state(page)).direction, /物質中→空中/);
    assert.equal(await page.$eval("#probe", (o) => o.textContent), probe_en, "the probe's values stay");
    assert.equal(await page.evaluate(() => location.hash), "#n=1.50&dir=2&lang=ja");
    await page.close();

    // The next visit, without a link, in the language picked.
    page = await open(context, { language: "de-DE" });
    await settle(page);
    assert_language(await shown(page), ja, "the next visit");
    assert.equal(await page.evaluate(() => location.hash), "");
    await page.close();

    // A link's language wins, for that page only; switching back by keyboard.
    page = await open(context, { language: "ja-JP", url: page_url + "#n=1.50&lang=en" });
    await settle(page);
    assert_language(await shown(page), en, "the link");
    await assert_captions(page, en, "1.50");
    await page.focus("#lang-ja");
    await page.keyboard.press("Enter");
    await settle(page);
    assert_language(await shown(page), ja, "Enter on 日本語");
    await assert_captions(page, ja, "1.50");
    await page.click("#lang-en");
    await settle(page);
    assert.equal(await page.evaluate(() => location.hash), "#n=1.50&dir=1&lang=en");
    assert.deepEqual(page.errors, []);
    await page.close();
    page = await open(context, { language: "ja-JP" });
    assert_language(await shown(page), en, "the last pick is kept");
    await page.close();
  });

  // The chart's own value axis names each view (src/chart/lesson.cpp); its button and the text
  // read out say the same words, and the page names each angle one way.
  test("each view's button and description use the chart's words for its quantity", async () => {
    const page = await open(browser, { language: "ja-JP" });
    for (const [view, words] of [["R", "反射率 R"], ["T", "透過率 T"], ["amplitude", "振幅反射係数 r"],
                                 ["phase", "位相"]]) {
      await page.click(`#view-${view}`);
      await settle(page);
      assert.equal(await page.$eval(`#view-${view}`, (b) => b.textContent), words, view);
      if (view !== "R") assert.ok((await page.$eval("#chart", (c) => c.getAttribute("aria-label"))).includes(words), view);
      const text = await page.evaluate(() => document.body.innerText + document.getElementById("chart").getAttribute("aria-label"));
      assert.doesNotMatch(text, /振幅反射率|ブルースター/, view);
    }
    await page.close();
  });

  // The file is ASCII throughout, which Chromium decodes faster as the page opens: the markup's
  // characters beyond ASCII are character references, read as the characters they stand for
  // before any script has run, and the texts' and the script's are escapes of their own.
  test("the file is ASCII, its markup reading as written before any script runs", async () => {
    const beyond = fs.readFileSync(page_file).findIndex((byte) => byte >= 0x80);
    assert.equal(beyond, -1, `a byte beyond ASCII at byte ${beyond}`);
    const page = await browser.newPage();
    await page.setJavaScriptEnabled(false);
    await page.goto(page_url);
    assert.deepEqual(await page.evaluate(() => ({
      title: document.title,
      language: document.getElementById("language").getAttribute("aria-label"),
      ja: document.getElementById("lang-ja").textContent,
      minus: document.getElementById("n-minus").textContent,
      k2: document.querySelector('label[for="k2-field"]').textContent,
      degrees: document.querySelector("dd.brewster").textContent,
      keys: [...document.querySelectorAll("#keys kbd")].slice(0, 5).map((k) => k.textContent),
    })), { title: ja.title, language: "言語 / Language", ja: "日本語", minus: "n −", k2: "κ2 =", degrees: "°",
           keys: ["↑", "→", "+", "↓", "←"] });
    await page.close();
  });
});
