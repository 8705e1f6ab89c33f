// Writes docs/web.png: the browser edition in headless Chromium at 1280 x 1024, in Japanese,
// after the keys a student would press (17 x up arrow and 2: n = 1.50, light from the medium
// into air). Run by scripts/web-screenshot.sh.
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance.html");
const { launch, open, press } = await import("../tests/web/support.mjs");

const browser = await launch();
const page = await open(browser, { language: "ja-JP" });
await press(page, "ArrowUp", 17);
await press(page, "2");
const out = process.argv[2] || path.join(root, "docs/web.png");
await page.screenshot({ path: out });
await browser.close();
console.log(`wrote ${out}`);
