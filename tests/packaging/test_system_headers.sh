#!/usr/bin/env bash
# The same sources build for Linux and Windows: a header of one operating system's own API is included
# in platform/ only, and in the few per-system pieces listed here (the serial backends, the virtual
# altimeter's pseudo-terminal, the Windows HTTP client, the process priority and the results server's
# wait on its socket), so that a call of one system does not creep into shared code unseen.
set -euo pipefail
cd "$1"
allowed='^src/(platform/|link/(tty_backend|com_backend_win32|priority)\.cpp|sim/serial_peer\.cpp|update/http_client_winhttp\.cpp|app/results_server\.cpp|app/[a-z_]+_(posix|win32)\.(cpp|h))'
found=$(grep -rlE '^#include <(unistd|fcntl|poll|termios|windows|io|dlfcn|spawn)\.h>|^#include <sys/' src | sort |
        grep -Ev "$allowed" || true)
if [[ -n "$found" ]]; then
    echo "a system's own header outside platform/:"
    echo "$found"
    exit 1
fi
