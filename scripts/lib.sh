# Shared by the scripts: installs the Debian packages a step needs when any
# is missing, and configures and builds the project into a folder.

tulk_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building the library and its programs needs.
TULK_BUILD_PACKAGES="g++ cmake make zlib1g-dev"
# What the tests, the benchmarks and the check of the installed package need
# on top of that.
TULK_TEST_PACKAGES="$TULK_BUILD_PACKAGES libgtest-dev libgmock-dev libbenchmark-dev pkg-config"

# tulk_install_missing PACKAGE...
tulk_install_missing() {
    local missing=""
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
}

# tulk_configure DIR [cmake options...]
tulk_configure() {
    local dir=$1
    shift
    cmake -S "$tulk_root" -B "$tulk_root/$dir" "$@" >/dev/null
}

# tulk_build DIR [cmake options...]: configures and builds everything.
tulk_build() {
    local dir=$1
    shift
    tulk_configure "$dir" "$@" &&
        cmake --build "$tulk_root/$dir" -j "$(nproc)"
}

# tulk_start_practice_server BIN_DIR LOG_PREFIX [practice_server options...]
# Starts the practice server on an ephemeral port with its output in
# LOG_PREFIX.out and LOG_PREFIX.err; sets tulk_server_pid and
# tulk_server_port, or reports and returns 1 when it does not come up.
tulk_start_practice_server() {
    local bin=$1 log=$2
    shift 2
    "$bin/practice_server" --port 0 "$@" >"$log.out" 2>"$log.err" &
    tulk_server_pid=$!
    tulk_server_port=""
    local _
    for _ in $(seq 100); do
        tulk_server_port=$(sed -n 's/.*listening on 127.0.0.1 port \([0-9]*\).*/\1/p' "$log.out")
        [ -n "$tulk_server_port" ] && return 0
        sleep 0.05
    done
    echo "The practice server did not start:"
    cat "$log.err"
    return 1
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
