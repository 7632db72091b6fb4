#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviour-
# Sanitizer, libFuzzer) into build-fuzz/ and runs each one.
#   tools/fuzz.sh                  every target for 60 s
#   tools/fuzz.sh --seconds N      every target for N seconds
#   tools/fuzz.sh --runs N [TARGET...]   N executions each
# Prints executions, coverage, peak memory and the crashes this run found per
# target; crashes are kept in build-fuzz/crashes/TARGET/. Exits non-zero when
# one was found.
set -euo pipefail
cd "$(dirname "$0")/.."

limit=(-max_total_time=60)
targets=()
while (($#)); do
    case $1 in
    --seconds) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    *) targets+=("$1"); shift ;;
    esac
done
((${#targets[@]})) || targets=(fuzz_package fuzz_project fuzz_viewer_startup)

command -v clang++ >/dev/null || { echo "fuzz: clang++ is needed" >&2; exit 1; }
export ASAN_OPTIONS=detect_leaks=0 # the build runs sanitized generators; Qt keeps globals
build_targets() {
    [[ -f build-fuzz/CMakeCache.txt ]] ||
        CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DKIVRA_FUZZ=ON -DBUILD_TESTING=OFF || return
    cmake --build build-fuzz --target "$@"
}
mkdir -p build-fuzz
if ! build_targets "${targets[@]}" >build-fuzz/build.log 2>&1; then
    tail -n 30 build-fuzz/build.log >&2
    echo "fuzz: the build failed; see build-fuzz/build.log" >&2
    exit 1
fi

# The targets write every input to a scratch file (the readers take paths)
# and extract what it names: in memory, not through a disk's fsyncs. A crash
# ends a target before its own clean-up, so the whole folder goes at the end.
scratch_parent=/dev/shm
[[ -d $scratch_parent && -w $scratch_parent ]] || scratch_parent=${TMPDIR:-/tmp}
scratch=$(mktemp -d "$scratch_parent/kivra-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Seeds: files the project itself writes, made by the ordinary build.
seeds=build-fuzz/seeds
if [[ ! -d $seeds ]]; then
    tools/build.sh >/dev/null
    mkdir -p "$seeds/package" "$seeds/project"
    cp build/sample/sample.kvs "$seeds/project/"
    head -c 6260 build/sample/sample.kvs >"$seeds/project/new-document.kvs"
    build/studio/kivra-studio --generate build/sample/sample.kvs "$seeds/sample.kvp" >/dev/null 2>&1
    head -c 60000 "$seeds/sample.kvp" >"$seeds/package/sample-head.kvp"
    head -c 1816 "$seeds/sample.kvp" >"$seeds/package/header-only.kvp"
    rm -f "$seeds/sample.kvp"
fi

status=0
for target in "${targets[@]}"; do
    corpus=build-fuzz/corpus/$target
    crashes=build-fuzz/crashes/$target
    mkdir -p "$corpus" "$crashes"
    seed=$seeds/package
    [[ $target == fuzz_project ]] && seed=$seeds/project
    log=build-fuzz/$target.log
    stamp=$scratch/$target.started
    touch "$stamp"
    # The regression inputs come first after the corpus, so every run replays
    # them under the sanitizers; libFuzzer only adds to the first folder.
    export ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1
    if ! TMPDIR=$scratch "build-fuzz/tests/fuzz/$target" "$corpus" "tests/fuzz/regressions/$target" \
        "$seed" -dict=tests/fuzz/package.dict -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -malloc_limit_mb=300 -artifact_prefix="$crashes/" -print_final_stats=1 \
        "${limit[@]}" >"$log" 2>&1; then
        status=1
    fi
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
    peak=$(grep -o 'stat::peak_rss_mb: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo ?)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*' || echo ?)
    found=$(find "$crashes" -type f -newer "$stamp" | wc -l)
    printf '%-22s executions %10s  coverage %6s  peak %5s MB  crashes %s\n' \
        "$target" "$runs" "$cov" "$peak" "$found"
done
exit $status
