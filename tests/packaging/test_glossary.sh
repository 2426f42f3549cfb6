#!/usr/bin/env bash
# docs/GLOSSARY.md explains the original's names that the code keeps: every name in the first column of
# its tables must still be found in the sources, so that the page lists no name the code dropped.
set -euo pipefail
source_dir=$1
missing=()
while IFS= read -r name; do
    case $name in *...* | */* | *::* | "") continue ;; esac
    grep -rqF -- "$name" "$source_dir/src" || missing+=("$name")
done < <(grep '^| `' "$source_dir/docs/GLOSSARY.md" | cut -d'|' -f2 | grep -o '`[^`]*`' | tr -d '`')
if ((${#missing[@]} > 0)); then
    echo "docs/GLOSSARY.md names what the sources no longer hold: ${missing[*]}"
    exit 1
fi
