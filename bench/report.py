#!/usr/bin/env python3
"""Turns the results bench/run collected into one table of medians and ratios, with each goal and whether
this run met it; prints it and writes it with the machine and date to RESULTS.md.

    report.py RESULTS_DIR RESULTS.md
"""
import datetime
import json
import os
import platform
import subprocess
import sys


def load(folder, name):
    path = os.path.join(folder, name)
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def medians(report):
    """Benchmark name -> its median aggregate (Google Benchmark JSON)."""
    out = {}
    for b in (report or {}).get("benchmarks", []):
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
            out[b["run_name"].split("/")[0]] = b
    return out


def times(ratio):
    # Three figures, so that a ratio near a goal of 10× shows on which side it lies.
    return f"{ratio:.2f}×" if ratio < 10 else f"{ratio:.1f}×" if ratio < 100 else f"{ratio:.0f}×"


def millis(b):
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def machine():
    model = "unknown CPU"
    with open("/proc/cpuinfo", encoding="utf-8") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    memory = ""
    with open("/proc/meminfo", encoding="utf-8") as f:
        kib = int(f.readline().split()[1])
        memory = f", {kib / 2**20:.0f} GiB RAM"
    return f"{model}, {os.cpu_count()} logical CPUs (nproc {subprocess.run(['nproc'], capture_output=True, text=True).stdout.strip()}){memory}, {platform.system()} {platform.release()}"


class Table:
    def __init__(self):
        self.rows = []

    def add(self, what, ours, theirs, ratio, goal, met):
        mark = "—" if met is None else ("yes" if met else "**no**")
        self.rows.append((what, ours, theirs, ratio, goal, mark))

    def markdown(self):
        head = ("what", "ours", "theirs", "ratio", "goal", "met")
        lines = ["| " + " | ".join(head) + " |", "|" + "---|" * len(head)]
        lines += ["| " + " | ".join(row) + " |" for row in self.rows]
        return "\n".join(lines)


def generation_rows(table, results, count, what, speed_goal, memory_goal):
    g = load(results, f"generate-{count}.json")
    if not g:
        table.add(f"generate, {count:,} markers", "not run", "", "", "", None)
        return
    ours, theirs = g["ours"], g["folium"]
    page_mb = g["page_bytes"] / 1e6
    label = f"generate {count:,} markers{what}, whole process (page {page_mb:.1f} MB)"
    if not theirs:
        table.add(label, f"{ours['seconds'] * 1000:.1f} ms", "folium unavailable", "", "", None)
        return
    speed = theirs["seconds"] / ours["seconds"]
    table.add(label + ": time", f"{ours['seconds'] * 1000:.1f} ms", f"folium {theirs['seconds']:.2f} s",
              f"{times(speed)} faster", f"≥ {speed_goal}× faster" if speed_goal else "",
              speed >= speed_goal if speed_goal else None)
    ours_mb, theirs_mb = ours["peak_kib"] / 1024, theirs["peak_kib"] / 1024
    share = ours_mb / theirs_mb
    of_page = ours["peak_kib"] * 1024 / g["page_bytes"]
    table.add(label + ": peak memory", f"{ours_mb:.0f} MiB ({of_page:.1f}× page)", f"folium {theirs_mb:.0f} MiB",
              f"{share:.2f} of folium's", "≤ 0.10 of folium's and ≤ 3× page" if memory_goal else "",
              (share <= 0.10 and of_page <= 3.0) if memory_goal else None)


def page_row(table, results, name, what, goal):
    page = load(results, name)
    if not page:
        return
    o, t = page["ours"], page["folium"]
    if t:
        ratio = t["usable_ms"] / o["usable_ms"]
        table.add(what, f"{o['usable_ms']:.0f} ms (objects {o['ready_ms']:.0f})",
                  f"folium {t['usable_ms']:.0f} ms (objects {t['ready_ms']:.0f})", f"{times(ratio)} faster",
                  f"≥ {goal}× faster", ratio >= goal)
    else:
        table.add(what, f"{o['usable_ms']:.0f} ms", f"folium unavailable ({page['folium_unavailable']})", "",
                  f"≥ {goal}× faster", None)


def main():
    results, out_path = sys.argv[1], sys.argv[2]
    table = Table()
    generation_rows(table, results, 10000, " (table of contents on)", 150, False)
    generation_rows(table, results, 100000, "", 300, True)

    cipher = medians(load(results, "cipher.json"))
    if cipher:
        for direction in ("Encipher", "Decipher"):
            o, t = cipher[f"BM_{direction}Ours"], cipher[f"BM_{direction}OpenSsl"]
            ratio = o["bytes_per_second"] / t["bytes_per_second"]
            table.add(f"Blowfish CBC {direction.lower()}, 64 MiB", f"{o['bytes_per_second'] / 2**20:.0f} MiB/s",
                      f"OpenSSL {t['bytes_per_second'] / 2**20:.0f} MiB/s", times(ratio), "≥ 1×", ratio >= 1.0)
    else:
        table.add("Blowfish CBC against OpenSSL", "not built (no libssl-dev)", "", "", "", None)

    files = medians(load(results, "file.json"))
    if files:
        for op, alone, what in (("Load", "DecipherFileBytes", "decipher"), ("Save", "EncipherPlainStream", "encipher")):
            o, c = millis(files[f"BM_{op}File"]), millis(files[f"BM_{alone}"])
            extra = (o / c - 1) * 100
            table.add(f"settings file {op.lower()}, 2.5 million entries", f"{o:.0f} ms", f"{what} alone {c:.0f} ms",
                      f"{extra:+.0f} %".replace("-", "−"), "≤ +50 %", extra <= 50)

    store = medians(load(results, "store.json"))
    if store:
        o, t = store["BM_StoreGet"], store["BM_SqliteGet"]
        ratio = o["items_per_second"] / t["items_per_second"]
        table.add("2.5 million get() in 2.5 million entries", f"{o['items_per_second'] / 1e6:.2f} M/s",
                  f"SQLite {t['items_per_second'] / 1e6:.2f} M/s", times(ratio), "≥ 5×", ratio >= 5)

    city = medians(load(results, "city.json"))
    if city:
        o, t = city["BM_CityIndexFind"], city["BM_SqliteFind"]
        ratio = o["items_per_second"] / t["items_per_second"]
        table.add("warm city lookups, D_01.dat", f"{o['items_per_second'] / 1e6:.2f} M/s",
                  f"SQLite {t['items_per_second'] / 1e6:.2f} M/s", times(ratio), "≥ 3×", ratio >= 3)

    page_row(table, results, "page-10000.json", "page with 10,000 markers in Chromium, to usable", 5)
    page_row(table, results, "page-world5-contents.json",
             "page with 10,000 markers, zoom 5, all in the table of contents, to usable", 5)
    page_row(table, results, "page-world5.json", "the same page without the table of contents, to usable", 10)

    reps = load(results, "repetitions.json") or {}
    stamp = datetime.datetime.now().strftime("%Y-%m-%d %H:%M")
    text = "\n".join([
        "# Benchmark figures", "",
        f"Taken by `bench/run` on {stamp}, on {machine()}.", "",
        "Medians of repetitions in one run, ours and theirs measured alternately "
        f"({reps.get('summary', 'see bench/run')}).", "",
        table.markdown(), "",
        "Whole-process figures are wall time (to the microsecond) and peak resident memory of the process as the "
        "kernel reports it when the process ends; the others are "
        "Google Benchmark medians (real time). Inputs are described at the top of each file in `bench/`.", "",
    ])
    print(table.markdown())
    with open(out_path, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
