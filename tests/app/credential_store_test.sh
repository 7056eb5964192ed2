#!/usr/bin/env bash
# Stores the FTP password with korvane-cli in a real Secret Service
# (gnome-keyring in a private D-Bus session) and reads it back, then checks
# that the password shows up in no file the program wrote and in nothing it
# printed. Usage: credential_store_test.sh KORVANE_CLI
set -euo pipefail
cli=$1
password='Fr0m-the-t1ming-hut!'

if [[ -z "${KORVANE_IN_DBUS_SESSION:-}" ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/home" "$work/run" "$work/cwd"
  chmod 700 "$work/run"
  printf '[Update]\r\nFtpHost=127.0.0.1:2121\r\nFtpUser=timing\r\n' > "$work/korvane-install.ini"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" KORVANE_INSTALL_CONFIG="$work/korvane-install.ini"
  export KORVANE_IN_DBUS_SESSION=1 WORK="$work"
  exec timeout 120 dbus-run-session -- "$0" "$@"
fi

# The keyring daemon takes its unlock password on standard input.
printf 'keyring-unlock' | gnome-keyring-daemon --unlock --components=secrets > /dev/null
cd "$WORK/cwd"
fail() { echo "FAIL: $*"; exit 1; }

before=$("$cli" show-config 2>&1) || fail "show-config before storing: $before"
grep -qx 'FtpPassword: not stored' <<<"$before" || fail "a password is stored already: $before"

stored=$(printf '%s\n' "$password" | "$cli" set-ftp-password 2>&1) || fail "set-ftp-password: $stored"
after=$("$cli" show-config 2>&1) || fail "show-config: $after"
grep -qx 'FtpPassword: stored' <<<"$after" || fail "the password was not read back: $after"
grep -q 'FtpUser: timing' <<<"$after" || fail "show-config lacks the user: $after"

if grep -qF -- "$password" <<<"$before$stored$after"; then
  fail "the password was printed"
fi
# Nothing the program wrote holds it in the clear (the keyring stores it encrypted).
if grep -rqF -- "$password" "$WORK" 2>/dev/null; then
  fail "the password is in a file: $(grep -rlF -- "$password" "$WORK")"
fi
echo "credential store: stored and read back, never shown"
