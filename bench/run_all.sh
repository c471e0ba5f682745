#!/usr/bin/env bash
# Builds the benchmarks (release preset) and runs every one. With --short each runs once on a
# little work, as CI does: a benchmark that no longer builds, crashes or reports an error fails
# the run; a missed goal does not (machines are noisy). Without it, the full measurements.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=()
if [[ "${1:-}" == "--short" ]]; then mode=(--short); fi
cmake --preset release >/dev/null
cmake --build build/release -j"${QUOR_BENCH_JOBS:-6}"
mapfile -t benches < <(find build/release/bench -type f -perm -u+x -name 'bench_*' -not -path '*/CMakeFiles/*' | sort)
if [[ ${#benches[@]} -eq 0 ]]; then
  echo "no benchmarks were built" >&2
  exit 1
fi
failed=()
for bench in "${benches[@]}"; do
  echo "== ${bench}"
  if ! "${bench}" "${mode[@]}"; then failed+=("${bench}"); fi
done
if [[ ${#failed[@]} -gt 0 ]]; then
  printf 'benchmark failed: %s\n' "${failed[@]}" >&2
  exit 1
fi
