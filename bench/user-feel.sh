#!/usr/bin/env bash
# What a user feels, in one table: bench/user-feel.sh <release build folder>
#
# Builds nothing. Runs once each, with the yardstick of each case in the same
# run: the starts and opens from outside (korvo_outside_run, on drawings that
# korvo_bench_drawing writes), korvo_app_bench's start, open, zoom and
# converter cases, and korvo_bench's open and save of a whole drawing; then
# prints a markdown table of milliseconds and ratios with a header giving the
# date, the source tree's commit, the cores and the load. docs/PERFORMANCE.md
# says what each row measures. Pin it with taskset: the cores it may use are
# the ones it reports.
#
# KORVO_BENCH_QUICK=1 runs every case as briefly as it can on drawings fifty
# times smaller (the test suite's check that the table still comes out
# whole); its figures mean nothing. Ends 1 when a case the table needs did
# not run or did not give its figures.
set -euo pipefail

if [ $# -ne 1 ] || [ ! -x "$1/bin/korvo_outside_run" ]; then
  echo "usage: $0 <build folder with bin/korvo, korvo_outside_run, korvo_app_bench and korvo_bench>" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
bin=$build/bin
source_dir=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
[ -n "$source_dir" ] || source_dir=$(cd "$(dirname "$0")/.." && pwd)

quick=0
case "${KORVO_BENCH_QUICK:-}" in "" | 0) ;; *) quick=1 ;; esac
scale=1
[ "$quick" = 1 ] && scale=50

# Every file of the run lies in one folder of its own, removed at the end.
work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-user-feel.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/tmp" "$work/run"
export TMPDIR=$work/tmp XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=offscreen
# The machine's own fonts with korvo's aliases, as a user's machine has them
# (the tests' configuration holds only the few fonts they paint with).
[ -f "$build/fontconfig/installed-fonts.conf" ] && export FONTCONFIG_FILE=$build/fontconfig/installed-fonts.conf

commit=$(git -C "$source_dir" rev-parse HEAD 2>/dev/null || echo unknown)
if [ -n "$(git -C "$source_dir" status --porcelain --untracked-files=no 2>/dev/null)" ]; then
  commit="$commit (with uncommitted changes)"
fi
cores="$(nproc)"
if mask=$(taskset -cp $$ 2>/dev/null); then cores="$cores (cpus ${mask##*: })"; fi
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')

echo "drawings..." >&2
for lines in 100000 1000000 4000000; do
  "$bin/korvo_bench_drawing" $((lines / scale)) "$work/lines$lines.zem"
done

echo "outside starts..." >&2
"$bin/korvo_outside_run" - "$work/lines100000.zem" "$work/lines1000000.zem" "$work/lines4000000.zem" \
  --splash - >"$work/outside.txt"

# A fixed iteration count wins over the minimum time, which only shortens the
# cases that have none.
min_time=()
[ "$quick" = 1 ] && min_time=(--benchmark_min_time=0.000001)
echo "korvo_app_bench..." >&2
"$bin/korvo_app_bench" "${min_time[@]}" \
  '--benchmark_filter=^BM_KorvoStart|^BM_CommandLineOpen/|OpenToFirstPaint|^BM_WheelNotch/|^BM_PanStep|^BM_Fit' \
  --benchmark_out="$work/app.json" --benchmark_out_format=json >/dev/null
echo "korvo_bench..." >&2
"$bin/korvo_bench" "${min_time[@]}" \
  '--benchmark_filter=^BM_(ZemFileOpen50|PlainRead|ZemFileSave50)(/|$)|^BM_PlainWrite/' \
  --benchmark_out="$work/bench.json" --benchmark_out_format=json >/dev/null

export USER_FEEL_STARTED=$started USER_FEEL_COMMIT=$commit USER_FEEL_CORES=$cores \
  USER_FEEL_LOAD="$load_before, after $(cut -d' ' -f1-3 /proc/loadavg)" USER_FEEL_QUICK=$quick
python3 - "$work" <<'PYTHON'
import json, os, re, sys

work = sys.argv[1]
missing = []


def cases(name):
    with open(os.path.join(work, name)) as f:
        return [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]


app, bench = cases("app.json"), cases("bench.json")


def find(runs, pattern, required=True):
    found = [b for b in runs if re.search(pattern, b["name"]) and not b.get("error_occurred")]
    if not found and required:
        missing.append(pattern)
    return found


def ms(b):
    factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * factor


# The outside starts by splash and drawing file name: (idle ms, peak MB).
starts, splash = {}, {}
with open(os.path.join(work, "outside.txt")) as f:
    for line in f:
        fields = dict(x.split("=", 1) for x in line.split())
        runs = splash if fields["splash"] == "shipped" else starts
        runs[os.path.basename(fields["drawing"])] = (float(fields["idle_ms"]), int(fields["peak_rss_kb"]) / 1024)
rows = []


def row(what, figure, yardstick, ratio, aim, met):
    rows.append((what, figure, yardstick, ratio, aim, met))


def timed(what, figure, yardstick_name, yardstick, aim):
    ratio = figure / yardstick if yardstick > 0 else float("inf")
    row(what, f"{figure:,.0f} ms" if figure >= 10 else f"{figure:.2f} ms",
        f"{yardstick_name} {yardstick:,.0f} ms" if yardstick >= 10 else f"{yardstick_name} {yardstick:.2f} ms",
        f"{ratio:.2f} ×", "—" if aim is None else f"≤ {aim:g} ×",
        "" if aim is None else ("met" if round(ratio, 2) <= aim else "**not met**"))


