// Links that open a state: the page opens at the fragment's n and direction, keeps the fragment
// current without adding history entries, copies its address, and opens the start state, saying
// so, when the fragment cannot be read.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { canvas_pixels, compare, export_png, open, page_url, press, program, release_browser, settle,
         state, submit_n, use_browser } from "./support.mjs";

let browser;
before(async () => { browser = await use_browser(); });
after(() => release_browser(browser));

const hash = (page) => page.evaluate(() => location.hash);
const link_message = (page) => page.$eval("#link-message", (p) => p.textContent);
const media_now = (page) => page.$eval("#media-now", (p) => p.textContent);

async function opened(fragment) {
  const page = await open(browser, { url: page_url + fragment });
  await settle(page);
  return page;
}

describe("links", () => {
  test("a fragment opens its state, exactly as the chart draws it", async () => {
    for (const [fragment, n, direction, more = [], rest = ""] of [
      ["#n=1.52&dir=2", "1.52", 2], ["#dir=2&n=5.00", "5.00", 2], ["#n=1.01", "1.01", 1], ["#dir=2", "1.33", 2],
      ["#marks=1&n=1.50", "1.50", 1, ["--marks"], "&marks=1"], ["#n=1.50&marks=0", "1.50", 1],
      ["#lang=en&marks=1&dir=2&n=2.42", "2.42", 2, ["--marks", "--lang", "en"], "&marks=1&lang=en"]]) {
      const page = await opened(fragment);
      assert.equal((await state(page)).n, n, fragment);
      assert.match((await state(page)).direction, new RegExp(`^${direction}`));
      assert.equal(compare(await canvas_pixels(page), export_png(n, direction, more), 0).max, 0, fragment);
      assert.equal(await link_message(page), "");
      assert.equal(await hash(page), `#n=${n}&dir=${direction}${rest}`);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test("a fragment that cannot be read opens the start state and says so", async () => {
    for (const fragment of ["#n=1.5x&dir=2", "#n=0x1.8p0", "#n=1.50&dir=3", "#n=1.50&dir=2&x=1",
                            "#n=1.50&n=1.60", "#n=%E0%A4%A", "#lang=fr", "#n=1.50&lang=", "#marks=2", "#" + "9".repeat(5000),
                            "#n=1.52&view=t", "#n=1.52&view=R%00", "#view=phase&n=1.5x"]) {
      const page = await opened(fragment);
      assert.equal((await state(page)).n, "1.33", fragment.slice(0, 40));
      assert.match((await state(page)).direction, /^1/);
      assert.match(await link_message(page), /読めない/, fragment.slice(0, 40));
      assert.ok((await link_message(page)).length < 200);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  // The page lays out its texts before the program reads the link: the language asked for is
  // taken whatever else the fragment holds, and the refusal is said in it.
  test("a fragment that cannot be read still speaks the language it asks for", async () => {
    for (const [fragment, said, kept] of [
      ["#n=1.5x&lang=en", /could not be read/, "&lang=en"], ["#lang=en&n=1.50&n=1.60", /could not be read/, "&lang=en"],
      ["#lang=%65n&dir=3", /could not be read/, "&lang=en"], ["#lang=ja&x=1", /読めない/, "&lang=ja"],
      ["#lang=fr&n=1.50", /読めない/, ""], ["#lang=%E0%A4%A&n=1.50", /読めない/, ""]]) {
      const page = await opened(fragment);
      assert.equal((await state(page)).n, "1.33", fragment);
      assert.match(await link_message(page), said, fragment);
      assert.equal(await hash(page), `#n=1.33&dir=1${kept}`, fragment);
      assert.deepEqual(page.errors, []);
      await page.close();
    }
  });

  test("the fragment follows the state without adding history; the start state has none", async () => {
    const page = await opened("");
    assert.equal(await hash(page), "");
    const length = await page.evaluate(() => history.length);
    await press(page, "ArrowUp", 2);
    await press(page, "2");
    assert.equal(await hash(page), "#n=1.35&dir=2");
    assert.equal(await page.evaluate(() => history.length), length);
    // The link copied is the page's address with that fragment.
    await page.evaluate(() => {
      window.copied = null;
      Object.defineProperty(navigator, "clipboard", {
        value: { writeText: (text) => { window.copied = text; return Promise.resolve(); } } });
    });
    await page.click("#copy-link");
    await settle(page);
    assert.equal(await page.evaluate(() => window.copied), page_url + "#n=1.35&dir=2");
    assert.match(await link_message(page), /コピー/);
    await page.close();
  });

  // The link goes into the page's QR code, which stays small enough to scan across a classroom
  // while the fragment is short: every state the page makes, each part at its longest and the
  // probe in use, keeps it within 200 bytes.
  test("the fragment of every state, each part at its longest, is at most 200 bytes", async () => {
    const page = await opened("");
    const states = [
      async () => { await submit_n(page, "5.00"); await page.click("#direction-2"); },
      async () => { await submit_n(page, "1.01"); await page.click("#direction-1"); },
      // The longest indices each field takes (at most four decimals up to 5, 10 and 20), and a
      // metal by its name.
      ["4.9999", "9.9999", "19.9999"], ["1", "aluminum", ""], ["1.0001", "0.0101", "0.0001"],
    ];
    const fragments = new Set();
    for (const lang of ["ja", "en"]) {
      await page.click(`#lang-${lang}`);
      for (const marks of ["false", "true"]) {
        if (await page.$eval("#marks", (b) => b.getAttribute("aria-pressed")) !== marks) await page.click("#marks");
        for (const view of ["R", "T", "amplitude", "phase"]) {
          await page.click(`#view-${view}`);
          for (const reach of states) {
            if (typeof reach === "function") await reach();
            else {
              await page.evaluate((texts) => {
                ["n1-field", "n2-field", "k2-field"].forEach((id, k) => { document.getElementById(id).value = texts[k]; });
                document.getElementById("media-form").requestSubmit();
              }, reach);
            }
            await page.$eval("#probe-angle", (slider) => {
              slider.value = "89.9";
              slider.dispatchEvent(new Event("input"));
            });
            await settle(page);
            fragments.add(await hash(page));
          }
        }
      }
    }
    assert.equal(fragments.size, 2 * 2 * 4 * states.length);
    const longest = [...fragments].sort((a, b) => Buffer.byteLength(b) - Buffer.byteLength(a))[0];
    assert.match(longest, /^#view=amplitude&n1=4\.9999&n2=9\.9999&k2=19\.9999&marks=1&lang=(ja|en)$/);
    assert.ok(Buffer.byteLength(longest) <= 200, `${Buffer.byteLength(longest)} bytes: ${longest}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Link, state, link: each index is written as a plain decimal that the link reads back (never
  // 1e-04), and shown so beside the chart.
  test("a link to any two media is written back as it was, with small and large indices", async () => {
    for (const fragment of ["#n1=1&n2=1.5&k2=0.0001", "#n1=1&n2=1.5&k2=0.0009", "#n1=1&n2=2&k2=0.0005",
                            "#n1=1&n2=0.01&k2=20", "#n1=1&n2=10&k2=19.9999", "#n1=1&n2=0.0101&k2=0.0001",
                            "#n1=5&n2=1.0001", "#n1=1.0001&n2=4.9999&k2=0.001", "#view=T&n1=1&n2=9.9999&k2=12.3456"]) {
      let shown = fragment;
      for (let round = 0; round < 2; ++round) {
        const page = await opened(shown);
        assert.equal(await link_message(page), "", shown);
        assert.equal(await hash(page), fragment, `round ${round}`);
        const now = await program(page);
        const given = new URLSearchParams(fragment.slice(1));
        assert.deepEqual([now.media, now.n1, now.n2, now.k2], [true, given.get("n1"), given.get("n2"),
                                                               given.get("k2") || "0"], shown);
        assert.equal(await media_now(page), `n1 = ${now.n1}、n2 = ${now.n2}、κ2 = ${now.k2}`);
        shown = await hash(page);
        await page.close();
      }
    }
  });

  // The link takes an index as the fields and --n1, --n2 and --k2 take it, by the same C++: the
  // Japanese names, letter case, aluminum, full-width digits, blanks around a value.
  test("a link takes the media as the fields take them", async () => {
    for (const [fragment, written] of [
      ["#n2=銀", "#n1=1&n2=0.056&k2=4.276"], ["#n1=水", "#n1=1.3317&n2=1.33"],
      ["#n2=1.5%20", "#n1=1&n2=1.5"], ["#n1=１．５", "#n1=1.5&n2=1.33"],
      ["#n1=%E3%80%801.5%09&n2=%E9%87%91", "#n1=1.5&n2=0.1834&k2=3.4332"], ["#n2=Gold", "#n1=1&n2=0.1834&k2=3.4332"],
      ["#n2=aluminum", "#n1=1&n2=1.37&k2=7.62"], ["#n1=Crown-Glass&n2=1&k2=%EF%BC%90.5", "#n1=1.5151&n2=1&k2=0.5"]]) {
      const page = await opened(fragment);
      assert.equal(await link_message(page), "", fragment);
      assert.equal(await hash(page), written, fragment);
      assert.equal((await program(page)).media, true);
      await page.close();
    }
    // What the fields refuse, the link refuses.
    for (const fragment of ["#n2=錫", "#n1=金", "#n2=1.%205", "#n2=gold&k2=1"]) {
      const page = await opened(fragment);
      assert.match(await link_message(page), /読めない/, fragment);
      assert.equal((await program(page)).media, false, fragment);
      await page.close();
    }
  });

  // The fragment is put into the message as it is: none of String.replace's patterns ($', $&,
  // $`, $$) applies to it, and a name in braces is not filled in again.
  test("the message about a bad link shows the fragment once, as it is", async () => {
    const plain = await opened("#n=x");
    const said = await link_message(plain);
    await plain.close();
    assert.equal(said.split("#n=x").length, 2, said);
    for (const fragment of ["#n=$'", "#n=$&", "#n=$`x", "#n=$$", "#n1=%7Bf%7D&n2=$1"]) {
      const page = await opened(fragment);
      const shown = new URL(page_url + fragment).hash;  // as the browser encodes it
      assert.equal(await link_message(page), said.split("#n=x").join(shown), fragment);
      await page.close();
    }
  });
});
