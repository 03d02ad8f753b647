// The web build's first load, measured (not asserted): the bytes transferred (program, data, fonts;
// compressed as served) and the time from navigation to the first frame drawn, on a fresh profile;
// then a second visit in the same profile, started from what the service worker kept.
//   node web_bench.mjs --url URL
import { GamePage, launch } from "./driver.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
    (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const BUDGET_BYTES = 6e6;
const BUDGET_FIRST_MS = 1500;

async function visit(browser, first) {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send("Network.enable");
    let bytes = 0;
    let fromWorker = 0;
    cdp.on("Network.loadingFinished", (e) => {
        bytes += e.encodedDataLength;
    });
    cdp.on("Network.responseReceived", (e) => {
        fromWorker += e.response.fromServiceWorker ? 1 : 0;
    });
    const game = new GamePage(page);
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(args.url, { waitUntil: "load" });
    await page.waitForFunction(() => performance.getEntriesByName("slicespin-first-frame").length > 0, { timeout: 60000 });
    const firstFrameMs = await page.evaluate(() => performance.getEntriesByName("slicespin-first-frame")[0].startTime);
    // Where the time went: when each file's answer ended, from the navigation's start.
    const answered = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType("resource")
        .map((e) => [e.name.split("/").pop().replace(/-[0-9a-f]{12}\./, "."), Math.round(e.responseEnd)])));
    // What the second visit starts from: the service worker installed with this build's files.
    const worker = first
        ? await page.evaluate(() => navigator.serviceWorker.ready.then((r) => Boolean(r.active)))
        : await page.evaluate(() => Boolean(navigator.serviceWorker.controller));
    await page.close();
    return { bytes, firstFrameMs, answered, worker, fromWorker, errors: game.errors };
}

const browser = await launch();
try {
    const first = await visit(browser, true);
    const second = await visit(browser, false);
    const row = (what, value, budget, unit) =>
        console.log(`${what.padEnd(34)} ${String(Math.round(value)).padStart(9)} ${unit.padEnd(5)} budget ${budget} ${value <= budget ? "met" : "MISSED"}`);
    row("first visit: bytes transferred", first.bytes, BUDGET_BYTES, "B");
    row("first visit: first frame", first.firstFrameMs, BUDGET_FIRST_MS, "ms");
    row("second visit: bytes transferred", second.bytes, BUDGET_BYTES, "B");
    row("second visit: first frame", second.firstFrameMs, 500, "ms");
    console.log(`second visit: ${second.fromWorker} files answered by the service worker`);
    console.log(JSON.stringify({ first, second }));
} finally {
    await browser.close();
}
