#!/usr/bin/env python3
"""Whole-process comparison of page generation: `pinforge-cli generate` on a stored configuration of N
markers against folium building and saving the same markers, each run timed for wall time and peak
memory, the two sides alternating within every repetition.

The settings file is made once with `pinforge-cli settings load`; one untimed generation then completes it
with the keys the program adds on its first load, so every timed run starts from a configuration as the
program itself stores it.

    generate_vs_folium.py CLI PROGRAM_DIR WORK_DIR COUNT REPETITIONS [--no-folium] [--label NAME]
                          [--setup-only] [markers.py options: --world, --zoom LEVEL, --contents]
                          -> JSON on stdout

--label names the files of this variant in WORK_DIR (default: the count); --setup-only makes both pages
once, untimed, for the page comparison in the browser.
"""
import json
import os
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def timed(command):
    """Runs the command; returns (seconds, peak KiB): wall time to the nearest microsecond (GNU time's
    figure has ten-millisecond steps, too coarse for a run of a few tens of milliseconds) and the peak
    resident memory the kernel reports for the process when it is reaped."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    stderr = process.stderr.read()
    _, status, usage = os.wait4(process.pid, 0)
    seconds = time.perf_counter() - start
    process.returncode = os.waitstatus_to_exitcode(status)
    process.stderr.close()
    if process.returncode != 0:
        raise RuntimeError(f"{command[0]} failed:\n{stderr.decode(errors='replace')[-2000:]}")
    return seconds, usage.ru_maxrss


def main():
    cli, program_dir, work, count, repetitions = sys.argv[1:6]
    count, repetitions = int(count), int(repetitions)
    options = sys.argv[6:]
    with_folium = "--no-folium" not in options
    setup_only = "--setup-only" in options
    label = options[options.index("--label") + 1] if "--label" in options else str(count)
    marker_options = []
    for i, option in enumerate(options):
        if option in ("--world", "--contents"):
            marker_options.append(option)
        elif option == "--zoom":
            marker_options += [option, options[i + 1]]
    settings_dir = os.path.join(work, f"settings-{label}")
    os.makedirs(settings_dir, exist_ok=True)
    source = os.path.join(work, f"settings-{label}.jsonl")
    markers = os.path.join(work, f"markers-{label}.json")
    folium_page = os.path.join(work, f"folium-{label}.html")
    subprocess.run([sys.executable, os.path.join(HERE, "markers.py"), str(count), source, markers] + marker_options,
                   check=True)
    base = [cli, "--settings-dir", settings_dir, "--program-dir", program_dir]
    subprocess.run(base + ["settings", "load", source], check=True)
    ours = base + ["generate", "--config", "Bench", "--no-upload"]
    subprocess.run(ours, check=True, stdout=subprocess.DEVNULL)
    theirs = ["/usr/bin/python3", os.path.join(HERE, "folium_page.py"), markers, folium_page]

    runs = {"ours": [], "folium": []}
    if setup_only:
        if with_folium:
            subprocess.run(theirs, check=True)
        repetitions = 0
    for _ in range(repetitions):
        runs["ours"].append(timed(ours))
        if with_folium:
            runs["folium"].append(timed(theirs))

    def summary(side):
        if not runs[side]:
            return None
        return {"seconds": statistics.median(r[0] for r in runs[side]),
                "peak_kib": statistics.median(r[1] for r in runs[side]), "runs": len(runs[side])}

    page = os.path.join(settings_dir, "out.html")
    print(json.dumps({
        "markers": count, "ours": summary("ours"), "folium": summary("folium"),
        "page_bytes": os.path.getsize(page), "settings_bytes": os.path.getsize(os.path.join(settings_dir, "main.dat")),
        "folium_page_bytes": os.path.getsize(folium_page) if with_folium else None,
        "ours_page": page, "folium_page": folium_page if with_folium else None,
    }))


if __name__ == "__main__":
    main()
