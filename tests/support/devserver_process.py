"""The development server as a child process on free loopback ports, for the scripts that play the game
against it (scripts/soak, tests/journey/journey.py).

    proc, log_path, api = start(server, out, "server")   # data in OUT/server, config in OUT/client.json
    ...
    stop(proc)
"""
import os
import re
import signal
import subprocess
import time

API = re.compile(r"devserver: api=(\S+)")


class StartError(Exception):
    pass


def start(server, out, name, extra=(), log_requests=False, seconds=20):
    """Starts the server binary with its data in OUT/server, writing the game's client configuration to
    OUT/client.json and its output to OUT/NAME.log; returns (process, log path, "host:port" of the
    game API) once the configuration is written and the server has named its ports."""
    log_path = os.path.join(out, name + ".log")
    config = os.path.join(out, "client.json")
    if os.path.exists(config):
        os.remove(config)  # a configuration of an earlier run names its ports
    command = [server, "--bind", "127.0.0.1", "--api-port", "0", "--promo-port", "0", "--data",
               os.path.join(out, "server"), "--client-config", config]
    if log_requests:
        command.append("--log")
    with open(log_path, "w") as log:
        proc = subprocess.Popen(command + list(extra), stdout=log, stderr=subprocess.STDOUT)
    deadline = time.time() + seconds
    while time.time() < deadline:
        if proc.poll() is not None:
            raise StartError(f"the server ended at start (status {proc.returncode}); see {log_path}")
        if os.path.exists(config) and os.path.getsize(config) > 0:
            with open(log_path, errors="replace") as f:
                api = API.search(f.read())
            if api:
                return proc, log_path, api.group(1)
        time.sleep(0.05)
    proc.kill()
    proc.wait()
    raise StartError(f"the server did not start within {seconds} s; see {log_path}")


def stop(proc):
    """SIGTERM, then a kill if the server has not ended after 15 s."""
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
        try:
            proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()
