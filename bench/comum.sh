# Sourced by the benchmark scripts: the build's programs, the database user, the
# tool check, a scratch folder and the measurement through /usr/bin/time -v.

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${TOLV_BUILD_DIR:-$ROOT/build}
CLI=$BUILD/src/app/tolv-cli
USER_DB=ZHZN_RJQD5347
PASS_DB=vmkd5162

# require NAME TOOL...: stops when a tool is missing (the build comes first).
require() {
  local name=$1; shift
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool not found (build first)" >&2; exit 1; }
  done
}

# scratch NAME: a folder removed at exit, in $WORK.
scratch() {
  WORK=$(mktemp -d "${TMPDIR:-/tmp}/$1.XXXXXX")
  trap 'rm -rf "$WORK"' EXIT
}

# Runs the command with its output in $2 and prints "seconds peak_kB" from
# /usr/bin/time -v; on failure shows the output and stops.
measure() {
  local report=$1 out=$2; shift 2
  if ! /usr/bin/time -v -o "$report" "$@" >"$out" 2>&1; then
    cat "$out" >&2
    return 1
  fi
  local wall kb
  wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$report")
  kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$report")
  # h:mm:ss or m:ss.cc -> seconds
  awk -v t="$wall" -v kb="$kb" 'BEGIN { n = split(t, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i]; printf "%.2f %d\n", s, kb }'
}

# isql_floor REPORT OUT SCRIPT DATABASE: the same rows as plain INSERTs, one transaction.
isql_floor() {
  measure "$1" "$2" isql-fb -q -bail -user "$USER_DB" -password "$PASS_DB" -i "$3" "$4"
}
