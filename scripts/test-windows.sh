#!/usr/bin/env bash
# Runs the Windows build (scripts/build-windows.sh, WIN_BUILD_DIR) under Wine, headless, in a fresh
# prefix under the build folder: the test suites, the Qt window suites among them; info, export, filter
# and table on the flights of the virtual altimeter's profiles, compared byte for byte with the native
# build's (BUILD_DIR) output; a download over a COM port that Wine maps to a pseudo-terminal served by the virtual
# altimeter; a screenshot of the window (SCREENSHOT, default: WIN_BUILD_DIR/window.png); and the
# installer, installed silently, run and uninstalled.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
win=$(cd "${WIN_BUILD_DIR:-build-win}" && pwd)
native=$(cd "${BUILD_DIR:-build}" && pwd)
qt="$win/qt6-mingw64"
bin="$win/win/src/app"
export WINEPREFIX="$win/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
wine=/usr/lib/wine/wine64
# Windows path of a Linux one: Wine's Z: drive is the root.
winpath() { echo "Z:${1//\//\\}"; }
# The DLLs of Qt, QCustomPlot and the MinGW run time, found where the toolchain keeps them.
export WINEPATH="$(winpath "$qt/bin");$(winpath /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winpath /usr/x86_64-w64-mingw32/lib)"

# A fresh prefix; Wine hands no QT_* variable of this shell to the programs, the prefix's
# environment does.
rm -rf "$WINEPREFIX"
"$wine" wineboot -i >/dev/null 2>&1
env_key='HKCU\Environment'
"$wine" reg add "$env_key" /v QT_QPA_PLATFORM /t REG_SZ /d offscreen /f >/dev/null
"$wine" reg add "$env_key" /v QT_QPA_FONTDIR /t REG_SZ /d "$(winpath /usr/share/fonts/truetype/dejavu)" /f >/dev/null
"$wine" reg add "$env_key" /v QT_PLUGIN_PATH /t REG_SZ /d "$(winpath "$qt/plugins")" /f >/dev/null
# A window test that waits on a dialog nobody answers fails after two minutes instead of hanging.
"$wine" reg add "$env_key" /v QTEST_FUNCTION_TIMEOUT /t REG_SZ /d 120000 /f >/dev/null
/usr/lib/wine/wineserver -w

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

echo "== test suites under Wine"
# Cases that cannot hold on Windows or under Wine, each with its reason; the rest of their suite runs.
declare -A skipped=(
    # Windows writes folders with its own separator, as the user's dialogs show them.
    [files]="SettingsStoreTest.FolderSettingFallsBackToDocuments:SettingsStoreTest.DialogsRememberFoldersAndTheSaveDialogSharesItsName:FolderOfFile.FolderWithoutTrailingSeparator"
    # It plants a symbolic link in place of the roster.
    [contest]="RosterFile.ImportChecksFirstAndWritesWhole"
    # Wine's WinHTTP keeps neither the time-outs it is given nor a request closed from another thread as
    # the end of a blocked call: a silent or trickling server holds it until the server lets go.
    [update]="HttpClientTest.SilentSlowAndTricklingServersAreCutOff:HttpClientTest.CancelEndsAHangingRequestAtOnce:VersionCheckTest.CancelStopsTheCheckAtOnce:VersionCheckTest.ATricklingSiteCannotStretchTheWholeCheck:VersionCheckTest.HostilePagesNeverCrashAndStayBounded"
)
# The Qt window suites (tests/ui/test_*.cpp) write their report to a file: under Wine their standard
# output is lost.
window_suites=()
for source in "$repo"/tests/ui/test_*.cpp; do
    suite=$(basename "$source" .cpp)
    [[ -f "$win/win/tests/ui/$suite.exe" ]] && window_suites+=("$suite")
done
ctest --test-dir "$win/win" -j "${JOBS:-2}" --output-on-failure \
    -E "^(test_($(IFS='|'; echo "${!skipped[*]}"))|$(IFS='|'; echo "${window_suites[*]}"))\$" || fail "test suites"
# The suites run with some cases left out and the window suites, as many at once as ctest ran: each is
# one Wine process, most of whose time is Wine's and Qt's start-up. Their results are read in order.
reports=$(mktemp -d)
run_suite() {
    local name=$1
    shift
    timeout "$@" >"$reports/$name.out" 2>&1 && echo 0 >"$reports/$name.status" || echo $? >"$reports/$name.status"
}
start_suite() {
    while (($(jobs -rp | wc -l) >= ${JOBS:-2})); do wait -n || true; done
    run_suite "$@" &
}
for suite in "${!skipped[@]}"; do
    start_suite "test_$suite" 300 "$wine" "$win/win/tests/$suite/test_$suite.exe" --gtest_brief=1 \
        "--gtest_filter=-${skipped[$suite]}"
