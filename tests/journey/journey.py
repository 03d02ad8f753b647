#!/usr/bin/env python3
"""The whole game played by itself against the development server on loopback, then checked.

  journey.py --game SLICESPIN --server DEVSERVER --out DIR --levels N --seed N --screens A,B,...
             [--server-arg ARG ...]   (options for the first server run, e.g. the chaos options)
             [--offscreen]            (the first run also draws a frame a second into DIR/frames)
             [--web-site DIR]         (the game runs in headless Chromium instead: the web build in DIR,
                                       served by the development server; see tests/web/autoplay_page.mjs)

1. The development server starts on free loopback ports with a fresh data directory; the game plays
   `--autoplay --levels N` against it.
2. The server is started again on the same data without the extra options (when there were any: the
   chaos ends), and the game starts once more with the same data directory: a fresh login that reaches
   the home screen and reports what the client holds (`--autoplay --levels 0`).
   In the browser, a third run between the two closes the tab while a round is in play; the fresh
   login then shows that the player is still signed in and nothing acknowledged was lost or doubled.
3. Checks: both game runs ended normally and their logs hold no error; the first run entered every
   screen named by --screens; after the fresh login the client's coins, diamonds, level and weapons
   equal the server's records of that player; every player's balances equal the sum of the server's
   ledger lines; without extra server options no answer was a protocol or server failure; with
   --offscreen, the frames were written as pictures that change as the game goes on. The difference
   between the balances the client showed at the end of the first run and the server's is reported.
"""
import argparse
import json
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import devserver_process  # noqa: E402

# Answers that mean the client or the server is at fault; refusals by a game rule (7, 8, 9) are fine.
FAULT_ERRNOS = {1, 2, 3, 4, 5, 6, 11, 12}


class Failure(Exception):
    pass


def start_server(args, out, name, extra):
    """The server with its request log (the answers are checked afterwards): (process, log path, api).
    For the browser, every run after the first keeps the first one's port: the page's stored player
    belongs to its origin."""
    if args.web_site:
        extra = list(extra) + ["--web", args.web_site]
        if getattr(args, "api", None):
            extra += ["--api-port", args.api.rsplit(":", 1)[1]]
    try:
        started = devserver_process.start(args.server, out, name, extra, log_requests=True)
    except devserver_process.StartError as e:
        raise Failure(str(e)) from e
    args.api = started[2]
    return started


def make_friend(api):
    """A new player made through the server's admin side; its uid is the friend's invitation code."""
    request = urllib.request.Request(f"http://{api}/admin/player", data=b"{}",
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=10) as answer:
        body = json.loads(answer.read())
    if body.get("errno") != 0:
        raise Failure(f"the admin call made no player: {body}")
    return body["data"]["uid"]


def browser_command(args, out, levels, friend, close_in_round=False):
    """The autoplay in the browser: the page's address carries the options (short videos, as the desktop
    autoplay's platform is told)."""
    query = f"autoplay=1&levels={levels}&seed={args.seed}&adDelayMs=100"
    if friend:
        query += f"&friend={friend}"
    page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "autoplay_page.mjs")
    command = ["node", page, "--url", f"http://{args.api}/web/?{query}", "--profile", os.path.join(out, "profile"),
               "--seconds", str(args.quit_after)]
    return command + (["--close-in-round"] if close_in_round else [])


def run_game(args, out, name, levels, friend=None, frames=None, close_in_round=False):
    log_path = os.path.join(out, name + ".log")
    if args.web_site:
        with open(log_path, "w") as log:
            status = subprocess.run(browser_command(args, out, levels, friend, close_in_round), stdout=log,
                                    stderr=subprocess.STDOUT, timeout=args.quit_after + 120).returncode
        with open(log_path, errors="replace") as f:
            text = f.read()
        if status != 0:
            raise Failure(f"{name}: the browser run ended with status {status}; see {log_path}")
        return text
    command = [args.game, "--autoplay", "--levels", str(levels), "--seed", str(args.seed)]
    if friend:
        command += ["--friend-code", friend]
    if frames:
        command += ["--offscreen", "--out", frames]
    command += ["--config",
               os.path.join(out, "client.json"), "--data", os.path.join(out, "game"), "--quit-after",
               str(args.quit_after)]
    with open(log_path, "w") as log:
        status = subprocess.run(command, stdout=log, stderr=subprocess.STDOUT, timeout=args.quit_after + 60).returncode
    with open(log_path, errors="replace") as f:
        text = f.read()
    if status != 0:
        raise Failure(f"{name}: the game ended with status {status}; see {log_path}")
    return text


