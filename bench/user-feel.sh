#!/usr/bin/env bash
# What a user feels, in one table:
#   bench/user-feel.sh <release build folder> [<five cores> <two cores>]
#
# Builds nothing. Runs every case twice, once pinned to five cores and once
# to two (taskset lists such as 7-11 and 11,12; without them the first five
# and the last two of the cores the script was given), each time once, with
# the yardstick of each case in the same run: the starts and opens from
# outside (korvo_outside_run, on drawings that korvo_bench_drawing and
# korvo_bench_plan write), korvo_app_bench's start, open, converter, zoom,
# pan, pointer and drag cases, and korvo_bench's open and save of a whole
# drawing; then prints a markdown table of milliseconds and ratios on both
# core sets with a header giving the date, the source tree's commit, the
# cores and the load. docs/PERFORMANCE.md says what each row measures.
#
# Every program of the starts and opens runs offscreen on one screen of a
# user's size, 1920 x 1080 (bench/app/user_screen.h), where korvo's
# maximised main window is 1920 x 1080: the korvo and the empty Qt window
# that korvo_outside_run and the start cases spawn, and korvo_app_bench's
# own program, which replaces the plain "offscreen" set below.
#
# KORVO_BENCH_QUICK=1 runs every case as briefly as it can on drawings fifty
# times smaller (the test suite's check that the table still comes out
# whole); its figures mean nothing. Ends 1 when a case the table needs did
# not run or did not give its figures.
set -euo pipefail