done
for suite in "${window_suites[@]}"; do
    start_suite "$suite" 600 "$wine" "$win/win/tests/ui/$suite.exe" -o "$(winpath "$reports/$suite.txt"),txt"
done
wait
for suite in "${!skipped[@]}"; do
    cat "$reports/test_$suite.out"
    [[ $(cat "$reports/test_$suite.status") == 0 ]] || fail "test_$suite"
done
for suite in "${window_suites[@]}"; do
    if [[ $(cat "$reports/$suite.status") == 0 ]]; then
        grep -h "^Totals" "$reports/$suite.txt" | sed "s/^/$suite: /"
    else
        fail "$suite"
        grep -v "^PASS\|^QDEBUG" "$reports/$suite.txt" >&2 || true
    fi
done
rm -rf "$reports"

echo "== file commands: Windows against Linux"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$repo"/fuzz/corpus/fuzz_flight_image/*.alt "$work/"
# A judge's file with a Polish name: Windows hands a program's words in its ANSI code page unless the
# program reads its wide command line.
first=("$work"/*.alt)
cp "${first[0]}" "$work/Żółć_łódź.alt"
cd "$work"
flights=(*.alt)
cases=()
for flight in "${flights[@]}"; do
    cases+=("info $flight" "info $flight --json" "info $flight --stats" "filter $flight" "filter $flight --json"
            "export $flight")
done
cases+=("table ${flights[*]}" "table ${flights[*]} --json" "table ${flights[*]} --csv"
        "filter ${flights[*]} --compare")
compared=0
for words in "${cases[@]}"; do
    # The language given, not each side's stored one.
    # shellcheck disable=SC2086
    "$native/src/app/altimetr-cli" --lang en $words >linux.out 2>linux.err && linux_status=0 || linux_status=$?
    # shellcheck disable=SC2086
    "$wine" "$bin/altimetr-cli.exe" --lang en $words >windows.out 2>windows.err && windows_status=0 || windows_status=$?
    if [[ $linux_status != "$windows_status" ]] || ! cmp -s linux.out windows.out; then
        fail "altimetr-cli $words: status $linux_status/$windows_status"
        diff linux.out windows.out | head -5 >&2 || true
    fi
    compared=$((compared + 1))
done
echo "$compared outputs compared"
cd "$repo"

echo "== a download over a COM port"
# The virtual altimeter on a pseudo-terminal, mapped to COM5; the Linux program reads the same peer
# through its tty backend, and both files must be the same.
serve() {
    coproc PEER { exec "$native/tests/wine/serve_altimeter" "$1"; }
    read -r pts <&"${PEER[0]}"
    "$wine" reg add 'HKLM\Software\Wine\Ports' /v COM5 /t REG_SZ /d "$pts" /f >/dev/null
    /usr/lib/wine/wineserver -k || true
}
unserve() {
    kill "$PEER_PID" 2>/dev/null || true
    wait "$PEER_PID" 2>/dev/null || true
}
cd "$work"
serve default
"$native/src/app/altimetr-cli" read --adapter tty --port "$pts" -o linux.alt >/dev/null 2>&1 || fail "Linux read"
"$wine" "$bin/altimetr-cli.exe" read --adapter com --port COM5 -o windows.alt >/dev/null 2>windows.err ||
    fail "read over COM5: $(cat windows.err)"
cmp -s linux.alt windows.alt || fail "the file read over COM5 differs from Linux's"
"$wine" "$bin/altimetr-cli.exe" read --port COM5 -o auto.alt >/dev/null 2>&1 || fail "read over COM5 with auto"
cmp -s linux.alt auto.alt || fail "the file read with auto differs"
"$native/src/app/altimetr-cli" settings --json --adapter tty --port "$pts" >linux.json 2>/dev/null || fail "Linux settings"
"$wine" "$bin/altimetr-cli.exe" settings --json --adapter com --port COM5 >windows.json 2>/dev/null ||
    fail "settings over COM5"
cmp -s linux.json windows.json || fail "the settings read over COM5 differ from Linux's"
unserve
# A stream that stops: nothing saved, the failure's status.
serve cut-off
"$wine" "$bin/altimetr-cli.exe" read --adapter com --port COM5 -o cut.alt >/dev/null 2>cut.err && status=0 || status=$?
[[ $status == 1 && ! -e cut.alt ]] || fail "a cut-off stream over COM5: status $status"
unserve
cd "$repo"

echo "== a contest folder with a Polish name: writers side by side, other commands"
# Four programs at once add manual results to a folder with a Polish name: the folder's lock must let
# every one of them in turn, so that none is lost or doubled.
cd "$work"
contest=Zawody-Łódź
mkdir "$contest"
"$wine" "$bin/altimetr-cli.exe" read --simulator --contest "$contest" --round 1 >/dev/null 2>&1 ||
    fail "a read into $contest"
writers=()
for first in 1 11 21 31; do
    (
        for competitor in $(seq "$first" $((first + 4))); do
            "$wine" "$bin/altimetr-cli.exe" result add "$contest" --competitor "$competitor" --round 2 \
                --value $((100 + competitor)) --reason "r$competitor" >/dev/null 2>&1 || echo "$competitor"
        done
    ) >"writer-$first.err" &
    writers+=($!)
done
wait "${writers[@]}"
cat writer-*.err >writers.err
[[ ! -s writers.err ]] || fail "result add refused for competitors $(tr '\n' ' ' <writers.err)"
"$wine" "$bin/altimetr-cli.exe" table "$contest" --json >table.json 2>/dev/null || fail "table of $contest"
manual=$(grep -c '"status":"manual"' table.json || true)
[[ $manual == 20 && $(grep -c '"status":"valid"' table.json || true) == 1 ]] ||
    fail "after four writers at once: $manual manual results, not 20"
# Polish names through the other commands that take a name: the evidence sheet of a contest flight,
# CSVs into a folder, the protocol log.
flight=("$contest"/R1_*.alt)
"$wine" "$bin/altimetr-cli.exe" evidence "${flight[0]}" -o "karta-ś.pdf" >/dev/null 2>&1 &&
    [[ $(head -c 5 karta-ś.pdf) == "%PDF-" ]] || fail "evidence sheet of a flight in $contest"
mkdir "Wyniki ż"
"$wine" "$bin/altimetr-cli.exe" export "${flight[0]}" Żółć_łódź.alt --output-dir "Wyniki ż" >/dev/null 2>&1 &&
    [[ -s "Wyniki ż/Żółć_łódź.csv" ]] || fail "export into Wyniki ż"
"$wine" "$bin/altimetr-cli.exe" read --simulator --log "dziennik ł.txt" -o "lot ą.alt" >/dev/null 2>&1 &&
    [[ -s "dziennik ł.txt" && -s "lot ą.alt" ]] || fail "read with a log into dziennik ł.txt"
cd "$repo"

echo "== the window"
# Its icon is a resource of the program (the Start menu, the .alt files and the window take it there).
x86_64-w64-mingw32-objdump -h "$bin/altimetr.exe" | grep -q '\.rsrc' || fail "altimetr.exe carries no icon"
screenshot=${SCREENSHOT:-$win/window.png}
rm -f "$screenshot"
# The window at a laptop's size with a flight read from the virtual altimeter, in Polish.
"$wine" "$bin/altimetr.exe" --simulator --lang pl --screenshot "$(winpath "$screenshot")" \
    --screenshot-script "size=1366x740,read" >/dev/null 2>&1 ||
    fail "altimetr.exe --screenshot"
[[ -s "$screenshot" ]] || fail "no screenshot"

echo "== the installer"
# Installed silently, the programs run from where it put them with the DLLs it brought (the offscreen
# platform plugin alone still comes from the toolchain), then uninstalled: nothing of it may be left.
installer=$(ls "$win/win"/Altimetr-*-win64.exe)
installed="$WINEPREFIX/drive_c/Program Files/Altimetr"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Altimetr"
(
    unset WINEPATH
    "$wine" "$installer" /S && /usr/lib/wine/wineserver -w
    [[ -f "$installed/altimetr-cli.exe" && -f "$installed/Uninstall.exe" ]] || exit 1
    [[ -d "$menu" ]] || exit 2
    "$wine" reg query 'HKCR\Orvek.Altimetr.Flight\shell\open\command' >/dev/null || exit 3
    "$wine" "$installed/altimetr-cli.exe" --help >/dev/null || exit 4
    "$wine" "$installed/altimetr-cli.exe" read --simulator -o "$(winpath "$work/installed.alt")" >/dev/null || exit 5
    [[ -s "$work/installed.alt" ]] || exit 5
    "$wine" "$installed/altimetr.exe" --simulator --screenshot "$(winpath "$work/zrzut-ś.png")" >/dev/null 2>&1 || exit 6
    [[ -s "$work/zrzut-ś.png" ]] || exit 6
    "$wine" "$installed/Uninstall.exe" /S && /usr/lib/wine/wineserver -w
    [[ ! -e "$installed" && ! -e "$menu" ]] || exit 7
    ! "$wine" reg query 'HKCR\.alt' >/dev/null 2>&1 || exit 8
) || fail "the installer (step $?)"

/usr/lib/wine/wineserver -k || true
if ((failures > 0)); then
    echo "Windows under Wine: $failures failure(s)" >&2
    exit 1
fi
echo "Windows under Wine: all passed"
