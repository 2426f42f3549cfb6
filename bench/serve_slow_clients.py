#!/usr/bin/env python3
"""How long a normal request to `altimetr-cli serve` waits while slow clients are connected.

Starts the server on 127.0.0.1 on a contest folder (made from the virtual altimeter when none is given),
connects SLOW clients that each send their request a byte every 0.25 s, and times normal requests
(connect, send, read the whole answer) meanwhile. Prints the median, p99 and worst wait.

    python3 bench/serve_slow_clients.py [--cli build/src/app/altimetr-cli] [--slow 64] [--requests 200] [DIR]
"""
import argparse, os, shutil, socket, subprocess, sys, tempfile, threading, time

parser = argparse.ArgumentParser()
parser.add_argument("folder", nargs="?")
parser.add_argument("--cli", default="build/src/app/altimetr-cli")
parser.add_argument("--slow", type=int, default=64)
parser.add_argument("--requests", type=int, default=200)
parser.add_argument("--port", type=int, default=18931)
args = parser.parse_args()

work = tempfile.mkdtemp(prefix="altimetr-serve-bench-")
env = dict(os.environ, ALTIMETR_CACHE_DIR=os.path.join(work, "cache"), HOME=work)
folder = args.folder
if folder is None:
    folder = os.path.join(work, "contest")
    os.makedirs(folder)
    for round_ in (1,):
        for profile in ("default", "bmp280", "bmp388", "hx"):
            subprocess.run([args.cli, "read", f"--simulator={profile}", "--contest", folder, "--round", str(round_)],
                           check=True, stdout=subprocess.DEVNULL, env=env)

server = subprocess.Popen([args.cli, "serve", folder, "--listen", f"127.0.0.1:{args.port}"],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
request = b"GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n"


def fetch():
    with socket.create_connection(("127.0.0.1", args.port), timeout=30) as s:
        s.sendall(request)
        while s.recv(65536):
            pass


try:
    for _ in range(100):
        try:
            fetch()
            break
        except OSError:
            time.sleep(0.1)
    stop = threading.Event()

    def slow_client():
        # Reconnects when the server hangs up on it (its 5 s are up), so SLOW stay connected throughout.
        while not stop.is_set():
            try:
                with socket.create_connection(("127.0.0.1", args.port), timeout=30) as s:
                    for byte in request[:-2]:
                        if stop.is_set():
                            return
                        s.sendall(bytes([byte]))
                        time.sleep(0.25)
            except OSError:
                pass

    threads = [threading.Thread(target=slow_client, daemon=True) for _ in range(args.slow)]
    for t in threads:
        t.start()
    time.sleep(1.0)
    waits = []
    for _ in range(args.requests):
        started = time.monotonic()
        fetch()
        waits.append(time.monotonic() - started)
        time.sleep(0.02)
    stop.set()
    waits.sort()
    pick = lambda q: waits[min(len(waits) - 1, int(q * len(waits)))]
    print(f"{args.slow} slow clients, {len(waits)} normal requests: median {pick(0.5) * 1000:.1f} ms, "
          f"p99 {pick(0.99) * 1000:.1f} ms, worst {waits[-1] * 1000:.1f} ms")
finally:
    server.terminate()
    server.wait()
    shutil.rmtree(work, ignore_errors=True)
