#!/usr/bin/env bash
# Requests per second and latency of `altimetr-cli serve` under load from wrk (Debian's wrk) on
# 127.0.0.1, at 8 and at 64 connections, on a contest folder (made from the virtual altimeter when none
# is given). The page is made once per change of the folder, so this measures handing it out. Where
# nginx is installed, the same page (written by `publish`) served by a private nginx on 127.0.0.1 is
# measured the same way beside it, as the reference. The servers run on the cores SERVER_CORES (default
# 2-5), wrk on LOAD_CORES (default 6-9), so that neither takes the other's. DIR may be the 1000-flight
# folder that bench/table_scaling.sh makes ($TMPDIR/altimetr-bench-contest-flights-1000).
#   bash bench/serve_load.sh [path/to/altimetr-cli] [DIR]
set -euo pipefail
cli=$(realpath "${1:-build/src/app/altimetr-cli}")
work=$(mktemp -d)
nginx_pid=
trap 'kill "$server" 2>/dev/null || true; [ -n "$nginx_pid" ] && kill "$nginx_pid" 2>/dev/null; rm -rf "$work"' EXIT
export ALTIMETR_CACHE_DIR="$work/cache" HOME="$work"
folder=${2:-}
if [ -z "$folder" ]; then
    folder="$work/contest"
    mkdir -p "$folder"
    for round in 1; do
        for profile in default bmp280 bmp388 hx; do
            "$cli" read --simulator="$profile" --contest "$folder" --round "$round" >/dev/null
        done
    done
fi
server_cores=${SERVER_CORES:-2-5}
load_cores=${LOAD_CORES:-6-9}
port=18932
taskset -c "$server_cores" "$cli" serve "$folder" --listen 127.0.0.1:$port >/dev/null 2>&1 &
server=$!
for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done
for connections in 8 64; do
    echo "== $connections connections"
    taskset -c "$load_cores" wrk -t4 -c"$connections" -d5s --latency "http://127.0.0.1:$port/" | grep -E "Requests/sec|50%|99%|Socket errors|Non-2xx"
done

if command -v nginx >/dev/null; then
    "$cli" publish "$folder" -o "$work/results.html" >/dev/null 2>&1
    mkdir -p "$work/nginx"
    {
        [ "$(id -u)" = 0 ] && echo "user root;"
        echo "worker_processes 4; daemon off; pid $work/nginx/nginx.pid; error_log $work/nginx/error.log;"
        echo "events { worker_connections 1024; }"
        echo "http { access_log off; server { listen 127.0.0.1:18933; root $work; } }"
    } >"$work/nginx/nginx.conf"
    taskset -c "$server_cores" nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
    nginx_pid=$!
    for _ in $(seq 100); do curl -s -o /dev/null "http://127.0.0.1:18933/results.html" && break; sleep 0.1; done
    for connections in 8 64; do
        echo "== nginx, the same page, $connections connections"
        taskset -c "$load_cores" wrk -t4 -c"$connections" -d5s --latency "http://127.0.0.1:18933/results.html" |
            grep -E "Requests/sec|50%|99%|Socket errors|Non-2xx"
    done
fi
