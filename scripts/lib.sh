# Shared by the scripts: installs the Debian packages the build needs when any
# is missing, and builds the project into a folder.

tulk_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

tulk_install_missing() {
    local wanted="g++ cmake make zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev"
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