for b in find(app, r"^BM_KorvoStart(Fresh|Existing)Home"):
    home = "a fresh home" if "Fresh" in b["name"] else "its home again"
    timed(f"start to idle, no drawing, {home}, splash capped at 0 (`{b['name'].split('/')[0]}`)", ms(b),
          "empty Qt main window",
          b["qt_empty_ms"], 3)

none = starts.get("-")
if none and "-" in splash:
    timed("start to idle, no drawing, the splash as shipped (outside)", splash["-"][0],
          "the same start with the splash capped at 0", none[0], 1.2)
else:
    missing.append("korvo_outside_run start without a drawing")

opens = {}
for b in find(app, r"^BM_CommandLineOpen/"):
    opens[int(re.search(r"lines:(\d+)", b["name"]).group(1))] = b
for lines, label in ((100000, "100,000"), (1000000, "1,000,000")):
    b = opens.get(lines)
    run = starts.get(f"lines{lines}.zem")
    if b is None or run is None or none is None:
        missing.append(f"the open of {label} lines from the command line")
        continue
    timed(f"open {label} lines from the command line to idle (outside)", run[0],
          "read + rebuild + paint", b["yardstick_ms"], 1.2 if lines == 1000000 else None)
    if lines == 1000000:
        timed(f"what {label} lines on the command line add to the start (outside)", run[0] - none[0],
              "their open in the program", b["open_ms"], 1.2)

for lines, label, aim in ((1000000, "1,000,000", 160), (4000000, "4,000,000", 500)):
    run = starts.get(f"lines{lines}.zem")
    if run is None:
        missing.append(f"the peak memory with {label} lines")
        continue
    size = os.path.getsize(os.path.join(work, f"lines{lines}.zem")) / 2**20
    row(f"peak memory opening {label} lines (outside)", f"{run[1]:,.0f} MB", f"drawing file {size:,.0f} MB",
        f"{run[1] / size:.2f} ×", f"≤ {aim} MB", "met" if run[1] <= aim else "**not met**")

others = [b for b in find(app, r"OpenToFirstPaint", required=False)
          if not re.match(r"BM_(Dxf)?OpenToFirstPaint/", b["name"])]
for b in find(app, r"^BM_OpenToFirstPaint/") + find(app, r"^BM_DxfOpenToFirstPaint/") + others:
    figure = b.get("open_ms", ms(b))
    yardstick = b.get("yardstick_ms", b.get("read_ms", 0) + b.get("display_list_ms", 0) + b.get("redraw_ms", 0))
    what = "1,000,000 random lines" if "random_lines:1" in b["name"] else "the benchmark drawing" \
        if b["name"].startswith("BM_OpenToFirstPaint/") else "the DXF anchor saved as P21" \
        if "P21" in b["name"] else "the DXF anchor"
    timed(f"open to first paint in the program, {what} (`{b['name'].split('/iterations')[0]}`)", figure,
          "its parts each alone", yardstick, 1.2)

# The zoom's aims hold on 8 threads; on 2 cores it has one of its own.
two_cores = len(os.sched_getaffinity(0)) <= 2
for b in find(app, r"^BM_WheelNotch/") + find(app, r"^BM_(PanStep|Fit)\b", required=False):
    case = b["name"].split("/iterations")[0]
    deep = re.search(r"/(\w+:)?4(/|$)", case) is not None
    aim = 1.2 if two_cores else (0.25 if deep else 0.5)
    threads = f", {b['threads']:.0f} threads" if "threads" in b else ""
    timed(f"`{case}` {'4 notches in' if deep else 'at fit'}{threads}", ms(b),
          "one single-threaded drawLines", b["yardstick_ms"], aim)

for figure_name, yardstick_name, what, label, aim in (
        (r"^BM_ZemFileOpen50(/|$)", r"^BM_PlainRead(/|$)", "open of a whole drawing (`BM_ZemFileOpen50`)", "plain read", 3),
        (r"^BM_ZemFileSave50(/|$)", r"^BM_PlainWrite/like_a_save:1(/|$)", "save of a whole drawing (`BM_ZemFileSave50`)",
         "plain write as a save does it", None)):
    f, y = find(bench, figure_name), find(bench, yardstick_name)
    if f and y:
        timed(what, ms(f[0]), label, ms(y[0]), aim)

print(f"Date: {os.environ['USER_FEEL_STARTED']} · commit: {os.environ['USER_FEEL_COMMIT']} · "
      f"cores: {os.environ['USER_FEEL_CORES']} · load: {os.environ['USER_FEEL_LOAD']}"
      + (" · QUICK RUN: the figures mean nothing" if os.environ["USER_FEEL_QUICK"] == "1" else ""))
print()
print("| what the user feels | figure | yardstick | ratio | aim | |")
print("|---|---:|---|---:|---|---|")
for r in rows:
    print("| " + " | ".join(r) + " |")
if missing:
    print("\nmissing from the run: " + "; ".join(missing), file=sys.stderr)
    sys.exit(1)
PYTHON
