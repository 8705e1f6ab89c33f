// All the browser suites in one process: node run.mjs [suite ...].
// Each suite is a group named after its file, whose tests run one after another as they always
// did; a few suites run at once, each in a Chromium of its own. The slowest start
// first, so that the last one to start is a short one.
import { after, describe } from "node:test";
import { close_browsers } from "./support.mjs";

const all = ["chart", "controls", "lesson", "films", "layout", "link", "data", "qr", "access", "language", "probe", "offline",
             "site", "print", "rays", "bench", "film_scan"];
const named = process.argv.slice(2);
const unknown = named.filter((name) => !all.includes(name));
if (unknown.length) throw new Error(`no suite ${unknown.join(", ")}; the suites are ${all.join(", ")}`);

// Two cores run about three pages well: while one waits for a frame or for reflectance-export,
// the others draw. REFLECTANCE_WEB_PAGES=1 runs the suites one at a time. Each suite running
// has a Chromium of its own (support.mjs), taken from those that earlier suites gave back.
const pages = Number(process.env.REFLECTANCE_WEB_PAGES || 3);

describe("browser", { concurrency: pages }, () => {
  after(close_browsers);
  for (const name of named.length ? named : all)
    describe(name, { concurrency: 1 }, () => import(`./${name}.test.mjs`));
});
