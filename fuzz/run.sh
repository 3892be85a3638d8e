#!/usr/bin/env bash
# Builds the CHOW43 fuzzer with clang (installing it when missing) and runs it
# for FUZZ_SECONDS on one core. The working corpus lives in the build folder
# and starts from fuzz/seeds; a crash leaves its input there as crash-* and
# makes this script fail. FUZZ_FLAGS adds libFuzzer options.
set -euo pipefail
cd "$(dirname "$0")/.."

FUZZ_SECONDS=${FUZZ_SECONDS:-300}
FUZZ_DIR=${FUZZ_DIR:-build-fuzz}

fuzzer_runtime_present() {
  command -v clang++ >/dev/null 2>&1 &&
    [ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ] ||
    [ -n "$(ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ]
}

if ! command -v clang++ >/dev/null 2>&1 || ! fuzzer_runtime_present; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends clang libclang-rt-14-dev
fi

cmake -S . -B "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DCHOW_FUZZ=ON -DCHOW_TESTS=OFF -DCHOW_WERROR=OFF \
  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
  "-DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address,undefined"
cmake --build "$FUZZ_DIR" --target chow43_fuzzer -j "${JOBS:-2}"

corpus="$FUZZ_DIR/corpus"
mkdir -p "$corpus" "$FUZZ_DIR/artifacts"
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
cd "$FUZZ_DIR"
./fuzz/chow43_fuzzer corpus ../fuzz/seeds \
  -dict=../fuzz/chow43.dict -max_total_time="$FUZZ_SECONDS" \
  -max_len=70000 -timeout=20 -rss_limit_mb=2048 \
  -artifact_prefix=artifacts/ -print_final_stats=1 ${FUZZ_FLAGS:-}