if { [ $# -ne 1 ] && [ $# -ne 3 ]; } || [ ! -x "$1/bin/korvo_outside_run" ]; then
  echo "usage: $0 <build folder with bin/korvo, korvo_outside_run, korvo_app_bench and korvo_bench> [<five cores> <two cores>]" >&2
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

# The two core sets: given, or the first five and the last two of this
# process's own (fewer when it has fewer).
if [ $# -eq 3 ]; then
  five=$2 two=$3
else
  given=$(python3 -c 'import os; print(" ".join(map(str, sorted(os.sched_getaffinity(0)))))')
  read -r -a mine <<<"$given"
  five=$(IFS=,; echo "${mine[*]:0:5}")
  count=${#mine[@]}
  if [ "$count" -ge 2 ]; then two="${mine[count - 2]},${mine[count - 1]}"; else two=${mine[0]}; fi
fi
for set in "$five" "$two"; do
  if ! taskset -c "$set" true 2>/dev/null; then
    echo "$0: cannot run on cores $set" >&2
    exit 2
  fi
done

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
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')

echo "drawings..." >&2
for lines in 100000 1000000 4000000; do
  "$bin/korvo_bench_drawing" $((lines / scale)) "$work/lines$lines.zem"
done
for figures in 1000000 4000000; do
  "$bin/korvo_bench_plan" $((figures / scale)) "$work/plan$figures.zem"
done

# A fixed iteration count wins over the minimum time, which only shortens the
# cases that have none.
min_time=()
[ "$quick" = 1 ] && min_time=(--benchmark_min_time=0.000001)

# All the cases on the cores `set`, their figures into folder `out`.
run_cases() {
  local set=$1 out=$2
  mkdir -p "$out"
  echo "cores $set: outside starts..." >&2
  taskset -c "$set" "$bin/korvo_outside_run" - "$work/lines100000.zem" "$work/lines1000000.zem" \
    "$work/lines4000000.zem" "$work/plan1000000.zem" "$work/plan4000000.zem" --splash - >"$out/outside.txt"
  echo "cores $set: korvo_app_bench..." >&2
  taskset -c "$set" "$bin/korvo_app_bench" "${min_time[@]}" \
    '--benchmark_filter=^BM_KorvoStart|^BM_CommandLineOpen/|OpenToFirstPaint|^BM_WheelNotch/0/|^BM_Plan' \
    --benchmark_out="$out/app.json" --benchmark_out_format=json >/dev/null
  echo "cores $set: korvo_bench..." >&2
  taskset -c "$set" "$bin/korvo_bench" "${min_time[@]}" \
    '--benchmark_filter=^BM_(ZemFileOpen50|PlainRead|ZemFileSave50)(/|$)|^BM_PlainWrite/|^BM_DxfImportLines/4000000' \
    --benchmark_out="$out/bench.json" --benchmark_out_format=json >/dev/null
  uptime >"$out/load.txt"
}
run_cases "$five" "$work/five"
run_cases "$two" "$work/two"

export USER_FEEL_STARTED=$started USER_FEEL_COMMIT=$commit USER_FEEL_FIVE=$five USER_FEEL_TWO=$two \
  USER_FEEL_LOAD="$load_before, after $(cut -d' ' -f1-3 /proc/loadavg)" USER_FEEL_QUICK=$quick
python3 - "$work" <<'PYTHON'
import json, os, re, sys

work = sys.argv[1]
missing = []
# The rows in the order they first came, each with its figures on both core
# sets: what -> {"five"|"two": (figure, yardstick, ratio, aim, met)}.
order, table = [], {}


def find(runs, pattern, required=True):
    found = [b for b in runs if re.search(pattern, b["name"]) and not b.get("error_occurred")]
    if not found and required:
        missing.append(pattern)
    return found


def ms(b):
    factor = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b.get("time_unit", "ns")]
    return b["real_time"] * factor


def number(x, unit="ms"):
    return f"{x:,.0f} {unit}" if x >= 10 else f"{x:.2f} {unit}"


def rows_of(cores):
    folder = os.path.join(work, cores)

    def cases(name):
        with open(os.path.join(folder, name)) as f:
            return [b for b in json.load(f)["benchmarks"] if b.get("run_type", "iteration") == "iteration"]

    app, bench = cases("app.json"), cases("bench.json")
    two_cores = cores == "two"

    def row(what, figure, yardstick, ratio, aim, met):
        if what not in table:
            order.append(what)
            table[what] = {}
        table[what][cores] = (figure, yardstick, ratio, aim, met)

    def timed(what, figure, yardstick_name, yardstick, aim):
        ratio = figure / yardstick if yardstick > 0 else float("inf")
        row(what, number(figure), f"{yardstick_name} {number(yardstick)}", f"{ratio:.2f} ×",
            "—" if aim is None else f"≤ {aim:g} ×",
            "" if aim is None else ("met" if round(ratio, 2) <= aim else "**not met**"))

    def within(what, figure, aim):
        row(what, number(figure), "—", "—", f"≤ {aim:g} ms", "met" if figure <= aim else "**not met**")

    # The outside starts by splash and drawing file name: (idle ms, peak MB).
    starts, splash = {}, {}
    with open(os.path.join(folder, "outside.txt")) as f:
        for line in f:
            fields = dict(x.split("=", 1) for x in line.split())
            runs = splash if fields["splash"] == "shipped" else starts
            runs[os.path.basename(fields["drawing"])] = (float(fields["idle_ms"]), int(fields["peak_rss_kb"]) / 1024)

    for b in find(app, r"^BM_KorvoStart(Fresh|Existing)Home"):
        home = "a fresh home" if "Fresh" in b["name"] else "its home again"
        timed(f"start to idle, no drawing, {home}, splash capped at 0 (`{b['name'].split('/')[0]}`)", ms(b),
              "empty Qt main window", b["qt_empty_ms"], 2.5)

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

    for name, label, aim in (("lines1000000", "1,000,000 lines", 160), ("lines4000000", "4,000,000 lines", 500),
                             ("plan1000000", "the plan of 1,000,000 figures", None),
                             ("plan4000000", "the plan of 4,000,000 figures", 160)):
        run = starts.get(f"{name}.zem")
        if run is None:
            missing.append(f"the peak memory with {label}")
            continue
        size = os.path.getsize(os.path.join(work, f"{name}.zem")) / 2**20
        row(f"peak memory opening {label} (outside)", f"{run[1]:,.0f} MB", f"drawing file {size:,.0f} MB",
            f"{run[1] / size:.2f} ×", "—" if aim is None else f"≤ {aim} MB",
            "" if aim is None else ("met" if run[1] <= aim else "**not met**"))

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

    # The plans: at fit the aim depends on the cores, 4 notches in it does not.
    for b in find(app, r"^BM_Plan(WheelNotch|PanStep)/"):
        case = b["name"].split("/iterations")[0]
        figures = int(re.search(r"figures:(\d+)", case).group(1))
        deep = re.search(r"notches:4", case) is not None
        aim = 0.15 if deep else (0.6 if two_cores else 0.2)
        step = "wheel notch" if "Wheel" in case else "pan step"
        timed(f"{step} on the plan of {figures:,} figures, {'4 notches in' if deep else 'at fit'} (`{case}`)",
              ms(b), "one single-threaded QPainter of the fitted view", b["yardstick_ms"], aim)
    # The strip of 1,000,000 lines of 0.01 pixel: what each figure costs.
    for b in find(app, r"^BM_WheelNotch/0/"):
        timed("wheel notch on the strip of 1,000,000 lines at fit (`BM_WheelNotch/0`)", ms(b),
              "one single-threaded drawLines", b["yardstick_ms"], None)
    for b in find(app, r"^BM_PlanPointerMove"):
        within("pointer move with the snaps on over the plan of 1,000,000 figures (`BM_PlanPointerMove`)",
               ms(b), 16)
    for b in find(app, r"^BM_PlanSelectionDrag"):
        within(f"drag of {b['selected']:,.0f} selected figures, the move command (`BM_PlanSelectionDrag`)",
               ms(b), 33)

    for figure_name, yardstick_name, what, label, aim in (
            (r"^BM_ZemFileOpen50(/|$)", r"^BM_PlainRead(/|$)", "open of a whole drawing (`BM_ZemFileOpen50`)",
             "plain read", 3),
            (r"^BM_ZemFileSave50(/|$)", r"^BM_PlainWrite/like_a_save:1(/|$)",
             "save of a whole drawing (`BM_ZemFileSave50`)", "plain write as a save does it", None)):
        f, y = find(bench, figure_name), find(bench, yardstick_name)
        if f and y:
            timed(what, ms(f[0]), label, ms(y[0]), aim)
    # The DXF import of 4,000,000 lines, conversion and native open, each in a
    # process of its own: its time per million lines and its peak beside the
    # native open's of the same lines.
    for b in find(bench, r"^BM_DxfImportLines/4000000"):
        timed("DXF import of 4,000,000 lines, converted and opened (`BM_DxfImportLines/4000000`)",
              b["import_s"] * 1000, "the native open of the same lines", b["open_s"] * 1000, None)
        row("the same import's time per million lines", f"{b['s_per_mline']:.2f} s", "—", "—", "≤ 1.75 s",
            "met" if b["s_per_mline"] <= 1.75 else "**not met**")
        row("the same import's peak memory, the converting process", f"{b['peak_mb']:,.0f} MB",
            f"the native open's {b['open_peak_mb']:,.0f} MB", f"{b['peak_per_open']:.2f} ×", "≤ 160 MB",
            "met" if b["peak_mb"] <= 160 else "**not met**")
    with open(os.path.join(folder, "load.txt")) as f:
        return f.read().split("load average:")[-1].strip()


load_five, load_two = rows_of("five"), rows_of("two")
print(f"Date: {os.environ['USER_FEEL_STARTED']} · commit: {os.environ['USER_FEEL_COMMIT']} · "
      f"cores: {os.environ['USER_FEEL_FIVE']} and {os.environ['USER_FEEL_TWO']} · "
      f"load: {os.environ['USER_FEEL_LOAD']} (after the five cores' run {load_five}, after the two cores' {load_two})"
      + (" · QUICK RUN: the figures mean nothing" if os.environ["USER_FEEL_QUICK"] == "1" else ""))
print()
print(f"| what the user feels | 5 cores ({os.environ['USER_FEEL_FIVE']}) | yardstick | ratio | aim | "
      f"| 2 cores ({os.environ['USER_FEEL_TWO']}) | yardstick | ratio | aim | |")
print("|---|---:|---|---:|---|---|---:|---|---:|---|---|")
blank = ("—", "—", "—", "—", "")
for what in order:
    cells = [what] + list(table[what].get("five", blank)) + list(table[what].get("two", blank))
    print("| " + " | ".join(cells) + " |")
if missing:
    print("\nmissing from the run: " + "; ".join(sorted(set(missing))), file=sys.stderr)
    sys.exit(1)
PYTHON
