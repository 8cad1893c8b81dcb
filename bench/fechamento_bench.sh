#!/usr/bin/env bash
# Closing speed against its floor: the rows the closing stores (protocol, file
# lines, sent rows, guides and guide lines) sent as plain INSERT statements
# through isql-fb into a fresh database, in one transaction.
#
#   bench/fechamento_bench.sh                       # 100 employers x 100 links
#   EMPLOYERS=10 PER_EMPLOYER=100 bench/fechamento_bench.sh
#
# Builds nothing: expects tolv-cli and fechamento_bench in the build directory
# (scripts/build tolv-cli fechamento_bench).
set -euo pipefail

. "$(dirname "$0")/comum.sh"
BENCH=$BUILD/bench/fechamento_bench
EMPLOYERS=${EMPLOYERS:-100}
PER_EMPLOYER=${PER_EMPLOYER:-100}
require fechamento_bench "$CLI" "$BENCH" /usr/bin/time isql-fb

scratch fechamento_bench

# The closing (checks and job timed apart inside the program; the set-up is not timed).
read -r links employers check_s close_s rows < <("$BENCH" --saida "$WORK/piso.sql" \
  --empregadores "$EMPLOYERS" --por-empregador "$PER_EMPLOYER")

# The floor: the same rows as INSERT statements, one transaction, fresh database.
export TOLV_HOME=$WORK/floor
"$CLI" init >/dev/null
result=$(isql_floor "$WORK/time_isql.txt" "$WORK/isql.out" "$WORK/piso.sql" "$WORK/floor/VESK/BD/TOLV.FDB")
read -r sql_s sql_kb <<<"$result"
unset TOLV_HOME

printf '%-7s %-9s %-7s | %8s %8s | %8s | %6s\n' links employers rows check_s close_s isql_s ratio
awk -v l="$links" -v e="$employers" -v r="$rows" -v c="$check_s" -v f="$close_s" -v s="$sql_s" \
  'BEGIN { printf "%-7d %-9d %-7d | %8.2f %8.2f | %8.2f | %6.2f\n", l, e, r, c, f, s, f / s }'
