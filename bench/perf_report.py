#!/usr/bin/env python3
"""The table and the plot of bench/perf.sh from its results file.

Each results line is: key, median, min, max, unit, samples (tab-separated). A figure the table
needs that is missing from the file is an error: the table never shows a number that was not
measured.
"""

import argparse
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402  (the backend is chosen first)

# figure, Quillmere's key, baseline's key, what the baseline is, goal as a ratio (None: no goal)
ROWS = [
    ("tick, registered browser in front (by path), icon shown, nothing changed",
     "tick_unchanged_path", "title_pass", "title pass", 3.0),
    ("tick, Edge in front (by title), icon shown, nothing changed",
     "tick_unchanged_title", "title_pass", "title pass", 3.0),
    ("tick, unregistered program in front", "tick_unknown", "title_pass", "title pass", None),
    ("tick by path with the message loop's look after it (every timer exe looks)",
     "tick_and_look_path", "title_pass", "title pass", None),
    ("the message loop's look for messages, none waiting", "loop_look", "title_pass",
     "title pass", None),
    ("in the tick: SetWindowPos: icon moved to where it is", "swp_move_in_place", "title_pass",
     "title pass", None),
    ("in the tick: SetWindowPos: icon raised and shown, though shown", "swp_show_topmost",
     "title_pass", "title pass", None),
    ("in the tick: SetWindowPos: icon made topmost, though topmost", "swp_topmost", "title_pass",
     "title pass", None),
    ("in the tick: process path (OpenProcess + QueryFullProcessImageNameW)", "process_path",
     "title_pass", "title pass", None),
    ("GetCursorPos", "get_cursor_pos", "get_key_state", "GetKeyState", None),
    ("own CPU, browser in front", "cpu_own_quillmere_browser", "cpu_own_bare_browser",
     "bare timer exe", 1.5),
    ("own CPU, unregistered program in front", "cpu_own_quillmere_unknown",
     "cpu_own_bare_unknown", "bare timer exe", None),
    ("wineserver + Xvfb CPU, browser in front", "cpu_server_quillmere_browser",
     "cpu_server_bare_browser", "bare timer exe", None),
    ("wineserver + Xvfb CPU, unregistered program in front", "cpu_server_quillmere_unknown",
     "cpu_server_bare_unknown", "bare timer exe", None),
    ("resident memory (VmRSS) after the first tick", "rss_start_quillmere", "rss_start_bare",
     "bare timer exe", 1.2),
    ("resident memory (VmRSS) {memory_seconds} s later", "rss_end_quillmere", "rss_end_bare",
     "bare timer exe", 1.2),
    ("anonymous memory (RssAnon) after the first tick", "anon_start_quillmere", "anon_start_bare",
     "bare timer exe", None),
    ("anonymous memory (RssAnon) {memory_seconds} s later", "anon_end_quillmere", "anon_end_bare",
     "bare timer exe", None),
    ("start to first tick done (icon shown)", "start_quillmere", "start_bare",
     "bare timer exe", 1.2),
    ("copy gesture: key release to target browser started", "gesture", "gesture_bare_start",
     "bare start of it", 1.5),
    ("link through the shell to the browser's start, via Quillmere, F2 held (R; baseline D)",
     "link_road", "link_direct", "shell starting the browser", None),
    ("link road: what Quillmere adds, R − D per round", "link_extra", "link_grant",
     "bare exe allowing the foreground", 1.1),
    ("link road: the handing process, call to its end (H)", "link_handing", "link_grant",
     "bare exe allowing the foreground", 1.2),
    ("link road by the last of 256 rules, nothing held (R256; baseline R, no rule read)",
     "link_rules", "link_road", "R, F2 held, same rounds", 1.05),
    ("link road, Quillmere not running (its start included)", "link_cold", "link_cold_direct",
     "shell starting the browser", None),
    ("exe size, stripped", "exe_quillmere", "exe_bare", "bare timer exe", 2.0),
]


class Figure:
    def __init__(self, median, low, high, unit, samples):
        self.median, self.low, self.high = median, low, high
        self.unit, self.samples = unit, samples


def read_results(path):
    figures = {}
    with open(path, encoding="utf-8") as results:
        for line in results:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 6:
                continue
            key, median, low, high, unit, samples = fields
            figures[key] = Figure(float(median), float(low), float(high), unit, int(samples))
    return figures


def scaled(value, unit):
    """A value in the unit a reader takes in at a glance."""
    if unit == "us":
        return (f"{value / 1000:.2f} ms" if value >= 1000 else
                f"{value:.1f} µs" if value < 100 else f"{value:.0f} µs")
    if unit == "ms":
        return f"{value:.0f} ms"
    if unit == "%":
        return f"{value:.2f} %"
    if unit == "kB":
        return f"{value / 1024:.1f} MB"
    if unit == "B":
        return f"{value / 1048576:.2f} MB" if value >= 1048576 else f"{value / 1024:.0f} KB"
    return f"{value:g} {unit}"


def cell(figure):
    text = scaled(figure.median, figure.unit)
    if figure.samples > 1 and figure.low != figure.high:
        low = scaled(figure.low, figure.unit).split(" ")[0]
        text += f" ({low}–{scaled(figure.high, figure.unit)})"
    return text


def ratio(quillmere, baseline, goal=None):
    """The ratio to as many decimals as its goal has, at least one: 1.05× is judged by 1.03×."""
    if baseline.median == 0:
        return "—"
    value = quillmere.median / baseline.median
    if value >= 100:
        return f"{value:.0f}×"
    decimals = max(1, len(f"{goal:g}".partition(".")[2])) if goal else 1
    return f"{value:.{decimals}f}×"


