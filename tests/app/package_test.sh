#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and runs the
# installed programs from there; lintian must report no error.
# Usage: package_test.sh CPACK BUILD_DIR
set -euo pipefail
cpack=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" > "$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/out/korvane_*.deb)
dpkg -x "$deb" "$work/root"

for file in usr/bin/korvane usr/bin/korvane-cli usr/share/korvane/korvane.lrf usr/share/applications/korvane.desktop \
            usr/share/icons/hicolor/scalable/apps/korvane.svg usr/share/man/man1/korvane-cli.1.gz \
            usr/share/doc/korvane/examples/korvane-install.ini usr/share/doc/korvane/copyright; do
  [[ -e "$work/root/$file" ]] || fail "the package lacks $file"
done
if grep -qi 'password *=' "$work/root/usr/share/doc/korvane/examples/korvane-install.ini"; then
  fail "the example configuration holds a password"
fi

version=$("$work/root/usr/bin/korvane" --version)
[[ "$version" == "korvane @VERSION@" ]] || fail "korvane --version says \"$version\""
cli_version=$("$work/root/usr/bin/korvane-cli" --version)
[[ "$cli_version" == "korvane-cli @VERSION@" ]] || fail "korvane-cli --version says \"$cli_version\""

mkdir "$work/sheet"
cd "$work/sheet"
{
  printf '[Parametres]\r\nMT_accuracy=1/100\r\nET_accuracy=1/1000\r\n\r\n[Bib]\r\n'
  for n in 1 2 3 4 5 6 7 8 9 10; do printf 'Bib%d=%d\r\n' "$n" "$n"; done
  printf '\r\n[MT]\r\n'
  for n in 1 2 3 4 5 6 7 8 9 10; do printf 'MT%d=10:00:01.23\r\n' "$n"; done
  printf '\r\n[ET]\r\n'
  for n in 1 2 3 4 5 6 7 8 9 10; do printf 'ET%d=10:00:01.215\r\n' "$n"; done
  printf '\r\n[Missing]\r\nBib=42\r\nHandTime=10:12:15.47\r\n'
} > Korvaneconfig.ini
result=$("$work/root/usr/bin/korvane-cli" calc) || fail "the installed korvane-cli calc: $result"
grep -q 'EET: *10:12:15.455' <<<"$result" || fail "the installed calc gave: $result"

lint=$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -q '^E:' <<<"$lint"; then
  fail "lintian: $lint"
fi
echo "package: installed programs run; lintian: ${lint:-clean}"