def check_frames(frames, play):
    """A frame a second of game time, each a PNG, and not all the same picture."""
    match = re.search(r"^autoplay: \d+ frames, ([\d.]+) s of game time", play, re.MULTILINE)
    if not match:
        raise Failure("the autoplay did not say how long it played")
    game_seconds = float(match.group(1))
    names = sorted(n for n in os.listdir(frames) if n.endswith(".png")) if os.path.isdir(frames) else []
    if len(names) < int(game_seconds) - 1:
        raise Failure(f"{len(names)} frames written for {game_seconds:.0f} s of game time; see {frames}")
    pictures = set()
    for n in names:
        with open(os.path.join(frames, n), "rb") as f:
            data = f.read()
        if not data.startswith(b"\x89PNG\r\n\x1a\n"):
            raise Failure(f"{n} is not a PNG picture")
        pictures.add(data)
    if len(pictures) < len(names) // 2:
        raise Failure(f"only {len(pictures)} different pictures among {len(names)} frames")
    return len(names), len(pictures)


def line_of(text, prefix, name):
    for line in text.splitlines():
        if line.startswith(prefix):
            return line
    raise Failure(f"{name}: no line starting {prefix!r}")


def client_report(text, name):
    line = line_of(text, "autoplay: client:", name)
    m = re.match(r"autoplay: client: uid (\S+), coins (-?\d+), diamonds (-?\d+), level (-?\d+), weapons (\S+)$", line)
    if not m:
        raise Failure(f"{name}: unreadable client line {line!r}")
    weapons = set() if m.group(5) == "-" else set(m.group(5).split(","))
    return {"uid": m.group(1), "coin": int(m.group(2)), "diamond": int(m.group(3)), "level": int(m.group(4)),
            "weapons": weapons}


def screens_entered(text, name):
    line = line_of(text, "autoplay: screens entered", name)
    body = line.split(":", 2)[2]
    return {part.strip().rsplit(" ", 1)[0] for part in body.split(",") if part.strip()}


def check_logs(text, name):
    errors = [line for line in text.splitlines() if line.startswith("[error]")]
    if errors:
        raise Failure(f"{name}: errors in the log:\n  " + "\n  ".join(errors[:10]))


def check_server_log(path):
    faults = []
    with open(path, errors="replace") as f:
        for line in f:
            m = re.search(r" -> errno (\d+)", line)
            if m and int(m.group(1)) in FAULT_ERRNOS:
                faults.append(line.rstrip())
    if faults:
        raise Failure("server answers that are faults:\n  " + "\n  ".join(faults[:10]))


def check_records(out, client):
    db = sqlite3.connect(os.path.join(out, "server", "devserver.sqlite"))
    row = db.execute("SELECT coin, diamond, level FROM accounts WHERE uid = ?", (client["uid"],)).fetchone()
    if row is None:
        raise Failure(f"the server has no player {client['uid']}")
    server = {"coin": row[0], "diamond": row[1], "level": row[2],
              "weapons": {w for (w,) in db.execute("SELECT weapon FROM weapons WHERE uid = ?", (client["uid"],))}}
    for key in ("coin", "diamond", "level", "weapons"):
        if client[key] != server[key]:
            raise Failure(f"after a fresh login the client's {key} is {client[key]}, the server's {server[key]}")
    mismatched = db.execute(
        "SELECT a.uid, a.coin, a.diamond, COALESCE(SUM(l.coin), 0), COALESCE(SUM(l.diamond), 0) FROM accounts a "
        "LEFT JOIN ledger l ON l.uid = a.uid GROUP BY a.uid "
        "HAVING a.coin != COALESCE(SUM(l.coin), 0) OR a.diamond != COALESCE(SUM(l.diamond), 0)").fetchall()
    if mismatched:
        raise Failure(f"balances that are not the sum of their ledger lines: {mismatched}")
    round_lines = db.execute("SELECT COUNT(*) FROM ledger WHERE reason LIKE 'round %'").fetchone()[0]
    settled = db.execute("SELECT COUNT(*) FROM rounds WHERE settled != 0").fetchone()[0]
    if round_lines > settled:
        raise Failure(f"{round_lines} round credits in the ledger for {settled} settled rounds: a round paid twice")
    lines, granted = db.execute("SELECT COUNT(*), COALESCE(SUM(coin), 0) || '/' || COALESCE(SUM(diamond), 0) "
                                "FROM ledger").fetchone()
    db.close()
    return server, lines, granted


