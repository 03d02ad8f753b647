// The web host's platform side: what the Java platform class answers on the desktop, answered by the
// page. The game calls these methods by name (src/bridge/web/PlatformClass.cpp); results go back
// through the program's exported entry points, always from a later task than the call, as the Java
// worker thread delivers them on the desktop.
"use strict";

(function () {
    const AD_SHOWN = 0;
    const AD_FAILED = 2;
    const AD_SKIPPED = 3;
    const AD_UNAVAILABLE = 4;

    // Settings of the simulated platform, from the page's address (?ad=fail&adDelayMs=200&login=cancel).
    const query = new URLSearchParams(location.search);
    const setting = (name, fallback) => query.get(name) || localStorage.getItem("slicespin." + name) || fallback;

    let program = null; // the running program (its exported entry points)
    const later = (fn, ms) => setTimeout(fn, ms || 0);
    const call = (name, ...args) => {
        if (program) {
            program.ccall(name, null, args.map((a) => (typeof a === "string" ? "string" : "number")), args);
        }
    };
    // Quiet unless the page's address asks for ?verbose=1, as the desktop's platform class is without
    // --verbose; warn() is always shown.
    const verbose = query.get("verbose") === "1";
    const log = (text) => verbose && console.log("platform: " + text);
    const warn = (text) => console.warn("platform: " + text);

    function isWebLink(url) {
        try {
            const u = new URL(url);
            return (u.protocol === "http:" || u.protocol === "https:") && u.hostname.length > 0;
        } catch (e) {
            return false;
        }
    }

    async function copyToClipboard(text) {
        try {
            await navigator.clipboard.writeText(text);
            return true;
        } catch (e) {
            warn("clipboard unavailable; text was: " + text);
            return false;
        }
    }

    // As the desktop's platform class: the first line of the data folder's platform/ad-outcome (which
    // the autoplay writes to steer videos), else the page's setting, else success.
    function adOutcome() {
        let outcome = setting("ad", "success");
        try {
            const line = program.FS.readFile("/data/platform/ad-outcome", { encoding: "utf8" }).split("\n")[0].trim();
            if (line) {
                outcome = line;
            }
        } catch (e) {
            // no file: the setting stands
        }
        return outcome.toLowerCase();
    }

    globalThis.slicespinPlatform = {
        attach(module) {
            program = module;
        },

        getAppName: () => "Slice Spin",
        getVersion: () => setting("version", "1.0.0"),
        getBundleVersion: () => setting("bundleVersion", "1"),

        android_platform_install() {
            log("platform installed in the page");
            later(() => call("slicespin_networkStatusDidUpdate", navigator.onLine === false ? 0 : 1));
            addEventListener("online", () => call("slicespin_networkStatusDidUpdate", 1));
            addEventListener("offline", () => call("slicespin_networkStatusDidUpdate", 0));
        },

        getUDID() {
            let id = localStorage.getItem("slicespin.udid");
            if (!id) {
                id = crypto.randomUUID ? crypto.randomUUID() : String(Date.now()) + "-" + Math.random().toString(16).slice(2);
                localStorage.setItem("slicespin.udid", id);
            }
            return id;
        },
        getIMSI: () => "",
        getCountryCode() {
            const configured = setting("country", "");
            if (configured) {
                return configured;
            }
            const region = (navigator.language || "").split("-")[1];
            return region ? region.toUpperCase() : "";
        },
        getLocation: () => "",
        isRoot: () => false,
        isVPN: () => false,

        vibrate(seconds) {
            if (navigator.vibrate) {
                navigator.vibrate(Math.round(seconds * 1000));
            }
        },
        android_print: (text) => log(text),
        goApplicationMarket: (id) => log("store page " + (id || "of this game") + " (no store in a browser)"),
        goSetting: () => log("settings (no platform settings in a browser)"),
        goRate: () => log("rating (no store in a browser)"),
        copyText(text) {
            copyToClipboard(text);
        },
        report: (event, value) => log("analytics " + event + (value ? " " + value : "")),
        openUrl(url) {
            if (!isWebLink(url)) {
                warn("link refused (only http and https open): " + url);
                return;
            }
            window.open(url, "_blank", "noopener,noreferrer");
        },
        setAdUserId: () => log("advertising user id set"),
        hideBanner: (placement) => log("hide banner " + placement),

        login(withProvider) {
            const provider = withProvider === 1 ? "google" : withProvider === 2 ? "facebook" : "guest";
            const outcome = setting("login", "ok").toLowerCase();
            log("sign-in with " + provider + " (" + outcome + ")");
            later(() => {
                if (outcome === "cancel") {
                    call("slicespin_loginCallback", withProvider, 0, "cancel");
                } else if (outcome === "fail") {
                    call("slicespin_loginCallback", withProvider, 0, "sign-in failed");
                } else {
                    const name = setting("accountName", "Player");
                    const handle = name.toLowerCase().replace(/[^a-z0-9]+/g, ".") || "player";
                    const account = {
                        name: name,
                        avatar: location.origin + "/static/avatar.png",
                        email: handle + "@" + provider + ".localhost",
                        accessToken: "web-" + provider + "-" + this.getUDID(),
                        expirationTimestamp: Math.floor(Date.now() / 1000) + 3600,
                    };
                    call("slicespin_loginCallback", withProvider, 1, JSON.stringify(account));
                }
            }, 300);
        },

        shareText(text, link) {
            const message = link ? text + " " + link : text;
            log("share: " + message);
            const done = (ok) => call("slicespin_shareCallback", ok ? 1 : 0);
            if (navigator.share) {
                navigator.share({ text: text, url: link || undefined }).then(() => done(true), () => done(false));
            } else {
                copyToClipboard(message).then(() => done(true));
            }
        },

        showAd(mode, placement) {
            const outcome = adOutcome();
            const delay = Number(setting("adDelayMs", "1500"));
            log("advertisement mode " + mode + (placement ? " " + placement : "") + ": " + outcome);
            switch (outcome) {
            case "unavailable":
                later(() => call("slicespin_adCallback", 0, AD_UNAVAILABLE));
                break;
            case "fail":
                later(() => call("slicespin_adCallback", 0, AD_FAILED), 200);
                break;
            case "skip":
                later(() => call("slicespin_adCallback", 0, AD_SKIPPED), delay / 2);
                break;
            default:
                later(() => call("slicespin_adCallback", 1, AD_SHOWN), delay);
                break;
            }
        },
    };
})();
