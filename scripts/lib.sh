# Shared by the scripts: installs the Debian packages the build needs when any
# is missing, and builds the project into a folder.

tulk_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# tulk_install_missing [PACKAGE...]: the build's packages, or the ones named.
tulk_install_missing() {
    local wanted="${*:-g++ cmake make zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev}"
    local missing=""
    local p
    for p in $wanted; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

# tulk_build DIR [cmake options...]
tulk_build() {
    local dir=$1
    shift
    cmake -S "$tulk_root" -B "$tulk_root/$dir" "$@" >/dev/null &&
        cmake --build "$tulk_root/$dir" -j "$(nproc)"
}

# The fuzz harnesses need clang and its libFuzzer runtime, which Debian ships
# apart from the compiler. True when clang can build a fuzz harness.
tulk_fuzz_tools() {
    tulk_install_missing clang libclang-rt-14-dev >&2 || true
    command -v clang++ >/dev/null &&
        echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }' |
            clang++ -x c++ -fsanitize=fuzzer - -o /dev/null 2>/dev/null
}

# tulk_build_fuzz: configures build-fuzz with clang and builds every harness.
tulk_build_fuzz() {
    CC=clang CXX=clang++ cmake -S "$tulk_root" -B "$tulk_root/build-fuzz" \
        -DTULK_FUZZ=ON -DTULK_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null &&
        cmake --build "$tulk_root/build-fuzz" --target fuzz_all -j "$(nproc)"
}
