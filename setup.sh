#!/usr/bin/env bash
# Installs the Debian packages listed in packages.txt, then configures and builds.
# Safe to run again: apt skips what is there, CMake reuses its build folders.
#
# The build is sized from the memory available when it starts, not from the cores: a compile takes
# up to about 1 GiB, a link of a test program about 1.5 GiB (dev) or 2.5 GiB (asan), and it takes at
# most half the machine's memory, whatever is free, so that it leaves room for what else runs. At the
# end it prints the peak of its own memory (its processes together) and of the machine's in use.
#   QUOR_PRESETS   the presets to build, in order (default "asan dev")
#   QUOR_SETUP_DRY_RUN=1   prints the job counts it would use and stops (nothing installed or built)
#   QUOR_MEM_AVAILABLE_KIB  stands for MemAvailable (with the dry run, to try the sizing)
set -euo pipefail
cd "$(dirname "$0")"

readonly COMPILE_MIB=1024 RESERVE_MIB=2048
link_mib() { case "$1" in asan) echo 2560 ;; *) echo 1536 ;; esac; }

available_kib() {
  if [ -n "${QUOR_MEM_AVAILABLE_KIB:-}" ]; then echo "$QUOR_MEM_AVAILABLE_KIB"; return; fi
  awk '/^MemAvailable:/ { print $2 }' /proc/meminfo
}
total_kib() { awk '/^MemTotal:/ { print $2 }' /proc/meminfo; }

# "JOBS LINK_JOBS" for a preset: the budget is the memory available less a reserve for the rest of
# the machine, and never more than half the machine's memory; up to half the budget goes to links,
# the rest to compiles, so that LINKS x LINK + (JOBS - LINKS) x COMPILE stays within it; at least one
# of each, no more jobs than cores.
jobs_for() {
  local preset=$1 budget cap cores link links jobs
  budget=$(( $(available_kib) / 1024 - RESERVE_MIB ))
  cap=$(( $(total_kib) / 1024 / 2 ))
  (( budget > cap )) && budget=$cap
  cores=$(nproc)
  link=$(link_mib "$preset")
  links=$(( budget / 2 / link ))
  (( links < 1 )) && links=1
  jobs=$(( (budget - links * link) / COMPILE_MIB + links ))
  (( jobs > cores )) && jobs=$cores
  (( jobs < 1 )) && jobs=1
  (( links > jobs )) && links=$jobs
  echo "$jobs $links"
}

PRESETS="${QUOR_PRESETS:-asan dev}"

if [ "${QUOR_SETUP_DRY_RUN:-0}" = 1 ]; then
  echo "setup: MemAvailable $(( $(available_kib) / 1024 )) MiB, $(nproc) cores"
  for preset in $PRESETS; do
    read -r jobs links < <(jobs_for "$preset")
    echo "setup: $preset: -j $jobs, $links link jobs"
  done
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

mapfile -t PKGS < <(grep -v '^\s*#' packages.txt | grep -v '^\s*$')
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# Sampled every second while the builds run: the peak of the machine's memory in use (MemTotal -
# MemAvailable) and of this set-up's own (the resident memory of its processes together).
peak_file=$(mktemp)
trap 'kill "$sampler" 2>/dev/null || true; rm -f "$peak_file"' EXIT
own_kib() {
  ps -e -o pid=,ppid=,rss= | awk -v root="$$" '
    { parent[$1] = $2; rss[$1] = $3 }
    END {
      for (p in parent) {
        for (q = p; q != "" && q != 0 && q != 1; q = parent[q]) if (q == root) { sum += rss[p]; break }
      }
      print sum + 0
    }'
}
(
  peak=0 own_peak=0
  while :; do
    used=$(awk '/^MemTotal:/ { t = $2 } /^MemAvailable:/ { a = $2 } END { print t - a }' /proc/meminfo)
    own=$(own_kib)
    (( used > peak )) && peak=$used
    (( own > own_peak )) && own_peak=$own
    echo "$peak $own_peak" > "$peak_file"
    sleep 1
  done
) &
sampler=$!
start_used=$(awk '/^MemTotal:/ { t = $2 } /^MemAvailable:/ { a = $2 } END { print t - a }' /proc/meminfo)

for preset in $PRESETS; do
  read -r jobs links < <(jobs_for "$preset")
  echo "setup: $preset with $jobs jobs, at most $links links at once (MemAvailable $(( $(available_kib) / 1024 )) MiB)"
  cmake --preset "$preset" -DQUOR_LINK_JOBS="$links"
  cmake --build --preset "$preset" -j "$jobs"
done

kill "$sampler" 2>/dev/null || true
wait "$sampler" 2>/dev/null || true
read -r peak own_peak < <(cat "$peak_file" 2>/dev/null || echo "$start_used 0")
(( peak < start_used )) && peak=$start_used
printf 'setup: peak memory of the set-up %.1f GiB; in use on this machine %.1f GiB at its peak (%.1f GiB when the build started)\n' \
  "$(echo "$own_peak / 1048576" | bc -l)" "$(echo "$peak / 1048576" | bc -l)" "$(echo "$start_used / 1048576" | bc -l)"
