#!/usr/bin/env python3
"""Writes the same N markers twice: as a settings source for `pinforge-cli settings load` (configuration
"Bench", every marker with all 25 keys as a save writes them) and as a JSON list for folium_page.py.

Each marker has a popup text of about 60 bytes, a mouse-over text, a symbol image, and every tenth a
connecting line to the next one. Positions are random over Germany (with --world: over the world's
inhabited latitudes) with a fixed seed, so every run and both tools see the same markers. --zoom sets the
page's zoom level (default 14); --contents puts every marker in the table of contents.

    markers.py COUNT SETTINGS.jsonl MARKERS.json [--world] [--zoom LEVEL] [--contents]
"""
import json
import random
import sys

NAME = "Bench"
ICON = "red-dot"
# The symbol image as the generated page addresses it; folium gets the same image.
ICON_URL = "https://maps.gstatic.com/mapfiles/ms/micons/red-dot.png"
LINE_COLOUR = 0x0000FF  # COLORREF: red in the low byte
LINE_WIDTH = 3
LINE_OPACITY = 0.8


def markers(count, world):
    rng = random.Random(20240601)
    out = []
    for i in range(1, count + 1):
        lat = round(rng.uniform(-55.0, 70.0) if world else rng.uniform(47.3, 55.0), 6)
        lng = round(rng.uniform(-180.0, 180.0) if world else rng.uniform(5.9, 15.0), 6)
        out.append({
            "lat": lat,
            "lng": lng,
            "popup": f"Filiale {i}: Hauptstrasse {i % 200 + 1}, {10000 + i % 89999} Musterstadt, 8-18 Uhr",
            "tooltip": f"Filiale {i}",
            "line": i % 10 == 0 and i < count,
        })
    return out


def settings_entries(points, zoom, contents):
    main, ftp, marker = "MAIN_" + NAME, "FTP_" + NAME, "MARKER_" + NAME
    yield "MAIN", "NUM_CONFIGS", "1"
    yield "MAIN", "CONFIG_NAME_0", NAME
    yield "MAIN", "DEFAULT_CONFIG", NAME
    page = {"TITLE": "Filialen", "WIDTH": "1000", "HEIGHT": "700", "ZOOM": str(zoom - 1),
            "USE_LEGEND": "1" if contents else "0",
            "USE_CLIPBOARD": "0", "OPEN_WEBSITE": "0", "MAPTYPE": "0", "SCALE_CTRL_TYPE": "1",
            "LANGUAGE_CODE": "de"}
    for key, value in page.items():
        yield main, key, value
    for key, value in {"USE": "0", "FIRSTTIME": "0", "CREATE_IFRAME": "0", "ENCRYPT": "0"}.items():
        yield ftp, key, value
    yield marker, "CLICKTEXT_IS_HTML", "0"
    yield marker, "OVERTEXT_IS_HTML", "0"
    yield marker, "CLOSE_WINDOW_ON_MOUSEOUT", "1"
    yield marker, "NUMITEMS", str(len(points))
    for n, p in enumerate(points, 1):
        item = f"ITEM{n}_"
        fields = [
            ("KOORD", f"{p['lat']},{p['lng']}"), ("INTERNAL_DESCRIPTION", p["tooltip"]),
            ("CLICK_DESCRIPTION", p["popup"]), ("OVER_DESCRIPTION", p["tooltip"]), ("CENTERVALUE", "0"),
            ("SHOW", "1"), ("ICON", ICON), ("ICON_SHADOW", "0"), ("LABEL_CONTENT", ""),
            ("LABEL_ALIGN_X", "0"), ("LABEL_ALIGN_Y", "0"), ("LABEL_OFFSET_X", "0"), ("LABEL_OFFSET_Y", "0"),
            ("LABEL_SHOWTOP", "0"), ("SHOWICON", "1"), ("CONNECT_WITH_NEXT", "1" if p["line"] else "0"),
            ("CONNECT_COLOR", str(LINE_COLOUR)), ("CONNECT_LINEWIDTH", str(LINE_WIDTH)),
            ("CONNECT_OPACITY", str(LINE_OPACITY)), ("CATEGORY", ""),
            ("USE_IN_CONTENTTABLE", "1" if contents else "0"),
            ("CONTENTTABLE_ZOOM", "0"), ("CONTENTTABLE_MAPTYPE", "0"), ("CLICK_INSERT_ROUTE", "0"),
            ("OVER_INSERT_ROUTE", "0"),
        ]
        for key, value in fields:
            yield main, item + key, value


def main():
    count, settings_path, markers_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    options = sys.argv[4:]
    zoom = int(options[options.index("--zoom") + 1]) if "--zoom" in options else 14
    points = markers(count, "--world" in options)
    with open(settings_path, "w", encoding="utf-8") as out:
        for section, key, value in settings_entries(points, zoom, "--contents" in options):
            out.write(json.dumps({"section": section, "key": key, "value": value}, ensure_ascii=False))
            out.write("\n")
    with open(markers_path, "w", encoding="utf-8") as out:
        json.dump({"icon": ICON_URL, "color": "#ff0000", "weight": LINE_WIDTH, "opacity": LINE_OPACITY,
                   "zoom": zoom, "markers": points}, out)


if __name__ == "__main__":
    main()
