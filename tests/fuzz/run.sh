#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a while from the store's fixtures.
# Usage: tests/fuzz/run.sh [seconds per target, default 60]; FUZZ_ARGS go to libFuzzer.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build="$root/build/fuzz"
if ! command -v clang++ >/dev/null; then
  echo "clang++ not found: fuzz targets skipped"
  exit 0
fi
cmake -S "$root/tests/fuzz" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "${JOBS:-4}"
for target in xlsx sheet_xml xls; do
  corpus="$build/corpus-$target"
  mkdir -p "$corpus" "$build/crashes"
  if [ "$target" = sheet_xml ]; then
    # The sheets and shared strings of the .xlsx fixtures, one "sheet ---- strings" seed each.
    python3 - "$corpus" "$root"/tests/data/store_*.xlsx <<'PY'
import sys, zipfile
for n, path in enumerate(sys.argv[2:]):
    z = zipfile.ZipFile(path)
    names = z.namelist()
    strings = next((z.read(m) for m in names if m.endswith("sharedStrings.xml")), b"")
    for k, m in enumerate(x for x in names if "worksheets/sheet" in x):
        open(f"{sys.argv[1]}/seed-{n}-{k}.xml", "wb").write(z.read(m) + b"\n----\n" + strings)
PY
  else
    cp "$root"/tests/data/store_*."$target" "$corpus"/
  fi
  echo "fuzzing the $target reader for ${seconds}s"
  cd "$build"  # where libFuzzer's jobs write their logs
  "$build/${target}_fuzz" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
    ${FUZZ_ARGS:-} \
    -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 "$corpus" 2>&1 | tail -n 12
done
