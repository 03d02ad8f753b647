// The browser test of the web build: in headless Chromium with a phone's viewport (390 × 844 at a
// device pixel ratio of 3) and touch, it loads the page, signs in with a tap, finds the home screen
// drawn as the desktop draws it, taps to play, throws until fruit is cut, and reports what the
// client holds; a reload then finds the player still signed in (the data folder in IndexedDB) and started
// from the service worker. On the way it does what phones do: the address bar and a rotation change the
// viewport, the notch sets safe-area insets, sound is held back until a touch, and the tab goes to the
// background while a request is on its way. Last, a next build published into the served site (--site)
// installs beside the running one and replaces it on the next visit.
//   node browser_test.mjs --url URL --out DIR --reference HOME.png --unlike OTHER.png --site SITE
// HOME.png is the desktop's off-screen frame of the same home screen at 1170 × 2532; OTHER.png one of
// another screen, which must differ by more than the tolerance (so that the comparison can fail).
// The last line printed is the JSON report; the exit status is 0 when every check passed.
import fs from "node:fs";
import path from "node:path";
import { GamePage, PHONE, launch, pictureDifference, sleep } from "./driver.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
    (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
// Mean colour difference per cell that still counts as the same screen (0–255): measured about 4 for
// the home screen against the desktop's frame, over 40 against the loading screen.
const TOLERANCE = Number(args.tolerance || 12);

const report = { checks: [] };
const check = (name, ok, detail) => {
    report.checks.push({ name, ok: Boolean(ok), detail });
    console.log(`${ok ? "ok  " : "FAIL"} ${name}${detail !== undefined ? ": " + JSON.stringify(detail) : ""}`);
    return ok;
};

const browser = await launch();
let status = 1;
try {
    fs.mkdirSync(args.out, { recursive: true });
    const game = await GamePage.open(browser, args.url);
    report.firstFrameMs = game.firstFrameMs;
    check("the page drew its first frame", true, { ms: game.firstFrameMs });

    await game.waitForNode("googleLoginButton", 30000);
    check("the sign-in buttons are shown on a first visit", true);
    await game.tap("googleLoginButton");
    await game.settleHome();
    check("signed in: the home screen", true, await game.scene());

    const home = await game.page.screenshot({ path: path.join(args.out, "web_home.png") });
    const reference = fs.readFileSync(args.reference);
    const unlike = fs.readFileSync(args.unlike);
    const same = await pictureDifference(browser, home, reference);
    const other = await pictureDifference(browser, home, unlike);
    check("the home screen looks as the desktop draws it", same <= TOLERANCE, { difference: same, tolerance: TOLERANCE });
    check("another screen differs beyond the tolerance", other > TOLERANCE, { difference: other });

    // What phones do. The address bar showing: the canvas follows the visible viewport and the game its canvas.
    const near = (a, b) => Math.abs(a - b) < 1.5;
    const fits = (l, box) => l && near(l.left, box.left) && near(l.top, box.top) && near(l.width, box.width) &&
        near(l.height, box.height) && near(l.frame[0], box.width * 3) && near(l.frame[1], box.height * 3);
    // The page lays itself out on the browser's resize events, a moment after the viewport changed: the
    // layout once it fits the box, or the last one seen after a few seconds.
    const laidOut = async (box) => {
        let last = null;
        await game.waitFor(async () => fits((last = await game.layout()), box), "the layout", 5000).catch(() => {});
        return last;
    };
    await game.page.setViewport({ ...PHONE, height: 760 });
    let layout = await laidOut({ left: 0, top: 0, width: 390, height: 760 });
    check("the address bar shown: the game fills what is left", fits(layout, { left: 0, top: 0, width: 390, height: 760 }), layout);
    // A rotation: the portrait game centred with bars, then laid out again when turned back.
    await game.page.setViewport({ ...PHONE, width: 844, height: 390, isLandscape: true });
    const narrow = Math.round((390 * 375) / 812);
    layout = await laidOut({ left: (844 - narrow) / 2, top: 0, width: narrow, height: 390 });
    check("landscape: the portrait game centred with bars", fits(layout, { left: (844 - narrow) / 2, top: 0, width: narrow, height: 390 }), layout);
    await game.page.setViewport(PHONE);
    layout = await laidOut({ left: 0, top: 0, width: 390, height: 844 });
    check("turned back to portrait: the whole viewport again", fits(layout, { left: 0, top: 0, width: 390, height: 844 }), layout);
    // The notch and the home indicator: the game inside the safe area, also when the insets change alone.
    const cdp = await game.page.createCDPSession();
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
    layout = await laidOut({ left: 0, top: 47, width: 390, height: 844 - 47 - 34 });
    check("the notch: the game inside the safe area", fits(layout, { left: 0, top: 47, width: 390, height: 844 - 47 - 34 }), layout);
    await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: {} });
    layout = await laidOut({ left: 0, top: 0, width: 390, height: 844 });
    check("no insets: the whole viewport again", fits(layout, { left: 0, top: 0, width: 390, height: 844 }), layout);
    await game.settleHome();

    // Sound the browser holds back until a touch: the tap that starts the round lets it play.
    const sound = () => game.page.evaluate(() => {
        const m = globalThis.slicespinModule;
        const context = m.SDL2 && m.SDL2.audioContext;
        return context ? context.state : "no sound";
    });
    await game.page.evaluate(() => globalThis.slicespinModule.SDL2.audioContext.suspend());
    const held = await sound();

    // A tab put in the background while the round's start is on its way (a slow network): the answer
    // arrives once, without a second request, and the round is played when the tab is back.
    const starts = [];
    const started = (r) => {
        if (r.url().endsWith("/game/start")) {
            starts.push(r.url());
        }
    };
    game.page.on("request", started);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 1500, downloadThroughput: -1, uploadThroughput: -1 });
    const before = await game.player();
    await game.tap("playArea");
    await sleep(300);
    check("a touch lets the sound play", held === "suspended" && (await sound()) === "running", { before: held, after: await sound() });
    const front = await browser.newPage();
    await front.bringToFront();
    const hidden = await game.page.evaluate(() => document.visibilityState);
    await sleep(4000);
    await game.page.bringToFront();
    await front.close();
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
    await game.waitForNode("castArea", 20000);
    game.page.off("request", started);
    check("a request while the tab was in the background is answered once", hidden === "hidden" && starts.length === 1,
        { hidden, requests: starts.length });
    let throws = 0;
    while ((await game.cut()) === 0 && throws < 40 && (await game.node("castArea")).shown) {
        await game.tap("castArea");
        throws += 1;
        await sleep(450);
    }
    const cut = await game.cut();
    check("throws by touch cut fruit", cut > 0, { throws, cut });
    // Play on until the round is settled with the server: the coins the client then holds.
    const settled = await game.waitFor(async () => {
        if ((await game.node("castArea")).shown) {
            await game.tap("castArea");
        }
        await sleep(400);
        const now = await game.player();
        return now.coin > before.coin ? now : null;
    }, "coins settled with the server", 90000).catch(() => null);
    report.player = settled || (await game.player());
    check("the round's coins were settled", settled !== null, { before: before.coin, after: report.player.coin });
    await game.page.screenshot({ path: path.join(args.out, "web_round.png") });

    // A reload: signed in again from what the page kept, without the sign-in buttons, and started from
    // the files the service worker kept for this build.
    const worker = await game.page.evaluate(() => navigator.serviceWorker.ready.then((r) => Boolean(r.active)));
    check("the service worker keeps this build", worker);
    const fromNetwork = [];
    const fromWorker = [];
    const program = /\/slicespin-[0-9a-f]{12}\.(js|wasm|data)$/;
    const seen = (r) => {
        if (program.test(r.url())) {
            (r.fromServiceWorker() ? fromWorker : fromNetwork).push(r.url().split("/").pop());
        }
    };
    game.page.on("response", seen);
    await game.page.reload({ waitUntil: "load" });
    await game.page.waitForFunction(() => performance.getEntriesByName("slicespin-first-frame").length > 0,
        { timeout: 60000 });
    const again = await game.waitFor(async () => {
        const scene = await game.scene();
        if ((await game.node("googleLoginButton")).shown) {
            return { signIn: true };
        }
        return scene.scene === "GameScene" ? { signIn: false } : null;
    }, "the home screen after the reload", 60000);
    game.page.off("response", seen);
    check("the reload took the program's files from the service worker", fromWorker.length === 3 && fromNetwork.length === 0,
        { fromWorker, fromNetwork });
    const player = await game.player();
    check("a reload keeps the player signed in", !again.signIn && player.uid === report.player.uid,
        { uid: player.uid, coin: player.coin });
    report.afterReload = player;

    // A next build published while the page runs: its worker installs beside the running build, which
    // keeps its own cache until its page is gone; the next visit then runs the next build alone.
    const cacheNames = () => game.page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith("slicespin-build-")));
    const version = await game.page.evaluate(() => globalThis.slicespinBuild.version);
    check("one cache, named by the running build's version", JSON.stringify(await cacheNames()) === JSON.stringify(["slicespin-build-" + version]),
        { caches: await cacheNames(), version });
    const next = version + "next";
    const workerFile = path.join(args.site, "sw.js");
    fs.writeFileSync(workerFile, fs.readFileSync(workerFile, "utf8").replace(`"${version}"`, `"${next}"`));
    fs.appendFileSync(path.join(args.site, "page.css"), "/* the next build */\n");
    const waiting = await game.page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        for (let i = 0; i < 100 && !(registration.waiting && registration.waiting.state === "installed"); ++i) {
            await new Promise((resolve) => setTimeout(resolve, 100));
        }
        return Boolean(registration.waiting);
    });
    const during = await cacheNames();
    check("the next build waits while a page of the running build is open", waiting && during.includes("slicespin-build-" + version) &&
        during.includes("slicespin-build-" + next), { waiting, caches: during });
    const url = game.page.url();
    await game.page.close();
    const nextVisit = await GamePage.open(browser, url);
    await nextVisit.waitFor(async () => {
        const names = await nextVisit.page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith("slicespin-build-")));
        return names.length === 1 && names[0] === "slicespin-build-" + next;
    }, "the running build's cache replaced", 10000).catch(() => {});
    const after = await nextVisit.page.evaluate(async (name) => {
        const kept = await (await caches.open(name)).match("page.css");
        return {
            caches: (await caches.keys()).filter((n) => n.startsWith("slicespin-build-")),
            nextPage: kept ? (await kept.text()).includes("the next build") : false,
        };
    }, "slicespin-build-" + next);
    check("the next visit runs the next build, the old build's cache deleted",
        JSON.stringify(after.caches) === JSON.stringify(["slicespin-build-" + next]) && after.nextPage, after);
    game.errors.push(...nextVisit.errors);
    check("no error in the page's console", game.errors.length === 0, game.errors.slice(0, 5));
    fs.writeFileSync(path.join(args.out, "console.txt"), game.console.join("\n") + "\n");
    status = report.checks.every((c) => c.ok) ? 0 : 1;
} catch (e) {
    check("the browser test ran to its end", false, String(e && e.stack ? e.stack : e));
    for (const page of await browser.pages()) {
        await page.screenshot({ path: path.join(args.out, "failure.png") }).catch(() => {});
    }
} finally {
    await browser.close();
}
console.log(JSON.stringify(report));
process.exit(status);
