#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Hazelnook developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer,
# libFuzzer) into build-fuzz/ and runs each for a bounded time, one after the
# other and at the lowest priority.
#   fuzz/run.sh [seconds per target, default 60] [target ...]
# Targets: key_config play_record replay archive image sound (default: all).
# The seed corpus in fuzz/corpus/<target>/ is copied, never written to; what
# the fuzzer learns stays in build-fuzz/corpus/<target>/ and anything that
# crashes goes to build-fuzz/crashes/<target>/ (the run then fails).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${HAZELNOOK_FUZZ_BUILD_DIR:-$here/build-fuzz}"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(key_config play_record replay archive image sound)

CC=clang CXX=clang++ cmake -S "$here/fuzz" -B "$build" >/dev/null
nice -n 19 cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
for target in "${targets[@]}"; do
  work="$build/corpus/$target"
  crashes="$build/crashes/$target"
  mkdir -p "$work" "$crashes"
  [ -d "$here/fuzz/corpus/$target" ] && cp -n "$here/fuzz/corpus/$target"/* "$work"/ 2>/dev/null || true
  # A corrupt picture or sound header can make SDL's decoders ask for a few
  # gigabytes they then never touch (a WAV claiming 3 GB of samples loads in
  # 15 MB): only larger single requests count as faults there; memory really
  # used is held to the RSS limit in every target.
  malloc_limit=512
  case "$target" in image|sound) malloc_limit=4096 ;; esac
  echo "== $target: ${seconds}s"
  if ! nice -n 19 "$build/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 \
       -malloc_limit_mb="$malloc_limit" -timeout=10 -print_final_stats=1 -artifact_prefix="$crashes/" \
       "$work" 2>"$build/$target.log"; then
    status=1
    echo "   FAILED: see $build/$target.log and $crashes/"
  fi
  grep -E "^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+ +DONE" "$build/$target.log" | sed 's/^/   /' || true
done
exit $status
