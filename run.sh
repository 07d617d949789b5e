#!/usr/bin/env bash
# Installs what is missing, builds, creates the demo database if there is none, and starts
# the program in the working folder ./work (KOLVETRA_WORKDIR to use another).
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
./scripts/install-deps.sh
./scripts/build.sh
work=${KOLVETRA_WORKDIR:-$root/work}
mkdir -p "$work"
cli="$root/build/cli/kolvetra-cli"
if [[ ! -f "$work/KOLVBASE.FDB" ]]; then
  echo "Creating the demo database $work/KOLVBASE.FDB"
  "$cli" demo-db "$work/KOLVBASE.FDB"
fi
if [[ ! -f "$work/dbparams.ini" ]]; then
  cp "$root/data/dbparams.ini" "$work/dbparams.ini"
fi
cd "$work"
# Qt wants a private runtime folder; a session without one gets a fresh one.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$root/build/app/kolvetra"
fi
cat <<MSG
No display here. To see the window, start it on a virtual screen:
  cd "$work" && xvfb-run -a -s "-screen 0 1280x800x24" "$root/build/app/kolvetra"
Meanwhile, the headless work on the demo database:
MSG
echo "== Companies"
"$cli" companies
echo "== Working persons of company 1, by place of work"
"$cli" persons --firm 1 --list working --by place
echo "== Payroll of company 1 for March 2009: schedules, Form 76, the whole company's payroll"
"$cli" schedule generate --from 200903 --to 200903 >/dev/null
"$cli" f76 create --firm 1 --month 200903 >/dev/null
"$cli" payroll write --firm 1 --month 200903 > "$work/payroll-200903.json"
echo "   persons stored and skipped in payroll-200903.json; the month's totals:"
sed -n '/"totals"/,/}/p' "$work/payroll-200903.json"
echo "== Payslips of company 1 for March 2009"
if "$cli" print RvPrFishoveFirma --firm 1 --month 200903 --pdf "$work/payslips-200903.pdf" >/dev/null; then
  echo "   every stored person's payslip, with the month's totals: $work/payslips-200903.pdf"
else
  echo "   the payslips could not be printed (see the message above)"
fi