def table_rows(figures):
    missing = sorted({key for row in ROWS for key in row[1:3]} - figures.keys())
    if missing:
        sys.exit("perf_report: not measured: " + ", ".join(missing))
    seconds = f"{figures['memory_seconds'].median:.0f}" if "memory_seconds" in figures else "?"
    rows = []
    for name, key, base_key, base_name, goal in ROWS:
        quillmere, baseline = figures[key], figures[base_key]
        rows.append((name.format(memory_seconds=seconds), cell(quillmere),
                     f"{cell(baseline)}, {base_name}", ratio(quillmere, baseline, goal),
                     f"≤ {goal:g}×" if goal else ""))
    return rows


HEADER = ("figure", "Quillmere", "baseline", "ratio", "goal")


def text_table(rows):
    widths = [max(len(row[i]) for row in rows + [HEADER]) for i in range(len(HEADER))]
    lines = ["  ".join(text.ljust(width) for text, width in zip(row, widths)).rstrip()
             for row in [HEADER] + rows]
    lines.insert(1, "  ".join("-" * width for width in widths))
    return "\n".join(lines)


def markdown_table(rows):
    def line(row):
        return "| " + " | ".join(text.strip() for text in row) + " |"
    return "\n".join([line(HEADER), "|---|---|---|---|---|"] + [line(row) for row in rows])


def bars(axis, groups, figures, unit_label):
    """Quillmere beside its baseline per group, the whiskers the spread of the samples; a group's
    fourth element, when there, is its goal as a ratio to the baseline (a dashed line)."""
    width = 0.38
    for offset, (label, colour, index) in enumerate(
            [("Quillmere", "#c0392b", 1), ("baseline", "#7f8c8d", 2)]):
        xs = [position + (offset - 0.5) * width for position in range(len(groups))]
        chosen = [figures[group[index]] for group in groups]
        heights = [f.median for f in chosen]
        whiskers = [[f.median - f.low for f in chosen], [f.high - f.median for f in chosen]]
        axis.bar(xs, heights, width, yerr=whiskers, capsize=3, label=label, color=colour)
        for x, f in zip(xs, chosen):
            label = f"{f.median:.0f}" if f.median >= 10 else f"{f.median:.2f}"
            axis.annotate(label, (x, f.high), textcoords="offset points", xytext=(0, 3),
                          ha="center", fontsize=8)
    goals = [(position, figures[group[2]].median * group[3])
             for position, group in enumerate(groups) if len(group) > 3]
    for number, (position, level) in enumerate(goals):
        axis.hlines(level, position - 1.1 * width, position + 0.1 * width, colors="#2c3e50",
                    linestyles="dashed", label="goal for Quillmere" if number == 0 else None)
    axis.set_xticks(range(len(groups)), [group[0] for group in groups], fontsize=8)
    axis.set_ylabel(unit_label)
    axis.legend(fontsize=8)
    axis.grid(axis="y", alpha=0.3)


def plot(figures, context, path):
    fig, (ticks, cpu, links) = plt.subplots(1, 3, figsize=(18, 4.8))
    bars(ticks, [("registered browser\nin front (by path)", "tick_unchanged_path", "title_pass",
                  3.0),
                 ("Edge in front\n(by title)", "tick_unchanged_title", "title_pass", 3.0),
                 ("unregistered\nprogram in front", "tick_unknown", "title_pass")],
         figures, "µs per tick")
    ticks.set_title("Tick, nothing changed; baseline: the bare title pass", fontsize=10)
    bars(cpu, [("own,\nbrowser in front", "cpu_own_quillmere_browser", "cpu_own_bare_browser",
                1.5),
               ("own,\nunregistered in front", "cpu_own_quillmere_unknown",
                "cpu_own_bare_unknown"),
               ("wineserver + Xvfb,\nbrowser in front", "cpu_server_quillmere_browser",
                "cpu_server_bare_browser"),
               ("wineserver + Xvfb,\nunregistered in front", "cpu_server_quillmere_unknown",
                "cpu_server_bare_unknown")],
         figures, "% of one core")
    cpu.set_title("CPU; baseline: the bare timer exe", fontsize=10)
    bars(links, [("R − D", "link_extra", "link_grant", 1.1),
                 ("handing\nprocess (H)", "link_handing", "link_grant", 1.2),
                 ("R\n(baseline D)", "link_road", "link_direct"),
                 ("R, 256 rules\n(baseline R)", "link_rules", "link_road", 1.05),
                 ("R, not running\n(baseline D)", "link_cold", "link_cold_direct")],
         figures, "ms")
    links.set_title("A link through the shell; baseline: the bare handing exe (A) or D",
                    fontsize=10)
    fig.suptitle("Quillmere under Wine against bare baselines (median, whiskers min–max)",
                 fontsize=11)
    fig.text(0.5, 0.01, context, ha="center", fontsize=7, color="#555555")
    fig.tight_layout(rect=(0, 0.04, 1, 0.95))
    fig.savefig(path, dpi=100)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--results", required=True)
    parser.add_argument("--context", default="")
    parser.add_argument("--text", required=True)
    parser.add_argument("--markdown", required=True)
    parser.add_argument("--plot", required=True)
    args = parser.parse_args()

    figures = read_results(args.results)
    rows = table_rows(figures)
    with open(args.text, "w", encoding="utf-8") as text:
        text.write(text_table(rows) + "\n\n" + args.context + "\n")
    with open(args.markdown, "w", encoding="utf-8") as markdown:
        markdown.write(markdown_table(rows) + "\n\n" + args.context + "\n")
    plot(figures, args.context, args.plot)


if __name__ == "__main__":
    main()
