#!/bin/sh
# Runs the layout check once per screen width, the widths side by side (each run is an app and a
# server of its own), and fails when any of them fails. Usage: RunWidths.sh CHECK_PROGRAM
check="$1"
out=$(mktemp -d)
status=0
pids=""
for width in 1920 2400 1440; do
  "$check" --gtest_filter="*/${width}x1080" > "$out/$width.log" 2>&1 &
  pids="$pids $!"
done
for pid in $pids; do
  wait "$pid" || status=1
done
for width in 1920 2400 1440; do
  echo "=== ${width} x 1080"
  cat "$out/$width.log"
  # A filter that picks no test passes: each width must have run its one.
  grep -q "PASSED  \] 1 test" "$out/$width.log" || status=1
done
rm -rf "$out"
exit $status
