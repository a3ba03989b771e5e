#!/usr/bin/env bash
# A program at rest on a fresh machine: its wakeups a second (its threads' voluntary context
# switches, from /proc) and preemptions a second (their other context switches, which follow the
# machine's load), file-system calls a second (from strace, where strace exists), resident memory
# and threads at the end. TessarynUI unless --ap.
#
#   bench/scripts/idle.sh [--seconds N] [--connected] [--full-log] [--ap] [--stations N]
#                         [--page CAPTION] [BIN_DIR]
#
# --connected connects to "Harbor Guest" first; --full-log fills the WLAN log to its cap first.
# --ap measures TessarynAp, started by TessarynUI's "Switch to AP Mode", with its sheet closed
# unless --page; --stations N has N stations join it. --page CAPTION leaves the program's sheet
# open on that page (TessarynUI's sheet is open on its first page otherwise).
# BIN_DIR defaults to build/bin. Each run uses a machine of its own, removed afterwards.
set -euo pipefail

seconds=30
connected=0
full_log=0
ap=0
stations=0
page=
bin=build/bin
while [ $# -gt 0 ]; do
    case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --connected) connected=1; shift ;;
    --full-log) full_log=1; shift ;;
    --ap) ap=1; shift ;;
    --stations) stations=$2; shift 2 ;;
    --page) page=$2; shift 2 ;;
    *) bin=$1; shift ;;
    esac
done
bin=$(cd "$bin" && pwd)
sheet="Tessaryn Wireless Utility"

machine=$(mktemp -d /tmp/tessaryn-idle-XXXXXX)
pid=
tracer=
trace=
vn() { "$bin/vnmachine" --machine "$machine" "$@"; }
# The programs running on this run's machine, by their ids: every one was started by this run.
programs() { vn ui list 2>/dev/null | awk '/^[0-9]+ / {print $1}' || true; }
cleanup() {
    [ -n "$tracer" ] && kill -INT "$tracer" 2>/dev/null || true
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    for p in $(programs); do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$machine"
    [ -z "$trace" ] || rm -f "$trace"
}
trap cleanup EXIT

vn init >/dev/null
if [ "$full_log" = 1 ]; then
    log="$machine/wlan/log.txt"
    mkdir -p "$(dirname "$log")"
    # Lines as the log stores them, up to just under its cap, so the program's own lines take
    # it over. (awk, not `yes | head`: yes ends on a broken pipe, which pipefail takes for a
    # failure of the script.)
    awk -v cap=$((1024 * 1024 - 200)) 'BEGIN {
        for (n = 1; ; n++) {
            line = sprintf("#%d 0 WlanQueryInterface {00000000-0000-0000-0000-000000000000} opcode=7 -> 0", n)
            size += length(line) + 1
            if (size > cap) break
            print line
        }
    }' >"$log"
fi
if [ "$connected" = 1 ]; then
    vn wlan connect "Harbor Guest" >/dev/null
fi

# Starts TessarynUI, brings the measured program to the state asked for and sets `measured` to
# its id.
start() {
    TESSARYN_MACHINE="$machine" "$bin/TessarynUI" &
    pid=$!
    vn ui wait tray TessarynUI --timeout 20 >/dev/null
    measured=$pid
    if [ "$ap" = 1 ]; then
        vn ui tray TessarynUI right >/dev/null
        vn ui menu "Switch to AP Mode" >/dev/null
        vn ui wait tray TessarynAp --timeout 20 >/dev/null
        wait "$pid" 2>/dev/null || true # TessarynUI hands the adapter over and ends
        pid=
        measured=$(vn ui list | awk '$2 == "TessarynAp" {print $1; exit}')
        vn ui wait "$sheet" >/dev/null
        for n in $(seq "$stations"); do
            vn stations add "$(printf '02-5A-00-00-00-%02X' "$n")" >/dev/null
        done
        [ -n "$page" ] || vn ui close "$sheet" >/dev/null
    fi
    if [ -n "$page" ]; then
        vn ui page "$sheet" "$page" >/dev/null
    fi
    sleep 2 # start-up settles
}

# A figure of a program that ended meanwhile would be of part of the time only.
still_running() {
    [ -d /proc/"$measured" ] || { echo "idle.sh: the measured program ($measured) ended" >&2; exit 1; }
}

# The context switches of all the program's threads of one kind: voluntary (it went to sleep, so
# each is a wakeup) or nonvoluntary (it was preempted while running, as often as the machine's
# other load has it).
switches() {
    local total=0 n
    for f in /proc/"$1"/task/*/status; do
        n=$(awk -v kind="$2" '$1 == kind "_ctxt_switches:" {s += $2} END {print s + 0}' "$f" 2>/dev/null || echo 0)
        total=$((total + n))
    done
    echo "$total"
}

start
slept=$(switches "$measured" voluntary)
preempted=$(switches "$measured" nonvoluntary)
sleep "$seconds"
still_running
slept=$(($(switches "$measured" voluntary) - slept))
preempted=$(($(switches "$measured" nonvoluntary) - preempted))
rss_kb=$(awk '/VmRSS/ {print $2}' /proc/"$measured"/status)
threads=$(ls /proc/"$measured"/task | wc -l)
load=$(awk '{print $1}' /proc/loadavg) # the host's other work, which the figures share it with
awk -v w="$slept" -v p="$preempted" -v s="$seconds" -v r="$rss_kb" -v t="$threads" -v l="$load" \
    'BEGIN { printf "wakeups/s %.2f\npreemptions/s %.2f\nresident MB %.1f\nthreads %d\nhost load average %s\n", w / s, p / s, r / 1024, t, l }'

if command -v strace >/dev/null; then
    trace=$(mktemp /tmp/tessaryn-idle-strace-XXXXXX)
    # Every thread of the program at rest, attached to once it has settled.
    strace -f -qq -e trace=%file,%desc -o "$trace" -p "$measured" &
    tracer=$!
    sleep 1 # attached
    # Only what the program does at rest: the lines of the measured interval.
    start_lines=$(wc -l <"$trace")
    sleep "$seconds"
    end_lines=$(wc -l <"$trace")
    still_running
    kill -INT "$tracer"
    wait "$tracer" 2>/dev/null || true
    tracer=
    all=$(sed -n "$((start_lines + 1)),${end_lines}p" "$trace" | grep -cvE '^[0-9]+ +(\+\+\+|---)' || true)
    awk -v c="$all" -v s="$seconds" 'BEGIN { printf "file-system calls/s (files and descriptors) %.1f\n", c / s }'
fi
