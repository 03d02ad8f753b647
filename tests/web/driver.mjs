// Drives the web build in Debian's Chromium over the DevTools protocol (puppeteer-core): a phone's
// viewport with touch, the page's console and errors kept, and the game read through the web host's
// probes (host/web/PageProbe.cpp) as the desktop's off-screen runs read it through --tap.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Chromium on PATH (Debian's package), or the one CHROMIUM names.
export function chromiumPath() {
    if (process.env.CHROMIUM) {
        return process.env.CHROMIUM;
    }
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch (e) {
            // next
        }
    }
    throw new Error("no chromium on PATH (scripts/setup web installs it)");
}

// options.userDataDir: a profile kept between launches (the page's IndexedDB and storage with it);
// without it a new temporary profile is made and removed at the end.
export async function launch(options = {}) {
    const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
        "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
        "--autoplay-policy=no-user-gesture-required", "--js-flags=--expose-gc"];
    // Chromium refuses to start as root with its sandbox on; a normal user keeps it.
    if (process.getuid && process.getuid() === 0) {
        args.push("--no-sandbox");
    }
    const kept = Boolean(options.userDataDir);
    const userDataDir = kept ? options.userDataDir : fs.mkdtempSync(path.join(os.tmpdir(), "slicespin-chromium-"));
    const browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, userDataDir });
    browser.on("disconnected", () => {
        if (kept) {
            return;
        }
        try {
            fs.rmSync(userDataDir, { recursive: true, force: true, maxRetries: 5 });
        } catch (e) {
            // Chromium may still be writing there as it ends; the folder is temporary anyway.
        }
    });
    return browser;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One page of the game with its console collected.
export class GamePage {
    constructor(page) {
        this.page = page;
        this.console = [];
        this.errors = [];
        page.on("console", (m) => {
            const line = `${m.type()}: ${m.text()}`;
            this.console.push(line);
            // The renderer's own notes about read-backs (screenshots) are not the game's.
            if (m.type() === "error") {
                this.errors.push(line);
            }
        });
        page.on("pageerror", (e) => this.errors.push("page error: " + e.message));
        // Which address a "Failed to load resource" line was about.
        page.on("response", (r) => {
            if (r.status() >= 400) {
                this.console.push(`http ${r.status()}: ${r.url()}`);
                this.failedUrls = (this.failedUrls || []).concat(r.url());
            }
        });
    }

    static async open(browser, url) {
        const page = await browser.newPage();
        await page.setViewport(PHONE);
        const game = new GamePage(page);
        const started = Date.now();
        await page.goto(url, { waitUntil: "load" });
        await page.waitForFunction(() => performance.getEntriesByName("slicespin-first-frame").length > 0,
            { timeout: 60000 }).catch((e) => {
            throw new Error(e.message + "; the page said:\n" + game.console.slice(-10).join("\n"));
        });
        game.firstFrameMs = Date.now() - started;
        return game;
    }

    // Null until the program is running.
    probe(name, ...args) {
        return this.page.evaluate((fn, values) => {
            const m = globalThis.slicespinModule;
            if (!m || typeof m["_" + fn] !== "function" || !globalThis.slicespinPage || !slicespinPage.running) {
                return null;
            }
            const types = values.map((v) => (typeof v === "string" ? "string" : "number"));
            const out = m.ccall(fn, fn === "slicespin_probe_cut" ? "number" : "string", types, values);
            return typeof out === "string" ? JSON.parse(out) : out;
        }, "slicespin_probe_" + name, args);
    }

    async scene() {
        return (await this.probe("scene")) || { scene: "" };
    }
    async node(name) {
        return (await this.probe("node", name)) || { shown: false };
    }
    async cut() {
        return (await this.probe("cut")) || 0;
    }
    player() {
        return this.probe("player");
    }

    // Frame pixels to the page's CSS pixels, through the canvas's box.
    async toPage(x, y) {
        return this.page.evaluate((px, py) => {
            const canvas = document.getElementById("canvas");
            const box = canvas.getBoundingClientRect();
            return { x: box.left + (px * box.width) / canvas.width, y: box.top + (py * box.height) / canvas.height };
        }, x, y);
    }

    // The canvas's box in CSS pixels and the game's frame in device pixels, once the game has followed a
    // change of the viewport (the frame is the box times the pixel ratio).
    async layout(ratio = PHONE.deviceScaleFactor) {
        let last = null;
        await this.waitFor(async () => {
            const box = await this.page.evaluate(() => {
                const b = document.getElementById("canvas").getBoundingClientRect();
                return { left: b.left, top: b.top, width: b.width, height: b.height };
            });
            last = { ...box, frame: (await this.scene()).frame };
            return Math.abs(last.frame[0] - box.width * ratio) < 2 && Math.abs(last.frame[1] - box.height * ratio) < 2;
        }, "the game's frame following its canvas", 5000).catch(() => {});
        return last;
    }

    // A finger's tap on the named node when it is shown; false when it is not.
    async tap(name) {
        const node = await this.node(name);
        if (!node.shown) {
            return false;
        }
        const at = await this.toPage(node.x, node.y);
        await this.page.touchscreen.tap(at.x, at.y);
        return true;
    }

    async waitFor(test, what, ms = 30000) {
        const deadline = Date.now() + ms;
        for (;;) {
            const value = await test();
            if (value) {
                return value;
            }
            if (Date.now() > deadline) {
                throw new Error("timed out waiting for " + what);
            }
            await sleep(100);
        }
    }

    async waitForNode(name, ms) {
        return this.waitFor(async () => (await this.node(name)).shown, name + " on screen", ms);
    }

    // The home screen with what it opens by itself closed (the promotion popup, the invitation
    // prompt, the daily check-in): done when only the play area is left for a second.
    async settleHome() {
        await this.waitFor(async () => (await this.scene()).scene === "GameScene", "the home screen", 60000);
        let quiet = 0;
        const deadline = Date.now() + 30000;
        while (quiet < 10 && Date.now() < deadline) {
            if ((await this.tap("closeButton")) || (await this.tap("backHomeButton"))) {
                quiet = 0;
                await sleep(700);
                continue;
            }
            quiet = (await this.node("playArea")).shown ? quiet + 1 : 0;
            await sleep(100);
        }
        if (quiet < 10) {
            throw new Error("the home screen did not settle");
        }
    }
}

// A difference between two pictures of one size as a browser draws them: both scaled down to a
// coarse grid, the mean absolute difference of the cells' colours (0 to 255). Coarse, so that
// animation phases and font rasterising count little and a misplaced or missing picture counts much.
export async function pictureDifference(browser, a, b, cells = [30, 65]) {
    const page = await browser.newPage();
    try {
        return await page.evaluate(async (aUrl, bUrl, [w, h]) => {
            const load = (url) => new Promise((resolve, reject) => {
                const img = new Image();
                img.onload = () => resolve(img);
                img.onerror = reject;
                img.src = url;
            });
            const grid = async (url) => {
                const img = await load(url);
                const canvas = new OffscreenCanvas(w, h);
                const g = canvas.getContext("2d");
                g.imageSmoothingQuality = "high";
                g.drawImage(img, 0, 0, w, h);
                return g.getImageData(0, 0, w, h).data;
            };
            const [pa, pb] = await Promise.all([grid(aUrl), grid(bUrl)]);
            let sum = 0;
            for (let i = 0; i < pa.length; i += 4) {
                sum += (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2])) / 3;
            }
            return sum / (w * h);
        }, "data:image/png;base64," + a.toString("base64"), "data:image/png;base64," + b.toString("base64"), cells);
    } finally {
        await page.close();
    }
}
