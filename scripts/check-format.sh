#!/usr/bin/env bash
# Checks that the C++ files a change touches are formatted as .clang-format says. The change is what
# lies between BASE (default: the parent of the newest commit; FORMAT_BASE overrides it) and the work
# tree, files not yet committed included. Without a parent to compare with (a first commit, a clone of
# depth 1) every file is checked. Arguments instead name the files to check. Exit 1 lists what differs.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-clang-format}
command -v "$format" >/dev/null || { echo "check-format: $format is not installed (scripts/deps.sh)" >&2; exit 2; }

if [[ $# -gt 0 ]]; then
  files=("$@")
else
  base=${FORMAT_BASE:-HEAD~1}
  if git rev-parse --verify --quiet "$base^{commit}" >/dev/null; then
    mapfile -t files < <(git diff --name-only --diff-filter=d "$base" --)
  else
    # No parent (a first commit, or a clone of depth 1 that cannot tell what the newest commit
    # changed): every file of the tree is checked.
    echo "check-format: no $base to compare with; checking every file" >&2
    mapfile -t files < <(git ls-tree -r --name-only HEAD)
  fi
  mapfile -t -O "${#files[@]}" files < <(git ls-files --others --exclude-standard)
fi

bad=0
checked=0
for file in "${files[@]}"; do
  case "$file" in
    *.cpp|*.h|*.hpp|*.cc) ;;
    *) continue ;;
  esac
  [[ -f "$file" ]] || continue
  checked=$((checked + 1))
  if ! "$format" --style=file --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (clang-format -i $file)"
    bad=1
  fi
done
echo "check-format: $checked file(s) checked"
exit "$bad"
