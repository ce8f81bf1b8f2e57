#!/usr/bin/env bash
# The workbook readers under libFuzzer, in one of two modes.
#   tests/fuzz/run.sh replay   (make fuzz) runs every input of the committed corpus
#       (tests/fuzz/corpus/TARGET/) once, then a fixed number of runs from fixed seeds, each
#       starting from one of the store's fixtures: a given commit always runs the same inputs
#       and gives the same result. FUZZ_SEEDS (1 2 3) and FUZZ_RUNS (2000 a seed and fixture).
#   tests/fuzz/run.sh search [SECONDS]   (make fuzz-long) searches for SECONDS (60) a target from
#       a random seed, starting from the corpus and the fixtures; FUZZ_ARGS go to libFuzzer
#       (e.g. "-jobs=8 -workers=8"). Findings go to build/fuzz/crashes, new inputs to
#       build/fuzz/found-TARGET.
# Either exits with a failure when an input crashes a reader or breaks one of its checks.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mode=${1:-replay}
seconds=${2:-60}
targets=(xlsx sheet_xml xls)
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: fuzz targets skipped"
  exit 0
fi
case "$mode" in
  replay) build="$root/build/fuzz-replay"; replay=ON ;;
  search) build="$root/build/fuzz"; replay=OFF ;;
  *) echo "usage: $0 replay | search [SECONDS]" >&2; exit 2 ;;
esac
echo "configuring the fuzz targets in ${build#"$root"/}"
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DORV_FUZZ_REPLAY=$replay >/dev/null
cmake --build "$build" -j "${JOBS:-4}"
fixtures="$build/fixtures"
rm -rf "$fixtures"
mkdir -p "$fixtures" "$build/crashes"

# The store's fixtures as each target's starting inputs; for the sheet XML target, the sheets
# and shared strings of the .xlsx fixtures, one "sheet ---- strings" input each.
for target in "${targets[@]}"; do
  mkdir -p "$fixtures/$target"
  if [ "$target" = sheet_xml ]; then
    python3 - "$fixtures/$target" "$root"/tests/data/store_*.xlsx <<'PY'
import sys, zipfile
for n, path in enumerate(sys.argv[2:]):
    z = zipfile.ZipFile(path)
    names = z.namelist()
    strings = next((z.read(m) for m in names if m.endswith("sharedStrings.xml")), b"")
    for k, m in enumerate(x for x in names if "worksheets/sheet" in x):
        open(f"{sys.argv[1]}/seed-{n}-{k}.xml", "wb").write(z.read(m) + b"\n----\n" + strings)
PY
  else
    cp "$root"/tests/data/store_*."$target" "$fixtures/$target"/
  fi
done

limits=(-max_len=65536 -rss_limit_mb=2048)
# Runs a fuzzer with its output in a log, shown only when an input failed; then its last line
# of statistics without the speed and memory, which change from run to run.
quiet() {
  local log
  log=$(mktemp "$build/log-XXXXXX")
  if ! "$@" >"$log" 2>&1; then
    grep -v '^Running: \|^Executed ' "$log" | tail -n 40
    echo "a fuzz input failed: the input is in ${build#"$root"/}/crashes" >&2
    exit 1
  fi
  grep '^#[0-9]*[[:space:]]*DONE' "$log" | sed 's/ exec\/s:.*//' || true
  rm -f "$log"
}
cd "$build"  # where libFuzzer's jobs write their logs
for target in "${targets[@]}"; do
  fuzzer="$build/${target}_fuzz"
  artifacts=(-artifact_prefix="$build/crashes/$target-")
  if [ "$mode" = replay ]; then
    shopt -s nullglob
    corpus=("$root/tests/fuzz/corpus/$target"/*)
    shopt -u nullglob
    echo "$target: replaying the ${#corpus[@]} inputs of tests/fuzz/corpus/$target"
    [ ${#corpus[@]} -eq 0 ] || quiet "$fuzzer" "${limits[@]}" "${artifacts[@]}" "${corpus[@]}"
    # One fixture a run, never several: libFuzzer orders its starting inputs by size alone, so
    # two of one size would start in the order the file system lists them. The comparisons'
    # operands (pointers among them) do not steer the mutations, for the same reason.
    for seed in ${FUZZ_SEEDS:-1 2 3}; do
      for start in "$fixtures/$target"/*; do
        echo "$target: ${FUZZ_RUNS:-2000} runs from seed $seed and $(basename "$start")"
        out=$(mktemp -d "$build/run-XXXXXX")
        quiet "$fuzzer" "${limits[@]}" "${artifacts[@]}" -seed="$seed" -runs="${FUZZ_RUNS:-2000}" \
          -use_cmp=0 -seed_inputs="$start" "$out"
        rm -rf "$out"
      done
    done
  else
    found="$build/found-$target"
    mkdir -p "$found"
    echo "fuzzing the $target reader for ${seconds}s"
    "$fuzzer" -max_total_time="$seconds" "${limits[@]}" ${FUZZ_ARGS:-} "${artifacts[@]}" \
      -print_final_stats=1 "$found" "$root/tests/fuzz/corpus/$target" "$fixtures/$target" 2>&1 |
      tail -n 12
  fi
done
