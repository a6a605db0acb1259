#!/usr/bin/env bash
# The windowed first frame with the Java host, timed from the process's start to its first
# SDL_RenderPresent under xvfb-run, by the preloaded first-frame hook (first_frame_hook.so,
# run through first_frame_exec). One warm-up run of each launcher, then N rounds, the
# launchers taking turns in each round; prints each launcher's median (lowest - highest),
# the runs over 200 ms, the median of each start-up step, and the load average before and
# after.
# Usage: bench/app/windowed.sh [options] LAUNCHER[:K=V,...] [LAUNCHER[:K=V,...] ...]
#   LAUNCHER        an installed prefix (its bin/quarnel) or the launcher program itself;
#                   K=V,... are environment variables for its runs only (SDL_AUDIODRIVER=dummy)
#   --runs N        measured rounds (default 9)
#   --cpus LIST     pin the runs, the X server included, to these CPUs (taskset -c LIST)
#   --frames N      frames each run plays before it ends (default 3)
#   --tools DIR     where first_frame_hook.so and first_frame_exec are (default: the Release
#                   build's build-bench/bench/app)
#   --args "..."    more launcher options for every run (default: none; the JVM host is on)
# Steps (ms since the process started): main (libraries loaded and started), video (SDL's
# video open), window, renderer, host (the JVM's thread done; -1: not before the frame),
# frame (the first frame begins), draw (its drawing begins), present; joined: how long the
# main thread waited for the host.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
runs=9
cpus=""
frames=3
tools="$root/build-bench/bench/app"
extra=""
inside=0
variants=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs="$2"; shift 2 ;;
    --cpus) cpus="$2"; shift 2 ;;
    --frames) frames="$2"; shift 2 ;;
    --tools) tools="$2"; shift 2 ;;
    --args) extra="$2"; shift 2 ;;
    --inside) inside=1; shift ;;
    -*) echo "windowed.sh: unknown option '$1'" >&2; exit 2 ;;
    *) variants+=("$1"); shift ;;
  esac
done
case "$runs" in ''|*[!0-9]*|0) echo "windowed.sh: --runs takes a whole number above 0" >&2; exit 2 ;; esac
case "$frames" in ''|*[!0-9]*|0) echo "windowed.sh: --frames takes a whole number above 0" >&2; exit 2 ;; esac
if [ "${#variants[@]}" -eq 0 ]; then
  echo "windowed.sh: name at least one launcher (an installed prefix or bin/quarnel)" >&2
  exit 2
fi
hook="$tools/first_frame_hook.so"
exec_helper="$tools/first_frame_exec"
if [ ! -f "$hook" ] || [ ! -x "$exec_helper" ]; then
  echo "windowed.sh: no first_frame_hook.so and first_frame_exec in $tools (build the benchmarks)" >&2
  exit 2
fi
launcher_of() {
  local path="${1%%:*}"
  if [ -d "$path" ]; then path="$path/bin/quarnel"; fi
  echo "$path"
}
for v in "${variants[@]}"; do
  if [ ! -x "$(launcher_of "$v")" ]; then
    echo "windowed.sh: '$(launcher_of "$v")' is no launcher" >&2
    exit 2
  fi
done

if [ "$inside" -eq 0 ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "windowed.sh: xvfb-run is not installed (Debian's xvfb)" >&2
    exit 2
  fi
  pin=()
  if [ -n "$cpus" ]; then pin=(taskset -c "$cpus"); fi
  echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc --all) CPUs${cpus:+, runs pinned to CPUs $cpus}"
  args=(--runs "$runs" --frames "$frames" --tools "$tools" --inside)
  if [ -n "$extra" ]; then args+=(--args "$extra"); fi
  status=0
  "${pin[@]}" xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "${args[@]}" "${variants[@]}" || status=$?
  echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
  exit "$status"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# One run: the launcher with the hook, its own data folder kept across its runs.
run_one() {
  local index="$1" spec="$2" log="$3"
  local program env_list=()
  program="$(launcher_of "$spec")"
  if [ "$spec" != "${spec#*:}" ]; then
    IFS=',' read -r -a env_list <<<"${spec#*:}"
  fi
  mkdir -p "$work/data$index"
  # shellcheck disable=SC2086 # --args holds several launcher options
  if ! env "${env_list[@]}" QUARNEL_FIRST_FRAME_LOG="$log" "$exec_helper" "$hook" "$program" \
    --frames "$frames" --data-dir "$work/data$index" $extra >"$work/out$index.txt" 2>&1; then
    echo "windowed.sh: the run of '$spec' failed:" >&2
    tail -n 20 "$work/out$index.txt" >&2
    return 1
  fi
}
for i in "${!variants[@]}"; do
  run_one "$i" "${variants[$i]}" "$work/warmup$i.log"
done
for ((round = 0; round < runs; round++)); do
  for i in "${!variants[@]}"; do
    run_one "$i" "${variants[$i]}" "$work/times$i.log"
  done
done

for i in "${!variants[@]}"; do
  python3 - "${variants[$i]}" "$work/times$i.log" <<'PY'
import statistics, sys
name, path = sys.argv[1], sys.argv[2]
rows = []
for line in open(path):
    rows.append({k: float(v) for k, v in (f.split("=") for f in line.split())})
def fmt(values):
    return f"{statistics.median(values):.1f} ({min(values):.1f} - {max(values):.1f})"
over = sum(1 for r in rows if r["present"] > 200.0)
print(f"{name}: first frame {fmt([r['present'] for r in rows])} ms, {len(rows)} runs, "
      f"{over} over 200 ms")
steps = ["main", "video", "window", "renderer", "host", "frame", "draw", "present", "joined"]
print("  steps (median ms): " + ", ".join(
    f"{s} {statistics.median([r[s] for r in rows]):.1f}" for s in steps))
PY
done
