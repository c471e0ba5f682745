#!/usr/bin/env bash
# Launches of the app one after another against one quor-server, each timed, to see whether a
# start-up ever stalls (run it beside a load: stress-ng, builds). After one first launch (tour.txt)
# on a fresh producer: returning launches from the title page to the home page, then launches whose
# versions request the server fails (admin faults), each of which must end on the title page's
# error dialog and then get home by its Retry. A launch that fails keeps its output; one that runs
# past the stall limit gets its threads' backtraces written (gdb) before it is stopped.
#
# Usage: tools/launch_stress.sh [-b BUILD] [-r N] [-f N] [-s SECONDS] OUT
#   -b BUILD    build tree holding apps/quor/quor and server/quor-server (default build/dev)
#   -r N        returning launches (default 100)
#   -f N        launches against a failing versions request (default 100)
#   -s SECONDS  stall limit of one launch, wall clock (default 900)
#   OUT         a new folder: data of the server and the producer, the scripts, times.tsv
#               (kind, number, fault, seconds, exit status), a log per failed launch
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/dev returning=100 faulted=100 stall=900
usage() { sed -n '/^# Usage:/,/^set /{/^set /d;s/^# \{0,1\}//;p;}' "$0" >&2; exit 2; }
while getopts :b:r:f:s: opt; do
    case $opt in
    b) build=$(cd "$OPTARG" && pwd) ;;
    r) returning=$OPTARG ;;
    f) faulted=$OPTARG ;;
    s) stall=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || usage
out=$1
quor=$build/apps/quor/quor server=$build/server/quor-server
[ -x "$quor" ] && [ -x "$server" ] || { echo "no quor or quor-server in $build" >&2; exit 2; }
[ ! -e "$out" ] || [ -z "$(ls -A "$out")" ] || { echo "$out is not empty" >&2; exit 2; }
mkdir -p "$out" && out=$(cd "$out" && pwd)

# The token reaches both programs through the environment, never a command line.
QUOR_SERVER_ADMIN_TOKEN=$(head -c 24 /dev/urandom | base64 | tr -d '/+=')
export QUOR_SERVER_ADMIN_TOKEN
mkfifo "$out/server.fifo"
"$server" --data-dir "$out/server" --port 0 --request-log "$out/requests.log" >"$out/server.fifo" 2>"$out/server.err" &
server_pid=$!
quor_pid=
stop() {
    [ -z "$quor_pid" ] || kill "$quor_pid" 2>/dev/null || true
    kill "$server_pid" 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM
exec 3<"$out/server.fifo"
read -r -t 60 first <&3 || { echo "quor-server did not start (see $out/server.err)" >&2; exit 1; }
url=${first#listening on }
# Drain its per-request lines so that it never blocks on a full pipe.
cat <&3 >/dev/null &
exec 3<&-
rm -f "$out/server.fifo"

cat >"$out/returning.txt" <<'EOF'
until text "TOUCH TO START" timeout 60
tap "TOUCH TO START"
until scene HomeScene timeout 900
expect no text "エラー"
EOF

# name | fault | the dialog's message
faults=(
    '500|{"method":"GET","path":"/api/v1/system/versions","status":500,"count":1}|fault injected for a test'
    '404 after 2 s|{"method":"GET","path":"/api/v1/system/versions","status":404,"delay_ms":2000,"count":1}|fault injected for a test'
    '500 after 10 s|{"method":"GET","path":"/api/v1/system/versions","status":500,"delay_ms":10000,"count":1}|fault injected for a test'
    # No answer within the time-out, three times: the GET's three attempts all time out.
    'no answer|{"method":"GET","path":"/api/v1/system/versions","delay_ms":120000,"count":3}|予期せぬエラーが発生しました。'
)
# How often each fault comes, in the order above; the time-outs are slow, so they come seldom.
weights=(5 2 2 1)
fault_of() {
    local n=$1 slot=0 i
    local total=0; for i in "${weights[@]}"; do total=$((total + i)); done
    slot=$((n % total))
    for i in "${!weights[@]}"; do
        if [ "$slot" -lt "${weights[$i]}" ]; then echo "$i"; return; fi
        slot=$((slot - weights[i]))
    done
}
faulted_script() {
    local fault=$1 message=$2
    cat <<EOF
until text "TOUCH TO START" timeout 60
admin POST /admin/faults {"count": 0}
admin POST /admin/faults $fault
tap "TOUCH TO START"
until text "$message" timeout 900
until text "リトライ"
expect scene TitleScene
tap "リトライ"
until scene HomeScene timeout 900
expect no text "エラー"
EOF
}

# One launch, timed: sets `seconds` and `status`; a launch past the stall limit gets its threads'
# backtraces written beside its log, then is stopped.
launch() {
    local script=$1 log=$2 start tenths=0
    start=$(date +%s.%N)
    "$quor" --headless --script "$script" --server "$url" --server-ca "$out/server/tls/ca.pem" \
        --data-dir "$out/producer" --script-out "$out/shots" >"$log" 2>&1 &
    quor_pid=$!
    while kill -0 "$quor_pid" 2>/dev/null; do
        if [ "$tenths" -ge $((stall * 10)) ]; then
            echo "stalled after $stall s; backtraces in $log.gdb" >>"$log"
            gdb -p "$quor_pid" -batch -ex 'thread apply all bt' >"$log.gdb" 2>&1 || true
            kill "$quor_pid" 2>/dev/null || true
            break
        fi
        sleep 0.1
        tenths=$((tenths + 1))
    done
    status=0; wait "$quor_pid" || status=$?
    quor_pid=
    seconds=$(awk -v s="$start" -v e="$(date +%s.%N)" 'BEGIN { printf "%.1f", e - s }')
}

record() { # kind number fault script
    local log=$out/$1-$2.log
    launch "$4" "$log"
    printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$seconds" "$status" >>"$out/times.tsv"
    if [ "$status" = 0 ]; then rm -f "$log"; else echo "$1 $2 ($3): exit $status after $seconds s, see $log" >&2; fi
}

printf 'kind\tnumber\tfault\tseconds\tstatus\n' >"$out/times.tsv"
record first 0 - "$root/apps/quor/examples/tour.txt"
for ((n = 1; n <= returning; n++)); do record returning "$n" - "$out/returning.txt"; done
for ((n = 1; n <= faulted; n++)); do
    IFS='|' read -r name fault message <<<"${faults[$(fault_of "$n")]}"
    faulted_script "$fault" "$message" >"$out/faulted.txt"
    record faulted "$n" "$name" "$out/faulted.txt"
done

# Median and maximum per kind and fault, and how many failed.
tail -n +2 "$out/times.tsv" | awk -F'\t' '$1 != "first" { print $1 " (" $3 ")" }' | sort -u | while read -r key; do
    awk -F'\t' -v k="$key" '$1 " (" $3 ")" == k { print $4, $5 }' "$out/times.tsv" | sort -n |
        awk -v k="$key" '{ v[NR] = $1; if ($2 != 0) bad++ }
            END { med = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
                  printf "%-26s n=%d median=%.1f s max=%.1f s failed=%d\n", k, NR, med, v[NR], bad }'
done