def session_difference(out, client):
    """The shown balances at the end of the session less the server's: reported, not checked (a
    request whose answer the chaos dropped may leave the client behind until its next answer)."""
    db = sqlite3.connect(os.path.join(out, "server", "devserver.sqlite"))
    row = db.execute("SELECT coin, diamond FROM accounts WHERE uid = ?", (client["uid"],)).fetchone()
    db.close()
    if row is None:
        return None
    return client["coin"] - row[0], client["diamond"] - row[1]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", default="")
    parser.add_argument("--server", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--levels", type=int, default=3)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--screens", default="")
    parser.add_argument("--quit-after", type=int, default=150, dest="quit_after")
    parser.add_argument("--server-arg", action="append", default=[], dest="server_args")
    parser.add_argument("--name", default="journey")
    parser.add_argument("--offscreen", action="store_true")
    parser.add_argument("--web-site", default="", dest="web_site")
    args = parser.parse_args()
    if not args.game and not args.web_site:
        parser.error("--game or --web-site is needed")

    out = args.out
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    name = args.name
    report_file = open(os.path.join(out, "report.txt"), "w")

    def report(line, stream=sys.stdout):
        # The report also goes to a file, which scripts/test prints after the tests (CTest shows a
        # passing test's output only when asked).
        print(line, file=stream)
        report_file.write(line + "\n")
        report_file.flush()

    try:
        server, server_log, api = start_server(args, out, "server", args.server_args)
        try:
            friend = make_friend(api)
            frames = os.path.join(out, "frames") if args.offscreen else None
            play = run_game(args, out, "game", args.levels, friend, frames)
        finally:
            devserver_process.stop(server)
        for line in play.splitlines():
            if line.startswith("autoplay:"):
                report(f"{name}: {line}")
        check_logs(play, "the autoplay")
        if "autoplay: ending: the levels are done" not in play:
            raise Failure(f"the autoplay did not rise {args.levels} levels; see {out}/game.log")
        missing = [s for s in args.screens.split(",") if s and s not in screens_entered(play, "the autoplay")]
        if missing:
            raise Failure("screens never entered: " + ", ".join(missing))
        if args.offscreen:
            written, different = check_frames(frames, play)
            report(f"{name}: {written} frames drawn off-screen, {different} different pictures")
        if not args.server_args:
            check_server_log(server_log)
        difference = session_difference(out, client_report(play, "the autoplay"))
        if difference is not None:
            report(f"{name}: shown balance less the server's at the end of the session: "
                   f"coins {difference[0]}, diamonds {difference[1]}")

        if args.web_site:
            # The tab closed in the middle of a round, then opened again by the fresh login below.
            server, _, _ = start_server(args, out, "server-closed", [])
            try:
                closed = run_game(args, out, "closed-tab", 99, close_in_round=True)
            finally:
                devserver_process.stop(server)
            check_logs(closed, "the closed tab")
            report(f"{name}: the tab was closed in the middle of a round")

        server, _, _ = start_server(args, out, "server-after", [])
        try:
            fresh = run_game(args, out, "fresh-login", 0)
        finally:
            devserver_process.stop(server)
        check_logs(fresh, "the fresh login")
        client = client_report(fresh, "the fresh login")
        records, lines, granted = check_records(out, client)
        report(f"{name}: after a fresh login the client holds what the server records: coins {records['coin']}, "
              f"diamonds {records['diamond']}, level {records['level']}, weapons {','.join(sorted(records['weapons']))}")
        report(f"{name}: every balance is the sum of its ledger lines ({lines} lines, coins/diamonds granted {granted})")
    except (Failure, subprocess.TimeoutExpired) as e:
        report(f"{name}: FAILED: {e}", sys.stderr)
        for log in ("game.log", "server.log"):
            path = os.path.join(out, log)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    tail = f.readlines()[-25:]
                print(f"--- last lines of {path}", file=sys.stderr)
                sys.stderr.writelines(tail)
        return 1
    report(f"{name}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
