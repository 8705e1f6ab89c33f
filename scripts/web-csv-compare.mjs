// How far the browser's CSV (Module._web_csv) lies from reflectance-export csv, over all 800
// states: per column the largest relative difference |web - native| / max(|web|, |native|) and
// the largest absolute one, and how many values differ at all. Numbers are compared as numbers, not as text.
//   node scripts/web-csv-compare.mjs       (after the web and ci builds, and npm ci in tests/web)
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
process.env.REFLECTANCE_WEB_PAGE ??= path.join(root, "build-web/reflectance.html");
const tool = process.env.REFLECTANCE_EXPORT ?? path.join(root, "build-ci/reflectance-export");
const { launch, open } = await import("../tests/web/support.mjs");

const browser = await launch();
const page = await open(browser);
let header = null, values = 0, differ = 0;
const worst = {}, absolute = {};
for (let direction = 1; direction <= 2; ++direction)
  for (let hundredths = 101; hundredths <= 500; ++hundredths) {
    const n = (hundredths / 100).toFixed(2);
    const web = await page.evaluate((n, d) => {
      const bytes = new TextEncoder().encode(n), at = Module._web_n_text();
      Module.HEAPU8.set(bytes, at);
      if (Module._web_set_n(at, bytes.length) !== 1) throw new Error(`n ${n} refused`);
      Module._web_set_direction(d);
      const csv = Module._web_csv();
      return Module.UTF8ToString(csv, Module._web_csv_length());
    }, n, direction);
    const native = execFileSync(tool, ["csv", "--n", n, "--direction", String(direction)]).toString();
    const a = web.trim().split("\n"), b = native.trim().split("\n");
    if (a.length !== b.length || a[0] !== b[0]) throw new Error(`n ${n} direction ${direction}: other rows`);
    header = a[0].split(",");
    for (let r = 1; r < a.length; ++r) {
      const x = a[r].split(",").map(Number), y = b[r].split(",").map(Number);
      for (let k = 0; k < x.length; ++k) {
        ++values;
        const scale = Math.max(Math.abs(x[k]), Math.abs(y[k]));
        const d = scale === 0 ? 0 : Math.abs(x[k] - y[k]) / scale;
        if (d > 0) ++differ;
        absolute[k] = Math.max(absolute[k] ?? 0, Math.abs(x[k] - y[k]));
        if (!worst[k] || d > worst[k].d) worst[k] = { d, at: `n ${n} direction ${direction} row ${r}: ${x[k]} / ${y[k]}` };
      }
    }
  }
await browser.close();
console.log(`${values} values in 800 states, ${differ} differ`);
for (const [k, w] of Object.entries(worst))
  console.log(`${header[k]}: largest relative difference ${w.d.toExponential(2)} (${w.at}), ` +
              `largest absolute ${absolute[k].toExponential(2)}`);
