#!/usr/bin/env bash
# The .deb as a user gets it: built by CPack from this build, unpacked into a scratch root, and the
# installed programs run from there. Validates the desktop entry and metainfo where the tools exist.
set -euo pipefail
build_dir=$1
source_dir=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$scratch/out" >/dev/null)
deb=$(ls "$scratch"/out/*.deb)
dpkg -x "$deb" "$scratch/root"
control=$(dpkg -I "$deb")
grep -q "Depends:.*libqt6widgets6" <<<"$control" || { echo "no Qt dependency in the package"; exit 1; }

bin="$scratch/root/usr/bin"
help=$("$bin/altimetr-cli" --help)
grep -q "^Commands:" <<<"$help" || { echo "installed altimetr-cli --help failed"; exit 1; }
HOME="$scratch" XDG_CONFIG_HOME="$scratch" "$bin/altimetr-cli" read --simulator -o "$scratch/flight.alt" \
    >/dev/null 2>&1 || { echo "installed altimetr-cli read failed"; exit 1; }
test -s "$scratch/flight.alt"
HOME="$scratch" XDG_CONFIG_HOME="$scratch" QT_QPA_PLATFORM=offscreen \
    "$bin/altimetr" --simulator --screenshot "$scratch/window.png" >/dev/null 2>&1 ||
    { echo "installed altimetr --screenshot failed"; exit 1; }
test -s "$scratch/window.png"
test -s "$scratch/root/usr/share/altimetr/Altimeter_Orvek_Help_English.pdf"
for page in altimetr altimetr-cli; do test -s "$scratch/root/usr/share/man/man1/$page.1"; done
test -s "$scratch/root/usr/share/bash-completion/completions/altimetr-cli"
bash -n "$scratch/root/usr/share/bash-completion/completions/altimetr-cli"
# The installed program finds its device module in the installed library folder.
list=$("$bin/altimetr-cli" list --simulator)
grep -q "FT201X" <<<"$list" || { echo "installed altimetr-cli list did not load its device module"; exit 1; }

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$scratch/root/usr/share/applications/pl.orvek.Altimetr.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$scratch/root/usr/share/metainfo/pl.orvek.Altimetr.metainfo.xml" >/dev/null
fi
echo "package ok: $(basename "$deb")"
