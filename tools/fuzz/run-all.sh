#!/usr/bin/env bash
# Runs every fuzz target of a build tree for a fixed time over its seed corpus (with its
# dictionary, tests/fuzz/corpus/<corpus>.dict, and the further flags a line each of
# tests/fuzz/corpus/<corpus>.options, where it has them), a few side by side; fails when
# any of them found a fault, after all have run. New inputs go to a scratch folder, so the seeds in
# the repository stay as they are; it is kept when a fault was found, with the input that shows it.
#   tools/fuzz/run-all.sh BUILD_TREE [SECONDS_EACH] [TARGETS_AT_ONCE]
# TARGETS_AT_ONCE defaults to the processors there are. Each target's last coverage line ("cov:",
# the edges it reached) is printed as it ends.
set -euo pipefail
tree=$(cd "${1:?build tree}" && pwd)
seconds=${2:-20}
jobs=${3:-$(nproc)}
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
list="$tree/fuzz/targets.txt"
[ -f "$list" ] || { echo "run-all.sh: $list missing (configure with -DTESSARYN_FUZZ=ON)" >&2; exit 1; }
scratch=$(mktemp -d)

# One target; its log and its outcome go to the scratch folder.
run_one() {
    local target=$1 corpus=$2
    local seeds="$source_dir/tests/fuzz/corpus/$corpus" dict="$source_dir/tests/fuzz/corpus/$corpus.dict"
    local options="$source_dir/tests/fuzz/corpus/$corpus.options" extra=() flag
    [ -f "$dict" ] && extra+=("-dict=$dict")
    if [ -f "$options" ]; then
        while read -r flag; do
            case "$flag" in '' | '#'*) ;; *) extra+=("$flag") ;; esac
        done < "$options"
    fi
    mkdir -p "$scratch/$target/new" "$scratch/$target/work"
    # An input that takes longer than -timeout is a fault too (a hang), not a slow run.
    if (cd "$scratch/$target/work" && "$tree/fuzz/$target" -max_total_time="$seconds" \
        -timeout=30 -print_final_stats=0 "${extra[@]}" "$scratch/$target/new" "$seeds" \
        > "$scratch/$target.log" 2>&1); then
        echo "fuzz: $target: $(grep -o 'cov: [0-9]*' "$scratch/$target.log" | tail -1 || true)"
    else
        touch "$scratch/$target.failed"
        echo "fuzz: $target FOUND A FAULT"
    fi
}

echo "fuzz: every target for ${seconds}s, $jobs at a time"
running=0
while read -r target corpus; do
    [ -n "$target" ] || continue
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_one "$target" "$corpus" &
    running=$((running + 1))
done < "$list"
wait

failed=0
for marker in "$scratch"/*.failed; do
    [ -e "$marker" ] || continue
    target=$(basename "$marker" .failed)
    tail -40 "$scratch/$target.log" >&2
    echo "fuzz: $target found a fault (its stack above; the input in $scratch/$target/work)" >&2
    failed=1
done
[ "$failed" = 0 ] && rm -rf "$scratch"
exit "$failed"
