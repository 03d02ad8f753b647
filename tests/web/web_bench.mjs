// The web build's first load, measured (not asserted): the bytes transferred (program, data, fonts;
// compressed as served) and the time from navigation to the first frame drawn, on a fresh profile;
// then a second visit in the same profile, started from what the service worker kept.
//   node web_bench.mjs --url URL
import { GamePage, launch, PHONE, sleep } from "./driver.mjs";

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

// The frame step (the director's step and the present, timed by the page's clock around both) while a
// round is played by taps: p50 and p99 over about 6 s of a round with throws in flight.
async function roundSteps(browser) {
    const game = await GamePage.open(browser, args.url);
    await game.waitForNode("googleLoginButton", 30000).then(() => game.tap("googleLoginButton")).catch(() => {});
    await game.settleHome();
    await game.tap("playArea");
    await game.waitForNode("castArea", 20000);
    await sleep(800);
    await game.probe("steps"); // the samples so far are the home screen's
    const end = Date.now() + 6000;
    while (Date.now() < end && (await game.node("castArea")).shown) {
        await game.tap("castArea");
        await sleep(350);
    }
    const steps = await game.probe("steps");
    await game.page.close();
    return steps;
}

// Memory (the page's JavaScript heap and the program's WebAssembly memory) at the first home screen
// and after the autoplay has visited every screen (three levels).
async function memory(browser) {
    const page = await browser.newPage();
    await page.setViewport(PHONE);
    const game = new GamePage(page);
    // After a full collection (the browser is started with gc() exposed), so that garbage not yet
    // collected is not counted as growth.
    const sample = () => page.evaluate(() => (globalThis.gc && gc(), {
        heap: performance.memory ? performance.memory.usedJSHeapSize : 0,
        wasm: globalThis.slicespinModule && slicespinModule.HEAPU8 ? slicespinModule.HEAPU8.length : 0,
    }));
    const url = new URL(args.url);
    url.search = "?autoplay=1&levels=3&seed=5&adDelayMs=100";
    await page.goto(url.href, { waitUntil: "load" });
    await game.waitFor(async () => (await game.scene()).scene === "GameScene", "the home screen", 60000);
    const home = await sample();
    await game.waitFor(() => page.evaluate(() => Boolean(globalThis.slicespinPage && slicespinPage.autoplayFinished)),
        "the autoplay's end", 240000);
    const after = await sample();
    await page.close();
    return { home, after };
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
    const steps = await roundSteps(browser);
    console.log(`round frame step: ${steps.count} steps, p50 ${steps.p50.toFixed(2)} ms, p90 ${steps.p90.toFixed(2)} ms, ` +
        `p99 ${steps.p99.toFixed(2)} ms (budget for p99: 8 ms, ${steps.p99 <= 8 ? "met" : "MISSED"})`);
    const mem = await memory(browser);
    const growth = (a, b) => (a > 0 ? (100 * (b - a)) / a : 0);
    console.log(`memory at the first home screen: JavaScript heap ${mem.home.heap} B, WebAssembly ${mem.home.wasm} B`);
    console.log(`memory after every screen:       JavaScript heap ${mem.after.heap} B, WebAssembly ${mem.after.wasm} B`);
    row("memory growth: JavaScript heap", growth(mem.home.heap, mem.after.heap), 10, "%");
    row("memory growth: WebAssembly", growth(mem.home.wasm, mem.after.wasm), 10, "%");
    console.log(JSON.stringify({ first, second, steps, memory: mem }));
} finally {
    await browser.close();
}
