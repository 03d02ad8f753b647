#!/usr/bin/env python3
"""The browser test of the web build, end to end: the development server on free loopback ports serving
the page, the desktop's off-screen frames of the same screens at the phone's pixel size (the reference
the browser's pictures are compared with), the browser test itself (browser_test.mjs, in headless
Chromium), then the server's records: the coins the client holds after the round equal the server's,
and every balance is the sum of its ledger lines.

    web_check.py --devserver BIN --game BIN --site DIR --out DIR
    web_check.py --bench ...    the first and second visit's transfer size and first frame instead
    web_check.py --gallery DIR ...   the pictures of the page (web_gallery.mjs) into DIR instead
"""
import argparse
import json
import os
import shutil
import sqlite3
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import devserver_process  # noqa: E402

PHONE_PIXELS = "1170x2532"  # 390 × 844 at a device pixel ratio of 3


def desktop_frames(game, out, client):
    """The loading scene at 0.5 s and the settled home screen at 4 s, drawn off-screen."""
    frames = os.path.join(out, "desktop")
    command = [game, "--offscreen", "--size", PHONE_PIXELS, "--config", client, "--data", os.path.join(out, "desktop-data"),
               "--at", "0.5,4", "--tap", "googleLoginButton@1,closeButton@2.4,closeButton@2.7,backHomeButton@3.0",
               "--out", frames, "--quit-after", "120"]
    with open(os.path.join(out, "desktop.log"), "w") as log:
        subprocess.run(command, stdout=log, stderr=subprocess.STDOUT, check=True, timeout=180)
    return os.path.join(frames, "frame_00031.png"), os.path.join(frames, "frame_00241.png")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--devserver", required=True)
    parser.add_argument("--game", required=True)
    parser.add_argument("--site", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--bench", action="store_true")
    parser.add_argument("--gallery", metavar="DIR")
    args = parser.parse_args()
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    # The browser test serves a copy of the site, into which it publishes a next build of its own.
    site = os.path.join(args.out, "site")
    shutil.copytree(args.site, site)
    proc, _, api = devserver_process.start(args.devserver, args.out, "server", extra=["--web", site])
    try:
        if args.bench:
            return subprocess.run(["node", os.path.join(HERE, "web_bench.mjs"), "--url", f"http://{api}/web/"],
                                  timeout=300).returncode
        if args.gallery:
            return subprocess.run(["node", os.path.join(HERE, "web_gallery.mjs"), "--url", f"http://{api}/web/",
                                   "--out", args.gallery], timeout=300).returncode
        loading, home = desktop_frames(args.game, args.out, os.path.join(args.out, "client.json"))
        run = subprocess.run(["node", os.path.join(HERE, "browser_test.mjs"), "--url", f"http://{api}/web/",
                              "--out", os.path.join(args.out, "browser"), "--reference", home, "--unlike", loading,
                              "--site", site],
                             capture_output=True, text=True, timeout=600)
        sys.stdout.write(run.stdout)
        sys.stderr.write(run.stderr[-4000:])
        lines = [line for line in run.stdout.splitlines() if line.startswith("{")]
        if not lines:
            print("web: the browser test printed no report")
            return 1
        report = json.loads(lines[-1])
        failed = run.returncode != 0
        client = report.get("afterReload") or report.get("player")
        if client and client.get("uid"):
            db = sqlite3.connect(os.path.join(args.out, "server", "devserver.sqlite"))
            row = db.execute("SELECT coin, diamond, level FROM accounts WHERE uid = ?", (client["uid"],)).fetchone()
            server = {"coin": row[0], "diamond": row[1], "level": row[2]} if row else None
            same = server is not None and all(client[k] == server[k] for k in ("coin", "diamond", "level"))
            print(f"{'ok  ' if same else 'FAIL'} the client's coins, diamonds and level equal the server's: "
                  f"client {dict((k, client[k]) for k in ('coin', 'diamond', 'level'))}, server {server}")
            mismatched = db.execute(
                "SELECT a.uid FROM accounts a LEFT JOIN ledger l ON l.uid = a.uid GROUP BY a.uid "
                "HAVING a.coin != COALESCE(SUM(l.coin), 0) OR a.diamond != COALESCE(SUM(l.diamond), 0)").fetchall()
            print(f"{'ok  ' if not mismatched else 'FAIL'} every balance is the sum of its ledger lines")
            db.close()
            failed = failed or not same or bool(mismatched)
        else:
            failed = True
        passed = sum(1 for c in report["checks"] if c["ok"])
        print(f"web: {passed} of {len(report['checks'])} browser checks passed; first frame after "
              f"{report.get('firstFrameMs')} ms; pictures in {os.path.join(args.out, 'browser')}")
        print("web: " + ("passed" if not failed else "FAILED"))
        return 1 if failed else 0
    finally:
        devserver_process.stop(proc)


if __name__ == "__main__":
    sys.exit(main())
