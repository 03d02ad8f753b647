// The web build's pictures: in headless Chromium at a phone's 390 × 844 CSS pixels and a pixel ratio of
// 3, the loading scene with its sign-in buttons, the home screen, the lucky wheel, the shop and a round
// in play, each a screenshot of the page into DIR/web_<name>.png (scripts/gallery --web).
//   node web_gallery.mjs --url URL --out DIR
import fs from "node:fs";
import path from "node:path";
import { GamePage, launch, sleep } from "./driver.mjs";

const args = Object.fromEntries(process.argv.slice(2).reduce((pairs, a, i, all) =>
    (a.startsWith("--") ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));

const browser = await launch();
let status = 1;
try {
    fs.mkdirSync(args.out, { recursive: true });
    const game = await GamePage.open(browser, args.url);
    const picture = async (name, settle = 1200) => {
        await sleep(settle); // the screen's opening animations
        const file = path.join(args.out, `web_${name}.png`);
        await game.page.screenshot({ path: file });
        console.log("web picture " + file);
    };
    await game.waitForNode("googleLoginButton", 30000);
    await picture("loading");
    await game.tap("googleLoginButton");
    // The shop opens for a player with an inviter: a friend made by the server's admin call, whose
    // code goes into the invitation window that opens by itself, typed on the page's keyboard.
    const made = await fetch(new URL("/admin/player", args.url), {
        method: "POST", headers: { "Content-Type": "application/json" }, body: "{}" });
    const code = (await made.json()).data.uid;
    await game.waitForNode("inviteWindowCodeField", 30000);
    await game.tap("inviteWindowCodeField");
    await sleep(300);
    await game.page.keyboard.type(code);
    await game.tap("inviteWindowOkButton");
    await game.waitForNode("congratulationOkButton", 10000); // the invitation's reward
    await game.tap("congratulationOkButton");
    await game.settleHome();
    await picture("home");

    await game.tap("wheelButton");
    await game.waitForNode("wheelStartButton", 20000);
    await picture("wheel");
    await game.tap("backHomeButton");
    await game.settleHome();

    await game.tap("shopButton");
    await game.waitForNode("giftRecordButton", 20000);
    await picture("shop");
    await game.tap("backHomeButton");
    await game.settleHome();

    await game.tap("playArea");
    await game.waitForNode("castArea", 20000);
    await sleep(1500); // the round's opening
    await game.tap("castArea"); // one blade in the dish: a second may meet it and end the round
    await picture("round", 600);
    if (game.errors.length > 0) {
        throw new Error("the page reported errors: " + game.errors.slice(0, 5).join("\n"));
    }
    status = 0;
} catch (e) {
    console.log("web gallery: " + (e && e.stack ? e.stack : e));
    for (const page of await browser.pages()) {
        await page.screenshot({ path: path.join(args.out, "failure.png") }).catch(() => {});
    }
} finally {
    await browser.close();
}
process.exit(status);
