#!/usr/bin/env bash
# The format check: the C/C++ files given, or with none every tracked *.cpp and *.h, must read as the
# repository's .clang-format lays them out (clang-format 14, as Debian 12 ships it). Prints the files
# that differ and the command that reformats them; exits 1 if any differ, 2 if it cannot check.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
formatter=${CLANG_FORMAT:-clang-format-14}

if ! command -v "$formatter" >/dev/null; then
  echo "check_format: $formatter not found (packages.txt lists it; ./setup.sh installs it)" >&2
  exit 2
fi
if ! "$formatter" --version | grep -q "version 14\."; then
  echo "check_format: $formatter is not clang-format 14; another version lays code out differently" >&2
  exit 2
fi

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git -C "$root" ls-files -- '*.cpp' '*.h' | sed "s|^|$root/|")
fi
[ ${#files[@]} -gt 0 ] || exit 0
for f in "${files[@]}"; do
  [ -f "$f" ] || { echo "check_format: no such file: $f" >&2; exit 2; }
done

# One violation per file is enough to name it; batches in parallel keep the whole tree to seconds.
status=0
report=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 64 -P 4 "$formatter" --style=file --dry-run -Werror --ferror-limit=1 2>&1) || status=$?
mapfile -t differ < <(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*\[-Wclang-format-violations\]$/\1/p' <<<"$report" | sort -u)
if [ "$status" -ne 0 ] && [ ${#differ[@]} -eq 0 ]; then
  echo "check_format: $formatter failed:" >&2
  echo "$report" >&2
  exit 2
fi

if [ ${#differ[@]} -eq 0 ]; then
  echo "check_format: ${#files[@]} files as .clang-format gives them"
  exit 0
fi
echo "check_format: ${#differ[@]} of ${#files[@]} files differ from .clang-format:"
printf '  %s\n' "${differ[@]#"$root"/}"
echo "fix them with: $formatter -i <file>...  (it finds .clang-format above each file)"
exit 1
