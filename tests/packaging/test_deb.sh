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
recommends=$(sed -n 's/^ *Recommends: //p' <<<"$control")
for wanted in "evince | okular | qpdfview | mupdf" bash-completion qt6-translations-l10n; do
  grep -qF "$wanted" <<<"$recommends" || { echo "Recommends lacks $wanted: $recommends"; exit 1; }
done
# No library goes into the linker's path, so nothing runs ldconfig.
dpkg-deb -e "$deb" "$scratch/control"
if grep -rl ldconfig "$scratch/control"; then echo "the package calls ldconfig for nothing"; exit 1; fi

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
# Manual pages gzipped; the copyright beside the package's other documents.
for page in altimetr altimetr-cli; do
  gzip -t "$scratch/root/usr/share/man/man1/$page.1.gz" || { echo "$page.1.gz missing or broken"; exit 1; }
  test ! -e "$scratch/root/usr/share/man/man1/$page.1" || { echo "$page.1 not gzipped"; exit 1; }
done
grep -q "^License: GPL-3+" "$scratch/root/usr/share/doc/altimetr/copyright" || { echo "no copyright file"; exit 1; }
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
# Debian's own checks: errors fail, warnings are shown.
lintian --fail-on error "$deb" || { echo "lintian found errors"; exit 1; }
echo "package ok: $(basename "$deb")"
