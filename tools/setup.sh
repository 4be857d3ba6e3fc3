# What ./play, ./test and .ci/run share. The caller sets $root to the top of the project.

# Installs whatever packages.txt lists and the machine lacks.
install_packages() {
  local package missing=() as_root=()
  for package in $(sed 's/#.*//' "$root/packages.txt"); do
    dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0

  echo "Installing ${missing[*]}" >&2
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build PRESET [arguments of cmake --build]. Warnings are errors when CELLWORKS_WERROR is ON.
build() {
  local preset=$1 folder=$root/build
  shift
  [[ $preset == release ]] || folder+=/$preset
  cmake -S "$root" --preset "$preset" --log-level=WARNING -DCELLWORKS_WERROR="${CELLWORKS_WERROR:-OFF}" >&2
  cmake --build "$folder" --parallel "$(nproc)" "$@" >&2
}
