#!/usr/bin/env bash
# Installs what is missing, builds twice (normal, and with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs every test in both builds. Both builds always
# run, so a failure in one never hides the state of the other; the summary at the
# end names each, and the exit status is non-zero when either failed.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

# Ninja and ccache when the machine has them (neither is required). Ninja starts the next
# file the moment a core is free and keeps one view of the dependencies; ccache makes a
# second run after a small change recompile only what changed, even across fresh clones.
# A build folder made earlier keeps the generator it was made with.
generator_args() {
  local dir=$1
  if [ ! -f "${dir}/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    echo "-G Ninja"
  fi
  if command -v ccache >/dev/null; then
    echo "-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  fi
}

# run_build NAME DIR CMAKE-ARGS... : configure, build and test one build folder.
run_build() {
  local name=$1 dir=$2
  shift 2
  echo "=== ${name} build (${dir}) ==="
  # shellcheck disable=SC2046
  cmake -S . -B "${dir}" $(generator_args "${dir}") "$@" >/dev/null || return 1
  cmake --build "${dir}" -j"${jobs}" || return 1
  (cd "${dir}" && ctest --output-on-failure -j"${jobs}")
}

# Benchmarks are programs, not tests: building them here would only lengthen the run.
# Line tables only (-g1): enough for backtraces, and far less to compile and link.
run_build normal build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVIZMO_BENCH=OFF "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
normal=$?
# intercept_tls_get_addr=0: the leak checker of Debian 12's compiler misreads the dynamic
# thread-local blocks of plugins Qt has unloaded (the print support plugin's) and dies in
# its own tracer ("Tracer caught signal 11") after a passing test; without the interceptor
# those blocks are reached through the threads' own storage like any other allocation.
ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_build sanitizer build-asan -DCMAKE_BUILD_TYPE=Debug -DVIZMO_SANITIZE=ON -DVIZMO_BENCH=OFF "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
asan=$?

verdict() { [ "$1" -eq 0 ] && echo passed || echo FAILED; }
echo "=== summary: normal build $(verdict ${normal}), sanitizer build $(verdict ${asan}) ==="
[ "${normal}" -eq 0 ] && [ "${asan}" -eq 0 ]
