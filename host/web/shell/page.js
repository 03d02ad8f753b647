// The page around the program: it lays the canvas out on the visible viewport, shows the download's
// progress, prepares the program's file system (the data folder kept in IndexedDB, the client
// configuration from the server that served the page), and carries what a phone's browser does to the
// game: the back gesture, the on-screen keyboard, sound after the first touch, files kept on writing;
// it starts the build that build.js names and leaves the service worker (sw.js) to keep it for next time.
"use strict";

(function () {
    const DESIGN_ASPECT = 375 / 812; // width over height of the game's portrait design
    const canvas = document.getElementById("canvas");
    const stage = document.getElementById("stage");
    const loading = document.getElementById("loading");
    const loadingFill = document.getElementById("loading-fill");
    const loadingText = document.getElementById("loading-text");
    const keyboard = document.getElementById("keyboard");
    const query = new URLSearchParams(location.search);
    let program = null;

    function progress(fraction, text) {
        loadingFill.style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + "%";
        if (text) {
            loadingText.textContent = text;
        }
    }

    // The notch and rounded corners: the safe-area insets, read through a probe element.
    const probe = document.createElement("div");
    probe.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
    document.body.appendChild(probe);

    // The stage follows the visible viewport (the address bar showing and hiding, a rotation); the
    // canvas is the portrait game: all of it in portrait, centred with bars in landscape.
    function layout() {
        const vv = window.visualViewport;
        const w = vv ? vv.width : window.innerWidth;
        const h = vv ? vv.height : window.innerHeight;
        stage.style.left = (vv ? vv.offsetLeft : 0) + "px";
        stage.style.top = (vv ? vv.offsetTop : 0) + "px";
        stage.style.width = w + "px";
        stage.style.height = h + "px";
        const inset = getComputedStyle(probe);
        const top = parseFloat(inset.paddingTop) || 0;
        const bottom = parseFloat(inset.paddingBottom) || 0;
        const left = parseFloat(inset.paddingLeft) || 0;
        const right = parseFloat(inset.paddingRight) || 0;
        const availW = Math.max(1, w - left - right);
        const availH = Math.max(1, h - top - bottom);
        const width = availW > availH ? Math.min(availW, Math.round(availH * DESIGN_ASPECT)) : availW;
        canvas.style.width = width + "px";
        canvas.style.height = availH + "px";
        canvas.style.marginTop = top - bottom + "px";
        canvas.style.marginLeft = left - right + "px";
    }
    let laidOut = 0;
    function relayout() {
        layout();
        // The program's window follows the canvas's size on the browser's resize event.
        if (laidOut++ > 0 || program) {
            window.dispatchEvent(new Event("resize"));
        }
    }
    layout();
    if (window.visualViewport) {
        window.visualViewport.addEventListener("resize", () => relayout());
    }
    window.addEventListener("orientationchange", () => setTimeout(relayout, 50));
    // The insets may change without a resize (a browser showing or hiding its own bars over the page):
    // the probe's box follows them.
    if (window.ResizeObserver) {
        let insets = "";
        new ResizeObserver(() => {
            const inset = getComputedStyle(probe);
            const now = [inset.paddingTop, inset.paddingRight, inset.paddingBottom, inset.paddingLeft].join(" ");
            if (insets !== "" && now !== insets) {
                relayout();
            }
            insets = now;
        }).observe(probe, { box: "border-box" });
    }

    // The phone's back button: the page keeps one history entry of its own, so that the browser's
    // back gesture reaches the game instead of leaving the page (Escape is the keyboard's back).
    function armBack() {
        history.pushState({ slicespin: true }, "");
    }
    window.addEventListener("popstate", () => {
        armBack();
        if (program) {
            program.ccall("slicespin_backButtonDidTap", null, [], []);
        }
    });

    // Sound: browsers start it only after a gesture.
    function unlockSound() {
        const context = program && program.SDL2 && program.SDL2.audioContext;
        if (context && context.state === "suspended") {
            context.resume();
        }
    }
    for (const type of ["touchstart", "pointerdown", "keydown"]) {
        window.addEventListener(type, unlockSound, { capture: true, passive: true });
    }

    // The on-screen keyboard: a hidden input has the focus while a text control edits, and what it
    // receives goes to the game (its keys stay away from the program's own keyboard handling).
    const text = (name, ...args) => program && program.ccall(name, null, args.map(() => "string"), args);
    keyboard.addEventListener("beforeinput", (e) => {
        e.preventDefault();
        if ((e.inputType === "insertText" || e.inputType === "insertReplacementText") && e.data) {
            text("slicespin_text_insert", e.data);
        } else if (e.inputType === "insertCompositionText" && e.data && !e.isComposing) {
            text("slicespin_text_insert", e.data);
        } else if (e.inputType === "deleteContentBackward") {
            text("slicespin_text_backspace");
        } else if (e.inputType === "insertLineBreak" || e.inputType === "insertParagraph") {
            text("slicespin_text_return");
        }
    });
    keyboard.addEventListener("compositionend", (e) => {
        if (e.data) {
            text("slicespin_text_insert", e.data);
        }
        keyboard.value = "";
    });
    keyboard.addEventListener("keydown", (e) => {
        if (e.key === "Escape") {
            return; // the back button, for the program
        }
        e.stopPropagation();
        if (e.key === "Enter") {
            e.preventDefault();
            text("slicespin_text_return");
        } else if (e.key === "Backspace") {
            e.preventDefault();
            text("slicespin_text_backspace");
        }
    });
    keyboard.addEventListener("keypress", (e) => e.stopPropagation());
    keyboard.addEventListener("keyup", (e) => e.stopPropagation());

    // Files the program writes under /data are kept in IndexedDB; the settings file is also kept in
    // localStorage at once, so that a write the game was told succeeded survives a tab closed before
    // IndexedDB finished (its copy is put back when the page opens again).
    const MIRRORED = new Set(["/data/settings.json"]);
    let syncTimer = 0;
    let syncing = false;
    let syncAgain = false;
    function syncToDisk(module) {
        if (syncing) {
            syncAgain = true;
            return;
        }
        syncing = true;
        module.FS.syncfs(false, (error) => {
            syncing = false;
            if (error) {
                console.warn("storage: keeping the data folder failed: " + error);
            }
            if (syncAgain) {
                syncAgain = false;
                syncToDisk(module);
            }
        });
    }
    function fileWritten(path) {
        if (!program) {
            return;
        }
        if (MIRRORED.has(path)) {
            try {
                localStorage.setItem("slicespin.file:" + path, program.FS.readFile(path, { encoding: "utf8" }));
            } catch (e) {
                console.warn("storage: the settings copy was not kept: " + e);
            }
        }
        clearTimeout(syncTimer);
        syncTimer = setTimeout(() => syncToDisk(program), 50);
    }
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden" && program) {
            syncToDisk(program);
        }
    });

    globalThis.slicespinPage = {
        running: false, // true once the game's first frame is drawn
        started() {
            this.running = true;
            progress(1, "");
            loading.classList.add("done");
            armBack();
            canvas.focus();
            performance.mark("slicespin-first-frame");
            keepForNextVisit();
        },
        editing(on) {
            if (on) {
                keyboard.value = "";
                keyboard.focus({ preventScroll: true });
            } else {
                keyboard.blur();
                canvas.focus();
            }
        },
        fileWritten: fileWritten,
    };

    // The build this page runs (build.js, written by the build): the program's file names carry their
    // content's hash, and the loader's own names are mapped onto them.
    const build = globalThis.slicespinBuild || { version: "", program: "slicespin.js", files: {} };

    // The client configuration is the server's answer the start waits for; it is asked for at once, while
    // the program downloads and compiles. It is not kept for a start without the server: it carries the
    // server's current public key, and without the server the game can neither sign in nor settle a round.
    const configAnswer = fetch("client_config.json", { cache: "no-store" }).then(async (answer) => {
        if (!answer.ok) {
            throw new Error("HTTP " + answer.status);
        }
        const config = await answer.json();
        // The game's requests go to the origin that served the page: no cross-origin rules needed.
        config.apiBaseUrl = location.origin;
        config.promoBaseUrl = location.origin + "/promo";
        config.shareBaseUrl = location.origin + "/share/";
        return config;
    });
    configAnswer.catch(() => {}); // reported where it is awaited

    // The service worker keeps this build's files for the next visit; registered once the game runs, so
    // that its downloads never compete with the first start. Browsers offer it on https and on loopback.
    function keepForNextVisit() {
        if (!("serviceWorker" in navigator) || query.get("worker") === "0") {
            return;
        }
        navigator.serviceWorker.register("sw.js").catch((e) => console.warn("offline copy: not kept: " + e));
    }

    function start() {
        progress(0.02, "Loading…");
        const options = {
            canvas: canvas,
            arguments: [],
            locateFile: (name) => build.files[name] || name,
            print: (line) => console.log(line),
            printErr: (line) => console.warn(line),
            setStatus: (status) => {
                const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || "");
                if (m) {
                    progress(0.1 + 0.85 * (Number(m[1]) / Number(m[2])), "Loading the game…");
                }
            },
            preRun: [
                (module) => {
                    program = module;
                    globalThis.slicespinModule = module; // what the browser test's probes call
                    globalThis.slicespinPlatform.attach(module);
                    module.addRunDependency("slicespin-config");
                    configAnswer.then((config) => {
                        module.FS.mkdir("/config");
                        module.FS.writeFile("/config/client_config.json", JSON.stringify(config));
                        module.removeRunDependency("slicespin-config");
                    }, (e) => {
                        progress(0, "The game server cannot be reached (" + e.message + "). Reload to try again.");
                    });
                    module.FS.mkdir("/data");
                    module.FS.mount(module.IDBFS, {}, "/data");
                    module.addRunDependency("slicespin-data");
                    module.FS.syncfs(true, (error) => {
                        if (error) {
                            console.warn("storage: the data folder could not be read: " + error);
                        }
                        for (const path of MIRRORED) {
                            const copy = localStorage.getItem("slicespin.file:" + path);
                            if (copy !== null) {
                                module.FS.writeFile(path, copy);
                            }
                        }
                        module.removeRunDependency("slicespin-data");
                    });
                },
            ],
            onAbort: (what) => progress(0, "The game stopped: " + what),
        };
        if (query.get("verbose") === "1") {
            options.arguments.push("--verbose");
        }
        // The game playing by itself, as the desktop's --autoplay: ?autoplay=1&levels=N&seed=S.
        if (query.get("autoplay") === "1") {
            options.arguments.push("--autoplay", "--levels", query.get("levels") || "5", "--seed", query.get("seed") || "1");
            if (query.get("friend")) {
                options.arguments.push("--friend-code", query.get("friend"));
            }
        }
        createSliceSpin(options);
    }

    const script = document.createElement("script");
    script.src = build.program;
    script.onload = () => start();
    script.onerror = () => progress(0, "The game could not be downloaded. Reload to try again.");
    document.body.appendChild(script);
})();
