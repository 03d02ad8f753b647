// One autoplay session in the browser, for the journey (tests/journey/journey.py --browser): the page
// opened with ?autoplay=1 in a Chromium profile that later runs share (the data folder in IndexedDB
// carries the player from one run to the next, as the desktop's --data folder does), the game's
// terminal lines printed as they come, and the end when the autoplay reports.
//   node autoplay_page.mjs --url URL --profile DIR [--seconds LIMIT] [--close-in-round]
// --close-in-round: the tab is closed once a round is in play and some throws were made, instead of
// waiting for the report (the journey then checks that nothing acknowledged was lost or doubled).
// The page's console errors and failed loads are printed as "[error] ..." lines, which the journey
// counts as errors of the game.
import { GamePage, launch, sleep } from "./driver.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
    (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1] && !all[i + 1].startsWith("--") ? all[i + 1] : "1"]] : pairs), []));
const limit = Number(args.seconds || 600) * 1000;

const browser = await launch({ userDataDir: args.profile });
let status = 1;
try {
    const page = await browser.newPage();
    const game = new GamePage(page);
    page.removeAllListeners("console");
    page.on("console", (m) => {
        const text = m.text();
        if (m.type() === "error") {
            console.log("[error] page console: " + text);
        } else if (m.type() === "log" || m.type() === "warning" || m.type() === "warn") {
            for (const line of text.split("\n")) {
                if (!/^\[\.WebGL-|GL Driver Message|ScriptProcessorNode/.test(line)) {
                    console.log(line);
                }
            }
        }
    });
    page.on("pageerror", (e) => console.log("[error] page: " + e.message));
    await page.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await page.goto(args.url, { waitUntil: "load" });
    const deadline = Date.now() + limit;
    if (args["close-in-round"]) {
        await game.waitFor(async () => (await game.node("castArea")).shown, "a round in play", limit);
        await sleep(2500); // throws made, a settlement perhaps under way
        console.log("autoplay page: closing the tab in a round");
        await page.close();
        status = 0;
    } else {
        while (Date.now() < deadline) {
            if (await page.evaluate(() => Boolean(globalThis.slicespinPage && slicespinPage.autoplayFinished))) {
                status = 0;
                break;
            }
            await sleep(250);
        }
        await sleep(300); // the report's last lines
        if (status !== 0) {
            console.log("[error] autoplay page: the autoplay did not end within " + limit / 1000 + " s");
        }
    }
} catch (e) {
    console.log("[error] autoplay page: " + (e && e.stack ? e.stack : e));
} finally {
    await browser.close();
}
process.exit(status);
