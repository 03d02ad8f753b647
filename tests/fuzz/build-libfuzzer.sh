#!/bin/sh
# Configures (step "configure") or builds (step "build") the clang tree that holds the libFuzzer
# program. Never fails: the clang tree is an extra; when it cannot be made, the program is absent and
# its test reports itself skipped.
#   build-libfuzzer.sh configure CMAKE SOURCE_DIR BINARY_DIR CC CXX
#   build-libfuzzer.sh build CMAKE BINARY_DIR PROGRAM
step=$1
cmake=$2
case "$step" in
configure)
    src=$3 bin=$4 cc=$5 cxx=$6
    # Light optimisation and no debug information: the tests run the fuzzer for seconds, and this
    # tree is a good share of a clean build.
    flags="-O1 -g0 -fsanitize=fuzzer-no-link,address,undefined"
    if ! "$cmake" -S "$src" -B "$bin" -G Ninja -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" \
        -DCMAKE_BUILD_TYPE= -DSLICE_FUZZ_INNER=ON -DSLICE_BENCH=OFF \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" >"$bin/configure.log" 2>&1; then
        echo "clang tree not configured; see $bin/configure.log"
    fi
    ;;
build)
    bin=$3 program=$4
    if [ -f "$bin/build.ninja" ] && "$cmake" --build "$bin" --target fuzz_server_answers >"$bin/build.log" 2>&1; then
        :
    else
        rm -f "$program"
        echo "libFuzzer program not built; see $bin/build.log (its test is skipped)"
    fi
    ;;
esac
exit 0
