#!/usr/bin/env bash
# scripts/setup on a machine that lacks a package: apt's own lines reach the terminal, so a first run is
# seen to work. apt-get, dpkg-query and sudo are stand-ins on the PATH that behave as the real ones do
# for these calls (-qq silences apt's lines, -q keeps them); nothing is installed.
set -euo pipefail
source_dir=${1:?source folder}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
touch "$work/build/build.ninja"

cat > "$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
# Every package is installed but xauth.
pkg=${!#}
[ "$pkg" = xauth ] && exit 1
printf 'install ok installed'
STUB
cat > "$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
quiet=0
for a in "$@"; do
  case "$a" in -qq) quiet=2 ;; -q) quiet=1 ;; esac
done
case "$1" in
  update)
    [ $quiet -ge 2 ] || echo "Get:1 http://deb.debian.org/debian bookworm InRelease" ;;
  install)
    [ $quiet -ge 2 ] || echo "Get:1 http://deb.debian.org/debian bookworm/main amd64 xauth amd64 1:1.1.2-1 [36.0 kB]"
    echo "Unpacking xauth (1:1.1.2-1) ..."
    echo "Setting up xauth (1:1.1.2-1) ..." ;;
esac
STUB
cat > "$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
chmod +x "$work/bin/"*

out=$(PATH="$work/bin:$PATH" YANZHOU_BUILD_DIR="$work/build" bash "$source_dir/scripts/setup" 2>&1)
printf '%s\n' "$out"
status=0
for line in "Installing: xauth" "bookworm InRelease" "xauth amd64" "Setting up xauth"; do
  if ! grep -qF "$line" <<<"$out"; then
    echo "FAILED: scripts/setup did not show \"$line\"" >&2
    status=1
  fi
done
exit $status
