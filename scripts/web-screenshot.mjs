// Photographs the browser edition in headless Chromium into a folder (docs/ by default), as
// scripts/web-screenshot.sh runs it:
//   web.png            1280 x 1024, Japanese, after the keys a student would press (17 x up
//                      arrow and 2: n = 1.50, light from the medium into air);
//   web-projector.png  a 1920 x 1080 projector in full screen, English, n = 1.50 with the
//                      teaching marks;
//   web-phone.png      a phone of 390 x 844 CSS pixels at device scale 3, English, scaled to the
//                      screen.
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance.html");
const { launch, open, press, settle } = await import("../tests/web/support.mjs");

const out = process.argv[2] || path.join(root, "docs");
fs.mkdirSync(out, { recursive: true });
// The page as it is on the screen: a screenshot beyond the viewport would resize it.
async function shoot(page, name) {
  await settle(page);
  const file = path.join(out, name);
  await page.screenshot({ path: file, captureBeyondViewport: false });
  console.log(`wrote ${file}`);
}

const browser = await launch();
let page = await open(browser, { language: "ja-JP" });
await press(page, "ArrowUp", 17);
await press(page, "2");
await shoot(page, "web.png");
await page.close();

page = await open(browser, { language: "en-GB", width: 1920, height: 1080 });
await press(page, "ArrowUp", 17);
await page.click("#marks");
await page.click("#fullscreen");
await page.waitForFunction(() => document.fullscreenElement);
await shoot(page, "web-projector.png");
await page.close();

page = await open(browser, { language: "en-GB", width: 390, height: 844, scale: 3, touch: true });
await press(page, "ArrowUp", 17);
// A phone opens scaled to the screen.
if (await page.$eval("#scale", (b) => b.getAttribute("aria-pressed")) !== "true") await page.click("#scale");
await page.evaluate(() => window.scrollTo(0, 0));
await shoot(page, "web-phone.png");
await page.close();
await browser.close();
