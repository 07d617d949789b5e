#!/usr/bin/env bash
# Prints the speed figures: creating a database, the window's start on the demo database,
# and the person list of a 5,000-person company. Run after a build: bench/bench.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli="$root/build/cli/kolvetra-cli"
app="$root/build/app/kolvetra"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
ms() { echo $(( ($2 - $1) / 1000000 )); }

best() { # best of N runs of a command, in ms
  local n=$1; shift; local b=999999
  for _ in $(seq "$n"); do
    local t0=$(date +%s%N); "$@" >/dev/null; local t1=$(date +%s%N)
    local d=$(ms "$t0" "$t1"); ((d < b)) && b=$d
  done
  echo "$b"
}

mkdb() { rm -f "$tmp/new.fdb"; "$cli" init-db "$tmp/new.fdb"; }
echo "create an empty database (init-db), best of 3:  $(best 3 mkdb) ms"

"$cli" demo-db "$tmp/KOLVBASE.FDB" >/dev/null
cp "$root/data/dbparams.ini" "$tmp/dbparams.ini"
start() { (cd "$tmp" && KOLVETRA_QUIT_AFTER_START=1 QT_QPA_PLATFORM=offscreen "$app" 2>/dev/null); }
echo "process start to main window with data (demo), best of 3:  $(best 3 start) ms   (target < 1000)"

t0=$(date +%s%N); "$cli" demo-db "$tmp/big.fdb" --persons 5000 >/dev/null; t1=$(date +%s%N)
echo "demo database with 5,000 persons:  $(ms "$t0" "$t1") ms"
p1() { "$cli" --db "$tmp/big.fdb" persons --firm 1 --list working --by name; }
p2() { "$cli" --db "$tmp/big.fdb" persons --firm 1 --list working --by place; }
echo "persons, 5,000, by name (whole command), best of 5:  $(best 5 p1) ms   (target < 200)"
echo "persons, 5,000, by place (whole command), best of 5:  $(best 5 p2) ms   (target < 200)"
echo "== report engine"
QT_QPA_PLATFORM=offscreen "$root/build/bench/report_bench"
echo "== main window"
QT_QPA_PLATFORM=offscreen "$root/build/bench/tree_bench" 5000
echo "== Form 76"
"$root/build/bench/f76_bench" 5000
echo "== payroll pass"
"$root/build/bench/pass_bench"
echo "== payroll loader"
"$root/build/bench/loader_bench" 5000
echo "== payroll write"
"$root/build/bench/vedomost_bench" 1000 5000
echo "== embedded and a server on 127.0.0.1 (its own server, started and stopped by PID)"
QT_QPA_PLATFORM=offscreen "$root/build/bench/server_bench" 2000
echo "== advance and annual tax"
"$root/build/bench/advance_tax_bench" 5000
echo "== bank file"
"$root/build/bench/bank_bench" 5000 "$tmp/bank.fdb"
mkdir -p "$tmp/bankout"
bf() { "$cli" --db "$tmp/bank.fdb" bank-file --firm 1 --month 200903 --date 31.03.2009 --out "$tmp/bankout"; }
echo "bank-file, 5,000 rows (whole command), best of 5:  $(best 5 bf) ms   (target < 300)"
echo "== sick-leave files"
"$root/build/bench/sick_files_bench" 5000
echo "== spreadsheet export"
"$root/build/bench/xlsx_bench" 5000
echo "== Declaration 1"
"$root/build/bench/decl1_bench" 5000
echo "== Declaration 6"
"$root/build/bench/decl6_bench" 5000
echo "== notifications of contracts"
"$root/build/bench/utd_bench" 5000
echo "== labour statistics"
"$root/build/bench/stats_bench" 5000
echo "== piece-work earnings"
"$root/build/bench/piecework_bench" 5000
echo "== reference lists of the personnel"
"$root/build/bench/ref_lists_bench" 5000
