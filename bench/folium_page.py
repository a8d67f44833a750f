#!/usr/bin/python3
"""The folium side of the page comparison: builds and saves a map with the markers of markers.py the way a
folium user would (a Marker with popup, tooltip and a custom icon image each, a PolyLine to the next marker
for every tenth), centred on the first marker at the page's zoom.

    folium_page.py MARKERS.json OUT.html
"""
import json
import sys

import folium


def main():
    with open(sys.argv[1], encoding="utf-8") as source:
        data = json.load(source)
    points = data["markers"]
    first = points[0]
    page = folium.Map(location=[first["lat"], first["lng"]], zoom_start=data["zoom"])
    for i, p in enumerate(points):
        icon = folium.CustomIcon(data["icon"], icon_size=(32, 32), icon_anchor=(16, 32))
        folium.Marker([p["lat"], p["lng"]], popup=p["popup"], tooltip=p["tooltip"], icon=icon).add_to(page)
        if p["line"]:
            nxt = points[i + 1]
            folium.PolyLine([[p["lat"], p["lng"]], [nxt["lat"], nxt["lng"]]], color=data["color"],
                            weight=data["weight"], opacity=data["opacity"]).add_to(page)
    page.save(sys.argv[2])


if __name__ == "__main__":
    main()
