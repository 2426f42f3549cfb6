#!/usr/bin/env bash
# Makes the seed corpus under fuzz/corpus/ again from the virtual altimeter: its flights (the flight
# image), their altitude series (the filter) and the recorded answers of a download (the link), plus a
# few download pages and change descriptions (the version check). Needs a built altimetr-cli and python3.
#   bash fuzz/make_corpus.sh [path/to/altimetr-cli]
set -euo pipefail
cd "$(dirname "$0")"
cli=$(realpath "${1:-../build/src/app/altimetr-cli}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf corpus
mkdir -p corpus/fuzz_flight_image corpus/fuzz_filter corpus/fuzz_link corpus/fuzz_update corpus/fuzz_files \
    corpus/fuzz_folder_texts
    corpus/fuzz_serve

for profile in default bmp180 bmp280 bmp388 hx q2b brakkor brakkor-old tellim-old spikes wild noisy old-flight; do
    "$cli" read --simulator="$profile" -o "corpus/fuzz_flight_image/$profile.alt" --log "$work/$profile.log" \
        --json >"$work/$profile.json"
done
"$cli" read --simulator=long -o "$work/long.alt" --json >"$work/long.json"

python3 - "$work" <<'PYTHON'
import json, struct, sys
work = sys.argv[1]

# The filter's input: rate (little-endian), 0 for a centimetre series, the series.
def series(name, out):
    flight = json.load(open(f"{work}/{name}.json"))
    cm = [round(m * 100) for m in flight["altitude_m"]]
    data = struct.pack("<IB", flight["sampling_rate"], 0) + struct.pack(f"<{len(cm)}i", *cm)
    open(f"corpus/fuzz_filter/{out}", "wb").write(data)
for name in ["default", "bmp388", "hx", "spikes", "wild", "noisy", "long"]:
    series(name, name)
# The same flight at a rate past what the filter takes directly, and as raw doubles.
flight = json.load(open(f"{work}/default.json"))
cm = [round(m * 100) for m in flight["altitude_m"]]
open("corpus/fuzz_filter/fast", "wb").write(struct.pack("<IB", 20000, 0) + struct.pack(f"<{len(cm)}i", *cm))
metres = flight["altitude_m"][:2000]
open("corpus/fuzz_filter/doubles", "wb").write(struct.pack("<IB", 500, 1) + struct.pack(f"<{len(metres)}d", *metres))

# The link's input: device count, description bit, open, then per read a length byte (0xFF: all that
# was asked) and the bytes, as the protocol log recorded them.
for name in ["default", "bmp180", "bmp388", "hx", "brakkor-old", "tellim-old"]:
    script = bytearray([1, 1, 1])
    for line in open(f"{work}/{name}.log"):
        fields = line.split()
        if len(fields) < 2 or fields[1] != "<-":
            continue
        got, asked = (int(v) for v in line[line.rindex("[") + 1:line.rindex("]")].split("/"))
        data = bytes.fromhex("".join(fields[2:2 + got]))
        script.append(0xFF if got == asked else min(got, 0xFE))
        script += data
    open(f"corpus/fuzz_link/{name}", "wb").write(script)
PYTHON

# Pages and change descriptions as the maker's site serves them (and as it must never break).
page() { printf '%s' "$2" >"corpus/fuzz_update/$1"; }
page offers '<a href="https://orvek.pl/wp-content/uploads/Altimeter_Orvek_All_2027.01a.zip">new</a>
<a href="/wp-content/uploads/Altimetr_Orvek_All_2026_12e.zip">older</a>
<a href=/d/Altimeter_Orvek_All_2026.12d.zip>own</a> <a href="rel/Altimeter_Orvek_All_2030.01.zip">x</a>
<a href="/u/Altimeter_changes_EN.txt">en</a> <a href="/u/Altimeter_changes_EN-3.txt">en 3</a>
<a href="/u/Altimeter_zmiany_PL-12.txt">pl</a> <a href="/u/Altimeter_zmiany_PL-.txt">bad</a>'
page changes-utf8 $'\xEF\xBB\xBFZmiany: poprawiono zapis \xC5\xBC\xC3\xB3\xC5\x82w\r\n- nowa wersja\r\n'
page changes-1250 $'Zmiany: \xBF\xF3\xB3w \x9C\xE6 \x8C\xA5\r\n\x81\x83\x88\x90\x98'
page no-offer 'Altimeter_Orvek_All_ Altimeter_Orvek_All_2026 Altimeter_Orvek_All_2026.1 Altimeter_Orvek_All_2026.12zz.zi'
# The JSON files on disk, each after the byte that picks its reader: 0 a flight's sidecar, 1 contest.json,
# 2 the results cache (of program version "v"), 3 a settings file as the virtual altimeter's are saved.
json_file() { { printf "\\x$2"; cat; } >"corpus/fuzz_files/$1"; }
json_file sidecar 00 <<'JSON'
{
  "format": "altimetr-flight-sidecar",
  "version": 1,
  "image_sha256": "3d9a8f0e5c0b4a27c1b1a5ad4bb8ee5e4e4d8f1b7c7e4f0d2cb2b0c1c9f53a11",
  "temperature_c": -12,
  "filtered": true,
  "round": 2,
  "void": true,
  "void_reason": "lina \"urwana\" \u017c\ud83d\ude80\n",
  "judge": {"by": [1, 2.5e-3, null, false], "note": ""}
}
JSON
json_file contest 01 <<'JSON'
{
  "format": "altimetr-contest",
  "version": 1,
  "name": "Puchar Polski 2026 \u2014 \u017berk\u00f3w"
}
JSON
json_file cache 02 <<'JSON'
{"format":"altimetr-contest-cache","version":1,"program":"v","flights":{
"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa":{"problem":"none","competitor":7,"serial":2345,"raw_max_m":151.2,"apex_m":150.04999999999998,"confidence":2},
"bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb":{"problem":"no_ground_pressure","competitor":0,"serial":65535,"raw_max_m":null,"apex_m":null,"confidence":-1}
}}
JSON
"$cli" settings --simulator=brakkor --save "$work/settings.json" >/dev/null
json_file settings 03 <"$work/settings.json"
# 4: a name from a folder as a terminal shows it: escapes, a direction mark, C1, a stray byte, a line.
printf '\x04R1_Z101\x1b[2J\xe2\x80\xae\xc2\x9b\xff\n\t\xe2\x81\xa7ok \xc5\xbc.alt' >corpus/fuzz_files/name
# The folder's texts, each after the byte that picks its reader: 0 manual-results.json, 1 roster.csv.
folder_text() { { printf "\\x$2"; cat; } >"corpus/fuzz_folder_texts/$1"; }
folder_text manual 00 <<'JSON'
{"format":"altimetr-manual-results","version":1,"results":[
{"competitor":7,"round":1,"value_m":150.26,"reason":"wysoko\u015bciomierz nie dzia\u0142a\u0142","entered_at":"20260601-120000"},
{"competitor":"8","round":0,"value_m":1e308,"entered_at":"yesterday"},[1,2],null]}
JSON
folder_text roster 01 <<'CSV'
competitor;name;club;nation;class;team;altimeter
7;"Zażółć ""Gęślą"" Jaźń";Orzeł Kraków;POL;F1A;A;2345
8;Ann Smith;;GBR;F1B;;
CSV

# Requests to the standings server: a browser's, HEAD, a body, a chunked one climbing out, odd headers.
printf 'GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >corpus/fuzz_serve/page
printf 'HEAD /results.json HTTP/1.1\r\nHost: x\r\n\r\n' >corpus/fuzz_serve/head
printf 'POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 4\r\n\r\nabcd' >corpus/fuzz_serve/post
printf 'GET /%%2e%%2e/contest.json HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n0\r\n\r\n' \
    >corpus/fuzz_serve/chunked
printf 'GET / HTTP/1.1\r\nRange: bytes=0-5,7-\r\nContent-Length: 99999999999999999999\r\n\r\n' >corpus/fuzz_serve/range

du -sh corpus/*
